/*
 * Lets a test read back by level what other code logs through spdlog's default logger. The sink
 * appends each message under a mutex, and readers copy the lines out under the same one, so
 * logging threads and the test may overlap. Captures that nest must end in reverse order, because
 * each puts back the logger it found.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace nr::test {

// Replaces spdlog's default logger with one that records every line, for as long as it lives.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture() : sink_(std::make_shared<Sink>()), previous_(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink_);
        // A new spdlog logger starts at info and would drop debug and trace lines before they
        // reached the sink.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The recorded lines at exactly `level`.
    std::vector<std::string> At(spdlog::level::level_enum level) const {
        std::lock_guard<std::mutex> lock(sink_->linesMutex);
        std::vector<std::string> out;
        for (const Line& l : sink_->lines)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> Warnings() const { return At(spdlog::level::warn); }
    std::vector<std::string> Errors() const { return At(spdlog::level::err); }
    void Clear() {
        std::lock_guard<std::mutex> lock(sink_->linesMutex);
        sink_->lines.clear();
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        // The base class locks its own mutex only around sink calls; At and Clear come from
        // outside and need this one.
        std::mutex linesMutex;
        std::vector<Line> lines;

    protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::lock_guard<std::mutex> lock(linesMutex);
            // The payload is only a view of the message, so the text is copied.
            lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
        }
        void flush_() override {}
    };

    std::shared_ptr<Sink> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace nr::test
