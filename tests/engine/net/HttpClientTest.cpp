// The polled HTTP client against an in-process HTTP server on loopback.
#include "tests/support/LoopbackPorts.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpPump.h"
#include "engine/net/NetWait.h"

#include <gtest/gtest.h>

#include "engine/backend/TestDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/LoopbackHttp.h"
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace eng::net;
using namespace std::chrono_literals;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    httplib::Server server;
    std::thread serverThread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string postedBody, postedType;

    void SetUp() override {
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'b'), "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{}", "application/json");
        });
        server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                postedBody = req.body;
                postedType = req.get_header_value("Content-Type");
            }
            res.set_content("{\"ok\":1}", "application/json");
        });
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, 10s, [this] { return release; });
            res.set_content("late", "text/plain");
        });
        port = testsupport::StartLoopbackHttp(server, serverThread);
        ASSERT_GT(port, 0);
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        serverThread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls as the frame loop would, waiting on the sockets between polls; bounded.
    static void Finish(HttpClient& client, const std::shared_ptr<HttpRequest>& r) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->IsDone() && std::chrono::steady_clock::now() < deadline)
            client.Poll(20ms);
        ASSERT_TRUE(r->IsDone()) << r->Url();
    }
    // Frames only, as the client runs: nobody but the frame loop polls the pump. Bounded.
    static bool StepUntilDone(eng::TestDriver& driver, const std::shared_ptr<HttpRequest>& r) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!r->IsDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms); // the loopback server's turn
            driver.Step();
        }
        return r->IsDone();
    }
};

// A bare listener on a free loopback port, whose connections the test accepts itself.
struct BareListener {
    int fd = -1;
    uint16_t port = 0;
    ~BareListener() {
        if (fd >= 0) ::close(fd);
    }
    void Open() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(fd, 8), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
        port = ntohs(address.sin_port);
    }
    // The next connection within five seconds, -1 for none.
    int Accept() const {
        pollfd ready{fd, POLLIN, 0};
        return ::poll(&ready, 1, 5000) == 1 ? ::accept(fd, nullptr, nullptr) : -1;
    }
};

} // namespace

TEST_F(HttpClientTest, GetDeliversBodyStatusAndProgress) {
    HttpClient client;
    auto r = client.Get(Url("/big"));
    EXPECT_FALSE(r->IsDone());
    EXPECT_EQ(r->Progress(), 0.0f);
    Finish(client, r);
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Status(), 200);
    EXPECT_TRUE(r->Error().empty());
    EXPECT_EQ(r->Text().size(), 100000u);
    EXPECT_EQ(r->BytesReceived(), 100000u);
    EXPECT_EQ(r->BytesExpected(), 100000u);
    EXPECT_EQ(r->Progress(), 1.0f);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, StatusOutsideTwoHundredsIsAFailure) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    const Case cases[] = {{"/missing", 404, "no such page"}, {"/broken", 500, "{}"}};
    HttpClient client;
    for (const auto& c : cases) {
        auto r = client.Get(Url(c.path));
        Finish(client, r);
        EXPECT_FALSE(r->Succeeded()) << c.path;
        EXPECT_EQ(r->Status(), c.status) << c.path;
        EXPECT_NE(r->Error().find(std::to_string(c.status)), std::string::npos) << r->Error();
        EXPECT_EQ(r->Text(), c.body) << c.path;
    }
}

TEST_F(HttpClientTest, FormPostSendsFieldsInTheirOrderEncoded) {
    HttpClient client;
    HttpForm form = {{"zone", "1"}, {"name", "a b&c=d"}, {"pwd", "\xC3\xA9"}, {"empty", ""}};
    auto r = client.PostForm(Url("/login"), form);
    Finish(client, r);
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Text(), "{\"ok\":1}");
    std::lock_guard lock(mutex);
    EXPECT_EQ(postedBody, "zone=1&name=a%20b%26c%3Dd&pwd=%C3%A9&empty=");
    EXPECT_EQ(postedType, "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, TransportFailuresAreReportedAsFailures) {
    HttpOptions small;
    small.maxBodyBytes = 1000;
    HttpOptions quick;
    quick.timeout = 200ms;
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
    };
    std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::RefusingPort()) + "/";
    const Case cases[] = {
        {"refused", refused, {}},
        {"body over the limit", Url("/big"), small},
        {"timed out", Url("/hold"), quick},
        {"file scheme", "file:///etc/hostname", {}},
        {"ftp scheme", "ftp://127.0.0.1:" + std::to_string(port) + "/", {}},
        {"malformed", "http://", {}},
    };
    HttpClient client;
    for (const auto& c : cases) {
        auto r = client.Get(c.url, c.options);
        Finish(client, r);
        EXPECT_FALSE(r->Succeeded()) << c.name;
        EXPECT_FALSE(r->Error().empty()) << c.name;
    }
}

TEST_F(HttpClientTest, CancelAndDestructionEndUnfinishedRequests) {
    std::shared_ptr<HttpRequest> kept;
    {
        HttpClient client;
        auto cancelled = client.Get(Url("/hold"));
        kept = client.Get(Url("/hold"));
        client.Poll();
        client.Cancel(cancelled);
        EXPECT_TRUE(cancelled->IsDone());
        EXPECT_FALSE(cancelled->Succeeded());
        EXPECT_EQ(cancelled->Error(), "cancelled");
        EXPECT_EQ(client.Pending(), 1u);
    }
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Error(), "cancelled");
}

