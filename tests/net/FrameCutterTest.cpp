// Cutting frames out of a byte stream however the bytes are chunked.
#include "src/net/FrameCutter.h"
#include "src/net/FrameStream.h"
#include "src/net/SendPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

using namespace Devozaz;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes MakeFrame(int16_t id, int bodyBytes) {
    SendPackage p(id);
    for (int i = 0; i < bodyBytes; ++i)
        p.addByte(static_cast<uint8_t>(i * 7 + id));
    return p.ToBytes();
}

template <class Self>
struct Chunked {
    std::vector<std::shared_ptr<ReceiveParse>> frames;

    // Feeds stream in chunks of the given sizes (the last size repeats), checking after each
    // chunk how many frames are out.
    void FeedChunks(const Bytes& stream, const std::vector<size_t>& sizes, std::vector<size_t>* countsAfter = nullptr) {
        size_t at = 0, k = 0;
        while (at < stream.size()) {
            size_t n = std::min(sizes[std::min(k, sizes.size() - 1)], stream.size() - at);
            ASSERT_TRUE(static_cast<Self*>(this)->Feed(std::span<const uint8_t>(stream.data() + at, n)));
            at += n;
            ++k;
            if (countsAfter)
                countsAfter->push_back(frames.size());
        }
    }
};

struct Collector : Chunked<Collector> {
    FrameCutter cutter{[this](std::shared_ptr<ReceiveParse> f) { frames.push_back(std::move(f)); }};
    bool Feed(std::span<const uint8_t> bytes) { return cutter.Feed(bytes); }
};

// The connection's way: the frames of each chunk queued, pointing into the queue's blocks, and held
// at once; every frame is kept, so those handed back at the next hold take their own copies.
struct QueueCollector : Chunked<QueueCollector> {
    ReceiveQueue queue;
    FrameWriter writer{queue};
    FrameCutter cutter{writer};
    QueueCollector() { queue.SetLimits(4096, 0); }
    bool Feed(std::span<const uint8_t> bytes) {
        const bool fed = cutter.Feed(bytes);
        writer.Publish();
        const size_t n = queue.Hold(SIZE_MAX, [](const auto&) { return true; });
        for (size_t k = 0; k < n; ++k)
            frames.push_back(queue.Held(k));
        return fed && !writer.Refused();
    }
};

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The frame holds exactly the original bytes and reads as if 32 zeros followed them, however it
// keeps its bytes; a read past those zeros is refused.
void ExpectFrame(ReceiveParse& got, const Bytes& original) {
    const std::span<const uint8_t> frame = got.Frame();
    EXPECT_EQ(Bytes(frame.begin(), frame.end()), original);
    EXPECT_EQ(got.length, static_cast<int32_t>(original.size()));
    EXPECT_EQ(got.point, ReceiveParse::HeaderSize);
    // What a list count is checked against: the body, not what lies behind it.
    EXPECT_EQ(got.BodyRemaining(), static_cast<int32_t>(original.size()) - ReceiveParse::HeaderSize);
    Bytes read;
    for (size_t k = ReceiveParse::HeaderSize; k < original.size() + ReceiveParse::TailSize; ++k)
        read.push_back(got.getByte());
    Bytes expected(original.begin() + ReceiveParse::HeaderSize, original.end());
    expected.resize(expected.size() + ReceiveParse::TailSize, 0);
    EXPECT_EQ(read, expected);
    EXPECT_THROW(got.getByte(), FrameReadError);
    got.Reset();
}

// The frame's bytes as they are queued, read without touching its read position.
void ExpectBytes(const ReceiveParse& got, const Bytes& original) {
    const std::span<const uint8_t> frame = got.Frame();
    EXPECT_EQ(Bytes(frame.begin(), frame.end()), original);
}

} // namespace

TEST(FrameCutterTest, SameFramesWhateverTheChunking) {
    std::vector<Bytes> frames = {MakeFrame(20001, 0), MakeFrame(20002, 1), MakeFrame(20003, 300),
                                 MakeFrame(30000, 7), MakeFrame(20005, 32767 - 0), MakeFrame(101, 0)};
    Bytes stream = Concat(frames);
    struct Case {
        const char* name;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {"all in one read", {stream.size()}},
        {"one byte at a time", {1}},
        {"header split 5 + rest", {5, stream.size()}},
        {"three bytes", {3}},
        {"seven bytes", {7}},
        {"one socket read", {131072}},
        {"uneven", {9, 1, 4000, 2, 33000, 8}},
    };
    auto check = [&](auto& col, const Case& c) {
        col.FeedChunks(stream, c.sizes);
        ASSERT_EQ(col.frames.size(), frames.size()) << c.name;
        for (size_t i = 0; i < frames.size(); ++i)
            ExpectFrame(*col.frames[i], frames[i]);
        EXPECT_EQ(col.cutter.Buffered(), 0u) << c.name;
    };
    for (const auto& c : cases) {
        Collector col;
        check(col, c);
        QueueCollector queued;
        check(queued, c);
    }
}

