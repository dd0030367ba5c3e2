/*
 * Forks a child that reports over a pipe, then kills it and collects what it managed to say. Read
 * and Kill share ReadUntil, one with a deadline and the other without. After Kill, pid_ is -1, so
 * the destructor has only the pipe left to close.
 */
#include "testkit/KillHarness.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nr::test {

std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    // Without the create flag a missing file is an error, not a new empty database. Write access
    // lets SQLite roll back a journal left by a killed writer.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return "cannot open";
    }
    sqlite3_stmt* st = nullptr;
    std::string result = "no result";
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return result;
}

KilledChild::KilledChild(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(6);
    }
    // The parent must drop its own write end, or the pipe would never reach end of file and the
    // read in Kill would hang.
    close(fds[1]);
    fd_ = fds[0];
}

KilledChild::~KilledChild() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

void KilledChild::Read(std::vector<int>& reports, Clock::time_point deadline, bool untilFirst) {
    ReadUntil(reports, deadline, untilFirst);
}

void KilledChild::ReadUntil(std::vector<int>& reports, std::optional<Clock::time_point> deadline, bool untilFirst) {
    if (fd_ < 0) return;
    for (;;) {
        int timeout = -1;
        if (deadline) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return;
            timeout = static_cast<int>(left);
        }
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) {
            // After a timeout or an interrupted poll, the time left is worked out again and ends
            // the loop.
            if (deadline) continue;
            return;
        }
        int v = 0;
        ssize_t n = read(fd_, &v, sizeof v);
        if (n == 0) return;
        if (n != static_cast<ssize_t>(sizeof v)) {
            ADD_FAILURE() << "a report was not one whole int (read returned " << n << ")";
            return;
        }
        reports.push_back(v);
        if (untilFirst) return;
    }
}

std::string KilledChild::Kill(std::vector<int>& reports) {
    if (pid_ <= 0) return "not started";
    if (kill(pid_, SIGKILL) != 0) return "kill failed";
    // The pipe still holds what was written before the child died, and end of file stops this
    // read.
    ReadUntil(reports, std::nullopt, false);
    int status = 0;
    pid_t reaped = waitpid(pid_, &status, 0);
    pid_ = -1;
    if (reaped <= 0) return "not reaped";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
    return "stopped by itself, status " + std::to_string(status);
}

}  // namespace nr::test
