/*
 * Turns pointer states, script commands and typed text into events on UI objects. ProcessPointers
 * gathers the pointers and gives each to Route, which raycasts against hits_, finds the handler at
 * or above the target and sends it events, keeping press, drag and hover per pointer id in tracks_
 * between calls. Scripted presses skip the raycast and tracks_: they go to the handler found from
 * an object path and stay in scripted_ until released. Text and editing keys go to focused_.
 * Raycasts are only as fresh as the pass that filled hits_, so that pass has to come first.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventHandler.h"

// Input dispatch: raycasts against the last pass's targets, pointer routing (press, release,
// click, drag, wheel, hover), the input script's presses and typed text for the focused field.

namespace nr {

namespace {

// Needs at least one canvas at or above the object; a single disabled one on the way up is enough
// to refuse.
bool UnderEnabledCanvas(GameObject* go) {
    bool any = false;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            if (!c->enabled) return false;
            any = true;
        }
    return any;
}

// Climbs from the object and refuses at the first enabled group that either lets raycasts pass or
// is not interactable.
bool GroupsLetThrough(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& up : t->gameObject()->components()) {
            auto* g = up->As<CanvasGroup>();
            if (!g || !g->enabled) continue;
            if (!g->blocksRaycasts || !g->interactable) return false;
            // Takes effect after the loop over this object's components, so other groups on the
            // same object still count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

GameObject* UiSystem::Raycast(Vector2 pos) {
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
        // The object may be gone since the pass. The window bounds are a quick first test; the
        // exact one in local units below is needed because a rotated element is smaller than its
        // bounds.
        if (!h.object || !h.bounds.Contains(pos)) continue;
        if (h.clipped && !h.clip.Contains(pos)) continue;
        Vector2 local;
        if (UiLayout::ToLocal(h.frame, pos, local) && h.frame.rect.Contains(local)) return h.object.get();
    }
    return nullptr;
}

bool UiSystem::IsPointOverUI(Vector2 windowPosition) { return Raycast(windowPosition) != nullptr; }

bool UiSystem::IsPointerOverUI(int pointerId) const {
    auto it = tracks_.find(pointerId);
    return it != tracks_.end() && it->second.over;
}

// Starts at the object itself and climbs. A disabled handler is passed over, so an object further
// up can still take the event; a null start gives null.
GameObject* UiSystem::HandlerFor(GameObject* from, UiEvent e) const {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (auto& up : t->gameObject()->components()) {
            Component* c = up.get();
            auto* h = c->As<UiEventHandler>();
            if (h && c->isActiveAndEnabled() && h->HandlesUiEvent(e)) return t->gameObject();
        }
    }
    return nullptr;
}

// Handling any one of the three drag events is enough. The result may differ from the pressed
// object, such as a scrolling parent of a button.
GameObject* UiSystem::DragHandlerFor(GameObject* from) const {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (auto& up : t->gameObject()->components()) {
            Component* c = up.get();
            auto* h = c->As<UiEventHandler>();
            if (h && c->isActiveAndEnabled() &&
                (h->HandlesUiEvent(UiEvent::BeginDrag) || h->HandlesUiEvent(UiEvent::Drag) ||
                 h->HandlesUiEvent(UiEvent::EndDrag)))
                return t->gameObject();
        }
    }
    return nullptr;
}

bool UiSystem::Send(GameObject* target, UiEvent e, PointerEventData& d) {
    if (!target) return false;
    // A handler may destroy or disable components, so the calls run over a separate list of
    // references and each is checked again just before its turn.
    std::vector<Ref<Component>> list;
    for (auto& up : target->components())
        if (dynamic_cast<UiEventHandler*>(up.get())) list.emplace_back(up.get());
    bool any = false;
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<UiEventHandler*>(c);
        if (!h->HandlesUiEvent(e)) continue;
        h->OnUiEvent(e, d);
        any = true;
    }
    return any;
}

void UiSystem::ReadInputPointers(std::vector<UiPointer>& out) {
    // Input has y up from the bottom-left corner; the UI works from the top-left.
    float h = static_cast<float>(Screen::height);
    if (Input::mousePresent) {
        UiPointer m;
        m.id = kMousePointer;
        // With a window 1080 high, an Input y of 1000 becomes 80 from the top.
        m.position = {Input::mousePosition.x, h - Input::mousePosition.y};
        m.scrollDelta = Input::mouseScrollDelta;
        // A press and release within one frame set both flags and give two entries, Began then
        // Ended. A press alone gives only Began, since the second push below is skipped.
        bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
        if (down) {
            m.phase = PointerPhase::Began;
            out.push_back(m);
            // The wheel movement went out with Began; a second entry in the same frame must not
            // scroll again.
            m.scrollDelta = {};
        }
        if (up) m.phase = PointerPhase::Ended;
        else if (Input::GetMouseButton(0)) m.phase = down ? PointerPhase::Stationary : PointerPhase::Moved;
        else m.phase = PointerPhase::Hover;
        if (!down || up) out.push_back(m);
    }
    for (int i = 0; i < Input::touchCount && i < static_cast<int>(Input::touches.size()); ++i) {
        const Touch& t = Input::touches[static_cast<size_t>(i)];
        if (t.fromMouse) continue;  // the mouse is already the mouse pointer
        UiPointer p;
        p.id = t.fingerId;
        p.position = {t.position.x, h - t.position.y};
        switch (t.phase) {
            case TouchPhase::Began:
                p.phase = PointerPhase::Began;
                break;
            case TouchPhase::Moved:
                p.phase = PointerPhase::Moved;
                break;
            case TouchPhase::Stationary:
                p.phase = PointerPhase::Stationary;
                break;
            case TouchPhase::Ended:
                p.phase = PointerPhase::Ended;
                break;
            case TouchPhase::Canceled:
                p.phase = PointerPhase::Canceled;
                break;
        }
        out.push_back(p);
    }
}

void UiSystem::ReadTextInput() {
    InputField* f = focused_.get();
    if (!f) return;
    if (!Input::inputString.empty()) f->InsertText(Input::inputString);
    static const std::pair<KeyCode, EditKey> keys[] = {
        {KeyCode::Backspace, EditKey::Backspace}, {KeyCode::Delete, EditKey::Delete},
        {KeyCode::LeftArrow, EditKey::Left},      {KeyCode::RightArrow, EditKey::Right},
        {KeyCode::Home, EditKey::Home},           {KeyCode::End, EditKey::End},
        {KeyCode::Return, EditKey::Submit},       {KeyCode::KeypadEnter, EditKey::Submit},
        {KeyCode::Escape, EditKey::Cancel}};
    for (auto& [k, e] : keys) {
        // The text or an earlier key may have moved or ended the focus; the remaining keys are
        // then not for this field.
        if (focused_.get() != f) break;
        if (Input::GetKeyDown(k)) f->HandleKey(e);
    }
}

void UiSystem::ProcessPointers() {
    incoming_.clear();
    if (source_) {
        source_(incoming_);
    } else if (World* w = World::Current(); w && w->GetSystem<InputSystem>()) {
        ReadInputPointers(incoming_);
    }
    incoming_.insert(incoming_.end(), queued_.begin(), queued_.end());
    // Emptied before routing, so a pointer submitted by an event handler waits for the next call.
    queued_.clear();
    for (const UiPointer& p : incoming_) Route(p);
}

void UiSystem::Route(const UiPointer& p) {
    Track& tr = tracks_[p.id];
    PointerEventData& d = tr.data;
    GameObject* hit = Raycast(p.position);
    tr.over = hit != nullptr;
    d.pointerId = p.id;
    d.delta = tr.hasLast ? p.position - tr.last : Vector2{};
    d.position = p.position;
    d.scrollDelta = p.scrollDelta;
    d.pointerEnter = hit;
    d.scripted = false;
    bool ends = p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    // The mouse hovers whenever it is there; a touch only while it is down.
    bool hovers = p.id == kMousePointer ? p.phase != PointerPhase::Canceled
                                        : (p.phase == PointerPhase::Began || p.phase == PointerPhase::Moved ||
                                           p.phase == PointerPhase::Stationary);
    // Hover belongs to the nearest PointerEnter handler, not the raw hit, so moving between two
    // children of one handler sends nothing. An ending touch gets null here, which sends its
    // PointerExit.
    GameObject* hover = hovers ? HandlerFor(hit, UiEvent::PointerEnter) : nullptr;
    if (hover != tr.hover.get()) {
        Send(tr.hover.get(), UiEvent::PointerExit, d);
        tr.hover = hover;
        Send(hover, UiEvent::PointerEnter, d);
    }

    // A second Began while the pointer is down is no new press; it falls into the held branch
    // below.
    bool began = p.phase == PointerPhase::Began && !tr.down;
    if (began) {
        tr.down = true;
        d.pressPosition = p.position;
        d.eligibleForClick = true;
        d.dragging = false;
        d.useDragThreshold = true;
        // A press outside the focused input field ends its editing.
        if (InputField* f = focused_.get(); f && (!hit || !hit->transform()->IsChildOf(f->transform())))
            f->DeactivateInputField();
        // The nearest PointerDown handler takes the press. Without one, the nearest PointerClick
        // handler is remembered but sent nothing yet, so a click-only control can still be clicked
        // at release.
        GameObject* press = HandlerFor(hit, UiEvent::PointerDown);
        if (press) Send(press, UiEvent::PointerDown, d);
        else press = HandlerFor(hit, UiEvent::PointerClick);
        tr.press = press;
        d.pointerPress = press;
        tr.drag = DragHandlerFor(hit);
        d.pointerDrag = tr.drag;
        if (tr.drag) Send(tr.drag.get(), UiEvent::InitializePotentialDrag, d);
    } else if (tr.down && !ends) {
        if (tr.drag) {
            // Judged by position, not phase: ReadInputPointers reports a held mouse as Moved even
            // when it rests.
            bool moved = tr.hasLast && !(p.position == tr.last);
            // The distance is taken from the press point, so slow movement adds up. With a
            // threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
            // away, but not at (106, 106), about 8.5 away.
            if (!d.dragging && moved &&
                (!d.useDragThreshold || Vector2::Distance(p.position, d.pressPosition) >= dragThreshold)) {
                d.dragging = true;
                Send(tr.drag.get(), UiEvent::BeginDrag, d);
                // When one object takes both press and drag, it keeps the press and can still be
                // clicked at release.
                if (tr.press && tr.press != tr.drag) {
                    // The drag took over: the pressed control lets go without a click.
                    Send(tr.press.get(), UiEvent::PointerUp, d);
                    d.eligibleForClick = false;
                    tr.press = nullptr;
                    d.pointerPress = nullptr;
                }
            }
            if (d.dragging && moved) Send(tr.drag.get(), UiEvent::Drag, d);
        }
    } else if (tr.down && ends) {
        GameObject* clickTarget = HandlerFor(hit, UiEvent::PointerClick);
        Send(tr.press.get(), UiEvent::PointerUp, d);
        // A click needs the release over the control that was pressed. A cancelled pointer gets
        // PointerUp and, if dragging, EndDrag, but no click.
        if (p.phase == PointerPhase::Ended && tr.press && tr.press.get() == clickTarget && d.eligibleForClick)
            Send(tr.press.get(), UiEvent::PointerClick, d);
        if (d.dragging) Send(tr.drag.get(), UiEvent::EndDrag, d);
        tr.down = false;
        d.dragging = false;
        d.eligibleForClick = false;
        tr.press = nullptr;
        tr.drag = nullptr;
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
    }

    if (p.scrollDelta.x != 0 || p.scrollDelta.y != 0) Send(HandlerFor(hit, UiEvent::Scroll), UiEvent::Scroll, d);

    tr.last = p.position;
    tr.hasLast = true;
    // Must stay last: tr and d refer into the erased entry. A finger id used again starts fresh,
    // while the mouse keeps its track and its last position.
    if (ends && p.id != kMousePointer) tracks_.erase(p.id);
}

// Returns the object at the path and, through pressTarget, the handler at or above it. Both are
// null on refusal, and the reason is logged.
GameObject* UiSystem::ScriptTarget(const std::string& path, const char* verb, GameObject*& pressTarget) {
    pressTarget = nullptr;
    World* w = World::Current();
    GameObject* go = w ? w->FindByPath(path, true) : nullptr;
    auto refuse = [&](const std::string& why) {
        Debug::LogWarning(std::string("input script: ") + verb + " \"" + path + "\" ignored: " + why);
        return nullptr;
    };
    if (!go) return refuse("no such object");
    if (!go->activeInHierarchy()) return refuse("the object is hidden");
    if (!UnderEnabledCanvas(go)) return refuse("it is not on a shown canvas");
    if (!GroupsLetThrough(go)) return refuse("a canvas group blocks it");
    GameObject* press = HandlerFor(go, UiEvent::PointerDown);
    if (!press) press = HandlerFor(go, UiEvent::PointerClick);
    if (!press) return refuse("nothing there takes presses");
    if (Selectable* s = press->GetComponent<Selectable>(); s && !s->IsInteractable())
        return refuse("the control is not interactable");
    pressTarget = press;
    return go;
}

bool UiSystem::ScriptPress(const std::string& path) { return ScriptPressAs(path, "press"); }

// Creates no track, so a scripted press causes no hover or drag events and leaves IsPointerOverUI
// unchanged.
bool UiSystem::ScriptPressAs(const std::string& path, const char* verb) {
    GameObject* press = nullptr;
    GameObject* go = ScriptTarget(path, verb, press);
    if (!go) return false;
    // A path still held is released first, which may click it; each path has at most one open
    // press.
    if (scripted_.count(path)) ScriptRelease(path);
    // As with a finger, pressing elsewhere ends the focused input field's editing.
    if (InputField* f = focused_.get(); f && !go->transform()->IsChildOf(f->transform())) f->DeactivateInputField();
    Scripted s;
    s.press = press;
    // Counts down -1000, -1001 and so on, apart from the mouse at -1 and touches from 0 up.
    s.id = nextScriptId_--;
    PointerEventData d;
    d.pointerId = s.id;
    d.scripted = true;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) d.position = rt->screenRect().center();
    d.pressPosition = d.position;
    d.pointerEnter = go;
    d.pointerPress = press;
    d.eligibleForClick = true;
    // A handler for PointerClick alone gets nothing from this; its click comes with ScriptRelease.
    Send(press, UiEvent::PointerDown, d);
    scripted_[path] = s;
    return true;
}

bool UiSystem::ScriptRelease(const std::string& path) {
    auto it = scripted_.find(path);
    if (it == scripted_.end()) {
        Debug::LogWarning("input script: release \"" + path + "\" ignored: it was not pressed");
        return false;
    }
    Scripted s = it->second;
    // Removed before the events go out, so a handler that presses the same path again finds no
    // open press. From here on only the copy in s is left.
    scripted_.erase(it);
    GameObject* press = s.press.get();
    // The control went away while held: there is nothing to notify, and the release still counts
    // as done.
    if (!press) return true;
    PointerEventData d;
    d.pointerId = s.id;
    d.scripted = true;
    if (RectTransform* rt = press->GetComponent<RectTransform>()) d.position = rt->screenRect().center();
    d.pressPosition = d.position;
    d.pointerPress = press;
    d.eligibleForClick = true;
    // The conditions for the click are read after this, since the PointerUp handler may hide or
    // disable the control.
    Send(press, UiEvent::PointerUp, d);
    // Lifted over the control: a click, if it can still take one.
    if (press->activeInHierarchy() && UnderEnabledCanvas(press) && GroupsLetThrough(press) &&
        HandlerFor(press, UiEvent::PointerClick) == press)
        Send(press, UiEvent::PointerClick, d);
    return true;
}

bool UiSystem::ScriptClick(const std::string& path) {
    // A refused press returns before the release, so the log gets one warning, not two.
    if (!ScriptPressAs(path, "click")) return false;
    return ScriptRelease(path);
}

void UiSystem::OnTextInput(const std::string& utf8) {
    if (InputField* f = focused_.get()) f->InsertText(utf8);
}

void UiSystem::OnEditKey(EditKey key) {
    if (InputField* f = focused_.get()) f->HandleKey(key);
}

bool UiSystem::wantsTextInput() const { return focused_.get() != nullptr; }
InputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Switched before the old field is told, so a ClearFocus(old) made while it deactivates no
    // longer matches and leaves the new focus alone.
    focused_ = field;
    if (old) old->DeactivateInputField();
}

void UiSystem::ClearFocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

}  // namespace nr
