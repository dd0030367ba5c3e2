#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

// A plain list of the scene's level objects; no behaviour of its own.
class LevelManager : public Component {
    NR_COMPONENT(LevelManager, Component) {
        t.Field("LevelObjects", &LevelManager::LevelObjects);
        t.Field("currentLevel", &LevelManager::currentLevel);
    }

public:
    std::vector<Ref<GameObject>> LevelObjects;
    int currentLevel = 0;
};

}  // namespace nr
