/*
 * Loads the stored sensitivity into the slider at start and writes changes back to the store.
 */
#include "menu/SensitivitySlider.h"

#include "core/PlayerPrefsManager.h"

namespace nr {

void SensitivitySlider::Reflect(TypeBuilder<SensitivitySlider>& t) {
    t.Field("slider", &SensitivitySlider::slider);
    t.Method("ChangeSensitivity", &SensitivitySlider::ChangeSensitivity);
}

void SensitivitySlider::Start() {
    // Set without notifying, so showing the stored value doesn't count as a change.
    if (slider) slider->SetValueWithoutNotify(PlayerPrefsManager::GetSensitivity());
}

void SensitivitySlider::ChangeSensitivity(float val) { PlayerPrefsManager::SetSensitivity(val); }

}  // namespace nr
