// The level-up popup and the feature unlocks as the player meets them: the two sides of a level
// from the tables, the close button's delay, the reports made on every level, the auto fight's
// quick close; the visibility pass over the main screen's buttons, the announcement in the main
// state only, its close guard and the copy's flight to the real button.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/GameData.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/main/FunctionPanel.h"
#include "src/main/GameUILevelUp.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// Drives two popups through their static entry points, with the player's level and the table rows
// as input. The level-up tests change the level in NetData's player and call ButtonOpen, which
// compares that level with the one below it. The unlock tests first let JudgeFunctionOpen store a
// row id in the static fid, then ButtonOpen announces that row, and the end of the flight or a bad
// row sets fid back to 0. Numbers for heroes come from the shipped tables, the rest from small
// tables loaded by each test. Because much of the state is static, the fixtures set the player and
// the game state before anything opens.
void LoadShipped(XmlType type) {
    std::ifstream in(std::string(DEVOZAZ_SOURCE_DIR) + "/assets/tables/" + std::string(XmlTypeName(type)) + ".xml");
    std::stringstream s;
    s << in.rdbuf();
    // A fatal failure here leaves only this helper; the SetUp that called it goes on.
    ASSERT_TRUE(XmlManager::ParseXml(type, s.str()).ok());
}

// Holds one popup, created once in SetUp and opened again by the tests, with the player at level
// 2.
class LevelUpTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Row 3 is left out on purpose, so that a level-up from 3 to 4 has no left value.
        LoadTable(XmlType::playerExpTemplate, {{1, {{"maxPhy", "61"}}}, {2, {{"maxPhy", "62"}}},
                                               {4, {{"maxPhy", "64"}}}, {5, {{"maxPhy", "65"}}}});
        // Each number is the level that opens one hero slot. At level 2 the two entries of 1
        // count, giving 2 slots; at level 5 the third entry counts too, giving 3.
        LoadTable(XmlType::constantTemplate, {{52, {{"value", "1,1,5,10"}}}});
        LoadShipped(XmlType::heroAttributeTemplate);
        LoadShipped(XmlType::heroAttributeGrowTemplate);
        player = std::make_shared<PlayerData>();
        player->id = 3;
        player->level = 2;
        player->heroData = std::make_shared<HeroData>(10001, 2, 1, 0, 0);
        NetData::playerData = player;
        GameUILevelUp::RegisterTemplate();
        eng::Templates::Instantiate(GameUILevelUp::TemplateName);
        // The frame lets the new object start up before instance() is read.
        driver.Step();
        popup = GameUILevelUp::instance();
        ASSERT_NE(popup, nullptr);
        // Reports made during the setup must not count, since the tests compare exact numbers.
        eng::Analytics::Clear();
    }
    // The path must lead to an object with a label, as nothing is checked on the way.
    std::string Text(const char* path) const {
        return popup->gameObject()->FindChild(path)->GetComponent<eng::ui::Label>()->text();
    }
    size_t LevelReports() const { return eng::Analytics::Count(eng::AnalyticsRecord::Kind::Level); }

    std::shared_ptr<PlayerData> player;
    GameUILevelUp* popup = nullptr;
};

TEST_F(LevelUpTest, BothSidesComeFromTheTablesAndTheButtonWaitsTwoSeconds) {
    // With the player at level 2, the left side shows level 1 and the right side level 2.
    GameUILevelUp::ButtonOpen();
    ASSERT_TRUE(GameUILevelUp::IsShowing());
    // Hero 10001 at star 1: hp 1000 + 80 a level, attack 120 + 9, defence 60 + 5, magic defence 50 + 4.
    const std::pair<const char*, const char*> rows[] = {{"Lv", "1|2"},       {"Phy", "61|62"},  {"HeroNum", "2|2"},
                                                        {"Life", "1080|1160"}, {"Attr", "129|138"}, {"Def", "65|70"},
                                                        {"MDef", "54|58"}};
    // Life as an example: 1000 + 80 * 1 = 1080 on the left and 1000 + 80 * 2 = 1160 on the right.
    // The other three hero values follow the same sum with their own base and growth.
    for (const auto& [row, values] : rows) {
        const std::string line = std::string("Att/") + row;
        EXPECT_EQ(Text((line + "/Left").c_str()) + "|" + Text((line + "/Right").c_str()), values) << row;
    }
    EXPECT_FALSE(popup->rootHeroNum->activeSelf()) << "the slot count did not grow";
    EXPECT_FALSE(popup->buttonAny->activeSelf());
    // The two advances stop on either side of the two seconds, at 1.9 and at 2.1, so the delay is
    // held to a narrow range.
    driver.Advance(1.9f);
    EXPECT_FALSE(popup->buttonAny->activeSelf());
    driver.Advance(0.2f);
    EXPECT_TRUE(popup->buttonAny->activeSelf());
    popup->Close();
    EXPECT_FALSE(GameUILevelUp::IsShowing());
    // At level 5 the slots grow from 2 to 3.
    player->level = 5;
    // The left side is now level 4, still below the third entry of 5, and the right side reaches
    // it.
    GameUILevelUp::ButtonOpen();
    EXPECT_TRUE(popup->rootHeroNum->activeSelf());
    EXPECT_EQ(Text("Att/HeroNum/Left") + "|" + Text("Att/HeroNum/Right"), "2|3");
}

