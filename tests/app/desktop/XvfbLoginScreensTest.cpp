// The login screens in the desktop window, played with the X server's mouse and keyboard: the guest
// sign-in, a typed account and role name, and the run command's play mode, each on to the city.
#include "tests/app/desktop/XvfbFixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/sandbox/RoadRoles.h"

namespace eng::sdl::test {
namespace {

// The text a client frame's body starts with (a two-byte length, then its bytes); empty when the
// body is too short for it.
std::string LeadingString(const std::vector<uint8_t>& body) {
    if (body.size() < 2) return {};
    const size_t length = (size_t(body[0]) << 8) | body[1];
    if (body.size() < 2 + length) return {};
    return std::string(body.begin() + 2, body.begin() + 2 + static_cast<std::ptrdiff_t>(length));
}

// The login road as a person plays it: the client in its window against the sandbox shows the start
// screen, then the login window, where the account screen stands in front. A real click on its
// guest-login button (made by the X server at the button's place) signs in; the script then only
// plays the steps after it (server choice, role creation) and the client reaches the main city.
TEST_F(XvfbRoadTest, ARealClickOnTheLoginButtonContinuesTheRoad) {
    const Vec2 guest = GuestButton();
    ASSERT_NO_FATAL_FAILURE(ServeTheRoad());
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

// The road with a keyboard: a real click into the account field, the user name typed there, Tab
// to the password field, the password typed, Return signs in; Return enters the suggested server;
// on the role screen Tab reaches the name field with its suggested name selected, the typed name
// replaces it, and Return creates the role, which enters the main city. Only the X server's input
// (xdotool) drives the client. Each step is made again while the sandbox has not seen its effect,
// so every one of them types over what it typed before.
TEST_F(XvfbRoadTest, TheKeyboardSignsInNamesTheRoleAndReachesTheCity) {
    const Vec2 account = AccountScreenPoint("Root/AccountInput");
    const std::string user = "walker7", password = "Tea4two", roleName = "Aranel";
    ASSERT_NO_FATAL_FAILURE(
        ServeTheRoad({.scenario = [&](nlohmann::json& scenario) { scenario["sdk"]["accounts"] = {{{"name", user}, {"pwd", password}}}; }}));
    const pid_t pid = SpawnClient({"--frames", "36000", "--until", "Main"});
    ASSERT_GT(pid, 0);
    Reaper reaper{pid};
    auto printed = [&] { return Printed(); };

    const std::string window = ClientWindow();
    ASSERT_FALSE(window.empty()) << printed();
    ASSERT_TRUE(WaitUntil([&] { return box->Sdk().Count("Init.php") > 0; }, std::chrono::seconds(60))) << printed();
    // Keys go to the window that has the keyboard's focus.
    Shell("xdotool windowfocus --sync " + window + " 2>&1");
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
            ClickAt(window, account);
            Xdo("key End shift+Home");
            Xdo("type --delay 40 " + user);
            Xdo("key Tab");
            Xdo("type --delay 40 " + password);
            Xdo("key Return");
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
    ASSERT_TRUE(until([&] { Xdo("key Return"); }, [&] { return !received(10001).empty(); }))
        << "Return did not enter the server\n" << printed();
    // The role screen opens with the suggested name in its field.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ASSERT_TRUE(until(
        [&] {
            Xdo("key Tab");
            Xdo("type --delay 40 " + roleName);
            Xdo("key Return");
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
    // Each step is made again, a few seconds apart, until the client's log shows its effect.
    auto until = [&](const std::function<void()>& step, const std::string& effect) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            step();
            if (WaitUntil([&] { return says(effect); }, std::chrono::seconds(5))) return true;
        }
        return false;
    };
    ASSERT_TRUE(until([&] { ClickAt(window, guest); }, "LoginSuccess"))
        << "the visitor did not sign in\n" << printed();
    // Return enters the suggested server, and on the role screen creates the role of the suggested
    // name, which goes into the city.
    ASSERT_TRUE(until([&] { Xdo("key Return"); }, "devozaz-client: state Battle")) << "the opening battle was not reached\n" << printed();
    // A click on the opening battle's story talk reads it through; the battle's end enters the city.
    ASSERT_TRUE(until([&] { Xdo("mousemove --window " + window + " 640 600 click 1"); }, "devozaz-client: state Main"))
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

} // namespace
} // namespace eng::sdl::test
