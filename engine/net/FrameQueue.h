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
//
// The ring may also be used in place: its one producer fills the free slots behind the tail
// (Reserve, then Place, or records written into ReservedSlots, then Publish) and the main thread
// reads a batch where it lies (Hold, then HeldSlot or Held); a held batch is given back with the
// next Hold. Items placed in place come from the spares given back (refilled last given first, so
// steady traffic cycles through as many items as are in flight and they stay in cache). A bounded
// queue's ring is made large enough at SetLimits that it never has to grow while a batch is held;
// the in-place producer is not mixed with Push and Offer.
//
// The connection's producer places records instead of items: where a frame lies in one of the
// blocks of received bytes the queue keeps (NextBlock), and its size. No object is made or cycled
// per frame; the consumer reads each held record through an object of its own. A block is reused
// once every record cut from it has left the queue: the queue counts a block's records out itself,
// under its lock, once a run of them for a batch given back (and one by one when popped, cleared or
// taken), so no count changes per frame across threads. Front, Held, Take and Snapshot hand out an
// item for a record, made on the spot and kept in its slot, for tools, tests and a look at the head
// outside a dispatch. Such an item type has View (points it at the record's bytes) and
// Unqueued(bool shared), which the queue calls under its lock as the item leaves the ring; shared
// says someone else still holds it, and then it must take its own copy of its bytes before its
// block may be reused.
#include "engine/net/ByteBlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace eng::net {

template <class T>
class FrameQueue {
public:
    using Item = std::shared_ptr<T>;

    // One slot of the ring: an item, or a record of where a frame's bytes lie (bytes in block, size
    // bytes), or an item made for a record (both).
    struct Slot {
        Item item;
        const uint8_t* bytes = nullptr;
        ByteBlock* block = nullptr;
        size_t weight = 0;
        uint32_t size = 0;
    };

    FrameQueue() = default;
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;
    // Items still held elsewhere take their own copies before the blocks go.
    ~FrameQueue() {
        for (Slot& e : ring)
            Unqueue(e.item, e.item.use_count() > 1);
    }

    // 0 for either bound: no bound of that kind. spareLimit: spent items kept for reuse.
    void SetLimits(size_t maxItems, size_t maxWeight, size_t spareLimit = 64) {
        std::lock_guard lock(mutex);
        itemLimit = maxItems;
        weightLimit = maxWeight;
        spareMax = spareLimit;
        if (spares.size() > spareMax)
            spares.resize(spareMax);
        spares.reserve(spareMax);
        // Room for a held batch, what a clear skips past it and a full queue behind them, so that a
        // bounded ring never has to grow while a batch is held.
        if (maxItems > 0 && held == 0)
            while (ring.size() < 4 * maxItems)
                Grow();
    }

    // ---- In place, producer side (one producer thread).

    // Under one lock: how many free slots behind the tail may be filled now (0 once a bound is
    // reached), and in weightRoom the weight they may add together. The spares given back since
    // become the producer's.
    size_t Reserve(size_t& weightRoom) {
        std::lock_guard lock(mutex);
        if (lead + count == ring.size() && held == 0)
            Grow();
        if (!spares.empty()) {
            // The last given back stay last: they are refilled first.
            if (producerSpares.empty()) {
                std::swap(producerSpares, spares);
            } else {
                producerSpares.insert(producerSpares.end(), std::make_move_iterator(spares.begin()),
                                      std::make_move_iterator(spares.end()));
                spares.clear();
            }
        }
        fillAt = head + count;
        size_t room = ring.size() - lead - count;
        if (itemLimit > 0)
            room = count >= itemLimit ? 0 : std::min(room, itemLimit - count);
        weightRoom = weightLimit == 0 ? SIZE_MAX : weightLimit - std::min(weightLimit, weightHeld);
        return room;
    }
    // The item of the k-th reserved slot, a spare when one is kept, else made; it is not yet
    // queued. Only the producer touches it until Publish.
    T& Place(size_t k, size_t weight) {
        if (T* spare = PlacedItem(k, weight))
            return *spare;
        Slot& e = ring[Wrap(fillAt + k)];
        e.item = std::make_shared<T>();
        return *e.item;
    }
    // The reserved slots, for a producer that fills them itself with records (bytes, block, weight
    // and size set; slots behind the tail hold no item): the k-th is ring[(first + k) & mask]. Valid
    // until its next Reserve; the following Publish names the block the records point into.
    struct Reserved {
        Slot* ring = nullptr;
        size_t mask = 0;
        size_t first = 0;
    };
    Reserved ReservedSlots() { return {ring.data(), mask, fillAt}; }
    // As Place, but null (and nothing made) when no spare is left: the producer's way for the
    // slots it refills.
    T* PlacedItem(size_t k, size_t weight) {
        Slot& e = ring[Wrap(fillAt + k)];
        e.weight = weight;
        e.bytes = nullptr;
        e.block = nullptr;
        if (!e.item) {
            if (producerSpares.empty()) [[unlikely]]
                return nullptr;
            e.item = std::move(producerSpares.back());
            producerSpares.pop_back();
        }
        return e.item.get();
    }
    // Under one lock: the producer is done cutting from retired (null: none), and gets a block of
    // at least size bytes (none for 0) whose records have all left, made when none is free.
    ByteBlock* NextBlock(ByteBlock* retired, size_t size) {
        std::lock_guard lock(mutex);
        if (retired)
            retired->cutting = false;
        if (size == 0)
            return nullptr;
        ByteBlock* found = nullptr;
        size_t others = 0; // free blocks kept besides found
        for (auto it = blocks.begin(); it != blocks.end();) {
            ByteBlock& b = **it;
            const bool free = !b.cutting && b.done == b.made;
            if (free && !found && b.size >= size) {
                found = &b;
            } else if (free && ++others > 2) {
                // Two more are enough to go on with; the rest of a burst's are let go.
                it = blocks.erase(it);
                continue;
            }
            ++it;
        }
        if (!found) {
            auto b = std::make_unique<ByteBlock>();
            b->bytes = std::make_unique<uint8_t[]>(size);
            b->size = size;
            found = b.get();
            blocks.push_back(std::move(b));
        }
        found->made = found->done = 0;
        found->cutting = true;
        return found;
    }

