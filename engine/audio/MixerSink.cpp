/*
 * Turns new entries of the play log into sound on SDL_mixer channels. Each Update gathers the live
 * sources, starts the plays logged since the last one, then goes over the channels, halting those
 * whose source died, stopped or changed its clip and setting the volume of the rest. Converted
 * clips are cached by clip address and dropped once the clip has died and no channel refers to it.
 * Without an open device open_ stays false, and Update and the queries return early.
 */
#include "engine/audio/MixerSink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Adding 0.5 before the cast rounds to the nearest step: with MIX_MAX_VOLUME at 128, a volume of
// 0.7 gives 89.6, then 90.1, so 90. Volumes outside 0 to 1 are clamped first.
int VolumeOf(const AudioSource& s) {
    if (s.mute) return 0;
    return static_cast<int>(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The sources alive now; a play-log entry is only followed to a source found here.
std::set<const AudioSource*> LiveSources() {
    // Holds bare addresses, so a pointer from the log or a channel can be looked up without being
    // dereferenced.
    std::set<const AudioSource*> live;
    for (GameObject* root : World::Current().RootObjects())
        for (AudioSource* s : root->GetComponentsInChildren<AudioSource>(false)) live.insert(s);
    return live;
}

} // namespace

MixerSink::MixerSink() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    // Tells the destructor to give the subsystem back. The failure path below gives it back at
    // once and clears the flag, so it is not quit twice.
    startedAudio_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("sound off: the audio device cannot be opened (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return;
    }
    int channels = 0;
    // ChunkFor converts to what the device reports here, not to the values asked for above.
    Mix_QuerySpec(&frequency_, &format_, &channels);
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    open_ = true;
}

MixerSink::~MixerSink() {
    if (open_) {
        // Channels read from the chunks, so they are halted before any chunk is freed.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : clips_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        clips_.clear();
        Mix_CloseAudio();
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or converts the clip on first use. The key is only an address, which a
// later clip can reuse, so the weak pointer must still lead to the same clip for a hit. Null means
// that the clip cannot be played.
Mix_Chunk* MixerSink::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return nullptr;
    auto it = clips_.find(clip.get());
    if (it != clips_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        // Another clip now lives at that address: the old conversion is stale.
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        clips_.erase(it);
    }
    if (clip->channels < 1 || clip->channels > 8 || clip->frequency <= 0 || clip->frames() <= 0) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<uint8_t>(clip->channels), clip->frequency, format_,
                          static_cast<uint8_t>(deviceChannels_), frequency_) < 0)
        return nullptr;
    const size_t bytes = static_cast<size_t>(clip->frames()) * static_cast<size_t>(clip->channels) * sizeof(int16_t);
    // SDL holds lengths as int and the buffer may grow by len_mult. With a len_mult of 4, a clip
    // above 536870911 bytes is refused.
    if (bytes > static_cast<size_t>(INT32_MAX / std::max(1, cvt.len_mult))) return nullptr;
    Converted c;
    c.clip = clip;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
    // for the source samples.
    c.bytes.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip->samples.data(), bytes);
    cvt.len = static_cast<int>(bytes);
    cvt.buf = c.bytes.data();
    size_t converted = bytes;
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    c.bytes.resize(converted);
    // The chunk points into these bytes instead of copying them, so they must outlive it and not
    // be resized from here on. Moving the vector into the map keeps its storage, and with it the
    // pointer, valid.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    clips_.emplace(clip.get(), std::move(c));
    return chunk;
}

void MixerSink::Start(const AudioSource& source) {
    // Playing a source again restarts it: one voice per source.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].source == &source) {
            Mix_HaltChannel(static_cast<int>(i));
            channels_[i] = {};
        }
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    // The first -1 picks a free channel; a loop count of -1 repeats without end and 0 plays once.
    int ch = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) return; // every channel busy
    // The clip's address kept here also stops ReleaseExpiredClips from freeing a chunk that is
    // still sounding.
    channels_[static_cast<size_t>(ch)] = {&source, source.clip.get()};
    Mix_Volume(ch, VolumeOf(source));
}

void MixerSink::Update() {
    if (!open_) return;
    const std::set<const AudioSource*> live = LiveSources();
    const std::vector<AudioPlay>& plays = AudioLog::plays();
    if (plays.size() < logIndex_) logIndex_ = 0; // the log was cleared
    for (size_t i = logIndex_; i < plays.size(); ++i) {
        const AudioPlay& p = plays[i];
        // Only pointers of live sources are followed; anything else was destroyed meanwhile.
        if (!live.count(p.source)) continue;
        const AudioSource& s = *p.source;
        // A source that was stopped or given a clip of another name since the entry was logged is
        // passed over.
        if (s.isPlaying() && s.clip && s.clip->name == p.clip) Start(s);
    }
    logIndex_ = plays.size();

    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (!c.source) continue;
        const int ch = static_cast<int>(i);
        // Live is tested first, since the source may only be dereferenced when it still exists.
        const bool keep = live.count(c.source) && c.source->isPlaying() && c.source->clip.get() == c.clip;
        if (!keep || !Mix_Playing(ch)) {
            // A channel that ran out by itself needs no halt, only its record cleared.
            if (keep == false) Mix_HaltChannel(ch);
            c = {};
            continue;
        }
        Mix_Volume(ch, VolumeOf(*c.source));
    }
    // Runs after the channel pass, so clips let go in this frame can be freed in the same frame.
    ReleaseExpiredClips();
}

void MixerSink::ReleaseExpiredClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        bool used = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.clip == it->first; });
        if (it->second.clip.expired() && !used) {
            if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
}

int MixerSink::playingChannels() const {
    if (!open_) return 0;
    int n = 0;
    // A finished channel keeps its record until the next Update, so SDL is asked as well.
    for (size_t i = 0; i < channels_.size(); ++i) n += (channels_[i].source && Mix_Playing(static_cast<int>(i))) ? 1 : 0;
    return n;
}

bool MixerSink::IsSounding(const AudioSource* source) const {
    if (!open_ || !source) return false;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].source == source && Mix_Playing(static_cast<int>(i))) return true;
    return false;
}

} // namespace eng
