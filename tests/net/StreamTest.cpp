// The receive side of a real connection against the sandbox's game server: frames arrive cut
// correctly whatever the server's writes look like, and hostile streams end in a defined state.
#include "tests/sandbox/RoadClient.h"
#include "tests/sandbox/ScenarioJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

using namespace Devozaz;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

constexpr auto Wait = 15s; // bound of every loopback wait (a loaded machine is slow)

using sandboxtest::Client;

// Wraps the steps as {"game": {"onConnect": steps}}, the script the server plays as soon as a
// client connects, without waiting for a request.
json OnConnect(json steps) {
    json game = json::object();
    game["onConnect"] = std::move(steps);
    json root = json::object();
    root["game"] = std::move(game);
    return root;
}

// Wraps the steps as {"game": {"replies": {id: steps}}}, so nothing is written until the client
// sends the request with that id.
json OnRequest(const char* id, json steps) {
    json replies = json::object();
    replies[id] = std::move(steps);
    json game = json::object();
    game["replies"] = std::move(replies);
    json root = json::object();
    root["game"] = std::move(game);
    return root;
}

using sandboxtest::F;
using sandboxtest::Frame;

// Takes at least one field and keeps argument order, which is the order the frame's body is read
// in. An empty body is given as json::array() instead.
template <class... Rest>
json Fields(json first, Rest... rest) {
    json a = json::array({first});
    (a.push_back(rest), ...);
    return a;
}

} // namespace

TEST(FrameStreamTest, FramesCutWhateverTheServerWrites) {
    // The string is one character in two bytes, so a reader that counted characters instead of
    // bytes would lose its place before the third frame.
    json three = json::array({Frame(20001, Fields(F("int", 1))), Frame(20002, Fields(F("string", "\xC3\xA9"))),
                              Frame(20003, json::array())});
    for (const auto& c : sandboxtest::WriteShapes(three)) {
        // Each write shape gets its own server and client. The client is declared after the box,
        // so it is destroyed first, while the server still exists.
        auto box = sandboxtest::Started(OnRequest("10001", c.steps));
        ASSERT_TRUE(box);
        Client client(box->Game().Port());
        client.Send(SendPackage(10001));
        ASSERT_TRUE(client.queue->WaitForCount(3, Wait)) << c.name;
        auto frames = client.Frames();
        ASSERT_EQ(frames.size(), 3u) << c.name;
        EXPECT_EQ(frames[0]->protocolID, 20001);
        EXPECT_EQ(frames[0]->getInt(), 1);
        EXPECT_EQ(frames[1]->protocolID, 20002);
        EXPECT_EQ(frames[1]->getString(), "\xC3\xA9");
        EXPECT_EQ(frames[2]->protocolID, 20003);
        // The length counts the 8 header bytes, so a frame with an empty body still reports 8.
        EXPECT_EQ(frames[2]->length, 8);
        EXPECT_TRUE(client.socket->Connected()) << c.name;
    }
}

TEST(FrameStreamTest, ServerSeesTheExactBytesTheClientSent) {
    auto box = sandboxtest::Started(json::object());
    ASSERT_TRUE(box);
    Client client(box->Game().Port());
    SendPackage p(10010);
    p.addByte(3);
    client.Send(p);
    client.Send(SendPackage(101));
    ASSERT_TRUE(box->Game().WaitForReceived(2, Wait));
    auto got = box->Game().Received();
    // The one body byte added above stands last, behind the 8 header bytes; the request without a
    // body below is those 8 bytes alone.
    EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{0x00, 0x01, 0x27, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(got[1].bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x00}));
}

TEST(FrameStreamTest, NegativeBodyLengthClosesTheConnection) {
    // The raw bytes sit between two well-formed frames, so the test can tell where delivery stops.
    auto box = sandboxtest::Started(OnConnect(json::array({Frame(20001, Fields(F("byte", 7))),
                                                      F("raw", "ffff4e210000000001020304"),
                                                      Frame(20002, json::array())})));
    ASSERT_TRUE(box);
    Client client(box->Game().Port());
    // Once the stream has ended no further frame can be queued, which makes the count of one below
    // final.
    ASSERT_TRUE(client.stream->WaitEnded(Wait));
    EXPECT_EQ(client.stream->Ended(), eng::net::ReceiveThread::End::Refused);
    EXPECT_FALSE(client.socket->Connected());
    // What came before the bad header was delivered; nothing after it.
    auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->protocolID, 20001);
    // The main thread learns of it at its next send.
    EXPECT_FALSE(client.socket->Send(SendPackage(101).ToBytes()));
}

TEST(FrameStreamTest, FrameCutShortByACloseIsNeverQueued) {
    // The frame claims a body of 100 bytes but carries one 4-byte int. The close then ends the
    // stream while 96 bytes are still owed.
    json claimsMore = Frame(20002, Fields(F("int", 1)));
    claimsMore["bodyLength"] = 100;
    auto box = sandboxtest::Started(OnConnect(json::array({Frame(20001, Fields(F("int", 5))), claimsMore, F("close", true)})));
    ASSERT_TRUE(box);
    Client client(box->Game().Port());
    ASSERT_TRUE(client.stream->WaitEnded(Wait));
    // An unfinished frame counts as the peer closing, not as Refused, which is the end a bad
    // header gets.
    EXPECT_EQ(client.stream->Ended(), eng::net::ReceiveThread::End::ClosedByPeer);
    EXPECT_FALSE(client.socket->Connected());
    auto frames = client.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->protocolID, 20001);
}

TEST(FrameStreamTest, ListCountLargerThanTheBodyFailsTheReadNotTheConnection) {
    auto box = sandboxtest::Started(
        OnConnect(json::array({Frame(22420, Fields(F("short", 30000), F("int", 1))), Frame(20002, Fields(F("int", 9)))})));
    ASSERT_TRUE(box);
    Client client(box->Game().Port());
    ASSERT_TRUE(client.queue->WaitForCount(2, Wait));
    auto frames = client.Frames();
    auto& list = *frames[0];
    // getShort consumes the count first, leaving 4 bytes. 30000 elements of 4 bytes would need
    // 120000, so the check throws before any element is read.
    EXPECT_THROW(list.CheckCount(list.getShort(), 4), FrameReadError);
    // The failed read stays within its own frame: the next one still yields its 9.
    EXPECT_EQ(frames[1]->getInt(), 9);
    EXPECT_TRUE(client.socket->Connected());
    EXPECT_TRUE(client.stream->Running());
}

TEST(FrameStreamTest, StoppingWakesTheBlockedReceive) {
    auto box = sandboxtest::Started(json::object());
    ASSERT_TRUE(box);
    Client client(box->Game().Port());
    // Makes sure the server holds the connection before the stop, so that its end can be observed
    // there afterwards.
    ASSERT_TRUE(box->Game().WaitForAccepted(1, Wait));
    EXPECT_TRUE(client.stream->Running());
    client.stream->Stop(); // joins: returns only because the blocked read woke
    EXPECT_EQ(client.stream->Ended(), eng::net::ReceiveThread::End::ClosedLocally);
    EXPECT_TRUE(box->Game().WaitForEnded(1, Wait));
}
