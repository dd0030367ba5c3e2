/*
 * Sends the game's messages to spdlog and keeps copies in memory by severity. Once InstallRecorder
 * has run, whatever reaches spdlog's default logger also passes through RecordingSink into one
 * shared record, which the accessors expose and ClearRecorded empties.
 */
#include "platform/object/Debug.h"

#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace nr {

namespace {
struct Recorded {
    std::mutex mutex;
    std::vector<std::string> info, warnings, errors;
};
Recorded& Rec() {
    static Recorded r;
    return r;
}

class RecordingSink : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string text(msg.payload.data(), msg.payload.size());
        auto& r = Rec();
        // The sink's own mutex does not cover ClearRecorded, so both take the record's mutex.
        std::lock_guard<std::mutex> lock(r.mutex);
        // Critical messages count as errors. Info stops at 10000 entries to bound memory, and
        // lower levels are not kept.
        if (msg.level >= spdlog::level::err) r.errors.push_back(text);
        else if (msg.level == spdlog::level::warn) r.warnings.push_back(text);
        else if (msg.level == spdlog::level::info && r.info.size() < 10000) r.info.push_back(text);
    }
    void flush_() override {}
};
}  // namespace

void Debug::InstallRecorder() {
    static bool installed = false;
    // A second sink would record every message twice.
    if (installed) return;
    installed = true;
    auto logger = spdlog::default_logger();
    logger->sinks().push_back(std::make_shared<RecordingSink>());
}

// Passing the text as an argument keeps braces in it from being read as format fields.
void Debug::Log(const std::string& msg) { spdlog::info("{}", msg); }
void Debug::LogWarning(const std::string& msg) { spdlog::warn("{}", msg); }
void Debug::LogError(const std::string& msg) { spdlog::error("{}", msg); }

// Refers to the live list, which later messages and ClearRecorded change; copy it to keep a
// snapshot.
const std::vector<std::string>& Debug::RecordedWarnings() { return Rec().warnings; }
const std::vector<std::string>& Debug::RecordedErrors() { return Rec().errors; }
const std::vector<std::string>& Debug::RecordedInfo() { return Rec().info; }

void Debug::ClearRecorded() {
    auto& r = Rec();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.info.clear();
    r.warnings.clear();
    r.errors.clear();
}

}  // namespace nr
