/*
 * Plays music, window sounds and effects on audio sources that are created on demand on the
 * manager's own object. A request goes through the bundle loader, and its handler comes back to
 * the manager through a Ref, which reads null if the manager has gone meanwhile. Sound clips are
 * then kept in saveAudio and replayed without loading, while music is loaded for each request.
 * UIAudio feeds widget events into the same path.
 */
#include "src/app/AudioManager.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// The pointer form of any_cast gives null for an empty or differently typed value instead of
// throwing, so a failed load becomes a null clip.
std::shared_ptr<eng::AudioClip> ClipOf(const std::any& loaded) {
    if (const auto* c = std::any_cast<std::shared_ptr<eng::AudioClip>>(&loaded)) return *c;
    return nullptr;
}

// "True" or "False" in any letter case, surrounded by blanks; anything else is false.
bool ParseBool(std::string text) {
    // The unsigned char parameter matters: std::isspace is undefined for negative values.
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notBlank));
    text.erase(std::find_if(text.rbegin(), text.rend(), notBlank).base(), text.end());
    for (auto& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text == "true";
}

// Without a loader no clip arrives: the sound stays silent.
void Load(const std::string& name, DownloadManager::downHandler done) {
    // Without a loader, done runs before Load returns, so callers must be ready for an immediate
    // answer.
    if (DownloadManager* loader = DownloadManager::existing()) loader->AddDown(name, std::move(done));
    else done(std::any());
}

void Release(const std::string& name) {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(name, false);
}

} // namespace

// The table is indexed by the enum value, so its order must follow UIAudioType.
std::string_view UIAudioTypeName(UIAudioType t) {
    static constexpr std::string_view names[] = {
        "None",   "Click",   "Equip", "EquipIntensify", "GetGold", "HelpFight", "HeroAdvance", "LastTime",   "NewHero",
        "NewMail", "OpenUI", "Cut",   "CutLast",        "Win",     "Fail",      "GetReward",   "StoneBoxOne", "StoneBoxTen"};
    // A negative value turns into a huge index here and fails the range check.
    auto i = static_cast<size_t>(t);
    return i < std::size(names) ? names[i] : std::string_view();
}

void AudioManager::Init() {
    std::string text = SaveManager::ContainString(SETTING_KEY) ? SaveManager::LoadString(SETTING_KEY)
                                                               : std::string(AudioOpen ? "True" : "False");
    AudioOpen = ParseBool(text);
}

void AudioManager::AudioToggle() {
    AudioOpen = !AudioOpen;
    SaveManager::Save(SETTING_KEY, std::string_view(AudioOpen ? "True" : "False"));
    // Takes effect on the running track at once. Switching off only sets its volume to 0; the
    // track runs on and is heard again when sound returns.
    SetMusic(false);
}

void AudioManager::SetMusic(bool small) {
    eng::AudioSource* m = music.Get();
    if (!m) return;
    m->volume = small ? (AudioOpen ? 0.1f : 0.0f) : (AudioOpen ? 1.0f : 0.0f);
}

eng::AudioSource* AudioManager::NewSource(bool loop) {
    auto* s = gameObject()->AddComponent<eng::AudioSource>();
    s->loop = loop;
    s->playOnAwake = false;
    return s;
}

void AudioManager::PlayMusic(const std::string& n) {
    eng::Ref<AudioManager> self(this);
    Load(n, [self](std::any loaded) {
        if (AudioManager* m = self.Get()) m->OnMusicLoaded(ClipOf(loaded));
    });
}

void AudioManager::OnMusicLoaded(const std::shared_ptr<eng::AudioClip>& clip) {
    if (!clip) return;
    // The one music source is reused, so a new track replaces the old. Its volume is set only on
    // creation, and a later track keeps whatever SetMusic chose last.
    if (!music) {
        music = eng::Ref<eng::AudioSource>(NewSource(true));
        SetMusic(false);
    }
    music->clip = clip;
    music->Play();
    Release(clip->name);
}

void AudioManager::PlayAudio(UIAudioType type) {
    if (type == UIAudioType::None) return;
    // UIAudioType::Click, for example, asks for "Audio_UI_Click".
    PlaySound(std::string(UI_PATH) + std::string(UIAudioTypeName(type)), Kind::Window);
}

void AudioManager::PlayAudio(const std::string& skill) {
    if (skill.empty()) return;
    PlaySound(std::string(SKILL_PATH) + skill, Kind::Effect);
}

void AudioManager::PlayOtherAudio(const std::string& name) {
    if (name.empty()) return;
    PlaySound(name, Kind::Effect);
}

void AudioManager::PlaySound(const std::string& bundle, Kind kind) {
    if (!AudioOpen || bundle.empty()) return;
    // The lookup uses the bundle name while OnSoundLoaded stores under clip->name, so a hit needs
    // the two to be equal.
    if (auto it = saveAudio.find(bundle); it != saveAudio.end()) {
        PlayOn(kind, it->second);
        return;
    }
    eng::Ref<AudioManager> self(this);
    Load(bundle, [self, kind](std::any loaded) {
        if (AudioManager* m = self.Get()) m->OnSoundLoaded(kind, ClipOf(loaded));
    });
}

void AudioManager::PlayOn(Kind kind, const std::shared_ptr<eng::AudioClip>& clip) {
    eng::AudioSource* source = nullptr;
    // Window sounds share one source, so a new one cuts off the last. Effects may overlap: each
    // takes the first idle source, or a new one when all are busy.
    if (kind == Kind::Window) {
        if (!ui) ui = eng::Ref<eng::AudioSource>(NewSource(false));
        source = ui.Get();
    } else {
        // Dead handles must go first, because the loop below dereferences each entry.
        std::erase_if(audios, [](const eng::Ref<eng::AudioSource>& s) { return !s; });
        for (const auto& s : audios)
            if (!s->isPlaying()) {
                source = s.Get();
                break;
            }
        if (!source) {
            source = NewSource(false);
            audios.emplace_back(source);
        }
    }
    source->clip = clip;
    source->Play();
}

void AudioManager::OnSoundLoaded(Kind kind, const std::shared_ptr<eng::AudioClip>& clip) {
    if (!clip) return; // the bundle failed to load: nothing plays
    PlayOn(kind, clip);
    // Two requests made before the first load ends both arrive here; the second plays but neither
    // stores nor releases.
    if (!saveAudio.contains(clip->name)) {
        saveAudio[clip->name] = clip;
        Release(clip->name);
    }
}

void AudioManager::Clear() {
    for (const auto& s : audios)
        if (s) eng::Object::Destroy(s.Get());
    audios.clear();
    if (music) eng::Object::Destroy(music.Get());
    if (ui) eng::Object::Destroy(ui.Get());
    // With the handles emptied, the next sound or track creates a fresh source.
    music.Reset();
    ui.Reset();
    saveAudio.clear();
}

void UIAudio::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick" || trigger != Trigger::OnClick || audioType == UIAudioType::None) return;
    if (AudioManager* m = AudioManager::instance()) m->PlayAudio(audioType);
}

void UIAudio::OnEnable() {
    if (trigger != Trigger::OnShow || audioType == UIAudioType::None) return;
    // Widgets that appear during the logo stage stay silent.
    if (GameData::gameState == GameState::Logo) return;
    if (AudioManager* m = AudioManager::existing()) m->PlayAudio(audioType);
}

} // namespace Devozaz
