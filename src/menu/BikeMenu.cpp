/*
 * Turns a count of collected parts into the look of a bike's five slots, its completion fraction
 * and its unlocked flag.
 */
#include "menu/BikeMenu.h"

#include "menu/VehicleSelection.h"
#include "platform/object/GameObject.h"

namespace nr {

void BikeMenu::Reflect(TypeBuilder<BikeMenu>& t) {
    t.Field("IndexNum", &BikeMenu::IndexNum);
    t.Field("part1_Empty", &BikeMenu::part1_Empty);
    t.Field("part2_Empty", &BikeMenu::part2_Empty);
    t.Field("part3_Empty", &BikeMenu::part3_Empty);
    t.Field("part4_Empty", &BikeMenu::part4_Empty);
    t.Field("part5_Empty", &BikeMenu::part5_Empty);
    t.Field("part1_Full", &BikeMenu::part1_Full);
    t.Field("part2_Full", &BikeMenu::part2_Full);
    t.Field("part3_Full", &BikeMenu::part3_Full);
    t.Field("part4_Full", &BikeMenu::part4_Full);
    t.Field("part5_Full", &BikeMenu::part5_Full);
    t.Field("isUnlocked", &BikeMenu::isUnlocked);
    t.Field("percentComplete", &BikeMenu::percentComplete);
    t.Field("vehicleSelection", &BikeMenu::vehicleSelection);
    t.Method("UpdateVehicle", &BikeMenu::UpdateVehicle);
}

void BikeMenu::UpdateVehicle(int number) {
    if (number < 0 || number > 5) return;
    // Both arrays run in slot order, so index i names the two looks of the same slot.
    const Ref<GameObject>* empty[] = {&part1_Empty, &part2_Empty, &part3_Empty, &part4_Empty, &part5_Empty};
    const Ref<GameObject>* full[] = {&part1_Full, &part2_Full, &part3_Full, &part4_Full, &part5_Full};
    // Slots fill from the first upwards. With number 3, slots 0 to 2 show the full look, 3 and 4
    // the empty one, percentComplete becomes 0.6 and isUnlocked stays false.
    for (int i = 0; i < 5; ++i) {
        bool have = i < number;
        if (*full[i]) (*full[i])->SetActive(have);
        if (*empty[i]) (*empty[i])->SetActive(!have);
    }
    percentComplete = static_cast<float>(number) / 5.0f;
    isUnlocked = number == 5;
}

}  // namespace nr
