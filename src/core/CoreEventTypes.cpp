/*
 * Fills two separate registries: asset types, looked up by the "type" text of an asset file, and
 * components, which scenes place on objects. It has to run before the first asset of these types
 * is loaded, because loading fails on a type it does not know.
 */
#include "core/CoreEventTypes.h"

#include "core/BikeGameEventResponse.h"
#include "core/BoolValue.h"
#include "core/FloatValue.h"
#include "core/GameEvent.h"
#include "core/GameEventChangeSkybox.h"
#include "core/GameEventListenerActions.h"
#include "core/GameEventListenerMB.h"
#include "core/GameEventVInt.h"
#include "core/GameEventVObject.h"
#include "core/IntValue.h"
#include "core/LevelEventResponse.h"
#include "core/StringValue.h"
#include "core/TriggerEventSystem.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterCoreEventTypes() {
    // These strings are what asset files contain, so renaming one breaks the files that use it.
    GameAsset::RegisterType<GameEvent>("GameEvent");
    GameAsset::RegisterType<GameEventVObject>("GameEventVObject");
    GameAsset::RegisterType<GameEventVInt>("GameEventVInt");
    GameAsset::RegisterType<BoolValue>("BoolValue");
    GameAsset::RegisterType<FloatValue>("FloatValue");
    GameAsset::RegisterType<IntValue>("IntValue");
    GameAsset::RegisterType<StringValue>("StringValue");

    auto& r = TypeRegistry::Get();
    r.Add<GameEventListenerMB>();
    r.Add<GameEventListenerActions>();
    r.Add<LevelEventResponse>();
    r.Add<GameEventChangeSkybox>();
    r.Add<BikeGameEventResponse>();
    r.Add<TriggerEventSystem>();
}

}  // namespace nr
