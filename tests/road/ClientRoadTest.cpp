// Whole starts of the client program against the sandbox on loopback: the first start of a small
// package (full update), a start after newer versions were published (patch lists of each version
// between, in order), a start with nothing new, and a start killed in the middle of its update.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "src/app/top/ClientMain.h"
#include "tests/update/StartUpFixture.h"

extern char** environ;

namespace Devozaz::test {
namespace {

std::string ClientPath() {
    const char* dir = std::getenv("DEVOZAZ_BINARY_DIR");
    return std::string(dir ? dir : DEVOZAZ_BINARY_DIR) + "/apps/devozaz-client";
}

// The client program, its stderr collected.
class ClientRun {
public:
    explicit ClientRun(const std::vector<std::string>& args) {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        std::string path = ClientPath();
        std::vector<std::string> copy = args;
        std::vector<char*> argv{path.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out = fds[0];
        EXPECT_EQ(rc, 0) << "cannot run " << path << " (build the devozaz-client target)";
        if (rc != 0) pid = -1;
    }
    ~ClientRun() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            Wait(std::chrono::seconds(10));
        }
        if (out >= 0) ::close(out);
    }

    // Reads what the client wrote, for up to wait; false once its output has ended.
    bool Read(std::chrono::milliseconds wait) {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[4096];
        ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<size_t>(n));
        return n > 0;
    }
    // The exit code, or -1 when it did not end within limit (it is then killed).
    int Wait(std::chrono::seconds limit) {
        if (pid <= 0) return -1;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                // All it wrote is in the pipe now, however much: read it to its end.
                const auto drained = std::chrono::steady_clock::now() + std::chrono::seconds(15);
                while (Read(std::chrono::milliseconds(100)) && std::chrono::steady_clock::now() < drained) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            Read(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        return -1;
    }
    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    std::string output;

private:
    pid_t pid = -1;
    int out = -1;
};

class ClientRoadTest : public StartUpTest {
protected:
    std::vector<std::string> Args() const {
        return {"--data-dir",       (dir / "client-data").string(),
                "--package-dir",    (dir / "package").string(),
                "--temp-dir",       (dir / "client-temp").string(),
                "--backend",        "headless",
                "--directory-base", box->Directory().BaseUrl() + "/qoro",
                "--until",          "Login",
                "--frames",         "20000"};
    }
    // One start to the login scene pair; the client's output.
    std::string Start() {
        ClientRun client(Args());
        int code = client.Wait(std::chrono::seconds(120));
        EXPECT_EQ(code, 0) << client.output;
        return client.output;
    }
    static size_t Count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
};

TEST_F(ClientRoadTest, FirstStartNewerVersionsAndNothingNew) {
    PublishBase();

    // First start of a small package: the full list and every downloaded bundle.
    std::string first = Start();
    EXPECT_EQ(ListPaths(), (std::vector<std::string>{"1900000/Android/Version"}));
    std::vector<std::string> bundles = BundlePaths();
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(bundles, (std::vector<std::string>{"1900000/Android/model_big.bundle", "1900000/Android/model_two.bundle"}));
    EXPECT_EQ(Count(first, "DownloadVersionData http"), 2u) << first;
    EXPECT_EQ(box->Directory().Requests().at(0).path, "/qoro/plat/platSelfControl/GetLoginServer.php");

    // Two newer versions: the patch list of each, in order, then what changed against the base,
    // each bundle once in the newest version that lists it.
    Source("model_big", 300000, "1.9.1");
    Publish("1.9.1", "1.9.0");
    Source("model_two", 270000, "1.9.2");
    Publish("1.9.2", "1.9.0");
    box->Resources().ClearRequests();
    std::string second = Start();
    EXPECT_EQ(ListPaths(), (std::vector<std::string>{"1900001/Android/Update", "1900002/Android/Update"}));
    bundles = BundlePaths();
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(bundles, (std::vector<std::string>{"1900002/Android/model_big.bundle", "1900002/Android/model_two.bundle"}));
    EXPECT_NE(second.find("更新总大小"), std::string::npos) << second;

    // Nothing new: nothing is downloaded.
    box->Resources().ClearRequests();
    Start();
    EXPECT_TRUE(ResourcePaths().empty());
    EXPECT_EQ(box->Version().Requests().back().params.at("version"), "1.9.2");
}

TEST_F(ClientRoadTest, AStartKilledMidUpdateResumesOnTheNext) {
    Source("model_big", 300000);
    Source("model_two", 270000);
    Source("model_three", 280000);
    Publish("1.9.0");
    Package(1900000);
    // The second bundle never comes whole on the first start.
    sandbox::ResourceFault stall;
    stall.path = "model_two.bundle";
    stall.kind = sandbox::ResourceFault::Kind::Stall;
    stall.stallMs = 60000;
    stall.times = -1;
    box->Resources().AddFault(stall);
    {
        ClientRun client(Args());
        // Ended once the bundles that arrived whole (the other two) are recorded, while the second
        // still hangs. The server may note the hanging one before it has served the others.
        auto kept = [&] {
            const std::filesystem::path file = dir / "client-data" / eng::Settings::kFileName;
            if (!std::filesystem::exists(file)) return false;
            auto store = eng::Settings::Open(file);
            size_t served = 0;
            for (const auto& r : box->Resources().Requests())
                if (r.outcome == "served" && eng::EndsWith(r.path, ".bundle")) {
                    std::string name = r.path.substr(r.path.find_last_of('/') + 1);
                    name.resize(name.size() - std::string_view(".bundle").size());
                    if (!store->HasKey(name + "_SV")) return false;
                    ++served;
                }
            return served >= 2;
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((box->Resources().RequestsFor("model_two.bundle").empty() || !kept()) && std::chrono::steady_clock::now() < end)
            client.Read(std::chrono::milliseconds(20));
        ASSERT_FALSE(box->Resources().RequestsFor("model_two.bundle").empty()) << client.output;
        ASSERT_TRUE(kept()) << client.output;
        client.Kill();
    }
    box->Resources().ClearFaults();
    box->Resources().ReleaseStalls(); // nobody waits on the killed run's transfer
    auto before = box->Resources().Requests();
    box->Resources().ClearRequests();
    Start();
    // Whatever arrived whole is not fetched again; the half-sent bundle is.
    for (const auto& r : before) {
        if (!eng::EndsWith(r.path, ".bundle")) continue;
        size_t again = box->Resources().RequestsFor(r.path).size();
        if (r.outcome == "served")
            EXPECT_EQ(again, 0u) << r.path;
        else
            EXPECT_EQ(again, 1u) << r.path;
    }
    std::vector<std::string> all = BundlePaths();
    for (const char* name : {"model_big", "model_two", "model_three"}) {
        size_t fetched = 0;
        for (const auto& r : before)
            if (r.outcome == "served" && eng::EndsWith(r.path, std::string(name) + ".bundle")) ++fetched;
        fetched += static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const std::string& p) {
            return eng::EndsWith(p, std::string(name) + ".bundle");
        }));
        EXPECT_EQ(fetched, 1u) << name << " came whole exactly once";
    }
}

