#pragma once
// A fresh folder per test, and helpers to write bundle sources and fake build outputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace devtest {

namespace fs = std::filesystem;

inline fs::path SourceDir() { return fs::path(DEVOZAZ_SOURCE_DIR); }

class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "devtoolsXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = fs::path(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(eng::Files::WriteAtomic(file, text)) << file;
    }
    std::string Read(const fs::path& file) { return eng::Files::ReadText(file).value_or("<missing>"); }
    // Entries of a folder, sorted; empty for a missing one.
    static std::vector<std::string> List(const fs::path& folder) { return eng::Files::List(folder); }

    fs::path dir;
};

} // namespace devtest
