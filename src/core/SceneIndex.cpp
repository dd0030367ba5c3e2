/*
 * Defines the two fixed text lists, which SceneChangeButton::Texts hands out by reference, so its
 * callers share these objects.
 */
#include "core/SceneIndex.h"

namespace nr {

const std::vector<std::string> SceneIndex::GAMESCENELOADTEXT = {"Loading Game Scene...", "Please Wait...",
                                                                "Get Ready..."};
const std::vector<std::string> SceneIndex::MENUSCENELOADTEXT = {"Loading Menu Scene...", "Please Wait...",
                                                                "Get Ready..."};

}  // namespace nr
