/*
 * Formats the endless bike's shared speed into the Text beside it on each update, and does nothing
 * without one.
 */
#include "bike/InfiniteHUDSpeedManager.h"

#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikeGUI.h"
#include "platform/ui/Text.h"

namespace nr {

void InfiniteHUDSpeedManager::Reflect(TypeBuilder<InfiniteHUDSpeedManager>&) {}

void InfiniteHUDSpeedManager::Update() {
    if (Text* t = GetComponent<Text>()) t->text = BikeGUI::SpeedString(BikeControlInfiniteMode::tempSPEED);
}

}  // namespace nr
