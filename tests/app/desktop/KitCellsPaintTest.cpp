// A grid of the kit's cells over the main city, painted: the client reaches the city the way the
// road does, then the test places item and head cells of every kind in a window of its own, as a
// feature window would, with the package's main atlas (the sizes of the marks and stars) written
// into the packaged-files folder. Each label reads in its box and stands out from the city
// under it and apart from the others (a count clear of its cell's name), no sprite shows its name,
// every cell lies on the picture, and each cell shows the texts its record gives. With
// DEVOZAZ_SCREENS set to a folder, the frame is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/res/Atlas.h"
#include "engine/ui/Builder.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/login/LoginFixture.h"
#include "tests/support/PackagedFiles.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

class KitCellsPaintTest : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        if (HasFatalFailure()) return;
        eng::Device::SetResolution(1280, 720, true);
    }
};

TEST_F(KitCellsPaintTest, AGridOfCellsReadsOverTheMainCity) {
    NewRoleIntoTheCity();
    if (HasFatalFailure()) return;
    driver.Step(30);
    auto atlas = std::make_shared<eng::ui::Atlas>("NewMainAtlas");
    atlas->AddSprite("ikuang", 100, 100);
    atlas->AddSprite("suipian", 34, 34);
    for (const char* mark : {"wei", "shu", "wu", "qun"}) atlas->AddSprite(mark, 30, 30);
    for (const char* star : {"xingxing", "yueliang", "taiyang"}) atlas->AddSprite(star, 22, 22);
    // The frames and the icons of what the cells show: a sprite its atlas lacks shows nothing.
    for (const char* frame : {"zhuangbei02", "zhuangbei03", "zhuangbei04", "zhuangbei05", "zhuangbei05_1"})
        atlas->AddSprite(frame, 100, 100);
    for (const char* icon : {"equip100001", "gem300001", "head10001", "item200001", "item200101", "item200301", "jingbi",
                             "pet40001_3", "zuanshi"})
        atlas->AddSprite(icon, 90, 90);
    testsupport::PackageAtlas("Atlas/NewMainAtlas", *atlas);

    eng::ui::Node window(eng::GameObject::Create("KitCells", camera).Get());
    window.Panel(60);
    eng::ui::Node grid = window.Child("Grid").Pos(-460, 200).Grid(230, 200, 5);
    auto item = [&](const char* name) { return grid.Child(name).Add<One_Item>(); };
    auto head = [&](const char* name) { return grid.Child(name).Add<One_Head>(); };

    auto blade = std::make_shared<ItemData>(1, 100001, 1);
    blade->SetStrengthLv(3);
    item("Blade")->InitFromItemData(blade);
    item("Potions")->InitFromItemTempID(200001, 120000);
    item("Gem")->InitFromItemTempID(300001, 2);
    item("Money")->InitFromRes(ResType::Money, 1);
    item("Gold")->InitFromRes(ResType::Gold, 2500);
    item("Hero")->InitFromHeroTempID(10001);
    head("HeroHead")->InitHero(10001, 35, 1);
    head("PetHead")->InitPetTempID(40001, 8, 4);
    head("ItemHead")->InitItemTempID(200101);
    item("Shards")->InitFromItemTempID(200301, 9);
    grid.Get<eng::ui::Grid>()->Reposition();
    driver.Step(30);

    const eng::Canvas frame = eng::sdl::CaptureFrame();
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    if (const char* folder = std::getenv("DEVOZAZ_SCREENS"); folder && *folder)
        eng::sdl::SavePng(frame, std::filesystem::path(folder) / "kit-cells-1280x720.png");
    eng::GameObject* under = window.go();
    const std::vector<paint::LabelInk> labels = paint::PaintedLabels(under);
    paint::ExpectTextInItsBox(labels);
    paint::ExpectInkContrasts(labels);
    paint::ExpectLabelsApart(labels);
    paint::ExpectNoSpriteNames(under);
    paint::ExpectOnThePicture(under);
    for (const paint::LabelInk& l : labels) EXPECT_EQ(l.atEdge, 0) << l.path << " \"" << l.text << "\" is cut by the edge";

    struct Shown {
        const char* label;
        std::string text;
    };
    const auto text = [](int32_t id) { return DevozazTools::GetLanguage(id); };
    const Shown expected[] = {{"Blade/NameLabel", text(-50601)},
                              {"Potions/NameLabel", text(-50501)},
                              {"Potions/Num", "x12" + text(-40671)},
                              {"Gem/NameLabel", text(-51401)},
                              {"Gem/Num", "x2"},
                              {"Money/NameLabel", DevozazTools::GetResLanguage(ResType::Money)},
                              {"Gold/Num", "x2500"},
                              {"Hero/NameLabel", text(-50000)},
                              {"HeroHead/Name", text(-50000)},
                              {"HeroHead/Lv", "Lv.35"},
                              {"PetHead/Lv", "Lv.8"},
                              {"PetHead/Name", text(-50101)},
                              {"ItemHead/Name", text(-50505)},
                              {"Shards/NameLabel", text(-50514)},
                              {"Shards/Num", "x9"}};
    for (const Shown& s : expected) {
        SCOPED_TRACE(s.label);
        const paint::LabelInk* l = paint::FindLabel(labels, "UI Root/Camera/KitCells/Grid/" + std::string(s.label));
        ASSERT_NE(l, nullptr) << "shows no text";
        EXPECT_EQ(l->text, s.text);
    }
    EXPECT_EQ(paint::FindLabel(labels, "UI Root/Camera/KitCells/Grid/Money/Num"), nullptr) << "one of a resource shows no count";
}

} // namespace
} // namespace Devozaz::test
