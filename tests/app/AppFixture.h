#pragma once
// A fresh client for each test: a new world under the test driver, an empty settings store and the
// client-wide state back to its start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/Load.h"
#include "src/app/TimeManager.h"
#include "src/config/Config.h"

namespace Devozaz::test {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_app_", dir));
    }

    void TearDown() override {
        eng::World::Reset(); // the client's objects go before the state they use
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }

    void WriteConfig(const std::string& text) { std::ofstream(dir / "package" / "Config.txt") << text; }

    // The root object of the start scene, woken.
    GameControl* MakeRoot() {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        return root->AddComponent<GameControl>();
    }

    std::filesystem::path dir;
    eng::TestDriver driver;
};

} // namespace Devozaz::test
