/*
 * Shows or hides a panel by switching its own game object active or inactive; no other state is
 * kept.
 */
#include "menu/MenuPanel.h"

#include "platform/object/GameObject.h"

namespace nr {

void MenuPanel::Reflect(TypeBuilder<MenuPanel>& t) {
    t.Method("Show", &MenuPanel::Show);
    t.Method("Hide", &MenuPanel::Hide);
}

void MenuPanel::Show() { gameObject()->SetActive(true); }

void MenuPanel::Hide() { gameObject()->SetActive(false); }

}  // namespace nr
