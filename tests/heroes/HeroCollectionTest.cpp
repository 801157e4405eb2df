// The hero collection and the look panel against the game server: which heroes are listed and in
// what order, the fragment counts, a recruit acknowledged by 30001 (owned, fragments spent, the
// new-hero display) or refused (nothing changes), and the look panel's bond rows.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/GameUILookHero.h"
#include "src/heroes/HeroResult.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {

namespace {

// The role's own hero, another main hero and its suit form, and four others.
constexpr int32_t Me = 10001, OtherMain = 10003, SuitForm = 10101;
// The names follow the quality column loaded in SetUp: 4 for the purple pair, 3 for the blue pair.
// Both heroes of a pair also share a country, so their fragments decide which of the two comes
// first.
constexpr int32_t Purple = 10002, Blue = 10004, BlueToo = 10005, PurpleToo = 10006;
// Each id is the itemId of one hero above, so giving one of these items changes the count of that
// hero alone.
constexpr int32_t PurplePart = 200102, BluePart = 200104, BlueTooPart = 200105, PurpleTooPart = 200106;

// The player has a record for all seven heroes but owns just Me. The tests give fragments, open
// the collection and read its two grids, owned and not owned, through the helpers below.
class HeroCollectionTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Builds one hero row. The build column holds the ids of the hero's bonds, and Purple is
        // the one hero that passes some.
        auto hero = [](int32_t q, int32_t country, int32_t part, const char* build = "") {
            return Columns{{"quality", std::to_string(q)}, {"country", std::to_string(country)}, {"itemId", std::to_string(part)},
                           {"build", build}, {"name_i18n", "-50001"}};
        };
        LoadTable(XmlType::heroBaseTemplate, {{Me, hero(5, 2, 200101)},
                                              {OtherMain, hero(5, 3, 200101)},
                                              {SuitForm, hero(5, 2, 200101)},
                                              {Purple, hero(4, 1, PurplePart, "1,2")},
                                              {Blue, hero(3, 4, BluePart)},
                                              {BlueToo, hero(3, 4, BlueTooPart)},
                                              {PurpleToo, hero(4, 1, PurpleTooPart)}});
        // Row 1 lists the main heroes. Row 141 holds the fragments a recruit needs, by quality
        // counted from 1: quality 3 takes the third value, 30, and quality 4 the fourth, 50.
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001,10003"}}}, {141, {{"value", "10,20,30,50,80,100"}}}});
        LoadTable(XmlType::suitTemplate, {{1, {{"heroId", "10101@10001"}}}});
        // The type decides what arg lists: bond 1 names the heroes Blue, Purple and BlueToo, bond
        // 2 the fragment items of Blue and BlueToo.
        LoadTable(XmlType::heroBuildTemplate, {{1, {{"name_i18n", "-52001"}, {"attribute", "1|100"}, {"type", "1"}, {"arg", "10004|10002|10005"}}},
                                               {2, {{"name_i18n", "-52002"}, {"attribute", "3|20"}, {"type", "2"}, {"arg", "200104|200105"}}}});
        SetLanguageTexts({{-52001, "Brothers"}, {-52002, "Relics"}});
        // Called once the tables are in place and before the HeroData records below are made.
        HeroBase::ReadStaticData();
        GameUIHero::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            p.country = CountryType::Shu; // the role's own hero takes the player's country
            // A record in heroList does not mean the hero is owned; the have flag does, and it is
            // set for Me alone.
            for (int32_t rid : {Me, OtherMain, SuitForm, Purple, Blue, BlueToo, PurpleToo})
                p.heroList.Set(rid, std::make_shared<HeroData>(rid, 1, 1, 0, 0));
            p.heroList.Find(Me)->get()->have = true;
            // Shares the object held by heroList, so a change through either is seen through both.
            p.heroData = *p.heroList.Find(Me);
        }));
        for (const char* name : {GameUIHeroList::TemplateName, GameUILookHero::TemplateName, HeroResult::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
        ASSERT_NE(GameUIHeroList::instance(), nullptr);
    }
    void TearDown() override {
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        FeatureTest::TearDown();
    }
    GameUIHeroList& W() const { return *GameUIHeroList::instance(); }
    // Each call adds an item with a fresh instance id, so items given in one test do not collide.
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(nextFid++, rid, count)); }
    // Returns -1 when the bag has no such item, which keeps a spent item apart from one left at
    // count 0.
    int32_t Bag(int32_t rid) const {
        const std::shared_ptr<ItemData> i = player->GetItemByRid(rid);
        return i ? i->num : -1;
    }
    // The heroes of the shown cells of a grid, in order.
    static std::vector<int32_t> Heroes(const eng::Ref<eng::GameObject>& grid) {
        std::vector<int32_t> out;
        // Hidden cells and cells without data are passed over, so the result is what a player
        // would see.
        for (int32_t k = 0; k < grid->ChildCount(); ++k)
            if (const eng::GameObject* c = grid->GetChild(k); c->activeSelf())
                if (const auto* cell = c->GetComponent<One_HeroList>(); cell && cell->data) out.push_back(cell->data->rid);
        return out;
    }
    // Looks through the owned grid first, then the other, and gives null when the hero is not
    // shown. The cell belongs to the window, so fetch it again after a reopening.
    One_HeroList* Cell(int32_t rid) const {
        for (const auto& grid : {W().haveGrid, W().noHaveGrid})
            for (int32_t k = 0; k < grid->ChildCount(); ++k)
                if (auto* c = grid->GetChild(k)->GetComponent<One_HeroList>(); c && c->data && c->data->rid == rid && c->gameObject()->activeSelf())
                    return c;
        return nullptr;
    }
    std::vector<eng::Ref<eng::GameObject>> windows;
    int32_t nextFid = 900;
};

