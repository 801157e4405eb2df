// The transport ships' windows painted at the render size as a player reads them: the sea lane
// with its ships, the ship window with its gate, cargo and crew, the player's ships and the
// robbery records; each label's text in its box and standing out, no two texts meeting. With
// DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "src/app/TimeManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/GameUIShipRecode.h"
#include "tests/app/desktop/CaptionChecks.h"
#include "tests/app/desktop/ReadingChecks.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

// Each entry of Cases pairs a window with a step that fills it and the label paths to look for.
// The fixture first prepares the tables, the clock, the player and the windows; the single test
// then runs the step, lets frames pass and checks what was painted. Ship and Recode build the data
// those steps hand to the windows. Ship times are counted from Now0, which SetUp also gives to the
// wall clock, so the time left on a voyage does not depend on the day the test runs.
constexpr int64_t Now0 = 1800000000000;

// A one-hour voyage with leftMs still to go at Now0. With 1800000 it started 30 minutes before
// Now0 and ends 30 minutes after; leftMs above 3600000 would put the start in the future.
std::shared_ptr<ShipData> Ship(int32_t id, const char* owner, int32_t guild, int32_t grade, int32_t robbed, int64_t leftMs) {
    auto s = std::make_shared<ShipData>();
    s->id = id;
    s->rid = grade;
    s->getNum = robbed;
    s->resList = {{ResType::Stone, 900}, {ResType::Wood, 225}};
    s->startTime = ShipData::Time(std::chrono::milliseconds(Now0 - 3600000 + leftMs));
    s->endTime = s->startTime + std::chrono::hours(1);
    s->showData = std::make_shared<ShowData>(id, 10001, 1, 0, owner, 0, 0, nullptr);
    s->showData->guildID = guild;
    // Guild 31 is the one SetUp gives the player; any other number, such as Ann's 32, is named
    // Reef.
    s->showData->guildName = guild == 31 ? "Tide" : "Reef";
    s->showData->allPower = 8800;
    s->showData->unit = std::vector<std::shared_ptr<HeroData>>{std::make_shared<HeroData>(10001, 12, 2, 0, 0),
                                                                std::make_shared<HeroData>(10003, 10, 1, 0, 0)};
    return s;
}

ShipRecodeData Recode(int32_t id, bool win, int64_t time, const char* name, const char* def) {
    ShipRecodeData r;
    r.id = id;
    r.isWin = win;
    r.time = time;
    r.name = name;
    r.rid = 10001;
    r.lv = 12;
    r.defName = def;
    r.resList = {{ResType::Money, 30}, {ResType::Gold, 5}};
    return r;
}

