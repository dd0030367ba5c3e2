#pragma once
#include <vector>

#include "platform/object/TypeRegistry.h"

namespace nr {

class MainMenuScript;

// The profile panel's row of pictures: a press rings the picture and tells the menu its number
// (pictures count from 1).
class ProfilePictureChooser : public Component {
    NR_COMPONENT(ProfilePictureChooser, Component);

public:
    Ref<MainMenuScript> menu;
    std::vector<Ref<GameObject>> pictures;  // picture 1 first
    Ref<GameObject> ring;

    void Choose(int picture);
};

}  // namespace nr
