#pragma once
// The storage one socket read lands in, shared by the frames read where they lie in it. It counts
// its users by hand, so that a reader of many frames pays one count a read instead of one a frame:
// whoever makes the block holds the first use; more are added in any number (Hold, by a holder) and
// let go one at a time (Drop), from any thread; the last to let go frees it. Only its first holder
// writes its bytes, and only while nobody else uses it (Alone).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::net {

class ReadBlock {
public:
    // A block of size bytes, held once by the caller; made on the heap, as the last Drop frees it.
    static ReadBlock* Make(size_t size) { return new ReadBlock(size); }

    ReadBlock(const ReadBlock&) = delete;
    ReadBlock& operator=(const ReadBlock&) = delete;

    void Hold(int64_t uses) { users.fetch_add(uses, std::memory_order_relaxed); }
    // Lets go of uses (at least one left with the caller or others, so the block stays).
    void Unhold(int64_t uses) { users.fetch_sub(uses, std::memory_order_relaxed); }
    // Lets go of one use; frees the block after the last.
    void Drop() {
        if (users.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // True while the caller's use is the only one: what the others read of the bytes is done, and
    // they may be written again.
    bool Alone() const { return users.load(std::memory_order_acquire) == 1; }

    std::vector<uint8_t> bytes;

private:
    explicit ReadBlock(size_t size) : bytes(size) {}
    ~ReadBlock() = default;

    std::atomic<int64_t> users{1};
};

} // namespace eng::net
