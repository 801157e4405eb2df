/*
 * Takes bytes from the socket thread to the queue the main thread reads. For each read the cutter
 * supplies the buffer and cuts out the frames, the writer places them in slots reserved ahead, and
 * one Publish makes them visible. A failure is kept in an atomic for the main thread, and the sink
 * returns false to stop receiving.
 */
#include "src/net/FrameStream.h"

#include "engine/core/Log.h"

#include <string>

namespace Devozaz {

using eng::net::ReceiveThread;

FrameWriter::Cursor FrameWriter::MakeRoom(Cursor c, size_t weight, eng::net::ByteBlock* block) {
    // Stores the caller's cursor first, so that Publish sees the frames it placed and their block.
    End(c, block);
    if (refused)
        return cursor;
    Publish();
    size_t weightRoom = 0;
    const size_t room = queue.Reserve(weightRoom);
    // A frame heavier than the remaining weight is refused even when slots are free.
    if (room == 0 || weight > weightRoom) {
        // For good: with no room left every later frame comes back here and is refused too.
        refused = true;
        cursor.room = 0;
        cursor.weightRoom = 0;
        return cursor;
    }
    const ReceiveQueue::Reserved slots = queue.ReservedSlots();
    cursor = Cursor{slots.ring, slots.mask, slots.first, room, weightRoom, 0, 0};
    return cursor;
}

void FrameWriter::Publish() {
    queue.Publish(cursor.placed, cursor.placedWeight, into);
    cursor.placed = 0;
    cursor.placedWeight = 0;
}

FrameStream::FrameStream(std::shared_ptr<eng::net::TcpSocket> socket, std::shared_ptr<ReceiveQueue> queue_)
    : queue(std::move(queue_)) {
    writer = std::make_unique<FrameWriter>(*queue);
    // Blocks of two reads: the frame left unfinished at a block's end is seldom moved.
    cutter = std::make_unique<FrameCutter>(*writer, 2 * BUFFER_SIZE);
    // Each read lands in the cutter's block, where the frames it completes stay.
    auto target = [this] { return cutter->ReadTarget(); };
    auto sink = [this](std::span<const uint8_t> bytes) {
        const bool fed = cutter->Arrived(bytes.size());
        // The frames of one read are queued together: one lock, one wake-up.
        writer->Publish();
        // Refused stays true, so the test of brokenAs keeps this to one log line.
        if (writer->Refused() && brokenAs.load(std::memory_order_acquire) != Broken::QueueFull) {
            eng::Log::Error("received queue full (" + std::to_string(queue->Size()) + " frames, " +
                            std::to_string(queue->Weight()) + " bytes): the game server sends faster than it is handled");
            brokenAs.store(Broken::QueueFull, std::memory_order_release);
        }
        // With 7 frames cut and bytes left over this is 8, and it stays 8 until that frame is
        // complete.
        partial.store(cutter->Buffered() > 0 ? cutter->FramesCut() + 1 : 0, std::memory_order_release);
        // Tested before fed, so a read that fails both ways is reported as QueueFull.
        if (brokenAs.load(std::memory_order_acquire) == Broken::QueueFull)
            return false;
        if (fed)
            return true;
        eng::Log::Error("receive stream refused, closing the connection: " + cutter->Error());
        brokenAs.store(Broken::BadHeader, std::memory_order_release);
        return false;
    };
    auto onEnd = [this](ReceiveThread::End end, const std::string& error) {
        if (end == ReceiveThread::End::ClosedByPeer) {
            size_t held = cutter->Buffered();
            if (held > 0)
                eng::Log::Warning("connection closed by the server inside a frame (" + std::to_string(held) +
                                  " bytes of it held, body length " + std::to_string(cutter->PendingBodyLength()) +
                                  ")");
            else
                eng::Log::Info("connection closed by the server");
        } else if (end == ReceiveThread::End::ReadFailed) {
            eng::Log::Error("receive failed: " + error);
        }
        queue->Notify();
    };
    // Made last, because the lambdas use the writer and the cutter.
    thread = std::make_unique<ReceiveThread>(std::move(socket), BUFFER_SIZE, std::move(sink), std::move(onEnd),
                                             std::move(target));
}

// Stops the thread while the members its callbacks use through this still exist.
FrameStream::~FrameStream() { thread->Stop(); }

} // namespace Devozaz
