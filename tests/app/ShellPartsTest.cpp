// Screen fade, sound switch, animation actions, list sorter, camera switches and small panels.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Overlay.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/IListSort.h"
#include "src/app/SaveManager.h"
#include "src/app/ScreenFade.h"
#include "src/app/SmallPanels.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

// --- Screen fade -------------------------------------------------------------------------------

class ScreenFadeTest : public UiAppTest {
protected:
    // Runs frames until `seconds` of game time passed, recording the alpha after each frame.
    ScreenFade* Fade() { return holder->GetComponent<ScreenFade>(); }
    // Carries the fade component under test. The component takes itself off when done, so the
    // tests treat a null Fade() as the end of the fade.
    eng::Ref<eng::GameObject> holder = eng::GameObject::Create("FadeHolder");
};

TEST_F(ScreenFadeTest, OutStartsAtSixTenthsAndClearsInHalfASecond) {
    driver.SetFrameDelta(0.1f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Black());
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f); // fully opaque until the ramp starts
    driver.Step();                         // ramp starts and takes its first step
    // The 0.1 s frame covers 0.1 / 0.5 = 0.2 of the ramp, which leaves 0.48 of the starting 0.6.
    EXPECT_NEAR(Fade()->alpha, 0.6f - 0.6f * 0.2f, 1e-4f);
    std::vector<float> seen;
    // Five values are expected, from 0.48 down to 0 in steps of 0.12; the check below leaves room
    // for two more. The size limit keeps a fade that never ends from hanging the test.
    while (Fade() && seen.size() < 20) {
        seen.push_back(Fade()->alpha);
        driver.Step();
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);
    EXPECT_EQ(Fade(), nullptr); // removed itself
    EXPECT_LE(seen.size(), 7u);
}

TEST_F(ScreenFadeTest, InOutRisesHoldsAndFalls) {
    driver.SetFrameDelta(0.05f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::InOut, 0.4f, 0.2f, 0.3f, eng::Color::White());
    // The rise takes the first 0.4 s. At 0.55 s alpha is still full, and at 1.05 s the whole 0.9 s
    // has run out, so the component is gone.
    driver.Advance(0.4f);
    EXPECT_NEAR(Fade()->alpha, 1.0f, 1e-4f);
    driver.Advance(0.15f);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f); // holding
    driver.Advance(0.5f);
    EXPECT_EQ(Fade(), nullptr);
}

TEST_F(ScreenFadeTest, InReachesFullOpacityThenVanishes) {
    driver.SetFrameDelta(0.05f);
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::In, 0.2f, eng::Color::Red());
    // Just past the 0.2 s ramp the component must still exist at full opacity; only by 0.45 s has
    // it removed itself.
    driver.Advance(0.25f);
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f);
    driver.Advance(0.2f);
    EXPECT_EQ(Fade(), nullptr);
}

// With no time to spread the ramp over, the first frame must give a clean 1, and the fade must
// survive that frame because alpha is read from it.
TEST_F(ScreenFadeTest, ZeroTimeReachesTheEndInTheFirstFrame) {
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::In, 0.0f, eng::Color::Black());
    driver.Step();
    EXPECT_FLOAT_EQ(Fade()->alpha, 1.0f);
}

TEST_F(ScreenFadeTest, TwoFadesStartedTogetherDrawInTheSecondColour) {
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Red());
    ScreenFade::AddFade(holder.Get(), ScreenFade::FadeType::Out, 0.5f, eng::Color::Blue());
    // The two fades stay separate components with one draw command each, yet share their colour,
    // so the red one is drawn in blue too.
    driver.Step();
    eng::OverlayPass pass = eng::OverlayPass::Run();
    ASSERT_EQ(pass.commands().size(), 2u);
    for (const auto& c : pass.commands()) {
        EXPECT_EQ(c.color.b, 1.0f);
        EXPECT_EQ(c.color.r, 0.0f);
        ASSERT_TRUE(c.texture);
        EXPECT_EQ(c.texture->width(), 16);
        EXPECT_EQ(c.texture->filterMode(), eng::FilterMode::Point);
    }
}

// --- Sound -------------------------------------------------------------------------------------

class AudioTest : public UiAppTest {
protected:
    // AudioOpen belongs to the class, so it is set again for each test. The bundle services are
    // replaced by ones that answer within the call: a name in `missing` yields an empty std::any,
    // as for a failed load, and any other name a silent one-second clip. Requests and releases are
    // recorded by name.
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
    // Destroyed at once so that instance() builds a new manager, which knows only what the store
    // holds.
    eng::Object::DestroyImmediate(audio);
    audio = AudioManager::instance();
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
    audio->PlayAudio(UIAudioType::Click);
    audio->PlayMusic("Music_Main");
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_Click"), 0);
    // Music gets its source even with sound off, only at volume 0. That is why the toggle below
    // can bring it back at full volume without starting it again.
    ASSERT_TRUE(audio->music);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);

    audio->AudioToggle();
    EXPECT_EQ(SaveManager::LoadString("OpenAudio"), "True");
    EXPECT_FLOAT_EQ(audio->music->volume, 1.0f);
}

