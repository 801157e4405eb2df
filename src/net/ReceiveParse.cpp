/*
 * Carries the slower half of reading a frame: filling its storage, giving a viewed frame its own
 * copy, decoding the wider and text fields, and refusing bad reads. The inline readers move one
 * offset, point, through frameBytes and come here when a read would cross limit. Because point is
 * an offset and not a pointer, the bytes can move under a half-read frame and reading goes on
 * where it was. Refusals throw FrameReadError.
 */
#include "src/net/ReceiveParse.h"

#include <algorithm>
#include <cstring>

#include "engine/util/Text.h"

namespace Devozaz {
std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    return eng::Utf8Scrub(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// No zero tail is appended here, so a read past the bytes handed in throws at once instead of
// giving zeros.
ReceiveParse::ReceiveParse(std::vector<uint8_t> receive) : receiveSave(std::move(receive)) { ReadHeader(); }

void ReceiveParse::ReadHeader() {
    frameBytes = receiveSave.data();
    limit = readable = static_cast<uint32_t>(receiveSave.size());
    block = nullptr;
    if (receiveSave.size() < static_cast<size_t>(HeaderSize))
        throw FrameReadError("frame of " + std::to_string(receiveSave.size()) + " bytes is shorter than its header");
    // The header goes through the ordinary checked reads, which need frameBytes and limit set
    // above and leave point at 8, the body's start.
    point = 0;
    int16_t bodyLength = getShort();
    protocolID = getShort();
    userId = getInt();
    length = bodyLength + HeaderSize;
}

void ReceiveParse::AssignNew(std::span<const uint8_t> frame) {
    const size_t total = frame.size() + TailSize;
    if (frame.size() >= static_cast<size_t>(HeaderSize)) {
        // Room for any ordinary frame at once, so a reused frame never grows for one.
        receiveSave.reserve(std::max(total, OrdinaryFrameBytes));
        // With the capacity grown, Assign takes its in-place path and does not come back here.
        Assign(frame);
        return;
    }
    receiveSave.assign(total, 0);
    if (!frame.empty())
        std::memcpy(receiveSave.data(), frame.data(), frame.size());
    ReadHeader(); // refuses it
}

std::shared_ptr<ReceiveParse> ReceiveParse::FromFrame(std::span<const uint8_t> frame,
                                                      std::shared_ptr<ReceiveParse> reuse) {
    if (!reuse)
        reuse = std::make_shared<ReceiveParse>();
    reuse->Assign(frame);
    return reuse;
}

ReceiveParse& ReceiveParse::operator=(const ReceiveParse& other) {
    if (this == &other)
        return *this;
    const std::span<const uint8_t> frame = other.Frame();
    // A frame holding its own bytes is copied tail and all; behind a viewed one lies other data,
    // so just its own bytes are taken and a zero tail is added.
    if (other.frameBytes == other.receiveSave.data() || frame.empty()) {
        receiveSave = other.receiveSave;
    } else {
        receiveSave.assign(frame.begin(), frame.end());
        receiveSave.resize(frame.size() + TailSize, 0);
    }
    frameBytes = receiveSave.data();
    limit = readable = static_cast<uint32_t>(receiveSave.size());
    block = nullptr;
    point = other.point;
    length = other.length;
    protocolID = other.protocolID;
    userId = other.userId;
    return *this;
}

void ReceiveParse::Own() {
    const size_t n = limit; // a view's limit is its frame's size
    if (receiveSave.capacity() < n + TailSize)
        receiveSave.reserve(std::max(n + TailSize, OrdinaryFrameBytes));
    receiveSave.assign(frameBytes, frameBytes + n);
    receiveSave.resize(n + TailSize, 0);
    frameBytes = receiveSave.data();
    limit = readable = static_cast<uint32_t>(receiveSave.size());
}

const uint8_t* ReceiveParse::TakePast(int32_t width) {
    // Only a frame read where it lies stops at its body's end: with its own copy the zero tail
    // behind the body reads as usual.
    if (frameBytes != receiveSave.data() && block) {
        // Own makes frameBytes equal receiveSave.data(), so the repeated Take either fits or
        // throws and cannot copy again. A 12-byte view read by getInt at 12 gets limit 44 and
        // returns 0; a getLong at 40 would need 48 and throws.
        Own();
        return Take(width);
    }
    PastTheEnd(width);
}

void ReceiveParse::PastTheEnd(int32_t width) const {
    // Take has not advanced point yet, so the text names where the refused read began.
    throw FrameReadError("read of " + std::to_string(width) + " bytes at " + std::to_string(point) +
                         " runs past message " + std::to_string(protocolID) + " of " + std::to_string(length) +
                         " bytes");
}

int64_t ReceiveParse::getLong() {
    const uint8_t* p = Take(8);
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
        v = (v << 8) | p[k];
    return static_cast<int64_t>(v);
}

float ReceiveParse::getFloat() {
    uint32_t bits = static_cast<uint32_t>(getInt());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void ReceiveParse::NegativeCount(int16_t n, int32_t at) const {
    throw FrameReadError("string count " + std::to_string(n) + " at " + std::to_string(at) + " of message " +
                         std::to_string(protocolID) + " is negative");
}

std::string ReceiveParse::getString() {
    std::span<const uint8_t> bytes = StringBytes();
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Valid texts (nearly all) are copied as they are; only the others are walked to be scrubbed.
    if (AsciiInPlace(bytes) || eng::IsValidUtf8(raw))
        return std::string(raw);
    return DecodeUtf8(bytes);
}

std::string_view ReceiveParse::CheckedView(std::string_view raw) {
    if (eng::IsValidUtf8(raw))
        return raw;
    // Kept in a member because the returned view needs an owner; a view of an earlier ill-formed
    // string dies here.
    scrubbed = eng::Utf8Scrub(raw);
    return scrubbed;
}

int32_t ReceiveParse::BodyRemaining() const {
    int32_t end = length;
    // A header may announce more bytes than are held.
    if (static_cast<size_t>(end) > limit)
        end = static_cast<int32_t>(limit);
    return point >= end ? 0 : end - point;
}

int32_t ReceiveParse::CheckCount(int64_t count, int32_t minElementBytes) const {
    int64_t each = minElementBytes < 1 ? 1 : minElementBytes;
    int64_t left = BodyRemaining();
    // Dividing instead of multiplying keeps a huge count from overflowing. With 10 bytes left and
    // 4 per element, 2 passes and 3 is refused; a count of 0 passes even at the body's end.
    if (count < 0 || count > left / each)
        throw FrameReadError("count " + std::to_string(count) + " at " + std::to_string(point) + " of message " +
                             std::to_string(protocolID) + " does not fit the " + std::to_string(left) +
                             " bytes left");
    return static_cast<int32_t>(count);
}

} // namespace Devozaz
