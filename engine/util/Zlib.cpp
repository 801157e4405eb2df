/*
 * Inflates and deflates whole buffers, with libdeflate first and zlib's streaming inflater when
 * memory for the guessed output is missing. libdeflate needs its full output buffer up front, so
 * Inflate guesses a size and starts over with a larger one until the stream fits or the limit is
 * reached. The streaming path instead keeps what it has written and grows the block. Both return a
 * ByteBlock, whose malloc memory realloc can trim to the size produced.
 */
#include "engine/util/Zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace eng {

// ---- ByteBlock ---------------------------------------------------------------------------

ByteBlock::ByteBlock(size_t size) {
    if (size == 0) {
        return;
    }
    bytes = static_cast<uint8_t*>(std::malloc(size));
    if (!bytes) {
        throw std::bad_alloc();
    }
    length = size;
}

ByteBlock::~ByteBlock() { std::free(bytes); }

ByteBlock::ByteBlock(ByteBlock&& other) noexcept : bytes(other.bytes), length(other.length) {
    other.bytes = nullptr;
    other.length = 0;
}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
    // Without this test a self-move would free the block and then lose it.
    if (this != &other) {
        std::free(bytes);
        bytes = other.bytes;
        length = other.length;
        other.bytes = nullptr;
        other.length = 0;
    }
    return *this;
}

bool ByteBlock::Resize(size_t size) {
    if (size == length) {
        return true;
    }
    // realloc with size 0 may return null, which would read as a failure below, so this case frees
    // by hand.
    if (size == 0) {
        std::free(bytes);
        bytes = nullptr;
        length = 0;
        return true;
    }
    auto* moved = static_cast<uint8_t*>(std::realloc(bytes, size));
    // A failed realloc leaves the old memory valid and owned, so bytes must not be overwritten
    // before this check.
    if (!moved) {
        return false;
    }
    bytes = moved;
    length = size;
    return true;
}

ByteBlock ByteBlock::TryAllocate(size_t size) {
    ByteBlock block;
    if (size == 0) {
        return block;
    }
    if (size >= kLargePages) {
        // A large block is written once from end to end (an inflated archive): on huge pages that
        // takes a few page faults instead of one per 4 KB, which on a busy machine cost more than
        // the writing. The alignment lets the kernel back it so; freeing and resizing are as usual.
        const size_t rounded = (size + kLargePages - 1) / kLargePages * kLargePages;
        // aligned_alloc wants a multiple of the alignment: 3 MiB is rounded up to 4 MiB, while
        // length stays at 3 MiB. If it fails, plain malloc is still tried.
        if (void* p = std::aligned_alloc(kLargePages, rounded)) {
#ifdef MADV_HUGEPAGE
            ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
            block.bytes = static_cast<uint8_t*>(p);
            block.length = size;
            return block;
        }
    }
    block.bytes = static_cast<uint8_t*>(std::malloc(size));
    block.length = block.bytes ? size : 0;
    return block;
}

// ---- inflate -----------------------------------------------------------------------------

namespace {

// The first guess of the inflated size, as a multiple of the compressed size: text deflates to
// a quarter or an eighth of itself. A stream that inflates further is inflated again into a
// buffer four times larger; libdeflate stops as soon as a buffer is full, so the failed tries
// cost at most a third of the final one.
constexpr size_t kFirstGuessRatio = 8;
constexpr size_t kGrowth = 4;

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor per thread, made on first use and freed when the thread ends, so concurrent
// calls share no state and need no lock.
libdeflate_decompressor* Decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
    return d.get();
}

// Passing used lets a stream shorter than avail succeed; given null, libdeflate expects the output
// to fill the buffer exactly. consumed is dropped, so bytes behind the stream go unreported.
libdeflate_result Decompress(ZlibFormat format, std::span<const uint8_t> in, uint8_t* out, size_t avail,
                             size_t* used) {
    size_t consumed = 0;
    switch (format) {
    case ZlibFormat::Zlib:
        return libdeflate_zlib_decompress_ex(Decompressor(), in.data(), in.size(), out, avail, &consumed, used);
    case ZlibFormat::Gzip:
        return libdeflate_gzip_decompress_ex(Decompressor(), in.data(), in.size(), out, avail, &consumed, used);
    case ZlibFormat::Raw:
        break;
    }
    return libdeflate_deflate_decompress_ex(Decompressor(), in.data(), in.size(), out, avail, &consumed, used);
}

std::string TooLarge(size_t maxOutput) {
    return "inflated data exceeds the limit of " + std::to_string(maxOutput) + " bytes";
}

// A valid stream may inflate to nothing, so failure is told by the error text and not by empty
// bytes.
InflateResult Failure(std::string error) {
    InflateResult r;
    r.error = std::move(error);
    return r;
}

} // namespace

