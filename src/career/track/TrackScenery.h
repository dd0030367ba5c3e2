#pragma once
#include <string>

#include "platform/object/TypeRegistry.h"

namespace nr {

// Builds a career level's heavy part (decks, supports, ground and scenery props, thousands of
// objects) the first time the level's elements are switched on, so a scene that holds every
// level pays only for the one it opens. `track` names the template of that part (a plain name,
// not a template reference, so loading the scene does not build it).
class TrackScenery : public Component {
    NR_COMPONENT(TrackScenery, Component);

public:
    std::string track;
    bool built = false;

    void OnEnable() override;
};

}  // namespace nr
