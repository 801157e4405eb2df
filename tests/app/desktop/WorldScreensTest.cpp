// The homeland's and the land city's windows painted at the render size as a player reads them:
// the map with its tools panel, the catalogue, the details, the hero picker, a building's binding
// window, and the land city in its fight, choice and box states; each label's text in its box and
// standing out from what lies under it, the labels that carry the window's figures among them.
// With DEVOZAZ_SCREENS set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/world/GameUIBuildCreate.h"
#include "src/world/GameUIBuildInfo.h"
#include "src/world/GameUIHeroSelectBuild.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/GameUILandCity.h"
#include "src/world/One_BuildingElem.h"
#include "tests/app/desktop/ScreenFixture.h"

namespace Devozaz::test {
namespace {

// Paints each window from hand-made player data and checks the picture, with no server or login in
// the set-up. The fixture fills the shared player, building and hero state and instantiates the
// windows; a case's action then opens one window over that state, and the two parameterised tests
// examine what was drawn. Land city cases go through this helper, which writes the player's land
// city fields before opening the window, so it needs the player that the fixture's set-up creates.
// State 0 goes with the fight view, 1 with the choice and 2 with the box.
void LandCity(int32_t state) {
    PlayerData& p = *NetData::playerData;
    p.landCityFloor = 2;
    p.landCityStar = 12;
    p.landCityOldStar = 3;
    p.landCityState = state;
    p.landCityBuffList.clear();
    // One buff has the value 1 and the other 0, so the list covers both a held and an empty entry;
    // the fight case reads the labels of 31001 only.
    p.landCityBuffList.Set(31001, 1);
    p.landCityBuffList.Set(31002, 0);
    auto gold = std::make_shared<RewardData>();
    gold->resultRes.Set(ResType::Gold, 300);
    // Each pair's number goes with the type inside its std::any: 1 holds a shared RewardData, 4
    // and 3 hold an int32_t. An any_cast by value succeeds only for the exact stored type, so keep
    // the explicit int32_t. The three entries match children 0 to 2 that the choice case looks up.
    p.landCityChooseReward = {{1, std::any(gold)}, {4, std::any(int32_t{2})}, {3, std::any(int32_t{31001})}};
    GameUILandCity::ButtonOpen();
}

// The list is built when googletest registers the tests, before any set-up has run. That is why
// each action is a lambda: it touches the player and the windows only once the fixture has made
// them. The last member lists the label paths that the first test passes on for checking.
std::vector<DriverCase> Cases() {
    return {
        {"HomelandTools", "HomelandPanel",
         [](eng::UiDriver& driver) {
             GameUIHomeland::ButtonOpen();
             GameUIHomeland* map = GameUIHomeland::instance();
             // The click handler is called directly, with the building's object and its key, so no
             // pointer position is involved. The driver is then stepped 30 times before the case
             // checks the tools panel's labels.
             map->OnClickBuild(map->allBuildElemDic.at(3)->gameObject(), 3);
             driver.Step(30);
         },
         {"HomelandPanel/Top/Gold", "HomelandPanel/Top/Wood", "HomelandPanel/Top/Stone", "HomelandPanel/Top/Queue",
          "HomelandPanel/Scroll/Content/BuildRoot/2/ToolsPanel/1/InfoBtn/Label", "HomelandPanel/Scroll/Content/BuildRoot/2/2/Name"}},
        {"Catalogue", "BuildCreatePanel",
         [](eng::UiDriver&) {
             GameUIHomeland::ButtonOpen();
             GameUIBuildCreate::Open();
         },
         {"BuildCreatePanel/Grid/0/Name", "BuildCreatePanel/Grid/0/Count", "BuildCreatePanel/Grid/0/Wood",
          "BuildCreatePanel/Grid/0/Stone", "BuildCreatePanel/Grid/0/Time"}},
        {"Details", "BuildInfoPanel",
         [](eng::UiDriver&) {
             GameUIHomeland::ButtonOpen();
             GameUIBuildInfo::OpenFor(3);
         },
         {"BuildInfoPanel/Name", "BuildInfoPanel/NowAttr", "BuildInfoPanel/NextAttr", "BuildInfoPanel/Wood",
          "BuildInfoPanel/Stone", "BuildInfoPanel/Time"}},
        {"HeroPicker", "HeroSelectBuildPanel",
         [](eng::UiDriver&) {
             GameUIHomeland::ButtonOpen();
             GameUIHeroSelectBuild::Open();
         },
         {"HeroSelectBuildPanel/Tabs/0/Label", "HeroSelectBuildPanel/List/0/Build2/Label"}},
        {"Binding", "BuildEquipPanel",
         [](eng::UiDriver&) {
             // As in the other building cases, the homeland is opened first and the second window
             // over it.
             GameUIHomeland::ButtonOpen();
             GameUIBuildEquip::OpenFor(4, true);
         },
         {"BuildEquipPanel/Name", "BuildEquipPanel/NowAttr", "BuildEquipPanel/LvUpBtn/Label"}},
        {"LandCityFight", "LandCityPanel", [](eng::UiDriver&) { LandCity(0); },
         {"LandCityPanel/Root/Floor", "LandCityPanel/Root/HaveNum", "LandCityPanel/Root/Buffs/31001/Attr",
          "LandCityPanel/Root/Buffs/31001/Num", "LandCityPanel/Root/Toggles/0/Label", "LandCityPanel/Top/Stars"}},
        {"LandCityChoose", "LandCityPanel", [](eng::UiDriver&) { LandCity(1); },
         {"LandCityPanel/RootChoose/Floor", "LandCityPanel/RootChoose/0/Title/Label", "LandCityPanel/RootChoose/0/Info/Label",
          "LandCityPanel/RootChoose/1/Info/Label", "LandCityPanel/RootChoose/2/Title/Label"}},
        {"LandCityBox", "LandCityPanel", [](eng::UiDriver&) { LandCity(2); },
         {"LandCityPanel/RootGet/Floor", "LandCityPanel/RootGet/ButtonGet/Label"}},
    };
}

// Both tests run for each of the eight cases, giving sixteen runs, and each run gets a new fixture
// object and its own set-up.
class WorldScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        // Without the tables the rest is skipped, leaving no player or windows from this set-up.
        if (!SetUpWithTables()) return;
        auto p = std::make_shared<PlayerData>();
        p->id = 1005;
        p->level = 30;
        p->country = CountryType::Shu;
        // This state outlives a single test, so a new player replaces the old one each time;
        // otherwise the land city fields set by one case would carry over into the next. The local
        // pointer shares the same object, so the hero added below reaches this player too.
        NetData::playerData = p;
        auto hero = std::make_shared<HeroData>(10001, 10, 3, 0, 0);
        hero->have = true;
        p->heroList.Set(10001, hero);
        DevozazTools::SetRes(ResType::Money, 120, false);
        DevozazTools::SetRes(ResType::Wood, 500, false);
        DevozazTools::SetRes(ResType::Stone, 400, false);
        // A fixed time, not the clock's, keeps the building rows the same on every run; it still
        // fits in an int32_t.
        const int32_t now = 1800000000;
        UserDataManager::Instance().mBuildDataManager->mBuildPointList = {
            {1, 1, 3, BuildPointEnum::statusNone, 0, now}, {2, 0, 1, BuildPointEnum::statusNone, 0, 0},
            {3, 5, 1, BuildPointEnum::statusNone, 0, now}, {4, 7, 1, BuildPointEnum::statusNone, 0, now}};
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIHomeland::RegisterTemplate();
        GameUILandCity::RegisterTemplate();
        // Instantiation looks templates up by name, so registration has to come first. Six names
        // are created here after two registrations, so a window added to this list also needs its
        // template registered by then.
        for (const char* name : {GameUIHomeland::TemplateName, GameUIBuildCreate::TemplateName, GameUIBuildInfo::TemplateName,
                                 GameUIHeroSelectBuild::TemplateName, GameUIBuildEquip::TemplateName, GameUILandCity::TemplateName})
            eng::Templates::Instantiate(name);
    }
};

TEST_P(WorldScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShownByDriver("world-"), "", GetParam().labels, {}, {.shown = true, .whole = true});
}

TEST_P(WorldScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShownByDriver("world-")); }

INSTANTIATE_TEST_SUITE_P(Screens, WorldScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
