#pragma once
// Cuts a byte stream into frames. Bytes arrive in chunks of any size (a header split across reads,
// many frames in one read, one byte at a time); every complete frame is copied out with its zero
// tail as a ReceiveParse and handed to the emitter. Only the header is parsed here.
//
// Spent frames handed back (GiveSpare) are filled with the next frame instead of a new one, so
// steady traffic of ordinary frames allocates nothing per frame.
//
// Whole frames are cut straight from the bytes given; only a frame split across chunks is gathered
// in the buffer, and only its own bytes are copied there, after the unread tail has been moved to
// the front, so the buffer never holds more than one unfinished frame and steady traffic cannot
// run past its end. A negative body length cannot be resynchronised: the stream is refused for
// good.
//
// The connection's way (a FrameWriter) copies nothing and makes nothing per frame: the bytes are
// read into blocks the received queue keeps (ReadTarget, Arrived), one read behind the other, and
// each frame is queued as a record of where it lies. Only a frame left unfinished at the end of a
// block is moved to the start of the next one.
#include "src/net/ReceiveParse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Devozaz {

class FrameWriter;

class FrameCutter {
public:
    static constexpr size_t BUFFER_SIZE_MAX = 1048576;

    using Emit = std::function<void(std::shared_ptr<ReceiveParse>)>;

    explicit FrameCutter(Emit emit, size_t capacity = BUFFER_SIZE_MAX);
    // Records each frame in the connection's received queue through writer instead of handing out
    // a ReceiveParse: called directly, once a frame.
    // blockBytes: the size of each block the bytes are read into (at least BlockBytesMin).
    explicit FrameCutter(FrameWriter& writer, size_t blockBytes = BlockBytesMin);
    ~FrameCutter();
    FrameCutter(const FrameCutter&) = delete;
    FrameCutter& operator=(const FrameCutter&) = delete;

    // Appends bytes and emits every frame they complete. False once the stream is refused.
    bool Feed(std::span<const uint8_t> bytes);

    // With a FrameWriter: where the next read may put its bytes (never empty), then Arrived with
    // how many it put there, which places every frame they complete. False once the stream is
    // refused.
    std::span<uint8_t> ReadTarget() {
        if (!block || blockBytes - filled < ReadRoomMin) [[unlikely]]
            NextBlock();
        return {block->bytes.get() + filled, blockBytes - filled};
    }
    bool Arrived(size_t n);

    // Spent frames the next frames are cut into (while none is held, a new frame is made).
    void GiveSpare(std::shared_ptr<ReceiveParse> spare) {
        if (spare)
            spares.push_back(std::move(spare));
    }
    // Takes every frame of spent (which is emptied).
    void GiveSpares(std::vector<std::shared_ptr<ReceiveParse>>& spent);

    bool Failed() const { return failed; }
    // Frames cut so far, emitted or dropped.
    uint64_t FramesCut() const { return framesCut; }
    const std::string& Error() const { return error; }
    // Bytes held that do not yet form a whole frame.
    size_t Buffered() const { return writer ? filled - cutAt : static_cast<size_t>(W - (S >= 0 ? S : R)); }
    // Body length announced by a header whose frame has not fully arrived, or -1.
    int32_t PendingBodyLength() const;

    // A read is offered at least ReadRoomMin bytes: past it a new block is taken. Blocks are large
    // enough that the unfinished frame moved to a new one leaves that much and more; small enough
    // that the two a steady stream alternates between stay in a core's cache.
    static constexpr size_t ReadRoomMin = 65536;
    static constexpr size_t BlockBytesMin = 131072;

private:
    // Publishes what was placed, retires the block and takes the next, the unfinished frame moved
    // to its start.
    void NextBlock();
    void Compact();
    bool Cut();
    // Cuts the whole frames at the front of bytes without copying them first; the bytes used, or
    // -1 once the stream is refused.
    int64_t CutInPlace(std::span<const uint8_t> bytes);
    template <class Each>
    int64_t CutEach(std::span<const uint8_t> bytes, Each each) {
        size_t at = 0;
        while (bytes.size() - at >= static_cast<size_t>(ReceiveParse::HeaderSize)) {
            int16_t bodyLength = 0;
            if (!BodyLength(bytes.data() + at, bodyLength))
                return -1;
            const size_t end = at + ReceiveParse::HeaderSize + static_cast<size_t>(bodyLength);
            if (end > bytes.size())
                break;
            each(bytes.subspan(at, end - at));
            at = end;
        }
        return static_cast<int64_t>(at);
    }
    // The header's body length; false (the stream refused) when it is negative.
    bool BodyLength(const uint8_t* header, int16_t& bodyLength) {
        bodyLength = static_cast<int16_t>(static_cast<uint16_t>((header[0] << 8) | header[1]));
        return bodyLength >= 0 || NegativeLength(header, bodyLength);
    }
    // Refuses the stream for a header announcing a negative body length; always false.
    bool NegativeLength(const uint8_t* header, int16_t bodyLength);
    void Hand(std::span<const uint8_t> frame);

    Emit emit;
    FrameWriter* writer = nullptr;
    // With a writer: the block read into, its size (a tail of zeros' room is kept behind it), the
    // bytes read into it and the start of the first frame not yet cut.
    eng::net::ByteBlock* block = nullptr;
    size_t blockBytes = 0;
    size_t filled = 0;
    size_t cutAt = 0;
    // Without one: the frame being gathered.
    std::vector<uint8_t> buffer;
    // W: bytes held; R: parse position; S: start of the frame whose header was read (-1 none);
    // E: end of that frame.
    int64_t W = 0, R = 0, S = -1, E = 0;
    bool failed = false;
    std::string error;
    uint64_t framesCut = 0;
    std::vector<std::shared_ptr<ReceiveParse>> spares;
};

} // namespace Devozaz
