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

FrameCutter::FrameCutter(FrameWriter& writer_, size_t blockBytes_)
    : writer(&writer_), blockBytes(std::max(blockBytes_, BlockBytesMin)) {}

FrameCutter::~FrameCutter() {
    if (writer && block)
        writer->NextBlock(block, 0);
}

int32_t FrameCutter::PendingBodyLength() const {
    if (!writer)
        return S >= 0 ? static_cast<int32_t>(E - S - ReceiveParse::HeaderSize) : -1;
    if (filled - cutAt < static_cast<size_t>(ReceiveParse::HeaderSize))
        return -1;
    const uint8_t* h = block->bytes.get() + cutAt;
    return static_cast<int16_t>(static_cast<uint16_t>((h[0] << 8) | h[1]));
}

void FrameCutter::NextBlock() {
    eng::net::ByteBlock* next = writer->NextBlock(block, blockBytes + ReceiveParse::TailSize);
    const size_t held = filled - cutAt;
    // The block given may be the one retired, when all its frames have gone: the moves overlap.
    if (held > 0)
        std::memmove(next->bytes.get(), block->bytes.get() + cutAt, held);
    block = next;
    filled = held;
    cutAt = 0;
}

bool FrameCutter::Arrived(size_t n) {
    if (failed)
        return false;
    filled += n;
    // Once a frame: the header read and the frame recorded where it lies. The loop keeps its state
    // and the writer's cursor in locals, which the records' stores would otherwise make it reload
    // on every frame.
    const size_t end = filled;
    const uint8_t* base = block->bytes.get();
    eng::net::ByteBlock* from = block;
    FrameWriter& into = *writer;
    FrameWriter::Cursor c = into.Begin();
    size_t at = cutAt;
    uint64_t cut = 0;
    bool fed = true;
    while (end - at >= static_cast<size_t>(ReceiveParse::HeaderSize)) {
        int16_t bodyLength = 0;
        if (!BodyLength(base + at, bodyLength)) {
            fed = false;
            break;
        }
        const size_t size = ReceiveParse::HeaderSize + static_cast<size_t>(bodyLength);
        if (size > end - at)
            break;
        ++cut;
        into.Place(c, base + at, size, from);
        at += size;
    }
    into.End(c, from);
    framesCut += cut;
    cutAt = at;
    return fed;
}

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
    if (writer) {
        // As a socket read would put them there.
        while (!bytes.empty()) {
            const std::span<uint8_t> to = ReadTarget();
            const size_t n = std::min(to.size(), bytes.size());
            std::memcpy(to.data(), bytes.data(), n);
            bytes = bytes.subspan(n);
            if (!Arrived(n))
                return false;
        }
        return true;
    }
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
    HandParsed(frame, spares, emit);
}

int64_t FrameCutter::CutInPlace(std::span<const uint8_t> bytes) {
    return CutEach(bytes, [this](std::span<const uint8_t> frame) { Hand(frame); });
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
