// devozaz-sandbox as a program: options, ready file, frame log, and a clean stop on SIGTERM.
#include "engine/net/TcpSocket.h"
#include "src/net/SendPackage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

// Runs the sandbox binary as a child process and checks it from outside, through its stderr, ready
// file, frame log, a loopback connection and its exit status. Program spawns the child and gathers
// its stderr in one growing buffer that ReadUntil and Wait share, so text read by an earlier call
// still counts in a later one. The serving test waits for the addresses on stderr before it opens
// the ready file, exchanges frames, then signals the child and waits for it. The refusal test
// starts one process for each bad command line.
extern char** environ;

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr auto ProgramWait = 15s; // bound of a wait on the program (a loaded machine starts it slowly)

// A directory in the environment wins over the one compiled in, so a built test can be pointed at
// another build tree.
std::string SandboxPath() {
    const char* dir = std::getenv("DEVOZAZ_BINARY_DIR");
    return std::string(dir ? dir : DEVOZAZ_BINARY_DIR) + "/tools/sandbox/devozaz-sandbox";
}

// The process id keeps test runs that go on at the same time out of each other's files.
std::string TempPath(const char* name) {
    return ::testing::TempDir() + "/exe-" + name + "-" + std::to_string(::getpid());
}

// The program with its stderr on a pipe.
struct Program {
    // -1 while there is no child to signal or reap: the start failed, or Wait has reaped it.
    pid_t pid = -1;
    int err = -1;
    std::string output;

    // Failures are recorded with EXPECT because a constructor cannot use ASSERT; the tests assert
    // on pid before going on.
    explicit Program(const std::vector<std::string>& args) {
        int fds[2];
        // Both ends close on exec, so the child keeps only the copy that adddup2 makes as
        // descriptor 2, which does not inherit the flag.
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        std::string path = SandboxPath();
        // argv points into path and copy, so both must stay alive and unchanged until posix_spawn
        // returns.
        std::vector<char*> argv{path.data()};
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // With the parent's write end closed above, end of file can arrive once the child is gone;
        // an open copy here would hold it off for good.
        err = fds[0];
        EXPECT_EQ(rc, 0) << "cannot run " << path << " (build the devozaz-sandbox target)";
        if (rc != 0)
            pid = -1;
    }
    // Covers a test that leaves early on a failed assertion: the child is killed and reaped
    // instead of outliving the test.
    ~Program() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(err);
    }

    bool closed = false;

    // Reads stderr until text appears or the program closes it; bounded.
    bool ReadUntil(const std::string& text, std::chrono::milliseconds timeout) {
        // One deadline covers the whole call, so output trickling in does not extend the wait.
        auto deadline = std::chrono::steady_clock::now() + timeout;
        // The whole buffer is searched on each round, so text split across two reads is still
        // found.
        while (output.find(text) == std::string::npos && !closed) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p{err, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the top, where the deadline decides.
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buf[512];
            ssize_t n = ::read(err, buf, sizeof buf);
            if (n <= 0)
                closed = true;
            else
                output.append(buf, static_cast<size_t>(n));
        }
        return output.find(text) != std::string::npos;
    }

    // Waits for the exit, seen first as stderr closing; returns the exit status or -1.
    int Wait(std::chrono::milliseconds timeout) {
        // A NUL byte is not expected in the output, so this reads on until stderr closes. The
        // literal "\0" would make an empty string, which is found at once.
        ReadUntil(std::string(1, '\0'), timeout);
        // The child may still be running, and waitpid would block without a bound; pid stays set
        // for the destructor.
        if (!closed)
            return -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) // it is exiting: its descriptors are closed
            return -1;
        // A reaped id may be reused by the system, so the destructor must not signal it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST(SandboxProgramTest, ServesTheScenarioWritesReadyFileAndLogAndStopsOnTerm) {
    std::string scenario = TempPath("scenario.json"), ready = TempPath("ready.json"), log = TempPath("frames.jsonl");
    {
        std::ofstream out(scenario);
        out << R"({"game": {"replies": {"10001": [{"id": 20001, "fields": [{"string": "ok"}]}]}}})";
    }
    const std::string resources = TempPath("resources");
    std::filesystem::create_directories(resources);
    // Options are taken as "--opt value" and as "--opt=value" alike.
    Program p({"--scenario", scenario, "--resources=" + resources, "--ready-file=" + ready, "--frame-log", log});
    ASSERT_GT(p.pid, 0);
    ASSERT_TRUE(p.ReadUntil("\"game\"", ProgramWait)) << p.output;

    std::ifstream in(ready);
    // With exceptions off, a missing or broken file gives a discarded value, which the next
    // assertion reports together with the program's stderr.
    json addresses = json::parse(in, nullptr, false);
    ASSERT_TRUE(addresses.is_object()) << p.output;
    std::string game = addresses.value("game", "");
    ASSERT_EQ(game.rfind("127.0.0.1:", 0), 0u) << game;
    auto port = static_cast<uint16_t>(std::stoi(game.substr(10)));

    eng::net::TcpSocket s;
    ASSERT_TRUE(s.Connect("127.0.0.1", port, 2000ms));
    ASSERT_TRUE(s.Send(Devozaz::SendPackage(10001).ToBytes()));
    std::vector<uint8_t> reply;
    uint8_t buf[64];
    // TCP may deliver the frame in pieces; it is 12 bytes, an 8-byte header and a 4-byte body.
    while (reply.size() < 12) {
        auto n = s.Receive(buf); // the reply is on its way over loopback
        ASSERT_GT(n, 0);
        reply.insert(reply.end(), buf, buf + n);
    }
    // Body length 4, id 0x4E21 = 20001, four zero bytes, then the string's length 2 and its
    // characters.
    EXPECT_EQ(reply, (std::vector<uint8_t>{0, 4, 0x4E, 0x21, 0, 0, 0, 0, 0, 2, 'o', 'k'}));
    // A request the scenario leaves unanswered is said even without --verbose; a report, which
    // no server answers, is not.
    ASSERT_TRUE(s.Send(Devozaz::SendPackage(10013).ToBytes()));
    ASSERT_TRUE(s.Send(Devozaz::SendPackage(10002).ToBytes()));
    EXPECT_TRUE(p.ReadUntil("no answer for 10002\n", ProgramWait)) << p.output;
    // 10013 went out first on the same connection, so a line about it would have come before the
    // one for 10002.
    EXPECT_EQ(p.output.find("no answer for 10013"), std::string::npos) << p.output;

    ::kill(p.pid, SIGTERM);
    // Status 0 means the program ended by itself; death by the signal would give -1.
    EXPECT_EQ(p.Wait(ProgramWait), 0) << p.output;
    std::ifstream frames(log);
    std::string line;
    std::getline(frames, line);
    // Body length 0, id 0x2711 = 10001, four zero bytes: the first request exactly as sent.
    EXPECT_EQ(json::parse(line).value("hex", ""), "0000271100000000");
    for (const auto& f : {scenario, ready, log, resources})
        std::remove(f.c_str());
}

