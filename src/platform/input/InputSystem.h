#pragma once
#include <functional>
#include <memory>

#include "platform/input/InputScriptPlayer.h"
#include "platform/math/Vector2.h"
#include "platform/object/WorldSystem.h"

namespace nr {

// The world's input phase: at the start of every frame, plays the due events of the input script
// (if one is attached) and then turns everything reported since the last frame into this
// frame's Input state. Add it to the world before every other system.
class InputSystem : public WorldSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void BeginFrame() override;

    // Plays a script from the next frame on; the returned player takes the UI and app hooks.
    InputScriptPlayer& PlayScript(InputScript script);
    InputScriptPlayer* scriptPlayer() { return player_.get(); }

    // The window size in pixels for scripted touch positions; unset, touches keep their
    // 1920×1080 reference coordinates.
    std::function<Vector2()> screenSize;

private:
    std::unique_ptr<InputScriptPlayer> player_;
};

}  // namespace nr
