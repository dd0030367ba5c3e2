#pragma once
#include <memory>
#include <string>

#include "platform/object/Debug.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "testkit/SystemWorld.h"

namespace nr::test {

// A world with only the UI system, a window of a chosen size (no render device resets it) and
// builders for UI trees. Pointer helpers take window pixels (origin top left) and step one
// frame.
class UiTestWorld {
public:
    explicit UiTestWorld(int width = 1920, int height = 1080) : bare_(true), world_(&bare_.world()) {
        RegisterUiTypes();
        Screen::width = width;
        Screen::height = height;
        ui = bare_.Add(std::make_unique<UiSystem>());
    }

    World& world() { return *world_; }
    World* operator->() { return world_; }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = world_->CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // An element anchored at one point of its parent (centre by default), size in reference units.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* go = world_->CreateObject(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }

    // An image with a button; counts clicks, presses and releases.
    struct Counted {
        GameObject* go = nullptr;
        Button* button = nullptr;
        std::shared_ptr<int> clicks = std::make_shared<int>(0);
        std::shared_ptr<int> presses = std::make_shared<int>(0);
        std::shared_ptr<int> releases = std::make_shared<int>(0);
    };
    Counted MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size = {200, 120}) {
        Counted c;
        c.go = Element(name, parent, pos, size);
        c.go->AddComponent<Image>();
        c.button = c.go->AddComponent<Button>();
        auto clicks = c.clicks, presses = c.presses, releases = c.releases;
        c.button->onClick.AddListener([clicks] { ++*clicks; });
        c.button->onPress.AddListener([presses] { ++*presses; });
        c.button->onRelease.AddListener([releases] { ++*releases; });
        return c;
    }

    // Window pixel of a reference-unit offset from the canvas centre (y up) at this window size.
    static Vector2 At(Vector2 fromCentre, float scale = 1.0f) {
        return {Screen::width * 0.5f + fromCentre.x * scale, Screen::height * 0.5f - fromCentre.y * scale};
    }

    void Pointer(int id, Vector2 windowPos, PointerPhase phase) {
        ui->SubmitPointer({id, windowPos, phase, {}});
        Step();
    }
    void Tap(int id, Vector2 windowPos) {
        Pointer(id, windowPos, PointerPhase::Began);
        Pointer(id, windowPos, PointerPhase::Ended);
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) world_->Frame(dt);
    }

    UiSystem* ui = nullptr;

private:
    SystemWorld bare_;
    World* world_;
};

}  // namespace nr::test
