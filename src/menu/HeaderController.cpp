/*
 * Fills the menu header from the saved profile and the number of cleared levels. SetUpHeader
 * reschedules itself, but HeaderInitialized limits the filling to the first pass.
 */
#include "menu/HeaderController.h"

#include "core/PlayerPrefsManager.h"
#include "platform/ui/SpriteCodec.h"

namespace nr {

namespace {
// Level clears that make 100 %.
constexpr float kFullScale = 75.0f;
}  // namespace

void HeaderController::Reflect(TypeBuilder<HeaderController>& t) {
    t.Field("PPImage", &HeaderController::PPImage);
    t.Field("PPName", &HeaderController::PPName);
    t.Field("ProgressionText", &HeaderController::ProgressionText);
    t.Field("ProgressBar", &HeaderController::ProgressBar);
    t.Field("LevelCleared", &HeaderController::LevelCleared);
    t.Field("PercentageInt", &HeaderController::PercentageInt);
    t.Field("ProfileImages", &HeaderController::ProfileImages);
    t.Field("HeaderInitialized", &HeaderController::HeaderInitialized);
    t.Method("SetUpHeader", &HeaderController::SetUpHeader);
}

void HeaderController::Start() {
    LevelCleared = static_cast<float>(PlayerPrefsManager::GetTotalLevelsCleared());
    // Must be cleared before the call, or a flag already set would skip the filling.
    HeaderInitialized = false;
    SetUpHeader();
}

void HeaderController::SetUpHeader() {
    if (!HeaderInitialized) {
        HeaderInitialized = true;
        if (PPName) PPName->text = PlayerPrefsManager::GetPlayerName();
        if (LevelCleared != 0.0f) {
            tempvar = LevelCleared / kFullScale * 100.0f;
            // The cast drops the fraction: 20 clears give 26.67, shown as 26, while the bar is
            // filled to 0.267.
            PercentageInt = static_cast<int>(tempvar);
            if (ProgressionText) ProgressionText->text = std::to_string(PercentageInt);
            if (ProgressBar) ProgressBar->fillAmount = LevelCleared / kFullScale;
        } else {
            if (ProgressionText) ProgressionText->text = std::to_string(PercentageInt);
            // With nothing cleared the bar still shows a sliver, as much as one clear is worth.
            if (ProgressBar) ProgressBar->fillAmount = 1.0f / kFullScale;
        }
        int p = PlayerPrefsManager::GetProfilePicture();
        // Picture numbers count from 1 and the list from 0, so picture 3 is entry 2. Both 0 and 1
        // give the first entry.
        size_t index = p == 0 ? 0 : static_cast<size_t>(p - 1);
        if (PPImage && p >= 0 && index < ProfileImages.size() && ProfileImages[index])
            PPImage->sprite = ProfileImages[index];
    }
    Invoke("SetUpHeader", 1.5f);
}

}  // namespace nr
