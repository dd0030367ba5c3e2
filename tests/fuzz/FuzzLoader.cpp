// Scene and template data from fuzzed bytes: the loader must reject what it cannot build with a
// LoadError and never crash, hang or leak.
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "platform/object/JsonText.h"
#include "platform/object/LoadContext.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nr::fuzz::SetUpOnce();
    std::string text(reinterpret_cast<const char*>(data), size);
    nr::World world;
    nr::World::SetCurrent(&world);
    try {
        nlohmann::json j = nr::JsonText::Parse(text, "fuzz.json");
        nr::LoadContext ctx;
        ctx.file = "fuzz.json";
        nr::ObjectLoader loader(world);
        // A scene has "objects"; anything else is read as a template's object description.
        if (j.is_object() && j.contains("objects")) {
            loader.BuildScene(j, ctx);
        } else {
            loader.BuildObject(j, nullptr, ctx);
            ctx.RunFixups();
        }
    } catch (const nr::LoadError&) {
    }
    nr::World::SetCurrent(nullptr);
    return 0;
}
