#pragma once
// The receive side of one game connection: a background thread reads the socket, cuts the bytes
// into frames and appends them to the received queue, the only structure it shares with the main
// thread. A stream error (a negative body length) or a received queue past its bounds closes the
// socket; the main thread reads why (Broken, Ended) and how long the frame being received has been
// unfinished (PartialFrame) to end the connection itself. Destroying the stream closes the socket
// and joins the thread.
#include "engine/net/FrameQueue.h"
#include "engine/net/ReceiveThread.h"
#include "engine/net/TcpSocket.h"
#include "src/net/FrameCutter.h"
#include "src/net/ReceiveParse.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// Bounds of the received queue, settings of the build: past either the connection is closed. The
// frames of the busiest burst of the game are a few dozen.
#ifndef DEVOZAZ_RECEIVE_QUEUE_FRAMES
#define DEVOZAZ_RECEIVE_QUEUE_FRAMES 2048
#endif
#ifndef DEVOZAZ_RECEIVE_QUEUE_BYTES
#define DEVOZAZ_RECEIVE_QUEUE_BYTES (4 * 1024 * 1024)
#endif

namespace Devozaz {

using ReceiveQueue = eng::net::FrameQueue<ReceiveParse>;

// Puts the frames cut from the stream into the free slots of the received queue, where the main
// thread reads them, and queues those of one read together: a lock to reserve slots and one to
// queue them, however many frames the read held. A slot holds only the record of where its frame
// lies in the block the bytes were read into: nothing is copied or made per frame. Used by the one
// receiving thread.
class FrameWriter {
public:
    explicit FrameWriter(ReceiveQueue& queue) : queue(queue) {}

    // Where the next records go. The cutter takes it for one read's frames (Begin, Place, End) and
    // keeps it in registers: a record's stores could otherwise be taken to change it.
    struct Cursor {
        ReceiveQueue::Slot* ring = nullptr;
        size_t mask = 0;
        size_t next = 0;       // the next free slot (unwrapped)
        size_t room = 0;       // reserved slots not yet placed into
        size_t weightRoom = 0; // weight they may still add
        size_t placed = 0;     // placed since the last Publish
        size_t placedWeight = 0;
    };
    Cursor Begin() const { return cursor; }
    // Records the next free slot as one whole frame (header first) lying in block, which holds a
    // tail's room behind it. False once the queue's bounds refuse a frame: that one and every later
    // one are not queued. Inline: the cutter calls it for every frame.
    bool Place(Cursor& c, const uint8_t* frame, size_t size, eng::net::ByteBlock* block) {
        const size_t weight = size + ReceiveParse::TailSize;
        if (c.room == 0 || weight > c.weightRoom) [[unlikely]] {
            c = MakeRoom(c, weight, block);
            if (c.room == 0)
                return false;
        }
        ReceiveQueue::Slot& slot = c.ring[c.next & c.mask];
        slot.bytes = frame;
        slot.block = block;
        slot.weight = weight;
        slot.size = static_cast<uint32_t>(size);
        ++c.next;
        ++c.placed;
        --c.room;
        c.placedWeight += weight;
        c.weightRoom -= weight;
        return true;
    }
    // The cursor back, after the frames of block were placed with it.
    void End(const Cursor& c, eng::net::ByteBlock* block) {
        cursor = c;
        if (c.placed > 0)
            into = block;
    }
    // Queues the frames placed since the last call.
    void Publish();
    // Queues what was placed, retires the block the frames were read into (null: none) and gives
    // one of size bytes (none for 0) to read the next into.
    eng::net::ByteBlock* NextBlock(eng::net::ByteBlock* retired, size_t size) {
        Publish();
        return queue.NextBlock(retired, size);
    }
    bool Refused() const { return refused; }

private:
    // Queues what c placed (from block) and reserves the next slots (out of line: once per many
    // frames); a cursor with no room, refused for good, when the bounds leave none for a frame of
    // weight.
    [[gnu::noinline]] Cursor MakeRoom(Cursor c, size_t weight, eng::net::ByteBlock* block);

    ReceiveQueue& queue;
    Cursor cursor;
    eng::net::ByteBlock* into = nullptr; // the block of the frames placed
    bool refused = false;
};

class FrameStream {
public:
    static constexpr size_t BUFFER_SIZE = 131072; // one socket read
    static constexpr size_t QueueFrames = DEVOZAZ_RECEIVE_QUEUE_FRAMES;
    static constexpr size_t QueueBytes = DEVOZAZ_RECEIVE_QUEUE_BYTES;

    enum class Broken { No, BadHeader, QueueFull };

    FrameStream(std::shared_ptr<eng::net::TcpSocket> socket, std::shared_ptr<ReceiveQueue> queue);
    ~FrameStream();
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    void Stop() { thread->Stop(); }
    bool Running() const { return thread->Running(); }
    eng::net::ReceiveThread::End Ended() const { return thread->Ended(); }
    // Why the stream refused to go on, once it has.
    Broken broken() const { return brokenAs.load(std::memory_order_acquire); }
    // A number naming the frame being received while some but not all of its bytes are held; 0
    // when none is unfinished. The same number for as long as the same frame is unfinished.
    uint64_t PartialFrame() const { return partial.load(std::memory_order_acquire); }
    // Blocks until the stream has ended or timeout passes (tools and tests on loopback).
    bool WaitEnded(std::chrono::milliseconds timeout) const { return thread->WaitEnded(timeout); }

private:
    std::shared_ptr<ReceiveQueue> queue;
    std::atomic<Broken> brokenAs{Broken::No};
    std::atomic<uint64_t> partial{0};
    // Used only on the receive thread while it runs.
    std::unique_ptr<FrameWriter> writer;
    std::unique_ptr<FrameCutter> cutter;
    std::unique_ptr<eng::net::ReceiveThread> thread;
};

} // namespace Devozaz
