// The quest list (also with the tip a closed go-to floats over it), the guide overlay over a
// guided button of the main screen, a character's dialogue and the daily liveness window, painted at the render size as a player reads them: each label's text in its box and
// standing out from what lies under it, the labels that carry the screen's content among them, and
// no sprite showing its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as
// a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "src/app/DevozazTools.h"
#include "src/campaign/GameUIEveryEvent.h"
#include "src/campaign/GameUINpcTalk.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/GuideManager.h"
#include "src/campaign/GuidePanel.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

std::shared_ptr<QuestionData> Quest(int32_t id, QuestionType type, int32_t state, const char* name, const char* about,
                                    int32_t cur, int32_t all) {
    auto q = std::make_shared<QuestionData>();
    q->id = id;
    q->type = type;
    q->state = state;
    q->name = name;
    q->about = about;
    q->curNum = cur;
    q->AllNum = all;
    q->finishType = QuestionFinishType::PVPFight;
    q->resList.Set(ResType::Gold, 1000);
    q->resList.Set(ResType::Physical, 20);
    return q;
}

std::vector<ScreenCase> Cases() {
    return {
        {"QuestList", "QuestPanel", [] { GameUIQuestion::instance()->ButtonOpen(); },
         {"QuestPanel/Title", "QuestPanel/Tabs/Tab1/Label", "QuestPanel/Scroll/Grid/0/RootNormal/Name",
          "QuestPanel/Scroll/Grid/0/RootNormal/Info", "QuestPanel/Scroll/Grid/0/RootNormal/SliderValue",
          "QuestPanel/Scroll/Grid/0/ButtonGet/Label", "QuestPanel/Scroll/Grid/1/ButtonToDo/Label",
          "QuestPanel/Scroll/Grid/2/ButtonFinished/Label"}},
        {"GuideOverButton", "GuidePanel",
         [] {
             // The welcome read, the second step frames the quest list's button over the dimmed screen.
             GuidePanel::instance()->AnalysisGuide("1|2,3,9,MainPanel/RootLeft/QuestList", std::string("-52102"));
             GuidePanel::instance()->NextGuide();
         },
         {"GuidePanel/Show/TalkR/Back/Label"}},
        {"Dialogue", "NpcTalkPanel",
         [] {
             GameUINpcTalk* talk = GameUINpcTalk::instance();
             talk->focusNPCID = 1001;
             talk->ButtonOpen();
         },
         {"NpcTalkPanel/RootNpcSay/Box/Name", "NpcTalkPanel/RootNpcSay/Box/Say", "NpcTalkPanel/RootButtonJump/Label"}},
        {"Liveness", "EveryEventPanel", [] { GameUIEveryEvent::instance()->ButtonOpen(); },
         {"EveryEventPanel/Title", "EveryEventPanel/Tab0/Label", "EveryEventPanel/Bar/Value", "EveryEventPanel/Bar/0/ActiveValue",
          "EveryEventPanel/Scroll/Grid/0/NameLabel", "EveryEventPanel/Scroll/Grid/0/Button/Label"},
         {"EveryEventPanel/Scroll/Grid/0/RootOpen/Num"}},
    };
}

class QuestScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40671, "W"}, {-40901, "Gold"}, {-40903, "Stamina"}, {-40773, "Go"}, {-40244, "Done"}, {-40774, " pts"},
                          {-20111, "Reach a higher level to open this."},
                          {-52102, "Welcome to the city, lord.|Your quests are listed here: open the scroll."},
                          {-50912, "Bandits ahead, my lord. They guard the pass in two bands."},
                          {-50914, "Scout"},
                          {-50915, "{SELF}"},
                          {-50913, "Then we break the first and run down the second."}});
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::npcTalkTemplate,
                                         "<root><npcTalkTemplate id=\"2\" talk_i18n=\"-50912@-50913\" "
                                         "name_i18n=\"-50914@-50915\" npcprefab=\"Npc1001@0\"/></root>")
                        .ok());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(12);
        // Daily quests in every state: finished, in progress, claimed.
        for (const auto& q : {Quest(31, QuestionType::EveryDay, 1, "Arena Practice", "Fight twice in the arena", 2, 2),
                              Quest(32, QuestionType::EveryDay, 0, "Daily Sign-in", "Sign in once today", 0, 1),
                              Quest(33, QuestionType::EveryDay, 2, "Smith's Errand", "Strengthen a piece of gear", 1, 1)})
            p->questionList.Set(q->id, q);
        auto tied = Quest(24, QuestionType::Main, 1, "First Steps", "Reach the quartermaster", 1, 1);
        tied->npcID = 1001;
        tied->talkID = 2;
        p->questionList.Set(tied->id, tied);
        // Liveness quests worth 30 and 20 points, finished, and one of 40 in progress.
        for (const auto& [id, state, points, name] : {std::tuple{71, 1, 30, "Arena Bout"}, std::tuple{72, 1, 20, "Tower Climb"},
                                                      std::tuple{73, 0, 40, "Guild Donation"}}) {
            auto q = Quest(id, QuestionType::Active, state, name, "Once today", state == 1 ? 1 : 0, 1);
            q->resList.clear();
            q->resList.Set(ResType::Active, points);
            p->questionList.Set(q->id, q);
        }
        p->activeMaxValue = 150;
        std::string boxes = "<root>";
        for (int k = 1; k <= 6; ++k)
            boxes += "<everyDayAliveRewardTemplate id=\"" + std::to_string(k) + "\" alive=\"" + std::to_string(20 * k) + "\" dropBag=\"2\"/>";
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::everyDayAliveRewardTemplate, boxes + "</root>").ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::dropFixedTemplate, "<root><dropFixedTemplate id=\"2\" resource=\"1|1000\"/></root>").ok());
        GameUIMain::RegisterTemplate();
        GameUIQuestion::RegisterTemplate();
        GuidePanel::RegisterTemplate();
        GameUINpcTalk::RegisterTemplate();
        GameUIEveryEvent::RegisterTemplate();
        MessageJumpPanel::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIQuestion::TemplateName, GuidePanel::TemplateName,
                                GameUINpcTalk::TemplateName, GameUIEveryEvent::TemplateName, MessageJumpPanel::TemplateName});
        GuideManager::instance()->nowGuideID = 1002;
    }
};

