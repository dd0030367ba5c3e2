#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/object/Debug.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FrameRateOverlay.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiLayoutClient.h"

namespace nr {

namespace {

// Sibling indices from the root: canvases with the same sorting order draw in this order.
std::vector<int> HierarchyKey(Transform* t, const World& w) {
    std::vector<int> key;
    for (; t; t = t->parent()) {
        if (t->parent()) {
            key.push_back(t->GetSiblingIndex());
        } else {
            const auto& roots = w.roots();
            auto it = std::find(roots.begin(), roots.end(), t->gameObject());
            key.push_back(static_cast<int>(it - roots.begin()));
        }
    }
    std::reverse(key.begin(), key.end());
    return key;
}

bool UnderEnabledCanvas(GameObject* go) {
    bool any = false;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            if (!c->enabled) return false;
            any = true;
        }
    return any;
}

bool GroupsLetThrough(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& up : t->gameObject()->components()) {
            auto* g = up->As<CanvasGroup>();
            if (!g || !g->enabled) continue;
            if (!g->blocksRaycasts || !g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace

namespace {
// The slot of the UI roles in every component class's table.
const int g_rolesSlot = detail::NewClassSlot();
}  // namespace

// What a component is to the UI pass, worked out once per class and kept in its class table.
uint8_t UiSystem::RolesOf(Component* c) {
    int32_t known = c->ClassFact(g_rolesSlot);
    if (known >= 0) return static_cast<uint8_t>(known);
    uint8_t r = 0;
    if (c->As<Canvas>()) r |= kRoleCanvas;
    if (c->As<CanvasGroup>()) r |= kRoleGroup;
    if (c->As<UiLayoutClient>()) r |= kRoleLayout;
    if (c->As<Graphic>()) r |= kRoleGraphic;
    if (c->As<RectMask>()) r |= kRoleMask;
    if (c->As<ScrollRect>()) r |= kRoleScroll;
    if (c->As<UiEventHandler>()) r |= kRoleHandler;
    c->SetClassFact(g_rolesSlot, r);
    return r;
}

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::OnActiveChanged(Component* c, bool activeAndEnabled) {
    Canvas* cv = c->As<Canvas>();
    if (!cv) return;
    auto it = std::find(canvases_.begin(), canvases_.end(), cv);
    if (activeAndEnabled && it == canvases_.end()) canvases_.push_back(cv);
    if (!activeAndEnabled && it != canvases_.end()) canvases_.erase(it);
}

void UiSystem::OnComponentDestroyed(Component* c) {
    if (Canvas* cv = c->As<Canvas>()) {
        canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), cv), canvases_.end());
        drawn_.erase(std::remove(drawn_.begin(), drawn_.end(), cv), drawn_.end());
    }
}

void UiSystem::ScanCanvases() {
    if (scanned_) return;
    scanned_ = true;
    World* w = World::Current();
    if (!w) return;
    // Canvases that went live before this system joined the world.
    for (Canvas* c : w->FindObjectsOfType<Canvas>(false))
        if (c->isActiveAndEnabled() && std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end())
            canvases_.push_back(c);
}

Rect UiSystem::Bounds(const UiLayout::Frame& f) {
    const Rect& r = f.rect;
    // The UI plane is z = 0, so only the 2D part of the map to the window counts.
    const Matrix4x4& m = f.toScreen;
    const float a = m.at(0, 0), b = m.at(0, 1), cc = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3), ty = m.at(1, 3);
    auto map = [&](float x, float y) { return Vector2{a * x + b * y + tx, cc * x + d * y + ty}; };
    Vector2 c[4] = {map(r.x, r.y), map(r.x, r.yMax()), map(r.xMax(), r.yMax()), map(r.xMax(), r.y)};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool UiSystem::Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    return x1 > x0 && y1 > y0;
}

void UiSystem::Rebuild() { Pass(true); }

void UiSystem::Pass(bool draw) {
    ScanCanvases();
    hits_.clear();
    if (draw) {
        list_.Clear();
        listStale_ = false;
    }
    World* w = World::Current();
    drawn_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) drawn_.push_back(c);
    if (w && drawn_.size() > 1) {
        std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
        for (Canvas* c : drawn_) keyed.push_back({HierarchyKey(c->transform(), *w), c});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.second->sortingOrder != b.second->sortingOrder)
                return a.second->sortingOrder < b.second->sortingOrder;
            return a.first < b.first;
        });
        drawn_.clear();
        for (auto& [k, c] : keyed) drawn_.push_back(c);
    }
    for (Canvas* c : drawn_) {
        UiLayout::Frame f = UiLayout::CanvasFrame(*c);
        viewports_.clear();
        Visit(c->transform(), f, State{}, draw, true);
    }
}

