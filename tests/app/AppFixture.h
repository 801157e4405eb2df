#pragma once
// A fresh client for each test: a new world under the test driver, an empty settings store, the
// platform stand-ins reset, the shell's shared state back to its start values and the services
// of later work recorded instead of run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/support/TestFolders.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/Load.h"
#include "src/app/Services.h"
#include "src/app/TimeManager.h"
#include "src/config/Config.h"
#include "src/net/NetData.h"

namespace Devozaz::test {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_app_", dir));
        Config::Reset();
        eng::Settings::SetCurrent(eng::Settings::InMemory());
        eng::NativeBridge::Current().Reset();
        eng::Analytics::Clear();
        eng::Device::Reset();
        GameControl::managerList().clear();
        GameData::VERSION_PACKAGE = GameData::version = DEVOZAZ_VERSION_PACKAGE;
        GameData::platformType = 0;
        GameData::gameState = GameData::gameNextState = GameData::gameLastState = static_cast<GameState>(0);
        GameData::saveQuility = false;
        GameData::showPlayer = true;
        Load::nowBack.clear();
        NetData::Connected = false;
        NetData::playerData.reset();
        TimeManager::gapTimeWithServer = TimeManager::gapTimeWithServerNowJump = 0;
        savedServices = Services();
        Services() = AppServices{};
        Services().showHead = [this](int32_t id, bool) { tips.push_back(id); };
        Services().getLanguage = [](int32_t id, const std::vector<std::string>& args) {
            std::string s = std::to_string(id);
            for (const auto& a : args) s += "|" + a;
            return s;
        };
    }

    void TearDown() override {
        Services() = savedServices;
        Debuger::EnableLog = false;
        NetData::Connected = false;
        NetData::playerData.reset();
        Config::Reset();
        eng::Paths::Reset();
        eng::Settings::SetCurrent(eng::Settings::InMemory());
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
    AppServices savedServices;
    std::vector<int32_t> tips;
};

} // namespace Devozaz::test
