#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/Transform.h"
#include "testkit/TestWorld.h"

namespace nr::test {

// A small rig: Root/Arm/Fore/Hand, a straight arm along +X of 0.3 m bones, and an Animator.
struct AnimRig {
    TestWorld tw;
    GameObject* root = tw->CreateObject("Root");
    GameObject* arm = tw->CreateObject("Arm", root->transform());
    GameObject* fore = tw->CreateObject("Fore", arm->transform());
    GameObject* hand = tw->CreateObject("Hand", fore->transform());
    Animator* animator = nullptr;

    AnimRig() {
        arm->transform()->SetLocalPosition({0, 1, 0});
        fore->transform()->SetLocalPosition({0.3f, 0, 0});
        hand->transform()->SetLocalPosition({0.3f, 0, 0});
        animator = root->AddComponent<Animator>();
    }
    // Sets the controller from inline data; clips by name come from assets/anim/.
    void Controller(const nlohmann::json& j) {
        animator->runtimeAnimatorController =
            AnimatorController::FromJson(j, "test", "test controller", &AnimationLibrary::GetClip);
    }
};

// A clip that holds the Arm bone turned `deg` about Z (and offset `dy` up), for telling clips apart.
inline nlohmann::json PoseClip(float deg, float dy = 0.0f, float length = 1.0f) {
    return {{"length", length},
            {"bones", {{"Arm", {{"rotation", {{0, {0, 0, deg}}}}, {"offset", {{0, {0, dy, 0}}}}}}}}};
}

}  // namespace nr::test
