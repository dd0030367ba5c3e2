/*
 * Drives the menu's garage, rider and paint screens and the orbit camera as a player would, then
 * checks both what is shown and what is stored. The garage tests go through a menu rig: progress
 * is seeded in the preference store, the menu is loaded on top of it, a screen is opened by its
 * option number, and the selection singletons are stepped and bought from. Seeding has to come
 * before loading, so tests that need it build the rig with false and call Load themselves. The
 * camera tests need no menu; they set velocities or static input by hand and step a bare world.
 */
#include <functional>

#include "bike/BikePaintJob.h"
#include "core/PlayerPrefsManager.h"
#include "menu/AllGameBikeDetails.h"
#include "menu/AllGameCharacters.h"
#include "menu/BikeMenu.h"
#include "menu/BikerCharactersSelection.h"
#include "menu/MenuRig.h"
#include "menu/PaintWheel.h"
#include "menu/SmoothOrbitCam.h"
#include "menu/VehicleSelection.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/object/Transform.h"
#include "platform/ui/RectTransform.h"

using namespace nr;
using namespace nr::test;

namespace {

// Both prefixes end in a slash, so a child's path is made by plain appending.
const std::string kGarage = "Canvas/VehicleSelectionScreen/";
const std::string kRiders = "Canvas/CharacterSelectionScreen/";

// Opens the garage from the title screen on bike `bike`.
VehicleSelection& OpenGarage(MenuRig& rig, int bike) {
    rig.menu().MainMenuScreenOptions(2);
    rig.tw.Step(2);
    // The singleton is read after the option is chosen and two frames have run. The loop below
    // only goes forward and relies on NextBike wrapping from the last bike to 0; an index outside
    // the list would never end it.
    VehicleSelection& g = *VehicleSelection::Instance;
    while (g.position != bike) g.NextBike();
    return g;
}

TEST(Garage, PurchaseRulesAndStoreWrites) {
    struct Row {
        const char* what;
        int bike;
        int cash;
        std::function<void()> seed;
        bool bought;    // owned afterwards
        int cashAfter;  // -1: unchanged
        bool lowCash;   // the low-cash panel came up
    };
    // Bike 5 costs 75000, so 80000 leaves 5000, 75000 leaves 0 and 74999 brings up the low-cash
    // panel. The last two rows arrive at the garage already unlocked, one through five collected
    // parts and one through the owned flag, and must cost nothing.
    const Row rows[] = {
        {"enough cash", 5, 80000, [] {}, true, 5000, false},
        {"exactly the price", 5, 75000, [] {}, true, 0, false},
        {"one short", 5, 74999, [] {}, false, -1, true},
        {"assembled from parts", 2, 0, [] { PlayerPrefsManager::SetVehicleProgress(2, 5); }, true, -1, false},
        {"already owned", 6, 500000, [] { PlayerPrefsManager::SetUnlockedVehicle(6); }, true, -1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MenuRig rig(false);
        PlayerPrefsManager::FirstCheck();
        // The amount is a difference, since FirstCheck has already put 5000 in the store: 80000
        // adds 75000, while the row with no cash adds -5000.
        PlayerPrefsManager::IncreaseCash(r.cash - PlayerPrefsManager::GetCash());
        r.seed();
        rig.Load();
        VehicleSelection& g = OpenGarage(rig, r.bike);
        BikeMenu& shown = *g.bikeMenus[static_cast<size_t>(r.bike)];
        // Rows that come in unlocked skip the purchase and go straight to the checks after it.
        if (!shown.isUnlocked) {
            EXPECT_TRUE(rig.Shown(kGarage + "BuyButton"));
            EXPECT_FALSE(rig.Shown(kGarage + "ConfirmButton"));
            EXPECT_FALSE(rig.Shown(kGarage + "PaintWheel"));
            EXPECT_TRUE(rig.Shown(kGarage + "Info/PricePanel"));
            g.BuyThisBike();
        }
        EXPECT_EQ(shown.isUnlocked, r.bought);
        EXPECT_EQ(rig.Shown(kGarage + "ConfirmButton"), r.bought);
        EXPECT_EQ(rig.Shown("Canvas/LowCashPanel"), r.lowCash);
        if (r.lowCash) {
            EXPECT_EQ(rig.TextOf("Canvas/LowCashPanel/Box/Message"), "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS BIKE");
        }
        EXPECT_EQ(PlayerPrefsManager::GetCash(), r.cashAfter < 0 ? r.cash : r.cashAfter);
        // Zero counts as a paid purchase here (the exact-price row), so the test is for not
        // negative; -1 marks the rows where no money changed hands.
        if (r.cashAfter >= 0) {
            EXPECT_TRUE(PlayerPrefsManager::GetUnlockedVehicle(r.bike));
            EXPECT_EQ(PlayerPrefsManager::GetSelectedVehicle(), r.bike) << "a bought bike is selected";
        }
    }
}

TEST(Garage, PartSlotsShowCollectedParts) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    PlayerPrefsManager::SetVehicleProgress(1, 3);
    rig.Load();
    VehicleSelection& g = OpenGarage(rig, 1);
    BikeMenu& m = *g.bikeMenus[1];
    // Three of five parts: 3 / 5 = 0.6.
    EXPECT_FLOAT_EQ(m.percentComplete, 0.6f);
    EXPECT_FALSE(m.isUnlocked);
    // Slots are numbered from 1 and fill in order, so progress 3 means slots 1 to 3 full, 4 and 5
    // empty.
    for (int k = 1; k <= 5; ++k) {
        std::string slot = kGarage + "Parts/Bike1/Slot" + std::to_string(k) + "/";
        EXPECT_EQ(rig.Shown(slot + "Full"), k <= 3) << k;
        EXPECT_EQ(rig.Shown(slot + "Empty"), k > 3) << k;
    }
    EXPECT_FALSE(rig.Shown(kGarage + "Parts/Bike0")) << "only the shown bike's slots";
    m.UpdateVehicle(6);  // out of range: nothing changes
    EXPECT_FLOAT_EQ(m.percentComplete, 0.6f);
}

TEST(Garage, NextAndPreviousWrapForBikesAndRiders) {
    MenuRig rig;
    VehicleSelection& g = OpenGarage(rig, 0);
    const int bikes = static_cast<int>(g.bikeMenus.size());
    // One step back from bike 0 must land on the last one, and the menu's own counter must follow
    // the garage's position.
    g.PreviousBike();
    EXPECT_EQ(g.position, bikes - 1);
    EXPECT_EQ(rig.menu().vehicleCounter, bikes - 1);
    EXPECT_TRUE(g.bikeMenus.back()->gameObject()->activeSelf());
    EXPECT_FALSE(g.bikeMenus.front()->gameObject()->activeSelf());
    g.NextBike();
    EXPECT_EQ(g.position, 0);
    // The camera has to be aimed at the new bike on every change, or it would go on circling a
    // hidden one.
    EXPECT_EQ(g.smoothOrbitCam->target.get(), g.bikeMenus.front()->transform());

    rig.menu().MainMenuScreenOptions(4);
    BikerCharactersSelection& r = *BikerCharactersSelection::Instance;
    const int riders = static_cast<int>(r.BikersList.size());
    r.PreviousBike();
    EXPECT_EQ(r.position, riders - 1);
    EXPECT_TRUE(rig.Shown(kRiders + "BuyButton")) << "the last rider is for sale";
    EXPECT_FALSE(rig.Shown(kRiders + "NextButton"));
    r.NextBike();
    EXPECT_EQ(r.position, 0);
    EXPECT_TRUE(rig.Shown(kRiders + "NextButton"));
}

TEST(Garage, BoughtRiderStaysUnselectedUntilThePlayerMovesOn) {
    MenuRig rig(false);
    PlayerPrefsManager::FirstCheck();
    // On top of the starting 5000 this makes 35000; rider 3 costs 25000, which leaves 10000, too
    // little for rider 5 further down.
    PlayerPrefsManager::IncreaseCash(30000);
    rig.Load();
    rig.menu().selectLevel(0);
    BikerCharactersSelection& r = *BikerCharactersSelection::Instance;
    while (r.position != 3) r.NextBike();
    r.BuyThisCharacter();
    EXPECT_TRUE(PlayerPrefsManager::GetUnlockedCharacter(3));
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 35000 - 25000);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedCharacter(), 0);
    EXPECT_TRUE(rig.Shown(kRiders + "NextButton"));
    // Moving on is what stores the choice: until this call the selected rider is still 0, although
    // rider 3 is paid for.
    rig.menu().CharacterSelectionOptions(1);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedCharacter(), 3);
    // Too little cash for the next one: the panel, and nothing written.
    rig.menu().CharacterSelectionOptions(0);
    rig.menu().selectLevel(0);
    while (r.position != 5) r.NextBike();
    r.BuyThisCharacter();
    EXPECT_FALSE(PlayerPrefsManager::GetUnlockedCharacter(5));
    EXPECT_EQ(rig.TextOf("Canvas/LowCashPanel/Box/Message"), "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS CHARACTER");
}

