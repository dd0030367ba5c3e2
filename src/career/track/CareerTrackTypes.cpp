#include "career/track/CareerTrackTypes.h"

#include "career/track/LevelBuilder.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackPreview.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

namespace {
constexpr const char* kPrefix = "levels/career/";
}

std::string CareerLevelFile(const std::string& templateName) { return AssetPaths::Resolve(templateName + ".level"); }

void RegisterCareerTrackTypes() {
    TypeRegistry::Get().Add<TrackPreview>();
    ObjectLoader::RegisterTemplateSource(
        kPrefix,
        {[](const std::string& name) { return LevelBuilder::Build(LevelFileParser::ParseFile(CareerLevelFile(name))); },
         [](const std::string& name) { return CareerLevelFile(name); }});
}

}  // namespace nr
