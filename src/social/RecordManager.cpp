/*
 * Records a voice from the microphone, packs it for sending, and unpacks and plays received ones.
 * A recording runs from StartRecord until StopRecord, which Update calls itself at the deadline,
 * and the result goes to saveHander as seconds and bytes. Packing is ADPCM followed by gzip, and
 * Unpack reverses it in the opposite order. Recording and playback share one audio source, created
 * on demand and dropped when either ends.
 */
#include "src/social/RecordManager.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/Microphone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/util/Zlib.h"
#include "src/app/AudioManager.h"
#include "src/social/ADPCMCodec.h"

namespace Devozaz {
namespace {

void Deliver(int32_t seconds, std::vector<uint8_t> bytes) {
    if (RecordManager::saveHander.IsLive())
        RecordManager::saveHander({std::any(seconds), std::any(std::move(bytes))});
}

void Music(bool small) {
    if (AudioManager* audio = AudioManager::instance()) audio->SetMusic(small);
}

} // namespace

// recordTime is the deadline, so this is the time remaining, not the time elapsed.
float RecordManager::lastTime() { return recordTime - eng::Time::realtimeSinceStartup(); }

int16_t RecordManager::ToSample(float value) {
    // Values beyond full scale are clamped, so 1.7 gives the same sample as 1.0.
    if (std::fabs(value) > 1.0f) value = value > 0 ? 1.0f : -1.0f;
    const auto scaled = static_cast<int32_t>(value * Scale);
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(scaled) & 0xFFFFu));
}

std::vector<uint8_t> RecordManager::Pack(const std::vector<int16_t>& samples) {
    ADPCMCodec codec;
    const std::vector<uint8_t> codes = codec.Encode(samples);
    return eng::Zlib::Deflate(codes, eng::ZlibFormat::Gzip, 6);
}

// Shortens the voice until it fits by silencing whole seconds from the end; the sample count stays
// the same, but silence compresses better. Starting at 5 seconds, the first pass sets 4 and zeroes
// everything from 4 * FREQUENCY on. At 0 seconds it stops and returns the payload whatever its
// size.
std::vector<uint8_t> RecordManager::PackToFit(std::vector<int16_t> samples, int32_t& seconds, size_t maxPayload) {
    std::vector<uint8_t> payload = Pack(samples);
    while (payload.size() > maxPayload && seconds > 0) {
        --seconds;
        const size_t from = static_cast<size_t>(seconds) * FREQUENCY;
        for (size_t i = from; i < samples.size(); ++i) samples[i] = 0;
        payload = Pack(samples);
    }
    return payload;
}

std::vector<int16_t> RecordManager::Unpack(const std::vector<uint8_t>& data) {
    eng::InflateResult codes = eng::Zlib::Inflate(data, eng::ZlibFormat::Gzip, VoiceBytes);
    if (!codes.ok()) {
        eng::Log::Error("voice not played: " + codes.error);
        // An empty result tells PlayRecord that there is nothing to play.
        return {};
    }
    ADPCMCodec codec;
    return codec.Decode(codes.bytes.ToVector());
}

eng::AudioSource* RecordManager::Source() {
    if (!source) {
        auto* s = gameObject()->AddComponent<eng::AudioSource>();
        s->playOnAwake = false;
        s->loop = false;
        source = eng::Ref<eng::AudioSource>(s);
    }
    return source.Get();
}

void RecordManager::DropSource() {
    if (eng::AudioSource* s = source.Get()) {
        s->Stop();
        eng::Object::Destroy(s);
    }
    source = {};
}

void RecordManager::StartRecord(const recordHandler& rh, size_t maxPayload) {
    const std::vector<std::string> devices = eng::Microphone::devices();
    for (const std::string& name : devices) eng::Log::Info("发现设备名称 = " + name);
    // Returning here leaves isRecording false and the previous handler in place.
    if (devices.empty()) {
        eng::Log::Error("没有发现麦克风设备");
        return;
    }
    isRecording = true;
    Music(true);
    recordTime = eng::Time::realtimeSinceStartup() + static_cast<float>(MAXTIME);
    Source()->clip = eng::Microphone::Start("record", ClipSeconds, FREQUENCY);
    saveHander = rh;
    maxPayload_ = maxPayload;
}

void RecordManager::StopRecord() {
    if (!isRecording || !source) {
        Deliver(0, {});
        return;
    }
    Music(false);
    isRecording = false;
    eng::Microphone::End();
    std::vector<int16_t> samples;
    if (const std::shared_ptr<eng::AudioClip>& clip = source->clip) {
        const std::vector<float> data = eng::GetClipData(*clip);
        samples.reserve(data.size());
        for (float v : data) samples.push_back(ToSample(v));
    }
    // Elapsed time is the maximum less the remainder, cut to whole seconds: with a maximum of 10
    // and 6.3 left it is 3. The clamp covers a stop that comes slightly after the deadline.
    auto seconds = static_cast<int32_t>(static_cast<float>(MAXTIME) - lastTime());
    seconds = seconds < 0 ? 0 : seconds > MAXTIME ? MAXTIME : seconds;
    std::vector<uint8_t> payload = PackToFit(std::move(samples), seconds, maxPayload_);
    if (!payload.empty()) Deliver(seconds, std::move(payload));
    // Comes last because the clip read above belongs to this source.
    DropSource();
}

void RecordManager::Update() {
    if (isRecording) {
        eng::Microphone::Poll();
        if (eng::Time::realtimeSinceStartup() >= recordTime) StopRecord();
    }
}

void RecordManager::PlayRecord(int32_t, float time, const std::vector<uint8_t>& data) {
    const std::vector<int16_t> samples = Unpack(data);
    if (samples.empty()) return;
    eng::AudioSource* s = Source();
    std::vector<float> values(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) values[i] = static_cast<float>(samples[i]) / Scale;
    s->clip = eng::MakeClip("record", 1, FREQUENCY, values);
    s->Play();
    Music(true);
    // Cancels the ending of an earlier voice, which would otherwise drop the source in the middle
    // of this one.
    StopAllRoutines();
    StartRoutine(PlayEnd(eng::Ref<RecordManager>(this), time), "PlayEnd");
}

void RecordManager::PlayStop() {
    if (!source) return;
    StopAllRoutines();
    StartRoutine(PlayEnd(eng::Ref<RecordManager>(this), 0.0f), "PlayEnd");
}

// Waits one second beyond the given time before releasing the source. The Ref is a coroutine
// parameter and so is kept across the wait, after which it shows whether the manager still exists.
eng::Routine RecordManager::PlayEnd(eng::Ref<RecordManager> self, float time) {
    co_await eng::WaitSeconds(time + 1.0f);
    if (!self) co_return;
    Music(false);
    self->DropSource();
}

} // namespace Devozaz
