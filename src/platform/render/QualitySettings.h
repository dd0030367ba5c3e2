#pragma once
#include <string>
#include <vector>

namespace nr {

// The quality presets of project settings, "quality": [{"name", "shadows", "bloom",
// "targetFrameRate"}, ...], lowest first. Choosing one sets the renderer's switches (the sun's
// shadow, bloom); a preset that leaves a switch out keeps it on. Until a level is chosen
// everything is on.
class QualitySettings {
public:
    static std::vector<std::string> names();
    // -1 until a level is chosen.
    static int level() { return level_; }
    // Frames per second the chosen preset asks for; 60 when none is chosen or it gives none.
    static int targetFrameRate() { return targetFrameRate_; }
    // Applies preset `index`; false (and *error set, nothing changed) when there is no such
    // preset or one of its fields has the wrong kind.
    static bool SetQualityLevel(int index, std::string* error = nullptr);
    static bool SetQualityLevel(const std::string& name, std::string* error = nullptr);
    static void Reset();

private:
    static int level_;
    static int targetFrameRate_;
};

}  // namespace nr
