#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// How a canvas maps its reference units to window pixels.
enum class CanvasScaleMode { ScaleWithScreenSize, ConstantPixelSize };
// How a scaled canvas fits a window whose aspect differs from the reference: a blend of
// following the width and the height, or the whole reference area always on screen (Expand),
// or the reference area always covering the window (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// The root of a piece of user interface drawn over the 3D view. Layout is authored in reference
// units of a 1920x1080 landscape screen; the canvas scales them to the window:
//   scale = (windowWidth / 1920)^(1 - m) * (windowHeight / 1080)^m,  m = matchWidthOrHeight,
// a logarithmic blend, so m = 0 keeps the width fitting, m = 1 the height, and 0.5 (the
// default) splits the difference when the window's aspect differs from 16:9. Expand uses the
// smaller of the two ratios instead (a layout made for 1920x1080 then always fits: wide phones
// and 4:3 tablets get extra room), Shrink the larger. The canvas covers windowSize / scale
// reference units, and anchored elements follow its edges. Canvases
// draw in sortingOrder, then hierarchy order; disabling the component hides the whole canvas
// and its elements take no pointers. A canvas inside another one draws with its parent, in
// hierarchy order, and disabling it hides its part.
class Canvas : public Component {
    NR_COMPONENT(Canvas, Component);

public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    // Reference units to pixels for ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    // Window pixels per reference unit for the current window (Screen).
    float scaleFactor() const;
    // The canvas size in reference units for the current window.
    Vector2 size() const;
    // Has no canvas above it in the hierarchy.
    bool isRootCanvas() const;
    // The outermost canvas at or above this one.
    Canvas* rootCanvas() const;

    // The scale above, for a given window.
    static float ComputeScale(Vector2 window, Vector2 reference, float match,
                              ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
};

}  // namespace nr
