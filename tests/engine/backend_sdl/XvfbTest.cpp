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
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "tests/engine/backend_sdl/PaintFixture.h"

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

// An X server on a display number it picks itself.
class Xvfb {
public:
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitFor(pid_, std::chrono::seconds(10));
        }
    }
    bool Start(std::string* error) {
        int fds[2];
        if (::pipe(fds) != 0) return Fail(error, "no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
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

} // namespace
} // namespace eng::sdl::test
