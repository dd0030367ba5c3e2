#pragma once
#include <string>
#include <vector>

namespace nr {

// The scene numbers of assets/project.json "scenes", the waits used when loading them and the
// texts the loading overlay types while it changes scene.
struct SceneIndex {
    static constexpr int STARTINGSCENEINDEX = 0;
    static constexpr int MAINMENUSCENEINDEX = 1;
    static constexpr int GAMEPLAYINDEX = 2;
    static constexpr int FUNMODEINDEX = 3;
    static constexpr int INFINITEMODEINDEX = 4;
    static constexpr int MULTIPLAYERMODEINDEX = 5;

    // Wait in seconds before a career scene change (the career call sites pass 4).
    static constexpr float CAREERMODELOADTIME = 4.0f;
    // Wait in seconds meant for fun mode; the fun-mode call sites pass their own values.
    static constexpr float FUNMODELOADTIME = 6.5f;

    // Typed while a gameplay scene loads (and on some returns to the menu).
    static const std::vector<std::string> GAMESCENELOADTEXT;
    // Typed while the menu loads.
    static const std::vector<std::string> MENUSCENELOADTEXT;
};

}  // namespace nr
