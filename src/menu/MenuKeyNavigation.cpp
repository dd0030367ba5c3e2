/*
 * Keyboard and gamepad control for the menu's buttons. Update turns arrow keys, pad buttons and
 * the stick into a direction, and MoveFocus picks the best placed button from Candidates, which is
 * rebuilt from the live scene on every move. ShowRing records the chosen button and moves the ring
 * onto it; PressFocused then invokes it. Cancel goes to Back, which deals with an open modal panel
 * first and otherwise acts on the menu's current state.
 */
#include "menu/MenuKeyNavigation.h"

#include <cmath>
#include <limits>

#include "menu/MainMenuScript.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace nr {

namespace {
// Seconds between focus steps while the stick is held over.
constexpr float kStickRepeat = 0.28f;
constexpr float kStickDeadZone = 0.6f;

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// An object counts as under itself, and a null object is under nothing.
bool IsUnder(const GameObject* go, const GameObject* ancestor) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}
}  // namespace

void MenuKeyNavigation::Reflect(TypeBuilder<MenuKeyNavigation>& t) {
    t.Field("menu", &MenuKeyNavigation::menu);
    t.Field("root", &MenuKeyNavigation::root);
    t.Field("focusRing", &MenuKeyNavigation::focusRing);
    t.Field("ringMargin", &MenuKeyNavigation::ringMargin);
    t.Field("modalPanels", &MenuKeyNavigation::modalPanels);
    t.Field("modalCloseButtons", &MenuKeyNavigation::modalCloseButtons);
    t.Method("Back", &MenuKeyNavigation::Back);
    t.Method("PressFocused", &MenuKeyNavigation::PressFocused);
}

// Collects the buttons that can take focus now. The first shown modal panel in list order replaces
// root as the scope, so focus can't reach buttons behind it; with neither, no scope limit applies.
std::vector<Button*> MenuKeyNavigation::Candidates() const {
    std::vector<Button*> out;
    World* w = World::Current();
    if (!w) return out;
    const GameObject* scope = root.get();
    for (const auto& m : modalPanels)
        if (Shown(m)) {
            scope = m.get();
            break;
        }
    for (Button* b : w->FindObjectsOfType<Button>(false)) {
        if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        if (scope && !IsUnder(b->gameObject(), scope)) continue;
        if (focusRing && IsUnder(b->gameObject(), focusRing.get())) continue;
        auto* rt = b->GetComponent<RectTransform>();
        // Buttons without a RectTransform must be dropped here, as MoveFocus uses that component
        // without checking it.
        if (!rt || rt->screenRect().width <= 1.0f) continue;
        out.push_back(b);
    }
    return out;
}

// A null button clears the focus and hides the ring. focused_ is set before the ring check, so
// navigation works without a ring object.
void MenuKeyNavigation::ShowRing(Button* b) {
    focused_ = b;
    if (!focusRing) return;
    if (!b) {
        focusRing->SetActive(false);
        return;
    }
    Transform* ring = focusRing->transform();
    ring->SetParent(b->transform(), false);
    ring->SetAsLastSibling();
    if (auto* rt = focusRing->GetComponent<RectTransform>()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 0.5f};
        // With the anchors stretched to the button's corners, sizeDelta is the extra size: a
        // margin of 4 makes the ring 8 wider and taller, 4 beyond each edge.
        rt->sizeDelta = {ringMargin * 2, ringMargin * 2};
        rt->SetAnchoredPosition({0, 0});
    }
    focusRing->SetActive(true);
}

void MenuKeyNavigation::MoveFocus(float dx, float dy) {
    std::vector<Button*> all = Candidates();
    if (all.empty()) return ShowRing(nullptr);
    Button* current = focused_.get();
    bool currentOk = false;
    for (Button* b : all) currentOk |= b == current;
    // Focus that was hidden, disabled or left behind a newly opened modal isn't among the
    // candidates, so it restarts at the first one instead of moving.
    if (!currentOk) return ShowRing(all.front());
    // Screen rectangles have y down; flip the asked direction to match.
    Rect from = current->GetComponent<RectTransform>()->screenRect();
    Vector2 c0(from.x + from.width * 0.5f, from.y + from.height * 0.5f);
    Vector2 dir(dx, -dy);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == current) continue;
        Rect r = b->GetComponent<RectTransform>()->screenRect();
        Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        Vector2 d = c - c0;
        float along = d.x * dir.x + d.y * dir.y;
        // along is the distance in the asked direction, so buttons behind or level with the
        // current one drop out. A zero direction gives 0 for them all and leaves the focus in
        // place.
        if (along <= 1.0f) continue;
        float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Moving right, a button 100 away in line scores 100, while one 60 right and 30 down
        // scores 60 + 30 * 2 = 120, so the farther one wins.
        float score = along + across * 2.0f;  // prefer buttons in line with the move
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) ShowRing(best);
}

