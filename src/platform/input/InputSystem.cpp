/*
 * Advances the attached script player on unscaled time before InputState begins its frame, passing
 * both the same dt.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/InputState.h"
#include "platform/object/Time.h"

namespace nr {

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
    InputState& state = InputState::Get();
    float dt = Time::unscaledDeltaTime;
    if (player_) {
        Vector2 size = screenSize ? screenSize() : Vector2{InputScript::kReferenceWidth, InputScript::kReferenceHeight};
        player_->Update(dt, state, size);
    }
    state.BeginFrame(dt);
}

InputScriptPlayer& InputSystem::PlayScript(InputScript script) {
    // Replacing the player destroys the previous one, so references from earlier calls become
    // invalid.
    player_ = std::make_unique<InputScriptPlayer>(std::move(script));
    return *player_;
}

}  // namespace nr