// Purple with 60 of 50 and Blue with 30 of 30 can be recruited and come first, the higher quality
// leading. PurpleToo with 49 of 50 and BlueToo with none follow, again by quality.
TEST_F(HeroCollectionTest, OnlyTheCurrentMainHeroIsListedAndRecruitableHeroesLeadByQuality) {
    Give(BluePart, 30);   // exactly the need of a Blue hero
    Give(PurplePart, 60); // more than a Purple hero's 50
    Give(PurpleTooPart, 49);
    struct Case {
        const char* toggle;
        std::vector<int32_t> have, noHave;
        bool line;
    };
    // Toggle 0 lists every country, the others one country each. OtherMain is missing even under
    // 0. The line goes with the not-owned grid: it shows under 4, where no hero is owned, and
    // hides under 2, where that grid is empty.
    const Case cases[] = {
        {"0", {Me}, {Purple, Blue, PurpleToo, BlueToo}, true},
        {"4", {}, {Blue, BlueToo}, true},
        {"2", {Me}, {}, false}, // the suit form of the country is never listed
    };
    GameUIHeroList::ButtonOpen();
    ASSERT_TRUE(W().IsShow());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        // The toggles are named by the same strings GetFocusToggle returns, so one value serves
        // for the lookup and the check.
        W().check->FindChild(c.toggle)->GetComponent<eng::ui::Toggle>()->Set(true);
        EXPECT_EQ(W().GetFocusToggle(), c.toggle);
        EXPECT_EQ(Heroes(W().haveGrid), c.have);
        EXPECT_EQ(Heroes(W().noHaveGrid), c.noHave);
        EXPECT_EQ(W().line->activeSelf(), c.line);
    }
}

TEST_F(HeroCollectionTest, AnUnownedHeroShowsItsFragmentsAgainstTheNeed) {
    Give(PurpleTooPart, 20);
    GameUIHeroList::ButtonOpen();
    struct Case {
        int32_t hero;
        std::string info;
        float bar;
    };
    // Both heroes fall short, so the count carries the colour tag. The bar is the held share of
    // the need: 20 / 50 = 0.4, and 0 / 30 = 0 for a hero whose item is not in the bag at all.
    for (const Case& c : {Case{PurpleToo, "[FE6464]20/50", 0.4f}, Case{BlueToo, "[FE6464]0/30", 0.0f}}) {
        SCOPED_TRACE(c.hero);
        One_HeroList* cell = Cell(c.hero);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->info->text(), c.info);
        EXPECT_FLOAT_EQ(cell->bar->fillAmount(), c.bar);
        EXPECT_TRUE(cell->rootInfo->activeSelf());
        EXPECT_TRUE(cell->black->activeSelf());
        // The recruit button stays hidden while the need is not covered; the next test finds it
        // shown once it is.
        EXPECT_FALSE(cell->buttonGet->activeSelf());
        EXPECT_FALSE(cell->rootFight->activeSelf());
    }
}

