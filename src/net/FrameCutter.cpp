#include "src/net/FrameCutter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace Devozaz {
namespace {

// Room for the largest frame (8 + 32767) with space to spare for a chunk behind it.
constexpr size_t MinCapacity = 65536;

} // namespace

FrameCutter::FrameCutter(Emit emit_, size_t capacity)
    : emit(std::move(emit_)), buffer(std::max(capacity, MinCapacity)) {}

void FrameCutter::Compact() {
    int64_t base = S >= 0 ? S : R;
    if (base == 0)
        return;
    int64_t held = W - base;
    if (held > 0)
        std::memmove(buffer.data(), buffer.data() + base, static_cast<size_t>(held));
    W -= base;
    R -= base;
    if (S >= 0) {
        S -= base;
        E -= base;
    }
}

bool FrameCutter::Feed(std::span<const uint8_t> bytes) {
    if (failed)
        return false;
    while (!bytes.empty()) {
        Compact();
        // After compaction at most one unfinished frame is held, so there is always room.
        size_t room = buffer.size() - static_cast<size_t>(W);
        size_t take = std::min(room, bytes.size());
        std::memcpy(buffer.data() + W, bytes.data(), take);
        W += static_cast<int64_t>(take);
        bytes = bytes.subspan(take);
        if (!Cut())
            return false;
    }
    return true;
}

bool FrameCutter::Cut() {
    for (;;) {
        if (S < 0 && W - R >= ReceiveParse::HeaderSize) {
            S = R;
            auto bodyLength = static_cast<int16_t>(static_cast<uint16_t>((buffer[S] << 8) | buffer[S + 1]));
            if (bodyLength < 0) {
                int16_t id = static_cast<int16_t>(static_cast<uint16_t>((buffer[S + 2] << 8) | buffer[S + 3]));
                error = "frame header of message " + std::to_string(id) + " announces a negative body length " +
                        std::to_string(bodyLength);
                failed = true;
                return false;
            }
            E = S + ReceiveParse::HeaderSize + bodyLength;
            R = S + ReceiveParse::HeaderSize;
        }
        if (S < 0 || W < E)
            return true;
        std::span<const uint8_t> frame(buffer.data() + S, static_cast<size_t>(E - S));
        R = E;
        S = -1;
        ++framesCut;
        std::shared_ptr<ReceiveParse> parsed;
        try {
            parsed = ReceiveParse::FromFrame(frame, std::move(spare));
        } catch (const std::exception& e) {
            // This frame is lost; the stream itself is intact and goes on with the next one.
            eng::Log::Error(std::string("dropped a received frame: ") + e.what());
            continue;
        }
        emit(std::move(parsed));
    }
}

} // namespace Devozaz
