#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// A developer's look at a career level without the career controller: creates the level's
// template, opens it and puts the bike at its start (or `at` metres along the track, read from
// NR_PREVIEW_AT). The level number comes from NR_PREVIEW_LEVEL, else from `level`.
class TrackPreview : public Component {
    NR_COMPONENT(TrackPreview, Component);

public:
    int level = 0;
    Ref<GameObject> bike;

    void Awake() override;
};

}  // namespace nr
