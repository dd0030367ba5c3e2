/*
 * Shows a bike's speed, gear, engine speed and nitro reserve on screen. Start fills in whichever
 * references are still empty, and Update then copies the bike's state to the widgets through the
 * static formatting functions, which depend on no scene object. Without a bike Update does
 * nothing, and a missing widget is skipped on its own.
 */
#include "bike/BikeGUI.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "bike/Nitro.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"

namespace nr {

void BikeGUI::Reflect(TypeBuilder<BikeGUI>& t) {
    t.Field("IsInfiniteMode", &BikeGUI::IsInfiniteMode);
    t.Field("tachometerNeedle", &BikeGUI::tachometerNeedle);
    t.Field("barShiftGUI", &BikeGUI::barShiftGUI);
    t.Field("speedText", &BikeGUI::speedText);
    t.Field("GearText", &BikeGUI::GearText);
    t.Field("needle", &BikeGUI::needle);
    t.Field("gearst", &BikeGUI::gearst);
    t.Field("thisAngle", &BikeGUI::thisAngle);
    t.Field("bikeScript", &BikeGUI::bikeScript);
}

std::string BikeGUI::SpeedString(float speed) {
    // Converting infinity or NaN to an integer is undefined, so those read as 0.
    if (!std::isfinite(speed)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(speed)));
}

// The tests run in rising order, so each needs only its upper limit: 99.9 is blue, 100 is yellow.
Color BikeGUI::SpeedColor(float speed) {
    if (speed < 50.0f) return {1.0f, 1.0f, 1.0f, 1.0f};
    if (speed < 100.0f) return {38.0f / 255.0f, 129.0f / 255.0f, 1.0f, 1.0f};
    if (speed < 150.0f) return {251.0f / 255.0f, 1.0f, 0.0f, 1.0f};
    return {1.0f, 69.0f / 255.0f, 38.0f / 255.0f, 1.0f};
}

// Speed must exceed 1 in both moving cases, so a speed of exactly 1, or a negative one, shows "N"
// in any gear.
BikeGUI::GearReadout BikeGUI::Gear(int gear, float speed) {
    if (gear > 0 && speed > 1.0f) return {std::to_string(gear), {0.0f, 1.0f, 0.0f, 1.0f}};
    if (speed > 1.0f) return {"R", {1.0f, 0.0f, 0.0f, 1.0f}};
    return {"N", {1.0f, 1.0f, 1.0f, 1.0f}};
}

// For example, 0 rpm gives -175, 3500 gives 0 and 5300 gives 90, where NeedleAngle stops.
float BikeGUI::DialAngle(float rpm) { return rpm / 20.0f - 175.0f; }

float BikeGUI::NeedleAngle(float rpm) { return Mathf::Clamp(DialAngle(rpm), -180.0f, 90.0f); }

namespace {
template <class T>
T* FindTagged(const char* tag, GameObject** found = nullptr) {
    GameObject* go = World::Current()->FindWithTag(tag);
    if (found) *found = go;
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void BikeGUI::Start() {
    // IsInfiniteMode must be set before this runs, or the search could pick up another bike.
    if (!bikeScript && !IsInfiniteMode) bikeScript = World::Current()->FindObjectOfType<BikeControl>();
    if (!tachometerNeedle) {
        GameObject* go = nullptr;
        tachometerNeedle = FindTagged<Image>("Needle", &go);
        // `needle` is filled only by this tag search; a needle image assigned beforehand leaves it
        // alone.
        needle = go;
        Debug::Log(go ? "BikeGUI: needle found by tag on \"" + go->name + "\"" : "BikeGUI: no object tagged Needle");
    }
    if (!barShiftGUI) barShiftGUI = FindTagged<Image>("Bar");
    if (!speedText) speedText = FindTagged<Text>("SpeedText");
    if (!GearText) GearText = FindTagged<Text>("GearText");
}

void BikeGUI::Update() {
    BikeControl* bike = bikeScript;
    if (!bike) return;
    gearst = bike->currentGear;
    if (Text* t = speedText) {
        t->text = SpeedString(bike->speed);
        t->color = SpeedColor(bike->speed);
    }
    if (Text* t = GearText) {
        GearReadout g = Gear(gearst, bike->speed);
        t->text = g.text;
        t->color = g.color;
    }
    thisAngle = NeedleAngle(bike->motorRPM);
    // The sign is flipped because positive z rotation is anticlockwise, while the needle turns
    // clockwise as rpm rises.
    if (Image* n = tachometerNeedle) n->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, -thisAngle));
    if (Image* b = barShiftGUI) b->transform()->SetLocalScale({bike->powerShift / Nitro::kFullReserve, 1.0f, 1.0f});
}

}  // namespace nr
