#pragma once
#include "platform/object/FieldCodecRefs.h"

namespace nr {

// On the bike: what the chase camera watches (the rider) and its view anchors.
class CameraSetPlayer : public Component {
    NR_COMPONENT(CameraSetPlayer, Component) {
        t.Field("PlayerBiker", &CameraSetPlayer::PlayerBiker);
        t.Field("View1", &CameraSetPlayer::View1);
        t.Field("View2", &CameraSetPlayer::View2);
        t.Field("View3", &CameraSetPlayer::View3);
        t.Field("Hneedle", &CameraSetPlayer::Hneedle);
        t.Field("Hspeed", &CameraSetPlayer::Hspeed);
    }

public:
    Ref<GameObject> PlayerBiker;
    Ref<GameObject> View1;
    Ref<GameObject> View2;
    Ref<GameObject> View3;
    Ref<GameObject> Hneedle;
    Ref<GameObject> Hspeed;
};

}  // namespace nr