TEST_F(AudioTest, TextThatIsNoBooleanTurnsSoundOff) {
    // Differs from a missing key, which leaves sound on: text that is present but can't be read as
    // a boolean counts as off.
    SaveManager::Save("OpenAudio", std::string_view("maybe"));
    audio->Init();
    EXPECT_FALSE(AudioManager::AudioOpen);
}

TEST_F(AudioTest, MusicDuckDuringVoice) {
    audio->PlayMusic("Music_Login");
    // While a voice is heard the music drops to a tenth, but the sound switch comes first: with it
    // off, the same call gives 0.
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.1f);
    AudioManager::AudioOpen = false;
    audio->SetMusic(true);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.0f);
}

TEST_F(AudioTest, ThreeSkillSoundsOverlapOnThreeSources) {
    // The skill name gets the prefix Audio_Skill_ to form the clip and bundle name. Each sound
    // takes a source of its own, so a later one doesn't cut off an earlier one.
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
    // Two ways to have nothing to play: the empty name, and a bundle whose load delivers an empty
    // value. Neither may reach the play log.
    missing.insert("Audio_Skill_9");
    audio->PlayAudio(std::string());
    audio->PlayAudio(std::string("9"));
    EXPECT_TRUE(eng::AudioLog::plays().empty());
}

TEST_F(AudioTest, OnShowWidgetIsSilentInTheLogoState) {
    for (GameState s : {GameState::Logo, GameState::Main}) {
        GameData::gameState = s;
        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Icon");
        // Inactive while the component is added and set up, because the OnShow trigger fires on
        // activation and needs its sound type by then. Of the two passes only the one in the Main
        // state is counted.
        o->SetActive(false);
        auto* a = o->AddComponent<UIAudio>();
        a->audioType = UIAudioType::OpenUI;
        a->trigger = UIAudio::Trigger::OnShow;
        o->SetActive(true);
    }
    EXPECT_EQ(eng::AudioLog::Count("Audio_UI_OpenUI"), 1);
}

// --- Animation actions -------------------------------------------------------------------------

TEST_F(UiAppTest, AnimationActions) {
    AniManager* ani = AniManager::instance();
    auto* a = eng::GameObject::Create("Hero")->AddComponent<eng::Animator>();
    // Act::none is a valid argument that plays nothing, so callers needn't test for it first.
    ani->DoAct(a, Act::none);
    EXPECT_TRUE(a->played().empty());
    ani->DoAct(a, Act::attack);
    EXPECT_EQ(a->currentState(), "attack");

    ani->BreakAct(a, Act::hurt);
    ani->BreakAct(a, Act::hurt);
    EXPECT_EQ(a->PlayCount("hurt"), 2); // restarts even while playing
    // The bool overload sets the stun flag, and while it is on BreakAct leaves the current state
    // alone, so the count for hurt stays at 2.
    ani->DoAct(a, Act::stun, true);
    ani->BreakAct(a, Act::hurt);
    EXPECT_EQ(a->PlayCount("hurt"), 2); // stunned: kept in the stunned pose

    ani->DoAct(a, Act::speed, 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.0f);
    a->SetEnabled(false);
    // On the disabled and still stunned animator BreakAct plays nothing, while DoAct does play the
    // skill.
    ani->BreakAct(a, Act::skill);
    EXPECT_EQ(a->PlayCount("skill"), 0);
    ani->DoAct(a, Act::skill);
    EXPECT_EQ(a->PlayCount("skill"), 1);
    // Changes the animator's own playback speed, which is separate from the parameter named
    // "speed" set above.
    ani->ChangeSpeed(a, 2.0f);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    ani->DoAct(nullptr, Act::attack); // no animator: nothing
}

// --- List sorter -------------------------------------------------------------------------------

struct Rec {
    int32_t quality = 0;
    int32_t gs = 0;
    int32_t rid = 0;
    // Offered to the sorter as text, unlike the 32-bit fields, so its order is by characters and
    // not by size.
    int64_t big = 0;
    std::string tag;
    // The sorter finds a field by looking its name up in this table, so a field not added here
    // can't be sorted by. The table is built once, on first use, and shared by all sorts of Rec.
    static const SortPropertyTable<Rec>& SortProperties() {
        static const SortPropertyTable<Rec> t = SortPropertyTable<Rec>()
                                                    .Add("quality", [](const Rec& r) { return SortValue::Int(r.quality); })
                                                    .Add("gs", [](const Rec& r) { return SortValue::Int(r.gs); })
                                                    .Add("rid", [](const Rec& r) { return SortValue::Int(r.rid); })
                                                    .Add("big", [](const Rec& r) { return SortValue::Text(std::to_string(r.big)); })
                                                    .Add("tag", [](const Rec& r) { return SortValue::Text(r.tag); });
        return t;
    }
};

