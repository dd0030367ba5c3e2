#pragma once
#include <functional>
#include <string>

namespace nr {

// Level progress reports of every mode. Each operation sends one progression event and one
// design event; until the analytics service is wired in, both go to the log at debug level.
class CustomAnalytics {
public:
    // Progression statuses as the analytics service numbers them.
    static constexpr int Start = 1;
    static constexpr int Complete = 2;
    static constexpr int Fail = 3;

    // Receives every event as it is sent ("progression STATUS NAME", "design NAME"); empty
    // unless a test or the analytics service listens.
    static std::function<void(const std::string& event)> onEvent;

    static void eventMessage(std::string eventName);

    static void StartLevel(int levNum);
    static void EndLevel(bool complete, int levNum);
    static void FMStartLevel(int levNum);
    static void FMEndLevel(bool complete, int levNum);
    static void IMStartLevel(int levNum);
    static void IMEndLevel(bool complete, int levNum);
    static void MMStartLevel(int levNum);
    static void MMEndLevel(bool complete, int levNum);

private:
    static void Progression(int status, const std::string& name);
    static void Level(bool start, bool complete, const std::string& prefix, int levNum);
};

}  // namespace nr
