// A request's end as its sender sees it: a routine that awaits its request resumes with the reply
// that answers it or with its refusal (the error reply naming its id), one end per request in the
// order the requests went out, or as dropped when the connection goes first. Handlers given with a
// request take its refusal the same way. The player still sees the server's text as a tip.
#include <optional>

#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "src/net/ReceiveParse.h"
#include "src/net/RequestResult.h"
#include "tests/net/NetFixture.h"

namespace Devozaz::test {
namespace {

constexpr int16_t kReply = 21003;
constexpr int16_t kRefused = -20001; // the server's error code in every refusal below

class Asker : public eng::Component {};

// What each request's sender saw, in the order they saw it.
using Ends = std::vector<std::string>;

std::string Describe(const std::string& name, const RequestResult& r) {
    if (r.answered())
        return name + " answered " + std::to_string(r.frame->getInt());
    if (r.refused())
        return name + " refused " + std::to_string(r.errcode);
    return name + " dropped";
}

eng::Routine AskAndNote(int16_t request, std::string name, Ends* ends) {
    SendPackage p(request);
    RequestResult r = co_await p.Request(kReply, true);
    ends->push_back(Describe(name, r) + " @" + std::to_string(eng::Time::frameCount()));
}

// A sender with handlers: one for the reply, one for the refusal.
struct HandlerSender {
    std::string name;
    Ends* ends;
    void Right(const eng::Objs&) {
        NetWorkManager* net = NetWorkManager::instance();
        net->RemoveEvent(kReply, eng::Handler(this, &HandlerSender::Right));
        ends->push_back(name + " answered " + std::to_string(net->GetReceive()->getInt()) + " @" +
                        std::to_string(eng::Time::frameCount()));
    }
    void Refused(const eng::Objs& objs) {
        ends->push_back(name + " refused " + std::to_string(std::any_cast<int16_t>(objs.at(0))) + " @" +
                        std::to_string(eng::Time::frameCount()));
    }
};

// The server answers request `request` with the reply carrying `marker`, or refuses it.
json Rules(std::initializer_list<std::pair<const char*, int>> rules) {
    json replies = json::object();
    for (const auto& [request, marker] : rules) {
        if (marker < 0)
            replies[request] = json::array({Frame(20000, json::array({F("short", kRefused), F("short", kReply)}))});
        else
            replies[request] = json::array({Frame(kReply, json::array({F("int", marker)}))});
    }
    return Game(json::array(), replies);
}

class RequestAwaitTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        asker = eng::GameObject::Create("asker")->AddComponent<Asker>();
        listener.log = &order;
        listener.name = "listener";
        net->AddEvent(kReply, listener.H(), true);
    }

    size_t Tips() const { return EventCount(static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)); }
    std::string At(const std::string& end) const { return end + " @" + std::to_string(eng::Time::frameCount()); }

    Asker* asker = nullptr;
    std::vector<std::string> order; // the listener's calls and every sender's end, in order
    Recorder listener;
};

struct Sender {
    const char* request;
    bool routine; // else handlers
    int marker;   // what the server answers: the reply's marker, or -1 for a refusal
};

struct LineCase {
    const char* name;
    std::vector<Sender> senders; // in the order their requests go out
};

