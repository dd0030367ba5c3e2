#pragma once
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiMesh.h"

namespace nr {

// Base of everything a canvas draws (images, texts). An enabled graphic under an active,
// enabled canvas draws in hierarchy order; with raycastTarget it also catches pointers for its
// object and the controls above it.
class Graphic : public Component {
    NR_COMPONENT(Graphic, Component);

public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Geometry for the element's rectangle (local units); pixelScale is window pixels per unit.
    virtual void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) = 0;

    // Blends the control-state colour (normal, pressed, disabled...) to `target` over
    // `duration` real seconds; it multiplies `color` when drawn.
    void CrossFadeColor(const Color& target, float duration);
    Color stateTint() const;
    // The colour the graphic draws with: color times the state colour.
    Color drawColor() const;

    // Scene-bound operations.
    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

private:
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    double tintStart_ = 0;
    float tintDuration_ = 0;
};

}  // namespace nr
