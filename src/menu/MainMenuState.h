#pragma once
#include <cstdint>

namespace nr {

// The menu's full-screen panels; the menu shows exactly the panels of its current state.
enum class MainMenuState : int32_t {
    PlayScreen = 0,
    SettingsScreen = 1,
    ModeSelectionScreen = 2,
    LevelSelectionScreen = 3,
    VehicleSelectionScreen = 4,
    LoadingScreen = 5,
    ProfilePanel = 7,
    CharacterSelectionScreen = 8,
    MultiplayerScreen = 9,
};

}  // namespace nr
