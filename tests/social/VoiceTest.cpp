// Voice messages: the codec's tables and bytes, which every client must produce alike, the
// recorder on the test clock with a microphone the test feeds, and playback from a payload.
#include "tests/campaign/PushFixture.h"

#include <cmath>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Microphone.h"
#include "engine/time/Time.h"
#include "engine/util/Zlib.h"
#include "src/app/AudioManager.h"
#include "src/social/ADPCMCodec.h"
#include "src/social/RecordManager.h"

namespace Devozaz::test {
namespace {

TEST(ADPCMCodecTest, TablesAndBytesAreTheClientsOwn) {
    EXPECT_EQ(ADPCMCodec::stepsizeTable.size(), 88u);
    EXPECT_EQ(ADPCMCodec::stepsizeTable[5], 12);
    EXPECT_EQ(ADPCMCodec::stepsizeTable[6], 14) << "after 12 comes 14";
    EXPECT_EQ(ADPCMCodec::stepsizeTable[55], 1522);
    EXPECT_EQ(ADPCMCodec::stepsizeTable[57], 1876);
    EXPECT_EQ(ADPCMCodec::stepsizeTable[82], 203500);
    EXPECT_EQ(ADPCMCodec::stepsizeTable[87], 32767);

    ADPCMCodec codec;
    // Each sample becomes a 4-bit code, so 176000 samples make 88000 bytes. Silence never moves
    // the prediction away from zero, so each code is 0 and the step stays at 7.
    const std::vector<uint8_t> silence = codec.Encode(std::vector<int16_t>(176000, 0));
    EXPECT_EQ(silence.size(), 88000u);
    EXPECT_EQ(std::count(silence.begin(), silence.end(), 0), 88000);
    EXPECT_EQ(codec.stepsize, 7);

    struct Case {
        size_t samples, bytes;
    };
    // Short input does not follow samples / 2: two and three samples both give 2 bytes, one sample
    // gives none. A fresh codec per case keeps one run's state out of the next.
    for (Case c : {Case{3, 2}, Case{5, 2}, Case{4, 2}, Case{2, 2}, Case{1, 0}, Case{0, 0}})
        EXPECT_EQ(ADPCMCodec().Encode(std::vector<int16_t>(c.samples, 1000)).size(), c.bytes) << c.samples << " samples";
    // Five samples: the fifth is dropped, so it changes nothing.
    EXPECT_EQ(ADPCMCodec().Encode({1, 2, 3, 4, 5}), ADPCMCodec().Encode({1, 2, 3, 4, 30000}));
}

// The coding loses detail, so the decoded samples cannot be compared with the input. What must
// match is the encoder's own prediction, since encoder and decoder each build the next sample on
// it and would drift apart after one difference.
TEST(ADPCMCodecTest, DecodingRepeatsTheEncodersPrediction) {
    std::vector<int16_t> samples;
    // The sine grows from 3000 to 32000 half way, and the two extremes set below cross the full
    // 16-bit range in one sample, which forces the step to adapt.
    for (int i = 0; i < 4000; ++i)
        samples.push_back(static_cast<int16_t>(std::lround(std::sin(i * 0.05) * (i < 2000 ? 3000.0 : 32000.0))));
    samples[1000] = 32767;
    samples[1001] = -32768;
    ADPCMCodec encoder;
    std::vector<int16_t> predicted;
    const std::vector<uint8_t> bytes = encoder.Encode(samples);
    ADPCMCodec shadow;
    // Re-encode prefix by prefix: the last predicted sample of each prefix is the encoder's state.
    for (size_t n = 2; n <= 400; n += 2) {
        shadow.Encode(std::vector<int16_t>(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n)));
        predicted.push_back(static_cast<int16_t>(shadow.predictedSample));
        EXPECT_GE(shadow.index, 0);
        EXPECT_LE(shadow.index, 87);
    }
    const std::vector<int16_t> decoded = ADPCMCodec().Decode(bytes);
    ASSERT_EQ(decoded.size(), samples.size());
    for (size_t k = 0; k < predicted.size(); ++k) EXPECT_EQ(decoded[2 * k + 1], predicted[k]) << "sample " << 2 * k + 1;
    EXPECT_EQ(encoder.predictedSample, decoded.back());
}

TEST(RecordManagerTest, SamplesScaleAndThePayloadIsGzip) {
    struct Case {
        float in;
        int16_t out;
    };
    // Input is clamped to -1..1, multiplied by 3267 and cut towards zero: 0.5 gives 1633.5 and
    // then 1633, -0.5 gives -1633.
    for (Case c : {Case{1.5f, 3267}, Case{-2.0f, -3267}, Case{1.0f, 3267}, Case{0.5f, 1633}, Case{-0.5f, -1633}, Case{0, 0}})
        EXPECT_EQ(RecordManager::ToSample(c.in), c.out) << c.in;
    const std::vector<uint8_t> payload = RecordManager::Pack(std::vector<int16_t>(176000, 0));
    ASSERT_GE(payload.size(), 2u);
    EXPECT_EQ(payload[0], 0x1f);
    EXPECT_EQ(payload[1], 0x8b);
    eng::InflateResult codes = eng::Zlib::Inflate(payload, eng::ZlibFormat::Gzip);
    ASSERT_TRUE(codes.ok()) << codes.error;
    EXPECT_EQ(codes.bytes.size(), 88000u);
    // A stream that inflates past one recording is not played.
    const std::vector<uint8_t> large = eng::Zlib::Deflate(std::vector<uint8_t>(88001, 0), eng::ZlibFormat::Gzip, 6);
    // The 88001 zeros are one byte over a full recording but deflate to very little, so the limit
    // has to be checked on the inflated size. The capture must exist before Unpack logs.
    eng::LogCapture log;
    EXPECT_TRUE(RecordManager::Unpack(large).empty());
    EXPECT_TRUE(log.Contains("voice not played"));
}

TEST(RecordManagerTest, ALoudRecordingKeepsTheSecondsThatFitAFrame) {
    std::vector<int16_t> noise(176000);
    uint32_t x = 12345;
    for (int16_t& s : noise) {
        // The fixed seed gives the same noise in each run, and unsigned overflow wraps by
        // definition. Noise compresses badly, which makes the payload too large for all ten
        // seconds.
        x = x * 1103515245u + 12345u;
        s = static_cast<int16_t>(x >> 16);
    }
    int32_t seconds = 10;
    const std::vector<uint8_t> payload = RecordManager::PackToFit(noise, seconds, RecordManager::ChannelPayloadMax);
    EXPECT_LE(payload.size(), RecordManager::ChannelPayloadMax);
    EXPECT_LT(seconds, 10);
    EXPECT_GT(seconds, 0);
    eng::InflateResult codes = eng::Zlib::Inflate(payload, eng::ZlibFormat::Gzip);
    ASSERT_TRUE(codes.ok());
    EXPECT_EQ(codes.bytes.size(), 88000u) << "the content is still the whole clip";
}

// A microphone that hears a constant level.
class LevelMicrophone : public eng::MicrophoneDevice {
public:
    explicit LevelMicrophone(int16_t level) : level_(level) {}
    std::string name() const override { return "test microphone"; }
    bool Open(int32_t frequency) override {
        frequency_ = frequency;
        opened_ = eng::Time::realtimeSinceStartupAsDouble();
        taken_ = 0;
        return true;
    }
    void Read(std::vector<int16_t>& out) override {
        // Counts from the opening time and not from the last call, so the number of samples does
        // not depend on how often Read runs. Half a second at 16000 makes 8000 due; with 3000
        // taken, 5000 are added.
        const auto due = static_cast<size_t>((eng::Time::realtimeSinceStartupAsDouble() - opened_) * frequency_);
        for (; taken_ < due; ++taken_) out.push_back(level_);
    }
    void Close() override {}

private:
    int16_t level_;
    int32_t frequency_ = 0;
    double opened_ = 0;
    size_t taken_ = 0;
};

struct Result {
    int calls = 0;
    int32_t seconds = -1;
    std::vector<uint8_t> bytes;
    void On(const eng::Objs& objs) {
        ++calls;
        // any_cast throws on a different type, so the recorder must pass exactly an int32_t and a
        // byte vector, in this order.
        seconds = std::any_cast<int32_t>(objs.at(0));
        bytes = std::any_cast<std::vector<uint8_t>>(objs.at(1));
    }
    // The handler keeps this address, so the Result has to outlive the recording; the fixture
    // holds it and the tests reset it in place.
    eng::Handler H() { return eng::Handler(this, &Result::On); }
};

class RecorderTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        eng::Microphone::SetDevice(std::make_unique<LevelMicrophone>(16000));
        record = RecordManager::instance();
        ASSERT_NE(record, nullptr);
        eng::AudioLog::Clear();
    }
    void TearDown() override {
        eng::Microphone::SetDevice(nullptr);
        PushTest::TearDown();
    }
    RecordManager* record = nullptr;
    Result result;
};

