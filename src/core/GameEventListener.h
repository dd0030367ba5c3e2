#pragma once
#include <memory>

#include "core/GameEvent.h"
#include "core/IGameEventListener.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/SceneAction.h"

namespace nr {

// A listener embedded in another component's data: the owner calls RegisterSelf() and
// UnregisterSelf() (typically when it is enabled and disabled).
class GameEventListener : public IGameEventListener {
public:
    std::shared_ptr<GameEvent> event;
    // Called when the channel is raised.
    SceneEvent eventRaise;

    virtual void RegisterSelf();
    virtual void UnregisterSelf();
    void OnEventRaised() override;
};

template <>
struct FieldCodec<GameEventListener> {
    static const char* Kind() { return "event listener"; }
    static const std::vector<FieldInfo>& Fields();
    static void Read(GameEventListener& f, const nlohmann::json& v, LoadContext& ctx) {
        codec::ReadStruct(&f, Fields(), v, ctx, "event listener");
    }
    static nlohmann::json Write(const GameEventListener& f) { return codec::WriteStruct(&f, Fields()); }
};

}  // namespace nr
