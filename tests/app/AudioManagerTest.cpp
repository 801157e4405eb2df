// The sound switch kept across runs, music ducking, skill sounds and the on-show widget sound.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "src/app/AudioManager.h"
#include "src/app/SaveManager.h"
#include "src/update/DownloadManager.h"
#include "tests/app/UiFixture.h"
#include "tests/support/InstantBundles.h"

namespace Devozaz::test {
namespace {

// A client whose sounds come from bundles that the test supplies. Plays are counted in
// eng::AudioLog, and the bundles asked for are listed in bundles.fetched.
class AudioTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        // The log is shared by the whole process, so plays of an earlier test would otherwise be
        // counted here.
        eng::AudioLog::Clear();
        // Every sound the tests play is a bundle carrying its clip, apart from the skill sound 9.
        for (const char* name : {"Audio_UI_Click", "Audio_UI_OpenUI", "Music_Main", "Music_Login",
                                 "Audio_Skill_101", "Audio_Skill_102", "Audio_Skill_103"})
            bundles.Put({name, {}, {{eng::res::AssetKind::Clip, name,
                                     eng::res::BundleFile::EncodeClip(*eng::MakeSilentClip(name, 1.0f))}}});
        loader = DownloadManager::instance();
        ASSERT_NE(loader, nullptr);
        loader->Init();
        audio = AudioManager::instance();
    }
    testsupport::InstantBundles bundles;
    DownloadManager* loader = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioTest, SoundSwitchPersistsAcrossARestart) {
    audio->Init();
    EXPECT_TRUE(AudioManager::AudioOpen); // absent: on
    audio->AudioToggle();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), "False");

    // A new run: the class-wide switch starts on and the store decides.
    AudioManager::AudioOpen = true;
    // The old manager has to be gone at once, so that instance() gives a new one that has not read
    // the store yet.
    eng::Object::DestroyImmediate(audio);
    audio = AudioManager::instance();
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
    audio->PlayAudio(UIAudioType::Click);
    audio->PlayMusic("Music_Main");
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_Click"), 0);
    // With the sound off the click is not played at all, but the music source is still set up, at
    // volume 0. That is why switching the sound on below brings the volume to 1 without another
    // PlayMusic.
    ASSERT_TRUE(audio->music);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);

    audio->AudioToggle();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), "True");
    EXPECT_FLOAT_EQ(audio->music->volume, 1.0f);
}

// A missing entry means on, but an entry that cannot be read as a boolean means off.
TEST_F(AudioTest, TextThatIsNoBooleanTurnsSoundOff) {
    SaveManager::Save("OpenAudio", std::string_view("maybe"));
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
}

// SetMusic(true) lowers the music to a tenth; with the sound switched off the volume is 0 instead
// of 0.1.
TEST_F(AudioTest, MusicDuckDuringVoice) {
    audio->PlayMusic("Music_Login");
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.1f);
    AudioManager::AudioOpen = false;
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);
}

// The skill's name is turned into the clip name, "101" into "Audio_Skill_101", and the bundle is
// asked for under the same name in lower case.
TEST_F(AudioTest, ThreeSkillSoundsOverlapOnThreeSources) {
    audio->PlayAudio(std::string("101"));
    audio->PlayAudio(std::string("102"));
    audio->PlayAudio(std::string("103"));
    // No step runs between the three plays, so none has ended when the next begins and each needs
    // a source of its own.
    EXPECT_EQ(audio->audios.size(), 3u);
    EXPECT_EQ(eng::AudioLog::Count("Audio_Skill_101"), 1);
    // Cached under the clip's name, bundle released keeping the clip: the next play loads nothing.
    EXPECT_EQ(bundles.fetched, (std::vector<std::string>{"audio_skill_101", "audio_skill_102", "audio_skill_103"}));
    for (const char* name : {"Audio_Skill_101", "Audio_Skill_102", "Audio_Skill_103"})
        EXPECT_FALSE(loader->saveList.contains(name)) << name;
    bundles.fetched.clear();
    audio->PlayAudio(std::string("101"));
    EXPECT_TRUE(bundles.fetched.empty());
    EXPECT_EQ(eng::AudioLog::Count("Audio_Skill_101"), 2);
}

// The empty name does not even ask for a bundle. "9" asks for one, which SetUp did not supply, and
// then nothing is played.
TEST_F(AudioTest, EmptySkillNameAndFailedBundlePlayNothing) {
    audio->PlayAudio(std::string());
    audio->PlayAudio(std::string("9"));
    EXPECT_EQ(bundles.fetched, (std::vector<std::string>{"audio_skill_9"}));
    EXPECT_TRUE(eng::AudioLog::plays().empty());
}

// Both passes show the same kind of widget, so the count of 1 at the end belongs to the Main pass
// alone. The object is inactive while the trigger is set, which makes the later SetActive(true)
// the moment of showing.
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
