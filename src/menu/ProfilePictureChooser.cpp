/*
 * Passes the chosen picture's number to the menu and moves one shared ring onto that picture.
 */
#include "menu/ProfilePictureChooser.h"

#include "menu/MainMenuScript.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace nr {

void ProfilePictureChooser::Reflect(TypeBuilder<ProfilePictureChooser>& t) {
    t.Field("menu", &ProfilePictureChooser::menu);
    t.Field("pictures", &ProfilePictureChooser::pictures);
    t.Field("ring", &ProfilePictureChooser::ring);
    t.Method("Choose", &ProfilePictureChooser::Choose);
}

void ProfilePictureChooser::Choose(int picture) {
    MainMenuScript* m = menu ? menu.get() : MainMenuScript::Instance.get();
    // The menu is told before the checks below, so it hears the number even when there is no ring
    // or no such picture.
    if (m) m->SelectProfilePicture(picture);
    if (!ring || picture < 1 || picture > static_cast<int>(pictures.size())) return;
    // Numbers count from 1, so picture 3 is pictures[2].
    if (GameObject* p = pictures[static_cast<size_t>(picture - 1)].get()) {
        ring->transform()->SetParent(p->transform(), false);
        ring->transform()->SetAsLastSibling();
        ring->SetActive(true);
    }
}

}  // namespace nr