    // Queues the first n reserved slots, of weight total, with one lock and one wake-up; the
    // slots reserved behind them stay reserved (Place counts from the first of them again). from:
    // the block they point into, if any.
    void Publish(size_t n, size_t weight, ByteBlock* from = nullptr) {
        if (n == 0)
            return;
        {
            std::lock_guard lock(mutex);
            if (from)
                from->made += n;
            count += n;
            arrived += n;
            weightHeld += weight;
            fillAt += n;
        }
        changed.notify_all();
    }

    // ---- In place, consumer side (the main thread).

    // Under one lock: gives back the batch held before (its records counted out of their blocks;
    // each item kept as a spare when keep(item) is true and fewer than the spare limit are kept,
    // otherwise let go), then holds up to n slots off the head. Returns how many are held; they are
    // read with HeldSlot or Held and stay valid until the next Hold.
    template <class Keep>
    size_t Hold(size_t n, Keep keep) {
        std::lock_guard lock(mutex);
        GiveBack(keep);
        held = lead = std::min(n, count.load());
        size_t weight = 0;
        for (size_t k = 0; k < held; ++k)
            weight += ring[Wrap(head + k)].weight;
        weightHeld -= weight;
        head = Wrap(head + held);
        count -= held;
        return held;
    }
    // The k-th slot of the held batch, as it lies (the consumer's way).
    const Slot& HeldSlot(size_t k) const { return ring[Wrap(head - lead + k)]; }
    // The k-th item of the held batch; for a record, an item made for it on the first call.
    const Item& Held(size_t k) { return ItemOf(ring[Wrap(head - lead + k)]); }
    // How many are held (read by the consumer only).
    size_t HeldCount() const { return held; }
    // Nothing held and nothing queued, seen without the lock: a consumer that looks every frame
    // skips the lock while the queue stays empty, and finds an item published meanwhile at its
    // next look.
    bool Idle() const { return held == 0 && count.load(std::memory_order_acquire) == 0; }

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
    Item Front() {
        std::lock_guard lock(mutex);
        return count == 0 ? nullptr : ItemOf(ring[head]);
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
            Unqueue(ItemOf(ring[head]), true);
            out.push_back(std::move(ring[head].item));
            PopHead();
        }
    }

    // Empties the queue; a held batch stays held (a handler may be reading it).
    void Clear() {
        std::lock_guard lock(mutex);
        while (count > 0)
            PopHead();
    }

    // Without the lock: the count is changed under it, and read whole.
    size_t Size() const { return count.load(std::memory_order_acquire); }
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

    // How many items were ever queued (taking them off does not lower it).
    size_t Arrived() const {
        std::lock_guard lock(mutex);
        return arrived;
    }
    // Blocks until at least total items were ever queued or timeout passes; true when they were.
    // Unlike WaitForCount it holds once the items were taken meanwhile. For tools and tests.
    bool WaitForArrived(size_t total, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return arrived >= total; });
    }

    // Wakes WaitForCount callers so they re-check (used when the producer ends).
    void Notify() const { changed.notify_all(); }

    // A copy of the queued items, head first.
    std::deque<Item> Snapshot() {
        std::lock_guard lock(mutex);
        std::deque<Item> out;
        for (size_t k = 0; k < count; ++k)
            out.push_back(ItemOf(ring[Wrap(head + k)]));
        return out;
    }

