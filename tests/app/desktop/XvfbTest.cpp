// A real X server (Xvfb): the client opens its window there, and a click made by the X server
// (xdotool) travels through SDL to a button. Skipped where Xvfb or xdotool is not installed.
// The waits are bounded: the server and the tools are other processes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/map/One_Chapter.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/sdk/QvAccountManager.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/TreeDump.h"
#include "tools/sandbox/RoadRoles.h"
#include "tools/sandbox/Sandbox.h"

namespace eng::sdl::test {
namespace {

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Output and exit status of a shell command.
int Shell(const std::string& command, std::string* out = nullptr) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[256];
    std::string text;
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    int status = ::pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for a child to end, at most the given time; -1 when it had to be killed.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// Takes a spawned client down when a test leaves early; an ended one is only reaped.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (pid > 0) WaitFor(pid, std::chrono::seconds(0)); // kills what is still running
    }
};

// Starts a program with its standard output in a file (and its errors in another).
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* o = std::freopen(out.c_str(), "w", stdout);
        std::FILE* e = std::freopen(err.c_str(), "w", stderr);
        if (!o || !e) ::_exit(126);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text a client frame's body starts with (a two-byte length, then its bytes); empty when the
// body is too short for it.
std::string LeadingString(const std::vector<uint8_t>& body) {
    if (body.size() < 2) return {};
    const size_t length = (size_t(body[0]) << 8) | body[1];
    if (body.size() < 2 + length) return {};
    return std::string(body.begin() + 2, body.begin() + 2 + static_cast<std::ptrdiff_t>(length));
}

