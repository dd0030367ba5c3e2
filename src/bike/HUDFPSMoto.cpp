/*
 * Averages the frame rate over an interval and writes it to the Text on the same object. Start
 * finds that text or disables the component; Update gathers samples, then shows the mean and
 * resets the sums.
 */
#include "bike/HUDFPSMoto.h"

#include <fmt/format.h>

#include "platform/object/Debug.h"
#include "platform/object/Time.h"
#include "platform/ui/Text.h"

namespace nr {

void HUDFPSMoto::Reflect(TypeBuilder<HUDFPSMoto>& t) {
    t.Field("updateInterval", &HUDFPSMoto::updateInterval);
    t.Field("accum", &HUDFPSMoto::accum);
    t.Field("frames", &HUDFPSMoto::frames);
    t.Field("timeleft", &HUDFPSMoto::timeleft);
}

std::string HUDFPSMoto::Format(float fps) { return fmt::format("{:.2f} FPS", fps); }

void HUDFPSMoto::Start() {
    text_ = GetComponent<Text>();
    if (!text_) {
        Debug::Log("HUDFPSMoto needs a Text on \"" + gameObject()->name + "\"; it switches itself off");
        enabled = false;
        return;
    }
    timeleft = updateInterval;
}

void HUDFPSMoto::Update() {
    if (!text_) return;
    // Dividing the time scale by the scaled frame time gives the real rate: 0.01 s at scale 0.5
    // counts as 50. The interval itself runs in scaled time, so it lasts longer in slow motion.
    float dt = Time::deltaTime;
    timeleft -= dt;
    // A zero frame time (time scale 0 gives zero scaled frames) adds nothing to the average.
    if (dt > 0.0f) accum += Time::timeScale / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    float fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    text_->text = Format(fps);
    text_->color = fps < 30.0f ? Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f} : Color{0.0f, 1.0f, 0.0f, 1.0f};
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

}  // namespace nr