// gtest builds this list while registering tests, before any SetUp has run, so windows, player and
// ships may be touched only inside the show steps. A path in the last list (dark) is left out of
// the contrast check alone: its text must still fit its box.
std::vector<DriverCase> Cases() {
    return {
        {"Dock", "ShipHomePanel",
         [](eng::UiDriver& d) {
             NetData::playerData->shipHomeRefreshNum = 1;
             // The middle grade held: centred, the whole row stays in view.
             NetData::playerData->shipHomeShipRid = 4;
             GameUIShipHome* dock = GameUIShipHome::instance();
             dock->RootShow(true);
             dock->Init();
             // These frames come on top of the 45 that ShownByDriver steps before the picture is
             // taken.
             d.Step(120);
         },
         {"Title", "Scroll/Grid/1/Name", "Scroll/Grid/4/Info", "Scroll/Grid/7/Name", "RefreshPay", "BuyMoney", "ButtonGo/Label"},
         // The grades' colours, and a price short of Money.
         {"Scroll/Grid/2/Name", "Scroll/Grid/3/Name", "Scroll/Grid/4/Name", "Scroll/Grid/5/Name", "Scroll/Grid/6/Name",
          "Scroll/Grid/7/Name", "RefreshPay"}},
        {"Lane", "ShipPanel",
         [](eng::UiDriver&) {
             GameUIShip* lane = GameUIShip::instance();
             lane->RootShow(true);
             // One ship of another guild and one of the player's own, with 30 and 10 minutes left.
             lane->dataList = {Ship(1, "Ann", 32, 2, 1, 1800000), Ship(2, "Wanderer", 31, 3, 0, 600000)};
             lane->Init();
         },
         {"Grid/0/Title/Label", "Grid/1/Title/Label", "ButtonMyShip/Label"}},
        {"ShipInfo", "ShipInfoPanel", [](eng::UiDriver&) { GameUIShipInfo::ButtonOpen(Ship(1, "Ann", 32, 2, 1, 1800000)); },
         {"ShipName", "Name", "GuildName", "FightNum", "HaveTime", "GetInfo", "Res/Label0", "Res/Label1"},
         {"Name", "GuildName", "GetInfo"}},
        {"MyShips", "MyShipPanel",
         [](eng::UiDriver&) {
             GameUIMyShip* w = GameUIMyShip::instance();
             w->RootShow(true);
             // The list is static, so it does not belong to this window object; assigning it whole
             // replaces anything it held before.
             GameUIMyShip::dataList = {Ship(2, "Wanderer", 31, 3, 0, 600000), Ship(3, "Wanderer", 31, 2, 2, 1200000)};
             w->Init();
         },
         {"Scroll/Grid/0/ShipName", "Scroll/Grid/0/GetInfo", "Scroll/Grid/0/HaveTime", "Scroll/Grid/1/GetInfo",
          "Scroll/Grid/0/ResLabel0"}},
        {"Records", "ShipRecodePanel",
         [](eng::UiDriver&) {
             GameUIShipRecode* w = GameUIShipRecode::instance();
             w->RootShow(true);
             // A loss and a win, with the player's name once as defName and once as name, so the
             // two rows get different data.
             w->dataList = {Recode(2, false, 9, "Bob", "Wanderer"), Recode(1, true, 5, "Wanderer", "Ann")};
             w->Init();
         },
         {"Scroll/Grid/0/Info", "Scroll/Grid/1/Info", "Scroll/Grid/0/ButtonRecode/Label"},
         {"Scroll/Grid/0/Info", "Scroll/Grid/1/Info"}},
    };
}

class SeaShipScreensTest : public PictureTest<DriverCase> {
protected:
    // SetUpWithTables runs the base SetUp itself, so that must not be called here again. On false
    // the rest is skipped, as the sample tables did not load.
    void SetUp() override {
        if (!SetUpWithTables()) return;
        eng::WallClock::SetMs(Now0);
        // The server's clock at Now0 (its start takes 3 s off).
        TimeManager::instance()->InitTime(Now0 + 3000);
        std::shared_ptr<PlayerData> p = Wanderer(30);
        p->meetData->meetId = 31;
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        RegisterShipTemplates();
        // All five windows exist in every case. Each object takes its template's name under UI
        // Root/Camera, and the test finds it by that path, so a case's window text must match the
        // template name.
        InstantiateUnderCamera({GameUIShipHome::TemplateName, GameUIShip::TemplateName, GameUIShipInfo::TemplateName,
                                GameUIMyShip::TemplateName, GameUIShipRecode::TemplateName});
    }
};

TEST_P(SeaShipScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    eng::GameObject* window = ShownByDriver("ships-", kCamera);
    // The root needs its closing slash because label paths are appended directly: UI
    // Root/Camera/ShipPanel/ plus Grid/0/Title/Label.
    ExpectWindowReads(window, std::string(kCamera) + GetParam().window + "/", GetParam().labels, GetParam().dark,
                      {.shown = true, .apart = true, .whole = true});
    // Still runs when the reading above fails fatally, since an ASSERT leaves only its own helper;
    // a null window is therefore checked again inside.
    ExpectWindowShowsCaptions(window);
}

INSTANTIATE_TEST_SUITE_P(Screens, SeaShipScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
