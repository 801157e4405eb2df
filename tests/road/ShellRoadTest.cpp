// The shell in the running client against the sandbox: the persistent windows the start gate
// makes (and says which of its list are not built), the account SDK's click mask in front of the
// login window, the camera switches of the main city, and the back key's exit question, whose
// "Yes" ends the program cleanly in the main city and on the login window.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Settings.h"
#include "src/app/Logo.h"
#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ShellRoadTest : public ProgramRoadTest {
protected:
    // Runs the client with a script made of the road's first script (up to the main city or just
    // the login window) and more steps; its exit code.
    int Run(const std::vector<std::string>& steps, const std::vector<std::string>& extra, const std::string& name) {
        std::ofstream script(work / (name + ".txt"));
        for (const std::string& s : steps) script << s << "\n";
        script.close();
        std::vector<std::string> args{"--script", (work / (name + ".txt")).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        StartClient(args, name + ".err");
        return client->Wait(90s);
    }
};

TEST_F(ShellRoadTest, TheGateMakesTheSharedWindowsAndNamesThoseNotBuilt) {
    const fs::path dump = work / "main.txt";
    ASSERT_EQ(Run(LoginSteps("road-first.txt"), {"--frames", "5400", "--until", "Main", "--dump-tree", dump.string()}, "main"), 0)
        << client->Errors();
    const std::string tree = ReadFile(dump);
    for (const char* window : {"MessageBox", "PublicDontClickPanel", "SdkMaskPanel"})
        EXPECT_NE(LineOf(tree, std::string("UI Root/Camera/") + window), "") << window;
    // Every window of the list is in the tree or named at start as not built, never both.
    const std::string log = ReadFile(work / "main.err");
    for (const std::string& window : Devozaz::Logo::DefaultWindows()) {
        const bool made = !LineOf(tree, "UI Root/Camera/" + window).empty();
        const bool said = log.find("window " + window + " is not built") != std::string::npos;
        EXPECT_NE(made, said) << window;
    }
    // The city's camera carries its switches: bloom follows the quality setting (high by default),
    // blur and overlay wait for the windows and battles that turn them on.
    bool camera = false;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);)
        if (line.find("/Main Camera\t1\tCamera") != std::string::npos) {
            camera = true;
            EXPECT_NE(line.find("Bloom on Blur off Overlay off"), std::string::npos) << line;
        }
    EXPECT_TRUE(camera) << "no main camera in the tree";
}

TEST_F(ShellRoadTest, TheCreateViewNamesEachHerosClass) {
    // A fresh account opens the role window on its create view: each hero button of the starting
    // heroes (constant row 1: 10001 and 10101 warriors, 10003 and 10103 mages) shows its class's
    // short name under the icon.
    const fs::path dump = work / "creat.txt";
    const std::vector<std::string> steps{"wait-window QvAccountManager/Root/Login/GuestBtn",
                                         "click QvAccountManager/Root/Login/GuestBtn",
                                         "wait-window LoginPanel/Enter",
                                         "click LoginPanel/Enter/ButtonEnter",
                                         "wait-window RoleListPanel/Creat/RootButtonRandom",
                                         "dump-tree " + dump.string(),
                                         "key back",
                                         "wait-window MessageBox/0/ButtonYes",
                                         "click MessageBox/0/ButtonYes"};
    ASSERT_EQ(Run(steps, {}, "creat"), 0) << client->Errors();
    const std::string tree = ReadFile(dump);
    const std::string grid = "UI Root/Camera/RoleListPanel/Creat/GridRoot/CreatGrid/";
    const std::pair<const char*, const char*> buttons[] = {{"0", "戰士"}, {"1", "法師"}, {"2", "戰士"}, {"3", "法師"}};
    for (const auto& [button, name] : buttons)
        EXPECT_EQ(LineOf(tree, grid + button + "/Oc/Label"), grid + button + "/Oc/Label\t1\tLabel\t" + name) << button;
}

TEST_F(ShellRoadTest, TheSdkMaskKeepsTouchesOffTheLoginWindow) {
    // While the account screen is up, a touch on the login window underneath lands on the account
    // screen where it covers the login window (its register button over the visitor button), and
    // on the mask, which does nothing with it, everywhere else (the user-name field).
    struct Case {
        const char* target;
        const char* onTop;
    };
    const Case cases[] = {{"ButtonVisitor", "GotoRegisterBtn"}, {"LUN", "SdkMaskPanel"}};
    for (const Case& c : cases) {
        const std::string step = std::string("click LoginPanel/LoginSDK/Login/") + c.target;
        EXPECT_EQ(Run({"wait-window QvAccountManager/Root/Login/GuestBtn", step}, {"--frames", "5400"}, "mask"), 3);
        EXPECT_NE(client->Errors().find("`" + step + "`: covered by " + c.onTop), std::string::npos) << client->Errors();
    }
}

TEST_F(ShellRoadTest, TheBackKeyAsksBeforeTheClientQuits) {
    struct Case {
        const char* where;
        std::vector<std::string> steps;
        bool connected;
        std::vector<std::string> backend;
    };
    // The yes/no pool's first box (the one box of the pool with a yes button).
    const std::string box = "MessageBox/0";
    std::vector<std::string> inCity = LoginSteps("road-first.txt");
    // A second back key closes the question; a third asks again.
    for (const std::string& s : std::vector<std::string>{"key back", "wait-window " + box + "/ButtonYes", "key back", "frames 5", "key back",
                                "wait-window " + box + "/ButtonYes", "click " + box + "/ButtonYes"})
        inCity.push_back(s);
    // The account screen is the topmost layer: the first back key closes it, the next asks.
    const std::vector<std::string> onLogin{"wait-window QvAccountManager/Root/Login/GuestBtn", "key back", "frames 5",
                                           "key back", "wait-window " + box + "/ButtonYes", "click " + box + "/ButtonYes"};
    const Case cases[] = {
        {"main city", inCity, true, {}},
        {"login window", onLogin, false, {}},
        {"login window, desktop backend", onLogin, false, {"--backend", "sdl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // No frame budget: the run ends only by quitting (or is killed by the wait and fails).
        ASSERT_EQ(Run(c.steps, c.backend, "back"), 0) << client->Errors();
        EXPECT_NE(ReadFile(work / "back.err").find("application quit requested"), std::string::npos);
        if (!c.connected) continue;
        EXPECT_TRUE(SandboxSaid("connection 1 ended")) << sandbox->Errors();
        // Quitting stored the avatar's place in the city under the role's id, which 10002 named.
        std::string role;
        for (const json& f : FrameRecords())
            if (f["id"] == 10002) role = std::to_string(std::stoul(f["hex"].get<std::string>().substr(16, 8), nullptr, 16));
        ASSERT_FALSE(role.empty());
        auto settings = eng::Settings::Open(work / "data" / eng::Settings::kFileName);
        EXPECT_NE(settings->GetString(role), "") << role;
    }
}

} // namespace
