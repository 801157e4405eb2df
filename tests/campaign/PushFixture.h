#pragma once
// The data model with a network manager: a message is delivered as the connection's dispatch
// does, the frame at the head of the queue, then the handlers of its id; with a live connection
// the server writes it instead.
#include "tests/data/DataFixture.h"

#include "engine/backend/TestDriver.h"
#include "src/net/FrameStream.h"
#include "src/net/NetWorkManager.h"
#include "tests/support/LoopbackGame.h"
#include "tests/support/LoopbackWait.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {

class PushTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
    }

    // Only without a live connection: its receive thread is the queue's one producer, and a frame
    // put in beside it can take a slot the thread has reserved, which the dispatch then finds
    // empty. Over a connection, let the server write the frame (Written) instead.
    void Deliver(int16_t id, Body body) {
        if (net->IsConnected()) {
            ADD_FAILURE() << "Deliver(" << id << ") with a live connection: push it from the server instead";
            return;
        }
        std::shared_ptr<ReceiveParse> frame = body.Parse();
        net->ReceiveList()->Push(frame);
        net->DoEvent(id, {});
        net->ReceiveList()->PopFront(frame);
    }

    // The server's step that writes the frame.
    static sandbox::Step Written(Body body) {
        std::shared_ptr<ReceiveParse> rp = body.Parse();
        sandbox::Step step;
        step.kind = sandbox::Step::Kind::Write;
        step.bytes.assign(rp->receiveSave.begin(), rp->receiveSave.begin() + rp->length);
        return step;
    }

    bool Logged(std::string_view fragment) const { return engineLog.Contains(fragment); }

    eng::TestDriver driver;
    NetWorkManager* net = nullptr;
};

} // namespace Devozaz::test
