#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"
#include "platform/render/Bounds.h"
#include "platform/render/Texture.h"

namespace nr {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Cone = 0, Sphere = 1, Box = 2 };

// A camera-facing billboard effect (dust, sparks, exhaust flames, confetti). Particles are born
// on the emitter's shape, fly at the start speed along the shape's directions, fall with
// gravity scaled by `gravityModifier`, and fade and shrink over their lifetime.
class ParticleSystem : public Component {
    NR_COMPONENT(ParticleSystem, Component);

public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
        static void Reflect(StructBuilder<Burst>& b);
    };
    struct MainModule {
        float duration = 5;  // seconds per cycle
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 2;  // seconds
        float startSpeed = 5;     // metres per second
        float startSize = 0.5f;   // metres
        Color startColor = Color::white();
        float startRotation = 0;    // degrees; each particle gets a random angle up to this
        float randomness = 0.2f;    // +- fraction applied to lifetime, speed and size
        float gravityModifier = 0;  // multiples of 9.81 m/s^2 downwards
        int maxParticles = 500;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        static void Reflect(StructBuilder<MainModule>& b);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
        static void Reflect(StructBuilder<EmissionModule>& b);
    };
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;  // cone half-angle, degrees; emits along the object's +Z
        float radius = 0.2f;
        Vector3 boxSize{1, 1, 1};
        static void Reflect(StructBuilder<ShapeModule>& b);
    };
    struct LifetimeModule {
        bool enabled = true;
        Color endColor{1, 1, 1, 0};  // multiplies the start colour at the end of life
        float endSize = 1;           // multiplies the start size at the end of life
        static void Reflect(StructBuilder<LifetimeModule>& b);
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color = Color::white();
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LifetimeModule lifetime;
    bool additive = false;  // glows (fire, sparks) instead of covering (dust, smoke)
    TexturePtr texture;     // null: a soft disc
    int randomSeed = 0;     // 0: a different stream per system

    void Play();
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    void StopEmitting();
    void Pause();
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the effect by dt seconds (the frame loop does this after the game's late calls).
    void Simulate(float dt);
    // World-space box around the live particles.
    Bounds bounds() const;
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static std::vector<ParticleSystem*> ActiveSystems();

private:
    void Spawn(int count);
    float Rand01();
    static ActiveList<ParticleSystem>& Active();
    int activeSlot_ = -1;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    Bounds bounds_;
};

}  // namespace nr
