#include "src/net/ReceiveParse.h"

#include <algorithm>
#include <cstring>

#include "engine/util/Text.h"

namespace Devozaz {
std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    return eng::Utf8Scrub(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ReceiveParse::ReceiveParse(std::vector<uint8_t> receive) : receiveSave(std::move(receive)) {
    Owned();
    ReadHeader();
}

ReceiveParse& ReceiveParse::operator=(const ReceiveParse& other) {
    if (this == &other)
        return *this;
    if (other.data == other.receiveSave.data() || !other.data) {
        receiveSave = other.receiveSave;
    } else {
        // Read in place: the frame's bytes with a tail of its own.
        receiveSave.assign(other.data, other.data + other.limit);
        receiveSave.resize(other.limit + TailSize, 0);
    }
    LetGo();
    Owned();
    point = other.point;
    length = other.length;
    protocolID = other.protocolID;
    userId = other.userId;
    scrubbed = other.scrubbed;
    return *this;
}

ReceiveParse& ReceiveParse::operator=(ReceiveParse&& other) noexcept {
    if (this == &other)
        return *this;
    const bool own = other.data == other.receiveSave.data();
    receiveSave = std::move(other.receiveSave);
    LetGo();
    block = other.block;
    other.block = nullptr;
    if (own) {
        Owned();
    } else {
        data = other.data;
        limit = other.limit;
        loadEnd = other.loadEnd;
    }
    point = other.point;
    length = other.length;
    protocolID = other.protocolID;
    userId = other.userId;
    scrubbed = std::move(other.scrubbed);
    other.receiveSave.clear();
    other.Owned();
    return *this;
}

void ReceiveParse::CopyOut() {
    const size_t frameBytes = limit;
    const size_t total = frameBytes + TailSize;
    if (total > receiveSave.capacity())
        receiveSave.reserve(std::max(total, OrdinaryFrameBytes));
    receiveSave.resize(total);
    std::memcpy(receiveSave.data(), data, frameBytes);
    std::memset(receiveSave.data() + frameBytes, 0, TailSize);
    Owned();
}

void ReceiveParse::OwnBytes() {
    if (!block)
        return;
    if (data != receiveSave.data())
        CopyOut();
    LetGo();
}

const uint8_t* ReceiveParse::TakeBeyond(int32_t width) {
    if (block && data != receiveSave.data())
        CopyOut();
    if (size_t{static_cast<uint32_t>(point)} + static_cast<size_t>(width) > limit)
        PastTheEnd(width);
    const uint8_t* p = data + point;
    point += width;
    return p;
}

void ReceiveParse::ReadHeader() {
    if (receiveSave.size() < static_cast<size_t>(HeaderSize))
        throw FrameReadError("frame of " + std::to_string(receiveSave.size()) + " bytes is shorter than its header");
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
        Assign(frame);
        return;
    }
    receiveSave.assign(total, 0);
    if (!frame.empty())
        std::memcpy(receiveSave.data(), frame.data(), frame.size());
    LetGo();
    Owned();
    ReadHeader(); // refuses it
}

std::shared_ptr<ReceiveParse> ReceiveParse::FromFrame(std::span<const uint8_t> frame,
                                                      std::shared_ptr<ReceiveParse> reuse) {
    if (!reuse)
        reuse = std::make_shared<ReceiveParse>();
    reuse->Assign(frame);
    return reuse;
}

void ReceiveParse::PastTheEnd(int32_t width) const {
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
    scrubbed = eng::Utf8Scrub(raw);
    return scrubbed;
}

int32_t ReceiveParse::BodyRemaining() const {
    int32_t end = length;
    if (static_cast<size_t>(end) > limit)
        end = static_cast<int32_t>(limit);
    return point >= end ? 0 : end - point;
}

int32_t ReceiveParse::CheckCount(int64_t count, int32_t minElementBytes) const {
    int64_t each = minElementBytes < 1 ? 1 : minElementBytes;
    int64_t left = BodyRemaining();
    if (count < 0 || count > left / each)
        throw FrameReadError("count " + std::to_string(count) + " at " + std::to_string(point) + " of message " +
                             std::to_string(protocolID) + " does not fit the " + std::to_string(left) +
                             " bytes left");
    return static_cast<int32_t>(count);
}

} // namespace Devozaz
