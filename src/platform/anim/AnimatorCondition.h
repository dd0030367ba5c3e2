#pragma once

namespace nr {

// One condition of a transition on a parameter (by index into the controller's parameters).
// If / IfNot test a bool or trigger; Greater, Less, Equals and NotEqual compare a float or int
// with the threshold.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = -1;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

}  // namespace nr