InflateResult Zlib::Inflate(std::span<const uint8_t> input, ZlibFormat format, size_t maxOutput) {
    if (input.empty()) {
        return Failure("empty compressed stream");
    }
    // The division guards the multiplication against overflow. 1,000 input bytes give 8,000 bytes
    // of room; 100 give 800, raised to 4,096; maxOutput caps both.
    size_t room = input.size() < SIZE_MAX / kFirstGuessRatio ? input.size() * kFirstGuessRatio : SIZE_MAX;
    room = std::min(maxOutput, std::max<size_t>(room, 4096));
    for (;;) {
        // With a limit of 0 one byte is still requested, so an empty block can only mean a failed
        // allocation.
        ByteBlock out = ByteBlock::TryAllocate(std::max<size_t>(room, 1));
        if (out.empty()) {
            return InflateStreaming(input, format, maxOutput);
        }
        size_t produced = 0;
        switch (Decompress(format, input, out.data(), room, &produced)) {
        case LIBDEFLATE_SUCCESS:
            break;
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            if (room >= maxOutput) {
                return Failure(TooLarge(maxOutput));
            }
            // Comparing with the quotient avoids overflow: with a limit of 10,000, room 4,096 is
            // above 2,500 and goes straight to 10,000. Each try's block is freed before the next
            // is allocated.
            room = room > maxOutput / kGrowth ? maxOutput : room * kGrowth;
            continue;
        default:
            return Failure("damaged or truncated compressed stream");
        }
        InflateResult r;
        if (!out.Resize(produced)) { // giving back never fails in practice; copy when it does
            ByteBlock exact(produced);
            std::memcpy(exact.data(), out.data(), produced);
            out = std::move(exact);
        }
        r.bytes = std::move(out);
        return r;
    }
}

InflateResult Zlib::InflateStreaming(std::span<const uint8_t> input, ZlibFormat format, size_t maxOutput) {
    if (input.empty()) {
        return Failure("empty compressed stream");
    }
    z_stream zs{};
    // zlib takes the framing from the window bits: 15 for a zlib header, 16 more for gzip,
    // negative for raw deflate.
    int windowBits = format == ZlibFormat::Zlib ? 15 : format == ZlibFormat::Gzip ? 15 + 16 : -15;
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        return Failure("cannot start the inflater");
    }
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
    ByteBlock out = ByteBlock::TryAllocate(std::min(maxOutput, std::max<size_t>(input.size() * 4, 4096)));
    if (out.empty()) {
        return Failure("out of memory");
    }
    size_t produced = 0;
    size_t fed = 0;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() >= maxOutput) {
                // Full at the limit: more output means too large, none means done.
                uint8_t probe = 0;
                // The output can be full before the end marker and checksum have been read. This
                // call reads them, and an untouched probe byte proves that the stream fitted
                // exactly.
                zs.next_out = &probe;
                zs.avail_out = 1;
                int rc = inflate(&zs, Z_NO_FLUSH);
                if (rc == Z_STREAM_END && zs.avail_out == 1) {
                    break;
                }
                return Failure(TooLarge(maxOutput));
            }
            // Doubles up to the limit without overflow: with a limit of 10,000 the sizes run
            // 4,096, 8,192, 10,000.
            size_t grown = out.size() > maxOutput / 2 ? maxOutput : out.size() * 2;
            if (!out.Resize(grown)) {
                return Failure("out of memory");
            }
        }
        // zlib counts in 32-bit uInt, hence chunks of at most 1 GiB. Both pointers are set anew
        // each round, as Resize may have moved the block.
        size_t inChunk = std::min<size_t>(input.size() - fed, 1u << 30);
        zs.next_in = const_cast<Bytef*>(input.data() + fed);
        zs.avail_in = static_cast<uInt>(inChunk);
        size_t outChunk = std::min<size_t>(out.size() - produced, 1u << 30);
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(outChunk);
        int rc = inflate(&zs, Z_NO_FLUSH);
        fed += inChunk - zs.avail_in;
        produced += outChunk - zs.avail_out;
        if (rc == Z_STREAM_END) {
            break;
        }
        // Z_BUF_ERROR only means that no progress was possible. With all input fed and output room
        // left, the stream is cut short; with the output full, the next round grows it.
        if (rc == Z_BUF_ERROR && fed == input.size() && zs.avail_out != 0) {
            return Failure("damaged or truncated compressed stream");
        }
        // A stream that asks for a preset dictionary also ends here.
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            return Failure("damaged or truncated compressed stream");
        }
    }
    InflateResult r;
    out.Resize(produced);
    r.bytes = std::move(out);
    return r;
}

// ---- deflate -----------------------------------------------------------------------------

std::vector<uint8_t> Zlib::Deflate(std::span<const uint8_t> input, ZlibFormat format, int level) {
    // Out-of-range levels are pulled in rather than refused: 0 becomes 1 and 20 becomes 12.
    level = std::clamp(level, 1, 12);
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(libdeflate_alloc_compressor(level),
                                                                            libdeflate_free_compressor);
    if (!c) {
        throw std::bad_alloc();
    }
    // The bound is the worst case for this input size and framing, so compression cannot run out
    // of room; the vector is cut to the real size afterwards.
    size_t bound = 0;
    switch (format) {
    case ZlibFormat::Zlib: bound = libdeflate_zlib_compress_bound(c.get(), input.size()); break;
    case ZlibFormat::Gzip: bound = libdeflate_gzip_compress_bound(c.get(), input.size()); break;
    case ZlibFormat::Raw: bound = libdeflate_deflate_compress_bound(c.get(), input.size()); break;
    }
    std::vector<uint8_t> out(bound);
    size_t n = 0;
    switch (format) {
    case ZlibFormat::Zlib: n = libdeflate_zlib_compress(c.get(), input.data(), input.size(), out.data(), bound); break;
    case ZlibFormat::Gzip: n = libdeflate_gzip_compress(c.get(), input.data(), input.size(), out.data(), bound); break;
    case ZlibFormat::Raw: n = libdeflate_deflate_compress(c.get(), input.data(), input.size(), out.data(), bound); break;
    }
    out.resize(n);
    return out;
}

} // namespace eng
