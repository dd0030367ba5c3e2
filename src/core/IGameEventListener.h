#pragma once
#include <memory>

namespace nr {

// Something that reacts when an event channel it registered on is raised. Each listener owns a
// handle that event channels hold instead of the listener itself, so a channel never calls a
// listener that no longer exists (the handle then reads as empty).
class IGameEventListener {
public:
    IGameEventListener() : handle_(std::make_shared<IGameEventListener*>(this)) {}
    // A copy is a new listener: it is registered nowhere.
    IGameEventListener(const IGameEventListener&) : IGameEventListener() {}
    IGameEventListener& operator=(const IGameEventListener&) { return *this; }
    virtual ~IGameEventListener() { *handle_ = nullptr; }

    virtual void OnEventRaised() = 0;

    const std::shared_ptr<IGameEventListener*>& listenerHandle() const { return handle_; }

private:
    std::shared_ptr<IGameEventListener*> handle_;
};

}  // namespace nr
