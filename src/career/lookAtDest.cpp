#include "career/lookAtDest.h"

#include "platform/object/Time.h"

namespace nr {

void lookAtDest::Reflect(TypeBuilder<lookAtDest>& t) {
    t.Field("Target", &lookAtDest::Target);
    t.Field("smooth", &lookAtDest::smooth);
    t.Field("damping", &lookAtDest::damping);
}

void lookAtDest::LateUpdate() {
    Transform* target = Target;
    if (!target) return;
    Transform* self = transform();
    if (smooth) {
        Vector3 d = target->position() - self->position();
        d.y = 0;
        if (d.SqrMagnitude() < 1e-8f) return;
        Quaternion wanted = Quaternion::LookRotation(d);
        self->SetRotation(Quaternion::Slerp(self->rotation(), wanted, Time::deltaTime * damping));
    } else {
        self->LookAt(target);
    }
}

}  // namespace nr
