// The guild islands' windows painted at the render size as a player reads them: the island card in
// its owner and enemy views, the team list, the island battle log and the guild's islands; each
// label's text in its box and standing out, no two texts meeting, the labels that carry the
// figures among them, every shown button with its caption. With DEVOZAZ_SCREENS set to a folder,
// each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "src/data/HeroData.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/world/GameUIIslandFightList.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIIslandRecode.h"
#include "src/world/GameUIMyIsland.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// Five cases open the island windows from data made on the spot, and two tests run on each: one
// reads the labels, the other the button captions. Most openers fill a window's fields, show it
// and then call Init, in that order; the guild's own islands go through the window's ButtonOpen
// instead. The number here is the player's guild id, which SetUp stores in the player's data and
// the openers give to the islands that guild holds.
constexpr int32_t Tide = 31;

// Makes an island, enters it in the player's list under its id and hands back the same shared
// object, so a caller can go on filling it in after it is listed.
std::shared_ptr<IslandData> Island(int32_t id, int32_t guild, const std::string& name) {
    auto d = std::make_shared<IslandData>();
    d->id = id;
    d->guildID = guild;
    d->guildName = name;
    NetData::playerData->islandList.Set(id, d);
    return d;
}

void ShowCard(std::shared_ptr<IslandData> d) {
    GameUIIslandInfo* card = GameUIIslandInfo::instance();
    // The card takes over the pointer, so d is empty from here on. The data is in place before the
    // card is shown and Init runs.
    card->data = std::move(d);
    card->RootShow(true);
    card->Init();
}

// The island's guild is the player's own, so the case looks for labels under RootSave. One
// resource is zero, and its value label is required as well.
void OwnerCard(eng::UiDriver&) {
    std::shared_ptr<IslandData> d = Island(1, Tide, "Tide");
    d->res = {{ResType::Stone, 1200}, {ResType::Wood, 0}};
    ShowCard(d);
}

// Guild 32 is not the player's, so the labels are looked for under RootFight. The two joined
// guilds have counts of one and two digits, 2 and 11.
void EnemyCard(eng::UiDriver&) {
    std::shared_ptr<IslandData> d = Island(3, 32, "Reef");
    d->defaultNum = 6;
    d->joinGuildInfo.Set(33, {"Gale", 2});
    d->joinGuildInfo.Set(34, {"Windward", 11});
    ShowCard(d);
}

void Teams(eng::UiDriver&) {
    GameUIIslandFightList* list = GameUIIslandFightList::instance();
    list->data = Island(1, Tide, "Tide");
    list->dataList.clear();
    // Makes 25 teams with levels from 20 to 44. The second is named Wanderer, so the names run
    // Mariner 1, Wanderer, Mariner 3. Power grows by 150 a team, which gives 13350 for the tenth,
    // the last cell the case checks.
    for (int k = 0; k < 25; ++k) {
        auto s = std::make_shared<ShowData>(200 + k, 10001, 20 + k, 0, k == 1 ? "Wanderer" : "Mariner " + std::to_string(k + 1), 3, 0, nullptr);
        s->unit = std::vector<std::shared_ptr<HeroData>>{std::make_shared<HeroData>(10001, 20 + k, 3, 0, 0)};
        s->allPower = 12000 + 150 * k;
        list->dataList.push_back(s);
    }
    // The checked cells are those of the first page, so the page is set back to 0 before Init.
    list->page = 0;
    list->RootShow(true);
    list->Init();
}

void Log(eng::UiDriver&) {
    GameUIIslandRecode* log = GameUIIslandRecode::instance();
    // Fills one record; only the id, the result, the time and the two names vary between rows.
    auto rec = [](int32_t id, bool win, int64_t t, const char* a, const char* b) {
        IslandRecodeData r;
        r.id = id;
        r.isWin = win;
        r.time = t;
        r.name = a;
        r.rid = 10001;
        r.lv = 12;
        r.defName = b;
        r.defRid = 10003;
        r.defLv = 8;
        return r;
    };
    // The times run from newest to oldest while the ids do not, so the two orders can be told
    // apart. Wanderer is the defender in 502 and 501, with isWin both ways, and is on the other
    // side in 503.
    log->dataList = {rec(502, false, 3, "Bob", "Wanderer"), rec(503, true, 2, "Wanderer", "Ann"), rec(501, true, 1, "Cid", "Wanderer")};
    log->RootShow(true);
    log->Init();
}