TEST_P(QuestScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    // past the drop-in and the talk's pop-in
    ExpectWindowReads(ShowOverMain(60, "quest-", kCamera), kCamera, GetParam().labels, GetParam().dark, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestScreensTest, ::testing::ValuesIn(Cases()), CaseName());

// The first row's arena is closed at the player's level: a few frames after its go-to, the tip
// floats over the list, which stays open.
class QuestTipScreenTest : public QuestScreensTest {};

TEST_P(QuestTipScreenTest, TheClosedGoTosTipReadsOverTheList) {
    eng::GameObject* list = ShowOverMain(60, "quest-", kCamera);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(GameUIQuestion::instance()->curData.empty());
    GameUIQuestion::ButtonGoQuestion(*GameUIQuestion::instance()->curData.front());
    driver.Step(5);
    SaveScreen(eng::sdl::CaptureFrame(), std::string("quest-") + GetParam().name + ".png");
    EXPECT_TRUE(list->activeSelf());
    eng::GameObject* tips = eng::GameObject::Find(std::string(kCamera) + MessageJumpPanel::TemplateName).Get();
    ASSERT_NE(tips, nullptr);
    ExpectScreenReads(tips, kCamera, {"MessageJump/HeadInfo/Text"});
    // The tip reads on its own: where its text stands, none of the list's texts shows through.
    const std::vector<eng::sdl::test::LabelInk> tip = eng::sdl::test::PaintedLabels(tips);
    ASSERT_EQ(tip.size(), 1u);
    for (const eng::sdl::test::LabelInk& l : eng::sdl::test::PaintedLabels(list))
        EXPECT_TRUE(l.inkBounds.Intersect(tip.front().inkBounds).empty()) << l.path << " \"" << l.text << "\" shows under the tip";
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestTipScreenTest,
                         ::testing::Values(ScreenCase{"QuestGoToClosed", "QuestPanel", [] { GameUIQuestion::instance()->ButtonOpen(); }}),
                         CaseName());

// The marks and the bar of the quest windows, as a person sees them: a tab's red dot is a round
// red point with nothing written on it, and the liveness bar is filled up to the player's points.
class QuestMarksScreenTest : public QuestScreensTest {};

TEST_P(QuestMarksScreenTest, TheTabDotsAreRoundRedPoints) {
    namespace paint = eng::sdl::test;
    eng::GameObject* window = ShowOverMain(60, "quest-marks-", kCamera);
    ASSERT_NE(window, nullptr);
    const eng::Canvas frame = eng::sdl::CaptureFrame();
    int dots = 0;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* dot = window->FindChild("Tabs/Tab" + std::to_string(i) + "/Red");
        ASSERT_NE(dot, nullptr);
        if (!dot->activeInHierarchy()) continue;
        ++dots;
        SCOPED_TRACE(i);
        const eng::PixelRect box = paint::BoxOf(dot);
        const eng::Rgba centre = paint::Centre(frame, box);
        EXPECT_GT(centre.r, 150);
        EXPECT_LT(centre.g, 60);
        // Nothing written on it: its middle is of one colour.
        const eng::PixelRect middle{box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
        EXPECT_EQ(paint::CountWhere(frame, middle, [&](eng::Rgba p) { return !(p == centre); }), 0) << "a letter on the dot";
        // Round: its corners show the tab under it, not the dot.
        EXPECT_FALSE(frame.At(box.x, box.y) == centre);
        EXPECT_FALSE(frame.At(box.x + box.width - 1, box.y + box.height - 1) == centre);
    }
    EXPECT_GT(dots, 0) << "no tab shows its dot";
}

INSTANTIATE_TEST_SUITE_P(Screens, QuestMarksScreenTest,
                         ::testing::Values(ScreenCase{"QuestList", "QuestPanel", [] { GameUIQuestion::instance()->ButtonOpen(); }}),
                         CaseName());

class LivenessBarScreenTest : public QuestScreensTest {};

TEST_P(LivenessBarScreenTest, TheLivenessBarIsFilledToThePoints) {
    namespace paint = eng::sdl::test;
    eng::GameObject* window = ShowOverMain(60, "quest-marks-", kCamera);
    ASSERT_NE(window, nullptr);
    eng::GameObject* fill = window->FindChild("Bar/Fill");
    ASSERT_NE(fill, nullptr);
    // 50 points of boxes at 20, 40 and 60, each a sixth of the bar: the fill ends five twelfths in.
    const eng::Canvas with = eng::sdl::CaptureFrame();
    fill->SetActive(false);
    const eng::Canvas without = eng::sdl::CaptureFrame();
    fill->SetActive(true);
    const eng::PixelRect box = paint::BoxOf(fill);
    int right = -1;
    for (int x = box.x; x < box.x + box.width; ++x)
        if (!(with.At(x, box.y + box.height / 2) == without.At(x, box.y + box.height / 2))) right = x;
    ASSERT_GE(right, 0) << "the bar shows no fill";
    const float share = static_cast<float>(right - box.x + 1) / static_cast<float>(box.width);
    EXPECT_NEAR(share, 5.0f / 12.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LivenessBarScreenTest,
                         ::testing::Values(ScreenCase{"Liveness", "EveryEventPanel", [] { GameUIEveryEvent::instance()->ButtonOpen(); }}),
                         CaseName());

} // namespace
} // namespace Devozaz::test
