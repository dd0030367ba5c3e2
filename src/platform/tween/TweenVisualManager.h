#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// What the authored tweens of an object do when it is shown and hidden.
enum class TweenOnEnable { None, Play, Restart };
enum class TweenOnDisable { None, Pause, Rewind, Complete, Kill };

// Companion of the authored tweens (TweenAnimation, TweenPath): replays the object's authored tweens each
// time the object is shown (entrance animations of panels and buttons) and pauses or rewinds them when
// hidden.
class TweenVisualManager : public Component {
    NR_COMPONENT(TweenVisualManager, Component);

public:
    TweenOnEnable onEnableBehaviour = TweenOnEnable::Restart;
    TweenOnDisable onDisableBehaviour = TweenOnDisable::Rewind;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace nr
