#pragma once
// A real X server (Xvfb): the client opens its window there, and a click made by the X server
// (xdotool) travels through SDL to a button. Skipped where Xvfb or xdotool is not installed.
// The waits are bounded: the server and the tools are other processes.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tools/sandbox/Sandbox.h"

namespace eng::sdl::test {

bool OnPath(const std::string& tool);
// Output and exit status of a shell command.
int Shell(const std::string& command, std::string* out = nullptr);
// Waits for a child to end, at most the given time; -1 when it had to be killed.
int WaitFor(pid_t pid, std::chrono::seconds limit);
// Starts a program with its standard output in a file (and its errors in another).
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err);
std::string ReadFile(const std::filesystem::path& file);
// Polls until cond holds, for at most the given time of the machine's clock.
bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit);

// Takes a spawned client down when a test leaves early; an ended one is only reaped.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (pid > 0) WaitFor(pid, std::chrono::seconds(0)); // kills what is still running
    }
};

// An X server on a display number it picks itself.
class Xvfb {
public:
    ~Xvfb();
    bool Start(std::string* error, const std::string& screen = "1920x1080x24");
    const std::string& display() const { return display_; }

private:
    static bool Fail(std::string* error, const char* what) {
        if (error) *error = what;
        return false;
    }
    pid_t pid_ = -1;
    std::string display_;
};

class XvfbTest : public PaintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Xvfb server;
    std::filesystem::path dir;
};

// The client in its window against the sandbox on the road, as a person plays it: its resources
// and package made as the run script makes them, its scripts cut from the road's, the X server's
// clicks at the places its windows' templates give, and what it printed and pictured read back.
class XvfbRoadTest : public XvfbTest {
protected:
    static std::filesystem::path Source() { return DEVOZAZ_SOURCE_DIR; }
    static std::filesystem::path Binary() { return DEVOZAZ_BINARY_DIR; }
    // The client built beside the tests.
    static std::filesystem::path Client() { return Binary() / "apps" / "devozaz-client"; }

    // A road script up to and including its line lastLine, then the lines of more, written to file.
    static void ScriptUpTo(const std::string& script, const std::string& lastLine, const std::filesystem::path& file,
                           const std::string& more = "");
    // What a test changes of the road it plays on.
    struct Road {
        bool developer = false; // a developer's package, whose scripts may take developer steps
        std::function<void(nlohmann::json&)> scenario = {}; // an edit of the road's scenario
        std::filesystem::path tables = {};               // the tables of a folder, not the shipped ones
    };
    // The client built beside the tests, its resources and package made, and the sandbox serving
    // the road.
    void ServeTheRoad(const Road& road);
    void ServeTheRoad() { ServeTheRoad(Road{}); }
    // The road with the sandbox's scenarios of these names (tools/sandbox/scenarios) laid over its
    // own, in order.
    static Road Over(std::initializer_list<const char*> scenarios);

