#include "career/IsGrounded.h"

#include "career/carReset.h"
#include "platform/physics/Collision.h"

namespace nr {

void IsGrounded::Reflect(TypeBuilder<IsGrounded>& t) { t.Field("GameManager", &IsGrounded::GameManager); }

void IsGrounded::Start() {
    if (!GameManager) GameManager = carReset::Instance;
}

void IsGrounded::OnCollisionEnter(const Collision& c) { Touched(c.collider); }

void IsGrounded::OnTriggerEnter(Collider* other) { Touched(other); }

void IsGrounded::Touched(const Collider* other) {
    // Only the player's bike and rider respawn: a crate or barrel knocked in just lies there.
    carReset* r = GameManager ? GameManager.get() : carReset::Instance;
    if (r && r->IsPlayerCollider(other)) r->ResetCar();
}

}  // namespace nr
