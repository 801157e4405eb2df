// The homeland map against the sandbox's game server: the tap rule, the speed-up price, the
// building elements on the virtual clock (countdown, output bubbles), the catalogue's copy limit,
// the details window and the hero bindings. Each reply redraws from the point list pushed before.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/UserDataManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/world/GameUIBuildCreate.h"
#include "src/world/GameUIBuildInfo.h"
#include "src/world/GameUIHeroSelectBuild.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/One_BuildingElem.h"

namespace Devozaz::test {
namespace {

// Every time in these tests is counted from this second, and SetUp sets the wall clock to it.
constexpr int32_t Now0 = 1800000000;

// The defaults describe a point at rest: no operation, status 0 and an output cycle that starts
// now. A test therefore spells out only what it is about.
struct P {
    int32_t point, build, lv;
    int32_t makeCd = 0;
    uint8_t status = 0;
    int32_t gainCd = Now0;
};

Body Points(const std::vector<P>& points) {
    Body b(BuildDataManager::SM_BUILD_DATA_INIT);
    b.Byte(static_cast<uint8_t>(points.size()));
    for (const P& p : points) b.Int(p.point).Int(p.build).Int(p.lv).Int(p.makeCd).Byte(p.status).Int(p.gainCd);
    b.Int(0).Int(0).Int(0);
    return b;
}

// A missing label reads as "?", so it cannot pass for one that is there but empty.
std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
// A missing object counts as inactive, so a false result does not prove that the object exists.
bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

class HomelandMapTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Widened before the multiplication, since 1800000000 * 1000 does not fit in 32 bits.
        eng::WallClock::SetMs(int64_t{Now0} * 1000);
        // Only these three formats get a text of their own. Other ids appear as L and the id,
        // which is why later checks expect strings such as "L-41621".
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-41620, "{0}/{1}"}, {-41647, "main {0}"}, {-41622, "{0} {1}"}});
        // 1 the main building, 5 a wood mill (kind 1, a 2-minute cycle), 6 a wall (type 4, kind 0),
        // 7 a shrine heroes may take.
        LoadTable(XmlType::BuildingTemplate, {{1, {{"type", "1"}, {"tab", "0"}, {"name_i18n", "-52001"}, {"control", "1"}}},
                                              {1002, {{"type", "1"}, {"tab", "0"}, {"name_i18n", "-52001"}}},
                                              {5, {{"type", "2"}, {"tab", "1"}, {"name_i18n", "-52005"}, {"control", "1,5,10"}}},
                                              {6, {{"type", "4"}, {"tab", "1"}, {"name_i18n", "-52006"}, {"control", "1"}}},
                                              {7, {{"type", "2"}, {"tab", "2"}, {"name_i18n", "-52007"}, {"equip", "1"}}}});
        // Lists split by @ hold one entry per level. For the mill, the second entries are the
        // price of reaching level 2: 30 wood and 40 stone. Row 1 has ten levels but two pictures,
        // so a level past the list takes the last picture.
        LoadTable(XmlType::BuildingExpTemplate,
                  {{1, {{"level", "1@2@3@4@5@6@7@8@9@10"}, {"image", "main1@main2"}, {"type_mine", "0@0"}}},
                   {1002, {{"level", "1@2"}, {"image", "home1@home2"}, {"type_mine", "0@0"}}},
                   {5, {{"level", "1@2"}, {"image", "mill1@mill2"}, {"type_mine", "1@1"}, {"obtainTime", "2@2"},
                        {"wood", "10@30"}, {"stone", "20@40"}, {"time", "60@120"}, {"desc_i18n", "-1@-2"}}},
                   {6, {{"level", "1"}, {"image", "wall1"}, {"type_mine", "0"}}},
                   {7, {{"level", "1@2"}, {"image", "shrine1@shrine2"}, {"type_mine", "0@0"}, {"desc_i18n", "-3@-4"}}}});
        // Row 222 prices the speed-up at 5 for each started 60 seconds. Row 225 gives the stars
        // that open a hero's first and second slot, 3 and 5.
        LoadTable(XmlType::constantTemplate, {{222, {{"value", "60,5"}}}, {225, {{"value", "3,5"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"makeCount", "2"}}}});
        // The country picks the main building's picture row: Shu leads to row 1002.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.country = CountryType::Shu; }));
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        // Has to come before the loop, which creates the windows by template name.
        GameUIHomeland::RegisterTemplate();
        for (const char* name : {GameUIHomeland::TemplateName, GameUIBuildCreate::TemplateName, GameUIBuildInfo::TemplateName,
                                 GameUIHeroSelectBuild::TemplateName, GameUIBuildEquip::TemplateName})
            eng::Templates::Instantiate(name);
        driver.Step();
        map = GameUIHomeland::instance();
        // The helpers below use map without checking it, and a fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_NE(map, nullptr);
    }
    void Push(const std::vector<P>& points) { ASSERT_NO_FATAL_FAILURE(Pushed(Points(points))); }
    One_BuildingElem& Elem(int32_t point) { return *map->allBuildElemDic.at(point); }
    void Tap(int32_t point) { map->OnClickBuild(Elem(point).gameObject(), point); }
    // The tools child shown, "" when the panel is closed.
    std::string Tools() {
        // Half a second passes so that the panel can finish opening or closing. Reading the tools
        // therefore moves the clock, which matters to a test that counts seconds.
        driver.Advance(0.5f);
        if (!map->IsToolsPanelOpen()) return "";
        for (const char* n : {"1", "2", "3"})
            if (map->toolsPanel->FindChild(n)->activeSelf()) return n;
        // The panel is open but none of its three children is shown, which must not look like a
        // closed panel.
        return "?";
    }
    std::vector<int16_t> SentIds() {
        std::string error;
        std::vector<int16_t> ids;
        // The range keeps the homeland's requests and drops the other traffic. Each look returns
        // only the frames sent since the previous one, so a second call starts from nothing.
        for (const auto& f : game.SentFrames(&error))
            if (f.id >= 29040 && f.id <= 29048) ids.push_back(f.id);
        EXPECT_TRUE(error.empty()) << error;
        return ids;
    }
    bool Bubble(int32_t point) { return Elem(point).dropSprite->gameObject()->parent()->activeSelf(); }

    GameUIHomeland* map = nullptr;
};

