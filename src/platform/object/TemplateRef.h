#pragma once
#include <string>

namespace nr {

// Names an object template in assets/templates/ ("bikes/bike0" is
// assets/templates/bikes/bike0.json). Empty means none.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace nr
