// World: timed calls (Invoke) and routines (StartCoroutine).
#include "platform/object/World.h"

#include <algorithm>

#include "platform/object/Debug.h"
#include "platform/object/Time.h"

namespace nr {

// ---- timed calls ----

void World::AddInvoke(Component* owner, const std::string& name, std::function<void()> fn, float delay, float rate,
                      bool repeating) {
    // Lets teardown skip searching the timer and routine lists for components that never used
    // either.
    if (owner) owner->hadTimers_ = true;
    Invocation inv;
    inv.owner = owner;
    inv.name = name;
    inv.fn = std::move(fn);
    inv.due = Time::time + std::max(0.0f, delay);
    inv.rate = rate;
    inv.repeating = repeating;
    invokes_.push_back(std::move(inv));
}

void World::CancelInvokes(Component* owner, const std::string* name) {
    // Only marks entries, because a callback may cancel while RunTimers is walking invokes_; that
    // method erases them after its loop.
    for (auto& i : invokes_)
        if (i.owner.get() == owner && (!name || i.name == *name)) i.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.owner.get() == owner && (!name || i.name == *name)) return true;
    return false;
}

// ---- routines ----

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to reach the typed handlers. Returning normally then takes the coroutine to its
        // final suspend point, so the exception does not reach the frame loop.
        throw;
    } catch (const std::exception& e) {
        Debug::Errorf("A timed routine failed: {}", e.what());
    } catch (...) {
        Debug::LogError("A timed routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptied so that only one Routine destroys the coroutine frame.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    RoutineHandle h;
    if (owner) owner->hadTimers_ = true;
    Routine::Handle handle = routine.release();
    if (!handle) return h;
    if (!owner || !owner->isActiveAndEnabled()) {
        Debug::LogWarning("StartCoroutine on an inactive or disabled component is ignored");
        handle.destroy();
        return h;
    }
    RoutineEntry e;
    e.owner = owner;
    e.handle = handle;
    e.current = handle;
    // Shared with the returned handle, which can thus see the end even after the entry is moved or
    // erased.
    e.alive = std::make_shared<bool>(true);
    e.id = ++nextRoutineId_;
    h.alive = e.alive;
    h.id = e.id;
    // Runs up to the first wait before StartRoutine returns; a routine that ends without waiting
    // is never stored.
    Resume(e);
    if (*e.alive) routines_.push_back(std::move(e));
    return h;
}

// current is the innermost routine, handle the outermost. If A waits on child B and B waits for a
// frame, current stays at B; the next call resumes B, and when B finishes, A goes on within that
// same call.
void World::Resume(RoutineEntry& e) {
    // Runs the innermost routine until it waits; descends into children and returns to
    // parents as they finish, all within this call.
    for (;;) {
        Routine::Handle cur = e.current;
        // Cleared so that the wait read after resume() is not left over from the previous one.
        cur.promise().wait = {};
        cur.resume();
        if (cur.promise().finished) {
            if (cur == e.handle) {
                *e.alive = false;
                e.handle.destroy();
                e.handle = {};
                return;
            }
            e.current = Routine::Handle::from_address(cur.promise().parent.address());
            continue;  // resume the parent right away
        }
        RoutineWait& w = cur.promise().wait;
        if (w.kind == RoutineWait::Kind::Child) {
            e.current = Routine::Handle::from_address(w.child.address());
            continue;
        }
        e.waitFrame = Time::frameCount;
        return;
    }
}

void World::KillRoutine(RoutineEntry& e) {
    if (e.alive) *e.alive = false;
    if (e.handle) e.handle.destroy();
    // An empty handle marks the entry as dead. TickRoutines erases it after its loop, so indexes
    // stay valid meanwhile.
    e.handle = {};
}

void World::StopRoutine(const RoutineHandle& h) {
    for (auto& e : routines_)
        if (e.id == h.id && e.handle) KillRoutine(e);
}

void World::StopRoutines(Component* owner) {
    for (auto& e : routines_)
        if (e.owner.get() == owner && e.handle) KillRoutine(e);
}

void World::TickRoutines(bool fixedStep) {
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        // An owner found disabled here loses its routines for good; enabling it again does not
        // resume them.
        if (!owner || owner->destroyPending_ || !owner->isActiveAndEnabled()) {
            KillRoutine(e);
            continue;
        }
        const RoutineWait& w = e.current.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                // Without the frame check, a routine that began waiting in Update would go on in
                // RunTimers of the same frame. One that waits from frame 10 resumes in frame 11.
                ready = !fixedStep && Time::frameCount > e.waitFrame;
                break;
            case RoutineWait::Kind::FixedStep:
                ready = fixedStep;
                break;
            case RoutineWait::Kind::ScaledSeconds:
                ready = !fixedStep && Time::time >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = !fixedStep && Time::unscaledTime >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::Until:
                ready = !fixedStep && w.condition && w.condition();
                break;
            // Resume descends until the innermost wait is of another kind, so it does not leave
            // current on this one.
            case RoutineWait::Kind::Child:
                ready = false;
                break;
        }
        if (ready) {
            // Resume may start further routines and so reallocate routines_; it therefore works on
            // a local entry, not on a reference into the vector.
            RoutineEntry copy = std::move(routines_[i]);
            Resume(copy);
            routines_[i] = std::move(copy);
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
}

}  // namespace nr