// The info card closes up under its stat bars when nothing is for sale: the price row's height
// comes off its bottom, its top stays under the header, and it grows back for what is for sale.
TEST(Garage, InfoCardLosesThePriceRowForWhatIsOwned) {
    MenuRig rig;
    auto card = [&](const std::string& screen) { return rig.Go(screen + "Info")->GetComponent<RectTransform>(); };
    auto top = [&](const std::string& screen) { return card(screen)->screenRect().y; };
    struct Row {
        const char* what;
        std::string screen;
        std::function<void()> show;
        bool priced;
    };
    // The rows share one rig and run in order, each starting from the screen the one before left:
    // bike 0, on to bike 1, back to bike 0, then the riders.
    const Row rows[] = {
        {"owned bike", kGarage, [&] { OpenGarage(rig, 0); }, false},
        {"bike not owned", kGarage, [&] { VehicleSelection::Instance->NextBike(); }, true},
        {"owned bike again", kGarage, [&] { VehicleSelection::Instance->PreviousBike(); }, false},
        {"owned rider", kRiders, [&] { rig.menu().MainMenuScreenOptions(4); }, false},
        {"rider for sale", kRiders, [&] { BikerCharactersSelection::Instance->PreviousBike(); }, true},
    };
    // One remembered top for each screen, garage first; -1 means not measured yet, so the first
    // row of a screen sets it and later rows compare with it.
    float firstTop[2] = {-1, -1};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.show();
        rig.tw.Step(2);
        EXPECT_EQ(rig.Shown(r.screen + "Info/PricePanel"), r.priced);
        // The price row accounts for 560 - 415 = 145 of the height.
        EXPECT_FLOAT_EQ(card(r.screen)->sizeDelta.y, r.priced ? 560.0f : 415.0f);
        // A reference, so that the first measurement is kept for the following rows.
        float& t = firstTop[r.screen == kGarage ? 0 : 1];
        if (t < 0) t = top(r.screen);
        EXPECT_FLOAT_EQ(top(r.screen), t) << "the card's top stays put";
    }
}

