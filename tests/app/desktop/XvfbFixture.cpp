/*
 * Runs the real client as a child process inside a private X server and drives it from outside
 * with shell tools. Preparation writes resources, a package and a script into one temporary
 * folder, then starts the sandbox, whose address goes onto the client's command line. After that
 * the test learns about the client only through polling: its log files, the tree file it dumps,
 * the requests the sandbox received and its exit status. Click positions come either from
 * templates laid out in the test process or from points in the client's log. An exit status can be
 * collected only once, so helpers that see the client end return its code and the caller then
 * disarms its Reaper.
 */
#include "tests/app/desktop/XvfbFixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/sdk/QvAccountManager.h"

namespace eng::sdl::test {

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Only standard output is captured, so callers that want error text in their failure messages add
// 2>&1 to the command. The read blocks until the command closes its output, so any time limit has
// to be part of the command itself. A command ended by a signal gives -1, the same as one that
// could not be started.
int Shell(const std::string& command, std::string* out) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[256];
    std::string text;
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    int status = ::pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child is collected on every path, so its pid must not be waited for again afterwards. A
// limit of zero skips the polling loop and goes straight to the kill, which is how Reaper uses it.
// A child that died of a signal also gives -1, so that value alone does not prove a timeout.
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

// The first argument must be a path, since execv does not search PATH. A program that cannot be
// started still yields a valid pid here; it shows up later as exit code 127, or 126 when the
// output files could not be opened.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // The streams are redirected after the fork, so the test's own output stays where it was.
        // Mode "w" empties the files, so a second run under the same names replaces the first
        // one's log.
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

// A file that does not exist reads as an empty string, so a log can be polled before its writer
// has created it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The condition is tested before the clock, so it runs at least once even with a zero limit, and
// once more after the last sleep. Polling stops at the first true, which matters for conditions
// that collect a child with waitpid and can succeed only once.
bool WaitUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // The server gets ten seconds to shut down in an orderly way before WaitFor kills it.
        WaitFor(pid_, std::chrono::seconds(10));
    }
}

// The pipe carries the display number back: the server writes for example "99" and a newline, and
// display_ becomes ":99". The parent closes its copy of the write end, so a server that dies early
// ends the read at once instead of using up the poll's time. The 15 seconds apply to each
// character, not to the whole number.
bool Xvfb::Start(std::string* error, const std::string& screen) {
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
    // pid_ stays set on this path, so the destructor still takes down a server that runs but never
    // reported its number.
    if (number.empty()) return Fail(error, "Xvfb did not start");
    display_ = ":" + number;
    return true;
}

