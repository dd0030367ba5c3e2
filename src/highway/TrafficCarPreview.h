#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/object/TemplateRef.h"

namespace nr {

class ProceduralRoadGenerator;

// A developer's look at the traffic cars: lays down highway road in one scenery theme and puts
// the cars on it, all of them across the lanes as the rider sees traffic ahead, or one car
// framed from one side. Read from the environment: NR_PREVIEW_THEME (0 desert, 1 coast, 2 city
// at night), NR_PREVIEW_CAR (an index into `Cars`; none for the line-up), NR_PREVIEW_VIEW
// (rear, side, front or chase) and NR_PREVIEW_LIGHTS (brake, left or right: lamps to light).
class TrafficCarPreview : public Component {
    NR_COMPONENT(TrafficCarPreview, Component);

public:
    std::vector<TemplateRef> Cars;
    Ref<GameObject> Camera;
    Ref<ProceduralRoadGenerator> Generator;
    std::vector<float> Lanes;  // lane centres across the road (z), m
    int theme = 0;
    int car = -1;

    void Awake() override;
};

}  // namespace nr
