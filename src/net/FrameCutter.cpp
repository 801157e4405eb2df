#include "src/net/FrameCutter.h"

#include "engine/core/Log.h"
#include "src/net/FrameStream.h"

#include <algorithm>
#include <cstring>

namespace Devozaz {
namespace {

// Room for the largest frame (8 + 32767) with space to spare for a chunk behind it.
constexpr size_t MinCapacity = 65536;

} // namespace

FrameCutter::FrameCutter(Emit emit_, size_t capacity)
    : emit(std::move(emit_)), buffer(std::max(capacity, MinCapacity)) {}

FrameCutter::FrameCutter(FrameWriter& writer_, size_t capacity)
    : writer(&writer_), buffer(std::max(capacity, MinCapacity)) {}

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

void FrameCutter::GiveSpares(std::vector<std::shared_ptr<ReceiveParse>>& spent) {
    for (auto& s : spent)
        GiveSpare(std::move(s));
    spent.clear();
}

bool FrameCutter::Feed(std::span<const uint8_t> bytes) {
    if (failed)
        return false;
    while (!bytes.empty()) {
        if (Buffered() == 0) {
            // Nothing held: whole frames are cut straight from the bytes; only an unfinished one
            // at their end is copied.
            W = R = E = 0;
            S = -1;
            const int64_t used = CutInPlace(bytes);
            if (used < 0)
                return false;
            bytes = bytes.subspan(static_cast<size_t>(used));
            if (bytes.empty())
                break;
        }
        Compact();
        // After compaction at most one unfinished frame is held, so there is always room. Only
        // what completes its header or its body is copied: the frames behind it are cut in place.
        const int64_t want = S >= 0 ? E - W : ReceiveParse::HeaderSize - (W - R);
        size_t take = std::min({buffer.size() - static_cast<size_t>(W), bytes.size(), static_cast<size_t>(want)});
        std::memcpy(buffer.data() + W, bytes.data(), take);
        W += static_cast<int64_t>(take);
        bytes = bytes.subspan(take);
        if (!Cut())
            return false;
    }
    return true;
}

bool FrameCutter::NegativeLength(const uint8_t* header, int16_t bodyLength) {
    const auto id = static_cast<int16_t>(static_cast<uint16_t>((header[2] << 8) | header[3]));
    error = "frame header of message " + std::to_string(id) + " announces a negative body length " +
            std::to_string(bodyLength);
    failed = true;
    return false;
}

namespace {

// A frame handed out as a ReceiveParse, filled into a spare when one is kept; out of line, so that
// placing into the queue (the connection's way) stays a few instructions.
[[gnu::noinline]] void HandParsed(std::span<const uint8_t> frame, std::vector<std::shared_ptr<ReceiveParse>>& spares,
                                  const FrameCutter::Emit& emit) {
    std::shared_ptr<ReceiveParse> parsed;
    try {
        std::shared_ptr<ReceiveParse> into;
        if (!spares.empty()) {
            into = std::move(spares.back());
            spares.pop_back();
        }
        parsed = ReceiveParse::FromFrame(frame, std::move(into));
    } catch (const std::exception& e) {
        // This frame is lost; the stream itself is intact and goes on with the next one.
        eng::Log::Error(std::string("dropped a received frame: ") + e.what());
        return;
    }
    emit(std::move(parsed));
}

} // namespace

void FrameCutter::Hand(std::span<const uint8_t> frame) {
    ++framesCut;
    if (writer)
        writer->Place(frame);
    else
        HandParsed(frame, spares, emit);
}

int64_t FrameCutter::CutInPlace(std::span<const uint8_t> bytes) {
    // The connection's way gets a loop of its own, with the placing inline: it runs once a frame.
    return writer ? CutEach(bytes, [this](std::span<const uint8_t> frame) {
        ++framesCut;
        writer->Place(frame);
    })
                  : CutEach(bytes, [this](std::span<const uint8_t> frame) { Hand(frame); });
}

bool FrameCutter::Cut() {
    for (;;) {
        if (S < 0 && W - R >= ReceiveParse::HeaderSize) {
            S = R;
            int16_t bodyLength = 0;
            if (!BodyLength(buffer.data() + S, bodyLength))
                return false;
            E = S + ReceiveParse::HeaderSize + bodyLength;
            R = S + ReceiveParse::HeaderSize;
        }
        if (S < 0 || W < E)
            return true;
        std::span<const uint8_t> frame(buffer.data() + S, static_cast<size_t>(E - S));
        R = E;
        S = -1;
        Hand(frame);
    }
}

} // namespace Devozaz
