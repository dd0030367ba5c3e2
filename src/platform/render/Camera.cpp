/*
 * Holds the set of enabled cameras and converts points and rays between world, viewport and
 * screen. Sizes and shape come from pixelRect(), which clips the viewport to the screen; aspect()
 * derives from it, and both projectionMatrix() and ViewportToWorldPoint() use that aspect, so the
 * two directions agree. Points pass through eye space, where the view runs along -Z, and come back
 * with z as a positive distance in front. OnEnable() and OnDisable() maintain the static list that
 * allCameras() and main() filter by world.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/object/World.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/RenderCodecs.h"
#include "platform/render/Screen.h"

namespace nr {

namespace {
// Shared by all cameras and incremented before use, so the first camera enabled gets 1.
uint64_t gEnableCounter = 0;
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    EnumNames<CameraClearFlags>::Set({{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("rect", &Camera::rect);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
}

ActiveList<Camera>& Camera::Active() {
    static ActiveList<Camera> list;
    return list;
}

Camera::Camera() = default;

Camera::~Camera() {
    // Covers a camera destroyed while still enabled, which would otherwise leave a dangling
    // pointer in the list. The lambda gives the list write access to the slot of whichever camera
    // it passes in.
    Active().Remove(activeSlot_, [](Camera* c) -> int& { return c->activeSlot_; });
}

void Camera::OnEnable() {
    // A camera that is enabled again takes a new number and so moves to the end of allCameras().
    enableOrder_ = ++gEnableCounter;
    Active().Add(this, activeSlot_);
}

void Camera::OnDisable() {
    Active().Remove(activeSlot_, [](Camera* c) -> int& { return c->activeSlot_; });
}

std::vector<Camera*> Camera::allCameras() {
    World* w = World::Current();
    std::vector<Camera*> out;
    // With no current world, the filter lets every enabled camera through.
    for (Camera* c : Active().items())
        if (!w || c->gameObject()->world() == w) out.push_back(c);
    // The numbers are unique, so the unstable sort still gives one fixed order.
    std::sort(out.begin(), out.end(),
              [](const Camera* a, const Camera* b) { return a->enableOrder_ < b->enableOrder_; });
    return out;
}

Camera* Camera::main() {
    // Each call builds and sorts a new list, so keep the result rather than calling this in a
    // tight loop.
    for (Camera* c : allCameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // The edges are clamped, not the width: x = -0.25 with width 0.5 gives edges 0 and 0.25, which
    // is 200 pixels on an 800-pixel screen. A negative width ends as zero.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty viewport gets a 16:9 shape so the projection does not divide by zero.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 16.0f / 9.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // The game's frame looks along +Z; the GPU's eye space looks along -Z.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m;
    // Near 0 and far 0 become 0.0001 and 0.0011, which keeps the depth divisions below finite.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    float a = aspect();
    if (orthographic) {
        float hh = orthographicSize, hw = orthographicSize * a;
        m.at(0, 0) = 1 / hw;
        m.at(1, 1) = 1 / hh;
        // Together with the next entry this maps eye z -n to -1 and -f to +1.
        m.at(2, 2) = -2 / (f - n);
        m.at(2, 3) = -(f + n) / (f - n);
        return m;
    }
    // A field of view of 90 degrees gives 1 and 60 gives about 1.73. The clamp keeps the tangent
    // away from zero and from its pole at 90 degrees.
    float t = 1.0f / std::tan(0.5f * std::clamp(fieldOfView, 0.01f, 179.0f) * Mathf::Deg2Rad);
    m.at(0, 0) = t / a;
    m.at(1, 1) = t;
    m.at(2, 2) = (f + n) / (n - f);
    m.at(2, 3) = 2 * f * n / (n - f);
    // Clip w becomes -eye.z, the distance in front, so dividing by it shrinks far things.
    m.at(3, 2) = -1;
    m.at(3, 3) = 0;
    return m;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Matrix4x4 view = worldToCameraMatrix();
    Vector3 eye = view.MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1};
    // In perspective w is zero for a point level with the camera, and negative behind it, where x
    // and y come out mirrored. Check that the returned z is positive before using them.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    // Half the view height at distance vp.z: with 90 degrees and z 10 it is 10. In perspective a z
    // of 0 always gives the camera's own position.
    float hh = orthographic ? orthographicSize : vp.z * std::tan(0.5f * fieldOfView * Mathf::Deg2Rad);
    float hw = hh * aspect();
    Vector3 eye{nx * hw, ny * hh, -vp.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    // An empty viewport has no width to divide by, so the point counts as its centre.
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    // Perspective rays all start at the camera, not on the near plane. Orthographic rays are
    // parallel, so each starts at its own point on the near plane, and its second point lies one
    // metre further in.
    Vector3 origin = orthographic ? ViewportToWorldPoint({vp.x, vp.y, nearClipPlane}) : transform()->position();
    Vector3 through = ViewportToWorldPoint({vp.x, vp.y, orthographic ? nearClipPlane + 1 : 1.0f});
    return Ray(origin, through - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Rect r = pixelRect();
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    // The z passed here is ignored, as the ray picks its own depths.
    return ViewportPointToRay({vx, vy, 0});
}

void Camera::CalculateFrustumPlanes(Plane planes[6]) const {
    auto p = GeometryUtility::CalculateFrustumPlanes(this);
    // The caller's array must have room for six planes; the size in the parameter is not enforced
    // by the language.
    std::copy(p.begin(), p.end(), planes);
}

}  // namespace nr
