#pragma once
// One received frame: the 8-byte header (body length, message id, account id, big-endian) read on
// construction, then the body's fields served in order from a read position.
//
// Every frame cut from the stream reads as if 32 zero bytes followed it, so a handler that reads up
// to 32 bytes past the end of the body gets zeros (an optional trailing field the server left out
// reads as 0, a missing string as empty). A read beyond that tail, a string with a negative byte
// count and a list count larger than the body can hold throw FrameReadError: it ends the handler
// that read, never the connection.
//
// A frame either holds its bytes (receiveSave, with the zero tail) or views a frame where the
// connection cut it, in the block of received bytes, with the next frame behind it: reads stop at
// the body's end there, and the rare read past it first takes the frame's own zero-tailed copy. The
// block stays as long as the frame's record is queued or held (see eng::net::ByteBlock); a frame
// that outlives that must take its own copy first (Unqueued).
#include "engine/net/ByteBlock.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

class FrameReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReceiveParse {
public:
    static constexpr int32_t HeaderSize = 8;
    static constexpr int32_t TailSize = 32;
    // A frame with a body under 256 bytes, with its tail: what a frame's storage holds at least.
    static constexpr size_t OrdinaryFrameBytes = HeaderSize + 256 + TailSize;

    // Keeps receive as the frame's bytes (header first) and reads the header; throws
    // FrameReadError when it is shorter than a header.
    explicit ReceiveParse(std::vector<uint8_t> receive);
    // An empty frame to be filled by Assign or View.
    ReceiveParse() = default;
    // A copy holds its own bytes, whatever the original points into.
    ReceiveParse(const ReceiveParse& other) { *this = other; }
    ReceiveParse& operator=(const ReceiveParse& other);
    // Copies one whole frame and appends the zero tail; into reuse when given (its storage is kept,
    // so a frame no larger than one it held before costs no allocation).
    static std::shared_ptr<ReceiveParse> FromFrame(std::span<const uint8_t> frame,
                                                   std::shared_ptr<ReceiveParse> reuse = nullptr);
    // Holds a copy of one whole frame with the zero tail, in the storage it already has, and reads
    // its header; throws FrameReadError when it is shorter than a header. Inline for a frame that
    // fits the storage, as every received frame is refilled into its queue slot this way.
    void Assign(std::span<const uint8_t> frame) {
        const size_t total = frame.size() + TailSize;
        if (frame.size() < static_cast<size_t>(HeaderSize) || total > receiveSave.capacity()) [[unlikely]] {
            AssignNew(frame);
            return;
        }
        // Within the capacity: sizing allocates nothing (only what a longer frame than the last
        // adds is zero-filled); then copied and zero-tailed in place.
        receiveSave.resize(total);
        uint8_t* to = receiveSave.data();
        std::memcpy(to, frame.data(), frame.size());
        std::memset(to + frame.size(), 0, TailSize);
        frameBytes = to;
        limit = readable = static_cast<uint32_t>(total);
        block = nullptr;
        // The header is known to be there: read without the per-field bounds checks, and from the
        // bytes given rather than the copy just written, which would wait for the copy's stores.
        const uint8_t* h = frame.data();
        const auto bodyLength = static_cast<int16_t>(static_cast<uint16_t>((h[0] << 8) | h[1]));
        protocolID = static_cast<int16_t>(static_cast<uint16_t>((h[2] << 8) | h[3]));
        userId = static_cast<int32_t>((uint32_t{h[4]} << 24) | (uint32_t{h[5]} << 16) | (uint32_t{h[6]} << 8) | h[7]);
        length = bodyLength + HeaderSize;
        point = HeaderSize;
    }

    // Points at one whole frame (header first, at least a header long) inside from, read where it
    // lies; from must hold at least TailSize bytes behind it. Whatever it viewed before is dropped;
    // its own storage is kept for a later copy.
    void View(const uint8_t* frame, uint32_t size, eng::net::ByteBlock* from) {
        const uint8_t* h = frame;
        protocolID = static_cast<int16_t>(static_cast<uint16_t>((h[2] << 8) | h[3]));
        userId = static_cast<int32_t>((uint32_t{h[4]} << 24) | (uint32_t{h[5]} << 16) | (uint32_t{h[6]} << 8) | h[7]);
        length = static_cast<int32_t>(size);
        point = HeaderSize;
        frameBytes = frame;
        limit = size;
        readable = size + TailSize;
        block = from;
    }
    // Called as the frame's record leaves the queue (by the queue, under its lock) or as the
    // connection lets go of a frame a handler kept: a frame still held elsewhere (shared) takes its
    // own copy first; then it no longer points into the block.
    void Unqueued(bool shared) {
        if (!block)
            return;
        if (shared && frameBytes != receiveSave.data())
            Own();
        block = nullptr;
    }
    // The frame's bytes, header first (no more than it holds).
    std::span<const uint8_t> Frame() const {
        return {frameBytes, std::min(static_cast<size_t>(std::max(length, 0)), static_cast<size_t>(limit))};
    }

    // Back to the start of the body.
    void Reset() { point = HeaderSize; }

