/*
 * Builds ready-made tweens by wrapping a property in a getter and a setter, then hands them to the
 * current TweenSystem. Most factories go through Targeted, which sets the target and registers;
 * rotations share RotateQuaternion, and sequences and text register themselves. The calls at the
 * end forward to the same system and do nothing when there is none.
 */
#include "platform/tween/Tweens.h"

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/object/StaticReset.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace nr {

namespace {
// Limits the error in Register to one message however many tweens are made, until the static reset
// clears it.
bool g_warnedNoSystem = false;
NR_STATIC_RESET(Tweens, { g_warnedNoSystem = false; });

// Sets the target before registering, so the system never receives one of these tweens without it.
template <class T>
TweenPtr Targeted(std::shared_ptr<ValueTween<T>> t, Object* target) {
    t->SetTarget(target);
    Tweens::Register(t);
    return t;
}
}  // namespace

// Without a system the tween is still valid for the caller to hold, but nothing here keeps or
// advances it.
void Tweens::Register(const TweenPtr& t) {
    if (TweenSystem* s = TweenSystem::Current()) {
        s->Add(t);
    } else if (!g_warnedNoSystem) {
        g_warnedNoSystem = true;
        Debug::LogError("a tween was made in a world without a TweenSystem: it will not play");
    }
}

// The sequence is registered while still empty; the caller appends its steps afterwards.
SequencePtr Tweens::NewSequence() {
    SequencePtr s = Sequence::Create();
    Register(s);
    return s;
}

// A sequence of one pause and one callback: with a delay of 2, fn sits at the 2 second mark. No
// target is set, so cancelling it takes the returned pointer, or a target given by the caller.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    SequencePtr s = Sequence::Create();
    s->AppendInterval(delay)->AppendCallback(std::move(fn));
    s->SetUpdate(ignoreTimeScale);
    Register(s);
    return s;
}

// Only alpha is written, so red, green and blue stay free for other code to change meanwhile. The
// callbacks dereference g unchecked, so it must not be null.
TweenPtr Tweens::Fade(Graphic* g, float alpha, float duration) {
    auto t =
        ValueTween<float>::Create([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration);
    return Targeted(t, g);
}

TweenPtr Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    auto t =
        ValueTween<float>::Create([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration);
    return Targeted(t, g);
}

// Writes all four channels, alpha included, so it competes with a Fade running on the same
// graphic.
TweenPtr Tweens::ColorTo(Graphic* g, const Color& c, float duration) {
    auto t = ValueTween<Color>::Create([g] { return g->color; }, [g](const Color& v) { g->color = v; }, c, duration);
    return Targeted(t, g);
}

TweenPtr Tweens::FillAmount(Image* img, float amount, float duration) {
    auto t = ValueTween<float>::Create([img] { return img->fillAmount; },
                                       [img](const float& v) { img->fillAmount = v; }, amount, duration);
    return Targeted(t, img);
}

// Writes through SetValue instead of the field, so every step counts as an ordinary change of the
// slider.
TweenPtr Tweens::SliderValue(Slider* s, float value, float duration) {
    auto t =
        ValueTween<float>::Create([s] { return s->value; }, [s](const float& v) { s->SetValue(v); }, value, duration);
    return Targeted(t, s);
}

// Does the two steps of Targeted by hand, because that helper would return a plain TweenPtr and
// the caller gets a TextTween.
std::shared_ptr<TextTween> Tweens::Typewriter(Text* t, const std::string& text, float duration, bool richText) {
    auto tw = TextTween::Create([t] { return t->text; }, [t](const std::string& v) { t->text = v; }, text, duration,
                                richText);
    tw->SetTarget(t);
    Register(tw);
    return tw;
}

// Reads the field but writes through the setter, unlike SizeDelta, which assigns its field
// directly.
TweenPtr Tweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
    auto t = ValueTween<Vector2>::Create([rt] { return rt->anchoredPosition; },
                                         [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, to, duration);
    return Targeted(t, rt);
}

TweenPtr Tweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
    auto t = ValueTween<Vector2>::Create([rt] { return rt->sizeDelta; }, [rt](const Vector2& v) { rt->sizeDelta = v; },
                                         to, duration);
    return Targeted(t, rt);
}

TweenPtr Tweens::Move(Transform* tr, const Vector3& to, float duration) {
    auto t = ValueTween<Vector3>::Create([tr] { return tr->position(); },
                                         [tr](const Vector3& v) { tr->SetPosition(v); }, to, duration);
    return Targeted(t, tr);
}

