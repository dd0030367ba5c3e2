/*
 * Registers the bloom and colour grading settings as reflected fields; the effects themselves are
 * not computed here. Each string is the name its field is reflected under, so renaming a member
 * need not change it, but editing a string does.
 */
#include "platform/render/PostProcessing.h"

#include "platform/render/RenderCodecs.h"

namespace nr {

void PostProcessing::Reflect(TypeBuilder<PostProcessing>& t) {
    t.Field("bloom", &PostProcessing::bloom);
    t.Field("threshold", &PostProcessing::threshold);
    t.Field("intensity", &PostProcessing::intensity);
    t.Field("blurSize", &PostProcessing::blurSize);
    t.Field("colorGrading", &PostProcessing::colorGrading);
    t.Field("lut", &PostProcessing::lut);
    t.Field("lutContribution", &PostProcessing::lutContribution);
    t.Field("exposure", &PostProcessing::exposure);
    t.Field("contrast", &PostProcessing::contrast);
    t.Field("saturation", &PostProcessing::saturation);
    t.Field("tint", &PostProcessing::tint);
}

}  // namespace nr