// Polls until cond holds, for at most the given time of the machine's clock.
bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// An X server on a display number it picks itself.
class Xvfb {
public:
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitFor(pid_, std::chrono::seconds(10));
        }
    }
    bool Start(std::string* error, const std::string& screen = "1920x1080x24") {
        int fds[2];
        if (::pipe(fds) != 0) return Fail(error, "no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) return Fail(error, "no fork");
        // The server writes its display number once it takes connections.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (::poll(&p, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return Fail(error, "Xvfb did not start");
        display_ = ":" + number;
        return true;
    }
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
    void SetUp() override {
        PaintTest::SetUp();
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("devozaz_xvfb_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
        PaintTest::TearDown();
    }
    Xvfb server;
    std::filesystem::path dir;
};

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

// The login road as a person plays it: the client in its window against the sandbox shows the start
// screen, then the login window, where the account screen stands in front. A real click on its
// guest-login button (made by the X server at the button's place) signs in; the script then only
// plays the steps after it (server choice, role creation) and the client reaches the main city.
class XvfbRoadTest : public XvfbTest {
protected:
    static std::filesystem::path Source() { return DEVOZAZ_SOURCE_DIR; }
    static std::filesystem::path Binary() { return DEVOZAZ_BINARY_DIR; }
    // A road script up to and including its line lastLine, then the lines of more, written to file.
    static void ScriptUpTo(const std::string& script, const std::string& lastLine, const std::filesystem::path& file,
                           const std::string& more = "") {
        std::ifstream in(Source() / "assets/scripts" / script);
        std::ofstream part(file);
        for (std::string line; std::getline(in, line);) {
            part << line << "\n";
            if (line == lastLine) break;
        }
        part << more;
    }

    // The resource versions and the application package, as the run script makes them, with the
    // tables of a folder (the shipped ones by default).
    void MakeResources(const std::filesystem::path& tableFolder = {}) {
        const std::filesystem::path tools = Binary() / "apps" / "devozaz-tools";
        ASSERT_TRUE(std::filesystem::exists(tools)) << "build devozaz-tools first";
        const std::filesystem::path tables = tableFolder.empty() ? Source() / "assets/tables" : tableFolder;
        std::string output;
        ASSERT_EQ(Shell("'" + tools.string() + "' version build '" + (Source() / "assets/bundles").string() + "' '" +
                            (dir / "resources").string() + "' --version 1.9.0 --tables '" + tables.string() +
                            "' --table-version 1 2>&1",
                        &output),
                  0)
            << output;
        const std::filesystem::path package = dir / "package";
        std::filesystem::create_directories(package / "XML");
        std::filesystem::create_directories(package / "Android");
        for (const char* file : {"Config.txt", "QvLanguage.txt"})
            std::filesystem::copy_file(Source() / "assets" / file, package / file);
        for (const auto& e : std::filesystem::directory_iterator(tables))
            if (e.path().extension() == ".xml") std::filesystem::copy_file(e.path(), package / "XML" / e.path().filename());
        for (const auto& e : std::filesystem::directory_iterator(dir / "resources/1900000/Android/Package"))
            if (e.path().extension() == ".bundle") std::filesystem::copy_file(e.path(), package / "Android" / e.path().filename());
    }

    // The package's configuration turned to a developer's, whose scripts may take developer steps.
    void DeveloperPackage() {
        nlohmann::json config;
        std::ifstream(dir / "package/Config.txt") >> config;
        config["isTest"] = true;
        std::ofstream(dir / "package/Config.txt") << config.dump(4);
    }

    // The road's scenario, changed first by edit when one is given.
    void Serve(const std::function<void(nlohmann::json&)>& edit = {}) {
        std::ifstream in(Source() / "tools/sandbox/scenarios/road.json");
        nlohmann::json scenario = nlohmann::json::parse(in);
        if (edit) edit(scenario);
        sandbox::SandboxOptions options;
        options.scenario = sandbox::Scenario::FromJson(scenario);
        options.resourcesDir = (dir / "resources").string();
        box = std::make_unique<sandbox::Sandbox>(std::move(options));
        std::string error;
        ASSERT_TRUE(box->Start(&error)) << error;
        // The account SDK's configuration points at the sandbox's SDK server.
        std::ifstream sdkIn(Source() / "assets/sdkConfig.json");
        nlohmann::json sdk = nlohmann::json::parse(sdkIn);
        sdk["sdkBaseUrl"] = box->Sdk().BaseServiceUrl();
        std::ofstream(dir / "package/sdkConfig.json") << sdk.dump(4);
    }

    // The middle of a part of the account screen in window pixels (top-left origin), from the
    // screen the client builds, laid out at the window's render size.
    Vec2 AccountScreenPoint(const char* path) {
        Devozaz::QvAccountManager* screen = Devozaz::QvAccountManager::Instance();
        GameObject* part = screen->gameObject()->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        const PixelRect rect = part ? BoxOf(part) : PixelRect{};
        Object::DestroyImmediate(screen->gameObject());
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    Vec2 GuestButton() { return AccountScreenPoint("Root/Login/GuestBtn"); }

    // The OK button's middle of the host's first message box in window pixels, laid out at the
    // window's render size.
    Vec2 MessageBoxOk() {
        Devozaz::GameUIMessageBox::RegisterTemplate();
        Ref<GameObject> host = Templates::Instantiate(Devozaz::GameUIMessageBox::TemplateName);
        Devozaz::GameUIMessageBox::ShowMessageBox("lost", nullptr);
        GameObject* box = host->FindChild("0");
        EXPECT_NE(box, nullptr);
        if (!box) return {};
        box->transform().SetLocalScale(Vec3::One()); // as after its pop-in
        const PixelRect rect = BoxOf(box->FindChild("ButtonOK"));
        Object::DestroyImmediate(host.Get());
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

    // Requests of one connection that reached the game server.
    size_t Received(int connection, int16_t id) {
        size_t n = 0;
        for (const auto& f : box->Game().Received()) n += f.connection == connection && f.id == id ? 1 : 0;
        return n;
    }

    static size_t LoginsSeen(sandbox::Sandbox& s) {
        size_t n = 0;
        for (const auto& r : s.Login().Requests()) n += r.path == sandbox::LoginServer::SdkPath ? 1 : 0;
        return n;
    }

    // The client built beside the tests.
    static std::filesystem::path Client() { return Binary() / "apps" / "devozaz-client"; }

    // The client in the window on the sandbox's road, with the options first (its script, frame
    // budget, end state); what it prints goes to dir/name.out and dir/name.err.
    pid_t SpawnClient(const std::vector<std::string>& options, const std::string& name = "client") {
        std::vector<std::string> args{Client().string(), "--backend", "sdl"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--directory-base", "http://" + box->Addresses().at("directory") + "/qoro", "--data-dir",
                                 (dir / "data").string(), "--package-dir", (dir / "package").string(), "--temp-dir",
                                 (dir / "temp").string()});
        return Spawn(args, dir / (name + ".out"), dir / (name + ".err"));
    }
    // What a client spawned under name printed, both streams.
    std::string Printed(const std::string& name = "client") {
        return ReadFile(dir / (name + ".out")) + ReadFile(dir / (name + ".err"));
    }

    // The client's window once the X server shows it; empty when it does not within the limit.
    static std::string ClientWindow(int seconds = 60) {
        std::string window;
        if (Shell("timeout " + std::to_string(seconds) + " xdotool search --sync --name '^Devozaz$' | head -1", &window) != 0)
            return {};
        return window.substr(0, window.find('\n'));
    }

    // A click made by the X server at a point of the window (top-left origin); the tool's exit code.
    static int Click(const std::string& window, Vec2 at, std::string* toolOutput) {
        return Shell("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)) + " click 1 2>&1",
                     toolOutput);
    }
    // A click that must reach the window; false when the tool failed.
    static bool ClickAt(const std::string& window, Vec2 at) {
        std::string toolOutput;
        const int code = Click(window, at, &toolOutput);
        EXPECT_EQ(code, 0) << toolOutput;
        return code == 0;
    }

    // The middle of a part of a window in window pixels, from the window's own template at full size.
    static Vec2 Middle(const char* window, const char* path) {
        Ref<GameObject> w = Templates::Instantiate(window);
        w->transform().SetLocalScale(Vec3::One());
        const PixelRect rect = BoxOf(w->FindChild(path));
        Object::DestroyImmediate(w.Get());
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

    // Whether the client has reported the opening of a window to the game server, by its name.
    bool Opened(const char* window) {
        std::vector<uint8_t> name;
        sandbox::FrameBytes::String(name, window);
        for (const auto& f : box->Game().Received())
            if (f.id == 10011 && f.Body() == name) return true;
        return false;
    }

    // Clicks at a point a second apart until done shows the click's effect (a click before the
    // window is there, or before it has grown, lands elsewhere); false when none had it.
    // A click that fails because the effect came meanwhile is no failure: a client that ends with
    // its script closes its window, and a click still on its way then names a window that is gone.
    static bool ClickUntil(const std::string& window, Vec2 at, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::string toolOutput;
            const bool clicked = Click(window, at, &toolOutput) == 0;
            if (WaitUntil(done, std::chrono::seconds(2))) return true;
            EXPECT_TRUE(clicked) << toolOutput;
        }
        return false;
    }
    // Clicks at a point until the client ends, its script done: its exit code, or -1 when it has not ended.
    static int ClickUntilItEnds(pid_t pid, const std::string& window, Vec2 at) {
        int status = 0;
        if (!ClickUntil(window, at, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    // The first road's script into the city, its city guide followed and the day's advert picture
    // closed, and then the lines of more, played by a client in the window that ends with it in
    // the main state. The new role's guide comes up with the main screen, its overlay over the
    // picture's close button, so a step past it before the guide is done finds its button covered.
    // Once there the script writes the widget tree to InCity(): a real click made before then
    // could land on the guide, which its own steps then no longer find.
    pid_t SpawnIntoTheCity(const std::string& more) {
        ScriptUpTo("road-first.txt", "wait-closed MainPanel/Picture", dir / "road.txt",
                   "dump-tree " + InCity().string() + "\n" + more);
        return SpawnClient({"--frames", "36000", "--until", "Main", "--script", (dir / "road.txt").string()});
    }

    std::filesystem::path InCity() const { return dir / "in-city.tree"; }
    // Whether a client spawned into the city has got there, its guide done; false at once when it
    // ended first (its log says why).
    bool ReachedTheCity(pid_t pid) {
        return WaitUntil([&] { return std::filesystem::exists(InCity()) || ::waitpid(pid, nullptr, WNOHANG) != 0; },
                         std::chrono::seconds(240)) &&
               std::filesystem::exists(InCity());
    }

    // With DEVOZAZ_SCREENS set to a folder, a run's screenshot is kept there as file.
    static void KeepScreenshot(const std::filesystem::path& shot, const std::string& file) {
        if (const char* keep = std::getenv("DEVOZAZ_SCREENS"); keep && *keep)
            std::filesystem::copy_file(shot, std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
    }

    // A run of a script up to its line lastLine and then the lines of tail, which ends with the
    // script and leaves its last frame as the screenshot (kept as keep); the picture, or an empty
    // one when the run failed.
    Image ScreenshotRun(const std::string& name, const std::string& script, const std::string& lastLine, const std::string& tail,
                        const std::string& keep, std::vector<std::string> budget = {"--frames", "36000"},
                        std::chrono::seconds limit = std::chrono::seconds(180)) {
        const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
        ScriptUpTo(script, lastLine, part, tail);
        budget.insert(budget.end(), {"--until", "Main", "--script", part.string(), "--screenshot", shot.string()});
        const pid_t pid = SpawnClient(budget, name);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return {};
        Reaper reaper{pid};
        const int exit = WaitFor(pid, limit);
        reaper.pid = -1;
        EXPECT_EQ(exit, 0) << Printed(name);
        // A run that failed still leaves its last frame, which is not the one asked for.
        if (exit != 0 || !std::filesystem::exists(shot)) return {};
        KeepScreenshot(shot, keep);
        return LoadPng(shot);
    }

    void TearDown() override {
        if (box) box->Stop();
        XvfbTest::TearDown();
    }

    std::unique_ptr<sandbox::Sandbox> box;
};

TEST_F(XvfbRoadTest, ARealClickOnTheLoginButtonContinuesTheRoad) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    const Vec2 guest = GuestButton();
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    // Everything after the sign-in; the sign-in itself is the click below.
    std::ofstream(dir / "after-login.txt") << "wait-window LoginPanel/Enter\n"
                                              "click LoginPanel/Enter/ButtonEnter\n"
                                              "wait-window RoleListPanel/Creat/RootButtonRandom\n"
                                              "click RoleListPanel/Creat/RootButtonRandom/ButtonRandom\n"
                                              "wait-window RoleListPanel/Creat/RootButtonCreat\n"
                                              "frames 30\n"
                                              "click RoleListPanel/Creat/RootButtonCreat/ButtonCreat\n"
                                              "wait-state Battle\n"
                                              "wait-window BattleTalkPanel\n"
                                              "frames 30\n"
                                              "click BattleTalkPanel\n"
                                              "wait-state Main\n";
    const std::filesystem::path out = dir / "client.out";
    // The road runs through the update, the role's creation and its opening battle: about half a
    // minute of frames on a quiet machine, several on a loaded one, where the update's downloads and
    // the sanitizers' slower threads keep the frames coming while they wait.
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main", "--script", (dir / "after-login.txt").string()});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};

    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << "no client window\n" << Printed();
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(out).find("devozaz-client: state Login") != std::string::npos; },
                          std::chrono::seconds(60)))
        << Printed();
    // The account screen opens once the SDK has started.
    ASSERT_TRUE(WaitUntil([&] { return box->Sdk().Count("Init.php") > 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(box->Sdk().Count("QuickLogin.php"), 0u);
    EXPECT_EQ(LoginsSeen(*box), 0u) << "signed in before the click";

    // A click that comes before the screen takes input is lost; then it is made again.
    bool signedIn = false;
    for (int attempt = 0; attempt < 5 && !signedIn; ++attempt) {
        ASSERT_TRUE(ClickAt(window, guest));
        // Long enough that a click which did arrive is not made again on a loaded machine.
        signedIn = WaitUntil([&] { return box->Sdk().Count("QuickLogin.php") > 0; }, std::chrono::seconds(10));
    }
    ASSERT_TRUE(signedIn) << "the click did not reach the guest-login button";

    const int exit = WaitFor(pid, std::chrono::seconds(240));
    reaper.pid = -1;
    const std::string printed = ReadFile(out);
    EXPECT_EQ(exit, 0) << Printed();
    EXPECT_EQ(box->Sdk().Count("QuickLogin.php"), 1u);
    EXPECT_EQ(LoginsSeen(*box), 1u);
    // The start screen, then the login window, then the road on to the main city.
    const size_t start = printed.find("devozaz-client: scene Logo");
    const size_t login = printed.find("devozaz-client: state Login");
    const size_t main = printed.find("devozaz-client: state Main");
    ASSERT_NE(start, std::string::npos) << printed;
    ASSERT_NE(login, std::string::npos) << printed;
    ASSERT_NE(main, std::string::npos) << printed;
    EXPECT_LT(start, login);
    EXPECT_LT(login, main);
}

// The main city in the window: the client plays the road into the city, where a real click on the
// ground (made by the X server) walks the avatar there; the camera follows it, so the city's picture
// after the walk is not the one of a run that was left alone.
TEST_F(XvfbRoadTest, AClickOnTheCityGroundWalksTheAvatarThere) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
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
    auto groundLike = [](Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    int ground = 0, differ = 0;
    for (int y = 0; y < still.height; ++y)
        for (int x = 0; x < still.width; ++x) {
            ground += groundLike(still.At(x, y)) ? 1 : 0;
            if (y >= still.height - 80) differ += still.At(x, y) == walked.At(x, y) ? 0 : 1;
        }
    EXPECT_GT(ground, still.width * still.height / 2) << "the city shows no ground";
    EXPECT_GT(differ, 5000) << "the click did not move the avatar";
}

// The game server closes the connection once the client is in the city: the box host's message box
// shows, a real click on its OK (made by the X server at the button's place) reconnects, and the
// client enters the world and the city again on a second connection.
TEST_F(XvfbRoadTest, ARealClickOnTheDisconnectBoxReconnectsIntoTheCity) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    const Vec2 ok = MessageBoxOk();
    MakeResources();
    if (HasFatalFailure()) return;
    // The main screen's advert pictures, asked for once it opens: a new role's entry (ending with
    // 18600) comes before its opening battle, and the box is meant to come up in the city.
    constexpr int16_t InCity = 17401;
    constexpr int16_t Entered = 18600; // the last request of entering the city
    Serve([&](nlohmann::json& scenario) {
        scenario["game"]["hostile"] = nlohmann::json::array(
            {{{"at", InCity}, {"connection", 1}, {"steps", nlohmann::json::array({{{"delayMs", 500}}, {{"close", true}}})}}});
    });
    if (HasFatalFailure()) return;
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
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    // Where the two buttons are painted.
    Devozaz::GameUIMain::RegisterTemplate();
    Devozaz::SetPanel::RegisterTemplate();
    const Vec2 settings = Middle("MainPanel", "RootBottomRight/VGrid/shezhi");
    const Vec2 close = Middle("SetPanel", "Close");
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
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

// The road with a keyboard: a real click into the account field, the user name typed there, Tab
// to the password field, the password typed, Return signs in; Return enters the suggested server;
// on the role screen Tab reaches the name field with its suggested name selected, the typed name
// replaces it, and Return creates the role, which enters the main city. Only the X server's input
// (xdotool) drives the client. Each step is made again while the sandbox has not seen its effect,
// so every one of them types over what it typed before.
TEST_F(XvfbRoadTest, TheKeyboardSignsInNamesTheRoleAndReachesTheCity) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    const Vec2 account = AccountScreenPoint("Root/AccountInput");
    MakeResources();
    if (HasFatalFailure()) return;
    const std::string user = "walker7", password = "Tea4two", roleName = "Aranel";
    Serve([&](nlohmann::json& scenario) { scenario["sdk"]["accounts"] = {{{"name", user}, {"pwd", password}}}; });
    if (HasFatalFailure()) return;
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main"});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    auto printed = [&] { return Printed(); };

    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << printed();
    ASSERT_TRUE(WaitUntil([&] { return box->Sdk().Count("Init.php") > 0; }, std::chrono::seconds(60))) << printed();
    // Keys go to the window that has the keyboard's focus.
    Shell("xdotool windowfocus --sync " + window + " 2>&1");
    auto xdo = [&](const std::string& command) {
        std::string toolOutput;
        EXPECT_EQ(Shell("xdotool " + command + " 2>&1", &toolOutput), 0) << command << ": " << toolOutput;
    };
    // Repeats a step until the sandbox shows its effect, a few seconds apart.
    auto until = [](const std::function<void()>& step, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            step();
            if (WaitUntil(done, std::chrono::seconds(5))) return true;
        }
        return false;
    };

    // The click puts the caret in the field; End and Shift-Home select what a lost try left there.
    const bool signedIn = until(
        [&] {
            xdo("mousemove --window " + window + " " + std::to_string(static_cast<int>(account.x)) + " " +
                std::to_string(static_cast<int>(account.y)) + " click 1");
            xdo("key End shift+Home");
            xdo("type --delay 40 " + user);
            xdo("key Tab");
            xdo("type --delay 40 " + password);
            xdo("key Return");
        },
        [&] { return box->Sdk().Count("Login.php") > 0; });
    ASSERT_TRUE(signedIn) << "no sign-in request\n" << printed();
    const std::vector<sandbox::SdkRequestRecord> logins = box->Sdk().SdkRequests("Login.php");
    EXPECT_EQ(logins.front().Field("tChannelId"), user);
    EXPECT_EQ(logins.front().Field("tPwd"), password);
    EXPECT_EQ(box->Sdk().Count("QuickLogin.php"), 0u);
    ASSERT_TRUE(WaitUntil([&] { return LoginsSeen(*box) > 0; }, std::chrono::seconds(30))) << printed();

    auto received = [&](int16_t id) {
        std::vector<sandbox::ReceivedFrame> frames;
        for (const auto& f : box->Game().Received())
            if (f.id == id) frames.push_back(f);
        return frames;
    };
    // The login window's Enter view shows once the server list has come.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(until([&] { xdo("key Return"); }, [&] { return !received(10001).empty(); }))
        << "Return did not enter the server\n" << printed();
    // The role screen opens with the suggested name in its field.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(until(
        [&] {
            xdo("key Tab");
            xdo("type --delay 40 " + roleName);
            xdo("key Return");
        },
        [&] { return !received(10003).empty(); }))
        << "no role was created\n" << printed();
    const std::vector<sandbox::ReceivedFrame> creates = received(10003);
    EXPECT_EQ(creates.size(), 1u);
    EXPECT_EQ(LeadingString(creates.front().Body()), roleName);
    // The new role's opening battle: a click on its story talk reads it through. The client ends
    // in the city, so a click that comes after that finds no window, which is no fault.
    auto inCity = [&] { return ReadFile(dir / "client.out").find("devozaz-client: state Main") != std::string::npos; };
    for (int attempt = 0; attempt < 30 && !inCity(); ++attempt) {
        std::string toolOutput;
        Shell("xdotool mousemove --window " + window + " 640 600 click 1 2>&1", &toolOutput);
        WaitUntil(inCity, std::chrono::seconds(2));
    }
    EXPECT_TRUE(inCity()) << "the opening battle's talk was not read through\n" << printed();

    const int exit = WaitFor(pid, std::chrono::seconds(90));
    reaper.pid = -1;
    EXPECT_EQ(exit, 0) << printed();
    EXPECT_NE(ReadFile(dir / "client.out").find("devozaz-client: state Main"), std::string::npos) << printed();
    ASSERT_NE(box->Roles(), nullptr);
    // The game login names the account first; the role is that account's.
    const std::vector<sandbox::RoadRole> roles = box->Roles()->Roles(LeadingString(received(10001).front().Body()));
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles.front().name, roleName);
}

