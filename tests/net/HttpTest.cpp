// The connection's form posts to the login server: the reply text arrives as -10004 with one
// argument, a failure with none, and secrets never reach the log in the clear.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "tests/support/LoopbackPorts.h"
#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LoopbackHttp.h"

namespace Devozaz::test {
namespace {

struct HttpReply {
    std::vector<eng::Objs> got;
    void On(const eng::Objs& objs) { got.push_back(objs); }
};

class HttpTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            posted = req.body;
            res.set_content("{\"result\":0}", "application/json");
        });
        // The manager's HTTP client keeps connections for reuse; one request per connection lets the
        // server stop without waiting for it.
        server.set_keep_alive_max_count(1);
        port = testsupport::StartLoopbackHttp(server, thread);
        ASSERT_GT(port, 0);
        net->AddEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(&reply, &HttpReply::On), false);
    }
    void TearDown() override {
        server.stop();
        if (thread.joinable())
            thread.join();
        NetTest::TearDown();
    }
    // The manager's own posts are not in the await pool: the clock is held to real time throughout.
    bool StepUntilReply() {
        return testsupport::StepUntilLoopback(driver, [this] { return !reply.got.empty(); }, LoopbackWait);
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::string posted;
    HttpReply reply;
};

TEST_F(HttpTest, ASuccessfulPostDeliversTheReplyTextAsTheOneArgument) {
    Debuger::EnableLog = true;
    eng::LogCapture log;
    net->SendHttp("http://127.0.0.1:" + std::to_string(port) + "/login",
                  eng::net::HttpForm{{"name", "ann"}, {"pwd", "secret1"}, {"accessToken", "tok"}});
    ASSERT_TRUE(StepUntilReply());
    ASSERT_EQ(reply.got.size(), 1u);
    ASSERT_EQ(reply.got[0].size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(reply.got[0][0]), "{\"result\":0}");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(posted, "name=ann&pwd=secret1&accessToken=tok");
    }
    EXPECT_TRUE(log.Contains("name=ann\r\npwd=*******\r\naccessToken=***\r\n"));
    EXPECT_FALSE(log.Contains("secret1"));
}

TEST_F(HttpTest, AFailedPostDeliversNoArgument) {
    eng::LogCapture log;
    std::string url = "http://127.0.0.1:" + std::to_string(testsupport::RefusingPort()) + "/login";
    net->SendHttp(url, std::map<std::string, std::string>{{"name", "ann"}});
    ASSERT_TRUE(StepUntilReply());
    ASSERT_EQ(reply.got.size(), 1u);
    EXPECT_TRUE(reply.got[0].empty());
    EXPECT_TRUE(log.Contains(" url: " + url));
}

} // namespace
} // namespace Devozaz::test