TEST(ListSort, ItemsByQualityPowerAndId) {
    std::vector<Rec> v{{3, 10, 5, 0, "a"}, {5, 1, 9, 0, "b"}, {3, 20, 7, 0, "c"}, {3, 10, 2, 0, "d"}, {5, 1, 9, 0, "e"}};
    // One flag per name: false sorts downwards, true upwards. Quality 5 puts b and e first; among
    // quality 3, c leads with gs 20, then d comes before a because rid 2 is below 5.
    IListSort<Rec>(&v, {"quality", "gs", "rid"}, {false, false, true}).Sort();
    std::string order;
    for (const auto& r : v) order += r.tag;
    EXPECT_EQ(order, "becda"); // equal records b and e keep their order
}

TEST(ListSort, SixtyFourBitValuesCompareAsText) {
    std::vector<Rec> v{{0, 0, 0, 9, "nine"}, {0, 0, 0, 10, "ten"}};
    IListSort<Rec>(&v, {"big"}, {true}).Sort();
    // As text "10" comes before "9", since '1' is below '9', so the larger number is first in an
    // upward sort.
    EXPECT_EQ(v[0].tag, "ten");
}

// Names are looked up when two records are compared, not when the sorter is built. A list of one
// or none never compares, so a wrong name goes unnoticed until the list grows to two.
TEST(ListSort, BadNamesFailOnTheFirstComparisonOnly) {
    std::vector<Rec> two(2), one(1), none;
    EXPECT_THROW(IListSort<Rec>(&two, {""}, {true}).Sort(), std::invalid_argument);
    try {
        IListSort<Rec>(&two, {"missing"}, {true}).Sort();
        // Reached only if Sort didn't throw; without it a sort that accepts the unknown name would
        // pass.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "在对象中没有找到指定属性!missing");
    }
    EXPECT_NO_THROW(IListSort<Rec>(&one, {"missing"}, {true}).Sort());
    EXPECT_NO_THROW(IListSort<Rec>(&none, {""}, {true}).Sort());
}

// The table comes from the pointed-to record, and the sort moves the pointers, so other holders of
// the same records see no change.
TEST(ListSort, SharedRecordsSortByWhatTheyPointTo) {
    std::vector<std::shared_ptr<Rec>> v{std::make_shared<Rec>(Rec{1, 0, 0, 0, "x"}),
                                        std::make_shared<Rec>(Rec{2, 0, 0, 0, "y"})};
    IListSort<std::shared_ptr<Rec>>(&v, {"quality"}, {false}).Sort();
    EXPECT_EQ(v[0]->tag, "y");
}

// --- Camera switches ---------------------------------------------------------------------------

TEST_F(UiAppTest, BloomFollowsQualityOnCamerasEnabledLater) {
    // Quality saving on means bloom off, so the effect is expected to be disabled as soon as the
    // camera is enabled.
    GameData::saveQuility = true;
    eng::Camera* cam = MainCamera(); // enabling applies the current value at once
    EXPECT_FALSE(cam->GetComponent<eng::BloomEffect>()->enabled());
    GameData::saveQuility = false;
    // The flag is only a value; the event is what makes cameras that are already enabled read it
    // again.
    SaveManager::instance()->DoEvent(SaveManager::EVENT_SETBLOOM);
    EXPECT_TRUE(cam->GetComponent<eng::BloomEffect>()->enabled());

    // SendMessage picks the method by its name as text, so renaming one of these methods breaks
    // callers without a compile error.
    cam->gameObject()->SendMessage("SetIntensity", 0.7f);
    EXPECT_FLOAT_EQ(cam->GetComponent<eng::BloomEffect>()->intensity, 0.7f);
    cam->gameObject()->SendMessage("SetBlur", true);
    EXPECT_TRUE(cam->GetComponent<eng::BlurEffect>()->enabled());
    cam->gameObject()->SendMessage("SetOverlay", false);
    EXPECT_FALSE(cam->GetComponent<eng::OverlayEffect>()->enabled());

    // A camera without effects ignores the messages.
    eng::Ref<eng::GameObject> bare = eng::GameObject::Create("Bare");
    bare->AddComponent<BloomToggle>();
    bare->SendMessage("SetBloom", true);
    bare->SendMessage("SetOverlay", true);
}