// Two islands are needed because the case checks rows 0 and 1, one with two resources and one with
// a single one. The funds and islands are set before ButtonOpen, which is the only call made on
// the window.
void MyIslands(eng::UiDriver&) {
    NetData::playerData->SetRes(ResType::MeetZiJin, 1500, false);
    Island(1, Tide, "Tide")->res = {{ResType::Stone, 1200}, {ResType::Wood, 0}};
    Island(2, Tide, "Tide")->res = {{ResType::Wood, 300}};
    GameUIMyIsland::ButtonOpen();
}

std::vector<DriverCase> Cases() {
    const std::string card = "IslandInfoPanel/", teams = "IslandFightListPanel/", log = "IslandRecodePanel/", my = "MyIslandPanel/";
    return {
        {"IslandOwner", "IslandInfoPanel", OwnerCard,
         {card + "RootSave/IslandName", card + "RootSave/GuildName", card + "RootSave/FixNum", card + "RootSave/Res0/Value",
          card + "RootSave/Res1/Value"}},
        {"IslandEnemy", "IslandInfoPanel", EnemyCard,
         {card + "RootFight/IslandName", card + "RootFight/GuildName", card + "RootFight/TeamNum", card + "RootFight/Yield0/Value",
          card + "RootFight/Yield1/Value", card + "RootFight/Join0/Name", card + "RootFight/Join1/Num"}},
        {"IslandTeams", "IslandFightListPanel", Teams,
         {teams + "Num", teams + "PageLabel", teams + "View/Grid/0/0/Title/Name", teams + "View/Grid/0/1/Title/Name",
          teams + "View/Grid/0/9/Title/Num", teams + "View/Grid/0/9/FightNum"}},
        {"IslandLog", "IslandRecodePanel", Log, {log + "Scroll/Grid/0/Info", log + "Scroll/Grid/1/Info", log + "Scroll/Grid/2/Info"}},
        {"MyIslands", "MyIslandPanel", MyIslands,
         {my + "GuildZiJin", my + "DayPay", my + "Scroll/Grid/0/IslandName", my + "Scroll/Grid/0/RootSafe/State",
          my + "Scroll/Grid/0/RootSafe/Res0/Value", my + "Scroll/Grid/1/RootSafe/DayPay"}},
    };
}

class IslandScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        // A false result ends the set-up before any player or window is made.
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(30);
        // This id is what makes island 1 the player's own in the owner card and leaves island 3 to
        // another guild.
        p->meetData->meetId = Tide;
        p->meetData->name = "Tide";
        GameUIMessageBox::RegisterTemplate();
        // The message box is made on its own, apart from the four windows placed under the camera
        // below.
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIIslandInfo::RegisterTemplate();
        GameUIIslandFightList::RegisterTemplate();
        GameUIIslandRecode::RegisterTemplate();
        GameUIMyIsland::RegisterTemplate();
        InstantiateUnderCamera({GameUIMyIsland::TemplateName, GameUIIslandRecode::TemplateName, GameUIIslandInfo::TemplateName,
                                GameUIIslandFightList::TemplateName});
    }
};

// Unlike the guild and hero windows' tests, this one also sets the shown option.
TEST_P(IslandScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("island-", kCamera), kCamera, GetParam().labels, {}, {.shown = true, .apart = true, .whole = true});
}

// Paints the window afresh through the same driver call and does not use the case's label list, so
// a new button is covered without adding its path.
TEST_P(IslandScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("island-", kCamera)); }

// Each case is run by both tests above, so the five cases give ten.
INSTANTIATE_TEST_SUITE_P(Screens, IslandScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
