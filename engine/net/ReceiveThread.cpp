/*
 * Reads a socket on a thread of its own and passes each chunk to a sink until the stream ends.
 * Each return from the loop goes through Finish, which runs the end handler first and then
 * publishes the reason under the mutex, so a thread woken in WaitEnded finds the handler already
 * done. Stop ends a blocked read by closing the socket and then joins.
 */
#include "engine/net/ReceiveThread.h"

#include "engine/net/NetWait.h"

#include <algorithm>
#include <vector>

namespace eng::net {

ReceiveThread::ReceiveThread(std::shared_ptr<TcpSocket> socket_, size_t readSize, Sink sink_, EndHandler onEnd_,
                             Target target_)
    : socket(std::move(socket_)), sink(std::move(sink_)), onEnd(std::move(onEnd_)), target(std::move(target_)) {
    // Started last, once the members the loop uses have been initialised.
    thread = std::thread([this, readSize] { Run(readSize); });
}

ReceiveThread::~ReceiveThread() { Stop(); }

void ReceiveThread::Stop() {
    if (socket)
        socket->Close();
    // The sink or the end handler may call Stop on the receive thread itself, which cannot join
    // itself.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

void ReceiveThread::Run(size_t readSize) {
    // Without a target, one read buffer per connection, allocated once.
    std::vector<uint8_t> own(target ? 0 : std::max<size_t>(readSize, 1));
    while (socket && socket->Connected()) {
        std::span<uint8_t> buffer = own;
        if (target) {
            buffer = target();
            if (readSize > 0 && buffer.size() > readSize)
                buffer = buffer.first(readSize);
        }
        std::string readError;
        std::ptrdiff_t n = socket->Receive(buffer, &readError);
        if (n == 0) {
            Finish(End::ClosedByPeer, readError);
            return;
        }
        if (n < 0) {
            // Receive gives -1 both for a local close and for a failure; Closed tells which it
            // was.
            Finish(socket->Closed() ? End::ClosedLocally : End::ReadFailed, readError);
            return;
        }
        const bool taken = sink(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
        NetWait::Arrived();
        if (!taken) {
            socket->Close();
            Finish(End::Refused, "stream refused by its reader");
            return;
        }
    }
    Finish(End::ClosedLocally, "socket closed");
}

void ReceiveThread::Finish(End how, std::string text) {
    NetWait::Arrived(); // nothing more will come
    // Called without the mutex, so the handler may call Ended or Error; at that point they still
    // give Running and an empty text.
    if (onEnd)
        onEnd(how, text);
    {
        std::lock_guard lock(mutex);
        end = how;
        error = std::move(text);
    }
    endedChanged.notify_all();
}

bool ReceiveThread::Running() const {
    std::lock_guard lock(mutex);
    return end == End::Running;
}

ReceiveThread::End ReceiveThread::Ended() const {
    std::lock_guard lock(mutex);
    return end;
}

std::string ReceiveThread::Error() const {
    std::lock_guard lock(mutex);
    return error;
}

bool ReceiveThread::WaitEnded(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return endedChanged.wait_for(lock, timeout, [&] { return end != End::Running; });
}

} // namespace eng::net