TEST(FrameCutterTest, FramesAreQueuedAsSoonAsTheirLastByteArrives) {
    Bytes a = MakeFrame(20001, 4), b = MakeFrame(20002, 4);
    {
        // Two frames in one read: both out before the next read.
        Collector col;
        col.FeedChunks(Concat({a, b}), {a.size() + b.size()});
        EXPECT_EQ(col.frames.size(), 2u);
    }
    {
        // A frame over three reads: out once, after the third.
        Collector col;
        std::vector<size_t> counts;
        col.FeedChunks(a, {3, 5, 4}, &counts);
        EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 1}));
    }
    {
        // A header split after 5 bytes is parsed after the second read.
        Collector col;
        col.FeedChunks(a, {5, 7});
        ASSERT_EQ(col.frames.size(), 1u);
        EXPECT_EQ(col.frames[0]->protocolID, 20001);
    }
}

TEST(FrameCutterTest, SpentFramesAreRefilledWithNothingOfTheirOldBytes) {
    Collector col;
    // Spares that held longer frames, handed back as the receive side does.
    std::vector<std::shared_ptr<ReceiveParse>> spent;
    for (int16_t id : {20010, 20011}) {
        auto old = std::make_shared<ReceiveParse>();
        old->Assign(MakeFrame(id, 200));
        spent.push_back(old);
    }
    const std::vector<ReceiveParse*> given = {spent[0].get(), spent[1].get()};
    col.cutter.GiveSpares(spent);
    EXPECT_TRUE(spent.empty());
    Bytes a = MakeFrame(20001, 3), b = MakeFrame(20002, 0), c = MakeFrame(20003, 5);
    col.FeedChunks(Concat({a, b, c}), {a.size() + 2, 100});
    ASSERT_EQ(col.frames.size(), 3u);
    ExpectFrame(*col.frames[0], a);
    ExpectFrame(*col.frames[1], b);
    ExpectFrame(*col.frames[2], c);
    // Both spares were filled (the last given first); only the third frame is new.
    EXPECT_EQ(col.frames[0].get(), given[1]);
    EXPECT_EQ(col.frames[1].get(), given[0]);
    EXPECT_NE(col.frames[2].get(), given[0]);
    EXPECT_NE(col.frames[2].get(), given[1]);
}

TEST(FrameCutterTest, NegativeBodyLengthRefusesTheStreamForGood) {
    Collector col;
    Bytes good = MakeFrame(20001, 2);
    Bytes bad = {0x80, 0x00, 0x4E, 0x21, 0, 0, 0, 0};
    ASSERT_TRUE(col.cutter.Feed(good));
    EXPECT_FALSE(col.cutter.Feed(bad));
    EXPECT_TRUE(col.cutter.Failed());
    EXPECT_NE(col.cutter.Error().find("negative"), std::string::npos);
    // Nothing after it is trusted.
    EXPECT_FALSE(col.cutter.Feed(good));
    EXPECT_EQ(col.frames.size(), 1u);
}

TEST(FrameCutterTest, NegativeBodyLengthSplitAcrossReadsIsRefusedToo) {
    Collector col;
    Bytes good = MakeFrame(20001, 2);
    Bytes stream = Concat({good, {0x80, 0x00, 0x4E, 0x21, 0, 0, 0, 0}});
    // The good frame and half the bad header in one read, the rest of the header in the next.
    ASSERT_TRUE(col.cutter.Feed(std::span<const uint8_t>(stream.data(), good.size() + 3)));
    EXPECT_FALSE(col.cutter.Feed(std::span<const uint8_t>(stream.data() + good.size() + 3, 5)));
    EXPECT_TRUE(col.cutter.Failed());
    EXPECT_EQ(col.frames.size(), 1u);
}

TEST(FrameCutterTest, UnfinishedFrameIsHeldNotQueued) {
    Collector col;
    Bytes f = MakeFrame(20001, 100);
    ASSERT_TRUE(col.cutter.Feed(std::span<const uint8_t>(f.data(), 20)));
    EXPECT_TRUE(col.frames.empty());
    EXPECT_EQ(col.cutter.Buffered(), 20u);
    EXPECT_EQ(col.cutter.PendingBodyLength(), 100);
}

