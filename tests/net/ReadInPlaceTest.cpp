// The connection dispatches each received frame where the receive thread put it, read through one
// reused frame object: a message a handler or an awaiting routine keeps must still read its own
// bytes after the blocks it was read from have been read into again (or freed), and frames pushed
// whole or looked at before their dispatch go through in order with the rest.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "src/net/FrameCutter.h"
#include "src/net/FrameStream.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReplyWaiters.h"
#include "src/net/SendPackage.h"
#include "tests/app/AppFixture.h"

namespace Devozaz::test {
namespace {

constexpr int16_t Pushed = 21001;
constexpr int16_t Answered = 21002;

std::vector<uint8_t> Frame(int16_t id, int32_t marker) {
    SendPackage p(id);
    p.addInt(marker);
    // Long enough that a few thousand frames fill and reuse several blocks.
    p.addString(std::string(150 + marker % 200, static_cast<char>('a' + marker % 26)));
    return p.ToBytes();
}

// What the frame of marker must read, from its body's start.
void ExpectReads(ReceiveParse& f, int32_t marker) {
    f.Reset();
    EXPECT_EQ(f.getInt(), marker);
    EXPECT_EQ(f.getString(), std::string(150 + marker % 200, static_cast<char>('a' + marker % 26))) << marker;
}

struct Keeper {
    std::vector<std::pair<int32_t, std::shared_ptr<ReceiveParse>>> kept;
    std::vector<int32_t> seen;
    void On(const eng::Objs&) {
        std::shared_ptr<ReceiveParse> rp = NetWorkManager::instance()->GetReceive();
        const int32_t marker = rp->getInt();
        seen.push_back(marker);
        if (marker % 97 == 0)
            kept.emplace_back(marker, rp);
    }
};

class ReadInPlaceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeRoot();
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        net->AddEvent(Pushed, eng::Handler(&keeper, &Keeper::On));
        net->AddEvent(Answered, eng::Handler(&keeper, &Keeper::On));
        writer = std::make_unique<FrameWriter>(*net->ReceiveList());
        cutter = std::make_unique<FrameCutter>(*writer, 0); // the smallest blocks: several are filled, reused and let go
    }
    void TearDown() override {
        // The stream's side goes before the connection and its queue.
        cutter.reset();
        writer.reset();
        AppTest::TearDown();
    }
    // Bytes as the receive thread hands them over, in reads of read bytes; frames are stepped
    // until each read's messages are dispatched.
    void Receive(const std::vector<uint8_t>& stream, size_t read) {
        for (size_t at = 0; at < stream.size(); at += read) {
            ASSERT_TRUE(cutter->Feed(std::span<const uint8_t>(stream.data() + at, std::min(read, stream.size() - at))));
            writer->Publish();
            ASSERT_FALSE(writer->Refused());
            for (int k = 0; k < 1000 && net->Queued() > 0; ++k)
                driver.Step();
        }
    }
    NetWorkManager* net = nullptr;
    Keeper keeper;
    std::unique_ptr<FrameWriter> writer;
    std::unique_ptr<FrameCutter> cutter;
};

TEST_F(ReadInPlaceTest, FramesKeptByAHandlerOrAnAwaitingRoutineReadTheirOwnBytesLater) {
    // Every 500th frame answers a request awaited by a routine, which keeps the reply.
    std::vector<eng::Completion<RequestResult>> awaited;
    std::vector<uint8_t> stream;
    std::vector<int32_t> markers;
    for (int32_t i = 0; i < 6000; ++i) {
        const bool answer = i % 500 == 250;
        if (answer) {
            awaited.emplace_back();
            net->AwaitReply(Answered, WaitingRequest{{}, {}, awaited.back()});
        }
        const std::vector<uint8_t> f = Frame(answer ? Answered : Pushed, i);
        stream.insert(stream.end(), f.begin(), f.end());
        markers.push_back(i);
    }
    Receive(stream, 7001);
    EXPECT_EQ(keeper.seen, markers);
    ASSERT_GT(keeper.kept.size(), 50u);
    for (auto& [marker, f] : keeper.kept)
        ExpectReads(*f, marker);
    for (size_t k = 0; k < awaited.size(); ++k) {
        ASSERT_TRUE(awaited[k].Resolved());
        RequestResult r = awaited[k].operator co_await().await_resume();
        ASSERT_NE(r.frame, nullptr);
        ExpectReads(*r.frame, static_cast<int32_t>(k * 500 + 250));
    }
}

TEST_F(ReadInPlaceTest, PushedAndPeekedFramesGoInOrderWithTheReceivedOnes) {
    // A frame pushed whole (before the stream placed any: the two are not mixed), then received
    // ones; then a received frame looked at before its dispatch, and one behind it.
    net->ReceiveList()->Push(ReceiveParse::FromFrame(Frame(Pushed, 0)));
    std::vector<uint8_t> stream;
    for (int32_t marker = 1; marker <= 14; ++marker) {
        const std::vector<uint8_t> f = Frame(Pushed, marker);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    Receive(stream, stream.size());
    EXPECT_EQ(keeper.seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    std::vector<uint8_t> two = Frame(Pushed, 15), last = Frame(Pushed, 16);
    two.insert(two.end(), last.begin(), last.end());
    ASSERT_TRUE(cutter->Feed(two));
    writer->Publish();
    std::shared_ptr<ReceiveParse> head = net->GetReceive();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getInt(), 15);
    driver.Step();
    EXPECT_EQ(keeper.seen.size(), 17u);
    EXPECT_EQ(keeper.seen.back(), 16);
    EXPECT_EQ(net->Queued(), 0u);
    ExpectReads(*head, 15);
}

} // namespace
} // namespace Devozaz::test
