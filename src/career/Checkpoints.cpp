/*
 * Points the guide arrow at the child with index counter in Start, then at the following
 * checkpoint or the finish on changeTarget. Both go through Arrow, which keeps the arrow once it
 * has found it.
 */
#include "career/Checkpoints.h"

#include "career/FinalDestination.h"
#include "career/Level.h"
#include "career/lookAtDest.h"
#include "platform/object/World.h"

namespace nr {

void Checkpoints::Reflect(TypeBuilder<Checkpoints>& t) {
    t.Field("arrowScript", &Checkpoints::arrowScript);
    t.Field("counter", &Checkpoints::counter);
    t.Method("changeTarget", &Checkpoints::changeTarget);
}

lookAtDest* Checkpoints::Arrow() {
    if (!arrowScript) arrowScript = FindObjectOfType<lookAtDest>();
    return arrowScript;
}

void Checkpoints::Start() {
    lookAtDest* arrow = Arrow();
    // The range check leaves the arrow alone when there are no children.
    if (arrow && counter >= 0 && counter < transform()->childCount()) arrow->Target = transform()->GetChild(counter);
}

void Checkpoints::changeTarget() {
    lookAtDest* arrow = Arrow();
    if (!arrow) return;
    int count = transform()->childCount();
    // The checkpoint just taken is still child 0, so the next is child 1; with one child left the
    // finish takes over.
    if (count > 1 && counter < count) {
        arrow->Target = transform()->GetChild(1);
        return;
    }
    // Past the last checkpoint: the finish of this level (the scene holds every level).
    FinalDestination* finish = nullptr;
    if (Level* level = GetComponentInParent<Level>(); level && level->levelElements)
        finish = level->levelElements->GetComponentInChildren<FinalDestination>();
    if (!finish) finish = FindObjectOfType<FinalDestination>();
    arrow->Target = finish ? finish->transform() : nullptr;
}

}  // namespace nr
