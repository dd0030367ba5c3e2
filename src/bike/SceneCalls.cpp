/*
 * Walks the target's components and sends the message only where the type has that method
 * registered, counting the sends that report success.
 */
#include "bike/SceneCalls.h"

#include "platform/object/GameObject.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

int SceneCalls::Broadcast(GameObject* target, const std::string& method, const ActionArg& arg) {
    if (!target) return 0;
    int n = 0;
    for (const auto& c : target->components()) {
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->FindMethod(method)) continue;
        if (c->SendMessage(method, arg)) ++n;
    }
    return n;
}

}  // namespace nr
