#pragma once
// Whole-buffer deflate and inflate in the three framings we meet: zlib (RFC 1950), gzip
// (RFC 1952) and raw deflate. Inflating is bounded: a stream that would grow past the caller's
// limit fails instead of eating memory, so bytes from outside can never exhaust the heap.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ZlibFormat { Zlib, Gzip, Raw };

// A block of heap bytes that is not value-initialised on allocation: Inflate writes every byte
// it keeps, so a std::vector's zeroing would be wasted work.
class ByteBlock {
public:
    ByteBlock() = default;
    explicit ByteBlock(size_t size); // throws std::bad_alloc
    ~ByteBlock();
    ByteBlock(ByteBlock&& other) noexcept;
    ByteBlock& operator=(ByteBlock&& other) noexcept;
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;

    uint8_t* data() { return bytes; }
    const uint8_t* data() const { return bytes; }
    size_t size() const { return length; }
    bool empty() const { return length == 0; }
    std::span<uint8_t> span() { return {bytes, length}; }
    std::span<const uint8_t> span() const { return {bytes, length}; }
    std::vector<uint8_t> ToVector() const { return {bytes, bytes + length}; }

    // Shrinks or grows the block, keeping the first min(old, new) bytes. False when out of
    // memory (the block is then unchanged).
    bool Resize(size_t size);

    // Allocation without throwing: an empty block when the memory is not there. Blocks of
    // kLargePages or more are asked for on huge pages.
    static ByteBlock TryAllocate(size_t size);
    static constexpr size_t kLargePages = size_t{2} << 20;

private:
    uint8_t* bytes = nullptr;
    size_t length = 0;
};

struct InflateResult {
    ByteBlock bytes;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

class Zlib {
public:
    // The default ceiling of one inflated buffer.
    static constexpr size_t kDefaultMaxOutput = size_t{256} << 20;

    // Inflates one complete stream of the given framing. Bytes after the end of the stream are
    // ignored. Fails (with a readable error) on a damaged or truncated stream, a bad checksum,
    // or output larger than maxOutput.
    static InflateResult Inflate(std::span<const uint8_t> input, ZlibFormat format = ZlibFormat::Zlib,
                                 size_t maxOutput = kDefaultMaxOutput);

    // Same result through zlib's streaming inflater into a growing buffer; used when the
    // reservation for the one-pass inflate cannot be made, and kept callable for tests.
    static InflateResult InflateStreaming(std::span<const uint8_t> input, ZlibFormat format = ZlibFormat::Zlib,
                                          size_t maxOutput = kDefaultMaxOutput);

    // Compresses input into one stream of the given framing; level 1 (fast) to 12 (small).
    static std::vector<uint8_t> Deflate(std::span<const uint8_t> input, ZlibFormat format = ZlibFormat::Zlib,
                                        int level = 6);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

} // namespace eng
