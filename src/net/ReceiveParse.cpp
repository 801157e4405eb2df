#include "src/net/ReceiveParse.h"

#include <cstring>

namespace Devozaz {
namespace {

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when it is ill-formed; *consumed
// receives how many bytes the ill-formed prefix spans (its maximal subpart, at least 1).
size_t Utf8Sequence(std::span<const uint8_t> bytes, size_t i, size_t* consumed) {
    uint8_t lead = bytes[i];
    *consumed = 1;
    if (lead < 0x80)
        return 1;
    size_t need;
    uint8_t lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0)
            lo = 0xA0; // no overlong forms
        if (lead == 0xED)
            hi = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0)
            lo = 0x90;
        if (lead == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < need; ++k) {
        if (i + k >= bytes.size())
            return 0;
        uint8_t c = bytes[i + k];
        uint8_t min = k == 1 ? lo : 0x80;
        uint8_t max = k == 1 ? hi : 0xBF;
        if (c < min || c > max)
            return 0;
        *consumed = k + 1;
    }
    return need;
}

} // namespace

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t consumed = 0;
        size_t n = Utf8Sequence(bytes, i, &consumed);
        if (n) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            i += consumed;
        }
    }
    return out;
}

ReceiveParse::ReceiveParse(std::vector<uint8_t> receive) : receiveSave(std::move(receive)) {
    if (receiveSave.size() < static_cast<size_t>(HeaderSize))
        throw FrameReadError("frame of " + std::to_string(receiveSave.size()) + " bytes is shorter than its header");
    point = 0;
    int16_t bodyLength = getShort();
    protocolID = getShort();
    userId = getInt();
    length = bodyLength + HeaderSize;
}

std::shared_ptr<ReceiveParse> ReceiveParse::FromFrame(std::span<const uint8_t> frame) {
    std::vector<uint8_t> bytes(frame.size() + TailSize, 0);
    if (!frame.empty())
        std::memcpy(bytes.data(), frame.data(), frame.size());
    return std::make_shared<ReceiveParse>(std::move(bytes));
}

const uint8_t* ReceiveParse::Take(int32_t width) {
    if (point < 0 || static_cast<size_t>(point) + static_cast<size_t>(width) > receiveSave.size())
        throw FrameReadError("read of " + std::to_string(width) + " bytes at " + std::to_string(point) +
                             " runs past message " + std::to_string(protocolID) + " of " +
                             std::to_string(length) + " bytes");
    const uint8_t* p = receiveSave.data() + point;
    point += width;
    return p;
}

uint8_t ReceiveParse::getByte() { return *Take(1); }

int16_t ReceiveParse::getShort() {
    const uint8_t* p = Take(2);
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
}

int32_t ReceiveParse::getInt() {
    const uint8_t* p = Take(4);
    uint32_t v = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    return static_cast<int32_t>(v);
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

std::string ReceiveParse::getString() {
    int32_t at = point;
    int16_t n = getShort();
    if (n < 0)
        throw FrameReadError("string count " + std::to_string(n) + " at " + std::to_string(at) + " of message " +
                             std::to_string(protocolID) + " is negative");
    if (n == 0)
        return {};
    const uint8_t* p = Take(n);
    return DecodeUtf8(std::span<const uint8_t>(p, static_cast<size_t>(n)));
}

int32_t ReceiveParse::BodyRemaining() const {
    int32_t end = length;
    if (static_cast<size_t>(end) > receiveSave.size())
        end = static_cast<int32_t>(receiveSave.size());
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
