#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

// The stunt-course level list: opens the lock covers of the unlocked courses and starts a
// course straight from its button.
class FunModeSelection : public Component {
    NR_COMPONENT(FunModeSelection, Component);

public:
    std::vector<Ref<GameObject>> levelsList;  // child 2 of each is its lock cover
    // The course the stunt-course scene starts on; read by that scene.
    static int startingLvlNum;

    void LvlButton(int lvlNo);
    void Start() override;
};

}  // namespace nr
