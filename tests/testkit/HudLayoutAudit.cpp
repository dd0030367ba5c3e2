/*
 * Finds the controls a pointer can reach on the screen and reports those that are badly placed or
 * too small. Check measures each enabled, interactable control, raycasts at its centre and keeps
 * the ones that are drawn and not behind a backdrop. It tests each kept control alone, then
 * compares them in pairs, so a hidden control takes part in neither. HiddenPanels picks the
 * inactive objects that CheckWithPanels shows one by one, running Check again for each.
 */
#include "testkit/HudLayoutAudit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/object/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace nr::test {

namespace {
std::string PathOf(const GameObject* go) {
    std::string p = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

bool IsUnder(const GameObject* hit, const GameObject* owner) {
    for (const Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == owner) return true;
    return false;
}

// Climbs from the hit object, so a hit on a child of a control counts as that control. A disabled
// control is passed over and the climb goes on; no hit gives null.
const Selectable* ControlOf(const GameObject* hit) {
    for (const Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

bool UnderCanvas(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

std::vector<std::string> HudLayoutAudit::Check(World& world) const {
    std::vector<std::string> out;
    UiSystem* ui = world.GetSystem<UiSystem>();
    if (!ui) return {"no UI system"};
    const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    const std::string size = fmt::format("{}x{}", Screen::width, Screen::height);
    // Pixels per millimetre of a phone of this diagonal showing this many pixels.
    const float perMm = std::hypot(W, H) / (diagonalInches * 25.4f);
    // With the defaults, a 2400x1080 window has a diagonal of about 2632 px over 165.1 mm, so 15.9
    // px per mm and a minimum of about 143 px.
    const float minPx = minTargetMm * perMm;
    const float left = Screen::safeLeft, right = W - Screen::safeRight;
    const float top = Screen::safeTop, bottom = H - Screen::safeBottom;

    struct Target {
        const GameObject* go;
        Rect r;
    };
    std::vector<Target> reachable;
    for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
        if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->screenRect();
        // Hidden when nothing is hit there (not drawn) or something that is no control covers
        // it (a panel's backdrop); another control on top of it is an overlap, reported below.
        GameObject* hit = ui->Raycast(r.center());
        if (!IsUnder(hit, s->gameObject()) && !ControlOf(hit)) continue;
        reachable.push_back({s->gameObject(), r});
        const std::string name = PathOf(s->gameObject());
        // Half a pixel of slack, so rounding in a rectangle that sits exactly on a limit is not
        // reported.
        constexpr float e = 0.5f;
        if (r.x < left - e || r.y < top - e || r.xMax() > right + e || r.yMax() > bottom + e)
            out.push_back(fmt::format("{}: {} ({:.0f},{:.0f} {:.0f}x{:.0f} px) leaves the safe area", size, name, r.x,
                                      r.y, r.width, r.height));
        if (std::min(r.width, r.height) < minPx - e)
            out.push_back(fmt::format("{}: {} is {:.1f} mm across, under {:.0f} mm", size, name,
                                      std::min(r.width, r.height) / perMm, minTargetMm));
    }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const Rect &a = reachable[i].r, &b = reachable[j].r;
            // The shared width is the nearer right edge minus the farther left edge: spans 0 to
            // 100 and 90 to 200 share 10, and a gap gives a negative number. Both sides must pass
            // half a pixel, so controls that only touch do not count.
            float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
            float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
            if (w > 0.5f && h > 0.5f)
                out.push_back(fmt::format("{}: {} and {} overlap by {:.0f}x{:.0f} px", size, PathOf(reachable[i].go),
                                          PathOf(reachable[j].go), w, h));
        }
    return out;
}

std::vector<GameObject*> HudLayoutAudit::HiddenPanels(World& world) {
    std::vector<GameObject*> out;
    for (GameObject* go : world.AllObjects(true)) {
        if (go->activeSelf() || !UnderCanvas(go)) continue;
        Transform* parent = go->transform()->parent();
        // Under a hidden parent the object would stay hidden even when set active, so a panel
        // nested in a hidden one is not listed.
        if (parent && !parent->gameObject()->activeInHierarchy()) continue;
        if (!go->GetComponentsInChildren<Selectable>(true).empty()) out.push_back(go);
    }
    return out;
}

}  // namespace nr::test
