// The campaign's windows in the desktop window, each reached by its road's script and pictured
// over the city: the treasure's views, the team stage, the daily trials, the expedition, the hero
// seats and the worship; and a real click on a stage cell of the map.
#include "tests/app/desktop/XvfbFixture.h"

#include <filesystem>
#include <string>

#include "engine/res/Templates.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/map/One_Chapter.h"

namespace eng::sdl::test {
namespace {

// The middle of the window, where these windows stand.
constexpr PixelRect kMiddle{300, 200, 680, 320};

// The treasure window in the desktop window: the road's treasure script up to the dig view, and up
// to the boss view, each run ending there with a screenshot of its last frame; and the team stage
// window of the team road while its first stage is matching. With DEVOZAZ_SCREENS set to a folder,
// the pictures are kept there to look at.
TEST_F(XvfbRoadTest, TheTreasureWindowsDigViewAndBossViewShowInTheWindow) {
    // A developer's package: the map is used through the script's developer step.
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.developer = true}));
    auto run = [&](const std::string& name, const char* script, const char* lastLine, const char* tail = "frames 60\n") {
        return ScreenshotRun(name, script, lastLine, tail, "treasure-" + name + ".png");
    };
    // The whole first road, which the team road continues (its pictures turned off today).
    const Image city = run("role", "road-first.txt", "the whole script");
    ASSERT_EQ(city.width, 1280);
    // A failed run ends the test: the next one would only fail the same way, at length.
    const Image dig = run("dig", "../../tests/road/road-treasure-dev.txt", "wait-window FindBoxPanel/RootFindBox/RootButtonStart/ButtonFindBox");
    ASSERT_EQ(dig.width, 1280);
    const Image boss = run("boss", "../../tests/road/road-treasure-dev.txt", "wait-window FindBoxPanel/RootFight");
    ASSERT_EQ(boss.width, 1280);
    // The window stands in the middle of both pictures, and the two views differ there.
    EXPECT_GT(Differ(dig, boss, kMiddle), 5000) << "the dig view and the boss view look the same";
    // Matching for three seconds: the stop button, the matching text and its time.
    const Image team = run("team", "road-team-after-road-first.txt", "wait-window PeoplePassPanel/ButtonStop", "frames 200\n");
    ASSERT_EQ(team.width, 1280);
    EXPECT_GT(Differ(city, team, kMiddle), 5000) << "the team stage window does not show over the city";
}

// The daily trials and the expedition in the desktop window: the road's script up to the trial
// window, and up to the expedition's stage popup over its map, each run ending there with a
// screenshot of its last frame. With DEVOZAZ_SCREENS set to a folder, both pictures are kept there.
TEST_F(XvfbRoadTest, TheTrialWindowAndTheExpeditionMapShowInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    auto run = [&](const std::string& name, const char* script, const char* lastLine) {
        // Paced, as a person plays it: unpaced, each frame's game time is a sixtieth of a second
        // however long its picture takes, so a slow painter stretched the road to minutes.
        return ScreenshotRun(name, script, lastLine, "frames 60\n", "expedition-" + name + ".png",
                             {"--frames", "36000"}, std::chrono::seconds(240));
    };
    // The whole first road, which also closes the day's advert picture.
    const Image city = run("role", "road-first.txt", "the whole script");
    ASSERT_EQ(city.width, 1280);
    const Image trial = run("trial", "road-expedition-after-road-first.txt", "wait-window DailyTrialPanel/Scroll/Grid/0/Grid/0");
    ASSERT_EQ(trial.width, 1280);
    const Image popup = run("popup", "road-expedition-after-road-first.txt", "wait-window FarFightPanel/Info/ButtonFight");
    ASSERT_EQ(popup.width, 1280);
    // Each window stands in the middle of its picture, over the city.
    EXPECT_GT(Differ(trial, city, kMiddle), 5000) << "the trial window does not show";
    EXPECT_GT(Differ(popup, trial, kMiddle), 5000) << "the expedition popup looks like the trial window";
}

// The campaign in the window: the road's script opens the map from the main screen and then only
// waits; a real click (made by the X server) on the first stage's cell opens its popup, which ends
// the script.
TEST_F(XvfbRoadTest, ARealClickOnAStageCellOpensItsPopup) {
    // The cell's middle, laid out as the window lays out the first page's cell of stage 1001.
    Devozaz::RegisterCampaignTemplates();
    Ref<GameObject> map = Templates::Instantiate(Devozaz::GameUIChoosePass::TemplateName);
    map->SetActive(true);
    Ref<GameObject> page = Templates::Instantiate(Devozaz::One_Chapter::TemplateName, map->FindChild("Pages/ChapterGrid")->Self());
    Ref<GameObject> cell = Templates::Instantiate("ChoosePassCellStage", page->FindChild("Grid")->Self());
    cell->transform().SetLocalPosition({120, -80, 0}); // stage 1001's point on chapter 1's map
    const Vec2 at = MiddleOf(BoxOf(cell.Get()));
    Object::DestroyImmediate(map.Get());
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("click MainPanel/RootLeft/ChoosePass\nwait-window ChoosePassPanel/Pages/ChapterGrid/1/Grid/1001\n"
                                       "wait-window PassInfoPanel/Root/ButtonEnter\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // The map's opening is reported to the server by its name.
    ASSERT_TRUE(WaitUntil([&] { return Opened("ChoosePassPanel"); }, std::chrono::seconds(60)))
        << "the map did not open\n" << ReadFile(dir / "client.err");
    const int code = ClickUntilItEnds(pid, window, at);
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not open the stage popup\n" << ReadFile(dir / "client.err");
}

// The hero seats window in the desktop window: the seats road up to the window on its finished
// first seat, ending there with a screenshot of its last frame. With DEVOZAZ_SCREENS set to a
// folder, the picture is kept there to look at.
TEST_F(XvfbRoadTest, TheSeatsWindowShowsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    auto run = [&](const std::string& name, const char* script, const char* lastLine) {
        return ScreenshotRun(name, script, lastLine, "frames 60\n", "seats-" + name + ".png");
    };
    const Image city = run("role", "road-first.txt", "the whole script");
    ASSERT_EQ(city.width, 1280);
    const Image seats = run("window", "road-seats-after-road-first.txt", "wait-window BoilingPanel/GetBtn");
    ASSERT_EQ(seats.width, 1280);
    // The window covers the city: the middle of the two pictures differs.
    EXPECT_GT(Differ(city, seats, {200, 150, 880, 420}), 100000) << "the seats window does not show";
}

// The worship window in the desktop window: the worship road up to the window on the hall of
// fame, with a screenshot of its last frame (kept in DEVOZAZ_SCREENS when set). The character
// dialogue opens the window on arrival; until it is in the client the test stays off.
TEST_F(XvfbRoadTest, TheWorshipWindowShowsInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const Image city = ScreenshotRun("role", "road-first.txt", "the whole script", "frames 60\n", "worship-role.png");
    ASSERT_EQ(city.width, 1280);
    const Image worship =
        ScreenshotRun("window", "road-worship-after-road-first.txt", "wait-window MobaiPanel/ButtonMobai", "frames 60\n", "worship-window.png");
    ASSERT_EQ(worship.width, 1280);
    EXPECT_GT(Differ(city, worship, {200, 150, 880, 420}), 100000) << "the worship window does not show";
}

} // namespace
} // namespace eng::sdl::test
