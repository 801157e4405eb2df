// The sound switch kept across runs, music ducking, skill sounds and the on-show widget sound.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "src/app/AudioManager.h"
#include "src/app/SaveManager.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

class AudioTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        AudioManager::AudioOpen = true;
        eng::AudioLog::Clear();
        Services().addDown = [this](const std::string& name, std::function<void(std::any)> done) {
            requests.push_back(name);
            if (missing.contains(name)) done(std::any());
            else done(std::any(eng::MakeSilentClip(name, 1.0f)));
        };
        Services().clearBundle = [this](const std::string& name, bool) { released.push_back(name); };
        audio = AudioManager::instance();
    }
    std::vector<std::string> requests, released;
    std::set<std::string> missing;
    AudioManager* audio = nullptr;
};

TEST_F(AudioTest, SoundSwitchPersistsAcrossARestart) {
    audio->Init();
    EXPECT_TRUE(AudioManager::AudioOpen); // absent: on
    audio->AudioToggle();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), "False");

    // A new run: the class-wide switch starts on and the store decides.
    AudioManager::AudioOpen = true;
    eng::Object::DestroyImmediate(audio);
    audio = AudioManager::instance();
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
    audio->PlayAudio(UIAudioType::Click);
    audio->PlayMusic("Music_Main");
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_Click"), 0);
    ASSERT_TRUE(audio->music);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);

    audio->AudioToggle();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), "True");
    EXPECT_FLOAT_EQ(audio->music->volume, 1.0f);
}

TEST_F(AudioTest, TextThatIsNoBooleanTurnsSoundOff) {
    SaveManager::Save("OpenAudio", std::string_view("maybe"));
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
}

TEST_F(AudioTest, MusicDuckDuringVoice) {
    audio->PlayMusic("Music_Login");
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.1f);
    AudioManager::AudioOpen = false;
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);
}

TEST_F(AudioTest, ThreeSkillSoundsOverlapOnThreeSources) {
    audio->PlayAudio(std::string("101"));
    audio->PlayAudio(std::string("102"));
    audio->PlayAudio(std::string("103"));
    EXPECT_EQ(audio->audios.size(), 3u);
    EXPECT_EQ(eng::AudioLog::Count("Audio_Skill_101"), 1);
    // Cached under the clip's name, bundle released keeping the clip: the next play loads nothing.
    EXPECT_EQ(released, (std::vector<std::string>{"Audio_Skill_101", "Audio_Skill_102", "Audio_Skill_103"}));
    requests.clear();
    audio->PlayAudio(std::string("101"));
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(eng::AudioLog::Count("Audio_Skill_101"), 2);
}

TEST_F(AudioTest, EmptySkillNameAndFailedBundlePlayNothing) {
    missing.insert("Audio_Skill_9");
    audio->PlayAudio(std::string());
    audio->PlayAudio(std::string("9"));
    EXPECT_TRUE(eng::AudioLog::plays().empty());
}

TEST_F(AudioTest, OnShowWidgetIsSilentInTheLogoState) {
    for (GameState s : {GameState::Logo, GameState::Main}) {
        GameData::gameState = s;
        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Icon");
        o->SetActive(false);
        auto* a = o->AddComponent<UIAudio>();
        a->audioType = UIAudioType::OpenUI;
        a->trigger = UIAudio::Trigger::OnShow;
        o->SetActive(true);
    }
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_OpenUI"), 1);
}

} // namespace
} // namespace Devozaz::test
