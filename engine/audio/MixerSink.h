#pragma once
// MixerSink: makes the audio sources heard on the desktop through SDL_mixer. It follows the
// play log (every AudioSource::Play is there), starts each new play on a free channel with its
// source's volume and loop, and each frame keeps the channels in step with their sources: a
// source that stopped, lost its object, was muted or changed its volume is followed. Clips are
// converted once to the device's format and kept while the clip lives.
//
// Without an audio device the sink is silent: it says so once in the log and Update does
// nothing, so the game runs on unchanged.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace eng {

class MixerSink {
public:
    static constexpr int kChannels = 32;

    MixerSink();
    ~MixerSink();
    MixerSink(const MixerSink&) = delete;
    MixerSink& operator=(const MixerSink&) = delete;

    // A device is open.
    bool ok() const { return open_; }
    // Once a frame after the world ran.
    void Update();
    // Channels sounding now.
    int playingChannels() const;
    // The source has a sounding channel.
    bool IsSounding(const AudioSource* source) const;

private:
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        const AudioSource* source = nullptr;
        const AudioClip* clip = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    void Start(const AudioSource& source);
    void ReleaseExpiredClips();

    bool open_ = false;
    bool startedAudio_ = false;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int deviceChannels_ = 0;
    size_t logIndex_ = 0;
    std::map<const AudioClip*, Converted> clips_;
    std::vector<Channel> channels_;
};

} // namespace eng
