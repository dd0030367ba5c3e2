#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace nr {

// The scene's HUD pieces that a bike drives: the nitro bar, the power-up banner and the two
// control sets with their selector marks. The scene controller of each mode derives from it
// (or a test scene places it on its own); the bike finds it through `Instance`.
class BikeSceneHud : public Component {
    NR_COMPONENT(BikeSceneHud, Component);

public:
    static BikeSceneHud* Instance;

    Ref<Image> NitroFiller;        // fill amount shows the nitro bar, 0..1
    Ref<GameObject> PowerUpImage;  // shown with a restarted tween after a power-up
    Ref<GameObject> ButtonSelectionImage;
    Ref<GameObject> TitlSelectionImage;
    Ref<GameObject> TouchControlHUD;
    Ref<GameObject> TiltControlHUD;

    // Shows the HUD of a control mode (2 touch, 3 tilt); other values change nothing.
    void ShowControls(int mode);
    // The player switches controls during play (2 touch, 3 tilt): saves the choice, sets every
    // career bike's mode and swaps the HUD.
    void SelectControls(int mode);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace nr
