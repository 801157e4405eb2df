// A magic-box reward slot in a small host of six: the rest state at its position, the flights of
// a draw on the clock, and the four ways of showing a reward.
#include "tests/support/FeatureFixture.h"

#include <string>

#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/items/IconItem.h"
#include "src/items/MagicBoxManager.h"
#include "tests/support/ExpectNear.h"

namespace Devozaz::test {
namespace {

// Drives real IconItem components on hand-built game objects, with the test moving the clock
// itself. The fixture loads the item and hero rows, gives each slot its child widgets and wires
// them into the component's public fields, since no prefab does it here. One test follows a slot's
// position and scale through a draw; the other runs a table of reward calls on one slot and reads
// the same widgets back.
constexpr int32_t Hero = 1001, Piece = 200006, Potion = 200001;

class IconItemTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Piece points at Hero through effectArg 1001 and has no icon of its own, so the table
        // below leaves its icon name unchecked.
        LoadTable(XmlType::itemTemplate, {{Potion, {{"type", "2"}, {"amount", "99"}, {"quality", "3"}, {"icon", "potion"}}},
                                          {Piece, {{"type", "1"}, {"item_iEffect", "9"}, {"effectArg", "1001"}, {"amount", "99"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Hero, {{"quality", "4"}, {"headImg", "head_1001"}}}});
        // A fatal assertion inside a helper returns from that helper alone; the wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        host = eng::GameObject::Create("MagicBoxHost");
        for (int32_t i = 0; i < 6; ++i) {
            eng::ui::Node slot(host.Get());
            eng::ui::Node n = slot.Child(std::to_string(i));
            n.Widget(100, 100);
            auto* icon = n.Add<IconItem>();
            icon->index = i;
            icon->quitly = eng::Ref<eng::ui::Sprite>(n.Child("Quality").Sprite("").Size(100, 100).Get<eng::ui::Sprite>());
            icon->Icon = eng::Ref<eng::ui::Sprite>(n.Child("Icon").Sprite("").Size(84, 84).Get<eng::ui::Sprite>());
            icon->Count = eng::Ref<eng::ui::Label>(n.Child("Count").Label("", 18).Get<eng::ui::Label>());
            icon->Sui = n.Child("Sui").Sprite("sui").Size(30, 30).ref();
            icon->effect = n.Child("Effect").Sprite("glow").Size(120, 120).ref();
            // Plain pointers: they are good for as long as the objects under host live.
            slots[i] = icon;
        }
        driver.Step();
    }
    eng::Ref<eng::GameObject> host;
    IconItem* slots[6] = {};
};

TEST_F(IconItemTest, ADrawFliesInHidesAndFliesOutFromTheCentre) {
    for (int32_t i = 0; i < 6; ++i) slots[i]->Reset(i);
    IconItem& s = *slots[3];
    ::testsupport::ExpectNear(s.gameObject()->transform().localPosition(), MagicBoxManager::posList[3], 1e-4f);
    // Reset leaves the icon hidden; the calls that show a reward have to switch it on again.
    EXPECT_FALSE(s.Icon->gameObject()->activeSelf());
    s.animAbsorb();
    driver.Advance(0.25f);
    s.animHide();
    const eng::Vec3 stopped = s.gameObject()->transform().localPosition();
    // Proves the flight had begun. Without it, a slot that never left its rest position would also
    // pass the check that it stays put after animHide.
    EXPECT_GT(stopped.y, MagicBoxManager::posList[3].y + 10) << "half way to the centre";
    driver.Advance(1.0f);
    ::testsupport::ExpectNear(s.gameObject()->transform().localPosition(), stopped, 1e-4f);
    // The jump to the centre and the shrink to a tenth happen inside the call, so both are checked
    // before the clock moves.
    s.AnimEmanate(1.0f);
    ::testsupport::ExpectNear(s.gameObject()->transform().localPosition(), MagicBoxManager::center, 1e-4f);
    EXPECT_NEAR(s.gameObject()->transform().localScale().x, 0.1f, 1e-4f);
    // A tenth of a second more than the flight's 1.0, so that its end has passed when the position
    // is read.
    driver.Advance(1.1f);
    ::testsupport::ExpectNear(s.gameObject()->transform().localPosition(), MagicBoxManager::posList[3], 1e-3f);
    EXPECT_NEAR(s.gameObject()->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(IconItemTest, EachRewardShowsItsIconFrameMarkAndCount) {
    // glow is the expected state of effect and mark that of Sui; an empty icon means the sprite
    // name is not compared.
    struct Case {
        const char* what;
        std::function<void(IconItem&)> show;
        bool glow, mark;
        std::string icon, count;
    };
    const Case cases[] = {
        {"one potion", [](IconItem& s) { s.SetItemData(std::make_shared<ItemData>(0, Potion, 1)); }, false, false, "potion", ""},
        {"twelve potions", [](IconItem& s) { s.SetItemData(std::make_shared<ItemData>(0, Potion, 12)); }, false, false, "potion", "x12"},
        {"a hero fragment item", [](IconItem& s) { s.SetItemData(std::make_shared<ItemData>(0, Piece, 3)); }, false, true, "", "x3"},
        {"a hero", [](IconItem& s) { s.SetHero(Hero); }, true, false, "head_1001", ""},
        {"a hero fragment", [](IconItem& s) { s.SetHeroPiece(Hero); }, true, false, "head_1001", ""},
        {"gold", [](IconItem& s) { s.SetMoney(ResType::Gold, 500); }, false, false, DevozazTools::GetResString(ResType::Gold), "500"},
    };
    // The cases share slot 0, so their order matters: the fragment item turns the mark on and the
    // hero after it expects it off, just as gold follows two glowing cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IconItem& s = *slots[0];
        s.Reset(0);
        c.show(s);
        EXPECT_EQ(s.effect->activeSelf(), c.glow);
        EXPECT_EQ(s.Sui->activeSelf(), c.mark);
        if (!c.icon.empty()) { EXPECT_EQ(s.Icon->spriteName(), c.icon); }
        // A single potion shows no number and twelve show x12, while money shows the bare amount,
        // 500.
        EXPECT_EQ(s.Count->text(), c.count);
        // The count label stays active even when its text is empty.
        EXPECT_TRUE(s.Icon->gameObject()->activeSelf() && s.Count->gameObject()->activeSelf() && s.quitly->gameObject()->activeSelf());
    }
}

} // namespace
} // namespace Devozaz::test
