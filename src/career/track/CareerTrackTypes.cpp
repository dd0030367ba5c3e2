#include "career/track/CareerTrackTypes.h"

#include "career/track/LevelBuilder.h"
#include "career/track/LevelFileParser.h"
#include "career/track/TrackPreview.h"
#include "career/track/TrackScenery.h"
#include "platform/object/ObjectLoader.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

namespace {
constexpr const char* kPrefix = "levels/career/";
// "levels/career/level03/track" is the heavy part of "levels/career/level03".
const std::string kTrackSuffix = "/track";

bool IsTrackPart(const std::string& name) {
    return name.size() > kTrackSuffix.size() &&
           name.compare(name.size() - kTrackSuffix.size(), kTrackSuffix.size(), kTrackSuffix) == 0;
}
}  // namespace

std::string CareerLevelFile(const std::string& templateName) {
    std::string level =
        IsTrackPart(templateName) ? templateName.substr(0, templateName.size() - kTrackSuffix.size()) : templateName;
    return AssetPaths::Resolve(level + ".level");
}

void RegisterCareerTrackTypes() {
    TypeRegistry::Get().Add<TrackPreview>();
    TypeRegistry::Get().Add<TrackScenery>();
    ObjectLoader::RegisterTemplateSource(kPrefix, {[](const std::string& name) {
                                                       LevelDescription d =
                                                           LevelFileParser::ParseFile(CareerLevelFile(name));
                                                       if (IsTrackPart(name)) return LevelBuilder::BuildTrack(d);
                                                       return LevelBuilder::Build(d, name + kTrackSuffix);
                                                   },
                                                   [](const std::string& name) { return CareerLevelFile(name); }});
}

}  // namespace nr
