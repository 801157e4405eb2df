// The guild arena painted at the render size as a player reads it: the match page, the battle
// page with both guilds' members, the record view, the history view and the chaos-fight frame;
// each label's text in its box and standing out, no two texts meeting. With DEVOZAZ_SCREENS set
// to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetChaosFight.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Drives the guild arena's panels directly with made-up figures and then has the shared checks
// read their labels. Open() chooses a page and fills it; the record and history cases start from
// it and add their own view, while the chaos case works on MeetChaosFight alone. The panels are
// reached through their static instance(), so SetUp has to have instantiated the templates before
// a case's lambda runs.
GuildArenaPanel& Arena() { return *GuildArenaPanel::instance(); }

// Fixes everything but id, name, power and title, so the members of a list differ in just those.
std::shared_ptr<ShowData> Member(int32_t id, const char* name, int32_t power, int32_t title) {
    auto m = std::make_shared<ShowData>(id, 10001, 20, 1, name, 2, 0, nullptr);
    m->allPower = power;
    m->bodyID = 1;
    m->wingID = 2;
    m->title = title;
    return m;
}

// The state picks the page: below 2 the match page "0", from 2 on the battle page "1", so 0 gives
// the match and 3 the battle. FillMatchPage runs for both, RefreshList just for the battle.
void Open(uint8_t state) {
    GuildArenaPanel& a = Arena();
    a.open = true;
    a.RootShow(true);
    GuildArenaPanel::nowState = state;
    GuildArenaInfo info;
    info.horns = 250;
    info.num = 2;
    info.state = state;
    info.server = 12;
    info.otherName = "Rivals";
    info.ownScore = 40;
    info.otherScore = 30;
    // Own members are keyed by their id and the rivals by its negative, so Rex with id 21 is found
    // under -21, and the rows take their names from the key, as in 1/Panel/Grid/-21/Record. Moss
    // is the one member with title 1, and the battle case reads the Out label in that row.
    info.members = {{1005, Member(1005, "Wanderer", 1200, 0)}, {9, Member(9, "Ann", 1100, 0)},
                    {-21, Member(21, "Rex", 1300, 0)},       {-22, Member(22, "Moss", 900, 1)}};
    a.gameObject()->FindChild("0")->SetActive(state < 2);
    a.gameObject()->FindChild("1")->SetActive(state >= 2);
    a.FillMatchPage(info);
    if (state >= 2) a.RefreshList(info);
    a.RefreshRes();
}

std::vector<ScreenCase> Cases() {
    const std::string w = "GuildArenaPanel/";
    return {
        {"Match", "GuildArenaPanel", [] { Open(0); },
         {w + "0/Lv", w + "0/Num", w + "0/Rank", w + "0/Begin/Grid/0/Lv", w + "0/Begin/Grid/1/Need", w + "0/Begin/Match/Label",
          w + "Bottom/Record/Label", w + "Bottom/Chaos/Label"}},
        {"Battle", "GuildArenaPanel", [] { Open(3); },
         {w + "1/Up/Name1", w + "1/Up/Name2", w + "1/Up/Num1", w + "1/Up/Change", w + "1/Panel/Grid/1005/Name",
          w + "1/Panel/Grid/1005/Power", w + "1/Panel/Grid/-21/Record", w + "1/Panel/Grid/-21/Fight/Label", w + "1/Panel/Grid/-22/Out"}},
        {"Records", "GuildArenaPanel",
         [] {
             Open(3);
             // Both sides list the same fields in the same order, true and 5 for Wanderer against
             // false and 0 for Rex. The id 501 becomes the row's name in the label paths.
             GuildArenaRecord r;
             r.id = 501;
             r.own = {"Wanderer", 20, 2, 0, 10001, true, 5};
             r.other = {"Rex", 21, 1, 0, 10001, false, 0};
             Arena().FillRecords({r});
             // The page under the view is a case of its own.
             Arena().gameObject()->FindChild("1")->SetActive(false);
         },
         {w + "Record/Grid/501/Win1", w + "Record/Grid/501/Win2", w + "Record/Grid/501/Num1", w + "Record/Grid/501/Head2/Name",
          w + "Record/Grid/501/Replay/Label", w + "Record/Grid/501/Share/Label"}},
        {"History", "GuildArenaPanel",
         [] {
             Open(0);
             // Open() does not touch this view, so it is switched on here before it is filled.
             Arena().gameObject()->FindChild("History")->SetActive(true);
             // The first entry repeats the rivals of Open(), server 12 at 40 to 30; the second, 10
             // to 30, goes the other way, so a win and a loss are both listed.
             Arena().FillHistory({{12, "Rivals", 40, 30, 1767000000000}, {14, "Gale", 10, 30, 1766000000000}});
             // Open(0) has switched this page on, so it can be hidden only after that call; the
             // history view lies outside it and stays visible.
             Arena().gameObject()->FindChild("0")->SetActive(false);
         },
         {w + "History/Grid/GuildArenaHistory/Name1", w + "History/Grid/GuildArenaHistory/Name2", w + "History/Grid/GuildArenaHistory/Icon",
          w + "History/Grid/GuildArenaHistory/Time"}},
        {"Chaos", "MeetChaosFightPanel",
         [] {
             MeetChaosFight& c = *MeetChaosFight::instance();
             c.InitHero();
             c.InitInfo();
             c.RootShow(true);
             // The names and the time are written after the opening calls, so nothing in those can
             // overwrite them.
             c.leftNameLabel->SetText("Tide");
             c.rightNameLabel->SetText("Rivals");
             c.timeLabel->SetText("下一轮:2");
         },
         {"MeetChaosFightPanel/LeftName", "MeetChaosFightPanel/Time", "MeetChaosFightPanel/InfoScroll/Grid/0",
          "MeetChaosFightPanel/AddBtn/Label"}},
    };
}

class GuildArenaScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40657, "Unranked"}, {-41104, "Attacks left: {0}"}, {-41085, "Record {0}/{1}/{2}"},
                          {-41083, "Battle ends in {0}"}, {-41599, "Won"}, {-41600, "Lost"}});
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                         "<root><constantTemplate id=\"168\" value=\"1,0,100,3,0,300\"/></root>")
                        .ok());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(30);
        JoinTide(*p, 2);
        GameUIMain::RegisterTemplate();
        GuildArenaPanel::RegisterTemplate();
        MeetChaosFight::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, GuildArenaPanel::TemplateName, MeetChaosFight::TemplateName});
    }
};

TEST_P(GuildArenaScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(60, "guildarena-", kCamera), kCamera, GetParam().labels, {}, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, GuildArenaScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