// In the city a real click on the stamina's add button asks for the stamina's state, the offer
// shows, and a real click on its buy button sends the purchase; the gain's award ends the script.
TEST_F(XvfbRoadTest, RealClicksBuyStamina) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    Devozaz::GameUIMain::RegisterTemplate();
    Devozaz::GameUIPhysical::RegisterTemplate();
    const Vec2 add = Middle("MainPanel", "RootTopRight/Phy/Add");
    const Vec2 buy = Middle("PhysicalPanel", "Phy/ButtonOK");
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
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
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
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
    MakeResources(tables);
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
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
    auto groundLike = [](Rgba p) { return p.g > p.r + 20 && p.g > p.b + 20; };
    int ground = 0, all = 0;
    for (int y = target.y; y < target.y + target.height; ++y)
        for (int x = target.x; x < target.x + target.width; ++x, ++all) ground += groundLike(image.At(x, y)) ? 1 : 0;
    EXPECT_GT(all, 0);
    EXPECT_LT(ground, all / 4) << "the tapped-player panel is not on the screen";
}

// `scripts/run --play` opens the desktop window with no script on the data it publishes: a person
// signs in as a visitor, enters the suggested server and takes the suggested role name, and the
// client reaches the main city; closing the window (its end signal) ends the client, and the run
// command with it.
TEST_F(XvfbRoadTest, ThePlayCommandOpensTheWindowAndReachesTheCity) {
    ASSERT_TRUE(std::filesystem::exists(Binary() / "apps" / "devozaz-client")) << "build devozaz-client first";
    ASSERT_TRUE(std::filesystem::exists(Binary() / "tools" / "sandbox" / "devozaz-sandbox")) << "build devozaz-sandbox first";
    const Vec2 guest = GuestButton();
    const std::filesystem::path out = dir / "run.out";
    // The run command and everything it starts in a process group of its own, taken down together
    // should the test leave early.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        // Both streams into one file, in the order written.
        if (!std::freopen(out.c_str(), "w", stdout) || ::dup2(::fileno(stdout), 2) < 0) ::_exit(126);
        ::setenv("DEVOZAZ_RUN_BIN", Binary().c_str(), 1);
        const std::string run = (Source() / "scripts/run").string();
        ::execl("/bin/bash", "bash", run.c_str(), "--play", "--verbose", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    struct Group {
        pid_t pid;
        ~Group() {
            if (pid > 0) {
                ::kill(-pid, SIGKILL);
                WaitFor(pid, std::chrono::seconds(5));
            }
        }
    } group{pid};
    auto printed = [&] { return ReadFile(out); };
    auto says = [&](const std::string& text) { return printed().find(text) != std::string::npos; };
    std::string window;
    ASSERT_EQ(Shell("timeout 120 xdotool search --sync --name '^Devozaz$' | head -1", &window), 0) << printed();
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << printed();
    ASSERT_TRUE(WaitUntil([&] { return says("devozaz-client: state Login"); }, std::chrono::seconds(60))) << printed();
    Shell("xdotool windowfocus --sync " + window + " 2>&1");
    auto xdo = [&](const std::string& command) {
        std::string toolOutput;
        EXPECT_EQ(Shell("xdotool " + command + " 2>&1", &toolOutput), 0) << command << ": " << toolOutput;
    };
    // Each step is made again, a few seconds apart, until the client's log shows its effect.
    auto until = [&](const std::function<void()>& step, const std::string& effect) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            step();
            if (WaitUntil([&] { return says(effect); }, std::chrono::seconds(5))) return true;
        }
        return false;
    };
    ASSERT_TRUE(until([&] { xdo("mousemove --window " + window + " " + std::to_string(static_cast<int>(guest.x)) + " " +
                                std::to_string(static_cast<int>(guest.y)) + " click 1"); },
                      "LoginSuccess"))
        << "the visitor did not sign in\n" << printed();
    // Return enters the suggested server, and on the role screen creates the role of the suggested
    // name, which goes into the city.
    ASSERT_TRUE(until([&] { xdo("key Return"); }, "devozaz-client: state Battle")) << "the opening battle was not reached\n" << printed();
    // A click on the opening battle's story talk reads it through; the battle's end enters the city.
    ASSERT_TRUE(until([&] { xdo("mousemove --window " + window + " 640 600 click 1"); }, "devozaz-client: state Main"))
        << "the city was not reached\n" << printed();
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the city's first frames
    // Closing the window ends the client; the run command then stops its sandbox and ends 0.
    std::string clientPid;
    ASSERT_EQ(Shell("xdotool getwindowpid " + window, &clientPid), 0) << "the window names no process";
    ASSERT_EQ(::kill(std::stoi(clientPid), SIGTERM), 0);
    const int exit = WaitFor(pid, std::chrono::seconds(60));
    group.pid = exit < 0 ? pid : -1;
    EXPECT_EQ(exit, 0) << printed();
}

