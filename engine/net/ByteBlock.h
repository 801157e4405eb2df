#pragma once
// Received bytes that the records of a FrameQueue point into (see FrameQueue::NextBlock).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng::net {

// Both counts change under the queue's lock only: made when the producer queues records cut from
// the block, done as those records leave the queue. The block is free again once it is no longer
// cut from and done has caught up with made.
struct ByteBlock {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    size_t made = 0;
    size_t done = 0;
    bool cutting = true; // the producer may still cut items from it
};

} // namespace eng::net
