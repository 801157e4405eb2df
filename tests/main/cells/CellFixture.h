#pragma once
// A world for the kit's cells: the shipped sample tables and texts, a logged-in player with an
// avatar icon of its own, and the packaged main atlas and font.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/res/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/support/PackagedFiles.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"
#include "tests/support/TestFolders.h"

namespace Devozaz::test {

class CellWorld : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        LoadSampleTables();
        auto player = std::make_shared<PlayerData>();
        player->icon = "head_own";
        NetData::playerData = player;
        atlas = std::make_shared<eng::ui::Atlas>("NewMainAtlas");
        atlas->AddSprite("aa_first", 90, 90);
        atlas->AddSprite("suipian", 40, 44);
        atlas->AddSprite("wei", 30, 32);
        atlas->AddSprite("xingxing", 24, 26);
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_cells_", folder));
        testsupport::PackageAtlas("Atlas/NewMainAtlas", *atlas);
        testsupport::PackageFont("Atlas/Font");
    }
    void TearDown() override {
        eng::World::Reset();
        testsupport::ResetClient();
        std::filesystem::remove_all(folder);
    }

    // A new root object carrying a cell of kind T (an empty object: the cell builds its parts).
    template <class T>
    T* Cell(const std::string& name = "Cell") {
        return eng::GameObject::Create(name)->AddComponent<T>();
    }
    static eng::ui::Label* LabelAt(eng::GameObject* o, const char* path) {
        eng::GameObject* at = o->FindChild(path);
        return at ? at->GetComponent<eng::ui::Label>() : nullptr;
    }
    static eng::ui::Sprite* SpriteAt(eng::GameObject* o, const char* path) {
        eng::GameObject* at = o->FindChild(path);
        return at ? at->GetComponent<eng::ui::Sprite>() : nullptr;
    }
    static bool Met(const std::string& operation) {
        for (const std::string& m : NotBuiltMet())
            if (m == operation) return true;
        return false;
    }

    eng::UiDriver driver;
    std::shared_ptr<eng::ui::Atlas> atlas;
    std::filesystem::path folder;
};

} // namespace Devozaz::test
