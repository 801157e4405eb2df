// The received queue's batch offer: the bounds hold item by item, and spent items come back.
#include "engine/net/FrameQueue.h"

#include <gtest/gtest.h>

#include <memory>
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