    // The small fields are read inline: a handler reads several of them per message.
    uint8_t getByte() { return *Take(1); }
    int16_t getShort() {
        const uint8_t* p = Take(2);
        return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
    }
    int32_t getInt() {
        const uint8_t* p = Take(4);
        const uint32_t v = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
        return static_cast<int32_t>(v);
    }
    int64_t getLong();
    float getFloat();
    // A 16-bit byte count, then that many UTF-8 bytes; invalid sequences become U+FFFD.
    std::string getString();
    // The same field as getString, as a view for a value that is used at once: it points into the
    // frame (or, when the bytes are not valid UTF-8, at a scrubbed copy that the next call
    // replaces) and is valid only while the handler runs.
    std::string_view getStringView() {
        std::span<const uint8_t> bytes = StringBytes();
        std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return AsciiInPlace(bytes) ? raw : CheckedView(raw);
    }

    // Checks a count read from this body before anything is allocated or looped over: it must not
    // be negative and count elements of at least minElementBytes each must fit in the body bytes
    // left behind the read position. Returns the count; throws FrameReadError otherwise.
    int32_t CheckCount(int64_t count, int32_t minElementBytes = 1) const;
    // Body bytes left behind the read position (0 once the position is at or past the end).
    int32_t BodyRemaining() const;
    // True once a read took bytes from the zero tail behind the body: a reply that must not be
    // cut short is refused on it, where an optional trailing field would have read as 0.
    bool ReadPastBody() const { return point > length; }

    std::vector<uint8_t> receiveSave; // the frame followed by its zero tail, when it holds its bytes
    int32_t point = HeaderSize;       // read position, an offset into receiveSave
    int32_t length = 0;               // header's body length + 8
    int16_t protocolID = 0;
    int32_t userId = 0;

private:
    // The bytes of the next field, advancing past them; inline, as every field read takes it.
    const uint8_t* Take(int32_t width) {
        // One compare for both refusals: a negative position reads as 2^31 or more, past any frame.
        // The same unsigned position addresses the bytes, so it is widened once.
        const size_t at = static_cast<uint32_t>(point);
        if (at + static_cast<size_t>(width) > limit) [[unlikely]]
            return TakePast(width);
        point += width;
        return frameBytes + at;
    }
    // A read past limit: on a frame pointing into its block, taken again from its own zero-tailed
    // copy; otherwise refused.
    [[gnu::noinline]] const uint8_t* TakePast(int32_t width);
    // Copies the frame it points at into receiveSave with the zero tail, and reads from there.
    void Own();
    // Assign for a frame shorter than a header (refused) or larger than the storage (grown first).
    [[gnu::noinline]] void AssignNew(std::span<const uint8_t> frame);
    [[noreturn]] void PastTheEnd(int32_t width) const;
    [[noreturn]] void NegativeCount(int16_t n, int32_t at) const;
    void ReadHeader();
    // A string field's bytes; inline, as every string read takes it, with the refusal out of line.
    std::span<const uint8_t> StringBytes() {
        const int32_t at = point;
        const int16_t n = getShort();
        if (n < 0)
            NegativeCount(n, at);
        if (n == 0)
            return {};
        const uint8_t* p = Take(n);
        return {p, static_cast<size_t>(n)};
    }

    // True for a string of at most AsciiInPlaceMax bytes, all ASCII, whose last 16-byte block lies
    // within the frame (a body's strings do: the zero tail follows): a few loads and a mask, where
    // most texts end. False sends the string to the full check.
    static constexpr size_t AsciiInPlaceMax = 256;
    bool AsciiInPlace(std::span<const uint8_t> bytes) const {
#if defined(__SSE2__)
        const size_t n = bytes.size();
        if (n == 0)
            return true;
        const size_t at = static_cast<size_t>(bytes.data() - frameBytes);
        auto load = [p = bytes.data()](size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
        auto first = [](__m128i v, size_t count) {
            return static_cast<unsigned>(_mm_movemask_epi8(v)) & ((1u << count) - 1);
        };
        if (n <= 16)
            return at + 16 <= readable && first(load(0), n) == 0;
        if (n > AsciiInPlaceMax || at + ((n + 15) & ~size_t{15}) > readable)
            return false;
        // Sixty-four bytes at a time, then sixteen, then the last block masked to the string.
        __m128i any = _mm_setzero_si128();
        size_t k = 0;
        for (; n - k > 64; k += 64)
            any = _mm_or_si128(_mm_or_si128(any, _mm_or_si128(load(k), load(k + 16))),
                               _mm_or_si128(load(k + 32), load(k + 48)));
        for (; n - k > 16; k += 16)
            any = _mm_or_si128(any, load(k));
        return (static_cast<unsigned>(_mm_movemask_epi8(any)) | first(load(k), n - k)) == 0;
#else
        return bytes.empty();
#endif
    }
    // The full check of a string view: the bytes themselves when valid UTF-8, else a scrubbed copy.
    std::string_view CheckedView(std::string_view raw);

    std::string scrubbed; // getStringView's copy of a string that is not valid UTF-8

    const uint8_t* frameBytes = nullptr; // the frame: in receiveSave or in block
    uint32_t limit = 0;                  // bytes from frameBytes that reads may take
    uint32_t readable = 0;               // bytes from frameBytes that may be loaded (a wide load's reach)
    eng::net::ByteBlock* block = nullptr; // the block frameBytes points into, while queued or held
};

// Decodes bytes as UTF-8, replacing each ill-formed sequence with U+FFFD.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

} // namespace Devozaz
