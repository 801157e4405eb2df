#pragma once
// A campaign test against the sandbox's game server: its answers to the client's requests are set
// per test, and what the client sent is read back (without the window and log reports).
#include "tests/campaign/PushFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "src/app/UIManager.h"

namespace Devozaz::test {

class WireTest : public PushTest {
protected:
    using Frame = ::testsupport::LoopbackGame::Frame;

    void SetUp() override {
        PushTest::SetUp();
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
        accounted = net->ReceiveList()->Arrived();
    }
    void TearDown() override {
        game.Stop();
        PushTest::TearDown();
    }
    // The server answers request with these frames, in order.
    void Answer(int16_t request, const std::vector<Frame>& frames) {
        game.Answer(request, frames);
        accounted = net->ReceiveList()->Arrived();
    }
    // A frame the server sends unasked, dispatched.
    void Pushed(const Frame& f) {
        game.Server().Push(::testsupport::LoopbackGame::WriteStep(f.first, f.second));
        Receive();
    }
    // A message delivered as a real one is: written by the server while the connection is up,
    // dispatched by the next frame; without a connection, put at the head of the queue.
    void Deliver(int16_t id, Body body) {
        if (!net->IsConnected()) {
            PushTest::Deliver(id, std::move(body));
            return;
        }
        game.Server().Push(Written(std::move(body)));
        Receive();
    }
    static Frame Ack() { return ::testsupport::LoopbackGame::Ack(); }
    static Frame Refusal(int16_t of) { return ::testsupport::LoopbackGame::Refusal(of); }
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        std::erase_if(sent, [](const sandbox::ReceivedFrame& f) {
            return f.id == SendPackage::CM_CLIENT_TEXT || f.id == UIManager::CM_PLAYER_OPEN_PANNEL;
        });
        return sent;
    }
    std::vector<int16_t> SentIds() {
        std::vector<int16_t> ids;
        for (const auto& f : Sent()) ids.push_back(f.id);
        return ids;
    }
    // A frame's body in hex.
    static std::string Hex(const sandbox::ReceivedFrame& f) { return ::testsupport::LoopbackGame::BodyHex(f); }
    // Lets n more frames arrive (counted since the last answer set or the last wait) and be
    // dispatched. It counts arrivals, not what is queued: frames run before the call (an Advance
    // over a timed send) may have dispatched the reply already on a slow machine.
    void Receive(size_t n = 1) {
        accounted += n;
        ASSERT_TRUE(net->ReceiveList()->WaitForArrived(accounted, testsupport::LoopbackGame::Wait));
        driver.Step();
    }

    testsupport::LoopbackGame game;
    size_t accounted = 0; // the arrivals the test has waited for so far
};

} // namespace Devozaz::test
