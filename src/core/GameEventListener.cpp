/*
 * Connects a channel to a scene-configured response for an owner that is not itself the listener;
 * without a channel, registering does nothing.
 */
#include "core/GameEventListener.h"

#include "platform/object/TypeRegistry.h"

namespace nr {

void GameEventListener::RegisterSelf() {
    if (event) event->RegisterListener(this);
}

void GameEventListener::UnregisterSelf() {
    if (event) event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() { eventRaise.Invoke(); }

const std::vector<FieldInfo>& FieldCodec<GameEventListener>::Fields() {
    // Built once on first use, then shared by reading and writing.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> v;
        StructBuilder<GameEventListener> b(v);
        b.Field("event", &GameEventListener::event);
        b.Field("eventRaise", &GameEventListener::eventRaise);
        return v;
    }();
    return fields;
}

}  // namespace nr
