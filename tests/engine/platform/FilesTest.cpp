/*
 * Runs the static file helpers against a temporary folder and checks the result on disk as well as
 * the returned value. Writes come first in each test, and reads, listings or syncs then look at
 * what they left. Failures are expected as a false or empty result, with the text in an optional
 * error string that should name the path at fault. The sync tests also cover long path lists and
 * callers on several threads.
 */
#include "engine/platform/Files.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using eng::Files;
using V = std::vector<std::string>;

class FilesHelpers : public TempDirTest {};

TEST_F(FilesHelpers, AtomicWriteReplacesAndLeavesNoTemp) {
    auto file = dir / "xml.zip";
    ASSERT_TRUE(Files::WriteAtomic(file, "first"));
    // The explicit length 7 keeps the zero byte; built from the literal alone, the string would
    // stop after "sec".
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(Files::ReadText(file), std::string("sec\0ond", 7));
    // The exact listing would show a leftover temporary file as a second name.
    EXPECT_EQ(Files::List(dir), V{"xml.zip"});
    auto bytes = Files::ReadAll(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 7u);
}

TEST_F(FilesHelpers, FailuresAreReportedNotThrown) {
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(dir / "no/such/folder/f", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Files::ReadAll(dir / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(Files::ReadAll(dir)); // a folder
    ASSERT_TRUE(Files::WriteAtomic(dir / "big", std::string(1000, 'b')));
    // The size limit is inclusive: 1000 bytes fail against 999 and pass against 1000.
    EXPECT_FALSE(Files::ReadAll(dir / "big", &error, 999));
    EXPECT_TRUE(Files::ReadAll(dir / "big", nullptr, 1000));
}

TEST_F(FilesHelpers, SyncCoversEveryPathAndNamesOneThatFails) {
    // More paths than are synced at once, files and folders, with one missing among them.
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(Files::MakeDirs(dir / std::to_string(i)));
        // An empty span still creates the file, which is enough for a sync to open.
        ASSERT_TRUE(Files::WriteReplacing(dir / std::to_string(i) / "b.bundle", std::span<const uint8_t>()));
        paths.push_back(dir / std::to_string(i) / "b.bundle");
        paths.push_back(dir / std::to_string(i));
    }
    std::string error;
    EXPECT_TRUE(Files::Sync(paths, &error)) << error;
    EXPECT_TRUE(Files::Sync({}, &error));
    // The 20 rounds gave 40 paths, file then folder, so index 13 puts the missing one between file
    // 6 and folder 6, well inside the list.
    paths.insert(paths.begin() + 13, dir / "gone.bundle");
    EXPECT_FALSE(Files::Sync(paths, &error));
    EXPECT_NE(error.find("gone.bundle"), std::string::npos) << error;
}

// Syncs of several threads at once share the kept helpers; each answers for its own paths only,
// on every round, not only while its helpers are new.
TEST_F(FilesHelpers, SyncsAtOnceEachAnswerForTheirOwnPaths) {
    constexpr int kCallers = 4;
    std::vector<std::vector<std::filesystem::path>> batches(kCallers);
    for (int c = 0; c < kCallers; ++c) {
        for (int i = 0; i < 12; ++i) {
            auto file = dir / ("c" + std::to_string(c) + "_" + std::to_string(i));
            ASSERT_TRUE(Files::WriteReplacing(file, std::span<const uint8_t>()));
            batches[static_cast<size_t>(c)].push_back(file);
        }
    }
    // The second caller's batch names a file that is not there.
    batches[1].insert(batches[1].begin() + 7, dir / "gone_1");
    for (int round = 0; round < 5; ++round) {
        std::vector<std::string> errors(kCallers);
        // Holds char, not bool: vector<bool> packs its elements into shared words, so threads
        // writing neighbouring results would race.
        std::vector<char> results(kCallers);
        std::vector<std::thread> callers;
        for (size_t c = 0; c < kCallers; ++c)
            callers.emplace_back([&, c] { results[c] = Files::Sync(batches[c], &errors[c]); });
        // Joining comes before the results are read and before the vectors the threads write into
        // go out of scope.
        for (std::thread& t : callers)
            t.join();
        for (size_t c = 0; c < kCallers; ++c) {
            if (c == 1) {
                EXPECT_FALSE(results[c]) << "round " << round;
                EXPECT_NE(errors[c].find("gone_1"), std::string::npos) << "round " << round << ": " << errors[c];
            } else {
                EXPECT_TRUE(results[c]) << "round " << round << ", caller " << c << ": " << errors[c];
            }
        }
    }
}

TEST_F(FilesHelpers, FoldersListAndRemove) {
    ASSERT_TRUE(Files::MakeDirs(dir / "a/b/c"));
    EXPECT_TRUE(Files::IsDirectory(dir / "a/b/c"));
    ASSERT_TRUE(Files::WriteAtomic(dir / "a/z", "1"));
    ASSERT_TRUE(Files::WriteAtomic(dir / "a/m", "1"));
    // Names come back sorted although z was written before m; folders are included, but the nested
    // c is not.
    EXPECT_EQ(Files::List(dir / "a"), (V{"b", "m", "z"}));
    EXPECT_EQ(Files::List(dir / "none"), V{});
    EXPECT_TRUE(Files::Remove(dir / "a/m"));
    EXPECT_TRUE(Files::Remove(dir / "a/m")); // already gone
    EXPECT_FALSE(Files::Remove(dir / "a/b")); // never a folder
    EXPECT_TRUE(Files::Exists(dir / "a/b"));
    EXPECT_FALSE(Files::IsFile(dir / "a/m"));
    ASSERT_TRUE(Files::WriteAtomic(dir / "plain", "x"));
    // A plain file cannot be the parent of a folder, so this fails.
    EXPECT_FALSE(Files::MakeDirs(dir / "plain/sub"));
}

} // namespace