TEST(ClientOptionsTest, TheDirectoryBaseIsAnHttpAddress) {
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{}, std::string()},
        {{"--directory-base", "http://127.0.0.1:4000/qoro"}, std::string("http://127.0.0.1:4000/qoro")},
        {{"--directory-base=https://login.example/qoro"}, std::string("https://login.example/qoro")},
        {{"--directory-base"}, std::nullopt},
        {{"--directory-base", ""}, std::nullopt},
        {{"--directory-base", "ftp://login.example"}, std::nullopt},
        {{"--directory-base", "login.example"}, std::nullopt},
    };
    for (const auto& [args, base] : cases) {
        SCOPED_TRACE(args.empty() ? "none" : args.back());
        std::string error;
        std::optional<ClientOptions> o = ParseClientOptions(args, error);
        ASSERT_EQ(o.has_value(), base.has_value()) << error;
        if (o) {
            EXPECT_EQ(o->directoryBase, *base);
        }
    }
}

TEST(ServerConfigTest, TheBuildsDirectoryFollowsTheLoginServerChoice) {
    using E = ForceLoginServerEnum;
    for (E e : {E::ForceLoginServerEnumNo, E::ForceLoginServerEnumChinaTest, E::ForceLoginServerEnumWyxWindow,
                E::ForceLoginServerEnumWyxLinux, E::ForceLoginServerEnumDaili})
        EXPECT_EQ(ServerConfig::DirectoryBase(e), DEVOZAZ_DIRECTORY_MAIN);
    for (E e : {E::ForceLoginServerEnumJzvOnLine, E::ForceLoginServerEnumSgJzvOnline, E::ForceLoginServerEnumEn})
        EXPECT_EQ(ServerConfig::DirectoryBase(e), DEVOZAZ_DIRECTORY_ALTERNATE);
    EXPECT_EQ(ServerConfig::DirectoryBase(E::ForceLoginServerEnumRusk), DEVOZAZ_DIRECTORY_PUBLISHER);
    EXPECT_EQ(ServerConfig::DirectoryBase(static_cast<E>(42)), DEVOZAZ_DIRECTORY_MAIN);
}

} // namespace
} // namespace Devozaz::test
