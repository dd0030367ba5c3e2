#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

namespace nr {

// The game's diagnostic log, written through spdlog. Warnings and errors are also kept for the
// run report.
struct Debug {
    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    template <class... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warnf(fmt::format_string<A...> f, A&&... a) {
        LogWarning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // Warnings and errors logged since the last ClearRecorded (any source using spdlog).
    static const std::vector<std::string>& RecordedWarnings();
    static const std::vector<std::string>& RecordedErrors();
    static const std::vector<std::string>& RecordedInfo();
    static void ClearRecorded();
    // Installs the recording sink on spdlog's default logger (done once by the app and tests).
    static void InstallRecorder();
};

}  // namespace nr
