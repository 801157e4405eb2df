// Sending: the bytes the server receives, the remembered message and its second sending, the
// client text 105, and a message too large to represent, which registers nothing.
#include <string>

#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

class SendTest : public NetTest {};

TEST_F(SendTest, TheServerReceivesTheFramesInOrder) {
    Serve(Game(json::array()));
    SendPackage buy(10010);
    buy.addByte(3);
    buy.Send();
    SendPackage::SendMsg("Entry Main Scene");
    ServerGot(2);
    auto got = Server().Received();
    EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{0x00, 0x01, 0x27, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(got[1].id, 105);
    std::vector<uint8_t> text{0x00, 0x10};
    for (char ch : std::string("Entry Main Scene"))
        text.push_back(static_cast<uint8_t>(ch));
    EXPECT_EQ(got[1].Body(), text);
}

TEST_F(SendTest, SendAgainRepeatsTheRememberedRequestWithItsReply) {
    Serve(Game(json::array(), {{"12002", json::array({Frame(22001)})}}));
    Recorder reply;
    SendPackage fight(12002);
    fight.addInt(101);
    fight.Send(22001, reply.H(), false);
    ASSERT_TRUE(SendPackage::saveSend);
    EXPECT_EQ(SendPackage::saveID, 22001);
    EXPECT_EQ(SendPackage::saveEvent, reply.H());

    // A request that must not be remembered leaves the remembered one alone.
    SendPackage other(13200);
    other.save = false;
    other.Send(23200, {}, false);
    EXPECT_EQ(SendPackage::saveID, 22001);

    SendPackage::saveSend->SendAgain();
    EXPECT_EQ(net->waitPool(), (std::vector<int16_t>{22001})); // again with the indicator
    ServerGot(3);
    auto got = Server().Received();
    EXPECT_EQ(got[2].bytes, got[0].bytes);
    ReceiveAndStep(2);
    EXPECT_EQ(reply.calls, 2); // it never removes itself: its first reply, then as a listener
    EXPECT_TRUE(net->waitPool().empty());
}

TEST_F(SendTest, AMessageTooLargeToRepresentRegistersNothingAndIsNotSent) {
    Serve(Game(json::array()));
    Recorder reply;
    SendPackage big(15001);
    big.addString(std::string(40000, 'x'));
    big.Send(25001, reply.H(), true);
    EXPECT_EQ(net->WaitingReplies(25001), 0u);
    EXPECT_TRUE(net->waitPool().empty());
    SendPackage(101).Send(); // a marker behind it
    ServerGot(1);
    EXPECT_EQ(Server().Received()[0].id, 101);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace Devozaz::test