// Steady traffic where every read ends inside a frame: the buffer is never fully consumed at the
// moment of a read, yet it must never run past its end or lose a frame.
TEST(FrameCutterTest, SteadyTrafficNeverOutgrowsTheBuffer) {
    std::vector<Bytes> frames;
    for (int i = 0; i < 12000; ++i)
        frames.push_back(MakeFrame(static_cast<int16_t>(20000 + i % 500), 1 + (i * 37) % 900));
    Bytes stream = Concat(frames);
    ASSERT_GT(stream.size(), 4 * FrameCutter::BUFFER_SIZE_MAX);
    Collector col;
    col.FeedChunks(stream, {131071});
    ASSERT_EQ(col.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); i += 97)
        ExpectFrame(*col.frames[i], frames[i]);
}

// The connection's way: frames recorded in the received queue's slots and read through one reused
// frame, as the dispatch reads them. The frame viewing a record shorter or longer than the one it
// viewed (and copied) before reads exactly the new frame, and once the queue's bounds refuse a
// frame no later frame is queued, not even one that would fit.
TEST(FrameCutterTest, AReusedViewReadsExactlyEachRecordAndARefusalIsForGood) {
    // Longer and shorter bodies in turn, and once one past the ordinary size; every read past a
    // body makes the view copy its frame first, so it views the next one with a copy of the last.
    const int sizes[] = {200, 3, 0, 40, 2, 250, 1};
    std::vector<Bytes> frames;
    for (int i = 0; i < 40; ++i)
        frames.push_back(MakeFrame(static_cast<int16_t>(20001 + i), i == 20 ? 4000 : sizes[i % 7]));
    ReceiveQueue queue;
    queue.SetLimits(1, 0, 1);
    FrameWriter writer(queue);
    FrameCutter cutter(writer);
    ReceiveParse view;
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(cutter.Feed(frames[i]));
        writer.Publish();
        ASSERT_FALSE(writer.Refused()) << "frame " << i;
        ASSERT_EQ(queue.Hold(1, [](const auto&) { return true; }), 1u) << "frame " << i;
        const ReceiveQueue::Slot& slot = queue.HeldSlot(0);
        ASSERT_EQ(slot.item, nullptr) << "frame " << i;
        view.View(slot.bytes, slot.size, slot.block);
        ExpectFrame(view, frames[i]);
    }

    struct Case {
        const char* name;
        size_t maxItems, maxWeight;
        std::vector<Bytes> before; // fill the queue up to its bound
        Bytes refused, after;
    };
    const Bytes small = MakeFrame(20010, 1);
    const Case cases[] = {
        {"past the weight", 0, 600, {MakeFrame(20011, 300)}, MakeFrame(20012, 300), small},
        {"past the count", 2, 0, {small, small}, small, small},
    };
    for (const Case& c : cases) {
        ReceiveQueue q;
        q.SetLimits(c.maxItems, c.maxWeight);
        FrameWriter w(q);
        FrameCutter cut(w);
        for (const Bytes& f : c.before)
            ASSERT_TRUE(cut.Feed(f)) << c.name;
        EXPECT_FALSE(w.Refused()) << c.name;
        cut.Feed(c.refused);
        EXPECT_TRUE(w.Refused()) << c.name;
        // Room is made for the later frame, yet the stream behind a refused frame stays refused.
        w.Publish();
        ASSERT_EQ(q.Hold(c.before.size(), [](const auto&) { return true; }), c.before.size()) << c.name;
        q.Hold(0, [](const auto&) { return true; });
        cut.Feed(c.after);
        w.Publish();
        EXPECT_TRUE(w.Refused()) << c.name;
        EXPECT_EQ(q.Size(), 0u) << c.name;
    }
}

