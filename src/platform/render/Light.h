#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"

namespace nr {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light source. Directional lights shine along the object's forward (+Z); one of them, the sun,
// may cast shadows. Point and spot lights reach `range` metres.
class Light : public Component {
    NR_COMPONENT(Light, Component);

public:
    Light();
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;      // metres
    float spotAngle = 30;  // full cone angle, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;  // 0..1

    void OnEnable() override;
    void OnDisable() override;

    // Enabled lights of the current world.
    static std::vector<Light*> ActiveLights();

private:
    static ActiveList<Light>& Active();
    int activeSlot_ = -1;
};

}  // namespace nr
