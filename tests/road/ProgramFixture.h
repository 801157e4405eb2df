#pragma once
// The programs of the road run as a player runs them: a published resource version with the
// tables of table version 1, the application package, devozaz-sandbox on free loopback ports with
// the road's scenario (its frame log in the work folder), and devozaz-client started against it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/road/TreeDump.h"
#include "tools/sandbox/SdkServer.h"

extern char** environ;

namespace roadtest {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

inline std::string Binary(const std::string& relative) {
    const char* dir = std::getenv("DEVOZAZ_BINARY_DIR");
    return std::string(dir ? dir : DEVOZAZ_BINARY_DIR) + "/" + relative;
}

inline fs::path Source(const std::string& relative) { return fs::path(DEVOZAZ_SOURCE_DIR) / relative; }

// The steps of the login part of a road script (its lines up to "wait-state Main"), without its
// comments: the road goes on in the city after them. A script of assets/scripts by its name, any
// other by its path from the source root ("tests/road/road-fight.txt").
inline std::vector<std::string> LoginSteps(const std::string& script) {
    std::ifstream in(Source(script.find('/') == std::string::npos ? "assets/scripts/" + script : script));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') out.push_back(line);
        if (line == "wait-state Main") break;
    }
    return out;
}

// The login part of a road script, written to file: for runs that end in the city rather than
// going on there.
inline fs::path LoginPart(const std::string& script, const fs::path& file) {
    std::ofstream out(file);
    for (const std::string& step : LoginSteps(script)) out << step << "\n";
    return file;
}

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child program; its stderr collected into a file so a failure can be shown (with stdoutToo,
// its whole console, both streams in the order written). With a folder it runs there, so the
// relative files it writes land in that folder and not where the test runs.
struct Program {
    pid_t pid = -1;
    fs::path errFile;

    Program(const std::string& path, const std::vector<std::string>& args, fs::path err, bool stdoutToo = false,
            const fs::path& folder = {})
        : errFile(std::move(err)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (stdoutToo)
            posix_spawn_file_actions_adddup2(&actions, 2, 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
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
    // The exit code once the program has ended (-1 for a signal), none while it runs.
    std::optional<int> TryWait() {
        if (pid <= 0) return -1;
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, WNOHANG, &usage) != pid) return std::nullopt;
        pid = -1;
        peakResidentKb = usage.ru_maxrss;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The exit code, or -1 when it did not end within timeout (then it is killed).
    int Wait(std::chrono::seconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (pid > 0) {
            if (std::optional<int> code = TryWait()) return *code;
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(20ms); // waiting on another process, not on the game clock
        }
        return -1;
    }
    // The largest resident memory the program had, once it has ended.
    long peakResidentKb = 0;

    // The whole error output; Errors gives its tail, for failure messages.
    std::string Log() const { return ReadFile(errFile); }
    std::string Errors() const {
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }
};

// Bound of a wait on the sandbox: one only a stopped program reaches on a loaded machine.
inline constexpr auto SandboxWait = 15s;

// The lines of a file another program may be writing, up to the last one its newline ends: a line
// caught half-written is left for the next read.
inline std::vector<std::string> WholeLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (in.eof()) break; // no newline after it yet
        out.push_back(std::move(line));
    }
    return out;
}

// The records of the game server's frame log of a work folder (connection, id, account, hex), in
// the order received.
inline std::vector<json> FrameRecords(const fs::path& work) {
    std::vector<json> out;
    for (const std::string& line : WholeLines(work / "frames.jsonl")) out.push_back(json::parse(line));
    return out;
}

// The game server's frame log of a work folder: (id, whole frame as hex) in the order received.
inline std::vector<std::pair<int, std::string>> FrameLog(const fs::path& work) {
    std::vector<std::pair<int, std::string>> out;
    for (const json& f : FrameRecords(work)) out.emplace_back(f["id"].get<int>(), f["hex"].get<std::string>());
    return out;
}

// Whether the verbose sandbox's log (its stderr file) shows every game connection it accepted as
// ended: a connection's frames are all in the frame log before it says so.
inline bool ConnectionsEnded(const fs::path& sandboxLog) {
    int open = 0;
    for (const std::string& line : WholeLines(sandboxLog)) {
        if (!line.starts_with("[sandbox game] connection ")) continue;
        if (line.ends_with(" accepted")) ++open;
        if (line.ends_with(" ended")) --open;
    }
    return open == 0;
}

