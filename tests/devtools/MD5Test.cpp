// File digests of the developer tools.
#include <gtest/gtest.h>

#include "src/devtools/MD5.h"
#include "tests/devtools/DevtoolsFixtures.h"

using Devozaz::MD5;

namespace {

// Checks that digests of files and of bytes in memory match known MD5 values, that verification
// ignores letter case, and that a path without readable content gives no digest.
class MD5Test : public devtest::TempDirTest {};

TEST_F(MD5Test, DigestsFilesAndBytesAndComparesIgnoringCase) {
    Write(dir / "empty", "");
    Write(dir / "abc", "abc");
    EXPECT_EQ(MD5::getMd5Hash(dir / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::getMd5Hash(dir / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(MD5::getMd5Hash(std::span<const uint8_t>(abc)), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(MD5::verifyMd5Hash(dir / "abc", "900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_FALSE(MD5::verifyMd5Hash(dir / "abc", "d41d8cd98f00b204e9800998ecf8427e"));

    std::string error;
    EXPECT_FALSE(MD5::getMd5Hash(dir / "missing", &error)) << "no digest for a missing file";
    EXPECT_FALSE(error.empty());
    // The expected value is the digest of empty content, so this fails if a missing file is ever
    // treated as an empty one.
    EXPECT_FALSE(MD5::verifyMd5Hash(dir / "missing", "d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_FALSE(MD5::getMd5Hash(dir)) << "a folder has no digest";
}

} // namespace
