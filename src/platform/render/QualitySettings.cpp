/*
 * Reads the quality presets from the project settings and applies one to the renderer's switches
 * and the target frame rate. Choosing by name resolves to an index and goes through the index
 * overload, which checks the whole preset before changing any shared state. The chosen level and
 * frame rate are static, so they hold for the whole program until Reset.
 */
#include "platform/render/QualitySettings.h"

#include "platform/object/ProjectSettings.h"
#include "platform/object/StaticReset.h"
#include "platform/render/RenderSettings.h"

namespace nr {

int QualitySettings::level_ = -1;
int QualitySettings::targetFrameRate_ = 60;

NR_STATIC_RESET(QualitySettings, { QualitySettings::Reset(); });

void QualitySettings::Reset() {
    level_ = -1;
    targetFrameRate_ = 60;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    const nlohmann::json& q = ProjectSettings::Get().quality;
    if (!q.is_array()) return out;
    // An entry that is not an object still adds an empty name, so positions here match the preset
    // indices.
    for (const auto& p : q) out.push_back(p.is_object() ? p.value("name", std::string()) : std::string());
    return out;
}

bool QualitySettings::SetQualityLevel(int index, std::string* error) {
    const nlohmann::json& q = ProjectSettings::Get().quality;
    if (!q.is_array() || index < 0 || index >= static_cast<int>(q.size()) || !q[index].is_object()) {
        if (error)
            *error = "there is no quality preset " + std::to_string(index) + " (project settings list " +
                     std::to_string(q.is_array() ? q.size() : 0) + ")";
        return false;
    }
    const nlohmann::json& p = q[index];
    // Reads an optional switch: a missing key counts as success and leaves the caller's default,
    // while a value of another kind fails.
    auto flag = [&](const char* key, bool* out) {
        auto it = p.find(key);
        if (it == p.end()) return true;
        if (!it->is_boolean()) {
            if (error)
                *error =
                    std::string("quality preset ") + std::to_string(index) + " \"" + key + "\" must be true or false";
            return false;
        }
        *out = it->get<bool>();
        return true;
    };
    bool shadows = true, bloom = true;
    int fps = 60;
    if (!flag("shadows", &shadows) || !flag("bloom", &bloom)) return false;
    if (auto it = p.find("targetFrameRate"); it != p.end()) {
        if (!it->is_number_integer() || it->get<int>() <= 0) {
            if (error)
                *error = "quality preset " + std::to_string(index) +
                         " \"targetFrameRate\" must be a whole number above zero";
            return false;
        }
        fps = it->get<int>();
    }
    // Everything has been checked by now, so a bad preset returns earlier and leaves the previous
    // settings whole.
    RenderSettings::shadowsEnabled = shadows;
    RenderSettings::bloomEnabled = bloom;
    targetFrameRate_ = fps;
    level_ = index;
    return true;
}

// The first match wins when names repeat. If nothing matches, the error lists the known names.
bool QualitySettings::SetQualityLevel(const std::string& name, std::string* error) {
    std::vector<std::string> all = names();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == name) return SetQualityLevel(static_cast<int>(i), error);
    if (error) {
        std::string list;
        for (const std::string& n : all) list += (list.empty() ? "" : ", ") + n;
        *error = "there is no quality preset \"" + name + "\" (" + (list.empty() ? "none are set" : list) + ")";
    }
    return false;
}

}  // namespace nr
