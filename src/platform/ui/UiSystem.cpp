#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameRateOverlay.h"
#include "platform/ui/RectTransform.h"

// The system's place in the frame. The layout and drawing pass is in UiSystemLayout.cpp, the
// routing of pointers, scripted presses and typed text in UiSystemInput.cpp.

namespace nr {

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

namespace {
// Whether an object is part of a user interface: it has a layout rectangle, or a canvas is at
// or above it.
bool InUi(GameObject* go) {
    if (go->GetComponent<RectTransform>()) return true;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

void UiSystem::OnActiveChanged(Component* c, bool activeAndEnabled) {
    // Something shown or hidden, switched on or off: the next pass walks the whole UI.
    if (recordValid_ && c->gameObject() && InUi(c->gameObject())) recordValid_ = false;
    Canvas* cv = c->As<Canvas>();
    if (!cv) return;
    auto it = std::find(canvases_.begin(), canvases_.end(), cv);
    if (activeAndEnabled && it == canvases_.end()) canvases_.push_back(cv);
    if (!activeAndEnabled && it != canvases_.end()) canvases_.erase(it);
}

void UiSystem::OnComponentDestroyed(Component* c) {
    // The record may point at it.
    recordValid_ = false;
    if (Canvas* cv = c->As<Canvas>()) {
        canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), cv), canvases_.end());
        drawn_.erase(std::remove(drawn_.begin(), drawn_.end(), cv), drawn_.end());
    }
}

void UiSystem::PreUpdate() {
    World* w = World::Current();
    InputSystem* input = w ? w->GetSystem<InputSystem>() : nullptr;
    if (input) HookScript(*input);
    if (w && Input::GetKeyDown(KeyCode::F3)) FrameRateOverlay::Toggle(*w);
    Pass(false);
    ProcessPointers();
    if (input) ReadTextInput();
}

void UiSystem::PostLateUpdate() {
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    if (rs && !(rs->device() && rs->device()->drawsScenes())) {
        // Nothing shows the frame: lay out and find the pointer targets, and build the draw
        // list only if someone asks for it.
        Pass(false);
        listStale_ = true;
        return;
    }
    Pass(true);
    if (rs) rs->uiDrawList() = list_;
}

const UiDrawList& UiSystem::drawList() const {
    if (listStale_) const_cast<UiSystem*>(this)->Pass(true);
    return list_;
}

void UiSystem::HookScript(InputSystem& input) {
    InputScriptPlayer* player = input.scriptPlayer();
    if (!player || player == hooked_) return;
    hooked_ = player;
    if (!player->onClick) player->onClick = [this](const std::string& path) { ScriptClick(path); };
    if (!player->onPress) player->onPress = [this](const std::string& path) { ScriptPress(path); };
    if (!player->onRelease) player->onRelease = [this](const std::string& path) { ScriptRelease(path); };
}

}  // namespace nr
