/*
 * Converts integers, floats and strings to and from little-endian bytes, built with shifts so the
 * result doesn't depend on the machine's byte order. Reads pass through Need, which guards the
 * position and sets the lasting failure flag.
 */
#include "engine/res/ByteStream.h"

#include <bit>
#include <cstring>

namespace eng::res {

void ByteWriter::U16(uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

void ByteWriter::String(std::string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// pos never exceeds the size, so the subtraction cannot wrap, while pos + count could. With 10
// bytes and pos at 8, asking for 4 fails and leaves pos alone.
bool ByteReader::Need(size_t count) {
    if (failed || data.size() - pos < count) {
        failed = true;
        return false;
    }
    return true;
}

uint8_t ByteReader::U8() {
    if (!Need(1))
        return 0;
    return data[pos++];
}

uint16_t ByteReader::U16() {
    if (!Need(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
    pos += 2;
    return v;
}

uint32_t ByteReader::U32() {
    if (!Need(4))
        return 0;
    uint32_t v = 0;
    // Widened before the shift, as a byte of 0x80 or more moved up 24 bits would overflow a signed
    // int.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(data[pos + i]) << (8 * i);
    pos += 4;
    return v;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

std::string ByteReader::String(uint32_t maxBytes) {
    uint32_t size = U32();
    if (size > maxBytes) {
        failed = true;
        return {};
    }
    auto bytes = Bytes(size);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Returns a view, not a copy, so it is valid only as long as the bytes given to the reader.
std::span<const uint8_t> ByteReader::Bytes(size_t count) {
    if (!Need(count))
        return {};
    auto out = data.subspan(pos, count);
    pos += count;
    return out;
}

uint32_t ByteReader::Count(size_t minItemBytes) {
    uint32_t n = U32();
    if (failed)
        return 0;
    // Dividing avoids the overflow that n * minItemBytes could cause: 100 bytes left at 28 each
    // allow 3 items.
    if (minItemBytes > 0 && n > Remaining() / minItemBytes) {
        failed = true;
        return 0;
    }
    return n;
}

} // namespace eng::res