TEST_F(HomelandMapTest, ATapOpensTheToolsOrTheCatalogueByThePointsState) {
    // Point 3 has an operation with 100 seconds to go, point 4 has no building, and point 5 is the
    // wall.
    Push({{1, 1, 4}, {2, 5, 1}, {3, 5, 1, Now0 + 100, 4}, {4, 0, 1}, {5, 6, 1}});
    GameUIHomeland::ButtonOpen();
    ASSERT_TRUE(GameUIHomeland::IsShow());
    struct Case {
        const char* name;
        int32_t point;
        const char* tools;
        bool catalogue;
    };
    // The order matters: the second row closes the tools only because the first left point 2
    // selected with its panel open.
    const Case cases[] = {
        {"an ordinary building", 2, "1", false},
        {"the same point again closes", 2, "", false},
        {"an operation running", 3, "3", false},
        {"a building without details", 5, "2", false},
        {"an empty point", 4, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before each tap, so an open catalogue can only come from the tap itself.
        GameUIBuildCreate::Close();
        Tap(c.point);
        EXPECT_EQ(Tools(), c.tools);
        EXPECT_EQ(GameUIBuildCreate::instance()->IsShow(), c.catalogue);
        // The selection stays on the tapped point even when the second tap closes its tools.
        EXPECT_EQ(map->selectPointId, c.point);
    }
    // The 2 is makeCount from the vip row, and the one operation running is at point 3.
    EXPECT_EQ(Text(map->cishuLabel), "[00FF00]1/2[-]");
    EXPECT_EQ(Elem(1).buildSprite->spriteName(), "home2") << "the main building reads row 1000 + country, past its list the last";
}

TEST_F(HomelandMapTest, TheSpeedUpCostsWholeStepsAndAsksNothingWhenDone) {
    // A started step is charged in full: 61 seconds make two steps, 2 * 5 = 10, while exactly 60
    // make one.
    EXPECT_EQ(GameUIHomeland::SpeedUpCost(61), 10);
    EXPECT_EQ(GameUIHomeland::SpeedUpCost(60), 5);
    // The end equals the current second, so no time is left although the status still says an
    // operation runs.
    Push({{1, 1, 1}, {2, 5, 1, Now0, 4}});
    GameUIHomeland::ButtonOpen();
    map->selectPointId = 2;
    map->OnClickSpeedUp();
    // The list may hold empty entries, so each is checked before its object is read.
    for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist) EXPECT_FALSE(b && b->gameObject()->activeSelf());
}

