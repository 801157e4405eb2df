#pragma once
// A fresh folder for the running test (named from a prefix, the process id and the test's name)
// holding the client's data, package and temp folders, which the client is pointed at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"

namespace testsupport {

// Empties and makes dir (with its "package" folder) and points the client's folders into it;
// false when the client refuses them.
inline bool UseFreshClientFolders(const std::string& prefix, std::filesystem::path& dir) {
    dir = std::filesystem::temp_directory_path() /
          (prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "package");
    return eng::Paths::Init(eng::PathSet{dir / "data", dir / "package", dir / "temp"});
}

} // namespace testsupport
