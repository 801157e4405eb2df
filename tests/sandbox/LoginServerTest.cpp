// The sandbox's login server answers the road's paths with the server list of its own game server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/sandbox/Sandbox.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using nlohmann::json;

TEST(SandboxLoginServer, AnswersTheRoadsPathsWithTheServerListOfItsGameServer) {
    sandbox::SandboxOptions options;
    // The version set here is the one expected back as tableVersionId in the server list below.
    options.scenario = sandbox::Scenario::FromJson(json{{"version", {{"table_version_id", "9"}}}});
    sandbox::Sandbox box(std::move(options));
    std::string error;
    ASSERT_TRUE(box.Start(&error)) << error;
    httplib::Client client("127.0.0.1", box.Login().Port());
    httplib::Params form{{"usr", "device-1"}, {"pwd", "135246"}, {"visitor", "1"}};
    auto res = client.Post("/login", form);
    // A result that holds no response tests false, so this stops the test before res->body is
    // dereferenced.
    ASSERT_TRUE(res);
    json reply = json::parse(res->body);
    EXPECT_EQ(reply["id"], 0);
    EXPECT_EQ(reply["userID"], "device-1");
    ASSERT_EQ(reply["data"].size(), 1u);
    EXPECT_EQ(reply["data"][0]["url"], box.Game().Address());
    EXPECT_EQ(reply["data"][0]["tableVersionId"], "9");
    // This path names the account in tUserId instead of usr, and the reply must still carry it as
    // userID.
    auto sdk = client.Post("/LoginByTypeWithLanguage", httplib::Params{{"tUserId", "acct-3"}});
    ASSERT_TRUE(sdk);
    EXPECT_EQ(json::parse(sdk->body)["userID"], "acct-3");
    for (const char* path : {"/registerStroe", "/bindUser"}) {
        auto r = client.Post(path, httplib::Params{{"usr", "a@b.cd"}, {"pwd", "abc123"}});
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(json::parse(r->body)["id"], 0) << path;
    }
    auto version = client.Post("/nextVersionNew", httplib::Params{{"type", "1"}});
    ASSERT_TRUE(version) << "the version server still answers on the same host";
    // Both passwords posted above, 135246 and abc123, contain a 1, so a recorded pwd that kept
    // either in clear would be found. Requests without a pwd, such as the version query, are
    // skipped.
    for (const auto& r : box.Login().Requests()) {
        if (r.params.contains("pwd")) {
            EXPECT_EQ(r.params.at("pwd").find("1"), std::string::npos) << "masked";
        }
    }
    box.Stop();
}

// The client connects in one frame and sends its request in a later one; on a loaded machine a
// frame takes seconds, and the connection must still be there then, not closed with no reply.
TEST(SandboxLoginServer, ARequestSentSecondsAfterItsConnectionOpenedIsAnswered) {
    sandbox::SandboxOptions options;
    options.scenario = sandbox::Scenario::FromJson(json::object());
    sandbox::Sandbox box(std::move(options));
    std::string error;
    ASSERT_TRUE(box.Start(&error)) << error;
    // A raw socket lets the test put its pause between connecting and sending, which an httplib
    // call does in one go.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(box.Login().Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string body = "usr=device-1&pwd=135246&visitor=1";
    // Connection: close asks the server to close after its reply, which is what ends the read loop
    // below. Content-Length is taken from the body, 33 bytes here, so the two stay in step when
    // the form changes.
    const std::string request = "POST /login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    // With MSG_NOSIGNAL a connection the server has already closed makes send return -1 and fail
    // this assertion, where SIGPIPE would end the whole test process.
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    std::string reply;
    char buf[1024];
    // The reply may arrive in several pieces; reading goes on until recv returns 0 at the close or
    // -1 on an error.
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    // rfind from position 0 matches only at the start, so an empty reply gives npos and fails.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << "no reply: \"" << reply << "\"";
    box.Stop();
}

} // namespace
} // namespace Devozaz::test
