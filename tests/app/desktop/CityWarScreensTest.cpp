// The city war's windows painted at the render size as a player reads them: the sea map during the
// war with its cities, ranking and ticker, its battle-record log, the city panel with its holders
// and the attack pop-up, and the owner's panel outside the war with its reward timers; each label's
// text in its box and standing out, no two texts meeting, the labels that carry the figures among
// them. With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/GameControl.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/One_Island.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Now0 = 1800000000;

struct CityCase : DriverCase {
    bool war = true; // during the war, or outside it
};

void PrintTo(const CityCase& c, std::ostream* os) { *os << c.name; }

CityWarBattleRecord Record(int32_t id, int32_t lang, std::vector<std::string> values) {
    CityWarBattleRecord r;
    r.tId = id;
    r.tLanguageId = lang;
    r.tArgsNum = static_cast<int32_t>(values.size());
    r.tValueVec = std::move(values);
    r.tType = "fight";
    return r;
}

// The holder as the city-war scenario leaves it: three cities, a ranking, a log, the fields of
// city 1 with another guild's holder, an empty field and one of ours.
void FillHolder(bool war) {
    CityDataManager& h = *UserDataManager::Instance().mCityDataManager;
    h.tCityWarStartTime = war ? Now0 - 600 : Now0 + 600;
    h.tCityWarEndTime = Now0 + 3000;
    h.mCityList = {{32, "Reef", 1, false, 0, 120, false}, {31, "Tide", 2, true, Now0 - 60, 0, true}, {0, "", 3, false, 0, 0, false}};
    if (!war) h.mCityList[0] = {31, "Tide", 1, true, Now0 - 60, 0, false};
    h.mCityPlayerScoreList = {{31, "Tide", 90, 1}, {32, "Reef", 40, 2}};
    h.mCityScoreList = {{32, "Reef", 60, 1}, {31, "Tide", 25, 2}};
    h.mCityWarBattleRecordList = {Record(7, 43403, {"Storm Reach", "Reef"}), Record(8, 43404, {"Ann", "Bob"}),
                                  Record(9, 43404, {"Ann", "Cid"})};
    h.tAtkNum = 3;
    h.tLastDefendCityId = 2;
    auto holder = [](int32_t guild, const char* gname, const char* nick, int32_t held) {
        FieldDefence d;
        d.tGuildId = guild;
        d.tGuildName = gname;
        d.tNickName = nick;
        d.tHeroTemplateId = 10001;
        d.tLv = 12;
        d.tBattleEffect = 880;
        d.tTotleHp = 5000;
        d.tNowHp = 3000;
        d.tDefenceTime = Now0 - held;
        return d;
    };
    h.mFieldList.assign(3, Field{});
    for (int32_t k = 0; k < 3; ++k) {
        h.mFieldList[static_cast<size_t>(k)].tFieldTemplateId = k + 1;
        h.mFieldList[static_cast<size_t>(k)].tGetRewardCd = Now0 + (k == 1 ? 0 : 3725);
        h.mFieldList[static_cast<size_t>(k)].tIsCanGetReward = k == 1;
    }
    if (war) {
        h.mFieldList[0].fieldDefence = holder(32, "Reef", "Bob", 1250);
        h.mFieldList[2].fieldDefence = holder(31, "Tide", "Ann", 599);
    }
}

// The map as its enter reply draws it, its ranking slid in.
void OpenMap() {
    GameUIIsland* map = GameUIIsland::instance();
    map->Net29030_CallBack({});
    map->ClickInfoBtn();
}

void OpenCity(eng::UiDriver& driver) {
    OpenMap();
    driver.Step(5);
    GuildSmallCity::ButtonOpen(GameUIIsland::instance()->Icon(1));
    driver.Step(5);
    GuildSmallCity::instance()->ClickInfoBtn();
}

std::vector<CityCase> Cases() {
    const std::string map = "IslandPanel/", city = "GuildSmallCityPanel/";
    return {
        {"SeaMap", "IslandPanel", [](eng::UiDriver&) { OpenMap(); },
         {map + "Parent/1/Name", map + "Parent/1/Title", map + "Parent/2/Title", map + "Parent/1/jifen", map + "OneChat",
          map + "Info/Panel/Grid/IslandInfoRow", map + "ButtonGuildIsland/Label"}},
        {"SeaMapLog", "IslandPanel",
         [](eng::UiDriver&) {
             OpenMap();
             GameUIIsland::instance()->ShowChat();
         },
         {map + "Chat/Scroll/ChatLabel"}},
        {"CityPanel", "GuildSmallCityPanel", [](eng::UiDriver& d) { OpenCity(d); },
         {city + "CityName", city + "GuildName", city + "FightNum/Label", city + "Fields/Pos0/Cell/Hero/Name",
          city + "Fields/Pos0/Cell/Hero/Jifen", city + "Fields/Pos0/Cell/Hero/Zdl", city + "Fields/Pos2/Cell/Hero/Meet"}},
        {"CityPopUp", "GuildSmallCityPanel",
         [](eng::UiDriver& d) {
             OpenCity(d);
             GuildSmallCity* p = GuildSmallCity::instance();
             p->ClickCity(p->cityList[0].Get());
         },
         {city + "Look/Body/Fight/Label", city + "Look/Body/Come/Label"}},
        {"CityRewards", "GuildSmallCityPanel", [](eng::UiDriver& d) { OpenCity(d); },
         {city + "CityName", city + "Title/Text", city + "Fields/Pos0/Cell/Time", city + "Fields/Pos1/Cell/Time"}, {}, false},
    };
}

class CityWarScreensTest : public PictureTest<CityCase> {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        LoadSampleTables();
        if (HasFatalFailure()) return;
        eng::WallClock::SetMs(int64_t{Now0} * 1000);
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(30);
        p->meetData->meetId = 31;
        p->allPower = 4321;
        FillHolder(GetParam().war);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIIsland::RegisterTemplate();
        GuildSmallCity::RegisterTemplate();
        InstantiateUnderCamera({GameUIIsland::TemplateName, GuildSmallCity::TemplateName});
    }
};

TEST_P(CityWarScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("citywar-", kCamera), kCamera, GetParam().labels, {},
                      {.shown = true, .apart = true, .whole = true});
}

TEST_P(CityWarScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("citywar-", kCamera)); }

INSTANTIATE_TEST_SUITE_P(Screens, CityWarScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
