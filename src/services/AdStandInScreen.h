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
// and its reward, a close button; Backspace closes too), and holds the game's time still
// while a full-screen ad is up. It also runs the network's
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
    // A full-screen ad holds the game still, as the phone pauses an app under one: the time
    // scale the game asks for meanwhile is kept and put back when the ad closes.
    void HoldTime(bool adUp);
    bool holding_ = false;
    float heldScale_ = 1.0f;
    void ShowFullScreen();
};

}  // namespace nr