private:
    // An item leaving the ring (or an item made for a record) lets go of the bytes it points at,
    // copying them first when shared; a record's block is counted by the queue, not here.
    static void Unqueue(const Item& item, bool shared) {
        if constexpr (requires(T& t) { t.Unqueued(true); }) {
            if (item)
                item->Unqueued(shared);
        }
    }

    // The item of a slot; for a record without one, an item made and pointed at its bytes (item
    // types that can view bytes only).
    static const Item& ItemOf(Slot& e) {
        if constexpr (requires(T& t) { t.View(e.bytes, e.size, e.block); }) {
            if (!e.item && e.bytes) {
                e.item = std::make_shared<T>();
                e.item->View(e.bytes, e.size, e.block);
            }
        }
        return e.item;
    }

    // Gives back the held batch: its records count out of their blocks, one addition a run of
    // records from the same block; its items leave as Hold says. The walk keeps the ring's place
    // in locals, which the counts' stores would otherwise make it reload on every slot.
    template <class Keep>
    void GiveBack(Keep& keep) {
        Slot* const slots = ring.data();
        const size_t first = head - lead;
        const size_t wrap = mask;
        const size_t n = held;
        ByteBlock* run = nullptr;
        size_t runDone = 0;
        for (size_t k = 0; k < n; ++k) {
            Slot& e = slots[(first + k) & wrap];
            if (e.block != run) {
                if (run)
                    run->done += runDone;
                run = e.block;
                runDone = 0;
            }
            ++runDone;
            if (e.item) [[unlikely]]
                GiveBackItem(e.item, keep);
        }
        if (run)
            run->done += runDone;
    }
    template <class Keep>
    [[gnu::noinline]] void GiveBackItem(Item& item, Keep& keep) {
        Unqueue(item, item.use_count() > 1);
        if (keep(item) && spares.size() < spareMax)
            spares.push_back(std::move(item));
        else
            item.reset();
    }

    // The ring's size is a power of two (16, doubled as it grows), so wrapping is a mask.
    // The mask is kept apart from the ring's size, which a 48-byte slot would make a division.
    size_t Wrap(size_t at) const { return at & mask; }

    // Unrolls into a ring twice the size, the held batch and then the head first.
    void Grow() {
        std::vector<Slot> larger(ring.empty() ? 16 : ring.size() * 2);
        for (size_t k = 0; k < lead + count; ++k)
            larger[k] = std::move(ring[Wrap(head - lead + k)]);
        ring = std::move(larger);
        mask = ring.size() - 1;
        head = lead;
    }

    void Append(Item item, size_t weight) {
        if (lead + count == ring.size())
            Grow();
        ring[Wrap(head + count)] = Slot{std::move(item), nullptr, nullptr, weight, 0};
        ++count;
        ++arrived;
        weightHeld += weight;
    }

    void PopHead() {
        Slot& e = ring[head];
        Unqueue(e.item, e.item.use_count() > 1);
        if (e.block)
            ++e.block->done;
        weightHeld -= e.weight;
        e = Slot{};
        head = Wrap(head + 1);
        --count;
        if (held > 0)
            ++lead;
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Before the ring: its items are let go of before the blocks they point into.
    std::vector<std::unique_ptr<ByteBlock>> blocks;
    std::vector<Slot> ring;
    size_t mask = 0; // ring.size() - 1 once the ring is made
    size_t head = 0;
    // Changed under the lock only; atomic so that Idle may look without it.
    std::atomic<size_t> count = 0;
    // The batch the consumer holds starts lead slots before head: held items, then the slots of
    // items taken off the head since (their slots stay closed to the producer until the next Hold).
    size_t held = 0;
    size_t lead = 0;
    size_t fillAt = 0; // the producer's first reserved slot (unwrapped)
    size_t weightHeld = 0;
    size_t arrived = 0;
    size_t itemLimit = 0;
    size_t weightLimit = 0;
    size_t spareMax = 64;
    std::vector<Item> spares;
    // The spares handed to the in-place producer, touched only by it between its Reserves.
    std::vector<Item> producerSpares;
};

} // namespace eng::net
