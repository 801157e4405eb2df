/*
 * Checks MD5 digests of strings, of data fed in pieces and of files, along with the comparison of
 * a file against an expected digest. Known digests anchor the one-shot function, which then serves
 * as the reference for the streamed and file forms. The file tests write their input into a
 * temporary directory made anew for each test.
 */
#include "engine/util/Md5.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(Md5Digest, KnownVectors) {
    // RFC 1321's test suite.
    struct Case {
        const char* input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::Md5::Of(std::string_view(c.input)), c.digest) << c.input;
}

TEST(Md5Digest, StreamedPiecesEqualOneShot) {
    std::string data;
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero included, before
    // they repeat.
    for (int i = 0; i < 100000; ++i)
        data += static_cast<char>(i * 7 % 256);
    eng::Md5 md5;
    // Piece lengths run 1, 4, 13, 40, 121 and so on, so the cuts fall at uneven places within
    // MD5's 64-byte blocks. The added 1 keeps the step from ever being zero, and substr shortens
    // the last piece to what is left.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 9973 + 1)
        md5.Update(std::string_view(data).substr(at, step));
    EXPECT_EQ(md5.FinishHex(), eng::Md5::Of(data));
}

class Md5File : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "md5XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern holds the real directory name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a caller opens the path.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    fs::path dir;
};

TEST_F(Md5File, DigestsWholeFiles) {
    EXPECT_EQ(eng::Md5::OfFile(Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    std::string big(300000, 'x');
    // A zero byte in the middle would cut the input short if it were handled as a C string.
    big[12345] = '\0';
    EXPECT_EQ(eng::Md5::OfFile(Write("big", big)), eng::Md5::Of(big));
}

TEST_F(Md5File, UnreadableIsAnErrorNotADigest) {
    std::string error;
    EXPECT_FALSE(eng::Md5::OfFile(dir / "missing", &error).has_value());
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(eng::Md5::OfFile(dir).has_value());
    // The digest given is that of empty input, so a missing file that was read as an empty one
    // would wrongly pass.
    EXPECT_FALSE(eng::Md5::VerifyFile(dir / "missing", "d41d8cd98f00b204e9800998ecf8427e"));
}

TEST_F(Md5File, VerifyIgnoresCase) {
    fs::path abc = Write("abc", "abc");
    EXPECT_TRUE(eng::Md5::VerifyFile(abc, "900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE(eng::Md5::VerifyFile(abc, "900150983CD24FB0D6963F7D28E17F72"));
    // One digit short: a matching prefix is not enough.
    EXPECT_FALSE(eng::Md5::VerifyFile(abc, "900150983cd24fb0d6963f7d28e17f7"));
    EXPECT_FALSE(eng::Md5::VerifyFile(abc, "d41d8cd98f00b204e9800998ecf8427e"));
}

} // namespace
