/*
 * Owns the tween behind an authored component and makes it on demand. Most operations go through
 * tween(), which calls the subclass's Make and then Configure when there is no live tween; Pause
 * and Kill act only on one that already exists. Make may fail and give null, so each operation
 * checks before it acts.
 */
#include "platform/tween/TweenComponent.h"

#include "platform/object/Debug.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

void TweenComponent::Reflect(TypeBuilder<TweenComponent>& t) {
    t.Field("duration", &TweenComponent::duration);
    t.Field("delay", &TweenComponent::delay);
    t.Field("ease", &TweenComponent::ease);
    t.Field("loops", &TweenComponent::loops);
    t.Field("loopType", &TweenComponent::loopType);
    t.Field("unscaledTime", &TweenComponent::unscaledTime);
    t.Field("autoPlay", &TweenComponent::autoPlay);
    t.Field("autoKill", &TweenComponent::autoKill);
    t.Field("id", &TweenComponent::id);
    t.Field("onStart", &TweenComponent::onStart);
    t.Field("onStepComplete", &TweenComponent::onStepComplete);
    t.Field("onComplete", &TweenComponent::onComplete);
    t.Method("Play", &TweenComponent::Play);
    t.Method("Pause", &TweenComponent::Pause);
    t.Method("TogglePause", &TweenComponent::TogglePause);
    t.Method("PlayForward", &TweenComponent::PlayForward);
    t.Method("PlayBackwards", &TweenComponent::PlayBackwards);
    t.Method("Restart", &TweenComponent::Restart);
    t.Method("Rewind", &TweenComponent::Rewind);
    t.Method("Complete", &TweenComponent::Complete);
    t.Method("Kill", &TweenComponent::Kill);
}

// The flag is not reset, because tween() tries Make again on each operation while there is no
// tween, and each attempt would repeat the warning. Returns null so that Make can return the call
// directly.
TweenPtr TweenComponent::Refuse(const std::string& why) {
    if (!warned_) {
        warned_ = true;
        Debug::LogWarning(transform()->Path() + ": " + (typeInfo() ? typeInfo()->name : "tween") + " " + why);
    }
    return nullptr;
}

TweenPtr TweenComponent::Configure(TweenPtr t) {
    if (!t) return t;
    t->SetDelay(delay)->SetEase(ease)->SetLoops(loops, loopType)->SetUpdate(unscaledTime)->SetAutoKill(autoKill);
    if (!id.empty()) t->SetId(id);
    // The callbacks hold a Ref and test it before use, so one that fires after the component is
    // gone does nothing.
    Ref<TweenComponent> self(this);
    t->OnStart([self] {
        if (self) self->onStart.Invoke();
    });
    t->OnStepComplete([self] {
        if (self) self->onStepComplete.Invoke();
    });
    t->OnComplete([self] {
        if (self) self->onComplete.Invoke();
    });
    // New tweens play by default, so autoPlay off has to be an explicit pause. A later Play
    // resumes the same tween.
    if (!autoPlay) t->Pause();
    return t;
}

TweenPtr TweenComponent::tween() {
    // A finished tween with autoKill off is still active and is reused. A killed one is replaced
    // by a new tween built from the current field values, and a failed Make is retried on the next
    // call.
    if (!tween_ || !tween_->IsActive()) tween_ = Configure(Make());
    return tween_;
}

void TweenComponent::Start() { tween(); }

void TweenComponent::OnDestroy() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

void TweenComponent::Play() {
    if (auto t = tween()) t->Play();
}
// Uses `tween_` directly, so no tween is made merely to be paused.
void TweenComponent::Pause() {
    if (tween_) tween_->Pause();
}
void TweenComponent::TogglePause() {
    if (auto t = tween()) t->TogglePause();
}
void TweenComponent::PlayForward() {
    if (auto t = tween()) t->PlayForward();
}
void TweenComponent::PlayBackwards() {
    if (auto t = tween()) t->PlayBackwards();
}
void TweenComponent::Restart() {
    if (auto t = tween()) t->Restart();
}
void TweenComponent::Rewind() {
    if (auto t = tween()) t->Rewind();
}
void TweenComponent::Complete() {
    if (auto t = tween()) t->Complete();
}
// Kills without completing, so the end values are not applied. After the reset, the next operation
// that calls tween() builds a fresh one.
void TweenComponent::Kill() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

}  // namespace nr