// The treasure window in the desktop window: the road's treasure script up to the dig view, and up
// to the boss view, each run ending there with a screenshot of its last frame; and the team stage
// window of the team road while its first stage is matching. With DEVOZAZ_SCREENS set to a folder,
// the pictures are kept there to look at.
TEST_F(XvfbRoadTest, TheTreasureWindowsDigViewAndBossViewShowInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    // A developer's package: the map is used through the script's developer step.
    DeveloperPackage();
    Serve();
    if (HasFatalFailure()) return;
    auto run = [&](const std::string& name, const char* script, const char* lastLine, const char* tail = "frames 60\n") {
        return ScreenshotRun(name, script, lastLine, tail, "treasure-" + name + ".png");
    };
    const Image city = run("role", "road-first.txt", "wait-state Main");
    ASSERT_EQ(city.width, 1280);
    // A failed run ends the test: the next one would only fail the same way, at length.
    const Image dig = run("dig", "road-treasure.txt", "wait-window FindBoxPanel/RootFindBox/RootButtonStart/ButtonFindBox");
    ASSERT_EQ(dig.width, 1280);
    const Image boss = run("boss", "road-treasure.txt", "wait-window FindBoxPanel/RootFight");
    ASSERT_EQ(boss.width, 1280);
    // The window stands in the middle of both pictures, and the two views differ there.
    int differ = 0;
    for (int y = 200; y < 520; ++y)
        for (int x = 300; x < 980; ++x) differ += dig.At(x, y) == boss.At(x, y) ? 0 : 1;
    EXPECT_GT(differ, 5000) << "the dig view and the boss view look the same";
    // Matching for three seconds: the stop button, the matching text and its time.
    const Image team = run("team", "road-team.txt", "wait-window PeoplePassPanel/ButtonStop", "frames 200\n");
    ASSERT_EQ(team.width, 1280);
    differ = 0;
    for (int y = 200; y < 520; ++y)
        for (int x = 300; x < 980; ++x) differ += city.At(x, y) == team.At(x, y) ? 0 : 1;
    EXPECT_GT(differ, 5000) << "the team stage window does not show over the city";
}

