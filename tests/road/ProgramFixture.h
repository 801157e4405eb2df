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
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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

inline int RunProgram(const std::string& path, const std::vector<std::string>& args, const fs::path& err) {
    Program p(path, args, err);
    return p.Wait(60s);
}

class ProgramRoadTest : public ::testing::Test {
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
                                     "--ready-file", (work / "ready.json").string(), "--frame-log", (work / "frames.jsonl").string(), "--verbose"},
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

    // Starts the client headless on the work folder against the sandbox, with extra arguments;
    // verbose, since the tests read its log lines.
    void StartClient(const std::vector<std::string>& extra, const std::string& errName) {
        std::string directory = ready["directory"];
        std::vector<std::string> args{"--verbose", "--data-dir", (work / "data").string(), "--package-dir", (work / "package").string(),
                                      "--temp-dir", (work / "temp").string(), "--backend", "headless",
                                      "--directory-base", "http://" + directory + "/qoro"};
        args.insert(args.end(), extra.begin(), extra.end());
        client = std::make_unique<Program>(Binary("apps/devozaz-client"), args, work / errName);
    }

    fs::path work;
    json ready;
    std::unique_ptr<Program> sandbox;
    std::unique_ptr<Program> client;
};

} // namespace roadtest