TEST(Garage, PaintWheelStepsThroughEightColoursAndPaintsTheShownBike) {
    MenuRig rig;
    VehicleSelection& g = OpenGarage(rig, 0);
    (void)g;
    auto* wheel = rig.Go(kGarage + "PaintWheel")->GetComponent<PaintWheel>();
    MainMenuScript& m = rig.menu();
    std::vector<int> seen;
    // Nine turns over eight colours: the pin starts at 0, the eighth turn comes back to 0 and the
    // ninth ends on 1, the index the paint is compared with below.
    for (int i = 0; i < 9; ++i) {
        wheel->RotateWheelPin();
        seen.push_back(PlayerPrefsManager::GetCurrentBikeColor());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    ASSERT_TRUE(m.tempMat);
    EXPECT_EQ(m.tempMat, m.vehicles[0]->GetComponent<BikePaintJob>()->paint()) << "the shown bike's own paint";
    EXPECT_EQ(m.tempMat->GetColor("_Color"), m.BikeColors[1]);
    Color candy = m.tempMat->GetColor("_CandyColor");
    EXPECT_FLOAT_EQ(std::max({candy.r, candy.g, candy.b}), 1.0f) << "full brightness, same hue";
}

TEST(OrbitCamera, DragKeepsTurningDiesAwayAndStaysInItsLimits) {
    TestWorld tw;
    GameObject* target = tw->CreateObject("Target");
    GameObject* rig = tw->CreateObject("Rig");
    auto* cam = rig->AddComponent<SmoothOrbitCam>();
    cam->target = target->transform();
    cam->InputSelection = InputType::MOUSE;
    // One frame with no velocity lets the camera start before the test sets its state.
    tw.Step();
    // A flick: velocity decays by frame time x smoothTime of itself each frame.
    cam->velocityX = 10.0f;
    tw.Step(1, 0.02f);
    // 0.04 is the 0.02 s frame times a smoothTime of 2, so 10 drops to 9.6.
    EXPECT_NEAR(cam->velocityX, 10.0f * (1.0f - 0.04f), 1e-4f);
    float yaw = cam->rotationYAxis;
    tw.Run(0.5, 0.02f);
    EXPECT_GT(cam->rotationYAxis, yaw + 5.0f) << "keeps turning after the release";
    tw.Run(5.0, 0.02f);
    // About 275 frames at 0.96 each have passed since the first, which brings 9.6 down to roughly
    // 0.0001.
    EXPECT_NEAR(cam->velocityX, 0.0f, 1e-3f);
    // Pitch clamps to -20..80.
    cam->velocityY = -500.0f;
    // Pitch runs against the sign of velocityY. The speed is large enough for a single frame to
    // reach the limit, and the second push must cross the whole 100 degrees from 80 to -20.
    tw.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(cam->rotationXAxis, 80.0f);
    cam->velocityY = 500.0f;
    tw.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(cam->rotationXAxis, -20.0f);
    // The wheel zooms, stopping at 3 m.
    cam->distance = 4.0f;
    // Two notches in from 4 m would pass the limit. The scroll is static input, so it is set for
    // one direct LateUpdate and zeroed before the world runs on.
    Input::mouseScrollDelta = {0, 2};
    cam->LateUpdate();
    Input::mouseScrollDelta = {0, 0};
    EXPECT_FLOAT_EQ(cam->distance, 3.0f);
    // The distance setting changes at once, but the rig's position takes time to follow; hence 4 s
    // of frames before measuring.
    tw.Run(4.0, 0.02f);
    Vector3 offset = rig->transform()->position() - target->transform()->position();
    EXPECT_NEAR(offset.Magnitude(), 3.0f, 0.01f) << "the camera closes in smoothly";
}

TEST(OrbitCamera, OneFingerOrbitsAndPansOnlyWhenThePanKeyIsThePrimaryButton) {
    for (KeyCode panKey : {KeyCode::Mouse1, KeyCode::Mouse0}) {
        SCOPED_TRACE(panKey == KeyCode::Mouse0 ? "pan key: primary button" : "pan key: secondary button");
        TestWorld tw;
        GameObject* target = tw->CreateObject("Target");
        GameObject* rig = tw->CreateObject("Rig");
        GameObject* child = tw->CreateObject("PanCam");
        child->transform()->SetParent(rig->transform(), false);
        auto* cam = rig->AddComponent<SmoothOrbitCam>();
        cam->target = target->transform();
        cam->InputSelection = InputType::TOUCH;
        cam->enablePanning = true;
        cam->panKey = panKey;
        tw.Step();
        // Touch mode is settled during the first step, so the finger is only fed in after this
        // holds.
        ASSERT_TRUE(cam->useTouch);
        Touch finger;
        finger.phase = TouchPhase::Moved;
        finger.deltaPosition = {40.0f, 0.0f};
        finger.deltaTime = 1.0f / 60.0f;
        // The list and the count are separate statics: both are set for the one update, and both
        // are cleared so the next pan key starts with no finger down.
        Input::touches = {finger};
        Input::touchCount = 1;
        cam->LateUpdate();
        Input::touches.clear();
        Input::touchCount = 0;
        EXPECT_GT(cam->velocityX, 0.0f) << "the finger orbits";
        // The same drag turns the camera in both cases; it may also pan only when the pan key is
        // the primary button, which a single finger stands for.
        if (panKey == KeyCode::Mouse0) EXPECT_GT(cam->velocityPanX, 0.0f);
        else EXPECT_EQ(cam->velocityPanX, 0.0f);
    }
}

}  // namespace
