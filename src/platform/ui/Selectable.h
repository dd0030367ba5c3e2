#pragma once
#include <set>

#include "platform/object/TypeRegistry.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEventHandler.h"

namespace nr {

// How a control shows its state.
enum class SelectableTransition { None, ColorTint };

// Base of the controls: interactable flag, pressed and highlighted state shown as a colour on
// its target graphic (the graphic on its own object unless set). A control that is not
// interactable, or sits under a CanvasGroup that is not interactable, still catches pointers
// (they do not fall through to what is behind) but does nothing with them.
class Selectable : public Component, public UiEventHandler {
    NR_COMPONENT(Selectable, Component);

public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return !pressers_.empty(); }
    // A key or controller button holding the control (desktop bindings of touch controls): the
    // control looks pressed exactly as under a finger; what the press does is the binding's job.
    void SetKeyHeld(bool held);
    bool isKeyHeld() const { return keyHeld_; }
    bool isHighlighted() const { return !hovering_.empty(); }
    // Scene-bound operation.
    void SetInteractable(bool value) { interactable = value; }

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // The first pointer went down on the control / the last one came up (or was lost).
    virtual void OnPressBegan(PointerEventData&) {}
    virtual void OnPressEnded() {}
    void RefreshState(bool instant);
    void RefreshState(bool instant, bool canInteract);
    // Drops every pointer holding the control, ending the press.
    void ReleaseAll();

private:
    std::set<int> pressers_;
    bool keyHeld_ = false;
    std::set<int> hovering_;
};

}  // namespace nr
