#include "platform/tween/TweenAnimation.h"

#include "platform/object/Debug.h"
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

void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
    t.Field("target", &TweenAnimation::target);
    t.Field("kind", &TweenAnimation::kind);
    t.Field("from", &TweenAnimation::from);
    t.Field("to", &TweenAnimation::to);
    t.Field("duration", &TweenAnimation::duration);
    t.Field("delay", &TweenAnimation::delay);
    t.Field("ease", &TweenAnimation::ease);
    t.Field("loops", &TweenAnimation::loops);
    t.Field("loopType", &TweenAnimation::loopType);
    t.Field("isRelative", &TweenAnimation::isRelative);
    t.Field("rotateMode", &TweenAnimation::rotateMode);
    t.Field("unscaledTime", &TweenAnimation::unscaledTime);
    t.Field("autoPlay", &TweenAnimation::autoPlay);
    t.Field("autoKill", &TweenAnimation::autoKill);
    t.Field("id", &TweenAnimation::id);
    t.Field("onStart", &TweenAnimation::onStart);
    t.Field("onStepComplete", &TweenAnimation::onStepComplete);
    t.Field("onComplete", &TweenAnimation::onComplete);
    t.Method("Play", &TweenAnimation::Play);
    t.Method("Pause", &TweenAnimation::Pause);
    t.Method("TogglePause", &TweenAnimation::TogglePause);
    t.Method("PlayForward", &TweenAnimation::PlayForward);
    t.Method("PlayBackwards", &TweenAnimation::PlayBackwards);
    t.Method("Restart", &TweenAnimation::Restart);
    t.Method("Rewind", &TweenAnimation::Rewind);
    t.Method("Complete", &TweenAnimation::Complete);
    t.Method("Kill", &TweenAnimation::Kill);
}

namespace {
// The value tween below a made tween, to apply `from` before the settings.
template <class T>
TweenPtr WithFrom(const TweenPtr& t, bool hasFrom, const T& fromValue) {
    if (hasFrom) std::static_pointer_cast<ValueTween<T>>(t)->From(fromValue);
    return t;
}
}  // namespace

TweenPtr TweenAnimation::Make() {
    GameObject* go = target ? target.get() : gameObject();
    Transform* tr = go->transform();
    auto missing = [&](const char* what) -> TweenPtr {
        if (!warned_) {
            warned_ = true;
            Debug::LogWarning(transform()->Path() + ": TweenAnimation needs " + what + " on " + go->name);
        }
        return nullptr;
    };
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
                if (kind == TweenKind::Rotate)
                    tr->SetRotation(q);
                else
                    tr->SetLocalRotation(q);
            }
            break;
        }
        case TweenKind::Scale:
            t = Tweens::Scale(tr, to.AsVector3(), duration);
            t->SetRelative(isRelative);
            WithFrom(t, hasFrom, from.AsVector3());
            break;
        case TweenKind::Color: {
            Graphic* g = go->GetComponent<Graphic>();
            if (!g) return missing("an Image or Text");
            t = Tweens::ColorTo(g, to.AsColor(), duration);
            WithFrom(t, hasFrom, from.AsColor());
            break;
        }
        case TweenKind::Fade: {
            if (Graphic* g = go->GetComponent<Graphic>())
                t = Tweens::Fade(g, to.AsFloat(), duration);
            else if (CanvasGroup* cg = go->GetComponent<CanvasGroup>())
                t = Tweens::Fade(cg, to.AsFloat(), duration);
            else
                return missing("an Image, Text or CanvasGroup");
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
    t->SetDelay(delay)
        ->SetEase(ease)
        ->SetLoops(loops, loopType)
        ->SetUpdate(unscaledTime)
        ->SetAutoKill(autoKill);
    if (!id.empty()) t->SetId(id);
    Ref<TweenAnimation> self(this);
    t->OnStart([self] {
        if (self) self->onStart.Invoke();
    });
    t->OnStepComplete([self] {
        if (self) self->onStepComplete.Invoke();
    });
    t->OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
    if (!autoPlay) t->Pause();
    return t;
}

TweenPtr TweenAnimation::tween() {
    if (!tween_ || !tween_->IsActive()) tween_ = Make();
    return tween_;
}

void TweenAnimation::Start() {
    tween();
}

void TweenAnimation::OnDestroy() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

void TweenAnimation::Play() {
    if (auto t = tween()) t->Play();
}
void TweenAnimation::Pause() {
    if (tween_) tween_->Pause();
}
void TweenAnimation::TogglePause() {
    if (auto t = tween()) t->TogglePause();
}
void TweenAnimation::PlayForward() {
    if (auto t = tween()) t->PlayForward();
}
void TweenAnimation::PlayBackwards() {
    if (auto t = tween()) t->PlayBackwards();
}
void TweenAnimation::Restart() {
    if (auto t = tween()) t->Restart();
}
void TweenAnimation::Rewind() {
    if (auto t = tween()) t->Rewind();
}
void TweenAnimation::Complete() {
    if (auto t = tween()) t->Complete();
}
void TweenAnimation::Kill() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

}  // namespace nr