// The daily trials and the expedition in the desktop window: the road's script up to the trial
// window, and up to the expedition's stage popup over its map, each run ending there with a
// screenshot of its last frame. With DEVOZAZ_SCREENS set to a folder, both pictures are kept there.
TEST_F(XvfbRoadTest, TheTrialWindowAndTheExpeditionMapShowInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    auto run = [&](const std::string& name, const char* script, const char* lastLine) {
        // Paced, as a person plays it: unpaced, each frame's game time is a sixtieth of a second
        // however long its picture takes, so a slow painter stretched the road to minutes.
        return ScreenshotRun(name, script, lastLine, "frames 60\n", "expedition-" + name + ".png",
                             {"--frames", "36000"}, std::chrono::seconds(240));
    };
    // The whole first road, which also closes the day's advert picture.
    const Image city = run("role", "road-first.txt", "the whole script");
    ASSERT_EQ(city.width, 1280);
    const Image trial = run("trial", "road-expedition.txt", "wait-window DailyTrialPanel/Scroll/Grid/0/Grid/0");
    ASSERT_EQ(trial.width, 1280);
    const Image popup = run("popup", "road-expedition.txt", "wait-window FarFightPanel/Info/ButtonFight");
    ASSERT_EQ(popup.width, 1280);
    // Each window stands in the middle of its picture, over the city.
    int trialDiffers = 0, popupDiffers = 0;
    for (int y = 200; y < 520; ++y)
        for (int x = 300; x < 980; ++x) {
            trialDiffers += trial.At(x, y) == city.At(x, y) ? 0 : 1;
            popupDiffers += popup.At(x, y) == trial.At(x, y) ? 0 : 1;
        }
    EXPECT_GT(trialDiffers, 5000) << "the trial window does not show";
    EXPECT_GT(popupDiffers, 5000) << "the expedition popup looks like the trial window";
}