void XvfbTest::SetUp() {
    PaintTest::SetUp();
    // A skip returns from here with dir still empty, and TearDown runs all the same, which is why
    // it tests dir before removing anything.
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    // The environment is changed in the test process itself, and clients spawned later inherit it.
    // Without a forced video driver SDL picks one for itself and can find the new display; sound
    // goes to the dummy driver, so no audio device is needed.
    setenv("DISPLAY", server.display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = std::filesystem::temp_directory_path() / ("devozaz_xvfb_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
}

void XvfbTest::TearDown() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
    PaintTest::TearDown();
}

void XvfbRoadTest::ScriptUpTo(const std::string& script, const std::string& lastLine, const std::filesystem::path& file,
                              const std::string& more) {
    std::ifstream in(Source() / "assets/scripts" / script);
    std::ofstream part(file);
    // The line must match lastLine exactly. If no line does, the whole script is copied and more
    // is added at its end, which ScreenshotRun's callers can use on purpose to play a full script.
    for (std::string line; std::getline(in, line);) {
        part << line << "\n";
        if (line == lastLine) break;
    }
    part << more;
}

// The order is fixed: the developer switch rewrites a Config.txt that MakeResources has copied,
// and Serve needs both the built resources and the package folder. The files are copied without
// overwriting, so a second call in the same test would throw.
void XvfbRoadTest::ServeTheRoad(const Road& road) {
    ASSERT_TRUE(std::filesystem::exists(Client())) << "build devozaz-client first";
    ASSERT_NO_FATAL_FAILURE(MakeResources(road.tables));
    if (road.developer) DeveloperPackage();
    Serve(road.scenario);
}

XvfbRoadTest::Road XvfbRoadTest::Over(std::initializer_list<const char*> scenarios) {
    // The lambda owns copies of the names as strings, since it runs later, inside Serve. Each file
    // is applied as a JSON merge patch: objects are merged key by key, arrays are replaced whole,
    // a null removes its key, and where two files set the same value the later one wins.
    return Road{false, [names = std::vector<std::string>(scenarios.begin(), scenarios.end())](nlohmann::json& scenario) {
                    for (const std::string& name : names) {
                        nlohmann::json part;
                        std::ifstream(Source() / "tools/sandbox/scenarios" / name) >> part;
                        scenario.merge_patch(part);
                    }
                }};
}

void XvfbRoadTest::MakeResources(const std::filesystem::path& tableFolder) {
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
    for (const char* file : {"Config.txt", "QvLanguage.txt", "NoSayText.txt"})
        std::filesystem::copy_file(Source() / "assets" / file, package / file);
    for (const auto& e : std::filesystem::directory_iterator(tables))
        if (e.path().extension() == ".xml") std::filesystem::copy_file(e.path(), package / "XML" / e.path().filename());
    for (const auto& e : std::filesystem::directory_iterator(dir / "resources/1900000/Android/Package"))
        if (e.path().extension() == ".bundle") std::filesystem::copy_file(e.path(), package / "Android" / e.path().filename());
}

void XvfbRoadTest::DeveloperPackage() {
    nlohmann::json config;
    std::ifstream(dir / "package/Config.txt") >> config;
    config["isTest"] = true;
    std::ofstream(dir / "package/Config.txt") << config.dump(4);
}

void XvfbRoadTest::Serve(const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream in(Source() / "tools/sandbox/scenarios/road.json");
    nlohmann::json scenario = nlohmann::json::parse(in);
    // The edit works on the raw JSON, before it is turned into a Scenario, so it can reach any key
    // of the file.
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
    // The URL is read from the running sandbox, so this file can be written only after Start has
    // succeeded.
    sdk["sdkBaseUrl"] = box->Sdk().BaseServiceUrl();
    std::ofstream(dir / "package/sdkConfig.json") << sdk.dump(4);
}

Vec2 XvfbRoadTest::AccountScreenPoint(const char* path) {
    Devozaz::QvAccountManager* screen = Devozaz::QvAccountManager::Instance();
    GameObject* part = screen->gameObject()->FindChild(path);
    // A function that returns a value cannot use ASSERT, so a missing part is reported and an
    // empty rectangle gives the point 0,0.
    EXPECT_NE(part, nullptr) << path;
    const PixelRect rect = part ? BoxOf(part) : PixelRect{};
    Object::DestroyImmediate(screen->gameObject());
    return MiddleOf(rect);
}

Vec2 XvfbRoadTest::MessageBoxOk() {
    Devozaz::GameUIMessageBox::RegisterTemplate();
    Ref<GameObject> host = Templates::Instantiate(Devozaz::GameUIMessageBox::TemplateName);
    Devozaz::GameUIMessageBox::ShowMessageBox("lost", nullptr);
    GameObject* box = host->FindChild("0");
    EXPECT_NE(box, nullptr);
    if (!box) return {};
    box->transform().SetLocalScale(Vec3::One()); // as after its pop-in
    const PixelRect rect = BoxOf(box->FindChild("ButtonOK"));
    Object::DestroyImmediate(host.Get());
    return MiddleOf(rect);
}

// The window's template must have been registered beforehand; unlike MessageGridButton, this does
// not do it. The scale is set to one before measuring because the result must fit the fully opened
// window.
Vec2 XvfbRoadTest::Middle(const char* window, const char* path) {
    Ref<GameObject> w = Templates::Instantiate(window);
    w->transform().SetLocalScale(Vec3::One());
    const PixelRect rect = BoxOf(w->FindChild(path));
    Object::DestroyImmediate(w.Get());
    return MiddleOf(rect);
}

Vec2 XvfbRoadTest::MessageGridButton(const char* path) {
    Devozaz::GameUIMain::RegisterTemplate();
    Ref<GameObject> w = Templates::Instantiate(Devozaz::GameUIMain::TemplateName);
    w->transform().SetLocalScale(Vec3::One());
    if (auto* grid = w->FindChild("RootTopLeft/Grid2")->GetComponent<ui::Grid>()) grid->Reposition();
    const PixelRect rect = BoxOf(w->FindChild(path));
    Object::DestroyImmediate(w.Get());
    return MiddleOf(rect);
}

bool XvfbRoadTest::PointAfter(const std::string& log, const std::string& path, size_t& from, Vec2& at) {
    // The colon and space belong to the mark, so a path that is only the beginning of a longer one
    // does not match. For "point Main/Npc/1001: 640 360" at becomes 640,360 and from lands just
    // before "640", so the next search finds a later report. When no numbers follow, both stay
    // unchanged.
    const std::string mark = "point " + path + ": ";
    const size_t found = log.find(mark, from);
    if (found == std::string::npos) return false;
    std::istringstream in(log.substr(found + mark.size()));
    int x = 0, y = 0;
    if (!(in >> x >> y)) return false;
    at = {static_cast<float>(x), static_cast<float>(y)};
    from = found + mark.size();
    return true;
}

bool XvfbRoadTest::Told(const std::string& path, Vec2& at, std::chrono::seconds limit) {
    return WaitUntil(
        [&] {
            // Each poll searches the whole log from its start, so a point told before this call
            // counts at once.
            size_t from = 0;
            return PointAfter(Printed(), path, from, at);
        },
        limit);
}

size_t XvfbRoadTest::Received(int connection, int16_t id) {
    size_t n = 0;
    for (const auto& f : box->Game().Received()) n += f.connection == connection && f.id == id ? 1 : 0;
    return n;
}

size_t XvfbRoadTest::LoginsSeen(sandbox::Sandbox& s) {
    size_t n = 0;
    for (const auto& r : s.Login().Requests()) n += r.path == sandbox::LoginServer::SdkPath ? 1 : 0;
    return n;
}

bool XvfbRoadTest::Opened(const char* window) {
    std::vector<uint8_t> name;
    // The name is encoded as the client's message would carry it and compared with the whole body,
    // so a longer name that merely contains it does not match.
    sandbox::FrameBytes::String(name, window);
    for (const auto& f : box->Game().Received())
        if (f.id == 10011 && f.Body() == name) return true;
    return false;
}

pid_t XvfbRoadTest::SpawnClient(const std::vector<std::string>& options, const std::string& name) {
    std::vector<std::string> args{Client().string(), "--backend", "sdl"};
    args.insert(args.end(), options.begin(), options.end());
    // The sandbox must be running, as its address is needed here. The data, package and temp
    // folders do not depend on name, so a later client in the same test gets the same data folder
    // as an earlier one; only the logs are separate.
    args.insert(args.end(), {"--directory-base", "http://" + box->Addresses().at("directory") + "/qoro", "--data-dir",
                             (dir / "data").string(), "--package-dir", (dir / "package").string(), "--temp-dir",
                             (dir / "temp").string()});
    return Spawn(args, dir / (name + ".out"), dir / (name + ".err"));
}

std::string XvfbRoadTest::Printed(const std::string& name) {
    return ReadFile(dir / (name + ".out")) + ReadFile(dir / (name + ".err"));
}

std::string XvfbRoadTest::ClientWindow(int seconds) {
    std::string window;
    // The pipeline's status is that of head, so a search that runs out of time shows as empty
    // output rather than as an error code; both cases end in an empty string.
    if (Shell("timeout " + std::to_string(seconds) + " xdotool search --sync --name '^Devozaz$' | head -1", &window) != 0)
        return {};
    return window.substr(0, window.find('\n'));
}

int XvfbRoadTest::Click(const std::string& window, Vec2 at, std::string* toolOutput) {
    // Fractions are cut off, so 640.5 becomes 640. Moving and clicking in one command keeps the
    // pointer in place between the two.
    return Shell("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(at.x)) + " " +
                     std::to_string(static_cast<int>(at.y)) + " click 1 2>&1",
                 toolOutput);
}

bool XvfbRoadTest::ClickAt(const std::string& window, Vec2 at) {
    std::string toolOutput;
    const int code = Click(window, at, &toolOutput);
    EXPECT_EQ(code, 0) << toolOutput;
    return code == 0;
}

void XvfbRoadTest::Xdo(const std::string& command) {
    std::string toolOutput;
    EXPECT_EQ(Shell("xdotool " + command + " 2>&1", &toolOutput), 0) << command << ": " << toolOutput;
}

bool XvfbRoadTest::ClickUntil(const std::string& window, Vec2 at, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::string toolOutput;
        const bool clicked = Click(window, at, &toolOutput) == 0;
        // The effect is checked before the tool's result, so a failed click counts as a failure
        // only if the effect is missing too. Twenty attempts of up to three seconds each make
        // about a minute in all, plus the tool's own time.
        if (WaitUntil(done, std::chrono::seconds(2))) return true;
        EXPECT_TRUE(clicked) << toolOutput;
    }
    return false;
}

