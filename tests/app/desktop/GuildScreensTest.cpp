// The guild windows painted at the render size as a player reads them: the guild list, the
// founding dialog, the management view on each tab, the member card and the quit confirmation;
// each label's text in its box and standing out, no two texts meeting and no sprite showing its
// name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetList.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/PlayerInfo.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Seven cases run through one parameterised test, each naming a window, a function that opens it
// and the labels it must show. SetUp builds the texts, tables, player and guild data and then the
// panels, and only after that can an opener run, since it reaches the windows through the
// singleton returned here. The openers read the same player through NetData::playerData and push
// rows straight into the windows instead of waiting for a server's reply.
GameUIGrp_Meet* Meet() { return GameUIGrp_Meet::instance(); }

// Builds one guild member or applicant. The level comes from the last digit of the id, so 1005
// gives 25, 9 gives 29 and 101 gives 21; apart from id, name, post and online state, the rest is
// the same for everyone.
MeetPlayerItemData Member(int32_t id, const char* name, int32_t post, bool online) {
    MeetPlayerItemData m;
    m.playerId = id;
    m.playerName = name;
    m.playerLevel = 20 + id % 10;
    m.postLevel = post;
    m.online = online;
    m.lastOnlineTime = 1767000000000;
    m.Contribut = 40;
    m.CumulativeContribut = 400;
    m.playerTemplateId = 10001;
    m.starLevel = 2;
    return m;
}

// Fills the guild list by hand with four guilds. SetUp has already put the player into a guild, so
// the guild id is cleared first, before the window is shown and opened.
void ShowList() {
    NetData::playerData->meetData->meetId = 0; // an outsider, offered the apply and found buttons
    Meet()->RootShow(true);
    Meet()->meetList->Open();
    GameUIGrp_Meet::GuildMap guilds;
    for (int32_t i = 1; i <= 4; ++i) {
        auto g = std::make_shared<MeetItemData>();
        g->id = i;
        g->name = "Guild " + std::to_string(i);
        g->level = 1;
        // Guild 2 has 25 people, the maxNum that SetUp gives the guild table, so a full guild
        // stands among guilds of 4, 6 and 7.
        g->peopleCount = i == 2 ? 25 : 3 + i;
        g->XuanYan = "Sea folk who sail together";
        g->playerName = "Lead " + std::to_string(i);
        g->playerLevel = 30;
        g->playerTemplateId = 10001;
        g->playerStar = 2;
        guilds.push_back(g);
    }
    Meet()->meetList->AddToList(guilds);
}

// Shared by the Members, Applicants and Log cases with tabs 0, 1 and 2. All three lists are filled
// whichever tab is chosen, so the cases differ only in the page that CheckByType selects.
void ShowTab(int32_t tab) {
    Meet()->RootShow(true);
    MeetManagerUI& v = *Meet()->meetManager;
    v.gameObject()->SetActive(true);
    v.CheckByType(tab);
    v.updateLeftView();
    const PlayerData& p = *NetData::playerData;
    // The member list is dereferenced without a check, so SetUp must have assigned it before this
    // runs.
    v.UpdateMembers(*p.meetData->playerlist);
    v.UpdateApplicants(p.meetData->applyInfolist);
    v.UpdateDynamic({{"[f5a707]Ann[-] joined the guild", 1767000000000}, {"[f5a707]Bob[-] gave 200 gold", 1767000100000}});
}

