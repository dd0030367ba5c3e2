/*
 * Gives checked references a shared token that is cleared when the object dies, and passes
 * destruction and scene-survival requests to the current world.
 */
#include "platform/object/Object.h"

#include "platform/object/World.h"

namespace nr {

Object::Object() : token_(std::make_shared<LifeToken>()) {
    token_->object = this;
    // Without a current world the id stays 0.
    if (World* w = World::Current()) id_ = w->NextId();
}

Object::~Object() {
    if (token_) token_->object = nullptr;
}

void Object::Destroy(Object* target, float delay) {
    if (!target) return;
    if (World* w = World::Current()) w->Destroy(target, delay);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(target);
}

}  // namespace nr