TEST_F(LevelUpTest, EveryLevelIsReportedAndAnOpenPopupKeepsItsFirstStep) {
    GameUILevelUp::ButtonOpen();
    player->level = 3;
    // The second call still makes its report, the last one named "3", although the labels are left
    // alone. Reporting therefore cannot depend on the popup being closed.
    GameUILevelUp::ButtonOpen();
    EXPECT_EQ(Text("Att/Lv/Right"), "2") << "the popup keeps the step it opened with";
    EXPECT_EQ(LevelReports(), 2u);
    EXPECT_EQ(eng::Analytics::Last(eng::AnalyticsRecord::Kind::Level)->name, "3");
}

TEST_F(LevelUpTest, DuringAutoFightThePopupClosesAtOnceAndStillReports) {
    // Must be set before ButtonOpen, which decides there whether the popup stays.
    AutoFightMan::isAutoFight = true;
    GameUILevelUp::ButtonOpen();
    EXPECT_FALSE(GameUILevelUp::IsShowing());
    EXPECT_EQ(LevelReports(), 1u);
}

TEST_F(LevelUpTest, AMissingRowShowsADashAndNothingBreaks) {
    eng::LogCapture log;
    player->level = 4; // no row 3
    GameUILevelUp::ButtonOpen();
    // The left value would come from the missing row 3 and the right one from row 4, so one side
    // falls back without spoiling the other.
    EXPECT_EQ(Text("Att/Phy/Left"), "-");
    EXPECT_EQ(Text("Att/Phy/Right"), "64");
    EXPECT_TRUE(GameUILevelUp::IsShowing());
}

// ---- unlocks

class UnlockTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SetNamedLanguageTexts(-45000, 2000);
        player = std::make_shared<PlayerData>();
        player->level = 10;
        NetData::playerData = player;
        // A UI camera with the main screen and the popup under it, as the client places windows.
        camera = eng::GameObject::Create("Camera", eng::GameObject::Create("UI Root"));
        GameUIMain::RegisterTemplate();
        FunctionPanel::RegisterTemplate();
        // The name is needed because the paths in the "move" column begin with "MainPanel/" and
        // are looked up under the camera.
        eng::Templates::Instantiate(GameUIMain::TemplateName, camera)->SetName("MainPanel");
        eng::Templates::Instantiate(FunctionPanel::TemplateName, camera)->SetName("FunctionPanel");
        driver.Step();
        panel = FunctionPanel::instance();
        ASSERT_NE(panel, nullptr);
        // ButtonOpen announces nothing in other states, so the tests start in the main one.
        GameData::gameState = GameState::Main;
    }
    void TearDown() override {
        // The state is static and would otherwise carry over into the next test.
        GameData::gameState = GameState::Logo;
        NetTest::TearDown();
    }
    // Gives null for a path that names nothing, so use it only with paths that exist.
    eng::GameObject* Button(const std::string& path) { return camera->FindChild(path); }

    std::shared_ptr<PlayerData> player;
    eng::Ref<eng::GameObject> camera;
    FunctionPanel* panel = nullptr;
};

TEST_F(UnlockTest, AButtonShowsExactlyWhenItsSystemIsOpenAndItsRowHasAnIcon) {
    const std::string bag = "MainPanel/RootBottomRight/Grid/beibao", quest = "MainPanel/RootLeft/QuestList",
                      train = "MainPanel/RootBottomRight/Grid/peiyang";
    // The player is at level 10. Row 4 needs level 5 and shows, row 6 needs 20 and hides, row 2 is
    // open but has no icon and hides, and row 9 names an object that does not exist and is only
    // logged.
    LoadTable(XmlType::systemTemplate, {{4, {{"level", "5"}, {"icon", "a"}, {"move", bag}}},
                                        {6, {{"level", "20"}, {"icon", "b"}, {"move", train}}},
                                        {2, {{"level", "1"}, {"move", quest}}},
                                        {9, {{"level", "1"}, {"icon", "c"}, {"move", "MainPanel/Nowhere"}}}});
    eng::LogCapture log;
    FunctionPanel::ShowHideFunction();
    struct Case {
        // A reference to the strings above, which outlive the loop.
        const std::string& path;
        bool shown;
    };
    for (const Case& c : {Case{bag, true}, Case{train, false}, Case{quest, false}})
        EXPECT_EQ(Button(c.path)->activeSelf(), c.shown) << c.path;
    EXPECT_EQ(log.Count("功能未找到！ MainPanel/Nowhere"), 1u);
}

