#pragma once
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace nr {

// Clips and controllers by name, read once from assets/anim/NAME.json and shared.
class AnimationLibrary {
public:
    // Null with *error (one sentence naming the file and the problem) if it cannot be read.
    static AnimationClipRef GetClip(const std::string& name, std::string* error);
    static AnimatorControllerRef GetController(const std::string& name, std::string* error);
    // Forgets every cached asset (assets still in use stay alive with their users).
    static void Clear();
};

}  // namespace nr
