#pragma once
#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace nr {

// Screen effects of the camera it sits on: bloom (bright parts glow) and colour grading
// (exposure, tint, saturation, contrast, then an optional look-up strip). Disable the component
// to switch both off.
class PostProcessing : public Component {
    NR_COMPONENT(PostProcessing, Component);

public:
    bool bloom = true;
    float threshold = 0.8f;  // brightness (0..1 of the frame) above which pixels glow
    float intensity = 0.8f;
    float blurSize = 1;  // spread of the glow
    bool colorGrading = false;
    TexturePtr lut;  // 256 x 16 look-up strip (TextureLibrary::MakeGradingLut makes one)
    float lutContribution = 1;
    float exposure = 0;  // stops
    float contrast = 1;
    float saturation = 1;
    Color tint = Color::white();
};

}  // namespace nr
