#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/object/ActionArg.h"

namespace nr {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until, Child, FixedStep } kind = Kind::NextFrame;
    double until = 0.0;               // clock value at which the wait ends
    std::function<bool()> condition;  // for Until
    std::coroutine_handle<> child;    // for Child: the nested routine
};

// A timed routine: a C++20 coroutine returning Routine. Inside, co_await one of
// NextFrame{}, WaitForSeconds{t}, WaitForSecondsRealtime{t}, WaitUntil{pred}, WaitWhile{pred},
// WaitForFixedUpdate{} or another Routine (runs it to completion first).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<> parent;
        bool finished = false;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child: the caller resumes after it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> caller) noexcept {
        caller.promise().wait.kind = RoutineWait::Kind::Child;
        caller.promise().wait.child = handle_;
        handle_.promise().parent = caller;
    }
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a running routine for StopCoroutine.
struct RoutineHandle {
    std::shared_ptr<bool> alive;  // false once the routine finished or was stopped
    uint64_t id = 0;
    bool running() const { return alive && *alive; }
};

namespace detail {
double ScaledClock();
double RealClock();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = {RoutineWait::Kind::FixedStep, 0, {}, {}};
    }
    void await_resume() const noexcept {}
};

// Waits seconds of scaled game time (stands still while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = {RoutineWait::Kind::ScaledSeconds, detail::ScaledClock() + seconds, {}, {}};
    }
    void await_resume() const noexcept {}
};

// Waits seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = {RoutineWait::Kind::RealSeconds, detail::RealClock() + seconds, {}, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = {RoutineWait::Kind::Until, 0, predicate, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        auto p = predicate;
        h.promise().wait = {RoutineWait::Kind::Until, 0, [p] { return !p(); }, {}};
    }
    void await_resume() const noexcept {}
};

}  // namespace nr
