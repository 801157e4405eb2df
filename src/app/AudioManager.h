#pragma once
// AudioManager: the game's sound: one looping music track, one-shot window sounds (UIAudioType),
// and overlapping skill and other effect sounds, each clip loaded by name through the bundle
// loader. One switch, kept in the settings store under "OpenAudio", silences everything.
// The bundle loader hands a sound's clip as std::shared_ptr<eng::AudioClip>.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Ref.h"
#include "src/app/ManagerBase.h"

namespace Devozaz {

enum class UIAudioType : int32_t {
    None = 0,
    Click = 1,
    Equip = 2,
    EquipIntensify = 3,
    GetGold = 4,
    HelpFight = 5,
    HeroAdvance = 6,
    LastTime = 7,
    NewHero = 8,
    NewMail = 9,
    OpenUI = 10,
    Cut = 11,
    CutLast = 12,
    Win = 13,
    Fail = 14,
    GetReward = 15,
    StoneBoxOne = 16,
    StoneBoxTen = 17,
};
std::string_view UIAudioTypeName(UIAudioType t);

class AudioManager : public ManagerBase<AudioManager> {
public:
    static constexpr std::string_view UI_PATH = "Audio_UI_";
    static constexpr std::string_view SKILL_PATH = "Audio_Skill_";
    static constexpr std::string_view SETTING_KEY = "OpenAudio";

    // Sound on; read from the settings store by Init.
    static inline bool AudioOpen = true;

    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> ui;
    std::vector<eng::Ref<eng::AudioSource>> audios;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> saveAudio;

    // Reads "OpenAudio" (the current value when absent); text that is not a boolean gives false.
    void Init() override;
    void AudioToggle();
    // Music volume: small (voice recording) 0.1, else 1; 0 while sound is off.
    void SetMusic(bool small);
    void PlayMusic(const std::string& n);
    void PlayAudio(UIAudioType type);
    void PlayAudio(const std::string& skill);
    void PlayOtherAudio(const std::string& name);
    // Drops every source and the clip cache (scene switch).
    void Clear();

private:
    enum class Kind { Window, Effect };
    void PlaySound(const std::string& bundle, Kind kind);
    void OnSoundLoaded(Kind kind, const std::shared_ptr<eng::AudioClip>& clip);
    void OnMusicLoaded(const std::shared_ptr<eng::AudioClip>& clip);
    void PlayOn(Kind kind, const std::shared_ptr<eng::AudioClip>& clip);
    eng::AudioSource* NewSource(bool loop);
};

// Plays a window sound when its widget is clicked or becomes active.
class UIAudio : public eng::Component {
public:
    enum class Trigger { OnClick = 0, OnShow = 1 };
    UIAudioType audioType = UIAudioType::None;
    Trigger trigger = Trigger::OnClick;

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void OnEnable() override;
};

} // namespace Devozaz
