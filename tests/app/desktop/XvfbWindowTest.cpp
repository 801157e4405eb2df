// The desktop window on a real X server: a click the X server makes reaches a button, and the
// client's window takes the render size its screen calls for and stands whole on a small screen.
#include "tests/app/desktop/XvfbFixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"

namespace eng::sdl::test {
namespace {

TEST_F(XvfbTest, AClickOnTheWindowReachesTheButton) {
    int clicks = 0;
    ui::Node root(GameObject::Create("Window").Get());
    root.Panel(0);
    root.Child("Ok").Widget(100, 40).Button(ui::Callback(std::function<void()>([&] { ++clicks; })));

    const std::string title = "Devozaz xvfb " + std::to_string(::getpid());
    RunOptions options;
    options.title = title;
    bool clickSent = false;
    std::string toolOutput;
    options.afterFrame = [&](int64_t frames) {
        if (frames != 10) return;
        // The middle of the 1280 x 720 window is the middle of the button.
        const std::string find = "timeout 10 xdotool search --sync --name '" + title + "'";
        clickSent = Shell(find + " | head -1 | xargs -I{} xdotool mousemove --window {} 640 360 click 1", &toolOutput) == 0;
    };
    // At most ten seconds of frames for the click to come back through the X server.
    RunResult r = SdlBackend::Run(600, [&] { return clicks > 0; }, options);
    EXPECT_TRUE(r.windowShown);
    ASSERT_TRUE(clickSent) << toolOutput;
    EXPECT_EQ(clicks, 1);
}

TEST_F(XvfbTest, TheClientShowsItsWindowAtTheRenderSize) {
    const std::filesystem::path client = std::filesystem::path(DEVOZAZ_BINARY_DIR) / "apps" / "devozaz-client";
    ASSERT_TRUE(std::filesystem::exists(client)) << "build devozaz-client first";
    const std::filesystem::path shot = dir / "client.png";
    const std::vector<std::string> args = {client.string(), "--backend", "sdl", "--frames", "240",
                                           "--screenshot", shot.string(), "--data-dir", (dir / "data").string(),
                                           "--package-dir", (dir / "package").string(), "--temp-dir",
                                           (dir / "temp").string()};
    pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string found;
    const int search = Shell("timeout 20 xdotool search --sync --name '^Devozaz$'", &found);
    const int exit = WaitFor(pid, std::chrono::seconds(60));
    EXPECT_EQ(search, 0) << "no client window appeared";
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(exit, 0);
    // A 1920 x 1080 screen renders at 1280 x 720.
    Image image = LoadPng(shot);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
}

// On a screen of 1280 x 720 the whole window is on the screen: the picture is the render size the
// game takes for that screen, and the window around it is no larger than the screen and on it.
TEST_F(XvfbTest, OnASmallScreenTheWholeWindowIsOnTheScreen) {
    Xvfb small;
    std::string error;
    ASSERT_TRUE(small.Start(&error, "1280x720x24")) << error;
    setenv("DISPLAY", small.display().c_str(), 1);
    const std::filesystem::path client = std::filesystem::path(DEVOZAZ_BINARY_DIR) / "apps" / "devozaz-client";
    ASSERT_TRUE(std::filesystem::exists(client)) << "build devozaz-client first";
    const pid_t pid = Spawn({client.string(), "--backend", "sdl", "--frames", "300", "--data-dir", (dir / "data").string(),
                             "--package-dir", (dir / "package").string(), "--temp-dir", (dir / "temp").string()},
                            dir / "client.out", dir / "client.err");
    ASSERT_GT(pid, 0);
    std::string window, geometry;
    EXPECT_EQ(Shell("timeout 20 xdotool search --sync --name '^Devozaz$' | head -1", &window), 0);
    window = window.substr(0, window.find('\n'));
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the game has set its render size
    EXPECT_EQ(Shell("xdotool getwindowgeometry --shell " + window, &geometry), 0) << geometry;
    EXPECT_EQ(WaitFor(pid, std::chrono::seconds(60)), 0) << ReadFile(dir / "client.err");
    std::map<std::string, int> g;
    std::istringstream lines(geometry);
    for (std::string line; std::getline(lines, line);)
        if (size_t eq = line.find('='); eq != std::string::npos) g[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    ASSERT_TRUE(g.count("WIDTH") && g.count("HEIGHT") && g.count("X") && g.count("Y")) << geometry;
    EXPECT_GE(g["X"], 0) << geometry;
    EXPECT_GE(g["Y"], 0) << geometry;
    EXPECT_LE(g["X"] + g["WIDTH"], 1280) << geometry;
    EXPECT_LE(g["Y"] + g["HEIGHT"], 720) << geometry;
    EXPECT_NEAR(static_cast<double>(g["WIDTH"]) / g["HEIGHT"], 16.0 / 9.0, 0.02) << geometry;
}

} // namespace
} // namespace eng::sdl::test
