#pragma once
#include <functional>
#include <memory>

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace nr {

namespace tweenmath {
// Blends, offsets and differences of the value kinds a tween can animate. The blend factor may
// leave 0..1 (Back and Elastic curves overshoot), so nothing here clamps it.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) { return a + b; }
inline Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }

// a + (b - a) * k: the change from a to b, k times over (incremental loops).
inline float Repeat(float a, float b, float k) { return (b - a) * k; }
inline Vector2 Repeat(const Vector2& a, const Vector2& b, float k) { return (b - a) * k; }
inline Vector3 Repeat(const Vector3& a, const Vector3& b, float k) { return (b - a) * k; }
inline Color Repeat(const Color& a, const Color& b, float k) {
    return {(b.r - a.r) * k, (b.g - a.g) * k, (b.b - a.b) * k, (b.a - a.a) * k};
}
inline Quaternion Repeat(const Quaternion&, const Quaternion&, float) { return Quaternion::identity(); }
inline Quaternion Offset(const Quaternion& v, const Quaternion& d) { return v * d; }
template <class T>
T Offset(const T& v, const T& d) {
    return Add(v, d);
}
}  // namespace tweenmath

// A tween of one value through a getter and a setter: float, Vector2, Vector3, Color or
// Quaternion (rotations blend the shortest way).
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Ptr = std::shared_ptr<ValueTween<T>>;

    static Ptr Create(Getter getter, Setter setter, const T& endValue, float duration) {
        return Ptr(new ValueTween<T>(std::move(getter), std::move(setter), endValue, duration));
    }

    // Plays from the given end value to the current one; the start is applied at once.
    Ptr From(bool relative = false) {
        T current = getter_();
        start_ = relative ? tweenmath::Add(current, end_) : end_;
        end_ = current;
        relative_ = false;
        valuesSet_ = true;
        setter_(start_);
        return Me();
    }
    // Plays from `fromValue` to the end value; the start is applied at once.
    Ptr From(const T& fromValue) {
        start_ = fromValue;
        if (relative_) end_ = tweenmath::Add(fromValue, end_);
        relative_ = false;
        valuesSet_ = true;
        setter_(start_);
        return Me();
    }
    // Changes the end value; a running tween continues from where it is.
    Ptr ChangeEndValue(const T& endValue) {
        end_ = endValue;
        if (valuesSet_ && IsStarted()) start_ = getter_();
        return Me();
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    ValueTween(Getter getter, Setter setter, const T& endValue, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
        duration_ = duration > 0 ? duration : 0;
    }
    void Startup() override {
        if (valuesSet_) return;
        start_ = getter_();
        if (relative_) end_ = tweenmath::Add(start_, end_);
        valuesSet_ = true;
    }
    void Apply(float local, int loop) override {
        T v = tweenmath::Lerp(start_, end_, EasedProgress(local));
        if (loopType() == LoopType::Incremental && loop > 0)
            v = tweenmath::Offset(v, tweenmath::Repeat(start_, end_, static_cast<float>(loop)));
        setter_(v);
    }

private:
    Ptr Me() { return std::static_pointer_cast<ValueTween<T>>(shared_from_this()); }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_{};
    bool valuesSet_ = false;
};

}  // namespace nr
