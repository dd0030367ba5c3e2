#pragma once
#include <memory>

#include "platform/object/Time.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "testkit/TestWorld.h"

namespace nr::test {

// The platform test world (every system on null devices), stepped in frames of 0.1 s so tween
// times read as whole frames.
class TweenTestWorld {
public:
    static constexpr float kDt = 0.1f;

    TweenTestWorld() {
        tweens = tw->GetSystem<TweenSystem>();
        ui = tw->GetSystem<UiSystem>();
    }
    void Step(int frames = 1) { tw.Step(frames, kDt); }

    TestWorld tw;
    TweenSystem* tweens = nullptr;
    UiSystem* ui = nullptr;
};

// A float the tests animate, with a getter and a setter.
struct Value {
    float v = 0;
    std::function<float()> get() {
        return [this] { return v; };
    }
    std::function<void(const float&)> set() {
        return [this](const float& x) { v = x; };
    }
};

}  // namespace nr::test
