#pragma once
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiLayout.h"

namespace nr {

// The layout rectangle of a UI element, beside its Transform. The anchors are fractions of
// the parent's rectangle; the element's reference point is the anchors blended by the pivot,
// anchoredPosition moves the pivot from it, and sizeDelta adds to the size the anchors span.
// Units are canvas reference units with y up. The layout writes the pivot's place into the
// Transform's local position (so transform positions read as window pixels, y up, for a canvas
// at the root); moving the transform moves anchoredPosition with it. Rotation and scale are the
// Transform's, about the pivot.
class RectTransform : public Component {
    NR_COMPONENT(RectTransform, Component);

public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in local units, relative to the pivot, from the current layout.
    Rect rect() const;
    Vector2 size() const;
    // Sets anchoredPosition and places the transform at once.
    void SetAnchoredPosition(Vector2 p);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along axis 0 (x) or 1 (y), keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(int axis, float sizeValue);
    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();

    // Corners in window pixels (origin top left): bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    // The corners' bounding box in window pixels.
    Rect screenRect() const;
    // Window point to a point in the element's local units; false if the element is flattened.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    friend class UiLayout;
    Vector3 written_{};
    bool hasWritten_ = false;

    // What the last layout of this element was made from and what it gave (UiLayout::
    // ChildFrame): the same input bits lay out to the same bits, so a still element under a
    // still parent is not worked out again.
    struct LayoutInputs {
        Rect parentRect;
        Matrix4x4 parentToScreen;
        float pixelScale;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
    };
    LayoutInputs layoutIn_{};
    UiLayout::Frame layoutOut_{};
    Vector3 layoutPosition_{};  // the local position that layout wrote
    bool layoutKnown_ = false;
};

}  // namespace nr