// The campaign in the window: the road's script opens the map from the main screen and then only
// waits; a real click (made by the X server) on the first stage's cell opens its popup, which ends
// the script.
TEST_F(XvfbRoadTest, ARealClickOnAStageCellOpensItsPopup) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    // The cell's middle, laid out as the window lays out the first page's cell of stage 1001.
    Devozaz::RegisterCampaignTemplates();
    Ref<GameObject> map = Templates::Instantiate(Devozaz::GameUIChoosePass::TemplateName);
    map->SetActive(true);
    Ref<GameObject> page = Templates::Instantiate(Devozaz::One_Chapter::TemplateName, map->FindChild("Pages/ChapterGrid")->Self());
    Ref<GameObject> cell = Templates::Instantiate("ChoosePassCellStage", page->FindChild("Grid")->Self());
    cell->transform().SetLocalPosition({120, -80, 0}); // stage 1001's point on chapter 1's map
    const PixelRect rect = BoxOf(cell.Get());
    const Vec2 at{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    Object::DestroyImmediate(map.Get());
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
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

// The formation window in the desktop window, as a person plays it: the role's hero stands on site
// 1 of a stage's line-up; a real drag (the X server presses on his model, moves the pointer in steps
// over site 4's cell and lets go there) moves him to site 4, which the window's tree shows, and the
// picture shows his name plate and his figure moved from site 1 to site 4 beside the same window
// before the drag. With DEVOZAZ_SCREENS set to a folder, both pictures are kept there.
TEST_F(XvfbRoadTest, ARealDragMovesAHeroToAnotherSiteOfTheFormation) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    // The window's parts in window pixels (top-left origin), laid out as the window lays out its
    // sites: the middle of site 1's holder (where his model takes touches), the middle of site 4's
    // drop cell, and the name plates of both sites.
    Devozaz::RegisterFightChangeTemplate();
    Ref<GameObject> formation = Templates::Instantiate(Devozaz::GameUIFightChange::TemplateName);
    formation->transform().SetLocalScale(Vec3::One());
    formation->GetComponent<Devozaz::GameUIFightChange>()->RefreshPosition();
    auto windowPoint = [&](const char* path) {
        const GameObject* part = formation->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        const Vec2 p = part ? ui::EventSystem::ScreenPointOf(*part) : Vec2{};
        return Vec2{p.x, static_cast<float>(Screen::height()) - p.y};
    };
    const Vec2 from = windowPoint("RootAvata/Hero/1/Avata"), to = windowPoint("RootDragBig/4");
    const Vec2 plateOne = windowPoint("RootNormal/RootName/1"), plateFour = windowPoint("RootNormal/RootName/4");
    const Vec2 siteFour = windowPoint("RootAvata/Hero/4/Avata");
    Object::DestroyImmediate(formation.Get());
    MakeResources();
    if (HasFatalFailure()) return;
    // A developer's package: the stage is opened through the script's developer step.
    DeveloperPackage();
    Serve();
    if (HasFatalFailure()) return;
    const std::string openTheStage = "frames 30\nopen-stages\nwait-window UI Root/Camera/PassInfoPanel/List/1003\n"
                                     "click UI Root/Camera/PassInfoPanel/List/1003\nwait-window FightChangePanel\nframes 30\n";
    // The window before any drag: the new role's first way into the city, up to the open window.
    const Image before = ScreenshotRun("opened", "road-first.txt", "wait-closed MainPanel/Picture", openTheStage + "frames 30\n",
                                       "formation-opened.png");
    ASSERT_EQ(before.width, 1280);

    // The same role signed in again opens the window and waits for the hero's model (the role's
    // hero is the first the role creation offers, 10001) on site 4; only the drag puts it there.
    const std::filesystem::path opened = dir / "opened.tree", dragged = dir / "dragged.tree", shot = dir / "dragged.png";
    ScriptUpTo("road-stage.txt", "wait-state Main", dir / "drag.txt",
               openTheStage + "dump-tree " + opened.string() + "\nwait-window FightChangePanel/RootAvata/Hero/4/Avata/hero10001\n"
                   "frames 30\ndump-tree " + dragged.string() + "\nframes 30\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main", "--script", (dir / "drag.txt").string(),
                                   "--screenshot", shot.string()},
                                  "drag");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << Printed("drag");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened) || ::waitpid(pid, nullptr, WNOHANG) != 0; },
                          std::chrono::seconds(240)) &&
                std::filesystem::exists(opened))
        << "the formation window did not open\n" << Printed("drag");
    // A person's drag: press on the model, move over the cell in steps, let go. One made before the
    // window has grown, or one that loses a step under load, lets go elsewhere and the hero stays
    // on site 1; it is made again a second later.
    std::string drag = "xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(from.x)) + " " +
                       std::to_string(static_cast<int>(from.y)) + " mousedown 1 sleep 0.2";
    for (int i = 1; i <= 6; ++i) {
        const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(i) / 6);
        drag += " mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                std::to_string(static_cast<int>(at.y)) + " sleep 0.1";
    }
    drag += " mouseup 1 2>&1";
    const auto moved = [&] { return std::filesystem::exists(dragged) || ::waitpid(pid, nullptr, WNOHANG) != 0; };
    for (int attempt = 0; attempt < 20 && !moved(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string toolOutput;
        const bool done = Shell(drag, &toolOutput) == 0;
        if (WaitUntil(moved, std::chrono::seconds(3))) break;
        EXPECT_TRUE(done) << toolOutput;
    }
    ASSERT_TRUE(std::filesystem::exists(dragged)) << "the drag did not move the hero to site 4\n" << Printed("drag");
    const int exit = WaitFor(pid, std::chrono::seconds(120));
    reaper.pid = -1;
    ASSERT_EQ(exit, 0) << Printed("drag");

    // The tree after the drop: the model stands on site 4 and no longer on site 1.
    const std::string tree = ReadFile(dragged);
    auto hasModel = [&](int site) {
        return testsupport::HasChildIn(tree, "UI Root/Camera/FightChangePanel/RootAvata/Hero/" + std::to_string(site) + "/Avata/");
    };
    EXPECT_FALSE(hasModel(1)) << tree.substr(0, 3000);
    EXPECT_TRUE(hasModel(4)) << tree.substr(0, 3000);

    // The picture after the drop beside the one before: his name plate has left site 1 for site 4,
    // so the band of each plate changed.
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "formation-dragged.png");
    const Image after = LoadPng(shot);
    ASSERT_EQ(after.width, 1280);
    // Pixels that differ between the two pictures in the box of half sides w and h around at.
    auto changedAround = [&](Vec2 at, int w, int h) {
        int changed = 0;
        for (int y = static_cast<int>(at.y) - h; y < static_cast<int>(at.y) + h; ++y)
            for (int x = static_cast<int>(at.x) - w; x < static_cast<int>(at.x) + w; ++x)
                changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
        return changed;
    };
    EXPECT_GT(changedAround(plateOne, 90, 14), 100) << "site 1 still shows the hero's name";
    EXPECT_GT(changedAround(plateFour, 90, 14), 100) << "site 4 does not show the hero's name";
    // And his figure with it: the body standing over site 1's holder has gone there and stands
    // over site 4's.
    EXPECT_GT(changedAround(from, 5, 20), 300) << "his figure still stands on site 1";
    EXPECT_GT(changedAround(siteFour, 5, 20), 300) << "no figure stands on site 4";
}