TEST_F(HomelandMapTest, ElementsFollowTheClockAndAskForTheMapOncePerEnd) {
    // A past end, a cycle ready (kind 0 and kind 1), a cycle ending in 90 s, a point being built.
    Push({{1, 1, 1, Now0 - 5, 4}, {2, 5, 1, 0, 0, Now0 - 30}, {3, 6, 1, 0, 0, Now0 - 500}, {4, 5, 1, 0, 0, Now0 - 500},
          {5, 5, 1, Now0 + 1000, 1, Now0 - 500}});
    GameUIHomeland::ButtonOpen();
    driver.Step(2);
    EXPECT_FALSE(Active(Elem(1).effect02)) << "a past end shows no working effect";
    // One request, for point 1 alone: the operation at point 5 ends 1000 seconds from now.
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{BuildDataManager::CM_BUILD_MAP_REFRESH}));
    // A redraw finds the same past end still in the list. Without a memory of having asked, every
    // redraw until the server answers would send another request.
    map->Refresh(); // the same past end again
    driver.Step(2);
    EXPECT_EQ(SentIds(), std::vector<int16_t>{}) << "sent since the last look: nothing";
    // Points 3 and 4 both started 500 seconds ago, well past the mill's 120, so only the kind of
    // building separates them.
    EXPECT_FALSE(Bubble(3)) << "kind 0 has no bubble";
    EXPECT_TRUE(Bubble(4));
    EXPECT_EQ(Elem(4).dropSprite->spriteName(), "mutou");
    EXPECT_FALSE(Bubble(5)) << "a point being built hides its output";
    EXPECT_TRUE(Active(map->autoGetBtn));
    EXPECT_FALSE(Bubble(2));
    // Point 2 started 30 seconds ago, so its 120-second cycle has 90 left. At 89.5 it is still
    // running; another 1.6 brings the elapsed time to about 121.
    driver.Advance(89.5f);
    EXPECT_FALSE(Bubble(2));
    // The cycle is over once more than its length has passed: a second after the end.
    driver.Advance(1.6f);
    EXPECT_TRUE(Bubble(2)) << "the element redraws once its cycle is over";
    map->SetEquipState(true);
    // Both points have output ready by now, so only the mode can be hiding their bubbles.
    for (int32_t p : {2, 4}) EXPECT_FALSE(Bubble(p)) << "equip mode hides every bubble";
}

TEST_F(HomelandMapTest, TheCatalogueCountsCopiesAgainstTheMainBuilding) {
    struct Case {
        int32_t mainLv;
        int32_t mills;
        const char* count;
        const char* next;
        bool enabled;
    };
    // The mill's control list "1,5,10" gives the main building levels that each allow one more
    // copy. Level 4 allows one, so a second mill has to wait for main 5. Level 10 allows all
    // three, so two mills leave room for another and no next level is named.
    const Case cases[] = {{4, 0, "[00FF00]0/1[-]", "", true}, {4, 1, "[FF0000]1/1[-]", "main 5", false},
                          {10, 2, "[00FF00]2/3[-]", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainLv * 10 + c.mills);
        std::vector<P> points = {{1, 1, c.mainLv}, {9, 0, 1}};
        // Mills take the points from 2 up, and with two at most they never reach the empty point
        // 9.
        for (int32_t k = 0; k < c.mills; ++k) points.push_back({2 + k, 5, 1});
        Push(points);
        GameUIHomeland::ButtonOpen();
        GameUIBuildCreate::Open();
        One_BuildCreateElem* cell = GameUIBuildCreate::instance()->grid->GetChild(0)->GetComponent<One_BuildCreateElem>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->buildId, 5);
        EXPECT_EQ(Text(cell->buildCountLabel), c.count);
        EXPECT_EQ(Text(cell->mainBuildLabel), c.next);
        EXPECT_EQ(cell->creatBtn->isEnabled(), c.enabled);
        if (!c.enabled) {
            uiEvents.clear();
            // Calls the handler directly, past the disabled button, so the handler itself has to
            // refuse and give the tip.
            cell->CreatBtn();
            EXPECT_EQ(Tips(), std::vector<std::string>{"L-41621"});
        }
        // The map is opened again by the next case, on that case's own points.
        map->ButtonClose();
    }
}