TEST_F(UnlockTest, WithTheCheckFlagTheEventButtonsAndTheGiftEntryStayHidden) {
    // One row can move several buttons: the paths are split by a comma and both follow the same
    // rule.
    LoadTable(XmlType::systemTemplate, {{1, {{"level", "1"}, {"icon", "a"},
                                             {"move", "MainPanel/RootTopLeft/Grid2/limitTime,MainPanel/RootTopLeft/Grid2/someDay"}}}});
    // The pass without the flag comes first and shows both buttons, so the second pass proves that
    // they are really hidden again.
    for (bool check : {false, true}) {
        GameData::isCheck = check;
        FunctionPanel::ShowHideFunction();
        EXPECT_EQ(Button("MainPanel/RootTopLeft/Grid2/limitTime")->activeSelf(), !check);
        EXPECT_EQ(Button("MainPanel/RootTopLeft/Grid2/someDay")->activeSelf(), !check);
    }
}

TEST_F(UnlockTest, TheFirstMatchingRowIsAnnouncedOnlyInTheMainState) {
    const std::string bag = "MainPanel/RootBottomRight/Grid/beibao";
    // All three rows match quest 7. Row 2 has no icon, row 4 is the first usable one, and row 6
    // must not replace it.
    LoadTable(XmlType::systemTemplate, {{2, {{"quest", "7"}, {"move", bag}}},
                                        {4, {{"quest", "7"}, {"icon", "a"}, {"move", bag}, {"about_i18n", "-42001"}}},
                                        {6, {{"quest", "7"}, {"icon", "b"}, {"move", "MainPanel/RootLeft/QuestList"}}}});
    FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, 7);
    EXPECT_EQ(FunctionPanel::fid, 4) << "rows without an icon are passed over; the first match wins";
    FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, 99);
    EXPECT_EQ(FunctionPanel::fid, 4) << "no match keeps the pending one";
    GameData::gameState = GameState::Battle;
    // Outside the main state the call leaves the pending row in place, which is why the same call
    // succeeds once the state is back.
    FunctionPanel::ButtonOpen();
    EXPECT_FALSE(FunctionPanel::IsShowing());
    GameData::gameState = GameState::Main;
    FunctionPanel::ButtonOpen();
    ASSERT_TRUE(FunctionPanel::IsShowing());
    // The row's own text comes first, followed by a fixed line that the row does not name.
    EXPECT_EQ(panel->gameObject()->FindChild("About")->GetComponent<eng::ui::Label>()->text(), "L-42001 L-20127");
    EXPECT_FALSE(Button(bag)->activeSelf()) << "the real button waits for the flight";
    ASSERT_EQ(panel->icon->ChildCount(), 1);
    EXPECT_EQ(panel->icon->GetChild(0)->GetComponent<eng::ui::Button>(), nullptr) << "the copy cannot be clicked";
}

TEST_F(UnlockTest, ACloseWithinTwoSecondsIsIgnoredAndTheFlightShowsTheButton) {
    const std::string bag = "MainPanel/RootBottomRight/Grid/beibao";
    LoadTable(XmlType::systemTemplate, {{4, {{"quest", "3"}, {"icon", "a"}, {"move", bag}}}});
    FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, 3);
    FunctionPanel::ButtonOpen();
    // The first Close comes at 1.5 s and is ignored; the second comes at 1.5 + 0.3 + 0.3 = 2.1 s
    // and starts the flight.
    driver.Advance(1.5f);
    panel->Close();
    // Time passes after the ignored Close so that a flight started by mistake would have moved the
    // icon by now.
    driver.Advance(0.3f);
    EXPECT_TRUE(FunctionPanel::IsShowing());
    EXPECT_EQ(panel->icon->transform().localPosition().y, 0.0f) << "a tap within 2 s of real time does nothing";
    driver.Advance(0.3f);
    panel->Close();
    driver.Advance(0.5f);
    EXPECT_TRUE(FunctionPanel::IsShowing()) << "flying";
    // 1.1 s after the accepted Close the flight is over. Only then does the popup hide, the real
    // button appear and the pending row get cleared.
    driver.Advance(0.6f);
    EXPECT_FALSE(FunctionPanel::IsShowing());
    EXPECT_TRUE(Button(bag)->activeSelf());
    EXPECT_EQ(FunctionPanel::fid, 0);
}

TEST_F(UnlockTest, ARowWhoseButtonNamesNothingIsSkippedAndCleared) {
    LoadTable(XmlType::systemTemplate, {{4, {{"quest", "3"}, {"icon", "a"}, {"move", "MainPanel/Nowhere"}}}});
    eng::LogCapture log;
    FunctionPanel::JudgeFunctionOpen(FunctionPanel::JudgeType::Quest, 3);
    FunctionPanel::ButtonOpen();
    EXPECT_FALSE(FunctionPanel::IsShowing());
    // Clearing matters here: a row kept pending would fail again at every later ButtonOpen.
    EXPECT_EQ(FunctionPanel::fid, 0);
    EXPECT_EQ(log.Count("names no button to announce"), 1u);
}

} // namespace
} // namespace Devozaz::test
