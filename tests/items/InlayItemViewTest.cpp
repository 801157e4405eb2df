// The constellation's slots in a small host standing where the star-stone window will: locked,
// empty and filled slots with their frames and tooltips, the taps, and the glow after an inlay.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/InlayItemView.h"
#include "src/items/StarStone.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz::test {
namespace {

// Has StarStoneManager build three slots and checks them through their child objects. A slot's
// state comes from the hero passed to FillData: his level against the opening level, then his
// stoneList, which is keyed by slot index. Changing the hero is followed by a new FillData call,
// while setStoneData and Del change a single slot directly. Taps go through onClickHandle and end
// either in a tip or in a request to the server.
constexpr int32_t Me = 10001, RedGem = 300101, BlueGem = 300301;

class InlayItemViewTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The placeholders take the opening level or the name of the fitting gem type: level 30
        // gives "opens at 30", and type 3 is named by text -40680.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40692, "opens at {0}"}, {-40691, "needs {0}"}, {-40680, "blue gem"}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}});
        LoadTable(XmlType::gemTemplate, {{RedGem, {{"name_i18n", "-45001"}, {"icon", "gem_red"}, {"type", "1"}, {"level", "1"}, {"attribute", "3|25"}}},
                                         {BlueGem, {{"name_i18n", "-45002"}, {"icon", "gem_blue"}, {"type", "3"}, {"level", "1"}, {"attribute", "5|9"}}}});
        StarStoneManager::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            auto h = std::make_shared<HeroData>(Me, 29, 1, 0, 0);
            h->have = true;
            // The list and the current hero share one object, so a level or gem changed through
            // one is seen through the other.
            p.heroList.Set(Me, h);
            p.heroData = h;
        }));
        hero = player->GetHero(Me);
        host = eng::GameObject::Create("StarHost");
        slots = StarStoneManager::DrawStars(nullptr, {{0, 0}, {120, 0}, {240, 0}}, host.Get());
        driver.Step();
        // Slot() indexes without a bounds check. A fatal failure here keeps the test body from
        // running.
        ASSERT_EQ(slots.size(), 3u);
    }
    void TearDown() override {
        // The slots go first, while the world that the base fixture set up still stands.
        eng::Object::DestroyImmediate(host.Get());
        FeatureTest::TearDown();
    }
    InlayItemView& Slot(int i) { return *slots[static_cast<size_t>(i)]; }
    eng::GameObject* Part(int i, const std::string& path) { return Slot(i).gameObject()->FindChild(path); }
    // A hidden tooltip gets a marker of its own, so it cannot be mistaken for a visible one with
    // empty text.
    std::string Tip(int i) {
        eng::GameObject* tips = Part(i, "MyTips");
        return tips->activeSelf() ? tips->FindChild("Tips")->GetComponent<eng::ui::Label>()->text() : "<hidden>";
    }
    std::shared_ptr<HeroData> hero;
    eng::Ref<eng::GameObject> host;
    std::vector<eng::Ref<InlayItemView>> slots;
};

