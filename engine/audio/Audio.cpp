/*
 * Plays clips without sound: Play notes the start time and adds an entry to one process-wide log,
 * and isPlaying works out from the clock whether the clip is still running.
 */
#include "engine/audio/Audio.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
std::vector<AudioPlay>& Log() {
    static std::vector<AudioPlay> l;
    return l;
}
} // namespace

std::shared_ptr<AudioClip> MakeSilentClip(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->frequency = 1000;
    c->channels = 1;
    // At 1000 samples a second, 0.5 seconds gives 500 zero samples; a length of zero or less gives
    // an empty clip.
    c->samples.assign(static_cast<size_t>(seconds > 0 ? seconds * 1000.0f : 0.0f), 0);
    return c;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// Calling it again restarts the clock and logs another play; without a clip nothing is logged.
void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    startedAt_ = Time::timeAsDouble();
    AudioLog::Add({gameObject() ? gameObject()->name() : std::string(), clip->name, volume, loop, this});
}

void AudioSource::Stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip || !isActiveAndEnabled()) return false;
    if (loop) return true;
    // The flag is not cleared when a clip runs out, so the elapsed time decides: a 2 second clip
    // started at 10 stops counting as playing at 12.
    return Time::timeAsDouble() - startedAt_ < clip->length();
}

const std::vector<AudioPlay>& AudioLog::plays() { return Log(); }
void AudioLog::Clear() { Log().clear(); }
int AudioLog::Count(const std::string& clip) {
    int n = 0;
    for (const auto& p : Log()) n += p.clip == clip ? 1 : 0;
    return n;
}
void AudioLog::Add(AudioPlay p) { Log().push_back(std::move(p)); }

} // namespace eng
