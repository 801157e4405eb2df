// The whole road as the programs run it: devozaz-sandbox serving a published resource version
// and the road scenario, devozaz-client playing the road's scripts from the intro to the main
// city, twice on the same data folder. What the game server received is read from its frame log.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Settings.h"
#include "src/config/XmlManager.h"
#include "tools/sandbox/SdkServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

std::string Binary(const std::string& relative) {
    const char* dir = std::getenv("DEVOZAZ_BINARY_DIR");
    return std::string(dir ? dir : DEVOZAZ_BINARY_DIR) + "/" + relative;
}

fs::path Source(const std::string& relative) { return fs::path(DEVOZAZ_SOURCE_DIR) / relative; }

// A child program; its stderr collected into a file so a failure can be shown.
struct Program {
    pid_t pid = -1;
    fs::path errFile;

    Program(const std::string& path, const std::vector<std::string>& args, fs::path err) : errFile(std::move(err)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> copy = args;
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot run " << path;
        if (rc != 0) pid = -1;
    }
    ~Program() { Kill(); }
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // The exit code, or -1 when it did not end within timeout (then it is killed).
    int Wait(std::chrono::seconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (pid > 0) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(20ms); // waiting on another process, not on the game clock
        }
        return -1;
    }
    std::string Errors() const {
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }
};

int RunProgram(const std::string& path, const std::vector<std::string>& args, const fs::path& err) {
    Program p(path, args, err);
    return p.Wait(60s);
}

class LoginRoadProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("devozaz_road_" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "package" / "XML");
        fs::create_directories(work / "package" / "Android");
        // A resource version with the tables of table version 1.
        ASSERT_EQ(RunProgram(Binary("apps/devozaz-tools"),
                      {"version", "build", Source("assets/bundles").string(), (work / "resources").string(), "--version",
                       "1.9.0", "--tables", Source("assets/tables").string(), "--table-version", "1"},
                      work / "tools.err"),
                  0);
        fs::copy_file(Source("assets/Config.txt"), work / "package" / "Config.txt");
        for (const auto& e : fs::directory_iterator(Source("assets/tables")))
            fs::copy_file(e.path(), work / "package" / "XML" / e.path().filename());
        for (const auto& e : fs::directory_iterator(work / "resources" / "1900000" / "Android" / "Package"))
            if (e.path().extension() == ".bundle") fs::copy_file(e.path(), work / "package" / "Android" / e.path().filename());

        json scenario;
        std::ifstream(Source("tools/sandbox/scenarios/road.json")) >> scenario;
        scenario["version"]["table_version_id"] = "1";
        std::ofstream(work / "road.json") << scenario.dump();
        sandbox = std::make_unique<Program>(
            Binary("tools/sandbox/devozaz-sandbox"),
            std::vector<std::string>{"--scenario", (work / "road.json").string(), "--resources", (work / "resources").string(),
                                     "--ready-file", (work / "ready.json").string(), "--frame-log", (work / "frames.jsonl").string()},
            work / "sandbox.err");
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!fs::exists(work / "ready.json") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(work / "ready.json")) << sandbox->Errors();
        std::ifstream(work / "ready.json") >> ready;
        // The account SDK signs in through the sandbox's SDK server.
        fs::copy_file(Source("assets/QvLanguage.txt"), work / "package" / "QvLanguage.txt");
        json sdk;
        std::ifstream(Source("assets/sdkConfig.json")) >> sdk;
        sdk["sdkBaseUrl"] = "http://" + ready["sdk"].get<std::string>() + sandbox::SdkServer::Folder + "GetSdkBaseUrl.php";
        std::ofstream(work / "package" / "sdkConfig.json") << sdk.dump(4);
    }
    void TearDown() override {
        if (sandbox) sandbox->Kill();
        fs::remove_all(work);
    }

    int Client(const std::string& script, const std::string& errName) {
        std::string directory = ready["directory"];
        client = std::make_unique<Program>(
            Binary("apps/devozaz-client"),
            std::vector<std::string>{"--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(),
                                     "--temp-dir", (work / "temp").string(), "--backend", "headless",
                                     "--directory-base", "http://" + directory + "/qoro", "--frames", "5400", "--until",
                                     "Main", "--script", Source("assets/scripts/" + script).string()},
            work / errName);
        return client->Wait(90s);
    }

    // Request ids the game server received, without heartbeats and window reports, with bodies.
    std::vector<std::pair<int, std::string>> Frames() const {
        std::vector<std::pair<int, std::string>> out;
        std::ifstream in(work / "frames.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            json f = json::parse(line);
            int id = f["id"];
            if (id != 101 && id != 10011) out.emplace_back(id, f["hex"].get<std::string>());
        }
        return out;
    }
    static std::vector<int> Ids(const std::vector<std::pair<int, std::string>>& frames) {
        std::vector<int> out;
        for (const auto& f : frames) out.push_back(f.first);
        return out;
    }
    // The first int of a frame's body, from the logged hex of the whole frame.
    static int32_t FirstInt(const std::string& hex) {
        return static_cast<int32_t>(std::stoul(hex.substr(16, 8), nullptr, 16));
    }

    fs::path work;
    json ready;
    std::unique_ptr<Program> sandbox;
    std::unique_ptr<Program> client;
};