// A screen size and whether it counts as wide. The dividing ratio lies between 1.5 and 1.6: 1500 ×
// 1000 is not wide, 1280 × 800 is.
struct AspectCase {
    int w, h;
    bool wide;
};

class ScreenCheckTest : public UiAppTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ScreenCheckTest, PicksTheFieldOfViewByAspect) {
    eng::Device::SetResolution(GetParam().w, GetParam().h, true);
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Cam");
    auto* cam = o->AddComponent<eng::Camera>();
    // Both angles are set after the component was added to an active object, so the choice must
    // wait for the first frame. It is made once: the component then removes itself and later size
    // changes have no effect on this camera.
    auto* check = o->AddComponent<ScreenCheck>();
    check->fov169 = 40;
    check->fov43 = 50;
    driver.Step();
    EXPECT_FLOAT_EQ(cam->fieldOfView, GetParam().wide ? 40.0f : 50.0f);
    EXPECT_EQ(o->GetComponent<ScreenCheck>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckTest,
                         ::testing::Values(AspectCase{1920, 1080, true}, AspectCase{1280, 800, true},
                                           AspectCase{1024, 768, false}, AspectCase{1500, 1000, false}));

// --- Small panels ------------------------------------------------------------------------------

TEST_F(UiAppTest, LabelClickOpensOnlyTheLinkUnderTheTouch) {
    // Links open in the platform's browser.
    auto opened = [] {
        // Picks the opened addresses out of all recorded platform calls, in call order, so
        // unrelated calls don't disturb the comparison.
        std::vector<std::string> out;
        for (const auto& call : eng::NativeBridge::Current().Calls())
            if (call.method == "OpenURL") out.push_back(call.args.at(0));
        return out;
    };
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Link");
    auto* label = o->AddComponent<eng::ui::Label>();
    // With the left pivot the text starts at x = 0, so "here" covers 40 to 80. The click at 55
    // hits the link, and the one at 15 falls on "see " and must open nothing.
    label->SetPivot(eng::ui::Pivot::Left);
    label->SetOverflow(eng::ui::Overflow::ResizeFreely);
    label->SetFontSize(20);
    label->SetText("see [url=http://x.example]here[/url]");
    label->SetRaycastTarget(true);
    o->AddComponent<LabelClick>();
    // "see " is 4 × 10 pixels; "here" follows.
    eng::ui::EventSystem::Click(eng::ui::EventSystem::WorldToScreen({55, 0, 0}));
    eng::ui::EventSystem::Click(eng::ui::EventSystem::WorldToScreen({15, 0, 0}));
    EXPECT_EQ(opened(), std::vector<std::string>{"http://x.example"});
}

TEST_F(UiAppTest, UIUtilsResetsChildrenOnceAndGoes) {
    eng::Ref<eng::GameObject> p = eng::GameObject::Create("Panel");
    for (int i = 0; i < 3; ++i) {
        auto c = eng::GameObject::Create("c" + std::to_string(i), p);
        c->transform().SetLocalPosition({5, 6, 7});
        c->transform().SetLocalScale({2, 2, 2});
    }
    // The children must exist by now, because the reset happens inside AddComponent, before any
    // frame runs. A child added later keeps its own position and scale.
    p->AddComponent<UIUtils>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->GetChild(i)->transform().localPosition(), eng::Vec3(0, 0, 0));
        EXPECT_EQ(p->GetChild(i)->transform().localScale(), eng::Vec3(1, 1, 1));
    }
    // The panel itself goes to (1, 1, 1), not to the origin like its children.
    EXPECT_EQ(p->transform().localPosition(), eng::Vec3(1, 1, 1));
    driver.Step();
    EXPECT_EQ(p->GetComponent<UIUtils>(), nullptr);
}

TEST_F(UiAppTest, SpecAnimCallsTheLatestCallbackAfterTwoSeconds) {
    driver.SetFrameDelta(0.1f);
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Spec");
    auto* anim = o->AddComponent<SpecAnim>();
    anim->icon = eng::GameObject::Create("Icon", o);
    int first = 0, second = 0;
    anim->Play([&] { ++first; });
    // Play places the icon 355 up at once, and it has slid down to 0 by 0.6 s.
    EXPECT_EQ(anim->icon->transform().localPosition(), eng::Vec3(0, 355, 0));
    driver.Advance(0.6f);
    EXPECT_NEAR(anim->icon->transform().localPosition().y, 0.0f, 1e-3f);
    // Replaces the callback but not the first call's delay. The two delays run out at about 2.0 s
    // and 2.6 s, both before the 3.1 s reached below, and each calls the callback held at that
    // moment. So the second runs twice and the first never, and the object ends up inactive.
    anim->Play([&] { ++second; });
    driver.Advance(2.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(o->activeSelf());
}

} // namespace
} // namespace Devozaz::test
