/*
 * Adds the scene flow components to the shared type registry in a single call. Besides the
 * overlay, its display components and the scene-change button, that takes in the loading call
 * button and the pause menu.
 */
#include "core/SceneFlowTypes.h"

#include "core/LoadingCallButton.h"
#include "core/LoadingPanelShowHide.h"
#include "core/PauseMenu.h"
#include "core/RandomSpriteOnShow.h"
#include "core/SceneChangeButton.h"
#include "core/SpriteChangeTween.h"
#include "core/TweenSliderVal.h"
#include "core/TypewriterTextSequence.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterSceneFlowTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<TweenSliderVal>();
    r.Add<RandomSpriteOnShow>();
    r.Add<SpriteChangeTween>();
    r.Add<TypewriterTextSequence>();
    r.Add<LoadingPanelShowHide>();
    r.Add<LoadingCallButton>();
    r.Add<SceneChangeButton>();
    r.Add<PauseMenu>();
}

}  // namespace nr
