/*
 * Builds and removes a small frame-rate readout, and keeps its number up to date. Toggle uses the
 * component's presence in the world as its only on/off state: it either destroys the object found
 * or builds a canvas with a pill and a label. Update then counts frames against unscaled time and
 * rewrites the label once per interval.
 */
#include "platform/ui/FrameRateOverlay.h"

#include <fmt/format.h>

#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace nr {

namespace {
constexpr const char* kName = "FrameRateOverlay";
}

void FrameRateOverlay::Reflect(TypeBuilder<FrameRateOverlay>& t) {
    t.Field("updateInterval", &FrameRateOverlay::updateInterval);
}

bool FrameRateOverlay::IsShowing(World& world) { return world.FindObjectOfType<FrameRateOverlay>(true) != nullptr; }

void FrameRateOverlay::Toggle(World& world) {
    if (FrameRateOverlay* shown = world.FindObjectOfType<FrameRateOverlay>(true)) {
        Object::Destroy(shown->gameObject());
        return;
    }
    GameObject* root = world.CreateObject(kName);
    world.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 32000;
    GameObject* pill = world.CreateObject("Back", root->transform());
    auto* rt = pill->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->anchoredPosition = {0, -36};
    rt->sizeDelta = {240, 52};
    auto* back = pill->AddComponent<Image>();
    back->SetSpriteByName("pill");
    back->color = {0.05f, 0.08f, 0.12f, 0.75f};
    // Neither the pill nor its label catches pointers, so controls underneath stay usable.
    back->raycastTarget = false;
    GameObject* label = world.CreateObject("Label", pill->transform());
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 30;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {0.55f, 1.0f, 0.55f, 1.0f};
    text->raycastTarget = false;
    text->text = "-- FPS";
    auto* self = root->AddComponent<FrameRateOverlay>();
    self->text_ = text;
}

void FrameRateOverlay::Update() {
    // Toggle sets text_ directly; an overlay created any other way finds its label here.
    if (!text_) text_ = GetComponentInChildren<Text>();
    elapsed_ += Time::unscaledDeltaTime;
    ++frames_;
    // Without a label the counters keep running, so the first reading covers the whole time since
    // the last reset.
    if (elapsed_ < updateInterval || !text_) return;
    // 30 frames in 0.5 s give 60.0. The check avoids dividing by zero when updateInterval is 0 and
    // no time has passed.
    float fps = elapsed_ > 0 ? static_cast<float>(frames_) / elapsed_ : 0.0f;
    text_->text = fmt::format("{:.1f} FPS", fps);
    text_->color = fps < 30.0f ? Color{1.0f, 0.86f, 0.2f, 1.0f} : Color{0.55f, 1.0f, 0.55f, 1.0f};
    elapsed_ = 0;
    frames_ = 0;
}

}  // namespace nr
