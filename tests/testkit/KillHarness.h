#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nr::test {

// PRAGMA integrity_check of a SQLite file: "ok" when it is sound, "cannot open" when it does
// not open.
std::string IntegrityCheck(const std::filesystem::path& db);

// A forked child to be killed with SIGKILL at a moment of the parent's choosing. The child
// reports progress as ints over a pipe, each one written whole once what it stands for is done;
// the parent reads them until it kills the child, and afterwards checks that all it was told
// survived.
class KilledChild {
public:
    using Clock = std::chrono::steady_clock;

    // Forks; the child runs `body` with the pipe's write end and is ended if it returns.
    explicit KilledChild(const std::function<void(int reportFd)>& body);
    // Kills and reaps a child still running; closes the pipe.
    ~KilledChild();
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    // False when the pipe or the fork failed.
    bool started() const { return pid_ > 0; }

    // Reads reports into `reports` until `deadline`, or only until the first with `untilFirst`.
    void Read(std::vector<int>& reports, Clock::time_point deadline, bool untilFirst = false);

    // Kills the child with SIGKILL, reads what it reported before it died and reaps it. Returns
    // an empty string when the signal ended it, else how it ended.
    std::string Kill(std::vector<int>& reports);

private:
    void ReadUntil(std::vector<int>& reports, std::optional<Clock::time_point> deadline, bool untilFirst);

    pid_t pid_ = -1;
    int fd_ = -1;
};

}  // namespace nr::test
