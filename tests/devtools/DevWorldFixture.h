#pragma once
// A fresh world, data and package folders, an empty settings store and a chosen build
// configuration for the in-client developer tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "engine/backend/UiDriver.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "src/app/GameData.h"
#include "src/config/Config.h"

namespace devtest {

class DevWorldTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_devworld_", root));
        SetTestBuild(true);
    }
    void TearDown() override {
        testsupport::ResetClient();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void SetTestBuild(bool on) {
        std::ofstream(root / "package" / "Config.txt", std::ios::binary)
            << (on ? R"({"isTest": true})" : R"({"isTest": false})");
        Devozaz::Config::Reset();
    }

    std::filesystem::path root;
    eng::UiDriver driver;
};

} // namespace devtest
