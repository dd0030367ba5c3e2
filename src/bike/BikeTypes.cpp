/*
 * Enters the bike module's component types in the shared TypeRegistry and gives the control modes
 * their text names. It is a single pass with no branches: the enum names go in first, then one
 * entry per component, for both the career and the infinite-mode variants. A new component here
 * needs its header included above as well as its own registration line.
 */
#include "bike/BikeTypes.h"

#include "bike/Bar.h"
#include "bike/BikeAnimation.h"
#include "bike/BikeCamera.h"
#include "bike/BikeCameraInifiniteMode.h"
#include "bike/BikeControl.h"
#include "bike/BikeControlInfiniteMode.h"
#include "bike/BikePaintJob.h"
#include "bike/BikeCrashSensor.h"
#include "bike/BikeGUI.h"
#include "bike/BikeGUIInfiniteMode.h"
#include "bike/BikeSceneHud.h"
#include "bike/BikerAnimationInfiniteMode.h"
#include "bike/BrakeLightGlow.h"
#include "bike/ControlKeys.h"
#include "bike/ExhaustFlame.h"
#include "bike/Gear.h"
#include "bike/GliderCamSet.h"
#include "bike/GliderInput.h"
#include "bike/HUDFPSMoto.h"
#include "bike/HudNeedleManager.h"
#include "bike/HudSpeedManager.h"
#include "bike/InfiniteHUDNeedleManager.h"
#include "bike/InfiniteHUDSpeedManager.h"
#include "bike/KM_H.h"
#include "bike/Needle.h"
#include "bike/RideCameraEffects.h"
#include "bike/SteerAwayAssist.h"
#include "bike/SurfaceTextures.h"
#include "bike/TachometerDial.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterBikeTypes() {
    // These numbers repeat the values of ControlMode by hand, for example "tilt" with 3, so a
    // change to the enum must be made here too.
    EnumNames<ControlMode>::Set({{"simple", 1}, {"touch", 2}, {"tilt", 3}});
    auto& r = TypeRegistry::Get();
    r.Add<BikeSceneHud>();
    r.Add<BikeControl>();
    r.Add<GliderInput>();
    r.Add<GliderCamSet>();
    r.Add<BikeCamera>();
    r.Add<BikeGUI>();
    r.Add<HudNeedleManager>();
    r.Add<HudSpeedManager>();
    r.Add<HUDFPSMoto>();
    r.Add<Bar>();
    r.Add<Gear>();
    r.Add<KM_H>();
    r.Add<Needle>();
    r.Add<ControlKeys>();
    r.Add<BikeCrashSensor>();
    r.Add<BikeAnimation>();
    r.Add<BikerAnimationInfiniteMode>();
    r.Add<TachometerDial>();
    // SurfaceTextures goes through its own static Register instead of a plain Add.
    SurfaceTextures::Register();
    r.Add<BrakeLightGlow>();
    r.Add<ExhaustFlame>();
    r.Add<RideCameraEffects>();
    r.Add<SteerAwayAssist>();
    r.Add<BikeControlInfiniteMode>();
    r.Add<BikeCameraInifiniteMode>();
    r.Add<BikeGUIInfiniteMode>();
    r.Add<InfiniteHUDNeedleManager>();
    r.Add<InfiniteHUDSpeedManager>();
    r.Add<BikePaintJob>();
}

}  // namespace nr
