#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"

namespace nr {

// One moment of an authored sequence: objects to show and hide and calls to make, `at` seconds
// after the sequence starts.
struct SequenceStep {
    float at = 0.0f;  // s
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;
    SceneEvent actions;

    static void Reflect(StructBuilder<SequenceStep>& b) {
        b.Field("at", &SequenceStep::at);
        b.Field("show", &SequenceStep::show);
        b.Field("hide", &SequenceStep::hide);
        b.Field("actions", &SequenceStep::actions);
    }
};

}  // namespace nr
