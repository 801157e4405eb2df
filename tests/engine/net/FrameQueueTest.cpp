// The received queue's batch offer: the bounds hold item by item, and spent items come back.
#include "engine/net/FrameQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using eng::net::FrameQueue;

namespace {

using Queue = FrameQueue<int>;

std::vector<Queue::Item> Items(std::initializer_list<int> weights) {
    std::vector<Queue::Item> out;
    for (int w : weights)
        out.push_back(std::make_shared<int>(w));
    return out;
}

size_t Weigh(const int& w) { return static_cast<size_t>(w); }

} // namespace

TEST(FrameQueueTest, BatchOfferStopsAtTheFirstItemPastABound) {
    struct Case {
        const char* name;
        size_t maxItems, maxWeight;
        std::initializer_list<int> queuedBefore, offered;
        size_t queued;
    };
    const Case cases[] = {
        {"no bounds", 0, 0, {}, {5, 5, 5}, 3},
        {"item bound inside the batch", 4, 0, {1, 1}, {1, 1, 1}, 2},
        {"weight bound inside the batch", 0, 10, {3}, {4, 4, 1}, 1},
        // The order is kept: a light item behind a refused heavy one is not queued either.
        {"light after heavy", 0, 10, {}, {2, 9, 1}, 1},
        {"full before the batch", 1, 0, {1}, {1}, 0},
    };
    for (const Case& c : cases) {
        Queue q;
        q.SetLimits(c.maxItems, c.maxWeight);
        for (auto& item : Items(c.queuedBefore))
            ASSERT_TRUE(q.Offer(item, Weigh(*item))) << c.name;
        std::vector<Queue::Item> batch = Items(c.offered);
        const std::vector<Queue::Item> copy = batch;
        std::vector<Queue::Item> spares;
        EXPECT_EQ(q.OfferAll(batch, Weigh, spares), c.queued) << c.name;
        EXPECT_EQ(q.Size(), c.queuedBefore.size() + c.queued) << c.name;
        // What was refused stays with the caller, in order.
        ASSERT_EQ(batch.size(), copy.size() - c.queued) << c.name;
        for (size_t k = 0; k < batch.size(); ++k)
            EXPECT_EQ(batch[k], copy[c.queued + k]) << c.name;
        // The queue keeps its order: what was there first, then the offered ones.
        auto queued = q.Snapshot();
        for (size_t k = 0; k < c.queued; ++k)
            EXPECT_EQ(queued[c.queuedBefore.size() + k], copy[k]) << c.name;
    }
}

TEST(FrameQueueTest, BatchOfferHandsBackOneSpareForEachItemQueued) {
    Queue q;
    q.SetLimits(0, 0, 8);
    // Three spent items handed back through a take.
    std::vector<Queue::Item> out, spent = Items({7, 8, 9});
    q.Take(0, out, spent);
    std::vector<Queue::Item> batch = Items({1, 1}), spares;
    ASSERT_EQ(q.OfferAll(batch, Weigh, spares), 2u);
    ASSERT_EQ(spares.size(), 2u);
    batch = Items({1, 1});
    ASSERT_EQ(q.OfferAll(batch, Weigh, spares), 2u);
    // Only the one left comes back.
    EXPECT_EQ(spares.size(), 3u);
}

namespace {

// The producer's side of a read: each value placed in the next free slot, then queued together.
size_t FillInPlace(Queue& q, std::initializer_list<int> values) {
    size_t weightRoom = 0, room = 0, placed = 0, total = 0;
    for (int v : values) {
        if (placed == room) {
            q.Publish(placed, placed);
            placed = 0;
            room = q.Reserve(weightRoom);
            if (room == 0)
                break;
        }
        q.Place(placed++, 1) = v;
        ++total;
    }
    q.Publish(placed, placed);
    return total;
}

bool Alone(const Queue::Item& item) { return item.use_count() == 1; }

} // namespace

TEST(FrameQueueTest, InPlaceBatchesComeOutInOrderAndStopAtTheBounds) {
    struct Case {
        const char* name;
        size_t maxItems, maxWeight;
        std::initializer_list<int> placed;
        std::vector<int> queued;
    };
    const Case cases[] = {
        {"no bounds", 0, 0, {1, 2, 3}, {1, 2, 3}},
        {"item bound", 2, 0, {1, 2, 3}, {1, 2}},
        {"more than the first ring", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Case& c : cases) {
        Queue q;
        q.SetLimits(c.maxItems, c.maxWeight);
        FillInPlace(q, c.placed);
        std::vector<int> got;
        while (size_t n = q.Hold(4, Alone))
            for (size_t k = 0; k < n; ++k)
                got.push_back(*q.Held(k));
        EXPECT_EQ(got, c.queued) << c.name;
        EXPECT_EQ(q.Size(), 0u) << c.name;
    }
    Queue weighed;
    weighed.SetLimits(0, 5);
    size_t weightRoom = 0;
    ASSERT_GT(weighed.Reserve(weightRoom), 0u);
    EXPECT_EQ(weightRoom, 5u);
    weighed.Place(0, 4) = 1;
    weighed.Publish(1, 4);
    weighed.Reserve(weightRoom);
    EXPECT_EQ(weightRoom, 1u);
}

// The producer refills a slot only once the consumer has given its batch back and nobody else
// holds the item; a batch held across a clear is never written over.
TEST(FrameQueueTest, AHeldOrKeptItemIsNeverRefilled) {
    Queue q;
    q.SetLimits(4, 0);
    ASSERT_EQ(FillInPlace(q, {1, 2}), 2u);
    ASSERT_EQ(q.Hold(1, Alone), 1u);
    const int* first = q.Held(0).get();
    Queue::Item kept = q.Held(0); // a reply someone keeps past its dispatch
    ASSERT_EQ(q.Hold(1, Alone), 1u);
    const int* second = q.Held(0).get();
    q.Clear(); // a handler disconnects while the batch is held
    for (int round = 0; round < 3; ++round) {
        FillInPlace(q, {100 + round, 200 + round, 300 + round});
        EXPECT_EQ(*kept, 1);
        EXPECT_EQ(*q.Held(0), 2) << "the held batch was written over";
        EXPECT_NE(q.Size(), 0u);
        q.Clear();
    }
    EXPECT_EQ(q.Hold(1, Alone), 0u);
    // Once given back, the unkept item's storage is refilled; the kept one's never is.
    bool secondReused = false;
    for (int round = 0; round < 10; ++round) {
        FillInPlace(q, {7, 7, 7, 7});
        while (size_t n = q.Hold(4, Alone))
            for (size_t k = 0; k < n; ++k) {
                EXPECT_NE(q.Held(k).get(), first);
                secondReused = secondReused || q.Held(k).get() == second;
            }
    }
    EXPECT_TRUE(secondReused);
    EXPECT_EQ(*kept, 1);
}

// Steady traffic refills the items given back last: it cycles through as many items as are in
// flight (they stay in cache), not through one item per slot of the whole ring.
TEST(FrameQueueTest, SteadyTrafficRefillsTheItemsJustGivenBack) {
    Queue q;
    q.SetLimits(64, 0, 64); // a ring of 256 slots
    std::set<const int*> used;
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(FillInPlace(q, {1, 2, 3, 4, 5, 6}), 6u);
        while (size_t n = q.Hold(4, Alone))
            for (size_t k = 0; k < n; ++k)
                used.insert(q.Held(k).get());
    }
    EXPECT_EQ(used.size(), 6u);
}
