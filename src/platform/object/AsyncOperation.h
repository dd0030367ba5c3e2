#pragma once
#include <functional>

namespace nr {

// Progress of an asynchronous scene load: 0.9 once the data is loaded and built, 1 after
// activation. With allowSceneActivation false the load waits at 0.9.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;  // the scene could not be loaded; the old one stays
    std::function<void(AsyncOperation&)> completed;
};

}  // namespace nr