void MenuKeyNavigation::PressFocused() {
    Button* b = focused_.get();
    // The button may have been hidden or made non-interactable since it took the focus.
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
    b->onClick.Invoke();
}

void MenuKeyNavigation::Back() {
    for (size_t i = 0; i < modalPanels.size(); ++i)
        if (Shown(modalPanels[i])) {
            // Close buttons pair with panels by index. Invoking the button runs the handlers
            // attached to it; a panel without one is just hidden.
            if (i < modalCloseButtons.size() && modalCloseButtons[i]) modalCloseButtons[i]->onClick.Invoke();
            else modalPanels[i]->SetActive(false);
            return;
        }
    MainMenuScript* m = menu ? menu.get() : MainMenuScript::Instance.get();
    if (!m) return;
    switch (m->currentState) {
        case MainMenuState::PlayScreen:
            m->OpenExitPanel();
            break;
        case MainMenuState::SettingsScreen:
            m->settingsScreenOptions(0);
            break;
        case MainMenuState::ModeSelectionScreen:
            m->modeSelectionScreenOptions(0);
            break;
        case MainMenuState::LevelSelectionScreen:
            m->levelScreenOption(0);
            break;
        case MainMenuState::VehicleSelectionScreen:
            // An active multiplayer back button selects option 5 instead of the usual 0.
            m->carSelectionOptions(Shown(m->MultiplayerBackButton) ? 5 : 0);
            break;
        case MainMenuState::CharacterSelectionScreen:
            m->CharacterSelectionOptions(0);
            break;
        case MainMenuState::MultiplayerScreen:
            m->MultiplayerScreenOptions(0);
            break;
        case MainMenuState::ProfilePanel:
            // Leaving the first-visit profile panel keeps the default name and picture.
            if (m->PlayerProfilePanel) m->PlayerProfilePanel->SetActive(false);
            m->ChangeState(MainMenuState::PlayScreen);
            break;
        case MainMenuState::LoadingScreen:
            break;
    }
}

void MenuKeyNavigation::Update() {
    auto* ui = World::Current() ? World::Current()->GetSystem<UiSystem>() : nullptr;
    bool typing = ui && ui->focusedField();
    if (Input::GetMouseButtonDown(0) || Input::touchCount > 0) {
        // Done before the typing check, so a click or touch removes the ring even while a field
        // has focus.
        if (focused_) ShowRing(nullptr);
    }
    if (typing) return;  // the field takes Escape, Return and the arrows
    if (Input::GetButtonDown("Cancel")) {
        ShowRing(nullptr);
        Back();
        return;
    }
    float dx = 0, dy = 0;
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::JoystickButton13)) dx = -1;
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::JoystickButton14)) dx = 1;
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::JoystickButton11)) dy = 1;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::JoystickButton12)) dy = -1;
    // Counts down even while the stick rests, so a push after a pause moves at once; a held stick
    // then steps about every 0.28 seconds.
    stickRepeat_ -= Time::unscaledDeltaTime;
    if (dx == 0 && dy == 0 && stickRepeat_ <= 0) {
        float sx = Input::GetAxisRaw("Horizontal"), sy = Input::GetAxisRaw("Vertical");
        // Keys already moved above; the stick moves by itself only past its dead zone.
        if (!Input::GetKey(KeyCode::LeftArrow) && !Input::GetKey(KeyCode::RightArrow) &&
            !Input::GetKey(KeyCode::UpArrow) && !Input::GetKey(KeyCode::DownArrow) &&
            (std::fabs(sx) > kStickDeadZone || std::fabs(sy) > kStickDeadZone)) {
            // The larger axis wins and a tie goes sideways, so the stick never moves diagonally.
            if (std::fabs(sx) >= std::fabs(sy)) dx = sx > 0 ? 1.0f : -1.0f;
            else dy = sy > 0 ? 1.0f : -1.0f;
            stickRepeat_ = kStickRepeat;
        }
    }
    if (dx != 0 || dy != 0) MoveFocus(dx, dy);
    if (Input::GetButtonDown("Submit")) {
        // Without a usable focus, this press only puts the ring on the first candidate; the next
        // one invokes it.
        if (!focused_ || !focused_->isActiveAndEnabled()) MoveFocus(0, 0);
        else PressFocused();
    }
    // A panel change can hide the button in focus: move the ring to something on screen.
    if (focused_ && !focused_->isActiveAndEnabled()) ShowRing(nullptr);
}

}  // namespace nr