TEST(SandboxProgramTest, RefusesBadOptionsAndScenarios) {
    std::string bad = TempPath("bad.json");
    {
        std::ofstream out(bad);
        // "word" is not a field type the scenario accepts, and the message must point at the
        // field's place in the list.
        out << R"({"game": {"replies": {"10001": [{"id": 20001, "fields": [{"word": 1}]}]}}})";
    }
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::string resources = ::testing::TempDir();
    const Case cases[] = {
        {{"--scenario", bad, "--resources", resources}, "fields[0]"},
        {{"--scenario", TempPath("missing.json"), "--resources", resources}, "--scenario: no file"},
        {{"--game-port", "70000"}, "--game-port needs a port number from 0 to 65535, not \"70000\""},
        {{"--game-port=70000"}, "--game-port needs a port number from 0 to 65535, not \"70000\""},
        {{"--scenario="}, "--scenario: an empty name, not a file"},
        {{"--verbose=yes"}, "--verbose takes no value"},
        {{"--unknown"}, "unknown option \"--unknown\""},
        {{"--unknown=1"}, "unknown option \"--unknown\""},
    };
    for (const auto& c : cases) {
        Program p(c.args);
        ASSERT_GT(p.pid, 0);
        // Status 2 sets a refusal apart from a normal stop (0) and from a timeout or a death by
        // signal (-1).
        EXPECT_EQ(p.Wait(ProgramWait), 2) << p.output;
        EXPECT_NE(p.output.find(c.says), std::string::npos) << p.output;
    }
    std::remove(bad.c_str());
}
