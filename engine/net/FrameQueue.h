#pragma once
// The queue between a receive thread and the main thread. The receive thread only appends; the main
// thread looks at the head, removes it once its handlers have run, or empties the queue. Elements
// are held by shared_ptr so a head that is being handled survives a Clear from inside a handler.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace eng::net {

template <class T>
class FrameQueue {
public:
    using Item = std::shared_ptr<T>;

    void Push(Item item) {
        {
            std::lock_guard lock(mutex);
            items.push_back(std::move(item));
        }
        changed.notify_all();
    }

    // The head or null when empty; it stays queued.
    Item Front() const {
        std::lock_guard lock(mutex);
        return items.empty() ? nullptr : items.front();
    }

    // Removes the head if it is still expected; false when the queue was emptied meanwhile.
    bool PopFront(const Item& expected) {
        std::lock_guard lock(mutex);
        if (items.empty() || items.front() != expected)
            return false;
        items.pop_front();
        return true;
    }

    void Clear() {
        std::lock_guard lock(mutex);
        items.clear();
    }

    size_t Size() const {
        std::lock_guard lock(mutex);
        return items.size();
    }
    bool Empty() const { return Size() == 0; }

    // Blocks until at least count items are queued or timeout passes; true when they are. For code
    // that waits on a loopback peer (tools and tests), never for the frame loop.
    bool WaitForCount(size_t count, std::chrono::milliseconds timeout) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return items.size() >= count; });
    }

    // Wakes WaitForCount callers so they re-check (used when the producer ends).
    void Notify() const { changed.notify_all(); }

    // A copy of the queued items, head first.
    std::deque<Item> Snapshot() const {
        std::lock_guard lock(mutex);
        return items;
    }

private:
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Item> items;
};

} // namespace eng::net