inline int RunProgram(const std::string& path, const std::vector<std::string>& args, const fs::path& err) {
    Program p(path, args, err);
    return p.Wait(60s);
}

// A resource version with the tables of table version 1, built into folder.
inline void PublishResources(const fs::path& folder, const fs::path& err) {
    ASSERT_EQ(RunProgram(Binary("apps/devozaz-tools"),
                         {"version", "build", Source("assets/bundles").string(), folder.string(), "--version", "1.9.0",
                          "--tables", Source("assets/tables").string(), "--table-version", "1"},
                         err),
              0);
}

// The application package: the build configuration, the tables and the bundles of the version.
inline void MakePackage(const fs::path& package, const fs::path& resources) {
    fs::create_directories(package / "XML");
    fs::create_directories(package / "Android");
    // A developer's package: the test switch on, so the SDK and the table load log what the road
    // tests look for (the shipped configuration is a release one).
    json config;
    std::ifstream(Source("assets/Config.txt")) >> config;
    config["isTest"] = true;
    std::ofstream(package / "Config.txt") << config.dump(4);
    for (const auto& e : fs::directory_iterator(Source("assets/tables")))
        fs::copy_file(e.path(), package / "XML" / e.path().filename());
    for (const auto& e : fs::directory_iterator(resources / "1900000" / "Android" / "Package"))
        if (e.path().extension() == ".bundle") fs::copy_file(e.path(), package / "Android" / e.path().filename());
    fs::copy_file(Source("assets/QvLanguage.txt"), package / "QvLanguage.txt");
    fs::copy_file(Source("assets/NoSayText.txt"), package / "NoSayText.txt");
}

// The road's scenario with the tables of table version 1.
inline json RoadScenario() {
    json scenario;
    std::ifstream(Source("tools/sandbox/scenarios/road.json")) >> scenario;
    scenario["version"]["table_version_id"] = "1";
    return scenario;
}

// devozaz-sandbox serving scenario and resources from work (its frame log there too); ready gets
// the addresses it serves.
// The campaign state reply's fields (22000): for each chapter, its normal stages' states (won at
// a difficulty, 0 never fought), an elite stage never fought and no chest claimed, then whether
// the chapter is locked.
struct ChapterState {
    std::vector<int> stages;
    int locked = 0;
};
inline json CampaignFields(const std::vector<ChapterState>& chapters) {
    auto byte = [](int v) { return json{{"byte", v}}; };
    json fields = json::array({byte(static_cast<int>(chapters.size()))});
    for (const ChapterState& c : chapters) {
        fields.push_back(byte(static_cast<int>(c.stages.size())));
        for (int s : c.stages)
            for (int b : {s, 0, 0}) fields.push_back(byte(b));
        fields.push_back(byte(1)); // the elite stage, never fought
        for (int b : {0, 0, 0, 0, 0, 0}) fields.push_back(byte(b)); // its record, no chest claimed
        fields.push_back(byte(c.locked));
    }
    return fields;
}

