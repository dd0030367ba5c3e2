/*
 * Turns one authored property change into a live tween. Make chooses the object, finds the
 * component that the kind needs, asks the Tweens factory for a tween towards `to`, then adds the
 * relative flag and the optional start value. The result goes back to TweenComponent::tween, which
 * applies delay, curve, loops and callbacks, so none of those are set here. When a needed
 * component is absent, the path ends in Refuse and the caller gets null.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace nr {

// The strings are the registered names and stand apart from the C++ members, so renaming a member
// does not change them. Timing and callback fields are registered by TweenComponent::Reflect.
void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
    t.Field("target", &TweenAnimation::target);
    t.Field("kind", &TweenAnimation::kind);
    t.Field("from", &TweenAnimation::from);
    t.Field("to", &TweenAnimation::to);
    t.Field("isRelative", &TweenAnimation::isRelative);
    t.Field("rotateMode", &TweenAnimation::rotateMode);
}

namespace {
// The value tween below a made tween, to apply `from` before the settings.
template <class T>
TweenPtr WithFrom(const TweenPtr& t, bool hasFrom, const T& fromValue) {
    // The cast is unchecked, so T must be exactly the value type the tween was made with: Vector3
    // for Move and Scale, Vector2 for AnchorPos, float for Fade. A mismatch compiles and is
    // undefined behaviour at run time.
    if (hasFrom) std::static_pointer_cast<ValueTween<T>>(t)->From(fromValue);
    return t;
}
}  // namespace

TweenPtr TweenAnimation::Make() {
    GameObject* go = target ? target.get() : gameObject();
    Transform* tr = go->transform();
    // Returns Refuse's null, so `return missing(...)` both logs the reason and leaves Make. It
    // captures `go` by reference and is used only during this call.
    auto missing = [&](const char* what) { return Refuse(std::string("needs ") + what + " on " + go->name); };
    bool hasFrom = from.set();
    TweenPtr t;
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove: {
            t = kind == TweenKind::Move ? Tweens::Move(tr, to.AsVector3(), duration)
                                        : Tweens::LocalMove(tr, to.AsVector3(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsVector3());
            break;
        }
        case TweenKind::AnchorPos:
        case TweenKind::SizeDelta: {
            RectTransform* rt = go->GetComponent<RectTransform>();
            if (!rt) return missing("a RectTransform");
            t = kind == TweenKind::AnchorPos ? Tweens::AnchorPos(rt, to.AsVector2(), duration)
                                             : Tweens::SizeDelta(rt, to.AsVector2(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsVector2());
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            t = kind == TweenKind::Rotate ? Tweens::Rotate(tr, to.AsVector3(), duration, rotateMode)
                                          : Tweens::LocalRotate(tr, to.AsVector3(), duration, rotateMode);
            t->SetRelative(isRelative);
            if (hasFrom) {
                // A start pose: set it, then tween from there.
                Quaternion q = Quaternion::Euler(from.AsVector3());
                // The pose is written while the tween is being made, so the object turns at once,
                // even if a delay or autoPlay being off holds the tween itself back. World or
                // parent space follows the kind.
                if (kind == TweenKind::Rotate) tr->SetRotation(q);
                else tr->SetLocalRotation(q);
            }
            break;
        }
        case TweenKind::Scale:
            t = Tweens::Scale(tr, to.AsVector3(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsVector3());
            break;
        // `isRelative` is not read for colours: `to` is handed over as it stands.
        case TweenKind::Color: {
            Graphic* g = go->GetComponent<Graphic>();
            if (!g) return missing("an Image or Text");
            t = Tweens::ColorTo(g, to.AsColor(), duration);
            WithFrom(t, hasFrom, from.AsColor());
            break;
        }
        case TweenKind::Fade: {
            // A Graphic wins when the object has both: only its own alpha is tweened and the
            // CanvasGroup is left alone.
            if (Graphic* g = go->GetComponent<Graphic>()) t = Tweens::Fade(g, to.AsFloat(), duration);
            else if (CanvasGroup* cg = go->GetComponent<CanvasGroup>()) t = Tweens::Fade(cg, to.AsFloat(), duration);
            else return missing("an Image, Text or CanvasGroup");
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsFloat());
            break;
        }
        case TweenKind::FillAmount: {
            Image* img = go->GetComponent<Image>();
            if (!img) return missing("an Image");
            t = Tweens::FillAmount(img, to.AsFloat(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsFloat());
            break;
        }
        case TweenKind::Text: {
            Text* txt = go->GetComponent<Text>();
            if (!txt) return missing("a Text");
            // `tt` keeps the type the factory returned, so From can take the string directly,
            // without the cast in WithFrom. It becomes a plain TweenPtr only afterwards.
            auto tt = Tweens::Typewriter(txt, to.text, duration, txt->richText);
            if (hasFrom) tt->From(from.text);
            t = tt;
            break;
        }
        case TweenKind::SliderValue: {
            Slider* s = go->GetComponent<Slider>();
            if (!s) return missing("a Slider");
            t = Tweens::SliderValue(s, to.AsFloat(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsFloat());
            break;
        }
    }
    // Still null if `kind` held a value outside the enum; Configure passes null through, so
    // callers see it as a tween that could not be made.
    return t;
}

}  // namespace nr
