// The sandbox's game server in-process: what it writes when, what it logs, and how it stops.
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// Runs sandboxes inside the test process and talks to them over loopback. Each test builds a
// scenario from JSON, and those that serve it start the sandbox before connecting a Client to the
// port it reports. The client's queue gathers the frames that arrive and its stream tells when the
// connection ends, while the server keeps its own list of received requests. Both sides work
// asynchronously, so the tests wait for a count or an end before they compare ids, bodies or logs.
constexpr auto Wait = 15s; // bound of every loopback wait (a loaded machine is slow)

using sandboxtest::Client;

// A scenario that does not parse throws here, before any sandbox exists; "{}" gives a server with
// no configured replies.
sandbox::SandboxOptions Options(const char* scenario) {
    sandbox::SandboxOptions o;
    o.scenario = sandbox::Scenario::FromJson(json::parse(scenario));
    return o;
}

std::string TempPath(const char* name) {
    return ::testing::TempDir() + "/" + name + "-" + std::to_string(::getpid());
}

} // namespace

TEST(GameServerTest, AnswersRequestsPushesOnConnectAndKeepsOrder) {
    sandbox::Sandbox box(Options(R"({"game": {
        "onConnect": [{"id": 30000, "fields": [{"int": 1}]}],
        "replies": {"10001": [{"delayMs": 30, "id": 20001}, {"id": 30002}],
                    "10002": [{"id": 20002}]}}})"));
    ASSERT_TRUE(box.Start());
    EXPECT_EQ(box.Addresses().at("game"), "127.0.0.1:" + std::to_string(box.Game().Port()));
    // The options set no port, yet the server must report the real one it listens on.
    EXPECT_NE(box.Game().Port(), 0);

    Client c(box.Game().Port());
    // No request has been sent yet, so this frame can only be the push on connect.
    ASSERT_TRUE(c.queue->WaitForCount(1, Wait));
    c.Send(Devozaz::SendPackage(10001).ToBytes());
    c.Send(Devozaz::SendPackage(10002).ToBytes());
    c.Send(Devozaz::SendPackage(101).ToBytes()); // no reply configured
    // One push, two frames for 10001 and one for 10002 make four; 101 adds none.
    ASSERT_TRUE(c.queue->WaitForCount(4, Wait));
    // The delayed reply holds back what was queued behind it on the same connection.
    EXPECT_EQ(c.Ids(), (std::vector<int>{30000, 20001, 30002, 20002}));
    // The unanswered 101 leaves nothing for the client to wait for, so the server's own count
    // shows that it has arrived.
    ASSERT_TRUE(box.Game().WaitForReceived(3, Wait));
    auto got = box.Game().Received();
    EXPECT_EQ(got[0].id, 10001);
    EXPECT_EQ(got[2].id, 101);
    // Connections are numbered from 1, in the order they are accepted.
    EXPECT_EQ(got[2].connection, 1);
}

TEST(GameServerTest, LogsEveryFrameOfEveryConnectionToTheApiAndTheFile) {
    auto o = Options(R"({})");
    o.frameLogFile = TempPath("frames.jsonl");
    sandbox::Sandbox box(std::move(o));
    ASSERT_TRUE(box.Start());
    {
        // This client lives only to the end of the block, so the next one is a new connection with
        // its own number.
        Client first(box.Game().Port());
        Devozaz::SendPackage p(10010);
        p.addByte(3);
        first.Send(p.ToBytes());
        // The frame must be in before the client goes away, which also fixes its place ahead of
        // the second client's frame.
        ASSERT_TRUE(box.Game().WaitForReceived(1, Wait));
    }
    Client second(box.Game().Port());
    second.Send(Devozaz::SendPackage(101).ToBytes());
    ASSERT_TRUE(box.Game().WaitForReceived(2, Wait));
    auto got = box.Game().Received();
    EXPECT_EQ(got[0].connection, 1);
    // Body leaves out the 8-byte header, so only the added byte remains.
    EXPECT_EQ(got[0].Body(), (std::vector<uint8_t>{3}));
    EXPECT_EQ(got[1].connection, 2);
    // The log file is read only after the stop, when the server has finished writing to it.
    box.Stop();

    std::ifstream in(TempPath("frames.jsonl"));
    std::string line1, line2;
    std::getline(in, line1);
    std::getline(in, line2);
    // The hex is the whole frame: body length 0001, id 271a = 10010, four zero bytes, then the
    // body 03. Comparing parsed JSON makes the order of the keys irrelevant.
    EXPECT_EQ(json::parse(line1), json::parse(R"({"listener":"game","connection":1,"id":10010,"account":0,"hex":"0001271a0000000003"})"));
    EXPECT_EQ(json::parse(line2)["hex"], "0000006500000000");
    std::remove(TempPath("frames.jsonl").c_str());
}