inline std::unique_ptr<Program> StartSandbox(const fs::path& work, const json& scenario, const fs::path& resources,
                                             json& ready) {
    std::ofstream(work / "road.json") << scenario.dump();
    auto sandbox = std::make_unique<Program>(
        Binary("tools/sandbox/devozaz-sandbox"),
        std::vector<std::string>{"--scenario", (work / "road.json").string(), "--resources", resources.string(),
                                 "--ready-file", (work / "ready.json").string(), "--frame-log", (work / "frames.jsonl").string(),
                                 "--verbose"},
        work / "sandbox.err");
    auto deadline = std::chrono::steady_clock::now() + SandboxWait;
    while (!fs::exists(work / "ready.json") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(fs::exists(work / "ready.json")) << sandbox->Errors();
    if (fs::exists(work / "ready.json")) std::ifstream(work / "ready.json") >> ready;
    return sandbox;
}

// The account SDK of the package signs in through the sandbox's SDK server.
inline void PointSdkAtSandbox(const fs::path& package, const json& ready) {
    json sdk;
    std::ifstream(Source("assets/sdkConfig.json")) >> sdk;
    sdk["sdkBaseUrl"] = "http://" + ready["sdk"].get<std::string>() + sandbox::SdkServer::Folder + "GetSdkBaseUrl.php";
    std::ofstream(package / "sdkConfig.json") << sdk.dump(4);
}

// devozaz-client headless on the folders of work against the sandbox, with extra arguments; it runs
// in work, as the tour runs each client in its chain's folder, so a script's relative dumps
// ("dump-tree boss-alive.txt") land there.
inline std::unique_ptr<Program> StartClientIn(const fs::path& work, const json& ready, const std::vector<std::string>& extra,
                                              const std::string& errName) {
    std::string directory = ready["directory"];
    // Verbose: the tests read the client's log lines.
    std::vector<std::string> args{"--verbose", "--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(),
                                  "--temp-dir", (work / "temp").string(), "--backend", "headless",
                                  "--directory-base", "http://" + directory + "/qoro"};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<Program>(Binary("apps/devozaz-client"), args, work / errName, false, work);
}

// A field of a scripted reply: its type and value.
inline json Field(const char* type, int value) { return json::object({{type, value}}); }

// Main quest 4 of the shipped tables (the level up to 1) found finished at login: the list's reply
// names it, the report answers it as reported and the claim with its reward of 1000.
inline void FinishedQuestFour(json& scenario) {
    json& game = scenario["game"];
    game["replies"]["13200"] = json::array({json::object(
        {{"id", 23200}, {"fields", json::array({Field("short", 1), Field("int", 4), Field("byte", 0), Field("short", 0)})}})});
    game["turns"]["13201"] = json::array({json::array({json::object(
        {{"id", 23200}, {"fields", json::array({Field("short", 1), Field("int", 4), Field("byte", 1)})}})})});
    game["turns"]["13202"] = json::array({json::array({json::object(
        {{"id", 23201},
         {"fields", json::array({Field("int", 4), Field("byte", 1), Field("byte", 1), Field("int", 1000), Field("byte", 0),
                                 Field("byte", 0)})}})})});
}

// The bag's button shown from the login on: the role at level 5 with main quest 5 (the bag opens
// at level 5 once main quest 4 is passed).
inline void BagUnlocked(json& scenario) {
    scenario["roles"]["player"]["level"] = 5;
    scenario["game"]["replies"]["13200"][0]["fields"][1] = Field("int", 5);
}

class ProgramRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("devozaz_road_" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        PublishResources(work / "resources", work / "tools.err");
        MakePackage(work / "package", work / "resources");
        roadScenario = RoadScenario();
        EditScenario(roadScenario);
        StartSandbox(roadScenario);
    }
    // (Re)starts the sandbox with a scenario on new ports, and points the package's SDK
    // configuration at its SDK server.
    void StartSandbox(const json& scenario) {
        if (sandbox) {
            sandbox->Kill();
            ExpectEveryRequestAnswered();
        }
        fs::remove(work / "ready.json");
        sandbox = roadtest::StartSandbox(work, scenario, work / "resources", ready);
        ASSERT_TRUE(fs::exists(work / "ready.json"));
        PointSdkAtSandbox(work / "package", ready);
    }
    // A test's own changes to the road's scenario, before the sandbox reads it.
    virtual void EditScenario(json&) {}

    void TearDown() override {
        if (sandbox) {
            sandbox->Kill();
            ExpectEveryRequestAnswered();
        }
        fs::remove_all(work);
    }

    // A request the sandbox had no answer for holds up the road: every such line of its log
    // fails the test, but for the ids a test leaves unanswered on purpose (with its reason).
    std::map<int, std::string> unansweredOnPurpose;
    void ExpectEveryRequestAnswered() const {
        const std::string said = "no answer for ";
        for (const std::string& line : WholeLines(work / "sandbox.err")) {
            const size_t at = line.find(said);
            if (at == std::string::npos) continue;
            const int id = std::atoi(line.c_str() + at + said.size());
            EXPECT_TRUE(unansweredOnPurpose.contains(id)) << "the sandbox had " << line.substr(at);
        }
    }

    // Starts the client headless on the work folder against the sandbox, with extra arguments;
    // verbose, since the tests read its log lines.
    void StartClient(const std::vector<std::string>& extra, const std::string& errName) {
        client = StartClientIn(work, ready, extra, errName);
    }
    // The records of the frames the game server received. Once the client has ended, the last
    // frames it wrote may still be on their way through the server: the read waits for the server
    // to end the client's connections, after which they are all logged.
    std::vector<json> FrameRecords() const {
        if (client && client->pid <= 0) {
            const auto deadline = std::chrono::steady_clock::now() + SandboxWait;
            while (!ConnectionsEnded(work / "sandbox.err") && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(20ms); // waiting on another process
            EXPECT_TRUE(ConnectionsEnded(work / "sandbox.err")) << "the game server kept a connection of the ended client";
        }
        return roadtest::FrameRecords(work);
    }
    // The frames the game server received, as (id, whole frame hex).
    std::vector<std::pair<int, std::string>> FrameLog() const {
        std::vector<std::pair<int, std::string>> out;
        for (const json& f : FrameRecords()) out.emplace_back(f["id"].get<int>(), f["hex"].get<std::string>());
        return out;
    }
    // The frames the game server received, as (id, body hex).
    std::vector<std::pair<int, std::string>> Frames() const {
        std::vector<std::pair<int, std::string>> out;
        for (auto& [id, hex] : FrameLog()) out.emplace_back(id, hex.substr(16));
        return out;
    }
    // Whether the sandbox's log came to hold text within the bound of a wait on it.
    bool SandboxSaid(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + SandboxWait;
        while (std::chrono::steady_clock::now() < deadline) {
            if (sandbox->Log().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms); // waiting on another process
        }
        return sandbox->Log().find(text) != std::string::npos;
    }

    fs::path work;
    // The client on the first road into the city, then the script lines `inCity` and a dump of the
    // widget tree; the client must end well. What it logged and the dump's text.
    struct CityVisit {
        std::string log, tree;
    };
    CityVisit VisitCity(const std::string& name, const std::vector<std::string>& inCity = {"frames 30"}) {
        std::vector<std::string> steps = LoginSteps("road-first.txt");
        steps.push_back("wait-window MainPanel");
        steps.insert(steps.end(), inCity.begin(), inCity.end());
        const fs::path tree = work / (name + "-tree.txt");
        steps.push_back("dump-tree " + tree.string());
        {
            std::ofstream out(work / (name + ".txt"));
            for (const std::string& s : steps) out << s << "\n";
        }
        StartClient({"--frames", "5400", "--until", "Main", "--script", (work / (name + ".txt")).string()}, name + ".err");
        const int exit = client->Wait(120s);
        CityVisit visit{ReadFile(work / (name + ".err")), ""};
        EXPECT_EQ(exit, 0) << visit.log.substr(visit.log.size() > 8000 ? visit.log.size() - 8000 : 0);
        visit.tree = ReadFile(tree);
        return visit;
    }

    // The script (of assets/scripts by its name, any other by its path), copied into the test's
    // folder; the client runs there, so its tree dumps land where Tree reads them. It ends before
    // the first line that is one of cut.
    fs::path Script(const std::string& name, const std::vector<std::string>& cut = {}) {
        const fs::path copy = work / fs::path(name).filename();
        std::ofstream out(copy);
        std::ifstream in(Source(name.find('/') == std::string::npos ? "assets/scripts/" + name : name));
        for (std::string line; std::getline(in, line);) {
            if (std::find(cut.begin(), cut.end(), line) != cut.end()) break;
            out << line << "\n";
        }
        return copy;
    }
    // The script (as Script finds it) with, after each of its lines that dumps names, ten frames
    // and a tree dump to the file beside it.
    fs::path ScriptDumpingAfter(const std::string& name, const std::vector<std::pair<std::string, fs::path>>& dumps) {
        const fs::path copy = work / fs::path(name).filename();
        std::ofstream out(copy);
        std::ifstream in(Source(name.find('/') == std::string::npos ? "assets/scripts/" + name : name));
        for (std::string line; std::getline(in, line);) {
            out << line << "\n";
            for (const auto& [after, file] : dumps)
                if (line == after) out << "frames 10\ndump-tree " << file.string() << "\n";
        }
        return copy;
    }
    std::string Tree(const std::string& name) const { return ReadFile(work / name); }
    // The bodies (hex) of the requests of id the server received, past its first `from` frames.
    std::vector<std::string> Asked(int id, size_t from = 0) const {
        std::vector<std::string> out;
        size_t n = 0;
        for (auto& [frame, hex] : FrameLog())
            if (n++ >= from && frame == id) out.push_back(hex.substr(16));
        return out;
    }
    // The first road, played to the main screen (a later script then finds its role stored).
    void PlayFirstRoad() {
        StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Source("assets/scripts/road-first.txt").string()},
                    "first.err");
        ASSERT_EQ(client->Wait(180s), 0) << client->Errors();
    }

    json roadScenario;
    json ready;
    std::unique_ptr<Program> sandbox;
    std::unique_ptr<Program> client;
};

} // namespace roadtest