// The end value is in the parent's space, so the destination travels with a moving parent; with
// Move it stays fixed in the world.
TweenPtr Tweens::LocalMove(Transform* tr, const Vector3& to, float duration) {
    auto t = ValueTween<Vector3>::Create([tr] { return tr->localPosition(); },
                                         [tr](const Vector3& v) { tr->SetLocalPosition(v); }, to, duration);
    return Targeted(t, tr);
}

TweenPtr Tweens::Scale(Transform* tr, const Vector3& to, float duration) {
    auto t = ValueTween<Vector3>::Create([tr] { return tr->localScale(); },
                                         [tr](const Vector3& v) { tr->SetLocalScale(v); }, to, duration);
    return Targeted(t, tr);
}

// Registers the tween but sets no target. Rotate and LocalRotate add theirs; other callers must do
// so themselves if Kill(target) is to find it.
TweenPtr Tweens::RotateQuaternion(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                                  const Vector3& euler, float duration, RotateMode mode) {
    TweenPtr out;
    switch (mode) {
        // A quaternion end value drops whole turns and takes the short way: from 0 to (0, 270, 0)
        // it turns 90 degrees backwards, and to (0, 360, 0) not at all. Only one case runs, so the
        // callbacks can be moved here.
        case RotateMode::Fast: {
            auto t = ValueTween<Quaternion>::Create(std::move(getter), std::move(setter), Quaternion::Euler(euler),
                                                    duration);
            out = t;
            break;
        }
        // From 0 to (0, 270, 0) this passes 135 at half the eased progress.
        case RotateMode::FastBeyond360: {
            // The Euler angles themselves are tweened, so every degree is turned.
            auto t = ValueTween<Vector3>::Create([getter] { return getter().eulerAngles(); },
                                                 [setter](const Vector3& e) { setter(Quaternion::Euler(e)); }, euler,
                                                 duration);
            out = t;
            break;
        }
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            // An offset from the rotation at the start, about world or own axes.
            auto start = std::make_shared<Quaternion>();
            bool local = mode == RotateMode::LocalAxisAdd;
            // The tween runs from zero to euler, and reading its start value is also what captures
            // the base rotation, so the getter must run before the setter. With a base of 30
            // degrees about y and euler (0, 90, 0), half progress gives 45, hence 75 in all. Each
            // step starts from the same base, so rounding does not build up.
            auto t = ValueTween<Vector3>::Create(
                [getter, start] {
                    *start = getter();
                    return Vector3{};
                },
                [setter, start, local](const Vector3& e) {
                    Quaternion d = Quaternion::Euler(e);
                    // The order decides the axes: the offset on the right turns about the object's
                    // own, on the left about those of the space the getter reports, which for
                    // LocalRotate is the parent's.
                    setter(local ? *start * d : d * *start);
                },
                euler, duration);
            out = t;
            break;
        }
    }
    Register(out);
    return out;
}

TweenPtr Tweens::Rotate(Transform* tr, const Vector3& euler, float duration, RotateMode mode) {
    TweenPtr t = RotateQuaternion([tr] { return tr->rotation(); }, [tr](const Quaternion& q) { tr->SetRotation(q); },
                                  euler, duration, mode);
    // RotateQuaternion has already registered the tween, so only the target is added.
    return t->SetTarget(tr);
}

TweenPtr Tweens::LocalRotate(Transform* tr, const Vector3& euler, float duration, RotateMode mode) {
    TweenPtr t = RotateQuaternion([tr] { return tr->localRotation(); },
                                  [tr](const Quaternion& q) { tr->SetLocalRotation(q); }, euler, duration, mode);
    return t->SetTarget(tr);
}

// This and the calls below return 0 when the world has no system, the same as when nothing
// matched.
int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Kill(target, complete) : 0;
}
int Tweens::Complete(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Complete(target) : 0;
}
int Tweens::Pause(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Pause(target) : 0;
}
int Tweens::Play(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Play(target) : 0;
}
int Tweens::Restart(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Restart(target) : 0;
}
int Tweens::Rewind(const Object* target) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Rewind(target) : 0;
}
int Tweens::KillById(const std::string& tweenId, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillById(tweenId, complete) : 0;
}
void Tweens::KillAll(bool complete) {
    if (TweenSystem* s = TweenSystem::Current()) s->KillAll(complete);
}

}  // namespace nr
