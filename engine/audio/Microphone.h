#pragma once
// Microphone: the device's recording input as the game uses it. Start records the default device
// into a new clip of a given length and rate (16-bit mono), End stops it; what was heard stands in
// the clip from sample 0, the rest silent. The platform's side is a MicrophoneDevice: the SDL
// backend installs its capture device, --microphone FILE installs a file fed as real time passes,
// and headless without one there is no device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng {

class MicrophoneDevice {
public:
    virtual ~MicrophoneDevice() = default;
    virtual std::string name() const = 0;
    // Starts capturing 16-bit mono samples at frequency; false when it cannot.
    virtual bool Open(int32_t frequency) = 0;
    // Appends the samples captured since the last call.
    virtual void Read(std::vector<int16_t>& out) = 0;
    virtual void Close() = 0;
};

class Microphone {
public:
    // The names of the devices; empty without a microphone.
    static std::vector<std::string> devices();
    // Records the default device into a new clip of seconds × frequency samples; a second Start
    // restarts. Null without a device or when it does not open.
    static std::shared_ptr<AudioClip> Start(std::string clipName, int32_t seconds, int32_t frequency);
    // Takes what the device delivered into the clip, then stops.
    static void End();
    static bool IsRecording();
    // Takes what the device delivered so far into the clip (the clip never grows past its length).
    static void Poll();
    // The device backends and options install; null removes it.
    static void SetDevice(std::unique_ptr<MicrophoneDevice> device);
};

// A microphone that hears a file of raw 16-bit little-endian mono samples at the opened rate, as
// much of it as real time (Time::realtimeSinceStartup) has passed since Open; silent past its end.
std::unique_ptr<MicrophoneDevice> MakeFileMicrophone(std::string path);

// The desktop's default capture device (SDL2); null when there is none.
std::unique_ptr<MicrophoneDevice> MakeCaptureMicrophone();

// The clip's samples as floats in -1 to 1 (sample / 32768), channels interleaved.
std::vector<float> GetClipData(const AudioClip& clip);
// A clip of float samples (clamped to -1 to 1, scaled by 32767).
std::shared_ptr<AudioClip> MakeClip(std::string name, int32_t channels, int32_t frequency,
                                    const std::vector<float>& samples);

} // namespace eng
