#pragma once
#include <memory>

namespace nr {

class Object;

// Shared between an object and every reference to it; emptied when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

// A checked reference to a GameObject or Component: reads as empty once the target is destroyed,
// never dangles. Copyable and cheap; compares by target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Object.h
    template <class U>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace nr
