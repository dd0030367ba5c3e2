#pragma once
#include <vector>

#include "menu/MainMenuState.h"
#include "platform/object/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace nr {

class MainMenuScript;

// Keys and controllers in the menu: the back key (Escape, the controller's east button,
// Android's back) takes the back option of the panel showing, or asks to quit on the title
// screen; arrows, the d-pad and the left stick move a focus ring between the buttons on screen
// and Return or the south button presses the one in focus. A pointer press hides the ring.
class MenuKeyNavigation : public Component {
    NR_COMPONENT(MenuKeyNavigation, Component);

public:
    Ref<MainMenuScript> menu;
    Ref<GameObject> root;       // buttons under this object take focus
    Ref<GameObject> focusRing;  // drawn round the button in focus
    float ringMargin = 14.0f;   // reference units the ring stands out round a button
    // Modal panels, topmost first: while one is shown only its buttons take focus and the back
    // key closes it through its own close button.
    std::vector<Ref<GameObject>> modalPanels;
    std::vector<Ref<Button>> modalCloseButtons;

    Button* focused() const { return focused_.get(); }
    // Puts the ring on `b` (none hides it).
    void Focus(Button* b) { ShowRing(b); }
    // The back option of what is on screen now.
    void Back();
    // Moves focus to the nearest button in the direction (x right, y up, window pixels).
    void MoveFocus(float dx, float dy);
    void PressFocused();

    void Update() override;

private:
    std::vector<Button*> Candidates() const;
    void ShowRing(Button* b);
    Ref<Button> focused_;
    float stickRepeat_ = 0.0f;
};

}  // namespace nr
