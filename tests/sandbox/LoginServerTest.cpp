// The sandbox's login server answers the road's paths with the server list of its own game server.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/sandbox/Sandbox.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using nlohmann::json;

TEST(SandboxLoginServer, AnswersTheRoadsPathsWithTheServerListOfItsGameServer) {
    sandbox::SandboxOptions options;
    options.scenario = sandbox::Scenario::FromJson(json{{"version", {{"table_version_id", "9"}}}});
    sandbox::Sandbox box(std::move(options));
    std::string error;
    ASSERT_TRUE(box.Start(&error)) << error;
    httplib::Client client("127.0.0.1", box.Login().Port());
    httplib::Params form{{"usr", "device-1"}, {"pwd", "135246"}, {"visitor", "1"}};
    auto res = client.Post("/login", form);
    ASSERT_TRUE(res);
    json reply = json::parse(res->body);
    EXPECT_EQ(reply["id"], 0);
    EXPECT_EQ(reply["userID"], "device-1");
    ASSERT_EQ(reply["data"].size(), 1u);
    EXPECT_EQ(reply["data"][0]["url"], box.Game().Address());
    EXPECT_EQ(reply["data"][0]["tableVersionId"], "9");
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
    for (const auto& r : box.Login().Requests()) {
        if (r.params.contains("pwd")) {
            EXPECT_EQ(r.params.at("pwd").find("1"), std::string::npos) << "masked";
        }
    }
    box.Stop();
}

} // namespace
} // namespace Devozaz::test
