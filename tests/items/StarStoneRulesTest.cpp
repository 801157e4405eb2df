// The star stones' rules over a small bag and small tables: the synthesis chance with and without
// luck stones, the gem list's order, the automatic pick, the results of a synthesis, the slots a
// kind may take, a slot's state, the gem texts and the constellation's slot views.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/InlayItemView.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz::test {
namespace {

// Bare is the one gem whose row has no attribute, for the texts of a gem that gives nothing.
constexpr int32_t R1 = 30101, R2 = 30102, R3 = 30103, RV1 = 31101, RV2 = 31102, G1 = 30201, Bare = 30401;
constexpr int32_t Luck = 222019, Constellation = 7;

// Calls the manager's rules directly, without a window. The tables resemble the window fixture's
// but bend where a rule has an edge: a luck stone step of 0 at level 3, a variation with two
// attributes and a gem with none.
class StarStoneRulesTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-45001, "Ruby"}, {-45002, "Plain"}});
        auto gem = [](int32_t type, int32_t level, const char* attribute) {
            return std::vector<std::pair<std::string, std::string>>{
                {"name_i18n", "-45001"}, {"icon", "g"}, {"type", std::to_string(type)}, {"level", std::to_string(level)}, {"attribute", attribute}};
        };
        LoadTable(XmlType::gemTemplate, {{R1, gem(1, 1, "1|120")}, {R2, gem(1, 2, "1|260")}, {R3, gem(1, 3, "1|560")},
                                         {RV1, gem(1, 1, "1|180")}, {RV2, gem(1, 2, "1|390|3|7")}, {G1, gem(2, 1, "3|50")},
                                         {Bare, {{"name_i18n", "-45002"}, {"icon", "b"}, {"type", "4"}, {"level", "1"}}}});
        LoadTable(XmlType::itemTemplate, {{Luck, {{"icon", "luck"}, {"amount", "999"}}}});
        LoadTable(XmlType::constantTemplate, {{59, {{"value", "3"}}},
                                              {60, {{"value", "0,2500,5000,9500"}}},
                                              {61, {{"value", "300,300,0"}}},
                                              {62, {{"value", "800,1500,900"}}},
                                              {63, {{"value", "222019"}}}});
        // Read by column: slot 0 takes any kind from level 1, slot 1 takes kind 2 from level 1,
        // and slot 2 takes kind 1 from level 30.
        LoadTable(XmlType::constellationPositionTemplate,
                  {{Constellation, {{"position", "1@2@3"}, {"openLevel", "1@1@30"}, {"gemType", "0@2@1"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        // Comes last, after the tables and the world are there; the first test then finds the slot
        // count from row 59 and the highest level of the gem table.
        StarStoneManager::instance().Init();
    }
    std::shared_ptr<ItemData> Add(int32_t id, int32_t rid, int32_t num) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        player->AddBackItem(item);
        player->AddBag(id);
        return item;
    }
    // Writes each gem as stack:template x count, so one comparison covers the order, the stack a
    // gem came from and how stacks were split.
    static std::vector<std::string> Picked(const StarStoneManager::Gems& gems) {
        std::vector<std::string> out;
        for (const auto& g : gems) out.push_back(std::to_string(g->id) + ":" + std::to_string(g->rid) + "x" + std::to_string(g->num));
        return out;
    }
};

TEST_F(StarStoneRulesTest, TheChanceTakesTheLuckStonesItNeedsAndTheBagHolds) {
    EXPECT_EQ(StarStoneIni::MakeStoneCount, 3);
    EXPECT_EQ(StarStoneIni::MAX_STAR_LV, 3) << "the highest gem level of the table";
    struct Case {
        const char* name;
        int32_t variations, level, luckInBag;
        float chance;
        int32_t stones;
        float added;
    };
    // The bonus is the smaller of the level's cap and the room up to 10000, and the stones are
    // that bonus divided by the step, rounded up. First case: min(800, 10000 - 9500) = 500, two
    // stones, and 500 is added rather than 600. Fourth case: 1500 / 300 wants five, the bag has
    // three, so 900 is added to 2500.
    const Case cases[] = {
        {"9500 and at most 800: only 500 is left, two stones of 300", 3, 1, 5, 10000, 2, 500},
        {"one stone in the bag adds one step", 3, 1, 1, 9800, 1, 300},
        {"no luck stone adds nothing", 3, 1, 0, 9500, 0, 0},
        {"2500 and at most 1500: five stones wanted, three held", 1, 2, 3, 3400, 3, 900},
        {"a step of 0 for the level adds nothing", 0, 3, 5, 0, 0, 0},
        {"a level without an entry adds nothing", 2, 4, 5, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last case's stones from both records, so the case without luck stones really
        // has none.
        player->RemoveBag(900);
        player->RemoveBackItem(900);
        if (c.luckInBag > 0) Add(900, Luck, c.luckInBag);
        // Starting at -1 shows that both outputs are written even when nothing is added.
        int32_t stones = -1;
        float added = -1;
        EXPECT_EQ(StarStoneManager::GetPercent(c.variations, c.level, stones, added), c.chance);
        EXPECT_EQ(stones, c.stones);
        EXPECT_EQ(added, c.added);
    }
}

TEST_F(StarStoneRulesTest, TheListSortsByKindLevelVariationAndKeepsTheBagOrderOfEquals) {
    Add(1, G1, 1);
    Add(2, R2, 2);
    Add(3, R1, 4);
    Add(4, RV2, 1);
    Add(5, R2, 1);
    Add(6, Luck, 3);
    // Zeros mean any kind and any level. Kinds go up, but levels go down within a kind and a
    // variation precedes its plain gem: RV2, the two R2 stacks in bag order, R1, then green. The
    // luck stone is not a gem and is left out.
    EXPECT_EQ(Picked(StarStoneManager::GetItemAllList(0, 0)),
              (std::vector<std::string>{"4:31102x1", "2:30102x2", "5:30102x1", "3:30101x4", "1:30201x1"}));
    EXPECT_EQ(Picked(StarStoneManager::GetItemAllList(1, 2)), (std::vector<std::string>{"4:31102x1", "2:30102x2", "5:30102x1"}));
    EXPECT_TRUE(StarStoneManager::GetItemAllList(3, 0).empty());
}

TEST_F(StarStoneRulesTest, TheAutomaticPickTakesThreeOfTheLowestLevelBelowTheTop) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int32_t, int32_t, int32_t>> bag;
        std::vector<std::string> picked;
    };
    // A level with fewer than three gems is passed over whole. In the first case two R1 are not
    // enough, so level 2 is used: the variation stack gives two and R2 the third. Each pick is a
    // single gem that keeps its stack's id, so one id may appear three times. The top level is
    // excluded because no level follows it.
    const std::vector<Case> cases = {
        {"two of level 1, three of level 2", {{1, R1, 2}, {2, R2, 1}, {3, RV2, 2}}, {"3:31102x1", "3:31102x1", "2:30102x1"}},
        {"one stack of three gives three singles", {{1, R1, 3}}, {"1:30101x1", "1:30101x1", "1:30101x1"}},
        {"never the top level", {{1, R3, 5}}, {}},
        {"no gems", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->CleanBagStarStone();
        for (const auto& [id, rid, num] : c.bag) Add(id, rid, num);
        EXPECT_EQ(Picked(StarStoneManager::GetThreeStone(StarStoneIni::ALL)), c.picked);
    }
}

TEST_F(StarStoneRulesTest, ASynthesisYieldsTheNextLevelAndItsVariation) {
    for (int32_t t : {R1, RV1}) {
        SCOPED_TRACE(t);
        // The plain result comes first and the variation second, whether or not the source gem is
        // itself a variation.
        EXPECT_EQ(StarStoneManager::CreareTemplateList(t), (std::vector<int32_t>{R2, RV2}));
    }
    EXPECT_TRUE(StarStoneManager::IsVariationStone(RV1));
    EXPECT_FALSE(StarStoneManager::IsVariationStone(R1));
    EXPECT_EQ(StarStoneManager::variatStoneCount({R1, RV1, RV2}), 2);
    // These gems are not in the bag; the checks below need just their template.
    auto gem = [](int32_t rid) { return std::make_shared<ItemData>(0, rid, 1); };
    struct Case {
        const char* name;
        StarStoneManager::Gems slots;
        bool full, top, same;
    };
    // An empty slot makes both the full and the same check false. The same check compares kind and
    // level; R1 with RV1 passes because the flag is false, and the check after the loop fails the
    // same three gems with the flag true.
    const std::vector<Case> cases = {
        {"one kind and level, a variation among them", {gem(R1), gem(RV1), gem(R1)}, true, false, true},
        {"two kinds", {gem(R1), gem(G1), gem(R1)}, true, false, false},
        {"an empty slot", {gem(R1), nullptr, gem(R1)}, false, false, false},
        {"the top level", {gem(R3), gem(R3), gem(R3)}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StarStoneManager::isFullIcon(c.slots), c.full);
        EXPECT_EQ(StarStoneManager::IsAnyStoneLevelMax(c.slots), c.top);
        EXPECT_EQ(StarStoneManager::IsAllSameStone(c.slots, false), c.same);
    }
    EXPECT_FALSE(StarStoneManager::IsAllSameStone({gem(R1), gem(RV1), gem(R1)}, true)) << "with the variation flag checked";
}

TEST_F(StarStoneRulesTest, SlotsTakeTheirKindAndOpenAtTheirLevel) {
    // The results are slot indexes from 0, and slot 0 appears for both kinds because its kind 0
    // accepts any.
    EXPECT_EQ(StarStoneManager::GetPosByGemType(Constellation, 2), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(StarStoneManager::GetPosByGemType(Constellation, 1), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(StarStoneManager::GetPosByGemType(99, 1).empty()) << "a constellation without a row";
    // Level 29 is one short of slot 2's opening level of 30, which puts the lock check right at
    // its edge.
    auto hero = std::make_shared<HeroData>(10001, 29, 1, 0, 0);
    hero->constellation = Constellation;
    // The list is keyed by slot index. Slot 2 is filled although it is still locked, to show that
    // the lock wins over a gem.
    hero->stoneList.Set(2, R1);
    hero->stoneList.Set(1, RV2);
    std::vector<std::string> calls;
    // Called once per slot in table order with index, opening level and kind, the values
    // GetStarState needs next.
    StarStoneManager::ConstellIsOpenCallBack(hero, [&](const std::shared_ptr<HeroData>&, int32_t pos, int32_t open, int32_t kind) {
        calls.push_back(std::to_string(pos) + "/" + std::to_string(open) + "/" + std::to_string(kind));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"0/1/0", "1/1/2", "2/30/1"}));
    std::shared_ptr<ItemData> gem;
    EXPECT_EQ(StarStoneManager::GetStarState(*hero, 30, 2, gem), StarStoneIni::LOCK) << "locked even when filled";
    EXPECT_EQ(gem, nullptr);
    EXPECT_EQ(StarStoneManager::GetStarState(*hero, 1, 0, gem), StarStoneIni::UNLOCK_EMPTY);
    // Stops the test if no gem was found, since the lines below dereference it. The gem is made
    // from the template in the hero's list, with id 0 and count 1, and is not a bag stack.
    ASSERT_EQ(StarStoneManager::GetStarState(*hero, 1, 1, gem), StarStoneIni::UNLOCK_HAVE);
    EXPECT_EQ(gem->rid, RV2);
    EXPECT_EQ(gem->id, 0);
    EXPECT_EQ(gem->num, 1);
    // Adds an entry with template 0 beside the real gems. R1 in the locked slot 2 still counts, so
    // attribute 1 is 120 + 390 = 510, and attribute 3 gets 7 from RV2's second pair.
    hero->stoneList.Set(0, 0);
    const AttrDic sum = StarStoneManager::GetAttrListByHeroList(*hero);
    EXPECT_EQ(sum.Get(static_cast<AttributeType>(1)), 120.0f + 390.0f) << "every inlaid gem, template 0 skipped";
    EXPECT_EQ(sum.Get(static_cast<AttributeType>(3)), 7.0f);
}

TEST_F(StarStoneRulesTest, GemTextsForTheListAndTheTip) {
    const auto bare = std::make_shared<ItemData>(0, Bare, 1);
    EXPECT_EQ(StarStoneManager::BuildAttrs(*bare), "");
    EXPECT_EQ(StarStoneManager::buildTips(bare), "[ffffff]" + bare->name + "[-]");
    EXPECT_EQ(StarStoneManager::buildTips(nullptr), "");
    const auto two = std::make_shared<ItemData>(0, RV2, 1);
    // RV2's attribute text holds two pairs, 1|390 and 3|7, each on its own line. The list colours
    // each name separately, while the tip wraps both lines in one colour.
    EXPECT_EQ(StarStoneManager::BuildAttrs(*two), "[00FF00]L-40461:[-]  390\n[00FF00]L-40463:[-]  7");
    EXPECT_EQ(StarStoneManager::buildTips(two), "[ffffff]" + two->name + "[-]\n[00ff00]L-40461+390\nL-40463+7[-]");
    EXPECT_EQ(StarStoneManager::GetIconByLevel(3), "xingshi_lan");
    EXPECT_EQ(StarStoneManager::GetIconByLevel(5), "");
}

TEST_F(StarStoneRulesTest, EachConstellationShowsExactlyItsOwnSlots) {
    StarStoneManager::RegisterTemplate();
    eng::Ref<eng::GameObject> con = eng::GameObject::Create("con");
    // Each call draws into the same parent, so views from the last constellation are reused. Two
    // positions, then four, adds two views; one position afterwards returns one view and hides the
    // other three instead of leaving them on screen.
    auto draw = [&](std::vector<std::pair<int32_t, int32_t>> pos) { return StarStoneManager::DrawStars(nullptr, pos, con.Get()); };
    ASSERT_EQ(draw({{0, 0}, {10, -20}}).size(), 2u);
    const auto more = draw({{1, 1}, {2, 2}, {3, 3}, {40, -50}});
    ASSERT_EQ(more.size(), 4u) << "the missing views are made";
    EXPECT_EQ(more[3]->index, 3);
    EXPECT_EQ(more[3]->gameObject()->transform().localPosition().x, 40.0f);
    EXPECT_EQ(more[3]->gameObject()->transform().localPosition().y, -50.0f);
    const auto fewer = draw({{5, 5}});
    EXPECT_EQ(fewer.size(), 1u);
    int shown = 0;
    for (int i = 0; i < con->ChildCount(); ++i) shown += con->GetChild(i)->activeSelf();
    EXPECT_EQ(shown, 1) << "the views beyond a shorter constellation are hidden";
    // The parent was created by the test rather than by a window, so the test removes it together
    // with its views.
    eng::Object::DestroyImmediate(con.Get());
}

} // namespace
} // namespace Devozaz::test
