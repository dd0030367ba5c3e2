#include "bike/BikeGUIInfiniteMode.h"

#include "bike/BikeControlInfiniteMode.h"

namespace nr {

void BikeGUIInfiniteMode::Reflect(TypeBuilder<BikeGUIInfiniteMode>&) {}

void BikeGUIInfiniteMode::Start() {
    // Only the bike this HUD sits on; never a search for another one.
    IsInfiniteMode = true;
    if (!bikeScript) bikeScript = GetComponent<BikeControlInfiniteMode>();
    BikeGUI::Start();
}

}  // namespace nr