TEST_F(RequestAwaitTest, EachWaitingRequestGetsItsOwnReplyOrRefusalInOrder) {
    const LineCase cases[] = {
        {"a routine answered", {{"11004", true, 1}}},
        {"a routine refused", {{"11004", true, -1}}},
        {"two routines, the first refused", {{"11004", true, -1}, {"11005", true, 2}}},
        {"two routines, the second refused", {{"11004", true, 1}, {"11005", true, -1}}},
        {"handlers refused between two routines", {{"11004", true, 1}, {"11005", false, -1}, {"11006", true, 3}}},
        {"a routine refused between handlers", {{"11004", false, 1}, {"11005", true, -1}, {"11006", false, 3}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (box)
            box->Stop();
        order.clear();
        events.clear();
        listener.calls = 0;
        json replies = json::object();
        for (const Sender& s : c.senders)
            replies.update(Rules({{s.request, s.marker}})["game"]["replies"]);
        Serve(Game(json::array(), replies));
        std::vector<std::unique_ptr<HandlerSender>> handlers;
        std::vector<eng::RoutineHandle> routines;
        Ends expected;
        size_t refusals = 0;
        for (size_t i = 0; i < c.senders.size(); ++i) {
            const Sender& s = c.senders[i];
            std::string name = "s" + std::to_string(i);
            auto request = static_cast<int16_t>(std::stoi(s.request));
            if (s.routine) {
                routines.push_back(asker->StartRoutine(AskAndNote(request, name, &order)));
            } else {
                handlers.push_back(std::make_unique<HandlerSender>(HandlerSender{name, &order}));
                HandlerSender* h = handlers.back().get();
                SendPackage(request).Send(kReply, eng::Handler(h, &HandlerSender::Right),
                                          eng::Handler(h, &HandlerSender::Refused), true);
            }
            // Every reply reaches the id's listeners first; a refusal reaches no listener.
            if (s.marker >= 0)
                expected.push_back("listener");
            else
                ++refusals;
            expected.push_back(name + (s.marker >= 0 ? " answered " + std::to_string(s.marker)
                                                     : " refused " + std::to_string(kRefused)));
        }
        EXPECT_EQ(net->WaitingReplies(kReply), c.senders.size());
        ReceiveAndStep(c.senders.size());
        // Each end came inside the frame that dispatched its reply.
        for (std::string& e : expected)
            if (e != "listener")
                e = At(e);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(Tips(), refusals);
        EXPECT_EQ(net->WaitingReplies(kReply), 0u);
        EXPECT_TRUE(net->waitPool().empty());
        for (eng::RoutineHandle h : routines)
            EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(RequestAwaitTest, ARefusalForAnIdNobodyAwaitsOnlyTipsItsText) {
    Serve(Rules({{"11004", 1}}));
    // A request of another id waits through it and still gets its own reply.
    asker->StartRoutine(AskAndNote(11004, "other", &order));
    Server().Push(sandbox::ParseStep(Frame(20000, json::array({F("short", kRefused), F("short", 21999)})), "push"));
    ReceiveAndStep(2);
    EXPECT_EQ(order, (std::vector<std::string>{"listener", At("other answered 1")}));
    ASSERT_EQ(Tips(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(events.back().objs.at(0)), std::to_string(kRefused));
    EXPECT_TRUE(net->waitPool().empty());
}

TEST_F(RequestAwaitTest, ARefusalReachesItsRequestBeforeThePoolsFailurePath) {
    Serve(Rules({{"11004", -1}}));
    Recorder right{&order, "pool right"}, wrong{&order, "pool wrong"}, none{&order, "pool none"};
    net->AddEvent(NetWorkManager::EVENT_POOL_NONE, none.H(), false);
    asker->StartRoutine(AskAndNote(11004, "s", &order));
    net->AddPool(right.H(), wrong.H(), {});
    ReceiveAndStep(1);
    EXPECT_EQ(order, (std::vector<std::string>{At("s refused -20001"), "pool none", "pool wrong"}));
    EXPECT_EQ(Tips(), 1u);
}

struct LostCase {
    const char* name;
    std::function<void(NetWorkManager*)> lose;
    bool box; // the lost-connection road shows a box
};

TEST_F(RequestAwaitTest, ARequestEndsAsDroppedInTheNextPassWhenItsConnectionGoes) {
    const LostCase cases[] = {
        {"disconnected by the client", [](NetWorkManager* n) { n->DisConnect(0); }, false},
        {"connection lost", [](NetWorkManager* n) { n->DisConnect(1); }, true},
        {"its id withdrawn", [](NetWorkManager* n) { n->RemoveEvent(kReply); }, false},
        {"handlers reset", [](NetWorkManager* n) { n->ClearEvent(); }, false},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (box)
            box->Stop();
        order.clear();
        testsupport::ForgetDisconnectBox();
        net->isShowConnectPanel = false;
        Serve(Game(json::array())); // the server never answers
        eng::RoutineHandle h = asker->StartRoutine(AskAndNote(11004, "s", &order));
        driver.Step();
        c.lose(net);
        order.push_back("lost");
        const int64_t lostIn = eng::Time::frameCount();
        driver.Step(2);
        EXPECT_EQ(order, (std::vector<std::string>{"lost", "s dropped @" + std::to_string(lostIn + 1)}));
        EXPECT_EQ(Boxes().size(), c.box ? 1u : 0u);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(RequestAwaitTest, ARequestThatCannotGoOutEndsAtOnce) {
    // No connection: the send takes the lost-connection road, and the routine does not wait.
    asker->StartRoutine(AskAndNote(11004, "s", &order));
    EXPECT_EQ(order, (std::vector<std::string>{At("s dropped")}));
    EXPECT_EQ(Boxes(), (std::vector<int32_t>{NetWorkManager::TextLost}));
}

TEST_F(RequestAwaitTest, TheReplyOfAStoppedRoutineIsUsedUpByItsRequest) {
    Serve(Rules({{"11004", 1}, {"11005", 2}}));
    asker->StartRoutine(AskAndNote(11004, "stopped", &order));
    asker->StartRoutine(AskAndNote(11005, "next", &order));
    auto* second = eng::GameObject::Create("second")->AddComponent<Asker>();
    second->StartRoutine(AskAndNote(11005, "kept", &order));
    asker->gameObject()->SetActive(false);
    EXPECT_EQ(net->WaitingReplies(kReply), 3u);
    ReceiveAndStep(3);
    // The first two replies belong to the requests of the stopped routines.
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "listener", "listener", At("kept answered 2")}));
    EXPECT_EQ(net->WaitingReplies(kReply), 0u);
}

} // namespace
} // namespace Devozaz::test
