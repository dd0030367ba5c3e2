/*
 * Walks the active root canvases in drawing order and turns their transforms into frames, pointer
 * targets and, for a drawing pass, a batched triangle list. Pass sorts the canvases and sends each
 * root through Visit, which records a node and hands over to VisitBody for groups, layout clients,
 * graphics, clips and children. The recorded nodes lie in walk order, so a later pass that does
 * not draw can let Revalidate compare them with the live objects and Relayout re-walk just the
 * changed subtrees. A pass started from inside another one keeps its hands off that record and
 * marks it invalid.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Built leaf first and then reversed, so keys compare from the root down. The first child of
    // the third root gets {2, 0}, which sorts after {2}: a parent comes before its descendants.
    std::vector<int> key;
    for (; t; t = t->parent()) {
        if (t->parent()) {
            key.push_back(t->GetSiblingIndex());
        } else {
            const auto& roots = w.roots();
            auto it = std::find(roots.begin(), roots.end(), t->gameObject());
            // A root that is not in the list gets the list's size as its index and so sorts after
            // the listed ones.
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
    // A negative fact means the class has not been looked at yet. A class without any role stores
    // 0, which counts as known, so the casts below run once per class and not once per component.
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

// Maps the four corners and takes the box around them, so a rotated element gets an upright box
// larger than itself. With a scale of 2 and tx = 10, a rect from x = 0 to 5 spans 10 to 20 in the
// window.
Rect UiSystem::Bounds(const UiLayout::Frame& f) {
    const Rect& r = f.rect;
    // The UI plane is z = 0, so only the 2D part of the map to the window counts.
    const Matrix4x4& m = f.toScreen;
    const float a = m.at(0, 0), b = m.at(0, 1), cc = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3), ty = m.at(1, 3);
    auto map = [&](float x, float y) { return Vector2{a * x + b * y + tx, cc * x + d * y + ty}; };
    Vector2 c[4] = {map(r.x, r.y), map(r.x, r.yMax()), map(r.xMax(), r.yMax()), map(r.xMax(), r.y)};
    return Rect::Around(c);
}

// Writes out even when there is no overlap, with the empty side set to 0 and not negative. Rects
// that merely touch do not overlap: 0..10 and 10..20 give x0 = x1 = 10, width 0 and false.
bool UiSystem::Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    return x1 > x0 && y1 > y0;
}

void UiSystem::Rebuild() { Pass(true); }

// Brings hits_ up to date and, with draw set, fills list_ as well. A drawing pass walks
// everything, because Emit is reached only from the walk and the record holds no vertices.
void UiSystem::Pass(bool draw) {
    ScanCanvases();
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
        // Keys are built once per canvas ahead of the sort, as each one climbs the whole parent
        // chain and the comparison runs many times.
        for (Canvas* c : drawn_) keyed.push_back({HierarchyKey(c->transform(), *w), c});
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (a.second->sortingOrder != b.second->sortingOrder)
                return a.second->sortingOrder < b.second->sortingOrder;
            return a.first < b.first;
        });
        drawn_.clear();
        for (auto& [k, c] : keyed) drawn_.push_back(c);
    }
    // A pass run from inside a walk (by a layout client) walks everything and records nothing.
    const bool nested = passDepth_ > 0;
    // The record can stand in for a walk only if the same canvases come in the same order;
    // Revalidate then checks what lies below them. If it gives up halfway, the walk below starts
    // from a cleared record, so a partly updated one does no harm.
    if (!draw && !nested && recordValid_ && drawn_ == recorded_ && Revalidate()) return;
    ++passDepth_;
    // Saved and put back at the end, since a nested pass must return the outer walk to its own
    // record and base index.
    std::vector<Node>* outer = recording_;
    const size_t outerBase = recordBase_;
    recording_ = nested ? nullptr : &nodes_;
    recordBase_ = 0;
    hits_.clear();
    if (!nested) {
        nodes_.clear();
        // Set before the walk and not after it, so that a nested pass started by a layout client
        // can clear it and the clearing survives until the next pass.
        recordValid_ = true;
    }
    for (Canvas* c : drawn_) {
        UiLayout::Frame f = UiLayout::CanvasFrame(*c);
        viewports_.clear();
        const size_t root = nodes_.size();
        Visit(c->transform(), f, State{}, draw, true, -1);
        // Visit records the root first, so its node sits at the index noted before the call.
        // Revalidate needs the canvas there to work out the root's frame again.
        if (!nested && root < nodes_.size()) nodes_[root].canvas = c;
    }
    recording_ = outer;
    recordBase_ = outerBase;
    --passDepth_;
    if (nested) {
        // The walk that was running goes on with a record this pass has not seen.
        recordValid_ = false;
        return;
    }
    recorded_ = drawn_;
    CollectHits();
}

// Revalidate compares frames with memcmp, where padding bytes would show up as false changes.
static_assert(sizeof(UiLayout::Frame) == 21 * sizeof(float), "frames are floats only, with no padding to compare");

// Gathers the numbers an element's placement is built from: ten from the RectTransform, then
// position, scale and rotation. Needs n.t and n.rt to be set. Without a RectTransform the first
// ten are zeroed, since the whole array is compared byte by byte.
void UiSystem::InputsOf(const Node& n, float out[20]) {
    if (const RectTransform* rt = n.rt) {
        const Vector2 v[5] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
        for (int k = 0; k < 5; ++k) out[2 * k] = v[k].x, out[2 * k + 1] = v[k].y;
    } else {
        std::fill(out, out + 10, 0.0f);
    }
    const Vector3 p = n.t->localPosition(), sc = n.t->localScale();
    const Quaternion q = n.t->localRotation();
    const float rest[10] = {p.x, p.y, p.z, sc.x, sc.y, sc.z, q.x, q.y, q.z, q.w};
    std::copy(rest, rest + 10, out + 10);
}

namespace {
// The multiplication after each xor makes the order of the mixed values count, so swapping two
// children changes the key.
inline uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }
inline uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

// Covers which children there are, their order and their number. The pointers serve as identities
// and nothing is read through them.
uint64_t UiSystem::ChildrenKey(const Transform* t) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const Transform* k : t->children()) h = Mix(h, reinterpret_cast<uintptr_t>(k));
    return Mix(h, t->children().size());
}

// Sums up the settings that shape the state handed to children or decide on pointer targets:
// enabled flags, group values, raycast flags and the scroll view's viewport. Colours and meshes
// are left out because a pass that draws does not use the record. An element with none of these
// roles gets 0 without a look at its components.
uint64_t UiSystem::LooksKey(const GameObject* go, uint8_t roles) {
    constexpr uint8_t kLooks = kRoleCanvas | kRoleGroup | kRoleGraphic | kRoleMask | kRoleScroll;
    if (!(roles & kLooks)) return 0;
    uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& up : go->components()) {
        Component* c = up.get();
        const int32_t known = c->ClassFact(g_rolesSlot);
        const uint8_t r = known >= 0 ? static_cast<uint8_t>(known) : RolesOf(c);
        if (!(r & kLooks)) continue;
        h = Mix(h, c->enabled ? 1 : 2);
        if (r & kRoleGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            h = Mix(Mix(Mix(h, Bits(g->alpha)), g->blocksRaycasts), g->ignoreParentGroups);
        }
        if (r & kRoleGraphic) h = Mix(h, static_cast<Graphic*>(c)->raycastTarget ? 3 : 4);
        if (r & kRoleScroll) h = Mix(h, reinterpret_cast<uintptr_t>(static_cast<ScrollRect*>(c)->viewRect()));
    }
    return h;
}

// Records the element before its body runs, which puts parents ahead of their descendants and
// keeps each subtree in one unbroken run of nodes.
void UiSystem::Visit(Transform* t, const UiLayout::Frame& f, State st, bool draw, bool isCanvasRoot, int parent) {
    int me = -1;
    if (recording_) {
        // An index over the whole record, not a pointer, because the vector grows and may move
        // while descendants are added. recordBase_ is the index that the first entry of recording_
        // has in nodes_.
        me = static_cast<int>(recordBase_ + recording_->size());
        Node& n = recording_->emplace_back();
        GameObject* go = t->gameObject();
        n.t = t;
        n.rt = go->GetComponent<RectTransform>();
        n.parent = parent;
        // The state as it came from the parent, before this element's own groups and masks change
        // it; Relayout starts again from this value.
        n.state = st;
        n.frame = f;
        n.underViewport = !viewports_.empty();
        for (const auto& up : go->components()) {
            const int32_t known = up->ClassFact(g_rolesSlot);
            n.roles |= known >= 0 ? static_cast<uint8_t>(known) : RolesOf(up.get());
        }
        InputsOf(n, n.inputs);
        n.componentCount = go->components().size();
        n.components = go->components().data();
        n.children = ChildrenKey(t);
        n.looks = LooksKey(go, n.roles);
    }
    VisitBody(t, f, st, draw, isCanvasRoot, me);
    // One past the last descendant. A subtree recorded from base 5 with three entries gets end =
    // 8, so a reader can jump over it.
    if (recording_)
        (*recording_)[static_cast<size_t>(me) - recordBase_].end =
            static_cast<uint32_t>(recordBase_ + recording_->size());
}

// Returns true if the record, after any repairs, matches the live objects, and false if the caller
// has to walk everything.
bool UiSystem::Revalidate() {
    // Layout clients first, as the walk runs them before it reaches their parts (a pass one
    // of them runs counts as nested, and leaves the record for a whole walk).
    ++passDepth_;
    for (size_t i = 0; i < nodes_.size() && recordValid_; ++i) {
        if (!(nodes_[i].roles & kRoleLayout)) continue;
        for (const auto& up : nodes_[i].t->gameObject()->components())
            if (auto* lc = up->As<UiLayoutClient>(); lc && up->enabled) lc->OnUiLayout();
    }
    --passDepth_;
    if (!recordValid_) return false;
    bool changed = false;
    for (size_t i = 0; i < nodes_.size();) {
        // Parents are checked before their children, so by the time a node is reached its parent's
        // recorded frame is current and can serve as the starting point for Relayout.
        const Node& n = nodes_[i];
        GameObject* go = n.t->gameObject();
        float now[20];
        InputsOf(n, now);
        bool same = std::memcmp(now, n.inputs, sizeof now) == 0 && go->components().size() == n.componentCount &&
                    go->components().data() == n.components && ChildrenKey(n.t) == n.children &&
                    LooksKey(go, n.roles) == n.looks;
        if (same && n.parent < 0) {
            // A root has no parent frame to depend on, so its frame is computed anew; this catches
            // a change in the canvas frame that none of the root's own values show.
            UiLayout::Frame f = UiLayout::CanvasFrame(*n.canvas);
            same = std::memcmp(&f, &n.frame, sizeof f) == 0;
        }
        if (same) {
            ++i;
            continue;
        }
        // A canvas root, or an element whose clip depends on a viewport above it: everything.
        if (n.parent < 0 || n.underViewport || !Relayout(i)) return false;
        changed = true;
        // Relayout has refreshed the whole subtree, so its descendants need no check. A change at
        // node 4 with end 7 renews nodes 4 to 6 and the loop goes on at 7.
        i = nodes_[i].end;
    }
    if (changed) CollectHits();
    return true;
}

// Walks one subtree again into relaid_ and copies it over its old nodes. Needs a node with a
// parent and no viewport above it, since viewports_ starts empty here and a clip set from higher
// up would be lost.
bool UiSystem::Relayout(size_t i) {
    const Node n = nodes_[i];
    UiLayout::Frame scratch;
    const UiLayout::Frame& cf = UiLayout::ChildFrameFor(n.t, nodes_[static_cast<size_t>(n.parent)].frame, scratch);
    relaid_.clear();
    recording_ = &relaid_;
    // With the base at i, the new entries carry indices that are right for nodes_ without any
    // shifting: for i = 4, the second entry records itself as 5.
    recordBase_ = i;
    viewports_.clear();
    ++passDepth_;
    Visit(n.t, cf, n.state, false, false, n.parent);
    --passDepth_;
    recording_ = &nodes_;
    recordBase_ = 0;
    // Another shape below it (what a notice of a change would have said): walk everything.
    if (relaid_.size() != n.end - i || !recordValid_) return false;
    // With an equal count every node after the subtree keeps its index, so the parent and end
    // values stored elsewhere stay right.
    std::copy(relaid_.begin(), relaid_.end(), nodes_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

// Record order is walk order, so targets drawn later come later in hits_. A node adds at most one
// entry, however many graphics it has.
void UiSystem::CollectHits() {
    hits_.clear();
    for (const Node& n : nodes_)
        if (n.hit) hits_.push_back({n.t->gameObject(), n.frame, n.bounds, n.clip, n.clipped});
}

void UiSystem::VisitBody(Transform* t, const UiLayout::Frame& f, State st, bool draw, bool isCanvasRoot, int me) {
    GameObject* go = t->gameObject();
    const auto& comps = go->components();
    const size_t n = comps.size();
    // Each component's roles, once per visit: on the stack for the usual handful of
    // components, on the shared role stack past that.
    constexpr size_t kLocalRoles = 16;
    uint8_t localRoles[kLocalRoles];
    // Nested visits stack their roles above this mark, and each way out has to shrink the stack
    // back to it.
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
    // A disabled canvas below the root hides its element and the whole subtree. The root itself is
    // exempt, as Pass has already checked it.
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
            // Replaces whatever came from above, while the other branch combines. Under a parent
            // alpha of 0.5, a group with alpha 0.5 gives 0.25, or 0.5 if it ignores its parents.
            if (g->ignoreParentGroups) {
                st.alpha = g->alpha;
                st.blocks = g->blocksRaycasts;
            } else {
                st.alpha *= g->alpha;
                st.blocks = st.blocks && g->blocksRaycasts;
            }
        }
    // Clients run before the children's frames are computed, so what they change on the children
    // takes effect in this walk. This element's own frame f is already fixed; a change to its own
    // placement differs from the recorded inputs and is picked up by the next Revalidate.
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
        // An element wholly outside the clip is neither drawn nor a pointer target. The overlap
        // itself is not used; the drawing is cut by the clip stored in the batch.
        bool visible = !st.clipped || Intersect(boundsNow(), st.clip, overlap);
        for (size_t i = 0; i < n; ++i) {
            if (!(own[i] & kRoleGraphic)) continue;
            auto* g = static_cast<Graphic*>(comps[i].get());
            if (!g->enabled || !visible) continue;
            if (draw) Emit(g, f, st);
            // Alpha plays no part here: a fully transparent graphic emits no vertices but still
            // takes the pointer.
            if (!g->raycastTarget || !st.blocks) continue;
            // A pass without a record adds its targets directly; otherwise they wait in the node
            // until CollectHits.
            if (me < 0) {
                hits_.push_back({go, f, boundsNow(), st.clip, st.clipped});
            } else {
                Node& rec = (*recording_)[static_cast<size_t>(me) - recordBase_];
                rec.hit = true;
                rec.bounds = boundsNow();
                rec.clip = st.clip;
                rec.clipped = st.clipped;
            }
        }
    }
    // Masks and scroll views alter this copy, so they clip the children and leave the element's
    // own graphics, handled above, under the incoming clip.
    State child = st;
    size_t viewportMark = viewports_.size();
    for (size_t i = 0; i < n && (roles & (kRoleMask | kRoleScroll)); ++i) {
        Component* c = comps[i].get();
        if (!c->enabled) continue;
        uint8_t r = own[i];
        if (r & kRoleMask) {
            Rect clip = boundsNow();
            // If the two do not overlap, clip comes out with a zero side, and the visibility test
            // then fails for the graphics below.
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
                // The viewport is some other element further down, so its transform is noted and
                // the child loop applies the clip on reaching it. The mark taken above removes it
                // again when this subtree is done.
                viewports_.push_back(v->transform());
            }
        }
    }
    // Released before the children are visited, as they stack their own roles from the same mark;
    // own must not be read past this point.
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
        // Read by index, since deeper visits push onto the same stack and may move its storage.
        Transform* k = kidStack_[i];
        // The element's own flag is enough, because the walk comes down through active parents.
        if (!k->gameObject()->activeSelf()) continue;
        const UiLayout::Frame& cf = UiLayout::ChildFrameFor(k, f, scratch);
        State cs = child;
        if (!viewports_.empty() && std::find(viewports_.begin(), viewports_.end(), k) != viewports_.end()) {
            // The clip goes into the state given to the viewport itself, so its own graphics are
            // cut too. An incoming clip of x 0..100 and a viewport at 50..150 leave 50..100.
            Rect kb = Bounds(cf), r = kb;
            if (cs.clipped) Intersect(cs.clip, kb, r);
            cs.clip = r;
            cs.clipped = true;
        }
        Visit(k, cf, cs, draw, false, me);
    }
    kidStack_.resize(kidMark);
    viewports_.resize(viewportMark);
}

// Appends one graphic to list_ with its vertices already in window coordinates. Nothing is added
// when the combined alpha is 0 or the mesh has no indices.
void UiSystem::Emit(Graphic* g, const UiLayout::Frame& f, const State& st) {
    Color col = g->drawColor();
    col.a *= st.alpha;
    if (col.a <= 0.0f) return;
    scratch_.Clear();
    g->BuildMesh(scratch_, f.rect, f.pixelScale);
    if (scratch_.indices.empty()) return;
    const Matrix4x4& m = f.toScreen;
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1), tx = m.at(0, 3), ty = m.at(1, 3);
    // Snapping applies only without rotation or skew, where b and c are practically 0; a tx of
    // 10.4 then becomes 10.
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
    // The mesh counts its vertices from 0, so its indices are shifted by what the list already
    // holds: with 8 vertices present, index 2 becomes 10.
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
        // A size of -1 marks an unclipped batch and keeps it apart from an empty clip, whose size
        // is 0.
        float clip[4] = {0, 0, -1, -1};
        if (st.clipped) {
            clip[0] = st.clip.x;
            clip[1] = st.clip.y;
            clip[2] = st.clip.width;
            clip[3] = st.clip.height;
        }
        UiBatch* last = list_.batches.empty() ? nullptr : &list_.batches.back();
        // A part joins only the latest batch, which preserves the drawing order. Texture and clip
        // must match, and the batch's indices must end exactly where the new ones begin.
        bool same = last && last->texture == p.texture && last->firstIndex + last->indexCount == list_.indices.size() &&
                    std::equal(clip, clip + 4, last->clip);
        if (!same) {
            UiBatch nb;
            nb.texture = p.texture;
            nb.firstIndex = static_cast<uint32_t>(list_.indices.size());
            std::copy(clip, clip + 4, nb.clip);
            list_.batches.push_back(nb);
            // Fetched again because push_back may have moved the batches.
            last = &list_.batches.back();
        }
        for (uint32_t k = 0; k < p.indexCount; ++k) list_.indices.push_back(scratch_.indices[p.firstIndex + k] + base);
        last->indexCount += p.indexCount;
    }
}

}  // namespace nr
