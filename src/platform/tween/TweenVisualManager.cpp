/*
 * Passes one configured action to each TweenComponent that GetComponents returns, once when the
 * manager is enabled and once when it is disabled. It keeps no state of its own between the two
 * calls.
 */
#include "platform/tween/TweenVisualManager.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenComponent.h"

namespace nr {

void TweenVisualManager::Reflect(TypeBuilder<TweenVisualManager>& t) {
    t.Field("onEnableBehaviour", &TweenVisualManager::onEnableBehaviour);
    t.Field("onDisableBehaviour", &TweenVisualManager::onDisableBehaviour);
}

void TweenVisualManager::OnEnable() {
    for (TweenComponent* a : GetComponents<TweenComponent>()) {
        // None matches neither test and leaves the tweens as they are.
        if (onEnableBehaviour == TweenOnEnable::Play) a->Play();
        else if (onEnableBehaviour == TweenOnEnable::Restart) a->Restart();
    }
}

void TweenVisualManager::OnDisable() {
    for (TweenComponent* a : GetComponents<TweenComponent>()) {
        // With the default settings, hiding rewinds the tweens and the next OnEnable restarts
        // them.
        switch (onDisableBehaviour) {
            case TweenOnDisable::None:
                break;
            case TweenOnDisable::Pause:
                a->Pause();
                break;
            case TweenOnDisable::Rewind:
                a->Rewind();
                break;
            case TweenOnDisable::Complete:
                a->Complete();
                break;
            case TweenOnDisable::Kill:
                a->Kill();
                break;
        }
    }
}

}  // namespace nr
