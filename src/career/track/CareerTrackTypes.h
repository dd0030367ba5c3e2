#pragma once
#include <string>

namespace nr {

// Makes the career levels loadable: template names "levels/career/NAME" are built from
// assets/levels/career/NAME.level when first used. Registers the track preview component.
void RegisterCareerTrackTypes();

// The file a career level template is built from.
std::string CareerLevelFile(const std::string& templateName);

}  // namespace nr