// Both rounds use the same player, so the second opens a collection in which Blue is already
// owned.
TEST_F(HeroCollectionTest, ARecruitOwnsTheHeroSpendsTheNeedAndShowsTheNewHero) {
    struct Case {
        int32_t hero, part, held, left;
    };
    // With exactly the need the item leaves the bag; a surplus stays.
    for (const Case& c : {Case{Blue, BluePart, 30, -1}, Case{Purple, PurplePart, 60, 10}}) {
        SCOPED_TRACE(c.hero);
        Give(c.part, c.held);
        GameUIHeroList::ButtonOpen();
        One_HeroList* cell = Cell(c.hero);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->buttonGet->activeSelf());
        // The acknowledgement has no fields. The ownership and the spending checked below are
        // therefore worked out by the client: 30 - 30 removes the item, 60 - 50 leaves 10.
        ASSERT_NO_FATAL_FAILURE(Answered(GameUIHeroList::CM_HERO_STAR, {Body(GameUIHeroList::SM_ACK)}, [&] { cell->ButtonGet(); }));
        EXPECT_TRUE(player->GetHero(c.hero)->have);
        EXPECT_EQ(Bag(c.part), c.left);
        const std::vector<int32_t> owned = Heroes(W().haveGrid);
        EXPECT_NE(std::find(owned.begin(), owned.end(), c.hero), owned.end()) << "moved to the owned grid";
        ASSERT_TRUE(driver.StepUntil([] { return HeroResult::instance()->IsShow(); }, 600));
        // Closed before the next round; left open, it would satisfy that round's wait before its
        // own hero is displayed.
        HeroResult::instance()->ButtonClose();
        W().ButtonClose();
        driver.Step(); // the closed window's cells go at the end of the frame
    }
}

// Blue has the same 30 fragments as in the accepted recruit, so the reply alone makes the
// difference. A client that spent them on the click would leave -1 in the bag.
TEST_F(HeroCollectionTest, ARefusedRecruitLeavesTheHeroAndTheFragments) {
    Give(BluePart, 30);
    GameUIHeroList::ButtonOpen();
    One_HeroList* cell = Cell(Blue);
    ASSERT_NE(cell, nullptr);
    // The refusal comes as message 20000 and carries the id of the acknowledgement that would
    // otherwise have come.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIHeroList::CM_HERO_STAR, {Body(20000).Short(1).Short(GameUIHeroList::SM_ACK)},
                                     [&] { cell->ButtonGet(); }));
    EXPECT_FALSE(player->GetHero(Blue)->have);
    EXPECT_EQ(Bag(BluePart), 30);
}

TEST_F(HeroCollectionTest, ChoosingAnUnownedHeroOpensTheLookPanelWithItsBonds) {
    GameUIHeroList::ButtonOpen();
    W().ButtonSelect(player->GetHero(Purple));
    GameUILookHero* look = GameUILookHero::instance();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(look->IsShow());
    EXPECT_TRUE(W().IsShow()) << "the collection stays open";
    // Compares pointers: the panel shows the player's own record, not a copy.
    EXPECT_EQ(GameUILookHero::data, player->GetHero(Purple));
    eng::GameObject* team = look->rootTeam.Get();
    // The rows follow Purple's build column "1,2": child 0 is the hero bond, child 1 the item
    // bond.
    ASSERT_GE(team->ChildCount(), 2);
    eng::GameObject* heroes = team->GetChild(0);
    EXPECT_EQ(heroes->FindChild("name")->GetComponent<eng::ui::Label>()->text(), "[77FB00]Brothers");
    EXPECT_FALSE(heroes->FindChild("Item")->activeSelf());
    // The bond names the hero shown among three: three slots, the other two filled in order.
    std::vector<int32_t> filled;
    int32_t shown = 0;
    eng::GameObject* slots = heroes->FindChild("Hero");
    for (int32_t k = 0; k < slots->ChildCount(); ++k) {
        eng::GameObject* slot = slots->GetChild(k);
        if (!slot->activeSelf()) continue;
        ++shown;
        // A slot with None showing is counted but adds no hero. Of 10004, 10002 and 10005, Purple
        // is the one on display, which leaves Blue and BlueToo.
        if (!slot->FindChild("None")->activeSelf()) filled.push_back(slot->GetComponent<One_Head>()->tempID);
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(filled, (std::vector<int32_t>{Blue, BlueToo}));
    eng::GameObject* items = team->GetChild(1)->FindChild("Item");
    ASSERT_TRUE(items->activeSelf());
    for (int32_t k = 0; k < 2; ++k) {
        const One_Item* item = items->GetChild(k)->GetComponent<One_Item>();
        ASSERT_NE(item->item, nullptr);
        // No fragments were given in this test, so the 1 does not come from the bag.
        EXPECT_EQ(item->item->num, 1);
        EXPECT_FALSE(items->GetChild(k)->FindChild("None")->activeSelf());
    }
    // The bond names two items, so the third slot is hidden.
    EXPECT_FALSE(items->GetChild(2)->activeSelf());
}

} // namespace
} // namespace Devozaz::test
