#pragma once
// Packaged resources written into the client's packaged-files folder as a release ships them;
// the test points the client's folders at a fresh folder first (TestFolders.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/res/Atlas.h"
#include "engine/res/BundleFile.h"
#include "engine/res/Packaged.h"

namespace testsupport {

inline void PackageFile(std::string_view path, std::string_view extension, std::string_view bytes) {
    const std::filesystem::path file = eng::Paths::PackageDir() / (std::string(path) + std::string(extension));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(eng::Files::WriteAtomic(file, bytes)) << file;
}

inline void PackageAtlas(std::string_view path, const eng::ui::Atlas& atlas) {
    const std::vector<uint8_t> bytes = eng::res::BundleFile::EncodeAtlas(atlas);
    PackageFile(path, eng::res::Packaged::kAtlasExtension,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline void PackageFont(std::string_view path) { PackageFile(path, eng::res::Packaged::kFontExtension, ""); }

} // namespace testsupport
