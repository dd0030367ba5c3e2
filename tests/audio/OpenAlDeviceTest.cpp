#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSynth.h"
#include "platform/backend/openal/OpenAlAudioDevice.h"

namespace nr {
namespace {

// Runs against OpenAL Soft's silent "null" output (ALSOFT_DRIVERS=null in the test environment):
// real sources and buffers, no sound card needed.
class OpenAl : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = OpenAlAudioDevice::Open(&error, 2);
        if (!device) GTEST_SKIP() << "no OpenAL device: " << error;
    }
    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAl, VoicesPlayPauseStopAndRecycle) {
    using State = AudioDevice::VoiceState;
    AudioClipRef clip = AudioSynth::Engine(AudioSynth::EngineNote::Low);
    VoiceParams loop;
    loop.loop = true;
    auto a = device->Play(clip, loop, 0.25f, {});
    ASSERT_NE(a, AudioDevice::kNoVoice);
    EXPECT_EQ(device->State(a), State::Playing);
    EXPECT_GE(device->Offset(a), 0.2f);
    device->Pause(a);
    EXPECT_EQ(device->State(a), State::Paused);
    device->Resume(a);
    EXPECT_EQ(device->State(a), State::Playing);

    auto b = device->Play(clip, loop, 0.0f, {});
    ASSERT_NE(b, AudioDevice::kNoVoice);
    EXPECT_EQ(device->bufferCount(), 1);                                   // one upload per clip
    EXPECT_EQ(device->Play(clip, loop, 0.0f, {}), AudioDevice::kNoVoice);  // both voices busy

    device->Stop(a);
    EXPECT_EQ(device->State(a), State::Stopped);
    auto c = device->Play(clip, loop, 0.0f, {});
    ASSERT_NE(c, AudioDevice::kNoVoice);
    EXPECT_NE(c, a);
    EXPECT_EQ(device->State(a), State::Stopped);  // the old handle does not reach the reused voice
    device->Pause(a);
    EXPECT_EQ(device->State(c), State::Playing);
}

TEST_F(OpenAl, BuffersGoWithTheirClips) {
    {
        AudioClipRef clip = AudioSynth::Click();
        auto v = device->Play(clip, {}, 0.0f, {});
        ASSERT_NE(v, AudioDevice::kNoVoice);
        device->Stop(v);
    }
    device->Tick(0.0f);
    EXPECT_EQ(device->bufferCount(), 0);
}

}  // namespace
}  // namespace nr
