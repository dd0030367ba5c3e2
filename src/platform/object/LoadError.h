#pragma once
#include <stdexcept>
#include <string>

namespace nr {

// A broken scene, template or settings file: the message names file, object path, component
// and field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nr
