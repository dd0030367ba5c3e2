/*
 * Shared base for the physics tests: it builds a world with a physics system, makes simple grounds
 * and boxes, and advances time in exact fixed steps. SetUp must run before any helper, since they
 * all create objects through the world pointer it fills in. ContactLog can be added to an object
 * to keep its contact callbacks in order of arrival for later counting.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "testkit/SystemWorld.h"

namespace nr::test {

// A world with physics and the project's layers, stepped one fixed step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bare = std::make_unique<SystemWorld>(true);
        RegisterPhysicsTypes();
        // Both step lengths equal the dt that Steps passes to Frame, which is what makes one frame
        // one step.
        Time::fixedDeltaTime = Time::fixedUnscaledDeltaTime = dt;
        world = &bare->world();
        physics = bare->Add(std::make_unique<PhysicsSystem>());
    }
    void TearDown() override {
        // The world belongs to bare, so this borrowed pointer is cleared before its owner goes.
        world = nullptr;
        bare.reset();
    }

    // Runs n frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Frame(dt);
    }

    GameObject* Ground(const Vector3& size = {40, 1, 40}, float topY = 0.0f) {
        GameObject* g = world->CreateObject("Ground");
        // Positions are box centres: a top at 0 with a height of 3000 puts the centre at -1500.
        g->transform()->SetPosition({0, topY - size.y * 0.5f, 0});
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    Rigidbody* Box(const std::string& name, const Vector3& pos, const Vector3& size = {1, 1, 1}, float mass = 1.0f) {
        GameObject* o = world->CreateObject(name);
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider>()->size = size;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }

    // 50 steps make one second.
    const float dt = 0.02f;
    std::unique_ptr<SystemWorld> bare;
    World* world = nullptr;
    PhysicsSystem* physics = nullptr;
};

// Records the trigger and collision calls its object receives, as "Enter:Other" lines.
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* c) override { lines.push_back("TriggerEnter:" + c->gameObject()->name); }
    void OnTriggerStay(Collider* c) override { lines.push_back("TriggerStay:" + c->gameObject()->name); }
    void OnTriggerExit(Collider* c) override { lines.push_back("TriggerExit:" + c->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("CollisionEnter:" + c.gameObject->name);
        // Only Enter keeps a copy of the whole Collision; Stay and Exit leave just their line.
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { lines.push_back("CollisionStay:" + c.gameObject->name); }
    void OnCollisionExit(const Collision& c) override { lines.push_back("CollisionExit:" + c.gameObject->name); }

    int Count(const std::string& line) const {
        int n = 0;
        // Whole lines are compared, so the event and the name must both match.
        for (auto& l : lines) n += l == line;
        return n;
    }
};

}  // namespace nr::test