TEST_F(HomelandMapTest, DetailsColourTheCostsAndTheLevelUpPaysTheLevelItLeft) {
    // The stock is chosen around the price of level 2: stone equals its 40, wood is one above its
    // 30.
    DevozazTools::SetRes(ResType::Stone, 40, false);
    DevozazTools::SetRes(ResType::Wood, 31, false);
    Push({{1, 1, 1}, {2, 5, 1}});
    GameUIHomeland::ButtonOpen();
    GameUIBuildInfo::OpenFor(2);
    GameUIBuildInfo* info = GameUIBuildInfo::instance();
    EXPECT_EQ(Text(info->costStoneCountLabel), "40/[FF0000]40[-]") << "an equal stock is red";
    EXPECT_EQ(Text(info->costWoodCountLabel), "30/[00FF00]31[-]");
    EXPECT_EQ(info->buildSprite->spriteName(), "mill2");
    // The reply comes after a list that already raised the level to the top.
    ASSERT_NO_FATAL_FAILURE(Answered(BuildDataManager::CM_BUILD_LV_UP,
                                     {Points({{1, 1, 1}, {2, 5, 2}}), Body(BuildDataManager::SM_BUILD_LEVEL_UP)},
                                     [info] { info->OnClickLvUp(); }));
    // The point list has already moved the mill to level 2 when the reply is handled, and there is
    // no level 3 to price. The 40 stone and 30 wood of the level-up must still be taken, so the
    // price cannot come from the new level.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Stone), 0);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 1);
    EXPECT_FALSE(info->IsShow());
    GameUIBuildInfo::OpenFor(2);
    EXPECT_EQ(Text(info->costStoneCountLabel), "0");
    EXPECT_EQ(Text(info->buildNeedTimeLabel), "L-41625");
    EXPECT_EQ(Text(info->buildNextAttrLabel), "");
    EXPECT_EQ(info->buildSprite->spriteName(), "mill2") << "past the list, the last picture";
    // This reply comes without a new list, and at the top level there is no price to take from the
    // one wood left.
    ASSERT_NO_FATAL_FAILURE(Answered(BuildDataManager::CM_BUILD_LV_UP, {Body(BuildDataManager::SM_BUILD_LEVEL_UP)},
                                     [info] { info->OnClickLvUp(); }));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Wood), 1) << "the top level costs nothing";
}

