/*
 * Listens on `goEvent` in place of the inherited `event`, which is not among the fields read from
 * data.
 */
#include "core/GameEventVGOListener.h"

#include "platform/object/TypeRegistry.h"

namespace nr {

void GameEventVGOListener::RegisterSelf() {
    if (goEvent) goEvent->RegisterListener(this);
}

void GameEventVGOListener::UnregisterSelf() {
    if (goEvent) goEvent->UnregisterListener(this);
}

void GameEventVGOListener::OnEventRaised() {
    // Without a channel, as when called directly, the response gets an empty argument.
    eventRaiseGO.Invoke(goEvent ? ActionArg(goEvent->toAssign) : ActionArg());
    eventRaise.Invoke();
}

const std::vector<FieldInfo>& FieldCodec<GameEventVGOListener>::Fields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> v;
        StructBuilder<GameEventVGOListener> b(v);
        b.Field("goEvent", &GameEventVGOListener::goEvent);
        b.Field("eventRaiseGO", &GameEventVGOListener::eventRaiseGO);
        // The type is spelled out because the member pointer belongs to the base class.
        b.Field<SceneEvent>("eventRaise", &GameEventVGOListener::eventRaise);
        return v;
    }();
    return fields;
}

}  // namespace nr
