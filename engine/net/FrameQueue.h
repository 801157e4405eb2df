#pragma once
// The queue between a receive thread and the main thread. The receive thread only appends; the main
// thread looks at the head, removes it once its handlers have run, takes a batch off the head, or
// empties the queue. Elements are held by shared_ptr so a head that is being handled survives a
// Clear from inside a handler.
//
// The queue may be bounded in items and in weight (what the producer says an item costs, such as
// its bytes): Offer refuses an item past either bound, so a peer that sends faster than the main
// thread handles cannot grow the process without limit. It also keeps a few spent items the main
// thread hands back, and gives one to the producer with each Offer, so that steady traffic reuses
// the same items instead of allocating one per message. The storage is a ring that grows only
// while the queue is longer than it has ever been.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace eng::net {

template <class T>
class FrameQueue {
public:
    using Item = std::shared_ptr<T>;

    // 0 for either bound: no bound of that kind. spareLimit: spent items kept for reuse.
    void SetLimits(size_t maxItems, size_t maxWeight, size_t spareLimit = 64) {
        std::lock_guard lock(mutex);
        itemLimit = maxItems;
        weightLimit = maxWeight;
        spareMax = spareLimit;
        if (spares.size() > spareMax)
            spares.resize(spareMax);
    }

    // Appends item whatever the bounds (tools and tests that feed the queue themselves).
    void Push(Item item) {
        {
            std::lock_guard lock(mutex);
            Append(std::move(item), 0);
        }
        changed.notify_all();
    }

    // Appends item unless that would pass a bound; false then, and nothing is queued. When spare is
    // given it receives a spent item to fill next, or null when none is kept.
    bool Offer(Item item, size_t weight, Item* spare = nullptr) {
        {
            std::lock_guard lock(mutex);
            if ((itemLimit > 0 && count >= itemLimit) || (weightLimit > 0 && weight + weightHeld > weightLimit))
                return false;
            Append(std::move(item), weight);
            if (spare && !spares.empty()) {
                *spare = std::move(spares.back());
                spares.pop_back();
            }
        }
        changed.notify_all();
        return true;
    }

    // Offers items in order under one lock, as Offer does each, with weight(item) as its weight;
    // stops at the first refused. The offered ones leave items (which is emptied of them) and as
    // many spent items as were offered are appended to spares when kept. Returns how many were
    // queued.
    template <class Weigh>
    size_t OfferAll(std::vector<Item>& items, Weigh weight, std::vector<Item>& spareOut) {
        size_t queued = 0;
        {
            std::lock_guard lock(mutex);
            for (Item& item : items) {
                const size_t w = weight(*item);
                if ((itemLimit > 0 && count >= itemLimit) || (weightLimit > 0 && w + weightHeld > weightLimit))
                    break;
                Append(std::move(item), w);
                ++queued;
            }
            for (size_t k = 0; k < queued && !spares.empty(); ++k) {
                spareOut.push_back(std::move(spares.back()));
                spares.pop_back();
            }
        }
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(queued));
        if (queued > 0)
            changed.notify_all();
        return queued;
    }

    // The head or null when empty; it stays queued.
    Item Front() const {
        std::lock_guard lock(mutex);
        return count == 0 ? nullptr : ring[head].item;
    }

    // Removes the head if it is still expected; false when the queue was emptied meanwhile.
    bool PopFront(const Item& expected) {
        std::lock_guard lock(mutex);
        if (count == 0 || ring[head].item != expected)
            return false;
        PopHead();
        return true;
    }

    // Under one lock: keeps the spent items handed back (up to the spare limit; the rest are let
    // go), then moves up to n items off the head into out (which is emptied first).
    void Take(size_t n, std::vector<Item>& out, std::vector<Item>& spent) {
        out.clear();
        std::lock_guard lock(mutex);
        for (Item& s : spent)
            if (s && spares.size() < spareMax)
                spares.push_back(std::move(s));
        spent.clear();
        while (count > 0 && out.size() < n) {
            out.push_back(std::move(ring[head].item));
            PopHead();
        }
    }

    void Clear() {
        std::lock_guard lock(mutex);
        while (count > 0)
            PopHead();
        head = 0;
    }

    size_t Size() const {
        std::lock_guard lock(mutex);
        return count;
    }
    bool Empty() const { return Size() == 0; }
    // The weight of the queued items.
    size_t Weight() const {
        std::lock_guard lock(mutex);
        return weightHeld;
    }

    // Blocks until at least count items are queued or timeout passes; true when they are. For code
    // that waits on a loopback peer (tools and tests), never for the frame loop.
    bool WaitForCount(size_t wanted, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return count >= wanted; });
    }

    // Wakes WaitForCount callers so they re-check (used when the producer ends).
    void Notify() const { changed.notify_all(); }

    // A copy of the queued items, head first.
    std::deque<Item> Snapshot() const {
        std::lock_guard lock(mutex);
        std::deque<Item> out;
        for (size_t k = 0; k < count; ++k)
            out.push_back(ring[Wrap(head + k)].item);
        return out;
    }

private:
    struct Entry {
        Item item;
        size_t weight = 0;
    };

    // The ring's size is a power of two (16, doubled as it grows), so wrapping is a mask.
    size_t Wrap(size_t at) const { return at & (ring.size() - 1); }

    void Append(Item item, size_t weight) {
        if (count == ring.size()) {
            // Unroll into a ring twice the size, head first.
            std::vector<Entry> larger(ring.empty() ? 16 : ring.size() * 2);
            for (size_t k = 0; k < count; ++k)
                larger[k] = std::move(ring[Wrap(head + k)]);
            ring = std::move(larger);
            head = 0;
        }
        ring[Wrap(head + count)] = Entry{std::move(item), weight};
        ++count;
        weightHeld += weight;
    }

    void PopHead() {
        Entry& e = ring[head];
        weightHeld -= e.weight;
        e = Entry{};
        head = Wrap(head + 1);
        --count;
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<Entry> ring;
    size_t head = 0;
    size_t count = 0;
    size_t weightHeld = 0;
    size_t itemLimit = 0;
    size_t weightLimit = 0;
    size_t spareMax = 64;
    std::vector<Item> spares;
};

} // namespace eng::net
