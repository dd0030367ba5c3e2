/*
 * Tracks which pointers hover over and hold a control, and turns that into a tint on its target
 * graphic. Pointer events change the two id sets and end in RefreshState, which picks one colour
 * by priority. Update repeats this once a frame, so a change to the flag or to a canvas group
 * shows without an event. Subclasses hear of a press through OnPressBegan and OnPressEnded, which
 * come in pairs however many pointers join in between.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace nr {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a group beside it counts too. A group that
    // ignores its parents ends the walk only after its object's other components have been
    // checked.
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& up : t->gameObject()->components()) {
            auto* g = up->As<CanvasGroup>();
            if (!g || !g->enabled) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

bool Selectable::HandlesUiEvent(UiEvent e) const {
    return e == UiEvent::PointerEnter || e == UiEvent::PointerExit || e == UiEvent::PointerDown ||
           e == UiEvent::PointerUp;
}

void Selectable::OnUiEvent(UiEvent e, PointerEventData& data) {
    switch (e) {
        case UiEvent::PointerEnter:
            hovering_.insert(data.pointerId);
            break;
        case UiEvent::PointerExit:
            hovering_.erase(data.pointerId);
            break;
        case UiEvent::PointerDown:
            if (!IsInteractable()) break;
            // insert reports false for an id already down, so a repeated event cannot begin a
            // second press.
            if (pressers_.insert(data.pointerId).second && pressers_.size() == 1) OnPressBegan(data);
            break;
        case UiEvent::PointerUp:
            // erase returns 0 for a pointer whose press was refused, so its release ends nothing.
            if (pressers_.erase(data.pointerId) && pressers_.empty()) OnPressEnded();
            break;
        default:
            break;
    }
    RefreshState(false);
}

void Selectable::ReleaseAll() {
    if (pressers_.empty()) return;
    pressers_.clear();
    OnPressEnded();
}

void Selectable::SetKeyHeld(bool held) {
    if (keyHeld_ == held) return;
    keyHeld_ = held;
    RefreshState(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    // A hold control hidden while held must not stay held.
    hovering_.clear();
    keyHeld_ = false;
    ReleaseAll();
    RefreshState(true);
}

void Selectable::Update() {
    // One walk up the groups a frame, unless letting go of the presses changed what it found.
    bool canInteract = IsInteractable();
    if (!canInteract && !pressers_.empty()) {
        ReleaseAll();
        RefreshState(false);
        return;
    }
    RefreshState(false, canInteract);
}

void Selectable::RefreshState(bool instant) {
    if (!targetGraphic.get()) return;
    RefreshState(instant, transition != SelectableTransition::ColorTint || IsInteractable());
}

void Selectable::RefreshState(bool instant, bool canInteract) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // Without a tint the graphic is still sent to white, so a colour from before the transition
    // changed does not linger.
    if (transition != SelectableTransition::ColorTint) {
        g->CrossFadeColor(Color::white(), 0);
        return;
    }
    // The order is the priority: a finger on a control both hovers and presses, and shows
    // pressedColor.
    Color c = !canInteract              ? colors.disabledColor
              : isPressed() || keyHeld_ ? colors.pressedColor
              : isHighlighted()         ? colors.highlightedColor
                                        : colors.normalColor;
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
}

}  // namespace nr
