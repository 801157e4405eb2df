#pragma once
// Audio stand-in: clips (a name and a length) and sources that play them. Nothing is heard
// headless; every Play is written to a process-wide play log that tests read, and a source
// reports itself playing until its clip's length has passed (looping sources play on).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/res/Asset.h"

namespace eng {

// The clips a bundle carries (16-bit PCM); a source only needs the name and the length.
using AudioClip = res::AudioClip;
// A silent clip of that many seconds (tests, placeholders).
std::shared_ptr<AudioClip> MakeSilentClip(std::string name, float seconds);

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

struct AudioPlay {
    std::string object;  // name of the source's object
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    const AudioSource* source = nullptr;
};

class AudioLog {
public:
    static const std::vector<AudioPlay>& plays();
    static void Clear();
    // Plays of a clip so far.
    static int Count(const std::string& clip);

private:
    friend class AudioSource;
    static void Add(AudioPlay p);
};

} // namespace eng
