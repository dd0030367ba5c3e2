/*
 * Takes `toAssign` out of a copy of the data, because the base reader rejects keys it does not
 * know.
 */
#include "core/GameEventVInt.h"

namespace nr {

void GameEventVInt::ReadData(const nlohmann::json& data, LoadContext& ctx) {
    nlohmann::json rest = data;
    if (rest.contains("toAssign")) {
        ctx.field = "toAssign";
        toAssign = codec::ReadInt(rest["toAssign"], ctx);
        rest.erase("toAssign");
        ctx.field.clear();
    }
    GameEvent::ReadData(rest, ctx);
}

}  // namespace nr
