#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/math/Vector2.h"

namespace nr {

// Clips blended by one parameter (1D: piecewise linear between sorted thresholds, held beyond
// the ends) or two (2D freeform cartesian: gradient-band weights over the children's positions).
struct BlendTree {
    enum class Type { Simple1D, FreeformCartesian2D };
    struct Child {
        AnimationClipRef clip;
        float threshold = 0.0f;  // 1D
        Vector2 position;        // 2D
    };

    Type type = Type::Simple1D;
    int parameter = -1;   // x
    int parameterY = -1;  // y (2D)
    std::vector<Child> children;

    // Weights of the children (summing to 1) at the parameter values x and y.
    void ComputeWeights(float x, float y, std::vector<float>& out) const;
};

}  // namespace nr