TEST(GameServerTest, CloseStepsPushesAndReplacedReplies) {
    sandbox::Sandbox box(Options(R"({"game": {"replies": {"10003": [{"id": 20006}, {"close": true}]}}})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    // A push goes to connections that exist, so the server must have accepted this one first.
    ASSERT_TRUE(box.Game().WaitForAccepted(1, Wait));
    box.Game().Push(sandbox::ParseStep(json::parse(R"({"id": 25001})"), "push"));
    ASSERT_TRUE(c.queue->WaitForCount(1, Wait));
    // This replaces the whole list for 10003 before it is asked, so 20006 from the scenario must
    // not appear below.
    box.Game().SetReply(10003, sandbox::ParseSteps(json::parse(R"([{"id": 20007}, {"close": true}])"), "r"));
    c.Send(Devozaz::SendPackage(10003).ToBytes());
    // The close step follows 20007 in the list, so the frame must still arrive before the
    // connection ends.
    ASSERT_TRUE(c.stream->WaitEnded(Wait));
    EXPECT_EQ(c.stream->Ended(), eng::net::ReceiveThread::End::ClosedByPeer);
    EXPECT_EQ(c.Ids(), (std::vector<int>{25001, 20007}));
    EXPECT_TRUE(box.Game().WaitForEnded(1, Wait));
}

TEST(GameServerTest, ClientFrameWithNegativeLengthEndsThatConnection) {
    sandbox::Sandbox box(Options(R"({})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    // The length 0xFFFF reads as -1 in a signed 16-bit field; the rest is an ordinary header for
    // id 10001.
    c.Send({0xFF, 0xFF, 0x27, 0x11, 0, 0, 0, 0});
    ASSERT_TRUE(c.stream->WaitEnded(Wait));
    EXPECT_TRUE(box.Game().WaitForEnded(1, Wait));
    // The refused frame is not recorded as a received request either.
    EXPECT_TRUE(box.Game().Received().empty());
}

TEST(GameServerTest, StopDoesNotWaitForPendingDelays) {
    // The push is due after 600000 ms, ten minutes, against a Wait of 15 seconds.
    sandbox::Sandbox box(Options(R"({"game": {"onConnect": [{"delayMs": 600000, "id": 1}]}})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    // Once the connection is accepted its push on connect is pending, which is the state the stop
    // has to cut short.
    ASSERT_TRUE(box.Game().WaitForAccepted(1, Wait));
    auto start = std::chrono::steady_clock::now();
    box.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, Wait); // far below the pending delay
    ASSERT_TRUE(c.stream->WaitEnded(Wait));
    // The pending push is dropped by the stop, not sent early.
    EXPECT_TRUE(c.queue->Empty());
}

TEST(GameServerTest, ChosenPortAndReadyFile) {
    // A first sandbox finds a port that is free on this machine; it must stop before box can take
    // the same one.
    sandbox::Sandbox probe;
    ASSERT_TRUE(probe.Start());
    uint16_t port = probe.Game().Port();
    probe.Stop();

    auto o = Options(R"({})");
    o.gamePort = port;
    sandbox::Sandbox box(std::move(o));
    std::string error;
    ASSERT_TRUE(box.Start(&error)) << error;
    EXPECT_EQ(box.Game().Port(), port);

    // A second server on the same port fails to start and says why.
    auto again = Options(R"({})");
    again.gamePort = port;
    sandbox::Sandbox clash(std::move(again));
    // box is still running and holds the port, so the bind must fail; the error has to name the
    // port.
    EXPECT_FALSE(clash.Start(&error));
    EXPECT_NE(error.find(std::to_string(port)), std::string::npos) << error;

    std::string path = TempPath("ready.json");
    ASSERT_TRUE(box.WriteReadyFile(path, &error)) << error;
    std::ifstream in(path);
    json ready = json::parse(in);
    EXPECT_EQ(ready["game"], "127.0.0.1:" + std::to_string(port));
    // The ready file must carry the HTTP addresses as well, equal to those the running sandbox
    // reports.
    for (const char* http : {"directory", "version", "resources"})
        EXPECT_EQ(ready[http], box.Addresses()[http]) << http;
    std::remove(path.c_str());
}

// Turns answer one request id in the order the scenario gives, across connections; the last turn
// answers every later arrival, and an id with turns is not answered from "replies".
TEST(GameServerTest, TurnsAnswerARequestDifferentlyEachTime) {
    sandbox::Sandbox box(Options(R"({"game": {
        "replies": {"13201": [{"id": 30001}]},
        "turns": {"13201": [[{"id": 23200, "fields": [{"int": 1}]}],
                            [{"id": 20000, "fields": [{"short": -1}, {"short": 23200}]}],
                            [{"id": 23200, "fields": [{"int": 3}]}]]}}})"));
    ASSERT_TRUE(box.Start());
    Client first(box.Game().Port());
    first.Send(Devozaz::SendPackage(13201).ToBytes());
    first.Send(Devozaz::SendPackage(13201).ToBytes());
    // Both answers are in before the second client connects, so the arrivals are numbered 1 and 2
    // here and 3 and 4 there.
    ASSERT_TRUE(first.queue->WaitForCount(2, Wait));
    Client second(box.Game().Port());
    second.Send(Devozaz::SendPackage(13201).ToBytes());
    second.Send(Devozaz::SendPackage(13201).ToBytes());
    ASSERT_TRUE(second.queue->WaitForCount(2, Wait));
    EXPECT_EQ(first.Ids(), (std::vector<int>{23200, 20000}));
    EXPECT_EQ(second.Ids(), (std::vector<int>{23200, 23200}));
    // Both of the second client's frames have id 23200, so the int tells the turns apart: the
    // first turn carries 1, the last 3. The fourth arrival finds no turn of its own and gets the
    // last one again.
    EXPECT_EQ(second.queue->Snapshot()[1]->getInt(), 3);
}

TEST(GameServerTest, TurnsThatAreNotListsOfStepsAreRefused) {
    // Refused in turn: an id with an empty list of turns, a key that is not a number, and a list
    // where an object keyed by id belongs.
    for (const char* bad : {R"({"game": {"turns": {"13201": []}}})", R"({"game": {"turns": {"x": [[]]}}})",
                            R"({"game": {"turns": []}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sandbox::Scenario::FromJson(json::parse(bad)), std::runtime_error);
    }
}

TEST(GameServerTest, ARequestsFirstByteCanChooseItsReply) {
    // The world boss's hurt report (type 3) is rewarded; the other boss kinds are acknowledged.
    sandbox::Sandbox box(Options(R"({"game": {
        "replies": {"12006": [{"id": 30001}], "12006/3": [{"id": 22023}]}}})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    // Type 3 matches the key "12006/3" and gets 22023; type 8 has no key of its own and falls back
    // to "12006", which gives 30001.
    for (uint8_t type : {3, 8, 3}) {
        Devozaz::SendPackage p(12006);
        p.addByte(type);
        c.Send(p.ToBytes());
    }
    c.Send(Devozaz::SendPackage(12006).ToBytes()); // an empty body takes the id's own reply
    ASSERT_TRUE(c.queue->WaitForCount(4, Wait));
    EXPECT_EQ(c.Ids(), (std::vector<int>{22023, 30001, 22023, 30001}));
}

// A reply can set what the next arrival of another request gets, once: a guard battle started by
// a map's use is reported with the treasure's result, a later battle with the usual acknowledgement.
TEST(GameServerTest, AReplyCanSetTheNextAnswerOfAnotherRequest) {
    sandbox::Sandbox box(Options(R"({"game": {
        "replies": {"12003": [{"id": 30001}],
                    "11002/1": [{"id": 21003, "fields": [{"byte": 6}, {"byte": 2}]},
                                {"next": 12003, "steps": [{"id": 22500, "fields": [{"int": 78}]}]}]}}})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    auto send = [&](int16_t id, uint8_t first) {
        Devozaz::SendPackage p(id);
        p.addByte(first);
        c.Send(p.ToBytes());
    };
    // Asked before anything is set, 12003 gets its usual 30001. Then 11002 with first byte 1
    // answers 21003 and sets the next answer, the third request takes 22500, and the fourth is
    // back to 30001.
    send(12003, 1);
    send(11002, 1);
    send(12003, 1);
    send(12003, 0);
    // Four requests give four frames, because the "next" step itself sends nothing to the client.
    ASSERT_TRUE(c.queue->WaitForCount(4, Wait));
    EXPECT_EQ(c.Ids(), (std::vector<int>{30001, 21003, 22500, 30001}));
    EXPECT_EQ(c.queue->Snapshot()[2]->getInt(), 78);
    // A target that is not a number is refused while the scenario loads, not when the request
    // arrives.
    EXPECT_THROW(sandbox::Scenario::FromJson(json::parse(R"({"game": {"replies": {"1": [{"next": "x"}]}}})")),
                 std::runtime_error);
}

// A reply can name what its request asked for: the int at a byte offset of the request's body,
// 0 past its end; in a batch each frame's copy lands in its own frame.
TEST(GameServerTest, RepliesCopyIntsOfTheirRequest) {
    sandbox::Sandbox box(Options(R"({"game": {"replies": {
        "13210": [{"id": 23201, "fields": [{"requestInt": 0}, {"byte": 0}]}],
        "13201": [{"batch": [{"id": 30001}, {"id": 23200, "fields": [{"short": 1}, {"requestInt": 1}, {"requestInt": 8}]}]}]}}})"));
    ASSERT_TRUE(box.Start());
    Client c(box.Game().Port());
    struct Case {
        int16_t request;
        std::vector<int32_t> ints;
        int reply;
        std::vector<int32_t> reads;
    };
    // In the last case the body is the bytes 01 to 08. The int at offset 1 is made of 02 03 04 05,
    // so an offset need not fall on a field's start; offset 8 is the end of the body and gives 0.
    const Case cases[] = {
        {13210, {5}, 23201, {5}},
        {13210, {-7}, 23201, {-7}},
        {13201, {0x01020304, 0x05060708}, 23200, {0x02030405, 0}},
    };
    for (const Case& k : cases) {
        Devozaz::SendPackage p(k.request);
        for (int32_t v : k.ints) p.addInt(v);
        // The batch for 13201 holds two frames and the reply under test is the second, so both are
        // awaited and the last one is read.
        const std::vector<int> ids = c.Ask(std::move(p), k.request == 13201 ? 2 : 1);
        ASSERT_EQ(ids.back(), k.reply);
        std::shared_ptr<Devozaz::ReceiveParse> r = c.last.back();
        // Fields are read in order, so the leading short has to be taken before the copied ints.
        if (k.request == 13201) {
            EXPECT_EQ(r->getShort(), 1);
        }
        for (int32_t v : k.reads) EXPECT_EQ(r->getInt(), v) << k.request;
    }
}

// A "cross" section stands up the cross server as a second game listener: the game listener's
// 31001 names its port, both write the one frame log naming themselves; without the section the
// game listener answers 31001 from the scenario.
TEST(GameServerTest, TheCrossListenerBesideTheGameListener) {
    // The scenario gives port 0 in 31001; with a "cross" section the client must see the cross
    // listener's real port in its place.
    auto o = Options(R"({"game": {"replies": {"31001": [{"id": 31001, "fields": [{"string": "127.0.0.1"}, {"int": 0}]}]}},
                         "cross": {"replies": {"31002": [{"id": 31002, "fields": [{"requestInt": 0}]}]}}})");
    o.frameLogFile = TempPath("cross-frames.jsonl");
    sandbox::Sandbox box(std::move(o));
    ASSERT_TRUE(box.Start());
    ASSERT_NE(box.Cross(), nullptr);
    EXPECT_EQ(box.Addresses().at("cross"), "127.0.0.1:" + std::to_string(box.Cross()->Port()));
    EXPECT_EQ(box.ReadyJson()["cross"], box.Addresses().at("cross"));
    Client game(box.Game().Port());
    game.Send(Devozaz::SendPackage(31001).ToBytes());
    ASSERT_TRUE(game.queue->WaitForCount(1, Wait));
    const std::shared_ptr<Devozaz::ReceiveParse> named = game.Frames().at(0);
    EXPECT_EQ(named->getString(), "127.0.0.1");
    EXPECT_EQ(named->getInt(), box.Cross()->Port());
    Client cross(box.Cross()->Port());
    Devozaz::SendPackage enter(31002);
    enter.addInt(100001);
    cross.Send(enter.ToBytes());
    ASSERT_TRUE(cross.queue->WaitForCount(1, Wait));
    EXPECT_EQ(cross.Ids(), (std::vector<int>{31002}));
    // Each listener keeps its own list of received requests, although both write to the same log
    // file.
    EXPECT_TRUE(box.Game().Received().size() == 1 && box.Cross()->Received().size() == 1);
    box.Stop();
    std::ifstream in(TempPath("cross-frames.jsonl"));
    std::vector<std::string> listeners;
    for (std::string line; std::getline(in, line);) listeners.push_back(json::parse(line)["listener"]);
    // The order is certain because the game reply was awaited before the cross client sent its
    // request.
    EXPECT_EQ(listeners, (std::vector<std::string>{"game", "cross"}));
    std::remove(TempPath("cross-frames.jsonl").c_str());

    // The same game replies without a "cross" section: no second listener, no address for it, and
    // the 0 from the scenario reaches the client unchanged.
    sandbox::Sandbox plain(Options(R"({"game": {"replies": {"31001": [{"id": 31001, "fields": [{"string": "127.0.0.1"}, {"int": 0}]}]}}})"));
    ASSERT_TRUE(plain.Start());
    EXPECT_EQ(plain.Cross(), nullptr);
    EXPECT_FALSE(plain.Addresses().contains("cross"));
    Client c(plain.Game().Port());
    c.Send(Devozaz::SendPackage(31001).ToBytes());
    ASSERT_TRUE(c.queue->WaitForCount(1, Wait));
    const std::shared_ptr<Devozaz::ReceiveParse> zero = c.Frames().at(0);
    EXPECT_EQ(zero->getString(), "127.0.0.1");
    EXPECT_EQ(zero->getInt(), 0) << "the scenario's own answer";
}
