// The new-hero display: the name and the star slots the table asks for, the fragment text, the
// windows it hides while shown, a tap in its first second ignored, and a chain of results each
// shown in turn with the last callback run once.
#include "tests/campaign/PushFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroResult.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Drives the one HeroResult window through its static Show and ShowSuit calls and reads the
// outcome back from the window's object tree. The fixture fills the tables and texts first, then
// builds the display and a hero window that plays the other open window. A show may take several
// frames, so the tests call WaitShown before they read labels or stars, and end a showing with
// ButtonClose or a Tap. One test follows table rows to the screen, the other follows the callbacks
// from one result to the next.
class HeroResultTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{10001, {{"quality", "5"}, {"name_i18n", "-50001"}, {"initStarLv", "2"}}},
                                              {10002, {{"quality", "4"}, {"name_i18n", "-50002"}, {"initStarLv", "6"}}},
                                              {10003, {{"quality", "3"}, {"name_i18n", "-50003"}, {"initStarLv", "4"}}}});
        // The row carries two names, but only -52010 is given a text; ShowSuit(1, 5) is expected
        // to show that first one.
        LoadTable(XmlType::suitTemplate, {{1, {{"heroId", "10003@10001"}, {"name_i18n", "-52010@-52011"}}}});
        SetLanguageTexts({{-50001, "Guan Yu"}, {-50002, "Zhang Fei"}, {-50003, "Zhao Yun"}, {-52010, "Vanguard"}, {-40555, "x{0} fragments"}});
        player = NewPlayer();
        GameUIHero::RegisterTemplate();
        display = eng::Templates::Instantiate(HeroResult::TemplateName);
        // Another open window, which the display hides while it shows.
        other = eng::Templates::Instantiate(GameUIHero::TemplateName);
        driver.Step();
        other->SetActive(true);
        ASSERT_NE(HeroResult::instance(), nullptr);
    }
    void TearDown() override {
        eng::Input::SetMouseButton(0, false);
        // std::ref makes the loop work on the two members themselves, not on copies of the
        // handles. The null test covers a SetUp that stopped before both windows existed.
        for (eng::Ref<eng::GameObject>& o : {std::ref(display), std::ref(other)})
            if (o) eng::Object::DestroyImmediate(o.Get());
        PushTest::TearDown();
    }
    HeroResult& W() const { return *HeroResult::instance(); }
    // Collects the zero-based indices of the active children of "Star", so a test can check which
    // slots are lit and not just how many.
    std::vector<size_t> StarsShown() const {
        std::vector<size_t> out;
        eng::GameObject* stars = display->FindChild("Star");
        for (int32_t k = 0; k < stars->ChildCount(); ++k)
            if (stars->GetChild(k)->activeSelf()) out.push_back(static_cast<size_t>(k));
        return out;
    }
    std::string Name() const { return display->FindChild("Name")->GetComponent<eng::ui::Label>()->text(); }
    // Shown once the background's load has ended.
    void WaitShown() { ASSERT_TRUE(driver.StepUntil([&] { return W().IsShow(); }, 600)); }
    // A press and a release of the pointer, a frame each.
    void Tap() {
        // A frame runs while the button is down; without it the press would be overwritten before
        // any update could see it.
        eng::Input::SetMouseButton(0, true);
        driver.Step();
        eng::Input::SetMouseButton(0, false);
        driver.Step();
    }
    std::shared_ptr<PlayerData> player;
    eng::Ref<eng::GameObject> display, other;
};

TEST_F(HeroResultTest, TheStarsTheNameAndTheFragmentsFollowTheTable) {
    struct Case {
        int32_t hero;
        bool piece;
        std::vector<size_t> stars;
        std::string name;
        bool convert;
    };
    // Lit slots lie evenly about the middle one, index 2: two stars give 1 and 3, four leave out
    // only the middle. The piece row expects no stars, but the fragment text instead.
    const Case cases[] = {
        {10001, false, {1, 3}, DevozazTools::GetQualityColor(QualityType::Orange) + "Guan Yu", false},
        {10002, true, {}, DevozazTools::GetQualityColor(QualityType::Purple) + "Zhang Fei", true},
        {10003, false, {0, 1, 3, 4}, DevozazTools::GetQualityColor(QualityType::Blue) + "Zhao Yun", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroResult::Show(c.hero, c.piece, 30, nullptr);
        ASSERT_NO_FATAL_FAILURE(WaitShown());
        EXPECT_EQ(StarsShown(), c.stars);
        EXPECT_EQ(Name(), c.name);
        EXPECT_EQ(display->FindChild("Convert")->activeSelf(), c.convert);
        if (c.piece) { EXPECT_EQ(display->FindChild("Convert/Num")->GetComponent<eng::ui::Label>()->text(), "x30 fragments"); }
        W().ButtonClose();
    }
    HeroResult::ShowSuit(1, 5, nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitShown());
    EXPECT_EQ(Name(), "Vanguard") << "the suit's name, no colour";
    EXPECT_EQ(StarsShown(), (std::vector<size_t>{0, 1, 2, 3, 4})) << "the suit's stars";
}

TEST_F(HeroResultTest, ATapInTheFirstSecondIsIgnoredAndAChainRunsTheLastCallbackOnce) {
    std::vector<std::string> shown;
    int last = 0;
    // Built from last to first because each lambda captures the next by reference. Closing 10001
    // runs first, which shows 10002; closing that runs second, which shows 10003; closing that
    // runs third.
    auto third = [&] { ++last; };
    auto second = [&] { HeroResult::Show(10003, false, 0, third); };
    auto first = [&] { HeroResult::Show(10002, true, 5, second); };
    HeroResult::Show(10001, false, 0, first);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NO_FATAL_FAILURE(WaitShown());
        shown.push_back(Name());
        EXPECT_FALSE(other->activeSelf()) << "the hero screen is hidden under the display";
        Tap();
        EXPECT_TRUE(W().IsShow()) << "a tap within the first second";
        // Moves the clock past the first second, so the next tap closes the window and starts the
        // next result.
        driver.Advance(1.0f);
        Tap();
        driver.Step();
    }
    EXPECT_FALSE(W().IsShow());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(other->activeSelf()) << "the hidden window is back";
    // Taps on the closed window, before and after a further 1.5 seconds, must not run the third
    // callback again.
    Tap();
    driver.Advance(1.5f);
    Tap();
    EXPECT_EQ(last, 1) << "the callback is not kept";
}

} // namespace
} // namespace Devozaz::test
