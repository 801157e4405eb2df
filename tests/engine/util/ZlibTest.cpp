/*
 * Runs the engine's one-pass and streaming inflaters over the same packed data and expects both to
 * agree. Inputs come from two deterministic generators, one compressible and one not, and are
 * packed by the engine or by zlib itself. The tests loop over a table of the two functions, so a
 * case added to a loop covers both. Besides round trips they fix the failure rules: an error, no
 * bytes, and an inclusive output limit.
 */
#include "engine/util/Zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

using eng::Zlib;
using eng::ZlibFormat;

std::vector<uint8_t> Repetitive(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) {
        // The period of 24 is the 23 visible characters and newline plus the literal's closing
        // NUL; a larger modulus would read past the array.
        v[i] = static_cast<uint8_t>("<row id=\"1\" name=\"a\"/>\n"[i % 24]);
    }
    return v;
}

std::vector<uint8_t> Noise(size_t n) {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
        b = static_cast<uint8_t>(rng());
    }
    return v;
}

using InflateFn = eng::InflateResult (*)(std::span<const uint8_t>, ZlibFormat, size_t);

struct Path {
    const char* name;
    // Calls through a pointer can't use default arguments, so each test passes the output limit
    // itself.
    InflateFn fn;
};
const Path kPaths[] = {{"one pass", &Zlib::Inflate}, {"streaming", &Zlib::InflateStreaming}};
const ZlibFormat kFormats[] = {ZlibFormat::Zlib, ZlibFormat::Gzip, ZlibFormat::Raw};

TEST(Zlib, RoundTripsEveryFormatThroughBothInflaters) {
    const std::vector<std::vector<uint8_t>> inputs = {{}, {'x'}, Repetitive(3 << 20), Noise(100000)};
    for (const Path& p : kPaths) {
        for (ZlibFormat f : kFormats) {
            for (const auto& in : inputs) {
                auto packed = Zlib::Deflate(in, f);
                auto r = p.fn(packed, f, Zlib::kDefaultMaxOutput);
                ASSERT_TRUE(r.ok()) << p.name << " " << int(f) << " size " << in.size() << ": " << r.error;
                EXPECT_EQ(r.bytes.ToVector(), in) << p.name << " " << int(f);
            }
        }
    }
}

TEST(Zlib, ReadsStreamsMadeByZlibItself) {
    auto in = Repetitive(50000);
    // In and out: compress2 reads the buffer's capacity from n and writes back the packed length,
    // hence the resize below.
    uLongf n = compressBound(in.size());
    std::vector<uint8_t> packed(n);
    ASSERT_EQ(compress2(packed.data(), &n, in.data(), in.size(), 9), Z_OK);
    packed.resize(n);
    for (const Path& p : kPaths) {
        auto r = p.fn(packed, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput);
        ASSERT_TRUE(r.ok()) << p.name;
        EXPECT_EQ(r.bytes.ToVector(), in);
    }
}

TEST(Zlib, BadStreamsFailWithAnErrorInBothInflaters) {
    auto good = Zlib::Deflate(Repetitive(200000), ZlibFormat::Zlib);
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto badChecksum = good;
    // XOR with a nonzero value is sure to change the byte. It belongs to the Adler-32 trailer, so
    // the data still inflates and just the checksum disagrees.
    badChecksum.back() ^= 0x55;
    auto badHeader = good;
    badHeader[0] = 0x00;
    auto gz = Zlib::Deflate(Repetitive(1000), ZlibFormat::Gzip);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ZlibFormat format;
        // The output limit in bytes; 199999 is one less than the 200000 the good stream unpacks
        // to.
        size_t max;
    } cases[] = {
        {"empty input", {}, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"truncated", truncated, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"only the header", {good[0], good[1]}, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"bad checksum", badChecksum, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"bad header", badHeader, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"gzip read as zlib", gz, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
        {"zlib read as gzip", good, ZlibFormat::Gzip, Zlib::kDefaultMaxOutput},
        {"over the limit", good, ZlibFormat::Zlib, 199999},
        {"noise", Noise(5000), ZlibFormat::Zlib, Zlib::kDefaultMaxOutput},
    };
    for (const Path& p : kPaths) {
        for (const Case& c : cases) {
            auto r = p.fn(c.bytes, c.format, c.max);
            EXPECT_FALSE(r.ok()) << p.name << ": " << c.name;
            // Output already produced must be dropped too, as with the bad checksum, which shows
            // up after all data is decoded.
            EXPECT_TRUE(r.bytes.empty()) << p.name << ": " << c.name;
        }
    }
}

TEST(Zlib, OutputExactlyAtTheLimitIsAccepted) {
    auto in = Repetitive(200000);
    auto packed = Zlib::Deflate(in, ZlibFormat::Zlib);
    for (const Path& p : kPaths) {
        auto r = p.fn(packed, ZlibFormat::Zlib, in.size());
        ASSERT_TRUE(r.ok()) << p.name << ": " << r.error;
        EXPECT_EQ(r.bytes.size(), in.size());
    }
}

TEST(Zlib, BombIsStoppedAtTheLimit) {
    // 64 MB of zeros packs into a few tens of kilobytes.
    std::vector<uint8_t> zeros(64 << 20, 0);
    auto packed = Zlib::Deflate(zeros, ZlibFormat::Gzip, 1);
    // Keeps the packed input below the 1 MiB output limit used next, so it's the growth that gets
    // refused, not the input's size.
    ASSERT_LT(packed.size(), 1u << 20);
    for (const Path& p : kPaths) {
        auto r = p.fn(packed, ZlibFormat::Gzip, 1 << 20);
        EXPECT_FALSE(r.ok()) << p.name;
        // Checks the reason as well, so a failure from some other cause doesn't pass.
        EXPECT_NE(r.error.find("limit"), std::string::npos) << r.error;
    }
}

TEST(Zlib, BytesAfterTheStreamAreIgnored) {
    auto in = Repetitive(1000);
    auto packed = Zlib::Deflate(in, ZlibFormat::Zlib);
    // Lands behind the checksum, so an inflater must stop where the stream ends, not where the
    // input does.
    packed.insert(packed.end(), {1, 2, 3, 4});
    for (const Path& p : kPaths) {
        auto r = p.fn(packed, ZlibFormat::Zlib, Zlib::kDefaultMaxOutput);
        ASSERT_TRUE(r.ok()) << p.name;
        EXPECT_EQ(r.bytes.ToVector(), in);
    }
}

} // namespace
