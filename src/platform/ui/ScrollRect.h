#pragma once
#include "platform/object/SceneAction.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventHandler.h"

namespace nr {

// What happens when content is dragged past its edges: nothing stops it, it springs back
// (Elastic, with rubber-band resistance while dragged), or it stops at the edge.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A scroll view: drag (or turn the wheel over) the viewport to move the content. Released
// content keeps its speed and slows down (the speed keeps decelerationRate of itself per
// second), and elastic edges spring back over about `elasticity` seconds. Runs on real time,
// so menus scroll while the game is paused. The viewport (this object unless set) clips the
// content. normalizedPosition is 0..1 per axis: x 0 shows the left end, y 0 the bottom.
class ScrollRect : public Component, public UiEventHandler {
    NR_COMPONENT(ScrollRect, Component);

public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Vector2 velocity{};
    SceneEvent onValueChanged;

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }
    // The object whose rectangle clips the content.
    RectTransform* viewRect() const;

    bool HandlesUiEvent(UiEvent e) const override;
    void OnUiEvent(UiEvent e, PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Content and view rectangles in the view's local units.
    bool Bounds(Rect& contentBounds, Rect& viewBounds);
    // How far the content, moved by `delta`, must move back to sit inside the view.
    Vector2 EdgeOffset(Vector2 delta);
    void SetContentPosition(Vector2 p);
    bool ViewPoint(Vector2 screen, Vector2& local);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    float scrollTimer_ = 0;
};

}  // namespace nr
