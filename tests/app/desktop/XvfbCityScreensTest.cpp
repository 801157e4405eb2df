// The main city in the desktop window, played with the X server's clicks: the ground walks the
// avatar, the disconnect box reconnects, the settings open and close, stamina is bought and a
// walker of the crowd opens the tapped-player panel.
#include "tests/app/desktop/XvfbFixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/res/Templates.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/stamina/GameUIPhysical.h"

namespace eng::sdl::test {
namespace {

// The main city in the window: the client plays the road into the city, where a real click on the
// ground (made by the X server) walks the avatar there; the camera follows it, so the city's picture
// after the walk is not the one of a run that was left alone.
TEST_F(XvfbRoadTest, AClickOnTheCityGroundWalksTheAvatarThere) {
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    // The first run creates the role and closes the day's advert picture. Left alone, it ends with
    // its script, whose steps in the city (the first road's guide and quest list) take longer than a
    // fixed settling time on a slow machine.
    const Image still = ScreenshotRun("still", "road-first.txt", "wait-closed MainPanel/Picture", "", "city-still.png",
                                      {"--frames", "36000"}, std::chrono::seconds(240));
    ASSERT_EQ(still.width, 1280);
    // The second enters with the role (no advert picture then) and a click is made on the ground
    // below and right of the avatar; the run ends as a closed window does (SDL takes the terminate
    // signal as a quit) and leaves its last frame as the screenshot.
    const std::filesystem::path shot = dir / "walked.png";
    ScriptUpTo("road-again.txt", "wait-state Main", dir / "walked.txt");
    const pid_t pid = SpawnClient({"--frames", "36000", "--script", (dir / "walked.txt").string(), "--screenshot", shot.string()},
                                  "walked");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(dir / "walked.out").find("devozaz-client: state Main") != std::string::npos; },
                          std::chrono::seconds(120)))
        << Printed("walked");
    const std::string window = ClientWindow(20);
    ASSERT_FALSE(window.empty()) << Printed("walked");
    std::this_thread::sleep_for(std::chrono::seconds(6)); // the city's first frames settle
    // A quick click, pressed and released within one frame: the walk starts when the finger lifts.
    EXPECT_TRUE(ClickAt(window, {960, 560}));
    std::this_thread::sleep_for(std::chrono::seconds(4)); // the walk
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(30)), 0) << Printed("walked");
    reaper.pid = -1;
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "city-walked.png");
    const Image walked = LoadPng(shot);
    ASSERT_EQ(walked.width, 1280);
    // The ground shows in both; after the walk the camera stands elsewhere over it, so the grid
    // along the bottom edge (where no body stands) has moved.
    EXPECT_GT(GroundIn(still, {0, 0, still.width, still.height}), still.width * still.height / 2) << "the city shows no ground";
    EXPECT_GT(Differ(still, walked, {0, still.height - 80, still.width, 80}), 5000) << "the click did not move the avatar";
}

// The game server closes the connection once the client is in the city: the box host's message box
// shows, a real click on its OK (made by the X server at the button's place) reconnects, and the
// client enters the world and the city again on a second connection.
TEST_F(XvfbRoadTest, ARealClickOnTheDisconnectBoxReconnectsIntoTheCity) {
    const Vec2 ok = MessageBoxOk();
    // The main screen's advert pictures, asked for once it opens: a new role's entry (ending with
    // 18600) comes before its opening battle, and the box is meant to come up in the city.
    constexpr int16_t InCity = 17401;
    constexpr int16_t Entered = 18600; // the last request of entering the city
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.scenario = [&](nlohmann::json& scenario) {
        scenario["game"]["hostile"] = nlohmann::json::array(
            {{{"at", InCity}, {"connection", 1}, {"steps", nlohmann::json::array({{{"delayMs", 500}}, {{"close", true}}})}}});
    }}));
    ScriptUpTo("road-first.txt", "wait-state Main", dir / "road.txt", "wait-window MessageBox/0/ButtonOK\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--script", (dir / "road.txt").string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(WaitUntil([&] { return Received(1, InCity) > 0; }, std::chrono::seconds(120))) << Printed();
    EXPECT_EQ(Received(2, 10001), 0u) << "no reconnect before the click";
    // A click before the box has come up lands on the city; then it is made again.
    bool reconnected = false;
    for (int attempt = 0; attempt < 10 && !reconnected; ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the box's pop-in
        ASSERT_TRUE(ClickAt(window, ok));
        reconnected = WaitUntil([&] { return Received(2, 10001) > 0; }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(reconnected) << "the click did not reach the box's OK\n" << ReadFile(dir / "client.err");
    EXPECT_TRUE(WaitUntil([&] { return Received(2, 10002) > 0 && Received(2, Entered) > 0; }, std::chrono::seconds(60)))
        << "the reconnect did not enter the city again";
    EXPECT_EQ(Received(1, 10001), 1u);
    // The city is reached before the drop or, where the drop came while it was still loading (a
    // slow machine), after the reconnect.
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(dir / "client.out").find("devozaz-client: state Main") != std::string::npos; },
                          std::chrono::seconds(60)))
        << Printed();
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(30)), 0) << ReadFile(dir / "client.err");
    reaper.pid = -1;
}

