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
    using Frame = std::pair<int16_t, std::vector<uint8_t>>;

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
    void Answer(int16_t request, std::vector<Frame> frames) {
        std::vector<sandbox::Step> steps;
        for (auto& [id, body] : frames) {
            sandbox::Step step;
            step.kind = sandbox::Step::Kind::Write;
            step.bytes = sandbox::FrameBytes::Frame(id, body);
            steps.push_back(std::move(step));
        }
        game.Server().SetReply(request, std::move(steps));
        accounted = net->ReceiveList()->Arrived();
    }
    static Frame Ack() { return {NetData::SM_RIGHT, {}}; }
    static Frame Refusal(int16_t of) {
        std::vector<uint8_t> b;
        sandbox::FrameBytes::Short(b, 1);
        sandbox::FrameBytes::Short(b, of);
        return {SendPackage::SM_PROTOCOL, b};
    }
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
    static std::string Hex(const sandbox::ReceivedFrame& f) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (size_t i = 8; i < f.bytes.size(); ++i) {
            out += digits[f.bytes[i] >> 4];
            out += digits[f.bytes[i] & 15];
        }
        return out;
    }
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