TEST_F(RecorderTest, TheHeldSecondsAreReportedWhole) {
    struct Case {
        float hold;
        int32_t seconds;
    };
    for (Case c : {Case{0.9f, 0}, Case{1.0f, 1}, Case{3.5f, 3}}) {
        result = {};
        record->StartRecord(result.H());
        EXPECT_TRUE(RecordManager::isRecording);
        driver.Advance(c.hold);
        record->StopRecord();
        EXPECT_FALSE(RecordManager::isRecording);
        ASSERT_EQ(result.calls, 1) << c.hold;
        EXPECT_EQ(result.seconds, c.seconds) << c.hold;
        const std::vector<int16_t> heard = RecordManager::Unpack(result.bytes);
        // The clip is 176000 samples long whatever the hold, 11 s at 16000 a second. At that rate
        // index hold * 8000 lies half way through the hold: 28000 of 56000 for 3.5 s.
        ASSERT_EQ(heard.size(), 176000u);
        // The level 16000/32768 of full scale, times 3267, is heard up to the release and silent after.
        EXPECT_NEAR(heard[static_cast<size_t>(c.hold * 8000)], 1595, 200) << c.hold;
        EXPECT_NEAR(heard[175999], 0, 50) << c.hold;
    }
}

TEST_F(RecorderTest, AHoldPastTenSecondsStopsAtTen) {
    record->StartRecord(result.H());
    driver.Advance(12.0f);
    EXPECT_FALSE(RecordManager::isRecording);
    ASSERT_EQ(result.calls, 1);
    EXPECT_EQ(result.seconds, 10);
    record->StopRecord(); // the release after the limit
    // The late release still calls the handler, with 0 seconds and no bytes, so a caller has to
    // expect a second result after the real one.
    EXPECT_EQ(result.calls, 2);
    EXPECT_EQ(result.seconds, 0);
    EXPECT_TRUE(result.bytes.empty());
}