const std::vector<int> Burst{11000, 10103, 10300, 13200, 12000, 12030, 14500, 14500, 12010, 12400,
                             10008, 13100, 17200, 16020, 16000, 16010, 16700, 14003, 14100};

TEST_F(LoginRoadProgramTest, AFirstVisitorCreatesARoleAndTheNextRunEntersIt) {
    ASSERT_EQ(Client("road-first.txt", "first.err"), 0) << client->Errors();
    // The data folder started empty: the chosen server's tables came from the resource server.
    EXPECT_TRUE(fs::exists(work / "data" / std::string(Devozaz::XmlManager::ArchiveFileName)));
    EXPECT_EQ(eng::Settings::Open(work / "data" / eng::Settings::kFileName)
                  ->GetString(Devozaz::XmlManager::TableVersionKey),
              "1");
    std::vector<int> first = Ids(Frames());
    std::vector<int> expected{10001, 10004, 10003, 10002};
    expected.insert(expected.end(), Burst.begin(), Burst.end());
    // The bag's reply brings the hero list; 18600 follows the finishing step, 105 the city.
    std::vector<int> head;
    for (int id : first)
        if (id != 10006) head.push_back(id);
    head.resize(std::min(head.size(), expected.size()));
    EXPECT_EQ(head, expected);
    EXPECT_EQ(std::count(first.begin(), first.end(), 10006), 1);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(std::vector<int>(first.end() - 2, first.end()), (std::vector<int>{18600, 105}));
    const size_t firstCount = first.size();
    const int32_t created = FirstInt(Frames()[3].second);
    EXPECT_NE(created, 0) << "10002 names the created role";

    ASSERT_EQ(Client("road-again.txt", "again.err"), 0) << client->Errors();
    std::vector<std::pair<int, std::string>> all = Frames();
    std::vector<std::pair<int, std::string>> again(all.begin() + static_cast<long>(firstCount), all.end());
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0].first, 10001);
    EXPECT_EQ(again[1].first, 10002) << "the stored role is entered, none created";
    EXPECT_EQ(FirstInt(again[1].second), created) << "\"lastPerson\" + user name";
    std::vector<int> ids = Ids(again);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 10003), 0);
    EXPECT_EQ(std::vector<int>(ids.end() - 2, ids.end()), (std::vector<int>{18600, 105}));
}

TEST_F(LoginRoadProgramTest, AScriptStepThatCannotBeDoneEndsTheRunNamingIt) {
    struct Case {
        const char* step;
        const char* reason;
    };
    // The account screen stands in front of the login window's own buttons.
    const Case cases[] = {
        {"click LoginPanel/NoSuchButton", "no such object"},
        {"click LoginPanel/LoginSDK/Login/ButtonVisitor", "covered by "},
    };
    std::string directory = ready["directory"];
    for (const Case& c : cases) {
        std::ofstream(work / "broken.txt") << "wait-window QvAccountManager/Root/Login/GuestBtn\n" << c.step << "\n";
        client = std::make_unique<Program>(
            Binary("apps/devozaz-client"),
            std::vector<std::string>{"--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(),
                                     "--temp-dir", (work / "temp").string(), "--backend", "headless", "--directory-base",
                                     "http://" + directory + "/qoro", "--frames", "5400", "--until", "Main", "--script",
                                     (work / "broken.txt").string()},
            work / "broken.err");
        EXPECT_EQ(client->Wait(90s), 3) << c.step;
        EXPECT_NE(client->Errors().find(std::string("script line 2 `") + c.step + "`: " + c.reason), std::string::npos)
            << client->Errors();
    }
}

} // namespace
