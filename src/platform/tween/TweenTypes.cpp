/*
 * Fills the tables that map enum names to numbers, then adds the tween component classes to the
 * type registry. It only writes shared registration state, so it has to run before data that uses
 * these names is read.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/object/TypeRegistry.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenVisualManager.h"

namespace nr {

void RegisterTweenTypes() {
    // Built from Easing::Name so the curve names stay in one place; the cast needs Ease values to
    // run from 0 to kCount - 1 without gaps.
    auto& eases = EnumNames<Ease>::Map();
    eases.clear();
    for (int i = 0; i < Easing::kCount; ++i) eases[Easing::Name(static_cast<Ease>(i))] = i;
    EnumNames<LoopType>::Set({{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}});
    EnumNames<RotateMode>::Set({{"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}});
    EnumNames<TweenKind>::Set({{"Move", 0},
                               {"LocalMove", 1},
                               {"AnchorPos", 2},
                               {"SizeDelta", 3},
                               {"Rotate", 4},
                               {"LocalRotate", 5},
                               {"Scale", 6},
                               {"Color", 7},
                               {"Fade", 8},
                               {"FillAmount", 9},
                               {"Text", 10},
                               {"SliderValue", 11}});
    EnumNames<TweenOnEnable>::Set({{"None", 0}, {"Play", 1}, {"Restart", 2}});
    // The numbers repeat the enumerators' positions: Kill is fifth, hence 4.
    EnumNames<TweenOnDisable>::Set({{"None", 0}, {"Pause", 1}, {"Rewind", 2}, {"Complete", 3}, {"Kill", 4}});

    TypeRegistry& r = TypeRegistry::Get();
    r.Add<TweenComponent>();
    r.Add<TweenAnimation>();
    r.Add<TweenPath>();
    r.Add<TweenVisualManager>();
}

}  // namespace nr
