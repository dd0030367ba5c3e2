#pragma once
#include "core/GameEventListener.h"
#include "core/GameEventVObject.h"

namespace nr {

// An embedded listener on a channel that carries a scene object: the response receives the
// channel's object first, then runs the plain response.
class GameEventVGOListener : public GameEventListener {
public:
    std::shared_ptr<GameEventVObject> goEvent;
    // Called with the channel's `toAssign` object when the channel is raised.
    SceneEvent eventRaiseGO;

    void RegisterSelf() override;
    void UnregisterSelf() override;
    void OnEventRaised() override;
};

template <>
struct FieldCodec<GameEventVGOListener> {
    static const char* Kind() { return "object event listener"; }
    static const std::vector<FieldInfo>& Fields();
    static void Read(GameEventVGOListener& f, const nlohmann::json& v, LoadContext& ctx) {
        codec::ReadStruct(&f, Fields(), v, ctx, "object event listener");
    }
    static nlohmann::json Write(const GameEventVGOListener& f) { return codec::WriteStruct(&f, Fields()); }
};

}  // namespace nr
