/*
 * Runs a particle effect on the CPU, from emission to the world-space box around the live
 * particles. Play, Stop, Pause and Emit mostly set state flags, and Simulate, called from
 * LateUpdate, does the work: it spends the start delay, spawns from rate and bursts, then ages and
 * moves the particles and refits the box. playing_ means there is something to simulate, while
 * emitting_ means new particles are still due, so a system can play on without emitting until its
 * last particle dies. Particle positions stay in the simulation space, and WorldPosition converts
 * them.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/render/RenderCodecs.h"

namespace nr {

namespace {
// Counts the systems seeded without a randomSeed, so each gets a different seed. After a reset,
// the same order of first draws gives the same seeds again.
uint32_t gSeedCounter = 0;
NR_STATIC_RESET(ParticleSystemSeeds, { gSeedCounter = 0; });
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::Burst::Reflect(StructBuilder<Burst>& b) {
    b.Field("time", &Burst::time);
    b.Field("count", &Burst::count);
}

void ParticleSystem::MainModule::Reflect(StructBuilder<MainModule>& b) {
    b.Field("duration", &MainModule::duration);
    b.Field("loop", &MainModule::loop);
    b.Field("startDelay", &MainModule::startDelay);
    b.Field("startLifetime", &MainModule::startLifetime);
    b.Field("startSpeed", &MainModule::startSpeed);
    b.Field("startSize", &MainModule::startSize);
    b.Field("startColor", &MainModule::startColor);
    b.Field("startRotation", &MainModule::startRotation);
    b.Field("randomness", &MainModule::randomness);
    b.Field("gravityModifier", &MainModule::gravityModifier);
    b.Field("maxParticles", &MainModule::maxParticles);
    b.Field("playOnAwake", &MainModule::playOnAwake);
    b.Field("useUnscaledTime", &MainModule::useUnscaledTime);
    b.Field("simulationSpace", &MainModule::simulationSpace);
}

void ParticleSystem::EmissionModule::Reflect(StructBuilder<EmissionModule>& b) {
    b.Field("enabled", &EmissionModule::enabled);
    b.Field("rateOverTime", &EmissionModule::rateOverTime);
    b.Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Reflect(StructBuilder<ShapeModule>& b) {
    b.Field("shapeType", &ShapeModule::shapeType);
    b.Field("angle", &ShapeModule::angle);
    b.Field("radius", &ShapeModule::radius);
    b.Field("boxSize", &ShapeModule::boxSize);
}

void ParticleSystem::LifetimeModule::Reflect(StructBuilder<LifetimeModule>& b) {
    b.Field("enabled", &LifetimeModule::enabled);
    b.Field("endColor", &LifetimeModule::endColor);
    b.Field("endSize", &LifetimeModule::endSize);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    // The numbers repeat the enum values declared in the header, so both must change together.
    EnumNames<ParticleSystemSimulationSpace>::Set({{"Local", 0}, {"World", 1}});
    EnumNames<ParticleSystemShapeType>::Set({{"Cone", 0}, {"Sphere", 1}, {"Box", 2}});
    t.Field("main", &ParticleSystem::main);
    t.Field("emission", &ParticleSystem::emission);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("additive", &ParticleSystem::additive);
    t.Field("texture", &ParticleSystem::texture);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Method("Play", &ParticleSystem::Play);
    // Bound to the wrapper without parameters, so "Stop" called by name lets live particles
    // finish.
    t.Method("Stop", &ParticleSystem::StopEmitting);
    t.Method("Pause", &ParticleSystem::Pause);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

ActiveList<ParticleSystem>& ParticleSystem::Active() {
    static ActiveList<ParticleSystem> list;
    return list;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    Active().Remove(activeSlot_, [](ParticleSystem* p) -> int& { return p->activeSlot_; });
}

// Lists the enabled systems of the current world, or of every world when none is current.
std::vector<ParticleSystem*> ParticleSystem::ActiveSystems() {
    World* w = World::Current();
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* p : Active().items())
        if (!w || p->gameObject()->world() == w) out.push_back(p);
    return out;
}

void ParticleSystem::OnEnable() {
    Active().Add(this, activeSlot_);
    if (main.playOnAwake) Play();
}

// Clearing also drops any pause, so a later OnEnable with playOnAwake starts a new cycle instead
// of resuming the old one.
void ParticleSystem::OnDisable() {
    Active().Remove(activeSlot_, [](ParticleSystem* p) -> int& { return p->activeSlot_; });
    Stop(true);
}

void ParticleSystem::LateUpdate() { Simulate(main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

// Seeds the generator on the first draw only, so changing randomSeed after that has no effect, and
// Play continues the stream rather than restarting it.
float ParticleSystem::Rand01() {
    if (!seeded_) {
        rng_.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : 0x9E3779B9u + ++gSeedCounter * 7919u);
        seeded_ = true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
}

// On a paused system this only resumes, keeping cycle time and delay. While already emitting it
// does nothing. Otherwise it starts a new cycle, delay included, and particles still alive from
// before are kept.
void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    delayLeft_ = std::max(main.startDelay, 0.0f);
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::StopEmitting() { Stop(false); }

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) Clear();
    // Checked after the optional clear, so Stop(true) ends playback at once. With particles left,
    // playing_ stays set and Simulate drops it when the last one dies.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

// Removes the particles but leaves the playback flags alone, so an emitting system goes on
// spawning. The box shrinks to a point at the emitter.
void ParticleSystem::Clear() {
    particles_.clear();
    bounds_ = Bounds(transform() ? transform()->position() : Vector3{}, Vector3::zero());
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
    if (!playing_) {
        // Emitted particles live out their time even though the system is not emitting.
        playing_ = true;
        emitting_ = false;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p.position;
    return transform()->TransformPoint(p.position);
}

// Adds up to count particles, limited by the room under maxParticles: with a limit of 500 and 495
// alive, a request for 20 adds 5. The excess is dropped, not postponed.
void ParticleSystem::Spawn(int count) {
    int room = std::max(main.maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Transform* t = transform();
    // Scales a value by a random factor around 1: a randomness of 0.2 turns a lifetime of 2 into
    // 1.6 to 2.4. Each call draws anew, so speed, lifetime and size vary independently.
    auto spread = [&](float v) { return v * (1 + main.randomness * (Rand01() * 2 - 1)); };
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 pos, dir;
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                // The square root spreads points evenly over the disc; a plain random radius would
                // crowd the centre. The direction below reuses the angle a, so particles lean
                // outward from the side they start on.
                float a = Rand01() * 2 * Mathf::PI, r = shape.radius * std::sqrt(Rand01());
                pos = {r * std::cos(a), r * std::sin(a), 0};
                float tilt = shape.angle * Mathf::Deg2Rad * std::sqrt(Rand01());
                dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
                break;
            }
            case ParticleSystemShapeType::Sphere: {
                // A uniform z with a uniform angle gives directions spread evenly over the sphere.
                // The max keeps rounding from putting a negative number under the square root.
                float z = Rand01() * 2 - 1, a = Rand01() * 2 * Mathf::PI, s = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {s * std::cos(a), s * std::sin(a), z};
                // The cube root fills the volume evenly, since volume grows with the cube of the
                // radius.
                pos = dir * (shape.radius * std::cbrt(Rand01()));
                break;
            }
            case ParticleSystemShapeType::Box: {
                pos = {(Rand01() - 0.5f) * shape.boxSize.x, (Rand01() - 0.5f) * shape.boxSize.y,
                       (Rand01() - 0.5f) * shape.boxSize.z};
                dir = Vector3::forward();
                break;
            }
        }
        p.velocity = dir * spread(main.startSpeed);
        p.position = pos;
        // World-space particles take the emitter's transform once, at birth, so moving the emitter
        // later leaves them behind. Local ones are stored untransformed and follow it.
        if (world) {
            p.position = t->TransformPoint(pos);
            p.velocity = t->TransformDirection(p.velocity);
        }
        p.lifetime = std::max(spread(main.startLifetime), 0.01f);
        p.size = std::max(spread(main.startSize), 0.0f);
        p.rotation = main.startRotation * Rand01();
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

// Order matters here: spawning comes first, so new particles are aged and moved by the whole dt
// too, and the box is fitted last, to the final positions. A zero dt, as when scaled time stands
// still, changes nothing.
void ParticleSystem::Simulate(float dt) {
    if (!playing_ || paused_ || dt <= 0) return;
    if (emitting_) {
        float step = dt;
        // The delay uses up part of the step and emission gets the rest: with 0.01 s of delay left
        // and a step of 0.03 s, 0.02 s is emitted.
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        if (step > 0 && delayLeft_ <= 0) {
            float duration = std::max(main.duration, 0.01f);
            float before = cycleTime_;
            float after = cycleTime_ + step;
            if (emission.enabled) {
                // Carries the fraction of a particle between steps, so low rates still emit at
                // high frame rates. At 10 per second and steps of 0.016 s the debt grows by 0.16;
                // the seventh step reaches 1.12, spawns one and keeps 0.12.
                emitDebt_ += std::max(emission.rateOverTime, 0.0f) * step;
                int n = static_cast<int>(emitDebt_);
                emitDebt_ -= static_cast<float>(n);
                Spawn(n);
                // Bursts whose time falls inside this step, across cycle wraps.
                for (float cycleStart = 0; cycleStart <= after; cycleStart += duration) {
                    for (const Burst& b : emission.bursts) {
                        float at = cycleStart + b.time;
                        // The half-open range gives a burst on a step boundary to one step only.
                        // With a duration of 5 and a burst at 0, a step from 4.99 to 5.01 fires it
                        // for the cycle that starts at 5.
                        if (at >= before && at < after) Spawn(b.count);
                    }
                    if (!main.loop) break;
                }
            }
            cycleTime_ = after;
            // A whisker of slack so a duration made of many small steps ends on its last step.
            if (cycleTime_ >= duration - 1e-4f) {
                // Keeps the overshoot, so 5.01 in a 5 s cycle becomes 0.01 and the timing does not
                // drift.
                if (main.loop) cycleTime_ = std::fmod(cycleTime_, duration);
                else emitting_ = false;
            }
        }
    }

    Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    // Local velocities are in the emitter's axes, so gravity is turned into them to keep pulling
    // down in the world when the emitter is tilted.
    if (!world && main.gravityModifier != 0) gravity = transform()->InverseTransformDirection(gravity);
    size_t live = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Packs survivors toward the front in their original order. live never passes i, so no
        // unread particle is overwritten, and the resize below cuts off the rest.
        particles_[live++] = p;
    }
    particles_.resize(live);
    if (!emitting_ && particles_.empty()) playing_ = false;

    if (particles_.empty()) {
        bounds_ = Bounds(transform()->position(), Vector3::zero());
    } else {
        Vector3 lo = WorldPosition(particles_[0]), hi = lo;
        float maxSize = 0;
        for (const Particle& p : particles_) {
            Vector3 w = world ? p.position : transform()->TransformPoint(p.position);
            lo = Vector3::Min(lo, w);
            hi = Vector3::Max(hi, w);
            // Takes the larger of start and end size, so the padding also covers particles that
            // grow with age.
            maxSize = std::max(maxSize, p.size * std::max(1.0f, lifetime.endSize));
        }
        Vector3 pad{maxSize, maxSize, maxSize};
        bounds_.SetMinMax(lo - pad, hi + pad);
    }
}

Bounds ParticleSystem::bounds() const { return bounds_; }

}  // namespace nr
