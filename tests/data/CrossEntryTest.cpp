// The cross-server entry: the game server's 31001 names the cross server, and the entry moves the
// connection there and sends the player id. Without an address that can work the game connection
// stays.
#include "tests/campaign/PushFixture.h"

#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"

namespace Devozaz::test {
namespace {

constexpr int16_t Cross = CrossDataManager::CM_TRY_ENTER_CROSS;

class CrossEntryTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        player = NewPlayer();
        player->id = 100001;
        cross().crossIp.clear();
        cross().crossPort = 0;
    }
    static CrossDataManager& cross() { return *UserDataManager::Instance().mCrossDataManager; }
    void Answer(Body body) {
        net->AddEvent(Cross, eng::Handler(&cross(), &CrossDataManager::TryEnterCross_bak));
        Deliver(Cross, std::move(body));
    }

    std::shared_ptr<PlayerData> player;
};

// The address and port are kept and logged; a reply cut short keeps the last ones.
TEST_F(CrossEntryTest, TheAddressReplyIsKeptWholeOrNotAtAll) {
    Answer(std::move(Body(Cross).Str("10.0.0.5").Int(7100)));
    EXPECT_EQ(cross().crossIp, "10.0.0.5");
    EXPECT_EQ(cross().crossPort, 7100);
    EXPECT_TRUE(Logged("可以进入跨服服务器 ip=10.0.0.5 port=7100"));

    const struct {
        const char* name;
        Body body;
    } cuts[] = {
        {"the port missing", std::move(Body(Cross).Str("10.0.0.9"))},
        {"the address cut", std::move(Body(Cross).Short(12).Raw({'1', '0'}))},
    };
    for (const auto& c : cuts) {
        Answer(c.body);
        EXPECT_EQ(cross().crossIp, "10.0.0.5") << c.name;
        EXPECT_EQ(cross().crossPort, 7100) << c.name;
    }
    EXPECT_TRUE(Logged("message 31001: "));
}

// Over real connections: the game server names a second server, the entry connects there and
// sends the player id; entering with an address that cannot work keeps the game connection.
TEST_F(CrossEntryTest, TheEntryMovesTheConnectionToTheNamedServer) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;

    cross().Msg_EnterCross();
    EXPECT_TRUE(net->IsConnected()) << "no address yet: the game connection stays";
    EXPECT_TRUE(Logged("cross server entry skipped"));
    game.Server().SetReply(Cross, {Written(std::move(Body(Cross).Str("127.0.0.1").Int(0)))});
    cross().Msg_TryEnterCross();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return Logged("port=0"); }, game.Wait));
    cross().Msg_EnterCross();
    EXPECT_TRUE(net->IsConnected()) << "port 0 cannot work: the game connection stays";

    sandbox::GameServer other;
    ASSERT_TRUE(other.Start(&error)) << error;
    game.Server().SetReply(Cross, {Written(std::move(Body(Cross).Str("127.0.0.1").Int(other.Port())))});
    cross().Msg_TryEnterCross();
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return cross().crossPort == other.Port(); }, game.Wait));
    cross().Msg_EnterCross();
    ASSERT_TRUE(other.WaitForReceived(1, game.Wait));
    const std::vector<sandbox::ReceivedFrame> got = other.Received();
    EXPECT_EQ(got[0].id, CrossDataManager::CM_ENTER_CROSS);
    EXPECT_EQ(got[0].Body(), (std::vector<uint8_t>{0x00, 0x01, 0x86, 0xa1})) << "the player id 100001";
    net->DisConnect(NetWorkManager::DisConnectSilent);
    other.Stop();
}

} // namespace
} // namespace Devozaz::test
