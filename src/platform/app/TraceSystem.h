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
    // Reads the value of one trace now; null when there is nothing to read. `badKey` is set
    // when the component is there but a key after the field's name is not.
    static nlohmann::json Sample(const std::string& trace, bool* badKey = nullptr);
    // Whether the trace names a registered component type and one of its fields; the reason in
    // *error when not.
    static bool Check(const std::string& trace, std::string* error);

private:
    struct Track {
        std::string trace;
        nlohmann::json samples = nlohmann::json::array();
        bool warned = false;
    };
    std::vector<Track> tracks_;
};

}  // namespace nr
