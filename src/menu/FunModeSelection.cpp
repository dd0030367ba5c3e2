/*
 * Removes the lock covers of the open stunt courses when the list starts, and on a button press
 * records the chosen course before asking the loading overlay for the stunt scene.
 */
#include "menu/FunModeSelection.h"

#include "core/LoadingPanelShowHide.h"
#include "core/SceneIndex.h"
#include "platform/object/GameObject.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Transform.h"
#include "platform/store/PrefStore.h"

namespace nr {

int FunModeSelection::startingLvlNum = 0;
NR_STATIC_RESET(FunModeSelection, { FunModeSelection::startingLvlNum = 0; });

void FunModeSelection::Reflect(TypeBuilder<FunModeSelection>& t) {
    t.Field("levelsList", &FunModeSelection::levelsList);
    t.Method("LvlButton", &FunModeSelection::LvlButton);
}

void FunModeSelection::Start() {
    // Course 0 is always open; the stored count says how many more are.
    int n = PrefStore::Instance().GetInt("UnlockedFunModeLevels", 0);
    // The bound includes n: a stored count of 2 opens courses 0, 1 and 2, and the list size caps
    // larger counts.
    for (int i = 0; i < static_cast<int>(levelsList.size()) && i <= n; ++i) {
        GameObject* b = levelsList[static_cast<size_t>(i)].get();
        if (b && b->transform()->childCount() > 2) b->transform()->GetChild(2)->gameObject()->SetActive(false);
    }
}

void FunModeSelection::LvlButton(int lvlNo) {
    // Stored first, in a static, so that it outlives this menu when the scene changes.
    startingLvlNum = lvlNo;
    if (LoadingPanelShowHide* overlay = LoadingPanelShowHide::Instance())
        overlay->ShowPanelSceneChange(SceneIndex::GAMESCENELOADTEXT, 4.0f, SceneIndex::FUNMODEINDEX, false);
}

}  // namespace nr
