/*
 * Polls the game server's received frames on a thread of its own and calls the handler there, one
 * frame at a time. Stop waits for that thread to end, so the handler itself must not call it.
 */
#include "tools/sandbox/RoadWatcher.h"

#include <chrono>
#include <utility>

namespace sandbox {

RoadWatcher::RoadWatcher(GameServer& g, std::function<void(const ReceivedFrame&)> h) : game(g), handle(std::move(h)) {}

RoadWatcher::~RoadWatcher() { Stop(); }

void RoadWatcher::Start() {
    if (watcher.joinable()) return;
    stopping = false;
    // Counted here, not in the thread: a frame that arrives before the thread runs is still seen.
    const size_t seen = game.Received().size();
    watcher = std::thread([this, seen] { Watch(seen); });
}

void RoadWatcher::Stop() {
    stopping = true;
    if (watcher.joinable()) watcher.join();
}

void RoadWatcher::Watch(size_t seen) {
    while (!stopping) {
        // The time limit brings the loop back to the stop flag even when no frame comes.
        if (!game.WaitForReceived(seen + 1, std::chrono::milliseconds(50))) continue;
        // Works on a local copy. Frames that arrive while the handler runs wait for the next
        // round, because seen moves only to this copy's size.
        std::vector<ReceivedFrame> frames = game.Received();
        for (size_t i = seen; i < frames.size(); ++i) handle(frames[i]);
        seen = frames.size();
    }
}

int32_t RoadWatcher::IntOf(const nlohmann::json& o, const char* key, int32_t fallback) {
    return o.is_object() && o.contains(key) && o[key].is_number_integer() ? o[key].get<int32_t>() : fallback;
}

bool RoadWatcher::ReadByte(const std::vector<uint8_t>& b, size_t at, uint8_t& v) {
    if (at + 1 > b.size()) return false;
    v = b[at];
    return true;
}

bool RoadWatcher::ReadInt(const std::vector<uint8_t>& b, size_t at, int32_t& v) {
    if (at + 4 > b.size()) return false;
    // Each byte is widened to unsigned before its shift, so a high top byte does not run into a
    // sign bit. FF FF FF FE reads as -2.
    v = static_cast<int32_t>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                             uint32_t(b[at + 3]));
    return true;
}

Step RoadWatcher::Write(int16_t id, const std::vector<uint8_t>& body) {
    Step s;
    s.kind = Step::Kind::Write;
    s.bytes = FrameBytes::Frame(id, body);
    return s;
}

Step RoadWatcher::Refusal(int16_t awaited) {
    std::vector<uint8_t> b;
    FrameBytes::Short(b, 1);
    FrameBytes::Short(b, awaited);
    return Write(20000, b);
}

} // namespace sandbox