    // The middle of a rectangle of the window.
    static Vec2 MiddleOf(PixelRect rect) { return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f}; }
    // The middle of a part of the account screen in window pixels (top-left origin), from the
    // screen the client builds, laid out at the window's render size.
    Vec2 AccountScreenPoint(const char* path);
    Vec2 GuestButton() { return AccountScreenPoint("Root/Login/GuestBtn"); }
    // The OK button's middle of the host's first message box in window pixels, laid out at the
    // window's render size.
    Vec2 MessageBoxOk();
    // The middle of a part of a window in window pixels, from the window's own template at full size.
    static Vec2 Middle(const char* window, const char* path);

    // The middle of a button of the main screen's message grid once the grid has laid its shown
    // buttons out, as the city does: its place follows the buttons before it.
    static Vec2 MessageGridButton(const char* path);

    // Where the client's `point PATH` step (its log at info level, --verbose) told that a person's
    // click reaches the object: the first "point PATH: x y" at or after from in log, from moved
    // past it; false without one. A widget's point is its place as laid out in the running client.
    static bool PointAfter(const std::string& log, const std::string& path, size_t& from, Vec2& at);
    // Whether the client spawned under the default name tells a point of path (its first) within
    // the limit.
    bool Told(const std::string& path, Vec2& at, std::chrono::seconds limit);

    // Requests of one connection that reached the game server.
    size_t Received(int connection, int16_t id);
    static size_t LoginsSeen(sandbox::Sandbox& s);
    // Whether the client has reported the opening of a window to the game server, by its name.
    bool Opened(const char* window);

    // The client in the window on the sandbox's road, with the options first (its script, frame
    // budget, end state); what it prints goes to dir/name.out and dir/name.err.
    pid_t SpawnClient(const std::vector<std::string>& options, const std::string& name = "client");
    // What a client spawned under name printed, both streams.
    std::string Printed(const std::string& name = "client");
    // The client's window once the X server shows it; empty when it does not within the limit.
    static std::string ClientWindow(int seconds = 60);

    // A click made by the X server at a point of the window (top-left origin); the tool's exit code.
    static int Click(const std::string& window, Vec2 at, std::string* toolOutput);
    // A click that must reach the window; false when the tool failed.
    static bool ClickAt(const std::string& window, Vec2 at);
    // An xdotool command that must succeed.
    static void Xdo(const std::string& command);
    // Clicks at a point a second apart until done shows the click's effect (a click before the
    // window is there, or before it has grown, lands elsewhere); false when none had it.
    // A click that fails because the effect came meanwhile is no failure: a client that ends with
    // its script closes its window, and a click still on its way then names a window that is gone.
    static bool ClickUntil(const std::string& window, Vec2 at, const std::function<bool()>& done);
    // Clicks at a point until the client ends, its script done: its exit code, or -1 when it has not ended.
    static int ClickUntilItEnds(pid_t pid, const std::string& window, Vec2 at);
    // Clicks where a second click would undo the first (a menu folds, a toggle turns back): one
    // click at a point, another only when the first did not land, at most three, each given 30
    // seconds. ClickAndAwaitPoint clicks until the client tells a point of next (then), false when
    // none did or a click failed; ClickAndAwaitTheEnd until the client ends, its script done: its
    // exit code, or -1 when it has not ended.
    bool ClickAndAwaitPoint(const std::string& window, Vec2 at, const std::string& next, Vec2& then);
    static int ClickAndAwaitTheEnd(pid_t pid, const std::string& window, Vec2 at);

    // The first road's script into the city, its city guide followed and the day's advert picture
    // closed, and then the lines of more, played by a client in the window that ends with it in
    // the main state. The new role's guide comes up with the main screen, its overlay over the
    // picture's close button, so a step past it before the guide is done finds its button covered.
    // Once there the script writes the widget tree to InCity(): a real click made before then
    // could land on the guide, which its own steps then no longer find.
    // The options come before the run's own (--verbose for a script's info lines).
    pid_t SpawnIntoTheCity(const std::string& more, std::vector<std::string> options = {});
    std::filesystem::path InCity() const { return dir / "in-city.tree"; }
    // Whether a client spawned into the city has got there, its guide done; false at once when it
    // ended first (its log says why).
    bool ReachedTheCity(pid_t pid);
    // The window of a client spawned into the city once it has got there; empty, the failure
    // reported with what it printed, when it did not start, show its window or get there.
    std::string WindowInTheCity(pid_t pid);
    // A client into the city that plays the lines of more, and a real click at a point made again
    // and again (one before the screen is there lands elsewhere) until the client ends with its
    // script: its exit code, or -1 when it did not end or get into the city (reported).
    int ClickInTheCityUntilItEnds(const std::string& more, Vec2 at);

    // With DEVOZAZ_SCREENS set to a folder, a run's screenshot is kept there as file.
    static void KeepScreenshot(const std::filesystem::path& shot, const std::string& file);
    // A run of a script up to its line lastLine and then the lines of tail, which ends with the
    // script and leaves its last frame as the screenshot (kept as keep); the picture, or an empty
    // one when the run failed.
    Image ScreenshotRun(const std::string& name, const std::string& script, const std::string& lastLine, const std::string& tail,
                        const std::string& keep, std::vector<std::string> budget = {"--frames", "36000"},
                        std::chrono::seconds limit = std::chrono::seconds(180));
    // How many pixels of the area differ between two pictures of the window.
    static int Differ(const Image& a, const Image& b, PixelRect area);
    // How many pixels of the area show the city's ground.
    static int GroundIn(const Image& picture, PixelRect area);

    void TearDown() override;

    std::unique_ptr<sandbox::Sandbox> box;

private:
    // The resource versions and the application package, as the run script makes them, with the
    // tables of a folder (the shipped ones by default).
    void MakeResources(const std::filesystem::path& tableFolder);
    // The package's configuration turned to a developer's.
    void DeveloperPackage();
    // The road's scenario, changed first by edit when one is given.
    void Serve(const std::function<void(nlohmann::json&)>& edit);
};

} // namespace eng::sdl::test
