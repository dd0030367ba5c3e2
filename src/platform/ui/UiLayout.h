#pragma once
#include "platform/math/Math.h"
#include "platform/render/Rect.h"

namespace nr {

class Canvas;
class Transform;

// The placement arithmetic of the UI: from a canvas down through RectTransforms to window
// pixels. Local units have y up; window pixels have the origin at the top left.
class UiLayout {
public:
    // Where an element is: its rectangle relative to its pivot and the map from its local
    // units to window pixels.
    struct Frame {
        Rect rect;
        Matrix4x4 toScreen;
        float pixelScale = 1.0f;  // window pixels per reference unit of the canvas
    };

    // The frame of an outermost canvas for the current window; also places its transform at
    // the window centre with the canvas scale when it is a root object.
    static Frame CanvasFrame(Canvas& canvas);
    // Lays out a child inside its parent's frame: places its transform, returns its frame.
    static Frame ChildFrame(Transform* child, const Frame& parent);
    // The same for the UI pass, without copying the frame: an element with a RectTransform
    // answers with the frame it keeps (good until its next layout), any other with `scratch`.
    static const Frame& ChildFrameFor(Transform* child, const Frame& parent, Frame& scratch);
    // The frame of any object from the outermost canvas above it; false if there is none.
    static bool Resolve(Transform* t, Frame& out);

    static Vector2 ToScreen(const Frame& f, Vector2 local);
    // Window point to local units; false when the element is flattened to nothing.
    static bool ToLocal(const Frame& f, Vector2 screen, Vector2& local);
    // The rectangle an element takes in its parent's rectangle: its own rectangle (relative to
    // its pivot) and the pivot's place in the parent.
    static void Place(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                      const Vector2& anchoredPosition, const Vector2& sizeDelta, const Rect& parentRect, Rect& rect,
                      Vector2& pivotPosition);
};

}  // namespace nr
