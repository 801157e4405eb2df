#pragma once
// A background thread that reads a connected socket and hands every chunk of bytes to a sink. It
// runs until the peer closes, the socket is closed (from any thread), a read fails, or the sink
// refuses the stream; in the last case it closes the socket so the owner sees it as disconnected.
// Destroying the object closes the socket and joins the thread.
//
// Each read lands in a shared, counted block, which the sink may hold on to (a reader of frames in
// place holds it once a frame): a block is read into again only once nobody else holds it, and a
// new one is made while every block made so far is held.
#include "engine/net/ReadBlock.h"
#include "engine/net/TcpSocket.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace eng::net {

class ReceiveThread {
public:
    enum class End { Running, ClosedByPeer, ClosedLocally, ReadFailed, Refused };

    // Each read's block holds ReadBlockSlack bytes behind the largest read, which a reader that
    // looks 16 bytes at a time may load (not read).
    static constexpr size_t ReadBlockSlack = 64;
    // Called on the receive thread with each chunk read; false stops the stream for good.
    using Sink = std::function<bool(std::span<const uint8_t>)>;
    // As Sink, with the block the chunk lies at the start of, which the sink may hold (ReadBlock::Hold)
    // for as long as it reads there.
    using BlockSink = std::function<bool(std::span<const uint8_t>, ReadBlock&)>;
    // Called once on the receive thread when the loop ends, after the last Sink call.
    using EndHandler = std::function<void(End, const std::string& error)>;

    ReceiveThread(std::shared_ptr<TcpSocket> socket, size_t readSize, Sink sink, EndHandler onEnd = {});
    ReceiveThread(std::shared_ptr<TcpSocket> socket, size_t readSize, BlockSink sink, EndHandler onEnd = {});
    ~ReceiveThread();
    ReceiveThread(const ReceiveThread&) = delete;
    ReceiveThread& operator=(const ReceiveThread&) = delete;

    // Closes the socket and waits for the thread to end.
    void Stop();

    bool Running() const;
    End Ended() const;
    std::string Error() const;
    // Blocks until the loop has ended or timeout passes (tools and tests on loopback).
    bool WaitEnded(std::chrono::milliseconds timeout) const;

private:
    void Run(size_t readSize);
    void Finish(End end, std::string error);

    std::shared_ptr<TcpSocket> socket;
    BlockSink sink;
    EndHandler onEnd;
    mutable std::mutex mutex;
    mutable std::condition_variable endedChanged;
    End end = End::Running;
    std::string error;
    std::thread thread;
};

} // namespace eng::net
