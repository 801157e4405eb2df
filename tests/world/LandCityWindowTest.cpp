// The land-city window against the sandbox's game server: the state reply in each state, the buff
// purchase and its limits, the fight's question and request, the runs left, the choices and their
// caps, the box's price, the end of the last floor, and replies whose counts do not fit.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz::test {
namespace {

using W = GameUILandCity;

// Writes the fields in the order the window reads them, and the level count always matches the
// levels. A test that needs a wrong count builds its own Body.
Body State(uint8_t runs, uint8_t floor, uint8_t oldStar, int16_t stars, const std::vector<uint8_t>& levels, uint8_t state) {
    Body b(W::SM_LAND_CITY_INFO);
    b.Byte(runs).Byte(floor).Byte(oldStar).Short(stars).Byte(static_cast<uint8_t>(levels.size()));
    for (uint8_t l : levels) b.Byte(l);
    b.Byte(state);
    return b;
}

// Enters the world with small tables and the window instantiated. Each test opens it on a state
// reply and reads the panels, the requests sent or the player record.
class LandCityWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Row 138 holds the buff prices by level, 139 the two buffs on sale, and 160 the box price
        // by runs used. The tests' limits follow from these lists: three buff levels can be
        // bought, and the box costs at most 50.
        LoadTable(XmlType::constantTemplate,
                  {{138, {{"value", "5,10,15"}}}, {139, {{"value", "7001,7002"}}}, {160, {{"value", "0,20,50"}}}});
        // Two runs are allowed, so a state with 2 runs used is at the limit and one with 3 is
        // beyond it.
        LoadTable(XmlType::vipTemplate, {{0, {{"landCityCount", "2"}}}});
        // Three rows make floor 3 the last one.
        LoadTable(XmlType::dungeonTemplate, {{1, {{"show", ""}}}, {2, {{"show", ""}}}, {3, {{"show", ""}}}});
        LoadTable(XmlType::skillTriggerTemplate, {{7001, {{"icon", "buff1"}}}, {7002, {{"icon", "buff2"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        W::RegisterTemplate();
        eng::Templates::Instantiate(W::TemplateName);
        driver.Step();
        w = W::instance();
        ASSERT_NE(w, nullptr);
    }
    // Opens the window on a fresh run state, asked of the server.
    void Open(Body state, std::vector<Body> more = {}) {
        player->landCityFloor = 0;
        // The state must be answered before anything that follows from it, so it goes in front of
        // the extra replies.
        more.insert(more.begin(), std::move(state));
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_LAND_CITY_INFO, std::move(more), [] { W::ButtonOpen(); }));
    }
    // Keeps only the ids 18400 to 18410, so other traffic cannot disturb the comparisons, and
    // fails the test if the frames could not be read.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id >= 18400 && f.id <= 18410) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
    // A box counts only while its object is active, so one that was closed but is still in the
    // list does not.
    bool BoxAsks() const {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeSelf()) return true;
        return false;
    }
    static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }

    W* w = nullptr;
};

TEST_F(LandCityWindowTest, EachStateDrawsItsPanelsAndStateOneAsksForTheChoicesFirst) {
    // No runs used, floor 2, 3 stars from before and 12 now. Two allowed less none used gives the
    // 2/2 below.
    Open(State(0, 2, 3, 12, {1, 0}, 0));
    EXPECT_TRUE(Active(w->root));
    EXPECT_FALSE(Active(w->rootChoose));
    EXPECT_FALSE(Active(w->rootGet));
    EXPECT_EQ(player->landCityFloor, 2);
    EXPECT_EQ(player->landCityStar, 12);
    EXPECT_EQ(Text(w->haveNumLabel), "L-40801 [00FF00]2[-]/2");
    EXPECT_TRUE(Active(w->buttonQuick)) << "three stars from earlier runs";
    EXPECT_EQ(w->buffObjectList[0]->name(), "7001");
    // Row 139 names two buffs, so the third place is hidden.
    EXPECT_FALSE(Active(w->buffObjectList[2]));
    Sent();
    // State 1: nothing drawn until the choices are asked for again and arrive.
    Body choices(W::SM_LAND_CITY_REWARD);
    // Two choices: kind 4 with the value 2, and kind 3 with buff 7002.
    choices.Byte(2).Byte(4).Byte(2).Byte(3).Int(7002);
    Open(State(0, 2, 0, 12, {1, 0}, 1), {std::move(choices)});
    EXPECT_EQ((Sent()), (std::vector<std::pair<int16_t, std::string>>{{W::CM_LAND_CITY_INFO, ""}, {W::CM_LAND_CITY_REWARD, ""}}));
    EXPECT_TRUE(Active(w->rootChoose));
    EXPECT_TRUE(Active(w->chooseObject[1]));
    EXPECT_FALSE(Active(w->chooseObject[2]));
    EXPECT_EQ(player->landCityStar, 12) << "asking again is no sweep";
    Open(State(1, 3, 0, 0, {0, 0}, 2));
    EXPECT_FALSE(Active(w->root));
    EXPECT_TRUE(Active(w->rootGet));
}

