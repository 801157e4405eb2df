// Replies of an id that several requests await reach the request that asked for them: the first
// reply goes to the oldest waiting request, the next to the next, each handler once. Listeners of
// the id still see every message.
#include <algorithm>
#include "src/net/ReceiveParse.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

// A request handler in the house style: removes itself, then reads the reply's marker.
struct Answer {
    explicit Answer(int16_t id_) : id(id_) {}
    std::vector<int32_t> got;
    int16_t id = 0;
    std::function<void(Answer&)> then;

    void On(const eng::Objs&) {
        NetWorkManager* net = NetWorkManager::instance();
        net->RemoveEvent(id, H());
        got.push_back(net->GetReceive()->getInt());
        if (then)
            then(*this);
    }
    eng::Handler H() { return eng::Handler(this, &Answer::On); }
};

// The server answers request `request` with reply `reply` carrying the int `marker`.
json Answers(std::initializer_list<std::tuple<const char*, int, int>> rules) {
    json replies = json::object();
    for (const auto& [request, reply, marker] : rules) {
        if (reply == NetWorkManager::SM_PROTOCOL)
            replies[request] = json::array({Frame(reply, json::array({F("short", -20001), F("short", marker)}))});
        else
            replies[request] = json::array({Frame(reply, json::array({F("int", marker)}))});
    }
    return Game(json::array(), replies);
}

void Ask(int16_t request, int16_t reply, const eng::Handler& h) { SendPackage(request).Send(reply, h, true); }

class SharedReplyTest : public NetTest {};

TEST_F(SharedReplyTest, TwoRequestsAwaiting30001EachReachTheirOwnHandlerOnce) {
    Serve(Answers({{"12003", 30001, 1}, {"12004", 30001, 2}}));
    Answer first{30001}, second{30001};
    Ask(12003, 30001, first.H());
    Ask(12004, 30001, second.H());
    ReceiveAndStep(2);
    EXPECT_EQ(first.got, (std::vector<int32_t>{1}));
    EXPECT_EQ(second.got, (std::vector<int32_t>{2}));
    EXPECT_EQ(net->WaitingReplies(30001), 0u);
    EXPECT_FALSE(net->HasEvent(30001));
}

TEST_F(SharedReplyTest, OneHandlerNamedByTwoRequestsRunsOncePerReply) {
    Serve(Answers({{"12003", 30001, 1}, {"12004", 30001, 2}}));
    Answer both{30001};
    Ask(12003, 30001, both.H());
    Ask(12004, 30001, both.H());
    EXPECT_EQ(net->WaitingReplies(30001, both.H()), 2u);
    ReceiveAndStep(2);
    EXPECT_EQ(both.got, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(net->WaitingReplies(30001), 0u);
}

TEST_F(SharedReplyTest, ThreeRequestsAwaiting21003WithTheMiddleOneRefused) {
    Serve(Answers({{"11004", 21003, 1}, {"11005", NetWorkManager::SM_PROTOCOL, 21003}, {"11006", 21003, 3}}));
    Answer a{21003}, b{21003}, c{21003};
    Recorder saved;
    net->AddEvent(21003, saved.H(), true);
    Ask(11004, 21003, a.H());
    Ask(11005, 21003, b.H());
    Ask(11006, 21003, c.H());
    EXPECT_EQ(net->waitPool().size(), 3u);
    ReceiveAndStep(3);
    EXPECT_EQ(a.got, (std::vector<int32_t>{1}));
    EXPECT_TRUE(b.got.empty());
    EXPECT_EQ(c.got, (std::vector<int32_t>{3}));
    EXPECT_EQ(saved.calls, 2); // the error reply is no 21003
    EXPECT_EQ(EventCount(static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)), 1u);
    EXPECT_TRUE(net->waitPool().empty());
    EXPECT_EQ(net->WaitingReplies(21003), 0u);
    // The saved listener outlives the error reply.
    ASSERT_NE(net->Handlers(21003), nullptr);
    EXPECT_EQ(*net->Handlers(21003), (EventDispatcher::HandlerList{saved.H()}));
}