int XvfbRoadTest::ClickUntilItEnds(pid_t pid, const std::string& window, Vec2 at) {
    int status = 0;
    if (!ClickUntil(window, at, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -1;
    // A client ended by a signal gives 128, which keeps negative values for one that is still
    // running. Callers rely on this: zero or more means the child is already collected and the
    // Reaper must let go of its pid.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool XvfbRoadTest::ClickAndAwaitPoint(const std::string& window, Vec2 at, const std::string& next, Vec2& then) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!ClickAt(window, at)) return false;
        if (Told(next, then, std::chrono::seconds(30))) return true;
    }
    return false;
}

int XvfbRoadTest::ClickAndAwaitTheEnd(pid_t pid, const std::string& window, Vec2 at) {
    int status = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // After a failed click or three fruitless ones the client has not been collected, so the
        // caller leaves its Reaper armed.
        if (!ClickAt(window, at)) return -1;
        if (WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30)))
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    return -1;
}

pid_t XvfbRoadTest::SpawnIntoTheCity(const std::string& more, std::vector<std::string> options) {
    // The dump stands right after the line that closes the picture, so the existence of the tree
    // file is the signal ReachedTheCity waits for.
    ScriptUpTo("road-first.txt", "wait-closed MainPanel/Picture", dir / "road.txt",
               "dump-tree " + InCity().string() + "\n" + more);
    options.insert(options.end(), {"--frames", "36000", "--until", "Main", "--script", (dir / "road.txt").string()});
    return SpawnClient(options);
}