// The hero seats window in the desktop window: the seats road up to the window on its finished
// first seat, ending there with a screenshot of its last frame. With DEVOZAZ_SCREENS set to a
// folder, the picture is kept there to look at.
TEST_F(XvfbRoadTest, TheSeatsWindowShowsInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    auto run = [&](const std::string& name, const char* script, const char* lastLine) {
        return ScreenshotRun(name, script, lastLine, "frames 60\n", "seats-" + name + ".png");
    };
    const Image city = run("role", "road-first.txt", "wait-state Main");
    ASSERT_EQ(city.width, 1280);
    const Image seats = run("window", "road-seats.txt", "wait-window BoilingPanel/GetBtn");
    ASSERT_EQ(seats.width, 1280);
    // The window covers the city: the middle of the two pictures differs.
    int differ = 0;
    for (int y = 150; y < 570; ++y)
        for (int x = 200; x < 1080; ++x) differ += city.At(x, y) == seats.At(x, y) ? 0 : 1;
    EXPECT_GT(differ, 100000) << "the seats window does not show";
}

// The worship window in the desktop window: the worship road up to the window on the hall of
// fame, with a screenshot of its last frame (kept in DEVOZAZ_SCREENS when set). The character
// dialogue opens the window on arrival; until it is in the client the test stays off.
TEST_F(XvfbRoadTest, TheWorshipWindowShowsInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    const Image city = ScreenshotRun("role", "road-first.txt", "wait-state Main", "frames 60\n", "worship-role.png");
    ASSERT_EQ(city.width, 1280);
    const Image worship =
        ScreenshotRun("window", "road-worship.txt", "wait-window MobaiPanel/ButtonMobai", "frames 60\n", "worship-window.png");
    ASSERT_EQ(worship.width, 1280);
    int differ = 0;
    for (int y = 150; y < 570; ++y)
        for (int x = 200; x < 1080; ++x) differ += city.At(x, y) == worship.At(x, y) ? 0 : 1;
    EXPECT_GT(differ, 100000) << "the worship window does not show";
}