TEST_F(LandCityWindowTest, RunsAllowedStillFightAndOneMoreHidesSweepAndBox) {
    // Both runs are used. The count turns red at 0, yet fighting is still allowed.
    Open(State(2, 1, 3, 0, {0, 0}, 0));
    EXPECT_EQ(Text(w->haveNumLabel), "L-40801 [FF0000]0[-]/2");
    // Drops earlier events so that a tip seen afterwards can come only from the fight button.
    uiEvents.clear();
    w->ButtonFight();
    EXPECT_TRUE(Tips().empty());
    // The three old stars would allow a sweep; the third run hides the button all the same.
    Open(State(3, 1, 3, 0, {0, 0}, 0));
    EXPECT_EQ(Text(w->haveNumLabel), "L-40800");
    EXPECT_FALSE(Active(w->buttonQuick));
    EXPECT_FALSE(Active(w->buttonGet));
    uiEvents.clear();
    w->ButtonFight();
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-20115"});
}

TEST_F(LandCityWindowTest, TheFightAsksFirstFromTwentyStarsWithABuffAffordable) {
    struct Case {
        int16_t stars;
        std::vector<uint8_t> levels;
        bool asks;
    };
    // 20 stars ask and 19 do not. In the last case the stars are enough, but both buffs are at
    // level 3, past the last price, so there is nothing left to buy.
    const Case cases[] = {{20, {0, 0}, true}, {19, {0, 0}, false}, {20, {3, 3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, level " + std::to_string(c.levels[0]));
        Open(State(0, 1, 0, c.stars, c.levels, 0));
        // Closes boxes left by the previous case, which BoxAsks would otherwise count.
        GameUIMessageBox::CloseAll();
        w->ButtonFight();
        EXPECT_EQ(BoxAsks(), c.asks);
    }
}

TEST_F(LandCityWindowTest, TheFightRequestCarriesDifficultyLineUpAndPet) {
    Open(State(0, 1, 0, 0, {0, 0}, 0));
    player->unitPetNormal = 501;
    // The third toggle, index 2, is sent as difficulty 3.
    w->toggleList[2]->Set(true);
    std::vector<int32_t> lineUp = {10001, 0, 10003, 0, 0, 10006};
    Sent();
    // Hands over the line-up as the line-up screen would, without opening it.
    w->FightChange_CallBack(lineUp, {});
    driver.Step(2);
    // The difficulty byte, six places with zeros for the empty ones, then the pet: 2711 is 10001,
    // 2713 is 10003, 2716 is 10006 and 1f5 is 501.
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{
                          {W::CM_LAND_CITY_FIGHT, "03" "00002711" "00000000" "00002713" "00000000" "00000000" "00002716" "000001f5"}}));
    EXPECT_EQ(player->unitNormal, lineUp);
}

