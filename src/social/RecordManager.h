#pragma once
// RecordManager: voice messages. A recording takes the default microphone for at most 10 seconds
// of real time into an 11-second clip at 16000 Hz; its end turns the clip into ADPCM codes, gzips
// them and hands (seconds, payload) to the handler of the recording. Playback is the reverse: the
// payload gunzipped (at most the 88000 code bytes of one recording), decoded, played as the clip
// "record", the music ducked meanwhile and restored one second of game time after its length.
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/ManagerBase.h"

namespace eng {
class AudioSource;
}

namespace Devozaz {

class RecordManager : public ManagerBase<RecordManager> {
public:
    static constexpr int32_t FREQUENCY = 16000;
    static constexpr int32_t MAXTIME = 10;
    // The clip holds a second more than a recording may take.
    static constexpr int32_t ClipSeconds = MAXTIME + 1;
    static constexpr float Scale = 3267.0f;
    // The code bytes of the whole clip, two samples a byte.
    static constexpr size_t VoiceBytes = static_cast<size_t>(ClipSeconds * FREQUENCY / 2);
    // The most payload one frame carries after the fields of 15002 (channel form, private form).
    static constexpr size_t ChannelPayloadMax = 32767 - 7;
    static constexpr size_t OneselfPayloadMax = 32767 - 11;

    // The handler gets (int32_t seconds, std::vector<uint8_t> payload); seconds 0 with no bytes
    // when there was nothing to deliver.
    using recordHandler = eng::Handler;

    static inline bool isRecording = false;
    static inline float recordTime = 0;
    static inline recordHandler saveHander;
    // Seconds of recording left.
    static float lastTime();

    // maxPayload: what the sending frame can carry; a longer payload keeps fewer whole seconds.
    void StartRecord(const recordHandler& rh, size_t maxPayload = ChannelPayloadMax);
    void StopRecord();
    void PlayRecord(int32_t id, float time, const std::vector<uint8_t>& data);
    void PlayStop();

    // The recorder's sample: clamped to -1 to 1, times 3267, truncated, its low 16 bits.
    static int16_t ToSample(float value);
    // The payload of a recording: its samples encoded and gzipped; the codes of the whole clip.
    static std::vector<uint8_t> Pack(const std::vector<int16_t>& samples);
    // The payload of seconds recorded that fits maxPayload, silencing whole seconds from the end
    // as needed; seconds becomes what is kept.
    static std::vector<uint8_t> PackToFit(std::vector<int16_t> samples, int32_t& seconds, size_t maxPayload);
    // The samples of a payload; empty (logged) when it is damaged or inflates past VoiceBytes.
    static std::vector<int16_t> Unpack(const std::vector<uint8_t>& data);

protected:
    void Update() override;

private:
    eng::AudioSource* Source();
    void DropSource();
    static eng::Routine PlayEnd(eng::Ref<RecordManager> self, float time);
    eng::Ref<eng::AudioSource> source;
    size_t maxPayload_ = ChannelPayloadMax;
};

} // namespace Devozaz
