#include "career/IsGrounded.h"

#include "career/carReset.h"

namespace nr {

void IsGrounded::Reflect(TypeBuilder<IsGrounded>& t) { t.Field("GameManager", &IsGrounded::GameManager); }

void IsGrounded::Start() {
    if (!GameManager) GameManager = carReset::Instance;
}

void IsGrounded::OnCollisionEnter(const Collision& /*c*/) {
    if (carReset* r = GameManager ? GameManager.get() : carReset::Instance) r->ResetCar();
}

void IsGrounded::OnTriggerEnter(Collider* /*other*/) {
    if (carReset* r = GameManager ? GameManager.get() : carReset::Instance) r->ResetCar();
}

}  // namespace nr
