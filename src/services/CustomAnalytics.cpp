/*
 * Turns level starts and ends into event texts, logs each at debug level and hands it to the one
 * listener, if set. The per-mode calls differ only in the prefix they pass to Level, which sends
 * the progression event before the design event. The listener is static, so all callers share it,
 * and it runs inside the reporting call.
 */
#include "services/CustomAnalytics.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/object/StaticReset.h"

namespace nr {

std::function<void(const std::string&)> CustomAnalytics::onEvent;

NR_STATIC_RESET(CustomAnalyticsListener, { CustomAnalytics::onEvent = nullptr; });

void CustomAnalytics::Progression(int status, const std::string& name) {
    spdlog::debug("Analytics: progression {} {}", status, name);
    if (onEvent) onEvent("progression " + std::to_string(status) + " " + name);
}

void CustomAnalytics::eventMessage(std::string eventName) {
    // The name is a by-value copy, so the caller's string keeps its spaces: "Open Shop" goes out
    // as "design Open_Shop".
    std::replace(eventName.begin(), eventName.end(), ' ', '_');
    spdlog::debug("Analytics: {}", eventName);
    if (onEvent) onEvent("design " + eventName);
}

// Progression "PREFIXn" with status start / complete / fail, then design event
// "PREFIXL_n_S" / "_C" / "_F".
void CustomAnalytics::Level(bool start, bool complete, const std::string& prefix, int levNum) {
    std::string n = std::to_string(levNum);
    // start wins over complete, so false for both means a failed level: FMEndLevel(false, 7) sends
    // "progression 3 FM_7", then "design FM_L_7_F".
    Progression(start ? Start : (complete ? Complete : Fail), prefix + n);
    eventMessage(prefix + "L_" + n + (start ? "_S" : (complete ? "_C" : "_F")));
}

void CustomAnalytics::StartLevel(int levNum) { Level(true, false, "", levNum); }
void CustomAnalytics::EndLevel(bool complete, int levNum) { Level(false, complete, "", levNum); }
void CustomAnalytics::FMStartLevel(int levNum) { Level(true, false, "FM_", levNum); }
void CustomAnalytics::FMEndLevel(bool complete, int levNum) { Level(false, complete, "FM_", levNum); }
void CustomAnalytics::IMStartLevel(int levNum) { Level(true, false, "IM_", levNum); }
void CustomAnalytics::IMEndLevel(bool complete, int levNum) { Level(false, complete, "IM_", levNum); }
void CustomAnalytics::MMStartLevel(int levNum) { Level(true, false, "MM_", levNum); }
void CustomAnalytics::MMEndLevel(bool complete, int levNum) { Level(false, complete, "MM_", levNum); }

}  // namespace nr
