#pragma once
// A background thread that reads a connected socket and hands every chunk of bytes to a sink. It
// runs until the peer closes, the socket is closed (from any thread), a read fails, or the sink
// refuses the stream; in the last case it closes the socket so the owner sees it as disconnected.
// Destroying the object closes the socket and joins the thread.
#include "engine/net/TcpSocket.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace eng::net {

class ReceiveThread {
public:
    enum class End { Running, ClosedByPeer, ClosedLocally, ReadFailed, Refused };

    // Called on the receive thread with each chunk read; false stops the stream for good.
    using Sink = std::function<bool(std::span<const uint8_t>)>;
    // Called once on the receive thread when the loop ends, after the last Sink call.
    using EndHandler = std::function<void(End, const std::string& error)>;
    // Called on the receive thread before each read: where it puts the bytes (at most readSize of
    // them), so that the sink's reader keeps them where they were read. Without one the thread
    // reads into a buffer of its own.
    using Target = std::function<std::span<uint8_t>()>;

    ReceiveThread(std::shared_ptr<TcpSocket> socket, size_t readSize, Sink sink, EndHandler onEnd = {},
                  Target target = {});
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
    Sink sink;
    EndHandler onEnd;
    Target target;
    mutable std::mutex mutex;
    mutable std::condition_variable endedChanged;
    End end = End::Running;
    std::string error;
    std::thread thread;
};

} // namespace eng::net
