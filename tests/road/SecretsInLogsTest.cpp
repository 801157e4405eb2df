// The whole road with an account signed in by name and password: neither the client's log nor the
// sandbox's holds the password typed, the SDK's key, or the session and token texts the SDK server
// hands out, also where a handler logs a whole reply (a refused base-address reply carries a token).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "src/sdk/QvSDKData.h"
#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* kPassword = "pw-typed-8841";
constexpr const char* kSession = "session-text-7713";
constexpr const char* kToken = "token-text-6620";
constexpr const char* kAttributionKey = "attribution-key-3307";

class SecretsInLogsTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        json refused = {{"errCode", 1}, {"errMsg", "busy"}, {"token", kToken}};
        scenario["sdk"] = {
            {"accounts", {{{"name", "alice"}, {"pwd", kPassword}, {"accountId", "1001"}}}},
            // Refused once with a token in it, then the server's own answer.
            {"GetSdkBaseUrl.php", {{"sequence", {refused, nullptr}}}},
            {"Init.php",
             {{"errCode", 0},
              {"appFlyer", {{"tAppFlyerKey", kAttributionKey}, {"tAppFlyerId", "af-id"}}},
              {"bugReportUrl", ""},
              {"tUpdateUrl", ""},
              {"tIsForceUpdate", "0"},
              {"tIsNeedUpdate", "0"},
              {"tUpdateTitle", ""},
              {"tUpdateDesc", ""}}},
            {"Login.php",
             {{"errCode", 0},
              {"errMsg", ""},
              {"tAccountId", "1001"},
              {"tIsBind", "1"},
              {"session", kSession},
              {"token", kToken}}},
        };
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SecretsInLogsTest, NoSecretOfTheRoadReachesALog) {
    std::ofstream(work / "account.txt")
        << "wait-window QvAccountManager/Root/Login/GuestBtn\n"
        << "type QvAccountManager/Root/AccountInput alice\n"
        << "type QvAccountManager/Root/PwdInput " << kPassword << "\n"
        << "click QvAccountManager/Root/Login/FirstLoginGroup/LoginBtn\n"
        << "wait-window LoginPanel/Enter\n"
        << "click LoginPanel/Enter/ButtonEnter\n"
        << "wait-window RoleListPanel/Creat/RootButtonRandom\n"
        << "click RoleListPanel/Creat/RootButtonRandom/ButtonRandom\n"
        << "wait-window RoleListPanel/Creat/RootButtonCreat\n"
        << "frames 30\n"
        << "click RoleListPanel/Creat/RootButtonCreat/ButtonCreat\n"
        // The new role's opening battle, its story talk read through.
        << "wait-state Battle\n"
        << "wait-window BattleTalkPanel\n"
        << "frames 30\n"
        << "click BattleTalkPanel\n"
        << "wait-closed BattleTalkPanel\n"
        << "wait-state Main\n";
    StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "account.txt").string()}, "client.err");
    ASSERT_EQ(client->Wait(90s), 0) << client->Errors();
    sandbox->Kill();

    const std::string logs[] = {Read(work / "client.err"), Read(work / "sandbox.err")};
    // The run went where the secrets travel: the refused base address, the initialisation and the
    // account's login were all logged.
    EXPECT_NE(logs[0].find("GetLoginURLCallBack"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("busy"), std::string::npos);
    const std::string secrets[] = {kPassword, Devozaz::SDKConfig{}.key, kSession, kToken, kAttributionKey};
    for (const std::string& log : logs)
        for (const std::string& secret : secrets)
            EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the clear";
}

} // namespace
