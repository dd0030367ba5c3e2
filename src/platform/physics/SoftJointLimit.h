#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// One limit of a joint: metres for linear limits, degrees for angular ones.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;

    static void Reflect(StructBuilder<SoftJointLimit>& b) {
        b.Field("limit", &SoftJointLimit::limit);
        b.Field("bounciness", &SoftJointLimit::bounciness);
    }
};

}  // namespace nr
