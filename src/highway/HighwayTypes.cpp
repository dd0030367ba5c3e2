/*
 * Makes the endless highway's components known to the type registry and gives the road themes
 * their names. A new highway component has to be added to this list to be registered with the
 * others.
 */
#include "highway/HighwayTypes.h"

#include "highway/CarIndicator.h"
#include "highway/HighwayAutopilot.h"
#include "highway/HighwaySegmentDressing.h"
#include "highway/HighwayThemeSky.h"
#include "highway/HighwayWorldRebase.h"
#include "highway/InfiniteBoostControl.h"
#include "highway/InfiniteCutSceneControl.h"
#include "highway/InfiniteModeGameController.h"
#include "highway/OvertakeController.h"
#include "highway/ProceduralRoadGenerator.h"
#include "highway/TrafficCarLights.h"
#include "highway/TrafficCarPreview.h"
#include "highway/TrafficCarMovement.h"
#include "highway/TransitionTriggerController.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterHighwayTypes() {
    // The numbers are written by hand and must agree with the values of the enum, so reordering
    // the enum means changing this list too. Snow has a name here, while HighwayThemeSky::LookOf
    // gives it the desert's look.
    EnumNames<InfinteModeTracksType>::Set({{"Desert", 0}, {"Forest", 1}, {"City", 2}, {"Snow", 3}});
    auto& r = TypeRegistry::Get();
    r.Add<InfiniteModeGameController>();
    r.Add<ProceduralRoadGenerator>();
    r.Add<TransitionTriggerController>();
    r.Add<InfiniteCutSceneControl>();
    r.Add<HighwaySegmentDressing>();
    r.Add<HighwayThemeSky>();
    r.Add<HighwayWorldRebase>();
    r.Add<TrafficCarLights>();
    r.Add<TrafficCarPreview>();
    r.Add<TrafficCarMovement>();
    r.Add<CarIndicator>();
    r.Add<OvertakeController>();
    r.Add<InfiniteBoostControl>();
    r.Add<HighwayAutopilot>();
}

}  // namespace nr
