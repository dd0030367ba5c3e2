#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventHandler.h"
#include "platform/ui/UiLayoutClient.h"

// The UI pass: canvases in drawing order, each laid out from its root down; pointer targets
// collected on the way and, when asked for, the frame's draw list.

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

}  // namespace nr