// The opening show battle in the desktop window: the first road up to its story talk, ending there
// with a screenshot of its last frame (kept in DEVOZAZ_SCREENS when set) and the widget tree. The
// talk is the player's own line: the role's name and its text, over the battle, with the skip button.
TEST_F(XvfbRoadTest, TheOpeningBattlesStoryTalkShowsInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    const std::filesystem::path shot = dir / "show.png", tree = dir / "show-tree.txt";
    ScriptUpTo("road-first.txt", "wait-window BattleTalkPanel", dir / "show.txt",
               "frames 60\ndump-tree " + tree.string() + "\n");
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Battle", "--script", (dir / "show.txt").string(),
                                   "--screenshot", shot.string()},
                                  "show");
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    ASSERT_EQ(WaitFor(pid, std::chrono::seconds(180)), 0) << Printed("show");
    reaper.pid = -1;
    ASSERT_TRUE(std::filesystem::exists(shot));
    KeepScreenshot(shot, "show-talk.png");
    // The talk window's parts as the tree gives them (path, own shown flag, kind, text): the
    // player's side shows, the other character's does not.
    struct Part {
        bool shown = false;
        std::string text;
    };
    std::map<std::string, Part> parts;
    std::istringstream lines(ReadFile(tree));
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("BattleTalkPanel");
        std::vector<std::string> fields;
        std::istringstream cut(line);
        for (std::string f; std::getline(cut, f, '\t');) fields.push_back(f);
        if (at == std::string::npos || fields.size() < 3) continue;
        parts[fields[0].substr(at)] = {fields[1] == "1", fields.size() > 3 ? fields[3] : std::string()};
    }
    EXPECT_TRUE(parts["BattleTalkPanel"].shown);
    EXPECT_TRUE(parts["BattleTalkPanel/MySay"].shown);
    EXPECT_FALSE(parts["BattleTalkPanel/NpcSay"].shown) << "no character's line beside the player's";
    EXPECT_EQ(parts["BattleTalkPanel/MySay/MySayText"].text, "主公，糧草已備。"); // the road's language
    EXPECT_FALSE(parts["BattleTalkPanel/MySay/MyName"].text.empty()) << "the role's name";
    EXPECT_TRUE(parts["BattleTalkPanel/ButtonJump"].shown);
    EXPECT_EQ(parts["BattleTalkPanel/ButtonJump/Label"].text, "Skip");
    const Image picture = LoadPng(shot);
    ASSERT_EQ(picture.width, 1280);
    // The talk's panel across the lower part of the window stands out from the battle above it.
    int differ = 0;
    for (int x = 200; x < 1080; ++x) differ += picture.At(x, 600) == picture.At(x, 200) ? 0 : 1;
    EXPECT_GT(differ, 400) << "no talk panel over the battle";
}

// The skill preview in the window: the skill road's script from the login window's developer row up
// to the models standing on the stage's map, ending there with a screenshot; the lists and the
// editor cover the login picture. With DEVOZAZ_SCREENS set to a folder, both pictures are kept.
TEST_F(XvfbRoadTest, TheSkillPreviewShowsInTheWindow) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    MakeResources();
    if (HasFatalFailure()) return;
    Serve();
    if (HasFatalFailure()) return;
    auto run = [&](const std::string& name, const char* lastLine) -> Image {
        const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
        ScriptUpTo("road-skill.txt", lastLine, part, "frames 60\n");
        // The preview is no game state of its own: the run stays in Login, and ends with its script.
        const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Login", "--script", part.string(), "--screenshot",
                                       shot.string()},
                                      name);
        EXPECT_GT(pid, 0);
        if (pid <= 0) return {};
        Reaper reaper{pid};
        EXPECT_EQ(WaitFor(pid, std::chrono::seconds(180)), 0) << Printed(name);
        reaper.pid = -1;
        if (!std::filesystem::exists(shot)) return {};
        KeepScreenshot(shot, "skill-" + name + ".png");
        return LoadPng(shot);
    };
    const Image login = run("login", "wait-window QvAccountManager/Root/Login/GuestBtn");
    const Image preview = run("preview", "wait-window SkillView/Site/Hero/5/hero10001");
    ASSERT_EQ(login.width, 1280);
    ASSERT_EQ(preview.width, 1280);
    int differ = 0;
    for (int y = 20; y < 700; ++y)
        for (int x = 650; x < 1260; ++x) differ += login.At(x, y) == preview.At(x, y) ? 0 : 1;
    EXPECT_GT(differ, 20000) << "the editor does not show over the login";
}

} // namespace
} // namespace eng::sdl::test