// The engine's one client: the frame loop moves every session's transfers, and a session that
// goes takes only its own unfinished requests with it.
TEST_F(HttpClientTest, TheFrameLoopMovesEverySessionsTransfers) {
    eng::TestDriver driver;
    HttpSession a, b;
    auto first = a.Get(Url("/big"));
    auto second = b.PostForm(Url("/login"), {{"user", "a"}});
    ASSERT_TRUE(StepUntilDone(driver, first));
    ASSERT_TRUE(StepUntilDone(driver, second));
    EXPECT_EQ(first->Text().size(), 100000u);
    EXPECT_EQ(second->Text(), "{\"ok\":1}");
    EXPECT_EQ(a.Pending() + b.Pending(), 0u);
    EXPECT_EQ(HttpPump::Pending(), 0u);
}

// An unpaced loop's wait between frames: it lasts while the reply is out, ends when it comes, and
// the frame that follows takes the reply in.
TEST_F(HttpClientTest, AWaitBetweenFramesEndsWhenTheReplyComesAndTheNextFrameTakesItIn) {
    using Clock = std::chrono::steady_clock;
    eng::TestDriver driver;
    HttpSession session;
    auto held = session.Get(Url("/hold"));
    driver.Step();
    // While the connection is made and the request goes out, each wait ends as the transfer has
    // something to do; once the server holds it, nothing comes and the wait runs to its limit.
    bool waitedToLimit = false;
    for (int round = 0; round < 10 && !waitedToLimit; ++round) {
        const auto before = Clock::now();
        eng::net::NetWait::Wait(150ms);
        waitedToLimit = Clock::now() - before >= 100ms;
        driver.Step();
    }
    EXPECT_TRUE(waitedToLimit);
    EXPECT_FALSE(held->IsDone());
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    const auto start = Clock::now();
    for (int round = 0; round < 5 && !held->IsDone(); ++round) {
        eng::net::NetWait::Wait(5000ms);
        driver.Step();
    }
    EXPECT_LT(Clock::now() - start, 3000ms) << "a wait ended only at its limit";
    ASSERT_TRUE(held->IsDone());
    EXPECT_EQ(held->Text(), "late");
}

TEST_F(HttpClientTest, ASessionThatGoesCancelsOnlyItsOwnRequests) {
    eng::TestDriver driver;
    HttpSession stays;
    auto kept = stays.Get(Url("/big"));
    std::shared_ptr<HttpRequest> held;
    {
        HttpSession goes;
        held = goes.Get(Url("/hold"));
        driver.Step();
    }
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(held->Error(), "cancelled");
    ASSERT_TRUE(StepUntilDone(driver, kept));
    EXPECT_TRUE(kept->Succeeded());
}

namespace {

// Starts its requests in its first update, as a routine or a window does during a frame.
class StartsInAFrame : public eng::Component {
public:
    std::string url;
    int count = 0;
    HttpSession session;
    std::vector<std::shared_ptr<HttpRequest>> started;

protected:
    void Update() override {
        while (static_cast<int>(started.size()) < count)
            started.push_back(session.Get(url));
    }
};

} // namespace

// Requests started during a frame begin their transfers before the frame ends, all of them, and
// not only once a later frame polls: the server sees a connection for each without another poll.
TEST(HttpPumpFrames, RequestsStartedInAFrameConnectBeforeTheNextFrame) {
    BareListener listener;
    ASSERT_NO_FATAL_FAILURE(listener.Open());
    std::vector<int> accepted;
    {
        eng::TestDriver driver;
        auto* starter = eng::GameObject::Create("starter")->AddComponent<StartsInAFrame>();
        starter->url = "http://127.0.0.1:" + std::to_string(listener.port) + "/file";
        starter->count = 3;
        driver.Step();
        ASSERT_EQ(starter->started.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const int fd = listener.Accept();
            if (fd < 0) break;
            accepted.push_back(fd);
        }
        EXPECT_EQ(accepted.size(), 3u);
        EXPECT_EQ(HttpPump::Pending(), 3u);
    }
    for (int fd : accepted)
        if (fd >= 0) ::close(fd);
}

// A request started by another's end, in the poll that ended it, begins its transfer in that
// poll: the server sees its connection without another poll.
TEST_F(HttpClientTest, ARequestStartedAsAnotherEndsConnectsInThatPoll) {
    BareListener listener;
    ASSERT_NO_FATAL_FAILURE(listener.Open());
    int accepted = -1;
    {
        eng::TestDriver driver;
        HttpSession session;
        std::shared_ptr<HttpRequest> next;
        auto first = session.Get(Url("/big"));
        first->OnDone([&] { next = session.Get("http://127.0.0.1:" + std::to_string(listener.port) + "/file"); });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!first->IsDone() && std::chrono::steady_clock::now() < deadline) HttpPump::Poll(20ms);
        ASSERT_TRUE(first->Succeeded());
        ASSERT_NE(next, nullptr);
        accepted = listener.Accept();
        EXPECT_GE(accepted, 0) << "the request started in the poll waited for the next one";
    }
    if (accepted >= 0) ::close(accepted);
}

// The wait of a paced loop between two frames moves the transfers: requests that start one
// another as each ends run through without a frame.
TEST_F(HttpClientTest, APacedWaitBetweenFramesRunsChainedRequestsThrough) {
    eng::TestDriver driver;
    HttpSession session;
    std::vector<std::shared_ptr<HttpRequest>> chain;
    std::function<void()> next = [&] {
        if (chain.size() == 5) return;
        chain.push_back(session.Get(Url("/big")));
        chain.back()->OnDone(next);
    };
    next();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!(chain.size() == 5 && chain.back()->IsDone()) && std::chrono::steady_clock::now() < deadline)
        HttpPump::MoveUntil(std::chrono::steady_clock::now() + 50ms);
    ASSERT_EQ(chain.size(), 5u);
    for (const auto& r : chain) {
        EXPECT_TRUE(r->Succeeded()) << r->Error();
        EXPECT_EQ(r->Text().size(), 100000u);
    }
}
