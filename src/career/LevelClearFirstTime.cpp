/*
 * Fills the reward side of the level-clear dialogue from the selected level number, counted in
 * runs of five. One hidden showroom bike is created at Start or at the first LevelCleared,
 * whichever comes first. LevelCleared sets the preview of the next part, then shows the plain
 * dialogue or passes to NewLevelInitiate, which shows the earned part, the progress and, after the
 * fifth level, the new-bike panel. Both ways end in ChangeTarget, which turns the orbit camera on.
 */
#include "career/LevelClearFirstTime.h"

#include <algorithm>

#include "core/PlayerPrefsManager.h"
#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace nr {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o) g->SetActive(on);
}
}  // namespace

void LevelClearFirstTime::Reflect(TypeBuilder<LevelClearFirstTime>& t) {
    t.Field("vehicleParts", &LevelClearFirstTime::vehicleParts);
    t.Field("vehiclePartsImage", &LevelClearFirstTime::vehiclePartsImage);
    t.Field("vehiclePartsText", &LevelClearFirstTime::vehiclePartsText);
    t.Field("progressPercentText", &LevelClearFirstTime::progressPercentText);
    t.Field("progressFill", &LevelClearFirstTime::progressFill);
    t.Field("vehiclePartsNewLevel", &LevelClearFirstTime::vehiclePartsNewLevel);
    t.Field("vehiclePartsNewLevelTMP", &LevelClearFirstTime::vehiclePartsNewLevelTMP);
    t.Field("bikeTemplate", &LevelClearFirstTime::bikeTemplate);
    t.Field("bikeMenu", &LevelClearFirstTime::bikeMenu);
    t.Field("bikeCam", &LevelClearFirstTime::bikeCam);
    t.Field("PartsCam", &LevelClearFirstTime::PartsCam);
    t.Field("smoothOrbitCam", &LevelClearFirstTime::smoothOrbitCam);
    t.Field("levelClearNormal", &LevelClearFirstTime::levelClearNormal);
    t.Field("levelClearNew", &LevelClearFirstTime::levelClearNew);
    t.Field("newVehiclePanel", &LevelClearFirstTime::newVehiclePanel);
    t.Field("newVehicleButton", &LevelClearFirstTime::newVehicleButton);
    t.Field("DummyBike", &LevelClearFirstTime::DummyBike);
    t.Field("newVehicleName", &LevelClearFirstTime::newVehicleName);
    t.Field("bikeNames", &LevelClearFirstTime::bikeNames);
    t.Field("showroomBike", &LevelClearFirstTime::showroomBike);
    t.Field("moveAside", &LevelClearFirstTime::moveAside);
    t.Field("asideOffset", &LevelClearFirstTime::asideOffset);
    t.Method("LevelCleared", &LevelClearFirstTime::LevelCleared);
    t.Method("NewLevelInitiate", &LevelClearFirstTime::NewLevelInitiate);
    t.Method("ChangeTarget", &LevelClearFirstTime::ChangeTarget);
    t.Method("AllowClick", &LevelClearFirstTime::AllowClick);
    t.Method("CloseNewVehiclePanel", &LevelClearFirstTime::CloseNewVehiclePanel);
}

const BikePartStep& LevelClearFirstTime::Step(int k) {
    // The last row points back to picture 0, because the level after it starts another bike with
    // its first part.
    static const BikePartStep steps[5] = {
        {"Wheels", "20%", 0.2f, "Drivetrain", 1}, {"Drivetrain", "40%", 0.4f, "Springs", 2},
        {"Springs", "60%", 0.6f, "Handle", 3},    {"Handle", "80%", 0.8f, "Body", 4},
        {"Body", "100%", 1.0f, "NEW BIKE", 0},
    };
    // The double remainder also maps negative numbers into the table: -1 % 5 is -1 in C++, adding
    // 5 gives 4, and so the last row is returned.
    return steps[((k % 5) + 5) % 5];
}

Component* LevelClearFirstTime::Orbit() const {
    GameObject* rig = smoothOrbitCam;
    return rig ? rig->GetComponentByName("SmoothOrbitCam") : nullptr;
}

void LevelClearFirstTime::Start() {
    if (!setUp_) SetUpShowroom();
}

