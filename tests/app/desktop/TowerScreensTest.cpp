// The trial tower and the daily challenge hub painted at the render size as a player reads them:
// the tower while climbing and while sweeping, its top ten, and the hub; each label's text in its
// box and standing out from what lies under it, the labels that carry the window's figures among
// them, and every shown button showing its caption. With DEVOZAZ_SCREENS set to a folder, each is
// also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITower.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;

// Hub opens the daily window, the other three the tower. TopTen is the climbing state with the
// list delivered on top, so a change to climbing alters both pictures.
enum class View { Climbing, Sweeping, TopTen, Hub };

struct TowerCase {
    const char* name = "";
    View view = View::Climbing;
    const char* window = "";
    std::vector<std::string> labels = {};
};

void PrintTo(const TowerCase& c, std::ostream* os) { *os << c.name; }

// The rows named here depend on what Show and TopTen supply: Table/0 and Table/1 on the two sweep
// rewards, and Grid/3 of the top ten on the fourth name.
std::vector<TowerCase> Cases() {
    return {
        {"Climbing", View::Climbing, "TowerPanel",
         {"TowerPanel/Window/Title", "TowerPanel/Window/HaveCountLabel", "TowerPanel/Window/Root/PassLabel",
          "TowerPanel/Window/Root/FightNumLabel", "TowerPanel/Window/Floors/Grid/0/Title/FloorLabel",
          "TowerPanel/Window/Floors/Grid/1/Title/FloorLabel"}},
        {"Sweeping", View::Sweeping, "TowerPanel",
         {"TowerPanel/Window/RootAuto/HaveTimeLabel", "TowerPanel/Window/RootAuto/CurPassLabel",
          "TowerPanel/Window/RootAuto/Scroll/Table/0/NumLabel", "TowerPanel/Window/RootAuto/Scroll/Table/1/NumLabel"}},
        {"TopTen", View::TopTen, "TowerPanel/TopTen",
         {"TowerPanel/TopTen/Title", "TowerPanel/TopTen/WhichFloorLabel", "TowerPanel/TopTen/Scroll/Grid/0/NameLabel",
          "TowerPanel/TopTen/Scroll/Grid/0/FloorLabel", "TowerPanel/TopTen/Scroll/Grid/3/IndexLabel",
          "TowerPanel/TopTen/Scroll/Grid/3/NameLabel"}},
        {"Hub", View::Hub, "DailyPanel",
         {"DailyPanel/Title", "DailyPanel/Money", "DailyPanel/Power", "DailyPanel/View/Grid/0/Cards/1/titleLabel",
          "DailyPanel/View/Grid/0/Cards/1/simpleLabel", "DailyPanel/View/Grid/0/Cards/5/titleLabel"}},
    };
}

// The reply for the top ten, with four entries only. The leading 4, the names and the loop's bound
// have to stay equal: a larger bound alone would read past the names.
Bytes TopTen() {
    Bytes b{4};
    const char* names[] = {"Leader", "Scout", "Wanderer", "Nomad"};
    for (int32_t i = 0; i < 4; ++i) {
        FB::Int(b, 9000 + i);
        FB::String(b, names[i]);
        b.push_back(30);
        b.push_back(2);
        b.push_back(0);
        b.push_back(1);
        FB::Int(b, i % 2 ? 10003 : 10001);
        // Falls by five a place: 40, 35, 30, 25. The arithmetic is done in int, hence the cast to
        // the short's width.
        FB::Short(b, static_cast<int16_t>(40 - 5 * i));
    }
    return b;
}

class TowerScreensTest : public PictureTest<TowerCase> {
protected:
    // Templates are registered before InstantiateUnderCamera asks for them by name. The role holds
    // 60 of 120 physical, so the two figures differ on screen.
    void SetUp() override {
        if (!SetUpWithTables()) return;
        player = Wanderer(25);
        DevozazTools::SetRes(ResType::Money, 320, false);
        DevozazTools::SetRes(ResType::Physical, 60, false);
        player->physicalFull = 120;
        player->dailyCount[1] = 2;
        GameData::gameState = GameState::Main;
        XmlManager::loadFinish = true;
        GameUITower::RegisterTemplate();
        DailyPanel::RegisterTemplate();
        InstantiateUnderCamera({GameUITower::TemplateName, DailyPanel::TemplateName});
    }
    // Sets the player's tower state first and opens the window afterwards, so that the opening
    // already finds the figures. The tower's instance is required for every view, the hub
    // included; without it the failure is recorded and null returned.
    eng::GameObject* Show(const TowerCase& c) {
        driver.Step();
        GameUITower* tower = GameUITower::instance();
        EXPECT_NE(tower, nullptr);
        if (!tower) return nullptr;
        // With towerCurLine at 1 below, the three tower figures are 1, 2 and 5 while climbing, so
        // a label that shows the wrong one is noticeable.
        player->towerMaxLine = 5;
        player->towerRewardPass = 2;
        if (c.view == View::Hub) {
            DailyPanel::ButtonOpen();
        } else if (c.view == View::Sweeping) {
            player->towerIsAuto = true;
            player->towerStartLine = 0;
            player->towerCurLine = 0;
            // A moment on the real-time clock and not a duration: if the clock reads 100 now, this
            // holds 115. It has to stay ahead of the clock while the picture is made, or the
            // sweep's countdown would have run out.
            player->towerTime = eng::Time::realtimeSinceStartupAsDouble() + 15;
            // Two rewards, each with one piece of the same item under its own id, 900 and 901;
            // they give the sweep's table its rows 0 and 1.
            for (int k = 0; k < 2; ++k) {
                auto reward = std::make_shared<RewardData>();
                reward->resultItem.push_back(std::make_shared<ItemData>(900 + k, 200001, 1));
                player->towerItemList.push_back(reward);
            }
            GameUITower::ButtonOpen();
        } else {
            player->towerCurLine = 1;
            GameUITower::ButtonOpen();
        }
        // Comes after ButtonOpen, so the list is laid over a tower that is already open.
        if (c.view == View::TopTen) Deliver(TopTen(), GameUITower::SM_TOWER_TOP, [tower] { tower->Net22410_CallBack({}); });
        return Pictured(45, "tower-", kCamera); // past the slides and the fades
    }
    // Kept from SetUp because Show goes on to change the same role for each view.
    std::shared_ptr<PlayerData> player;
};

// TowerCase has no list of dark labels, so an empty one is passed. The camera's path goes both to
// the painting and to the reading, and the two have to match.
TEST_P(TowerScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(Show(GetParam()), kCamera, GetParam().labels, {}, {.shown = true});
}

// GoogleTest makes a new fixture for each test, so the view is set up and painted again here.
TEST_P(TowerScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(Show(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Screens, TowerScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
