#pragma once
// Small shared pieces of the resource tests: a fresh folder per test and bundle bytes to load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/res/BundleFile.h"

namespace restest {

class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "resXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = std::filesystem::path(pattern);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Every file below folder, relative, sorted.
    static std::vector<std::string> FilesBelow(const std::filesystem::path& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file())
                out.push_back(std::filesystem::relative(it->path(), folder).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::filesystem::path dir;
};

// A bundle with one text asset.
inline std::vector<uint8_t> TextBundle(const std::string& name, const std::string& text = "hello") {
    eng::res::BundleContent c;
    c.name = name;
    c.assets.push_back({eng::res::AssetKind::Text, name, eng::res::BundleFile::EncodeText(text)});
    return eng::res::BundleFile::Write(c);
}

} // namespace restest
