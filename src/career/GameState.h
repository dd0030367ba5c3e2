#pragma once

namespace nr {

// States of the career scene; the controller shows one dialogue per state.
enum class GameState {
    isObjective = 0,
    isGamePlay = 1,
    isPause = 2,
    isLevelClear = 3,
    isGameOver = 4,
    isLoading = 5,
    isPlayingCutScene = 6,
    isReachedFinishLine = 7,
};

}  // namespace nr