// In the city a real click on the settings button opens the settings panel (its opening is
// reported to the server) and a real click on its close button closes it, which ends the script.
TEST_F(XvfbRoadTest, RealClicksOpenAndCloseTheSettings) {
    // Where the two buttons are painted.
    Devozaz::GameUIMain::RegisterTemplate();
    Devozaz::SetPanel::RegisterTemplate();
    const Vec2 settings = Middle("MainPanel", "RootBottomRight/VGrid/shezhi");
    const Vec2 close = Middle("SetPanel", "Close");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid = SpawnIntoTheCity("wait-window SetPanel\nwait-closed SetPanel\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // A click before the screen is there lands elsewhere; then it is made again.
    ASSERT_TRUE(ClickUntil(window, settings, [&] { return Opened("SetPanel"); })) << "the click did not open the settings\n" << ReadFile(dir / "client.err");
    const int code = ClickUntilItEnds(pid, window, close); // the panel grows in half a second
    reaper.pid = code < 0 ? pid : -1;
    EXPECT_EQ(code, 0) << "the click did not close the settings\n" << ReadFile(dir / "client.err");
}

// In the city a real click on the stamina's add button asks for the stamina's state, the offer
// shows, and a real click on its buy button sends the purchase; the gain's award ends the script.
TEST_F(XvfbRoadTest, RealClicksBuyStamina) {
    Devozaz::GameUIMain::RegisterTemplate();
    Devozaz::GameUIPhysical::RegisterTemplate();
    const Vec2 add = Middle("MainPanel", "RootTopRight/Phy/Add");
    const Vec2 buy = Middle("PhysicalPanel", "Phy/ButtonOK");
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
    const pid_t pid =
        SpawnIntoTheCity("wait-window MessageJump/AwardBox\nframes 40\nclick MessageJump/Back\nwait-closed MessageJump/AwardBox\n");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed();
    auto sent = [&](int16_t id) {
        for (const auto& f : box->Game().Received())
            if (f.id == id && f.Body() == std::vector<uint8_t>{3}) return true;
        return false;
    };
    ASSERT_TRUE(ReachedTheCity(pid)) << Printed();
    // A click before the screen is there lands elsewhere; then it is made again.
    ASSERT_TRUE(ClickUntil(window, add, [&] { return sent(10008); })) << "the click did not ask for the stamina\n"
                                                                      << ReadFile(dir / "client.err");
    // The offer pops in in half a second.
    ASSERT_TRUE(ClickUntil(window, buy, [&] { return sent(10010); })) << "the click did not buy\n" << ReadFile(dir / "client.err");
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(60));
    reaper.pid = ended ? -1 : pid;
    ASSERT_TRUE(ended) << "the gain's award did not show\n" << ReadFile(dir / "client.err");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128, 0) << ReadFile(dir / "client.err");
}