bool XvfbRoadTest::ReachedTheCity(pid_t pid) {
    // The wait also stops when the client is gone, so the file is checked once more to tell
    // arrival from an early end.
    return WaitUntil([&] { return std::filesystem::exists(InCity()) || ::waitpid(pid, nullptr, WNOHANG) != 0; },
                     std::chrono::seconds(240)) &&
           std::filesystem::exists(InCity());
}

std::string XvfbRoadTest::WindowInTheCity(pid_t pid) {
    if (pid <= 0) {
        ADD_FAILURE() << "the client did not start";
        return "";
    }
    const std::string window = ClientWindow();
    if (window.empty()) {
        ADD_FAILURE() << "the client shows no window\n" << Printed();
        return "";
    }
    if (!ReachedTheCity(pid)) {
        ADD_FAILURE() << "the client did not get into the city\n" << Printed();
        return "";
    }
    return window;
}

int XvfbRoadTest::ClickInTheCityUntilItEnds(const std::string& more, Vec2 at) {
    const pid_t pid = SpawnIntoTheCity(more);
    Reaper reaper{pid};
    const std::string window = WindowInTheCity(pid);
    if (window.empty()) return -1;
    const int code = ClickUntilItEnds(pid, window, at);
    // The Reaper keeps the pid only while the client may still run; after a normal end it is set
    // to -1 and does nothing.
    reaper.pid = code < 0 ? pid : -1;
    return code;
}

void XvfbRoadTest::KeepScreenshot(const std::filesystem::path& shot, const std::string& file) {
    // An unset or empty variable keeps nothing. The folder must already exist, while an older
    // picture of the same name is overwritten.
    if (const char* keep = std::getenv("DEVOZAZ_SCREENS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / file, std::filesystem::copy_options::overwrite_existing);
}

Image XvfbRoadTest::ScreenshotRun(const std::string& name, const std::string& script, const std::string& lastLine,
                                  const std::string& tail, const std::string& keep, std::vector<std::string> budget,
                                  std::chrono::seconds limit) {
    const std::filesystem::path shot = dir / (name + ".png"), part = dir / (name + ".txt");
    ScriptUpTo(script, lastLine, part, tail);
    budget.insert(budget.end(), {"--until", "Main", "--script", part.string(), "--screenshot", shot.string()});
    const pid_t pid = SpawnClient(budget, name);
    EXPECT_GT(pid, 0);
    if (pid <= 0) return {};
    Reaper reaper{pid};
    const int exit = WaitFor(pid, limit);
    // WaitFor has collected the client whether it ended or was killed, so the Reaper is disarmed
    // before the result is looked at.
    reaper.pid = -1;
    EXPECT_EQ(exit, 0) << Printed(name);
    // A run that failed still leaves its last frame, which is not the one asked for.
    if (exit != 0 || !std::filesystem::exists(shot)) return {};
    KeepScreenshot(shot, keep);
    return LoadPng(shot);
}

// The area is not clipped to the pictures, so it must lie inside both of them.
int XvfbRoadTest::Differ(const Image& a, const Image& b, PixelRect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return n;
}

int XvfbRoadTest::GroundIn(const Image& picture, PixelRect area) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgba p = picture.At(x, y);
            // Ground is recognised by colour: green must exceed both red and blue by more than 20.
            // A pixel of 90,120,80 counts, while 100,120,80 does not, because 120 is not above
            // 120.
            n += p.g > p.r + 20 && p.g > p.b + 20 ? 1 : 0;
        }
    return n;
}

void XvfbRoadTest::TearDown() {
    // The sandbox stops before the base class deletes dir, because it was given its resources
    // folder there. box is null when the test was skipped or failed before Serve.
    if (box) box->Stop();
    XvfbTest::TearDown();
}

} // namespace eng::sdl::test