TEST_F(RecorderTest, WithoutAMicrophoneNothingRecords) {
    eng::Microphone::SetDevice(nullptr);
    record->StartRecord(result.H());
    EXPECT_TRUE(Logged("没有发现麦克风设备"));
    EXPECT_FALSE(RecordManager::isRecording);
    EXPECT_EQ(result.calls, 0);
}

TEST_F(RecorderTest, PlaybackPlaysTheClipAndEndsASecondAfterIt) {
    std::vector<int16_t> tone(176000, 0);
    for (size_t i = 0; i < 16000; ++i) tone[i] = static_cast<int16_t>(i % 2 ? 3000 : -3000);
    record->PlayRecord(9, 2.0f, RecordManager::Pack(tone));
    ASSERT_EQ(eng::AudioLog::Count("record"), 1);
    const eng::AudioPlay& play = eng::AudioLog::plays().back();
    ASSERT_TRUE(play.source && play.source->clip);
    EXPECT_EQ(play.source->clip->frequency, 16000);
    EXPECT_EQ(play.source->clip->samples.size(), 176000u);
    // The time passed in is 2 s, so the end is due at 3 s although the clip itself lasts 11: at
    // 2.9 the source is still there, at 3.1 plus two frames it is gone.
    driver.Advance(2.9f);
    EXPECT_NE(record->gameObject()->GetComponent<eng::AudioSource>(), nullptr);
    driver.Advance(0.2f);
    driver.Step(2);
    EXPECT_EQ(record->gameObject()->GetComponent<eng::AudioSource>(), nullptr) << "the source goes after time + 1 s";
}

} // namespace
} // namespace Devozaz::test
