/*
 * Reads the command line, registers the game's types and telemetry writers, then runs the
 * application and returns its result as exit code.
 */
#include <cstdio>

#include "GameTypes.h"
#include "career/CareerTelemetry.h"
#include "highway/HighwayTelemetry.h"
#include "platform/app/TelemetrySystem.h"
#include "platform/app/Application.h"

int main(int argc, char** argv) {
    nr::AppOptions options;
    std::string message;
    int code = nr::ParseCommandLine(argc, argv, options, message);
    // A negative code means carry on; 0 prints to stdout, above 0 to stderr.
    if (code >= 0) {
        std::fprintf(code == 0 ? stdout : stderr, "%s\n", message.c_str());
        return code;
    }
    nr::Application::AddTypeRegistration(nr::RegisterGameTypes);
    nr::TelemetrySystem::AddSource(nr::WriteCareerTelemetry);
    nr::TelemetrySystem::AddSource(nr::WriteHighwayTelemetry);
    nr::Application app(options);
    return app.Run();
}
