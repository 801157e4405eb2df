/*
 * Records from one replaceable device into a clip of fixed length, with a single process-wide
 * recorder behind the static calls. Start opens the device and hands out the clip, Poll has to be
 * called to move new samples into it, and End takes a last batch before closing. A file-backed
 * device that delivers its samples at the pace of real time is here too, along with conversions
 * between clips and float samples.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/time/Time.h"

namespace eng {
namespace {

struct Recorder {
    std::unique_ptr<MicrophoneDevice> device;
    std::shared_ptr<AudioClip> clip;
    // Samples of the clip filled so far, which is also where the next batch goes.
    size_t written = 0;
    bool recording = false;
};

Recorder& State() {
    static Recorder r;
    return r;
}

class FileMicrophone : public MicrophoneDevice {
public:
    explicit FileMicrophone(std::string path) : path_(std::move(path)) {}
    std::string name() const override { return "file " + path_; }
    bool Open(int32_t frequency) override {
        std::ifstream in(path_, std::ios::binary);
        if (!in || frequency <= 0) return false;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An odd last byte is dropped, as two bytes make one sample.
        samples_.resize(bytes.size() / 2);
        // The low byte comes first: 0x34 0x12 becomes 0x1234. Going through uint8_t keeps a byte
        // of 0x80 or more from spreading its sign into the high half.
        for (size_t i = 0; i < samples_.size(); ++i)
            samples_[i] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i])) |
                                               static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
        frequency_ = frequency;
        openedAt_ = Time::realtimeSinceStartupAsDouble();
        taken_ = 0;
        return true;
    }
    void Read(std::vector<int16_t>& out) override {
        if (frequency_ <= 0) return;
        // Counting from the opening time, not from the last read, keeps fractions of a sample from
        // being lost between calls. At 8000 Hz, 0.25 seconds after opening 2000 samples are due;
        // if 1500 were taken, 500 follow.
        const double heard = (Time::realtimeSinceStartupAsDouble() - openedAt_) * frequency_;
        const size_t due = heard > 0 ? static_cast<size_t>(heard) : 0;
        // Past the end of the file the device goes on delivering silence.
        for (; taken_ < due; ++taken_) out.push_back(taken_ < samples_.size() ? samples_[taken_] : int16_t{0});
    }
    void Close() override { frequency_ = 0; }

private:
    std::string path_;
    std::vector<int16_t> samples_;
    int32_t frequency_ = 0;
    double openedAt_ = 0;
    size_t taken_ = 0;
};

} // namespace

std::vector<std::string> Microphone::devices() {
    Recorder& r = State();
    if (!r.device) return {};
    return {r.device->name()};
}

std::shared_ptr<AudioClip> Microphone::Start(std::string clipName, int32_t seconds, int32_t frequency) {
    Recorder& r = State();
    // A running recording ends even if the new one then fails to start.
    if (r.recording) End();
    // Opening comes last, so the device is not opened for a length or rate that is refused.
    if (!r.device || seconds <= 0 || frequency <= 0 || !r.device->Open(frequency)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(clipName);
    clip->frequency = frequency;
    clip->channels = 1;
    clip->samples.assign(static_cast<size_t>(seconds) * static_cast<size_t>(frequency), 0);
    // The recorder and the caller share this clip, so the caller sees it fill up and keeps it
    // after End.
    r.clip = clip;
    r.written = 0;
    r.recording = true;
    return clip;
}

void Microphone::Poll() {
    Recorder& r = State();
    if (!r.recording || !r.device || !r.clip) return;
    std::vector<int16_t> got;
    r.device->Read(got);
    const size_t room = r.clip->samples.size() - r.written;
    // What does not fit is dropped. A full clip does not stop the recording: IsRecording stays
    // true until End.
    const size_t n = std::min(room, got.size());
    std::copy_n(got.begin(), n, r.clip->samples.begin() + static_cast<std::ptrdiff_t>(r.written));
    r.written += n;
}

void Microphone::End() {
    Recorder& r = State();
    if (!r.recording) return;
    // Has to come before Close, or the samples heard since the last Poll would be lost.
    Poll();
    if (r.device) r.device->Close();
    r.recording = false;
    r.clip.reset();
}

bool Microphone::IsRecording() { return State().recording; }

void Microphone::SetDevice(std::unique_ptr<MicrophoneDevice> device) {
    // The old device must still be in place here, to give its last samples and be closed. A null
    // device leaves none, and Start then returns null.
    End();
    State().device = std::move(device);
}

std::unique_ptr<MicrophoneDevice> MakeFileMicrophone(std::string path) {
    return std::make_unique<FileMicrophone>(std::move(path));
}

std::vector<float> GetClipData(const AudioClip& clip) {
    std::vector<float> out(clip.samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(clip.samples[i]) / 32768.0f;
    return out;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, int32_t channels, int32_t frequency,
                                    const std::vector<float>& samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->samples.resize(samples.size());
    // Scaling by 32767 keeps 1.0 within 16 bits; values outside -1 to 1 are clamped first, and 0.5
    // becomes 16384 after rounding.
    for (size_t i = 0; i < samples.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return clip;
}

} // namespace eng