TEST_F(InlayItemViewTest, ASlotShowsItsStateByTheHerosLevelAndGems) {
    EXPECT_EQ(Slot(2).index, 2);
    // Key 1 is the slot index: slot 1 holds the red gem and slot 0 stays empty.
    hero->stoneList.Set(1, RedGem);
    struct Case {
        const char* name;
        int32_t level, slot, openLevel, gemType;
        int32_t state;
        bool lock, stone;
        std::string frame;
        int w, h;
    };
    // The opening level itself counts as open: 29 against 30 is locked, 30 against 30 is not. The
    // frame follows the gem type asked for, so type 3 has the same one locked or empty, and type 0
    // takes the larger one.
    const Case cases[] = {{"below the opening level", 29, 0, 30, 3, StarStoneIni::LOCK, true, false, "xingshi_lan", 84, 82},
                          {"at it, empty", 30, 0, 30, 3, StarStoneIni::UNLOCK_EMPTY, false, false, "xingshi_lan", 84, 82},
                          {"at it, with its gem, of any type", 30, 1, 30, 0, StarStoneIni::UNLOCK_HAVE, false, true, "denglutoukuang", 105, 103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->level = c.level;
        Slot(c.slot).FillData(hero, c.openLevel, c.gemType);
        EXPECT_EQ(Slot(c.slot).type, c.state);
        EXPECT_EQ(Part(c.slot, "lock")->activeSelf(), c.lock);
        EXPECT_EQ(Part(c.slot, "stone")->activeSelf(), c.stone);
        auto* bg = Part(c.slot, "bg")->GetComponent<eng::ui::Sprite>();
        EXPECT_EQ(bg->spriteName(), c.frame);
        EXPECT_EQ(bg->width(), c.w);
        EXPECT_EQ(bg->height(), c.h);
    }
    // Locks slot 0 again after the loop left it open, so that the second fill has a visible
    // tooltip to hide.
    hero->level = 29;
    Slot(0).FillData(hero, 30, 3);
    EXPECT_EQ(Tip(0), "[FF0000]opens at 30");
    hero->level = 30;
    Slot(0).FillData(hero, 30, 3);
    EXPECT_EQ(Tip(0), "<hidden>");
    // Slot 1 is still filled from the last case; the check must be fatal because the next line
    // reads through the pointer.
    ASSERT_NE(Slot(1).stoneItem, nullptr);
    EXPECT_EQ(Slot(1).stoneItem->rid, RedGem);
    EXPECT_EQ(Part(1, "stone")->GetComponent<eng::ui::Sprite>()->spriteName(), "gem_red");
    EXPECT_EQ(Tip(1), StarStoneManager::buildTips(Slot(1).stoneItem));
    // rfind with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(Tip(1).rfind("[ffffff]", 0), 0u);
    EXPECT_NE(Tip(1).find("\n[00ff00]"), std::string::npos);
}

TEST_F(InlayItemViewTest, TapsTakeAGemOutOrNameTheTypeThatFits) {
    // Both slots open at level 1, so the taps differ just by content: slot 0 is empty and wants
    // type 3, slot 1 holds the red gem.
    hero->level = 30;
    hero->stoneList.Set(1, RedGem);
    Slot(0).FillData(hero, 1, 3);
    Slot(1).FillData(hero, 1, 1);
    // The request names the hero the window shows.
    StarStone::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(StarStone::TemplateName));
    driver.Step();
    ASSERT_NE(StarStone::instance(), nullptr);
    // The window needs its hero before the tap on the filled slot, as the request carries his id.
    StarStone::instance()->nowHeroData = hero;
    windowEvents.events.clear();
    Slot(0).onClickHandle(Slot(0).gameObject());
    EXPECT_EQ(Tips(), (std::vector<std::string>{"needs blue gem"}));
    EXPECT_TRUE(Sent(StarStone::CM_STAR_STONE).empty());
    Slot(1).onClickHandle(Slot(1).gameObject());
    EXPECT_FALSE(Part(1, "stone")->activeSelf()) << "hidden at once, before any confirmation";
    driver.Step();
    // The first four bytes, 00 00 27 11, are 10001, the id in Me. Expecting exactly one request
    // also rules out a late one from the tap on the empty slot.
    EXPECT_EQ(Sent(StarStone::CM_STAR_STONE), (std::vector<std::string>{"0000271102" "00"}));
    // The confirmation clears the slot.
    hero->stoneList.Erase(1);
    // Del drops the gem and hides the tooltip without a new FillData; the slot goes back to empty,
    // not to locked.
    Slot(1).Del();
    EXPECT_EQ(Slot(1).stoneItem, nullptr);
    EXPECT_EQ(Slot(1).type, StarStoneIni::UNLOCK_EMPTY);
    EXPECT_EQ(Tip(1), "<hidden>");
}

TEST_F(InlayItemViewTest, TheInlayGlowLastsASecondAndStopEndsItAtOnce) {
    hero->level = 30;
    Slot(0).FillData(hero, 1, 3);
    auto gem = std::make_shared<ItemData>(0, BlueGem, 1);
    hero->stoneList.Set(0, BlueGem);
    // This call alone takes the slot from empty to filled and starts the glow.
    Slot(0).setStoneData(gem);
    eng::GameObject* glow = Slot(0).effect.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(Slot(0).type, StarStoneIni::UNLOCK_HAVE);
    EXPECT_TRUE(Part(0, "stone")->activeSelf());
    // Slightly over the one second, so the hide is already due when the glow is read.
    driver.Advance(1.1f);
    EXPECT_FALSE(glow->activeSelf()) << "hidden a second after the inlay";
    // Closed half a second after an inlay: hidden at once, and nothing hides it later.
    Slot(0).setStoneData(gem);
    driver.Advance(0.5f);
    Slot(0).Stop();
    EXPECT_FALSE(glow->activeSelf());
    // Lit again by hand to expose a leftover timer: the hide was due 1.0 after the inlay, and this
    // advance ends at 1.5, so a hide that survived Stop would put the glow out.
    glow->SetActive(true);
    driver.Advance(1.0f);
    EXPECT_TRUE(glow->activeSelf()) << "no pending hide after Stop";
}

} // namespace
} // namespace Devozaz::test
