// The main-island battle painted at the render size as a player reads it: the view with both
// sides' names, counts and countdown, the player's own teams with a team waiting and one out to
// revive, and the battle log; each label's text in its box and standing out, no two texts
// meeting, every shown button with its caption. With DEVOZAZ_SCREENS set to a folder, each is
// also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Templates.h"
#include "src/data/HeroData.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "tests/app/desktop/CaptionChecks.h"
#include "tests/app/desktop/ReadingChecks.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/SampleTables.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;
constexpr int32_t Tide = 31, Reef = 32;

// A side of the battle's first push: its teams (id, out) and its 3 by 3 grid.
void Side(Bytes& b, int32_t guild, const std::vector<std::pair<int16_t, bool>>& teams, const std::vector<std::vector<int16_t>>& grid) {
    FB::Int(b, guild);
    FB::Short(b, static_cast<int16_t>(teams.size()));
    for (const auto& [id, out] : teams) {
        FB::Short(b, id);
        FB::Int(b, 10001);
        FB::String(b, "Team " + std::to_string(id));
        b.insert(b.end(), {1, static_cast<uint8_t>(out ? 1 : 0)});
        FB::Int(b, 3);
        b.push_back(out ? 1 : 0);
    }
    b.push_back(static_cast<uint8_t>(grid.size()));
    for (const auto& line : grid)
        for (int16_t team : line) {
            FB::Short(b, team);
            b.push_back(0);
        }
}

Bytes Battle() {
    Bytes b{0};
    FB::Short(b, 12);
    b.push_back(2);
    Side(b, Tide, {{1, false}, {2, true}, {3, false}}, {{1, 0, 0}, {3, 0, 0}, {0, 0, 0}});
    Side(b, Reef, {{11, false}, {12, false}}, {{11, 0, 0}, {12, 0, 0}, {0, 0, 0}});
    return b;
}

std::vector<DriverCase> Cases() {
    return {
        {"Battle", "GuildMainIslandPanel", [](eng::UiDriver&) {},
         {"Time", "LeftName", "RightName", "LeftNum", "RightNum", "ButtonMyTeam/Label", "ButtonRecode/Label"}},
        {"MyTeams", "GuildMainIslandPanel/MyTeam",
         [](eng::UiDriver&) {
             GameUIGuildMainIsland& view = *GameUIGuildMainIsland::instance();
             GameUIGuildMainIslandMyTeam* teams = view.islandMyTeam.Get();
             teams->data = view.data;
             teams->gmd = view.list.at(0);
             teams->ButtonOpen();
             teams->Init();
         },
         {"Scroll/Grid/1/TeamNum", "Scroll/Grid/1/Fight", "Scroll/Grid/1/Wait", "Scroll/Grid/2/Dead/Caption",
          "Scroll/Grid/2/Dead/Res/Label", "Scroll/Grid/3/TeamNum"}},
        {"Log", "GuildMainIslandPanel/Recode",
         [](eng::UiDriver&) { GameUIGuildMainIsland::instance()->islandRecode->gameObject()->SetActive(true); }, {"ButtonClose/Label"}},
    };
}

class MainIslandScreensTest : public PictureTest<DriverCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        JoinTide(*Wanderer(30), 1);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIGuildMainIsland::RegisterTemplate();
        InstantiateUnderCamera({GameUIGuildMainIsland::TemplateName});
    }

    // The island card's listener opens the view on the battle's first push, as on the road; then
    // the case's steps.
    eng::GameObject* Show() {
        driver.Step();
        GameUIGuildMainIsland* view = GameUIGuildMainIsland::instance();
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        auto island = std::make_shared<IslandData>();
        island->id = 4;
        island->guildID = Reef;
        island->guildName = "Reef";
        island->joinGuildInfo[Tide] = {"Tide", 2};
        for (int32_t team : {1, 2, 3})
            island->myList[team] = {std::make_shared<HeroData>(10001, 12, 2, 0, 0), nullptr, std::make_shared<HeroData>(10003, 10, 3, 0, 0)};
        GameUIGuildMainIsland::ListenFor(island);
        Deliver(Battle(), GameUIGuildMainIsland::SM_BATTLE, [view] { view->Net24050_OpenCallBack({}); });
        GetParam().show(driver);
        return Pictured(45, "mainisland-", kCamera);
    }
};

TEST_P(MainIslandScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    eng::GameObject* window = Show();
    ExpectWindowReads(window, std::string(kCamera) + GetParam().window + "/", GetParam().labels, {},
                      {.shown = true, .apart = true, .whole = true});
    ExpectWindowShowsCaptions(window);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainIslandScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