TEST_F(LandCityWindowTest, BuffsStopAtTheirCapsAndTheTopLevelShowsNoPrice) {
    // The first buff stands at the end of the price list, the second one step below 50.
    Open(State(0, 1, 0, 30, {3, 49}, 0));
    uiEvents.clear();
    w->ButtonSkill(w->buffObjectList[0].Get());
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-41422"}) << "row 138 has three prices";
    EXPECT_EQ(w->buffObjectList[0]->FindChild("Num")->GetComponent<eng::ui::Label>()->text(), "");
    // A chosen buff rises to 50 and no further.
    for (int round = 0; round < 2; ++round) {
        Body chosen(W::SM_LAND_CITY_CHOOSE);
        chosen.Byte(3).Int(7002).Byte(0);
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_LAND_CITY_CHOOSE, {std::move(chosen)},
                                         [this] { w->ButtonChoose(w->chooseObject[0].Get()); }));
        // Sets floor 1 again before the next round, well short of floor 3, where a choice would
        // open the box.
        player->landCityFloor = 1;
    }
    // The first round takes 49 to 50, and the second leaves it there.
    EXPECT_EQ(*player->landCityBuffList.Find(7002), 50);
}

TEST_F(LandCityWindowTest, TheBoxPriceFollowsTheRunsUsedAndAShortListItsLastEntry) {
    // The runs used are the index into 0, 20, 50; 7 runs lie past the end and take the last entry.
    for (auto [runs, price] : std::vector<std::pair<uint8_t, int32_t>>{{0, 0}, {1, 20}, {2, 50}, {7, 50}}) {
        SCOPED_TRACE(runs);
        Open(State(runs, 3, 0, 0, {0, 0}, 2));
        w->ButtonGet();
        EXPECT_EQ(w->reCost, price);
        GameUIMessageBox::CloseAll();
    }
}

TEST_F(LandCityWindowTest, TheLastFloorsChoiceOpensTheBoxUnaskedAndFreeThenSweeps) {
    Open(State(1, 3, 0, 0, {0, 0}, 1), {Body(W::SM_LAND_CITY_REWARD).Byte(0)});
    // Leaves 20 in reCost (one run used), the old price that the box opened later must not charge.
    w->ButtonGet(); // a price offered and declined
    GameUIMessageBox::CloseAll();
    ASSERT_EQ(w->reCost, 20);
    // Enough to pay the 20, so a wrong charge would show as 80 and not be hidden by a lack of
    // Money.
    DevozazTools::SetRes(ResType::Money, 100, false);
    Sent();
    Body chosen(W::SM_LAND_CITY_CHOOSE);
    chosen.Byte(4).Byte(2).Byte(3);
    Body box(W::SM_ITEM_RESULT);
    box.Byte(0).Byte(0).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_LAND_CITY_CHOOSE,
                                     {std::move(chosen), std::move(box), State(0, 1, 3, 0, {0, 0}, 0), Body(W::SM_LAND_CITY_REWARD).Byte(0)},
                                     [this] { w->ButtonChoose(w->chooseObject[0].Get()); }));
    std::vector<int16_t> ids;
    for (const auto& [id, body] : Sent()) ids.push_back(id);
    // A single choice sets off the whole chain: the box is opened, then the sweep is asked for,
    // and the state is read anew at the end.
    EXPECT_EQ(ids, (std::vector<int16_t>{W::CM_LAND_CITY_CHOOSE, W::CM_LAND_CITY_RESET, W::CM_LAND_CITY_REWARD, W::CM_LAND_CITY_INFO}));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 100) << "the unasked box takes no Money";
}

TEST_F(LandCityWindowTest, CountsThatDoNotFitAreLoggedAndChangeNothing) {
    Open(State(0, 2, 0, 7, {1, 0}, 0));
    engineLog.Clear();
    Body over(W::SM_LAND_CITY_INFO);
    // Promises 200 levels with only two bytes left. The 9 stars before the count are readable, but
    // they must not replace the 7 already held.
    over.Byte(1).Byte(3).Byte(0).Short(9).Byte(200).Byte(1).Byte(0);
    Open(std::move(over));
    EXPECT_TRUE(Logged("land city state refused"));
    EXPECT_EQ(player->landCityStar, 7);
    // Levels beyond the buff list are read and dropped.
    Open(State(0, 2, 0, 7, {1, 2, 3}, 0));
    EXPECT_TRUE(Logged("buff levels beyond the buff list dropped"));
    // The third level has no buff to belong to, while the two that fit are kept and the reply as a
    // whole is accepted.
    EXPECT_EQ(player->landCityBuffList.size(), 2u);
}

} // namespace
} // namespace Devozaz::test
