// Particle emission, lifetime, gravity and play state.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Fixture with one ParticleSystem whose time is mostly moved by direct Simulate calls, so each
// test knows exactly how many seconds have passed. Only the activation check lets the world step
// it.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        GameObject* go = world_->CreateObject("Fx");
        // Switched off before the component is added, so play on awake can't start it; the last
        // test switches the object on to see that happen.
        go->SetActive(false);
        ps_ = go->AddComponent<ParticleSystem>();
        ps_->randomSeed = 3;
        // With no randomness every particle lives exactly 1 s, which lets the tests work out
        // counts from the rate and the elapsed time.
        ps_->main.randomness = 0;
        ps_->main.startLifetime = 1;
        ps_->main.startSpeed = 2;
    }
    void Run(float seconds, float dt = 0.01f) {
        // Rounded, because a float quotient can land just under a whole number and a plain cast
        // would then drop a step.
        int steps = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < steps; ++i) ps_->Simulate(dt);
    }
    test::TestWorld world_;
    ParticleSystem* ps_ = nullptr;
};

TEST_F(ParticleSystemTest, RateBurstsAndLifetime) {
    ps_->emission.rateOverTime = 50;
    ps_->emission.bursts = {{0.0f, 20}};
    ps_->Play();
    ps_->Simulate(0.01f);
    // 50 per second over 0.01 s is half a particle, so only the burst shows.
    EXPECT_EQ(ps_->particleCount(), 20) << "the burst at time 0, no whole rate particle yet";
    Run(0.5f);
    // At 0.51 s the rate has given 50 * 0.51 = 25.5 particles, hence the tolerance of 1.
    EXPECT_NEAR(ps_->particleCount(), 20 + 25, 1);
    Run(0.6f);
    // The burst has died (1 s lifetime); the last second of the rate is alive.
    EXPECT_NEAR(ps_->particleCount(), 50, 2);
    EXPECT_TRUE(ps_->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndNonLoopingSystemsEnd) {
    ps_->emission.rateOverTime = 100;
    ps_->main.loop = false;
    ps_->main.duration = 0.5f;
    ps_->Play();
    Run(0.5f);
    EXPECT_FALSE(ps_->isEmitting());
    int n = ps_->particleCount();
    EXPECT_NEAR(n, 50, 2);
    Run(0.2f);
    EXPECT_EQ(ps_->particleCount(), n) << "no new particles after the duration, none dead yet";
    EXPECT_TRUE(ps_->isPlaying());
    Run(0.5f);
    // At 1.2 s, particles born before 0.2 s have passed their 1 s lifetime: 100 * 0.2 = 20 of
    // them.
    EXPECT_NEAR(ps_->particleCount(), n - 20, 2) << "those born in the first 0.2 s are gone";
    Run(1.0f);
    EXPECT_EQ(ps_->particleCount(), 0);
    // A non-looping system stops playing by itself, once emission is over and the last particle is
    // dead.
    EXPECT_FALSE(ps_->isPlaying());

    ps_->main.loop = true;
    ps_->Play();
    Run(0.3f);
    ps_->Stop();
    EXPECT_GT(ps_->particleCount(), 0);
    EXPECT_TRUE(ps_->isPlaying()) << "still playing while stopped particles live";
    // Passing true also removes the living particles, so playing ends at once instead of when they
    // die out.
    ps_->Stop(true);
    EXPECT_EQ(ps_->particleCount(), 0);
    EXPECT_FALSE(ps_->isPlaying());
}

TEST_F(ParticleSystemTest, EmitCapsGravityAndActivation) {
    ps_->main.maxParticles = 30;
    ps_->emission.enabled = false;
    // Emit works with the emission module disabled, and what exceeds maxParticles is dropped: 50
    // asked for, 30 made.
    ps_->Emit(50);
    EXPECT_EQ(ps_->particleCount(), 30);

    ps_->Clear();
    // No speed and no spawn radius, so gravity alone moves the particle away from the emitter.
    ps_->main.startSpeed = 0;
    ps_->shape.radius = 0;
    ps_->main.gravityModifier = 1;
    ps_->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps_->Emit(1);
    Run(0.5f);
    ASSERT_EQ(ps_->particleCount(), 1);
    // Free fall, -g * t * t / 2 with t = 0.5, gives about -1.23. The tolerance covers the error of
    // integrating in 0.01 s steps, about 0.025.
    EXPECT_NEAR(ps_->particles()[0].position.y, -0.5f * 9.81f * 0.25f, 0.05f);

    // Play on awake starts when the object is switched on; switching off clears it.
    ps_->Clear();
    // Stopped and empty, so the playing state and the particles seen below can only come from the
    // activation.
    ps_->Stop();
    ps_->emission.enabled = true;
    ps_->gameObject()->SetActive(true);
    EXPECT_TRUE(ps_->isPlaying());
    world_.Step(30);
    EXPECT_GT(ps_->particleCount(), 0);
    ps_->gameObject()->SetActive(false);
    EXPECT_EQ(ps_->particleCount(), 0);
}

}  // namespace
}  // namespace nr