void UiSystem::Visit(Transform* t, const UiLayout::Frame& f, State st, bool draw, bool isCanvasRoot) {
    GameObject* go = t->gameObject();
    const auto& comps = go->components();
    const size_t n = comps.size();
    // Each component's roles, once per visit: on the stack for the usual handful of
    // components, on the shared role stack past that.
    constexpr size_t kLocalRoles = 16;
    uint8_t localRoles[kLocalRoles];
    const size_t roleMark = roleStack_.size();
    uint8_t* own = localRoles;
    if (n > kLocalRoles) {
        roleStack_.resize(roleMark + n);
        own = roleStack_.data() + roleMark;
    }
    uint8_t roles = 0;
    for (size_t i = 0; i < n; ++i) {
        // Known roles straight from the class table; RolesOf works them out the first time.
        int32_t known = comps[i]->ClassFact(g_rolesSlot);
        uint8_t r = known >= 0 ? static_cast<uint8_t>(known) : RolesOf(comps[i].get());
        own[i] = r;
        roles |= r;
    }
    if (!isCanvasRoot && (roles & kRoleCanvas))
        for (size_t i = 0; i < n; ++i)
            if (own[i] & kRoleCanvas) {
                if (!comps[i]->enabled) {
                    if (n > kLocalRoles) roleStack_.resize(roleMark);
                    return;
                }
                break;  // the first canvas decides, as GetComponent<Canvas> finds it
            }
    if (roles & kRoleGroup)
        for (size_t i = 0; i < n; ++i) {
            if (!(own[i] & kRoleGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(comps[i].get());
            if (!g->enabled) continue;
            if (g->ignoreParentGroups) {
                st.alpha = g->alpha;
                st.blocks = g->blocksRaycasts;
            } else {
                st.alpha *= g->alpha;
                st.blocks = st.blocks && g->blocksRaycasts;
            }
        }
    if (roles & kRoleLayout)
        for (size_t i = 0; i < n; ++i) {
            Component* c = comps[i].get();
            if (!(own[i] & kRoleLayout)) continue;
            if (auto* lc = c->As<UiLayoutClient>(); lc && c->enabled) lc->OnUiLayout();
        }
    // A layout client may have run a nested pass that moved the shared role stack.
    if (n > kLocalRoles) own = roleStack_.data() + roleMark;
    // The window rectangle, worked out when first needed: only clipped graphics, pointer
    // targets, masks and scroll views need it.
    Rect bounds;
    bool haveBounds = false;
    auto boundsNow = [&]() -> const Rect& {
        if (!haveBounds) bounds = Bounds(f), haveBounds = true;
        return bounds;
    };
    if (roles & kRoleGraphic) {
        Rect overlap;
        bool visible = !st.clipped || Intersect(boundsNow(), st.clip, overlap);
        for (size_t i = 0; i < n; ++i) {
            if (!(own[i] & kRoleGraphic)) continue;
            auto* g = static_cast<Graphic*>(comps[i].get());
            if (!g->enabled || !visible) continue;
            if (draw) Emit(g, f, st);
            if (g->raycastTarget && st.blocks) hits_.push_back({go, f, boundsNow(), st.clip, st.clipped});
        }
    }
    State child = st;
    size_t viewportMark = viewports_.size();
    for (size_t i = 0; i < n && (roles & (kRoleMask | kRoleScroll)); ++i) {
        Component* c = comps[i].get();
        if (!c->enabled) continue;
        uint8_t r = own[i];
        if (r & kRoleMask) {
            Rect clip = boundsNow();
            if (child.clipped) Intersect(child.clip, bounds, clip);
            child.clip = clip;
            child.clipped = true;
        } else if (r & kRoleScroll) {
            auto* sr = static_cast<ScrollRect*>(c);
            RectTransform* v = sr->viewRect();
            if (v && v->transform() == t) {
                Rect clip = boundsNow();
                if (child.clipped) Intersect(child.clip, bounds, clip);
                child.clip = clip;
                child.clipped = true;
            } else if (v) {
                viewports_.push_back(v->transform());
            }
        }
    }
    if (n > kLocalRoles) roleStack_.resize(roleMark);
    if (t->children().empty()) {
        viewports_.resize(viewportMark);
        return;
    }
    // The children as they are now (a child list can still grow during events), kept on a
    // shared stack so the walk allocates nothing.
    const size_t kidMark = kidStack_.size();
    kidStack_.insert(kidStack_.end(), t->children().begin(), t->children().end());
    const size_t kidEnd = kidStack_.size();
    UiLayout::Frame scratch;
    for (size_t i = kidMark; i < kidEnd; ++i) {
        Transform* k = kidStack_[i];
        if (!k->gameObject()->activeSelf()) continue;
        const UiLayout::Frame& cf = UiLayout::ChildFrameFor(k, f, scratch);
        State cs = child;
        if (!viewports_.empty() && std::find(viewports_.begin(), viewports_.end(), k) != viewports_.end()) {
            Rect kb = Bounds(cf), r = kb;
            if (cs.clipped) Intersect(cs.clip, kb, r);
            cs.clip = r;
            cs.clipped = true;
        }
        Visit(k, cf, cs, draw, false);
    }
    kidStack_.resize(kidMark);
    viewports_.resize(viewportMark);
}

void UiSystem::Emit(Graphic* g, const UiLayout::Frame& f, const State& st) {
    Color col = g->drawColor();
    col.a *= st.alpha;
    if (col.a <= 0.0f) return;
    scratch_.Clear();
    g->BuildMesh(scratch_, f.rect, f.pixelScale);
    if (scratch_.indices.empty()) return;
    const Matrix4x4& m = f.toScreen;
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3), ty = m.at(1, 3);
    if (scratch_.pixelSnap && std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f) {
        // Whole-pixel placement keeps glyph edges sharp.
        tx = std::round(tx);
        ty = std::round(ty);
    }
    // Vertices of own-colour parts (rich-text colours) keep their colour but take the alpha.
    ownColor_.assign(scratch_.vertices.size(), 0);
    for (const UiMesh::Part& p : scratch_.parts)
        if (p.ownColor)
            for (uint32_t k = 0; k < p.indexCount; ++k) ownColor_[scratch_.indices[p.firstIndex + k]] = 1;
    Color tint = g->stateTint();
    uint32_t base = static_cast<uint32_t>(list_.vertices.size());
    for (size_t i = 0; i < scratch_.vertices.size(); ++i) {
        const UiVertex& v = scratch_.vertices[i];
        const Color& mul = ownColor_[i] ? tint : col;
        UiVertex o = v;
        o.x = a * v.x + b * v.y + tx;
        o.y = c * v.x + d * v.y + ty;
        o.r *= mul.r;
        o.g *= mul.g;
        o.b *= mul.b;
        o.a *= col.a;
        list_.vertices.push_back(o);
    }
    for (const UiMesh::Part& p : scratch_.parts) {
        if (p.indexCount == 0) continue;
        float clip[4] = {0, 0, -1, -1};
        if (st.clipped) {
            clip[0] = st.clip.x;
            clip[1] = st.clip.y;
            clip[2] = st.clip.width;
            clip[3] = st.clip.height;
        }
        UiBatch* last = list_.batches.empty() ? nullptr : &list_.batches.back();
        bool same = last && last->texture == p.texture && last->firstIndex + last->indexCount == list_.indices.size() &&
                    std::equal(clip, clip + 4, last->clip);
        if (!same) {
            UiBatch nb;
            nb.texture = p.texture;
            nb.firstIndex = static_cast<uint32_t>(list_.indices.size());
            std::copy(clip, clip + 4, nb.clip);
            list_.batches.push_back(nb);
            last = &list_.batches.back();
        }
        for (uint32_t k = 0; k < p.indexCount; ++k) list_.indices.push_back(scratch_.indices[p.firstIndex + k] + base);
        last->indexCount += p.indexCount;
    }
}

GameObject* UiSystem::Raycast(Vector2 pos) {
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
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

void UiSystem::PreUpdate() {
    World* w = World::Current();
    InputSystem* input = w ? w->GetSystem<InputSystem>() : nullptr;
    if (input) HookScript(*input);
    if (w && Input::GetKeyDown(KeyCode::F3)) FrameRateOverlay::Toggle(*w);
    Pass(false);
    ProcessPointers();
    if (input) ReadTextInput();
}

void UiSystem::PostLateUpdate() {
    World* w = World::Current();
    RenderSystem* rs = w ? w->GetSystem<RenderSystem>() : nullptr;
    if (rs && !(rs->device() && rs->device()->drawsScenes())) {
        // Nothing shows the frame: lay out and find the pointer targets, and build the draw
        // list only if someone asks for it.
        Pass(false);
        listStale_ = true;
        return;
    }
    Pass(true);
    if (rs) rs->uiDrawList() = list_;
}

const UiDrawList& UiSystem::drawList() const {
    if (listStale_) const_cast<UiSystem*>(this)->Pass(true);
    return list_;
}

void UiSystem::HookScript(InputSystem& input) {
    InputScriptPlayer* player = input.scriptPlayer();
    if (!player || player == hooked_) return;
    hooked_ = player;
    if (!player->onClick) player->onClick = [this](const std::string& path) { ScriptClick(path); };
    if (!player->onPress) player->onPress = [this](const std::string& path) { ScriptPress(path); };
    if (!player->onRelease) player->onRelease = [this](const std::string& path) { ScriptRelease(path); };
}

void UiSystem::ReadInputPointers(std::vector<UiPointer>& out) {
    // Input has y up from the bottom-left corner; the UI works from the top-left.
    float h = static_cast<float>(Screen::height);
    if (Input::mousePresent) {
        UiPointer m;
        m.id = kMousePointer;
        m.position = {Input::mousePosition.x, h - Input::mousePosition.y};
        m.scrollDelta = Input::mouseScrollDelta;
        bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
        if (down) {
            m.phase = PointerPhase::Began;
            out.push_back(m);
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
    GameObject* hover = hovers ? HandlerFor(hit, UiEvent::PointerEnter) : nullptr;
    if (hover != tr.hover.get()) {
        Send(tr.hover.get(), UiEvent::PointerExit, d);
        tr.hover = hover;
        Send(hover, UiEvent::PointerEnter, d);
    }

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
            bool moved = tr.hasLast && !(p.position == tr.last);
            if (!d.dragging && moved &&
                (!d.useDragThreshold || Vector2::Distance(p.position, d.pressPosition) >= dragThreshold)) {
                d.dragging = true;
                Send(tr.drag.get(), UiEvent::BeginDrag, d);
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
    if (ends && p.id != kMousePointer) tracks_.erase(p.id);
}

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

bool UiSystem::ScriptPressAs(const std::string& path, const char* verb) {
    GameObject* press = nullptr;
    GameObject* go = ScriptTarget(path, verb, press);
    if (!go) return false;
    if (scripted_.count(path)) ScriptRelease(path);
    // As with a finger, pressing elsewhere ends the focused input field's editing.
    if (InputField* f = focused_.get(); f && !go->transform()->IsChildOf(f->transform())) f->DeactivateInputField();
    Scripted s;
    s.press = press;
    s.id = nextScriptId_--;
    PointerEventData d;
    d.pointerId = s.id;
    d.scripted = true;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) d.position = rt->screenRect().center();
    d.pressPosition = d.position;
    d.pointerEnter = go;
    d.pointerPress = press;
    d.eligibleForClick = true;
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
    scripted_.erase(it);
    GameObject* press = s.press.get();
    if (!press) return true;
    PointerEventData d;
    d.pointerId = s.id;
    d.scripted = true;
    if (RectTransform* rt = press->GetComponent<RectTransform>()) d.position = rt->screenRect().center();
    d.pressPosition = d.position;
    d.pointerPress = press;
    d.eligibleForClick = true;
    Send(press, UiEvent::PointerUp, d);
    // Lifted over the control: a click, if it can still take one.
    if (press->activeInHierarchy() && UnderEnabledCanvas(press) && GroupsLetThrough(press) &&
        HandlerFor(press, UiEvent::PointerClick) == press)
        Send(press, UiEvent::PointerClick, d);
    return true;
}

bool UiSystem::ScriptClick(const std::string& path) {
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
    focused_ = field;
    if (old) old->DeactivateInputField();
}

void UiSystem::ClearFocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

}  // namespace nr