// In the city a real click on a walker of the crowd (made by the X server) opens the main screen's
// tapped-player panel with that player; the run's last frame is the screenshot of it. The script
// tells where the walker stands now and then (its `point` step); the test clicks there whenever
// that is in the part of the window no button covers. The crowd's one way point stands beside the
// avatar's start, so the walkers come there between their walks to the characters.
TEST_F(XvfbRoadTest, ARealClickOnAWalkerOpensTheTappedPlayerPanel) {
    Devozaz::GameUIMain::RegisterTemplate();
    const PixelRect target = [] {
        Ref<GameObject> w = Templates::Instantiate("MainPanel");
        const PixelRect rect = BoxOf(w->FindChild("RootTarget/Head"));
        Object::DestroyImmediate(w.Get());
        return rect;
    }();
    // The shipped tables, with the city's way points replaced by one beside the avatar's start.
    const std::filesystem::path tables = dir / "tables";
    std::filesystem::create_directories(tables);
    for (const auto& e : std::filesystem::directory_iterator(Source() / "assets/tables")) {
        std::string text = ReadFile(e.path());
        if (e.path().filename() == "constantTemplate.xml") {
            const std::string row = "<constantTemplate id=\"34\" value=\"";
            const size_t at = text.find(row);
            ASSERT_NE(at, std::string::npos);
            const size_t end = text.find('"', at + row.size());
            text.replace(at + row.size(), end - at - row.size(), "2,0,3");
        }
        std::ofstream(tables / e.path().filename(), std::ios::binary) << text;
    }
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad({.tables = tables}));
    // Into the city, the advert picture closed and the menus folded; then the walker's place every
    // 20 frames. The run ends as a closed window does, its last frame the screenshot.
    std::string points;
    constexpr size_t Points = 400;
    for (size_t i = 0; i < Points; ++i) points += "point Others/Players/101\nframes 20\n";
    ScriptUpTo("road-first.txt", "wait-closed MainPanel/Picture", dir / "road.txt",
               "click MainPanel/RootBottomRight/MenuButton\nwait-window Others/Players/101/Name\n" + points);
    const std::filesystem::path shot = dir / "tapped.png";
    const pid_t pid =
        SpawnClient({"--verbose", "--frames", "36000", "--script", (dir / "road.txt").string(), "--screenshot", shot.string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    auto log = [&] { return Printed(); };
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << log();
    // The part of the window no button covers: right of the left-hand column, below the top-left
    // rows, left of the right-hand column, above the folded menus.
    auto free = [](int x, int y) { return x >= 330 && x <= 960 && y >= 240 && y <= 690 && (x >= 640 || y >= 330); };
    const std::string mark = "point Others/Players/101: ";
    size_t seen = 0;
    int clicks = 0;
    bool hit = false;
    // The walkers move in game time, which on a loaded machine runs slower than the clock: the
    // tries go on while the script still tells the walker's place, under a bound of the clock
    // that only a client that stopped reaches.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    while (!hit && seen < Points && std::chrono::steady_clock::now() < until) {
        const std::string text = log();
        // A tap taken later than the wait after its click still counts.
        if (text.find("player 101 tapped") != std::string::npos) {
            hit = true;
            break;
        }
        const size_t at = text.rfind(mark);
        size_t count = 0;
        for (size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p + 1)) ++count;
        if (at == std::string::npos || count == seen) {
            ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "the client ended\n" << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        seen = count;
        std::istringstream where(text.substr(at + mark.size()));
        int x = -1, y = -1;
        where >> x >> y;
        if (!free(x, y)) continue;
        ASSERT_TRUE(ClickAt(window, Vec2{static_cast<float>(x), static_cast<float>(y)}));
        ++clicks;
        hit = WaitUntil([&] { return log().find("player 101 tapped") != std::string::npos; }, std::chrono::milliseconds(400));
    }
    const std::string text = log();
    ASSERT_TRUE(hit) << clicks << " clicks reached no walker\n" << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the panel's frames
    ::kill(pid, SIGTERM);
    const int exit = WaitFor(pid, std::chrono::seconds(30));
    reaper.pid = -1;
    ASSERT_EQ(exit, 0) << log();
    KeepScreenshot(shot, "city-tapped-player.png");
    // The panel's head shows the tapped player's look: not the city's ground.
    const Image image = LoadPng(shot);
    ASSERT_EQ(image.width, 1280);
    const int all = target.width * target.height;
    EXPECT_GT(all, 0);
    EXPECT_LT(GroundIn(image, target), all / 4) << "the tapped-player panel is not on the screen";
}

} // namespace
} // namespace eng::sdl::test
