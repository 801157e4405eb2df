#pragma once
// Little-endian writer and bounds-checked reader for the resource file formats. The reader never
// reads past its span: every read reports failure instead, and a failed reader stays failed, so
// a parser can read a whole record and check once.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::res {

class ByteWriter {
public:
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    // 32-bit byte count, then the bytes.
    void String(std::string_view text);
    void Bytes(std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

    std::vector<uint8_t>& Data() { return out; }
    std::vector<uint8_t> Take() { return std::move(out); }

private:
    std::vector<uint8_t> out;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : data(bytes) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    // A 32-bit byte count and that many bytes; fails when the count reaches past the end or
    // beyond maxBytes.
    std::string String(uint32_t maxBytes = 1u << 20);
    std::span<const uint8_t> Bytes(size_t count);

    // A count of items each at least minItemBytes long: fails when the rest could not hold them.
    uint32_t Count(size_t minItemBytes);

    bool ok() const { return !failed; }
    size_t Remaining() const { return failed ? 0 : data.size() - pos; }
    bool AtEnd() const { return !failed && pos == data.size(); }
    void Fail() { failed = true; }

private:
    bool Need(size_t count);

    std::span<const uint8_t> data;
    size_t pos = 0;
    bool failed = false;
};

} // namespace eng::res
