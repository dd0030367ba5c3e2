/*
 * Adds the menu's component classes to the shared type registry in a single call, one Add per
 * class, and keeps no state of its own. Add is given nothing but the class as its template
 * argument, so each class's header has to be included here. A further menu component needs both
 * its include and its Add line.
 */
#include "menu/MenuTypes.h"

#include "menu/AllGameBikeDetails.h"
#include "menu/AllGameCharacters.h"
#include "menu/BikeMenu.h"
#include "menu/BikerCharactersSelection.h"
#include "menu/CashHeaderController.h"
#include "menu/CrossPromoButton.h"
#include "menu/FunModeSelection.h"
#include "menu/HeaderController.h"
#include "menu/MainMenuScript.h"
#include "menu/MenuKeyNavigation.h"
#include "menu/MenuBackdrop.h"
#include "menu/ProfilePictureChooser.h"
#include "menu/MenuPanel.h"
#include "menu/ModeButtonCheck.h"
#include "menu/PaintWheel.h"
#include "menu/ScrollRectSnap.h"
#include "menu/ScrollingArrowsScript.h"
#include "menu/SensitivitySlider.h"
#include "menu/InfoCardFit.h"
#include "menu/ShinyEffect.h"
#include "menu/SmoothOrbitCam.h"
#include "menu/VehicleSelection.h"
#include "menu/levelObject.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterMenuTypes() {
    // Bound by reference so that the Add calls reach the registry Get() hands out and not a local
    // copy.
    auto& r = TypeRegistry::Get();
    r.Add<AllGameBikeDetails>();
    r.Add<AllGameCharacters>();
    r.Add<BikeMenu>();
    r.Add<BikerCharactersSelection>();
    r.Add<CashHeaderController>();
    r.Add<CrossPromoButton>();
    r.Add<FunModeSelection>();
    r.Add<HeaderController>();
    r.Add<MainMenuScript>();
    r.Add<InfoCardFit>();
    r.Add<MenuKeyNavigation>();
    r.Add<MenuBackdrop>();
    r.Add<ProfilePictureChooser>();
    r.Add<MenuPanel>();
    r.Add<ModeButtonCheck>();
    r.Add<PaintWheel>();
    r.Add<ScrollRectSnap>();
    r.Add<ScrollingArrowsScript>();
    r.Add<SensitivitySlider>();
    r.Add<ShinyEffect>();
    r.Add<SmoothOrbitCam>();
    r.Add<VehicleSelection>();
    r.Add<levelObject>();
}

}  // namespace nr
