/*
 * Runs its scene actions directly on a raise or from a coroutine after a delay.
 */
#include "core/GameEventListenerActions.h"

namespace nr {

void GameEventListenerActions::Reflect(TypeBuilder<GameEventListenerActions>& t) {
    t.Field("toInvokeOnRaise", &GameEventListenerActions::toInvokeOnRaise);
    t.Field("delay", &GameEventListenerActions::delay);
    t.Field("delayTime", &GameEventListenerActions::delayTime);
}

void GameEventListenerActions::OnEventRaised() {
    GameEventListenerMB::OnEventRaised();
    // Each raise starts its own wait, so two raises within the delay run the actions twice.
    if (delay) StartCoroutine(DelayedAction());
    else toInvokeOnRaise.Invoke();
}

Routine GameEventListenerActions::DelayedAction() {
    co_await WaitForSeconds{delayTime};
    toInvokeOnRaise.Invoke();
}

}  // namespace nr
