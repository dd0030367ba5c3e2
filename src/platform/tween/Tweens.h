#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TextTween.h"
#include "platform/tween/ValueTween.h"

namespace nr {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Slider;
class Text;
class Transform;

// Making tweens. Every tween made here joins the current world's TweenSystem and plays from the
// next frame; tweens of a component or transform take it as their target, so they stop quietly
// when it is destroyed and Kill(target) finds them.
struct Tweens {
    // Any value through a getter and a setter (float, Vector2, Vector3, Color, Quaternion).
    template <class T>
    static std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter,
                                             const T& endValue, float duration) {
        auto t = ValueTween<T>::Create(std::move(getter), std::move(setter), endValue, duration);
        Register(t);
        return t;
    }
    static SequencePtr NewSequence();
    // Calls fn after `delay` seconds (scaled time unless ignoreTimeScale).
    static TweenPtr DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    static TweenPtr Fade(Graphic* g, float alpha, float duration);
    static TweenPtr Fade(CanvasGroup* g, float alpha, float duration);
    static TweenPtr ColorTo(Graphic* g, const Color& c, float duration);
    static TweenPtr FillAmount(Image* img, float amount, float duration);
    static TweenPtr SliderValue(Slider* s, float value, float duration);
    static std::shared_ptr<TextTween> Typewriter(Text* t, const std::string& text, float duration,
                                                 bool richText = true);

    static TweenPtr AnchorPos(RectTransform* rt, Vector2 to, float duration);
    static TweenPtr SizeDelta(RectTransform* rt, Vector2 to, float duration);
    static TweenPtr Move(Transform* t, const Vector3& to, float duration);
    static TweenPtr LocalMove(Transform* t, const Vector3& to, float duration);
    static TweenPtr Scale(Transform* t, const Vector3& to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }
    // World rotation to (or, relative, by) Euler angles in degrees.
    static TweenPtr Rotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
    // A rotation through a getter and a setter (a rigid body's MoveRotation): to the Euler
    // angles (Fast: shortest way; FastBeyond360: every degree) or by them about world or own
    // axes. With FastBeyond360 and SetRelative, (720, 0, 0) turns two whole times.
    static TweenPtr RotateQuaternion(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                                     const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);

    // Every tween of a target; each returns how many it touched.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Restart(const Object* target);
    static int Rewind(const Object* target);
    static int KillById(const std::string& tweenId, bool complete = false);
    static void KillAll(bool complete = false);

    // Joins the current world's tween system (logs once when the world has none).
    static void Register(const TweenPtr& t);
};

}  // namespace nr