// The list is built when the tests are registered, before any SetUp has run. Windows and player
// data may therefore be touched only inside the openers, never while the list is being made.
std::vector<ScreenCase> Cases() {
    const std::string list = "MeetPanel/MeetList/", manager = "MeetPanel/MeetManager/";
    return {
        {"GuildList", "MeetPanel", ShowList,
         {list + "Scroll/Grid/MeetListItem1/NameLabel", list + "Scroll/Grid/MeetListItem2/PeopleLabel", list + "Detail/NameLabel",
          list + "Detail/DescLabel", list + "Apply/Label", list + "create/Label", list + "find/Label"}},
        {"Founding", "MeetPanel",
         [] {
             Meet()->RootShow(true);
             Meet()->createMeet->Show(200);
         },
         {"MeetPanel/CreateMeet/p_ui/money", "MeetPanel/CreateMeet/p_ui/Ok/Label", "MeetPanel/CreateMeet/p_ui/Canel/Label"}},
        {"Members", "MeetPanel", [] { ShowTab(0); },
         {manager + "Left/NameLabel", manager + "Left/PeoLabel", manager + "ChengYuang/Scroll/Grid/MeetPlayerItem0/NameLabel",
          manager + "ChengYuang/Scroll/Grid/MeetPlayerItem1/TimeLabel", manager + "Exit/Label"}},
        {"Applicants", "MeetPanel", [] { ShowTab(1); },
         {manager + "ShengQing/Scroll/Grid/MeetApplyItem0/NameLabel", manager + "OK/Label", manager + "NO/Label"}},
        {"Log", "MeetPanel", [] { ShowTab(2); },
         {manager + "DongTai/Scroll/Grid/MeetMsgItem0/NameLabel", manager + "DongTai/Scroll/Grid/MeetMsgItem0/TimeLabel"}},
        {"MemberCard", "MeetPanel",
         [] {
             Meet()->RootShow(true);
             PlayerInfo& card = *Meet()->playInfo;
             card.gameObject()->SetActive(true);
             // Id 9 is Ann in SetUp's member list. The result of the search is dereferenced at
             // once, so the two ids must be changed together.
             card.meetPlayerData = *NetData::playerData->meetData->seachByPlayerId(9);
             // The callback is called directly with an empty argument, after the member it is to
             // show has been set.
             card.FindPlayerInfo_CallBack({});
         },
         {"MeetPanel/PlayerInfo/p_ui/NameLabel", "MeetPanel/PlayerInfo/p_ui/btnGrid/give/Label"}},
        {"Quit", "MeetPanel",
         [] {
             Meet()->RootShow(true);
             Meet()->exitMeet->Exit(0);
         },
         {"MeetPanel/ExitMeet/p_ui/titleLabel", "MeetPanel/ExitMeet/p_ui/destLabel"}},
    };
}

class GuildScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40020, "Member"}, {-40021, "Elite"}, {-40022, "Deputy"}, {-40023, "Leader"}, {-40271, "Leave"},
                          {-40289, "Online"}, {-40290, "Offline"}, {-41136, "Last seen {0}"}, {-40291, "Leave the guild"},
                          {-40292, "You may join another guild in {0} hours."}});
        // A table that fails to parse ends SetUp here, and GoogleTest then skips the test body
        // instead of painting half-filled windows.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::guildTemplate, "<root><guildTemplate id=\"1\" maxNum=\"25\"/></root>").ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                         "<root><constantTemplate id=\"31\" value=\"24\"/><constantTemplate id=\"35\" "
                                         "value=\"1,1,2,3,5,3,6,4\"/></root>")
                        .ok());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(30);
        JoinTide(*p, 1);
        // One member is online and the other offline, with different posts, so the Members picture
        // holds both states.
        p->meetData->playerlist = std::vector<MeetPlayerItemData>{Member(1005, "Wanderer", 4, true), Member(9, "Ann", 1, false)};
        p->meetData->applyInfolist = {Member(101, "Bob", 0, true)};
        GameUIMain::RegisterTemplate();
        GameUIGrp_Meet::RegisterTemplate();
        // Instantiating goes by template name, so both registrations have to come first.
        InstantiateUnderCamera({GameUIMain::TemplateName, GameUIGrp_Meet::TemplateName});
    }
};

// No labels are listed as dark here, so the braces are empty, and the shown option is left at its
// default.
TEST_P(GuildScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(60, "guild-", kCamera), kCamera, GetParam().labels, {}, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, GuildScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
