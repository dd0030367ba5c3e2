#pragma once
#include "platform/math/Vector2.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// Keeps a full-screen dialogue's authored area on screen on every window shape. The dialogue
// fills its canvas; where the canvas is shorter or narrower than `area` (a wide phone gives a
// 1920x1080 layout only about 970 units of height, a 4:3 tablet about 1660 of width) the
// dialogue is scaled down until all of `area` shows, and it is as large as the canvas in the
// other direction, so edge-anchored pieces and backdrops still reach the window's edges.
class DialogueFit : public Component {
    NR_COMPONENT(DialogueFit, Component);

public:
    Vector2 area{1920.0f, 1080.0f};  // reference units that must show

    // Scale for a canvas of `canvas` reference units: at most 1.
    static float ScaleFor(Vector2 canvas, Vector2 area);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace nr
