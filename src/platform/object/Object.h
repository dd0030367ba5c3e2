#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/object/Ref.h"

namespace nr {

class World;

// Base of GameObject and Component: a name, an identity, a life token for checked references
// and deferred destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint64_t GetInstanceID() const { return id_; }
    // True once destruction was requested (it happens at the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    // Requests destruction at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* target, float delay = 0.0f);
    static void Destroy(const Ref<Object>& target, float delay = 0.0f) { Destroy(target.get(), delay); }
    // Marks a root object (or the root of a component's object) to survive scene changes.
    static void DontDestroyOnLoad(Object* target);

protected:
    friend class World;
    std::shared_ptr<LifeToken> token_;
    uint64_t id_ = 0;
    uint64_t destroyMark_ = 0;  // the world's tree-destroy count when destruction was requested
    bool destroyPending_ = false;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (target) {
        token_ = static_cast<const Object*>(target)->lifeToken();
        ptr_ = target;
    }
}

// True when the reference is set and its target still alive (and not pending destruction).
template <class T>
bool IsAlive(const Ref<T>& r) {
    T* p = r.get();
    return p && !static_cast<const Object*>(p)->IsDestroyPending();
}

}  // namespace nr
