/*
 * Rewrites the text from the shared speed on each update; an object without a Text is left alone.
 */
#include "bike/HudSpeedManager.h"

#include "bike/BikeControl.h"
#include "bike/BikeGUI.h"
#include "platform/ui/Text.h"

namespace nr {

void HudSpeedManager::Reflect(TypeBuilder<HudSpeedManager>&) {}

void HudSpeedManager::Update() {
    if (Text* t = GetComponent<Text>()) t->text = BikeGUI::SpeedString(BikeControl::tempSPEED);
}

}  // namespace nr
