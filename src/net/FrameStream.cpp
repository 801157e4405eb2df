#include "src/net/FrameStream.h"

#include "engine/core/Log.h"

#include <string>

namespace Devozaz {

using eng::net::ReceiveThread;

FrameStream::FrameStream(std::shared_ptr<eng::net::TcpSocket> socket, std::shared_ptr<ReceiveQueue> queue_)
    : queue(std::move(queue_)) {
    cutter = std::make_unique<FrameCutter>([q = queue](std::shared_ptr<ReceiveParse> frame) { q->Push(std::move(frame)); });
    auto sink = [this](std::span<const uint8_t> bytes) {
        if (cutter->Feed(bytes))
            return true;
        eng::Log::Error("receive stream refused, closing the connection: " + cutter->Error());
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
    thread = std::make_unique<ReceiveThread>(std::move(socket), BUFFER_SIZE, std::move(sink), std::move(onEnd));
}

FrameStream::~FrameStream() { thread->Stop(); }

} // namespace Devozaz
