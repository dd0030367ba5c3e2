#pragma once
#include "platform/object/Ref.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

class Button;
class GameObject;
class Image;
class Text;

// What the stand-in ad network draws, over everything else: the top banner, the medium
// rectangle and the full-screen ad (a card saying it is an ad, the countdown of a rewarded ad
// and its reward, a close button; the back key closes too). It also runs the network's
// main-thread work once a frame. One for the whole run, made by the network when first needed.
class AdStandInScreen : public Component {
    NR_COMPONENT(AdStandInScreen, Component);

public:
    static constexpr int kSortingOrder = 30000;  // above the loading overlay

    // Makes the screen in the current world unless one is there.
    static AdStandInScreen* Ensure();

    Ref<GameObject> banner;
    Ref<GameObject> mrec;
    Ref<GameObject> fullScreen;
    Ref<Text> kindText;
    Ref<Text> countdownText;
    Ref<Image> progressFill;
    Ref<Button> closeButton;
    Ref<Text> closeText;

    void Update() override;

private:
    void Build();
    void ShowFullScreen();
};

}  // namespace nr