// The connection reads frames where they lie in blocks of received bytes. A block is reused once
// its frames are handed back, so a frame a handler keeps must have taken its own copy by then, and
// frames still queued when the stream and then the queue go must not read a freed block.
TEST(FrameCutterTest, KeptAndLeftoverFramesNeverReadAReusedOrFreedBlock) {
    std::vector<Bytes> frames;
    for (int i = 0; i < 4000; ++i)
        frames.push_back(MakeFrame(static_cast<int16_t>(20001 + i % 50), 100 + (i * 37) % 300));
    const Bytes stream = Concat(frames);
    std::vector<std::pair<size_t, std::shared_ptr<ReceiveParse>>> kept;
    std::deque<std::shared_ptr<ReceiveParse>> left;
    // As the connection gives a batch back: no frame made for a record is kept for reuse.
    const auto LetGo = [](const auto&) { return false; };
    size_t next = 0;
    {
        auto queue = std::make_shared<ReceiveQueue>();
        queue->SetLimits(1024, 0);
        {
            FrameWriter writer(*queue);
            FrameCutter cutter(writer, 0); // the smallest blocks: several are filled and reused
            size_t at = 0;
            const size_t leftover = 20000;
            while (at < stream.size() - leftover) {
                const size_t n = std::min<size_t>(7001, stream.size() - leftover - at);
                ASSERT_TRUE(cutter.Feed(std::span<const uint8_t>(stream.data() + at, n)));
                at += n;
                writer.Publish();
                const size_t held = queue->Hold(SIZE_MAX, LetGo);
                for (size_t k = 0; k < held; ++k, ++next) {
                    ExpectBytes(*queue->Held(k), frames[next]);
                    if (next % 97 == 0)
                        kept.emplace_back(next, queue->Held(k));
                }
            }
            ASSERT_TRUE(cutter.Feed(std::span<const uint8_t>(stream.data() + at, stream.size() - at)));
        } // the stream's writer and cutter go: the rest stays queued
        left = queue->Snapshot();
        queue->Hold(0, LetGo);
    } // the queue goes with frames in it
    ASSERT_GT(kept.size(), 30u);
    for (auto& [i, f] : kept)
        ExpectFrame(*f, frames[i]);
    ASSERT_EQ(next + left.size(), frames.size());
    for (size_t k = 0; k < left.size(); ++k)
        ExpectFrame(*left[k], frames[next + k]);
}

namespace {

// Three records of empty frames placed by hand in block b, queued together.
void PlaceThree(ReceiveQueue& q, eng::net::ByteBlock* b) {
    size_t weightRoom = 0;
    ASSERT_GE(q.Reserve(weightRoom), 3u);
    const ReceiveQueue::Reserved slots = q.ReservedSlots();
    for (size_t k = 0; k < 3; ++k) {
        uint8_t* frame = b->bytes.get() + 8 * k;
        const uint8_t header[8] = {0, 0, 0x4E, 0x21, 0, 0, 0, static_cast<uint8_t>(k)};
        std::copy(std::begin(header), std::end(header), frame);
        ReceiveQueue::Slot& s = slots.ring[(slots.first + k) & slots.mask];
        s.bytes = frame;
        s.block = b;
        s.size = 8;
        s.weight = 8 + ReceiveParse::TailSize;
    }
    q.Publish(3, 3 * (8 + ReceiveParse::TailSize), b);
}

bool Drop(const std::shared_ptr<ReceiveParse>&) { return false; }

void PopOne(ReceiveQueue& q) {
    std::shared_ptr<ReceiveParse> head = q.Front();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(q.PopFront(head));
}

void TakeOne(ReceiveQueue& q) {
    std::vector<std::shared_ptr<ReceiveParse>> out, spent;
    q.Take(1, out, spent);
    ASSERT_EQ(out.size(), 1u);
}

} // namespace

// A block is read into again only once every record cut from it has left the queue, whichever way
// they leave: counted out too early, a held or queued frame would read new bytes; counted twice or
// not at all, the block would never be free again.
TEST(FrameCutterTest, ABlockIsReusedOnceEveryRecordCutFromItHasLeft) {
    using Step = void (*)(ReceiveQueue&);
    struct Case {
        const char* name;
        Step partly; // some leave, or all are handed to the consumer
        Step rest;   // the last of them leave
    };
    const Case cases[] = {
        {"held, then given back", [](ReceiveQueue& q) { q.Hold(8, Drop); }, [](ReceiveQueue& q) { q.Hold(0, Drop); }},
        {"popped", [](ReceiveQueue& q) { PopOne(q), PopOne(q); }, PopOne},
        {"taken", [](ReceiveQueue& q) { TakeOne(q), TakeOne(q); }, TakeOne},
        {"cleared", [](ReceiveQueue&) {}, [](ReceiveQueue& q) { q.Clear(); }},
        {"cleared while one is held", [](ReceiveQueue& q) { q.Hold(1, Drop), q.Clear(); },
         [](ReceiveQueue& q) { q.Hold(0, Drop); }},
    };
    for (const Case& c : cases) {
        ReceiveQueue q;
        q.SetLimits(16, 0);
        eng::net::ByteBlock* first = q.NextBlock(nullptr, 64);
        PlaceThree(q, first);
        eng::net::ByteBlock* next = q.NextBlock(first, 64);
        EXPECT_NE(next, first) << c.name;
        c.partly(q);
        next = q.NextBlock(next, 64);
        EXPECT_NE(next, first) << c.name << ": reused while a record still lies in it";
        c.rest(q);
        EXPECT_EQ(q.Size(), 0u) << c.name;
        EXPECT_EQ(q.NextBlock(next, 64), first) << c.name << ": not free once its records have left";
    }
}
