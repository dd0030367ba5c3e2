#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"

namespace nr {

class Component;

// Samples component fields after every fixed step for --trace: "[PATH:]Component.field".
class TraceSystem : public WorldSystem {
public:
    explicit TraceSystem(const std::vector<std::string>& traces);
    void FixedStep(float dt) override;
    // {"Component.field": [[t, v], ...]} keyed by the trace as written.
    nlohmann::json Result() const;
    // Reads the value of one trace now; null when there is nothing to read.
    static nlohmann::json Sample(const std::string& trace);

private:
    struct Track {
        std::string trace;
        nlohmann::json samples = nlohmann::json::array();
    };
    std::vector<Track> tracks_;
};

}  // namespace nr
