#include "career/scenery/Floating.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/object/Time.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void Floating::Reflect(TypeBuilder<Floating>& t) {
    t.Field("degreesPerSecond", &Floating::degreesPerSecond);
    t.Field("amplitude", &Floating::amplitude);
    t.Field("frequency", &Floating::frequency);
    t.Field("posOffset", &Floating::posOffset);
    t.Field("tempPos", &Floating::tempPos);
}

void Floating::Start() { posOffset = transform()->position(); }

void Floating::Update() {
    Quaternion turn = Quaternion::AngleAxis(degreesPerSecond * Time::deltaTime, Vector3::up());
    Quaternion rot = turn * transform()->rotation();
    tempPos = posOffset;
    tempPos.y += amplitude * std::sin(static_cast<float>(Time::fixedTime) * Mathf::PI * frequency);
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body && body->isKinematic) {
        body->MovePosition(tempPos);
        body->MoveRotation(rot);
    } else {
        transform()->SetPositionAndRotation(tempPos, rot);
    }
}

}  // namespace nr
