// The desktop's microphone: SDL2's default capture device, 16-bit mono at the rate asked, its
// samples taken from SDL's queue (no callback, so nothing runs on SDL's audio thread).
#include <SDL.h>

#include "engine/audio/Microphone.h"

namespace eng {
namespace {

// Each instance stands for one SDL_InitSubSystem call, made by MakeCaptureMicrophone, which the
// destructor balances after closing the device.
class SdlMicrophone : public MicrophoneDevice {
public:
    explicit SdlMicrophone(std::string name) : name_(std::move(name)) {}
    ~SdlMicrophone() override {
        Close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::string name() const override { return name_; }
    bool Open(int32_t frequency) override {
        Close();
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        SDL_AudioSpec have{};
        // Null and 1 ask for the default capture device. The final 0 allows no deviation, so SDL
        // converts to the wanted format and have needs no check.
        device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (device_ == 0) return false;
        // SDL opens devices paused; nothing is queued until this call.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    void Read(std::vector<int16_t>& out) override {
        if (device_ == 0) return;
        const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
        if (bytes < 2) return;
        const size_t at = out.size();
        // Sizes are in bytes and a sample takes two: with 7 bytes queued, room is made for 3
        // samples and 6 bytes are asked for.
        out.resize(at + bytes / 2);
        const Uint32 got = SDL_DequeueAudio(device_, out.data() + at, static_cast<Uint32>((bytes / 2) * 2));
        // Trims the room to what was really delivered.
        out.resize(at + got / 2);
    }
    void Close() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

private:
    std::string name_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

std::unique_ptr<MicrophoneDevice> MakeCaptureMicrophone() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (SDL_GetNumAudioDevices(1) <= 0) {
        // Balances the init above, as no object exists to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* name = SDL_GetAudioDeviceName(0, 1);
    return std::make_unique<SdlMicrophone>(name ? name : "microphone");
}

} // namespace eng