TEST_F(HomelandMapTest, SlotsOpenByStarsAndABindingShowsTheHeroOnTheMap) {
    // The same object goes into the player's list and back to the test, so a binding made through
    // the windows can be read from the returned pointer.
    auto hero = [this](int32_t id, uint8_t star) {
        auto h = std::make_shared<HeroData>(id, 1, star, 0, 0);
        h->have = true;
        h->country = CountryType::Shu;
        player->heroList.Set(id, h);
        return h;
    };
    // Two stars lie below both limits of 3 and 5, while four lie between them: the first hero has
    // no open slot, the second only slot one.
    std::shared_ptr<HeroData> low = hero(10001, 2), mid = hero(10002, 4);
    Push({{1, 1, 1}, {2, 7, 1}});
    GameUIHomeland::ButtonOpen();
    GameUIHeroSelectBuild::Open();
    GameUIHeroSelectBuild* picker = GameUIHeroSelectBuild::instance();
    ASSERT_EQ(picker->curSelectHeros.size(), 2u);
    // Finds a hero's cell by comparing pointers, skips children without that component, and
    // returns null when no cell shows the hero.
    auto cellOf = [picker](const std::shared_ptr<HeroData>& h) -> One_HeroBuild* {
        for (int i = 0; i < picker->wrapContent->ChildCount(); ++i)
            if (auto* c = picker->wrapContent->GetChild(i)->GetComponent<One_HeroBuild>(); c && c->hd == h) return c;
        return nullptr;
    };
    One_HeroBuild* lowCell = cellOf(low);
    One_HeroBuild* midCell = cellOf(mid);
    ASSERT_TRUE(lowCell && midCell);
    EXPECT_TRUE(lowCell->buildPos[0]->FindChild("Lock")->activeSelf());
    EXPECT_TRUE(lowCell->buildPos[1]->FindChild("Lock")->activeSelf());
    lowCell->OnClickPosOne();
    EXPECT_TRUE(picker->IsShow()) << "a locked slot does not react";
    EXPECT_FALSE(midCell->buildPos[0]->FindChild("Lock")->activeSelf());
    EXPECT_TRUE(midCell->buildPos[1]->FindChild("Lock")->activeSelf());
    EXPECT_EQ(Text(midCell->buildNameLabel2), "L-41624");
    // Slot two needs five stars and this hero has four, so the tap leaves the picker open.
    midCell->OnClickPosTwo();
    EXPECT_TRUE(picker->IsShow());
    // An open slot closes the picker and puts the map into equip mode, where the arrow marks the
    // shrine as a building to choose.
    midCell->OnClickPosOne();
    EXPECT_FALSE(picker->IsShow());
    EXPECT_TRUE(Active(Elem(2).jiantou));
    // In this mode a tap opens the equip window, not the tools as it does on an ordinary map.
    Tap(2);
    GameUIBuildEquip* equip = GameUIBuildEquip::instance();
    ASSERT_TRUE(equip->IsShow());
    // Emptied here so that the fight number event counted below comes from the binding.
    uiEvents.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(BuildDataManager::CM_BUILD_WEAR, {Body(BuildDataManager::SM_BUILD_WEAR)},
                                     [equip] { equip->OnClickBuildWear(); }));
    // The hero keeps the id of the point, 2, not the id of the building on it, 7.
    EXPECT_EQ(mid->build1, 2);
    EXPECT_EQ(Elem(2).hd, mid);
    EXPECT_FALSE(Active(Elem(2).jiantou)) << "a bound building is no longer equippable";
    EXPECT_GT(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateFightNum)), 0u);
    // Unbinding from the hero's slot makes the building equippable again.
    midCell->OnClickPosOne();
    ASSERT_TRUE(equip->IsShow());
    // The window is shared by both directions, and this flag tells them apart: the same button now
    // unbinds.
    EXPECT_FALSE(equip->iWear);
    ASSERT_NO_FATAL_FAILURE(Answered(BuildDataManager::CM_BUILD_UNWEAR, {Body(BuildDataManager::SM_BUILD_UNWEAR)},
                                     [equip] { equip->OnClickBuildWear(); }));
    // Zero marks a free slot again.
    EXPECT_EQ(mid->build1, 0);
    EXPECT_TRUE(Active(Elem(2).jiantou));
    std::string error;
    std::vector<std::string> bodies;
    // The frames are looked at once, at the end: an earlier look would have used up the binding's
    // frame.
    for (const auto& f : game.SentFrames(&error))
        if (f.id == BuildDataManager::CM_BUILD_WEAR || f.id == BuildDataManager::CM_BUILD_UNWEAR)
            bodies.push_back(::testsupport::LoopbackGame::BodyHex(f));
    // In the order sent. The binding's body has four bytes more at the front, and the rest of the
    // two is identical.
    EXPECT_EQ(bodies, (std::vector<std::string>{"000000020000271200000001", "0000271200000001"}));
}

} // namespace
} // namespace Devozaz::test
