#pragma once
// The receive side of one game connection: a background thread reads the socket, cuts the bytes
// into frames and appends them to the received queue, the only structure it shares with the main
// thread. A stream error (a negative body length) closes the socket, so the main thread sees the
// connection as lost at its next send. Destroying the stream closes the socket and joins the thread.
#include "engine/net/FrameQueue.h"
#include "engine/net/ReceiveThread.h"
#include "engine/net/TcpSocket.h"
#include "src/net/FrameCutter.h"
#include "src/net/ReceiveParse.h"

#include <chrono>
#include <memory>

namespace Devozaz {

using ReceiveQueue = eng::net::FrameQueue<ReceiveParse>;

class FrameStream {
public:
    static constexpr size_t BUFFER_SIZE = 131072; // one socket read

    FrameStream(std::shared_ptr<eng::net::TcpSocket> socket, std::shared_ptr<ReceiveQueue> queue);
    ~FrameStream();
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    void Stop() { thread->Stop(); }
    bool Running() const { return thread->Running(); }
    eng::net::ReceiveThread::End Ended() const { return thread->Ended(); }
    // Blocks until the stream has ended or timeout passes (tools and tests on loopback).
    bool WaitEnded(std::chrono::milliseconds timeout) const { return thread->WaitEnded(timeout); }

private:
    std::shared_ptr<ReceiveQueue> queue;
    // Used only on the receive thread while it runs.
    std::unique_ptr<FrameCutter> cutter;
    std::unique_ptr<eng::net::ReceiveThread> thread;
};

} // namespace Devozaz
