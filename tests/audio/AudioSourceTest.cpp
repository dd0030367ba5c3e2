/*
 * Drives AudioSource against a null audio device with four voices, so that playback is checked
 * through voice counts, recorded sounds and voice parameters. The fixture gives the device to an
 * AudioSystem in a small world; a test sets fields on a source, calls it and steps frames of 0.1
 * s. Play, Pause and Stop show in isPlaying at once, while position, gain, pitch and the
 * listener's settings are read after a frame has carried them to the device.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "testkit/SystemWorld.h"

namespace nr {
namespace {

constexpr float kDt = 0.1f;

// A clip of `seconds` of silence at 1 kHz: lengths are exact in frames of 0.1 s.
AudioClipRef Clip(const char* name, float seconds) {
    // The cast drops any fraction of a sample and the vector fills itself with zeros: 0.5 s
    // becomes 500 silent samples, which is five frames of kDt.
    return std::make_shared<AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000)));
}

class AudioWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto dev = std::make_unique<NullAudioDevice>(4);
        // Taken before the move below, which hands ownership to the system and leaves `dev` null.
        device = dev.get();
        audio = bare.Add(std::make_unique<AudioSystem>(std::move(dev)));
        source = world->CreateObject("Bike")->AddComponent<AudioSource>();
        // Off, because it is on by default and the tests start their sounds themselves.
        source->playOnAwake = false;
    }
    void Frames(int n) { bare.Frames(n, kDt); }

    // Must stay ahead of `world`, whose initialiser reads it: members are initialised in the order
    // they are declared.
    test::SystemWorld bare;
    World* world = &bare.world();
    NullAudioDevice* device = nullptr;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioWorld, PlayRunsToTheEndOfTheClip) {
    source->clip = Clip("jump", 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());  // at once, not only after the frame
    // Four frames reach 0.4 s of the 0.5 s clip. The fifth reaches the end, which frees the voice
    // and puts the position back to 0.
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->activeVoices(), 0);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioWorld, PitchScalesPlaybackSpeed) {
    source->clip = Clip("engine", 1.0f);
    source->pitch = 2.0f;
    source->Play();
    // At double speed a 0.1 s frame covers 0.2 s of the clip: four frames make 0.8 s and the fifth
    // ends it.
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, LoopKeepsPlayingAndWraps) {
    source->clip = Clip("music", 0.3f);
    source->loop = true;
    source->Play();
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);  // 1.0 s into a 0.3 s loop
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device->activeVoices(), 0);
}

TEST_F(AudioWorld, PauseHoldsThePlaceAndUnPauseResumes) {
    source->clip = Clip("music", 1.0f);
    source->Play();
    Frames(3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds, twice the clip's length: a paused voice that still moved on would have ended by
    // now.
    Frames(20);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
    Frames(7);
    EXPECT_FALSE(source->isPlaying());
    // Play on a paused source starts over.
    source->Play();
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioWorld, OneShotsOverlapAndAreRecorded) {
    source->volume = 0.5f;
    source->clip = Clip("engine", 2.0f);
    source->loop = true;
    source->Play();
    // Set by hand, so that the start time recorded with each sound is known.
    Time::time = 3.0;
    source->PlayOneShot(Clip("landing", 0.2f), 0.8f);
    source->PlayOneShot(Clip("landing", 0.2f), 0.8f);
    EXPECT_EQ(device->activeVoices(), 3);
    ASSERT_EQ(device->played().size(), 3u);
    // Entry 0 is the loop started by Play, so entry 1 is the first one-shot. Its volume is the
    // source's times the call's: 0.5 × 0.8 = 0.4.
    const PlayedSound& p = device->played()[1];
    EXPECT_EQ(p.clip, "landing");
    EXPECT_EQ(p.source, "Bike");
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_TRUE(p.oneShot);
    EXPECT_FALSE(p.loop);
    EXPECT_DOUBLE_EQ(p.time, 3.0);
    EXPECT_TRUE(device->played()[0].loop);
    EXPECT_FALSE(device->played()[0].oneShot);
    Frames(2);
    EXPECT_EQ(device->activeVoices(), 1);  // the one-shots ended; the loop goes on
}

TEST_F(AudioWorld, OneShotAloneCountsAsPlayingAndStopEndsIt) {
    source->PlayOneShot(Clip("click", 1.0f));
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Resumed first, so that it is Stop and not the pause that ends the one-shot.
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);  // a missing clip is skipped
    EXPECT_EQ(device->activeVoices(), 0);
}

TEST_F(AudioWorld, VolumeMutePitchFollowTheFieldsEachFrame) {
    source->clip = Clip("engine", 5.0f);
    source->loop = true;
    source->Play();
    // Changed after Play on purpose: the voice already runs and picks the new values up in the
    // next frame.
    source->volume = 0.25f;
    source->pitch = 1.5f;
    Frames(1);
    AudioDevice::Voice v = 1;  // the null device numbers voices from 1
    ASSERT_NE(device->ParamsOf(v), nullptr);
    EXPECT_FLOAT_EQ(device->ParamsOf(v)->gain, 0.25f);
    EXPECT_FLOAT_EQ(device->ParamsOf(v)->pitch, 1.5f);
    source->mute = true;
    Frames(1);
    EXPECT_EQ(device->ParamsOf(v)->gain, 0.0f);
}

TEST_F(AudioWorld, ListenerVolumeAndPause) {
    AudioListener::volume = 0.3f;
    source->clip = Clip("music", 1.0f);
    source->Play();
    AudioSource* menu = world->CreateObject("Menu")->AddComponent<AudioSource>();
    menu->ignoreListenerPause = true;
    menu->clip = Clip("click", 1.0f);
    menu->Play();
    Frames(1);
    // The listener's volume goes to the device's master gain.
    EXPECT_FLOAT_EQ(device->masterGain(), 0.3f);

    AudioListener::pause = true;
    // Half a second passes: the source holds at 0.1 s, while the menu sound goes on from 0.1 to
    // 0.6 s.
    Frames(5);
    EXPECT_TRUE(source->isPlaying());  // paused by the listener, not by the game
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    EXPECT_NEAR(menu->time(), 0.6f, 1e-4f);
    AudioListener::pause = false;
    Frames(1);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
}

TEST_F(AudioWorld, PlayOnAwakeDisableAndDestroy) {
    GameObject* go = world->CreateObject("Music");
    // Inactive before the component is added, so that the start on awake waits until the clip is
    // set.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = Clip("music", 10.0f);
    go->SetActive(true);  // enabling with playOnAwake starts the clip
    EXPECT_TRUE(music->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    go->SetActive(true);
    EXPECT_EQ(device->activeVoices(), 1);
    Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(device->activeVoices(), 0);
    EXPECT_EQ(audio->playingSourceCount(), 0);
}

TEST_F(AudioWorld, SetTimeSeeksOrStartsLater) {
    source->clip = Clip("music", 1.0f);
    // Set before Play, the time is where playback starts: 0.5 s plus five frames reaches the end
    // of the clip.
    source->SetTime(0.5f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // On a playing source it seeks: 0.95 s plus one frame passes the end at 1.0 s.
    source->SetTime(0.95f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioWorld, BusyVoicesDropSoundsWithOneWarning) {
    // Six sounds for four voices: two are dropped, yet a single warning is recorded.
    for (int i = 0; i < 6; ++i) source->PlayOneShot(Clip("hit", 1.0f));
    EXPECT_EQ(device->activeVoices(), 4);
    EXPECT_EQ(Debug::RecordedWarnings().size(), 1u);
}

TEST_F(AudioWorld, NoSystemMeansSilence) {
    World other;
    World::SetCurrent(&other);
    auto* s = other.CreateObject("Lonely")->AddComponent<AudioSource>();
    s->clip = Clip("x", 1.0f);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Put back before `other` goes out of scope, so that the current world never points at a
    // destroyed one.
    World::SetCurrent(world);
}

TEST_F(AudioWorld, SpatialSourceFadesAndPansAroundTheListener) {
    GameObject* cam = world->CreateObject("Camera");
    cam->AddComponent<AudioListener>();
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    source->clip = Clip("engine", 5.0f);
    source->spatialBlend = 1.0f;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 1.0f;
    source->maxDistance = 11.0f;
    // The linear fade from 1 to 11 m gives 1 − (6 − 1) ÷ (11 − 1) = 0.5 at this distance.
    source->transform()->SetPosition({0, 0, 6});  // 6 m along +z: to the listener's left
    source->Play();
    Frames(1);
    const VoiceParams* p = device->ParamsOf(1);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->gain, 0.5f, 1e-4f);
    EXPECT_TRUE(p->positional);
    EXPECT_NEAR(p->direction.x, -1.0f, 1e-4f);
    EXPECT_NEAR(p->direction.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace nr
