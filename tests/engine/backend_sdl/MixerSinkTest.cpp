// The sound sink on SDL's dummy audio device: plays follow their sources; no device, no sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/MixerSink.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/engine/ResetEngine.h"

namespace eng {
namespace {

// A clip of real samples (a short ramp), so conversion has something to convert.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds, int frequency = 22050, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->frequency = frequency;
    c->channels = channels;
    // Truncating to whole frames before multiplying by the channels keeps a stereo clip's sample
    // count even. Half a second at 22050 Hz in mono gives 11025 values.
    c->samples.resize(static_cast<size_t>(seconds * frequency) * static_cast<size_t>(channels));
    // The ramp climbs by 64 a value and wraps before 20000, so it fits int16_t: index 312 gives
    // 19968, index 313 gives 32.
    for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = static_cast<int16_t>((i * 64) % 20000);
    return c;
}

class MixerSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the test body constructs its MixerSink, because SDL takes the driver name
        // from the environment when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testsupport::ResetEngine();
    }
    void TearDown() override {
        testsupport::ResetEngine();
        unsetenv("SDL_AUDIODRIVER");
    }
    AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip, bool loop = false) {
        GameObject* o = GameObject::Create(name).Get();
        auto* s = o->AddComponent<AudioSource>();
        // Only an explicit Play() in the test should start the source.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    TestDriver driver;
};

TEST_F(MixerSinkTest, APlaySoundsWhileItsSourcePlays) {
    MixerSink sink;
    ASSERT_TRUE(sink.ok());
    AudioSource* click = Source("Click", Clip("click", 0.5f));
    AudioSource* music = Source("Music", Clip("theme", 0.2f, 44100, 2), true);
    click->Play();
    music->Play();
    driver.Step();
    sink.Update();
    EXPECT_TRUE(sink.IsSounding(click));
    EXPECT_TRUE(sink.IsSounding(music));

    // Past the clip's length the click is over; the looping music goes on until stopped.
    driver.Advance(1.0f);
    // The advanced second outlasts both the 0.5 s click and the 0.2 s theme, so the loop flag
    // alone explains why one still sounds. The sink is updated before each check, since that is
    // where it catches up with its sources.
    sink.Update();
    EXPECT_FALSE(sink.IsSounding(click));
    EXPECT_TRUE(sink.IsSounding(music));
    music->Stop();
    sink.Update();
    EXPECT_FALSE(sink.IsSounding(music));
    EXPECT_EQ(sink.playingChannels(), 0);
}

// Covers two plays before a single Update and a further play once the voice is already sounding;
// each must leave one channel in use.
TEST_F(MixerSinkTest, PlayingASourceAgainRestartsItsOneVoice) {
    MixerSink sink;
    ASSERT_TRUE(sink.ok());
    AudioSource* s = Source("Button", Clip("press", 1.0f));
    s->Play();
    s->Play();
    sink.Update();
    s->Play();
    sink.Update();
    EXPECT_EQ(sink.playingChannels(), 1);
}

TEST_F(MixerSinkTest, AGoneOrBrokenSourceIsNeverFollowed) {
    MixerSink sink;
    ASSERT_TRUE(sink.ok());
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> clip;
        bool destroy;
    };
    auto noChannels = Clip("none", 0.5f);
    // Zeroed after the clip is built, so its samples remain. Passing 0 to Clip would size the
    // buffer to nothing and merely repeat the empty clip case.
    noChannels->channels = 0;
    auto noRate = Clip("silent", 0.5f);
    noRate->frequency = 0;
    const Case cases[] = {
        {"destroyed in the frame it played", Clip("boom", 1.0f), true},
        {"a clip without channels", noChannels, false},
        {"a clip without a rate", noRate, false},
        {"an empty clip", MakeSilentClip("empty", 0.0f), false},
    };
    for (const Case& c : cases) {
        AudioSource* s = Source("Fx", c.clip);
        s->Play();
        // Destroyed between Play and Update, so the sink first looks when the source is already
        // gone. From here only the channel count is checked, not s.
        if (c.destroy) GameObject::DestroyImmediate(s->gameObject()->Self());
        sink.Update();
        EXPECT_EQ(sink.playingChannels(), 0) << c.name;
    }
    // A playing source whose object goes is silenced.
    AudioSource* s = Source("Loop", Clip("loop", 0.5f), true);
    s->Play();
    sink.Update();
    // The broken sources above still exist, so a count of exactly one also shows that none of them
    // took a channel.
    ASSERT_EQ(sink.playingChannels(), 1);
    GameObject::DestroyImmediate(s->gameObject()->Self());
    sink.Update();
    EXPECT_EQ(sink.playingChannels(), 0);
}

TEST_F(MixerSinkTest, WithoutAnAudioDeviceTheGameRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    // The capture has to be in place before the sink is constructed, which is when the message is
    // expected.
    LogCapture log;
    MixerSink sink;
    EXPECT_FALSE(sink.ok());
    EXPECT_TRUE(log.Contains("sound off"));
    AudioSource* s = Source("Click", Clip("click", 0.5f));
    s->Play();
    sink.Update();
    EXPECT_FALSE(sink.IsSounding(s));
    EXPECT_EQ(AudioLog::Count("click"), 1); // the play log is kept as ever
}

} // namespace
} // namespace eng