void LevelClearFirstTime::SetUpShowroom() {
    // Set before the early returns below, so setup is tried once even when it yields no bike.
    setUp_ = true;
    if (Component* orbit = Orbit()) orbit->enabled = false;
    if (bikeTemplate.empty()) return;
    // The bike the selected level helps to build; past the end of the list (all levels
    // cleared), or at an empty entry, the last bike before it.
    int index = std::max(0, PlayerPrefsManager::GetSelectedLevel()) / 5;
    // The list is known not to be empty here, so the index stays at 0 or above. Selected level 12
    // gives 2, which becomes 1 when there are only two templates.
    index = std::min(index, static_cast<int>(bikeTemplate.size()) - 1);
    while (index > 0 && bikeTemplate[static_cast<size_t>(index)].empty()) --index;
    const TemplateRef& which = bikeTemplate[static_cast<size_t>(index)];
    // The search backwards stops at entry 0 without testing it, so that entry may still be empty.
    if (which.empty()) return;
    GameObject* bike =
        World::Current()->Instantiate(which, transform()->position(), transform()->rotation(), transform());
    if (!bike) return;
    showroomBike = bike;
    // The parts display is recognised by its UpdateVehicle method rather than by type; if several
    // components have one, the last is kept.
    for (Component* c : bike->GetComponents<Component>())
        if (c->typeInfo() && c->typeInfo()->FindMethod("UpdateVehicle")) bikeMenu = c;
    if (!bikeMenu) Debug::LogWarning("Showroom bike " + which.name + " has no parts display (UpdateVehicle)");
    bike->SetActive(false);
}

// Shifts the listed parts from their recorded home positions, not from where they are now, so
// repeated calls do not add up. The homes are taken on the first call, before anything has moved,
// and an unset entry gets a zero placeholder to keep both lists index for index.
void LevelClearFirstTime::PlaceAside(bool aside) {
    if (homes_.empty())
        for (const Ref<RectTransform>& r : moveAside) homes_.push_back(r ? r->anchoredPosition : Vector2{});
    for (size_t i = 0; i < moveAside.size(); ++i)
        if (RectTransform* r = moveAside[i]) r->anchoredPosition = homes_[i] + (aside ? asideOffset : Vector2{});
}

void LevelClearFirstTime::LevelCleared(bool isNew) {
    if (!setUp_) SetUpShowroom();
    // The selected level has already advanced, so one is taken off: after the fifth level it reads
    // 5, giving L = 4 and k = 4, the row that completes the bike.
    int L = std::max(0, PlayerPrefsManager::GetSelectedLevel() - 1);
    int k = L % 5;
    const BikePartStep& s = Step(k);
    if (Text* t = vehiclePartsNewLevelTMP) t->text = s.next;
    if (Image* img = vehiclePartsNewLevel; img && s.nextPicture < static_cast<int>(vehicleParts.size()))
        img->sprite = vehicleParts[static_cast<size_t>(s.nextPicture)];
    if (isNew) {
        NewLevelInitiate(k);
        // NewLevelInitiate calls ChangeTarget itself.
        return;
    }
    Show(levelClearNew, false);
    Show(levelClearNormal, true);
    PlaceAside(false);
    ChangeTarget();
}

void LevelClearFirstTime::NewLevelInitiate(int newlev) {
    // Callers may pass any number; from here k is 0 to 4 and also serves as the picture index.
    int k = ((newlev % 5) + 5) % 5;
    const BikePartStep& s = Step(k);
    Show(levelClearNew, true);
    Show(levelClearNormal, false);
    PlaceAside(true);
    Show(bikeCam, false);
    // Locked on every reward, and unlocked only by AllowClick, which is scheduled below for the
    // fifth part.
    if (Button* b = newVehicleButton) b->interactable = false;
    Show(PartsCam, true);
    Show(showroomBike, true);
    if (Text* t = vehiclePartsText) t->text = s.part;
    if (Image* fill = progressFill) fill->fillAmount = s.fill;
    if (Text* t = progressPercentText) t->text = s.percent;
    if (k == 4) {
        Show(newVehiclePanel, true);
        // Bike 0 is the one being built first, so the announced bike is one further: a selected
        // level of 5 gives 4 / 5 + 1 = 1, and 10 gives 9 / 5 + 1 = 2.
        int bike = std::max(0, PlayerPrefsManager::GetSelectedLevel() - 1) / 5 + 1;
        if (Text* t = newVehicleName; t && bike < static_cast<int>(bikeNames.size()))
            t->text = bikeNames[static_cast<size_t>(bike)];
        Invoke("AllowClick", 5.0f);
    }
    // The display is sent the step counted from 1, so the first part sends 1 and the fifth sends
    // 5.
    if (Component* menu = bikeMenu) menu->SendMessage("UpdateVehicle", k + 1);
    if (Image* img = vehiclePartsImage; img && k < static_cast<int>(vehicleParts.size()))
        img->sprite = vehicleParts[static_cast<size_t>(k)];
    ChangeTarget();
}

void LevelClearFirstTime::ChangeTarget() {
    if (Component* orbit = Orbit()) orbit->enabled = true;
    Show(DummyBike, false);
}

void LevelClearFirstTime::AllowClick() {
    if (Button* b = newVehicleButton) b->interactable = true;
}

void LevelClearFirstTime::CloseNewVehiclePanel() {
    // The panel stays up while the button is locked; with no button assigned nothing holds it
    // open.
    if (newVehicleButton && !newVehicleButton->interactable) return;
    Show(newVehiclePanel, false);
}

}  // namespace nr
