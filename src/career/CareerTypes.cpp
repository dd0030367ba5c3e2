/*
 * Fills the type registry with the career components and gives two enums their value names. A
 * single call to RegisterCareerTypes does it all, and a new career component needs its own Add
 * line here.
 */
#include "career/CareerTypes.h"

#include "career/BikeGliderPair.h"
#include "career/CameraSetPlayer.h"
#include "career/CareerAutopilot.h"
#include "career/CareerSequence.h"
#include "career/CheckPointsManager.h"
#include "career/Checkpoints.h"
#include "career/FinalDestination.h"
#include "career/FlipTrig.h"
#include "career/GameControllerScript.h"
#include "career/InitiateGameplay.h"
#include "career/InstantiationPoint.h"
#include "career/IsGrounded.h"
#include "career/JumpMarker.h"
#include "career/Level.h"
#include "career/LevelController.h"
#include "career/LevelManager.h"
#include "career/PlayerCharacterContol.h"
#include "career/ScorePointsManager.h"
#include "career/StarCont.h"
#include "career/DialogueFit.h"
#include "career/StartIntroCinematicsHandler.h"
#include "career/StuntTriggerController.h"
#include "career/StuntsIKController.h"
#include "career/StuntsJointTrigger.h"
#include "career/StuntsTriggerHolder.h"
#include "career/LevelClearFirstTime.h"
#include "career/ShowroomBike.h"
#include "career/glider/GliderAutopilot.h"
#include "career/glider/GliderController.h"
#include "career/glider/GliderRing.h"
#include "career/glider/GliderTrigger.h"
#include "career/glider/ThrustEngine.h"
#include "career/carReset.h"
#include "career/enterCheckpoint.h"
#include "career/lookAtDest.h"
#include "career/scenery/Floating.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterCareerTypes() {
    // Pairs the GameState names with their numbers; GameControllerScript reflects currentState as
    // a field, so names and numbers have to stay in step with the enum.
    EnumNames<GameState>::Set({{"isObjective", 0},
                               {"isGamePlay", 1},
                               {"isPause", 2},
                               {"isLevelClear", 3},
                               {"isGameOver", 4},
                               {"isLoading", 5},
                               {"isPlayingCutScene", 6},
                               {"isReachedFinishLine", 7}});
    // Held by reference, so the Add calls reach the shared registry and not a copy.
    auto& r = TypeRegistry::Get();
    // Level pieces (what a level object tree is made of).
    r.Add<Level>();
    r.Add<InstantiationPoint>();
    r.Add<Checkpoints>();
    r.Add<enterCheckpoint>();
    r.Add<FinalDestination>();
    r.Add<FlipTrig>();
    r.Add<IsGrounded>();
    r.Add<JumpMarker>();
    // Not to be confused with Checkpoints: this one hides its own marker when the player touches
    // it, while Checkpoints aims the guide arrow.
    r.Add<CheckPointsManager>();
    r.Add<StuntTriggerController>();
    r.Add<StuntsTriggerHolder>();
    r.Add<StuntsJointTrigger>();
    r.Add<StuntsIKController>();
    // Scene services.
    r.Add<GameControllerScript>();
    r.Add<LevelController>();
    r.Add<LevelManager>();
    r.Add<InitiateGameplay>();
    r.Add<StartIntroCinematicsHandler>();
    r.Add<carReset>();
    r.Add<lookAtDest>();
    r.Add<ScorePointsManager>();
    r.Add<StarCont>();
    r.Add<DialogueFit>();
    r.Add<CareerSequence>();
    // Values start at 1 here, so 0 has no name.
    EnumNames<GliderControlMode>::Set({{"simple", 1}, {"tilt", 2}});
    r.Add<ThrustEngine>();
    r.Add<GliderController>();
    r.Add<GliderTrigger>();
    r.Add<GliderRing>();
    r.Add<GliderAutopilot>();
    r.Add<LevelClearFirstTime>();
    r.Add<ShowroomBike>();
    r.Add<Turntable>();
    r.Add<ViewportFromRect>();
    // GameControllerScript adds this to the bike at run time when RunFlags::autopilot is set,
    // unless the bike has one already.
    r.Add<CareerAutopilot>();
    // Player template pieces.
    r.Add<PlayerCharacterContol>();
    // GameControllerScript and FinalDestination both find the player's glider through this
    // component.
    r.Add<BikeGliderPair>();
    r.Add<CameraSetPlayer>();
    // Scenery behaviours.
    r.Add<Floating>();
}

}  // namespace nr
