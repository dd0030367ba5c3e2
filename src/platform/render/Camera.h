#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Plane.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"

namespace nr {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A perspective (or orthographic) view of the world, drawn in `depth` order into its normalised
// viewport `rect`. Screen points are in pixels from the bottom left; z is metres in front of
// the camera.
class Camera : public Component {
    NR_COMPONENT(Camera, Component);

public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres
    Rect rect{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    int cullingMask = -1;  // layers drawn, one bit per layer
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera in the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    // World to the camera's eye space (looking down -Z, as the GPU expects).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().Inverse(); }
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Left, right, bottom, top, near, far; normals point into the view.
    void CalculateFrustumPlanes(Plane planes[6]) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<Camera>& Active();
    int activeSlot_ = -1;
    uint64_t enableOrder_ = 0;
};

}  // namespace nr