TEST_F(SharedReplyTest, APushListenerSeesEvery21003WhileEachRequestSeesOne) {
    Serve(Answers({{"11004", 21003, 1}, {"11005", 21003, 2}}));
    std::vector<std::string> order;
    Recorder push{&order, "push"};
    Answer a{21003}, b{21003};
    a.then = [&](Answer&) { order.push_back("a"); };
    b.then = [&](Answer&) { order.push_back("b"); };
    net->AddEvent(21003, push.H(), true);
    Ask(11004, 21003, a.H());
    Ask(11005, 21003, b.H());
    ReceiveAndStep(2);
    Server().Push(sandbox::ParseStep(Frame(21003, json::array({F("int", 9)})), "push"));
    ReceiveAndStep(1);
    EXPECT_EQ(order, (std::vector<std::string>{"push", "a", "push", "b", "push"}));
    EXPECT_EQ(a.got, (std::vector<int32_t>{1}));
    EXPECT_EQ(b.got, (std::vector<int32_t>{2}));
}

TEST_F(SharedReplyTest, AHandlerThatSendsAgainFromInsideItselfGetsTheNextReply) {
    Serve(Answers({{"11011", 20008, 0}}));
    Answer chain{20008};
    chain.then = [](Answer& self) {
        if (self.got.size() < 3)
            Ask(11011, 20008, self.H());
    };
    Ask(11011, 20008, chain.H());
    // Each reply may come back within the frame that sent its request, or in a later one.
    ASSERT_TRUE(StepUntil([&] { return chain.got.size() == 3; }));
    driver.Step();
    EXPECT_EQ(chain.got.size(), 3u);
    EXPECT_EQ(net->WaitingReplies(20008), 0u);
    // Stepping in a tight loop runs game time fast, so heartbeats may go out too: count the requests.
    const auto& got = Server().Received();
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const auto& f) { return f.id == 11011; }), 3);
    EXPECT_TRUE(net->waitPool().empty());
}

TEST_F(SharedReplyTest, AHandlerThatDoesNotRemoveItselfStaysOnAsAListener) {
    Serve(Answers({{"13002", 23002, 1}, {"13003", 23002, 2}}));
    Recorder keeps;
    Answer next{23002};
    Ask(13002, 23002, keeps.H());
    Ask(13003, 23002, next.H());
    ReceiveAndStep(2);
    EXPECT_EQ(keeps.calls, 2); // its own reply, then as a listener
    EXPECT_EQ(next.got, (std::vector<int32_t>{2}));
    Server().Push(sandbox::ParseStep(Frame(23002, json::array({F("int", 3)})), "push"));
    ReceiveAndStep(1);
    EXPECT_EQ(keeps.calls, 3);
    EXPECT_EQ(next.got.size(), 1u);
}

TEST_F(SharedReplyTest, AWithdrawnRequestUsesUpItsReplyUnhandled) {
    Serve(Answers({{"13002", 23002, 1}, {"13003", 23002, 2}}));
    Answer gone{23002}, next{23002};
    Ask(13002, 23002, gone.H());
    Ask(13003, 23002, next.H());
    net->RemoveEvent(23002, gone.H()); // its window closed before the reply came
    ReceiveAndStep(2);
    EXPECT_TRUE(gone.got.empty());
    EXPECT_EQ(next.got, (std::vector<int32_t>{2}));
}

TEST_F(SharedReplyTest, ARequestWithoutAHandlerStillHoldsItsPlaceInLine) {
    Serve(Answers({{"13002", 23002, 1}, {"13003", 23002, 2}}));
    Answer later{23002};
    Ask(13002, 23002, {});
    Ask(13003, 23002, later.H());
    ReceiveAndStep(2);
    EXPECT_EQ(later.got, (std::vector<int32_t>{2}));
}

} // namespace
} // namespace Devozaz::test
