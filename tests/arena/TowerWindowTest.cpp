// The tower window against the sandbox's game server: the day's resets at the ladder's price, the
// quick finish and the collection of a sweep, the floor cells in each state, a floor's fight and
// box, the reveal, and the top ten; replies whose counts do not fit.
#include "tests/arena/ArenaWindowFixture.h"
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/GameUITower.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "tests/battle_view/FormationFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/SampleTables.h"

namespace Devozaz::test {
namespace {

using ::testsupport::OpenPayBox;
using ::testsupport::OpenYesNoBox;

using W = GameUITower;
// Cells count from 0 while floors count from 1, so floor n is Cell(n - 1) and the top floor is
// Cell(Floors - 1).
constexpr int32_t Floors = 8;

// Builds the tower state reply. box is the floor whose box was claimed last and lands in
// towerRewardPass, so State(0, 2, 5, 6) means no resets used, the box of floor 2 taken, standing
// on floor 5, best floor 6.
Body State(uint8_t resets, int16_t box, int16_t floor, int16_t best, bool sweeping = false, int32_t elapsed = 0) {
    Body b(W::SM_TOWER_INFO);
    b.Byte(resets).Short(box).Short(floor).Short(best).Byte(sweeping ? 1 : 0);
    // The elapsed seconds and the short after them belong to the body only during a sweep; without
    // one the body ends at the flag.
    if (sweeping) b.Int(elapsed).Short(0);
    return b;
}

// n drop blocks of one item each (fresh ids from first), after their count.
Body Rewards(uint8_t n, int32_t first, int32_t tmpl) {
    Body b(NetData::SM_RECEIVE_REWARD);
    b.Byte(n);
    // Ids run on from first so that two blocks are two separate items: Rewards(2, 901, 200001)
    // carries 901 and 902, one piece each, which Count adds up to 2.
    for (int32_t k = 0; k < n; ++k) b.Byte(0).Byte(1).Int(first + k).Int(tmpl).Short(1).Byte(0);
    return b;
}

// Sets up an eight-floor tower with small round numbers, so that the prices, times and boxes in
// the tests can be worked out by hand. Tests either open the window on a server state through Open
// or write the player's tower fields directly and refresh.
class TowerWindowTest : public ArenaWindowTest<W> {
protected:
    // The tables are loaded before the window is made, because the window takes its floor count
    // from them; the last assertion checks this, and the cell indices used in the tests rest on
    // it.
    void SetUp() override {
        FeatureTest::SetUp();
        LoadSampleTables();
        std::vector<TableRow> floors;
        for (int32_t f = 1; f <= Floors; ++f) {
            // A floor takes 60 s to sweep. Floors 1 to 7 share one map and only floor 8 has
            // another, so a fight on floor 2 finds the scene of floor 1 again.
            TableRow row{f, {{"sweepTime", "60"}, {"fight", std::to_string(100 * f)}, {"prefab", f < 8 ? "Map_Tower01" : "Map_Tower02"},
                             {"fightId", "1"}}};
            // Three boxes cover the cases needed: one low down, one in the middle with a floor
            // above it to unfog, and one at the top with nothing above.
            if (f == 2 || f == 5 || f == 8) row.columns.push_back({"rewardDropBag", "91000"});
            floors.push_back(row);
        }
        LoadTable(XmlType::trialTowerTemplate, floors);
        // Row 70 is the quick finish price per started minute, row 158 the ladder of reset prices,
        // whose last entry goes on applying once the ladder runs out.
        LoadTable(XmlType::constantTemplate, {{70, {{"value", "2"}}}, {158, {{"value", "0,20,50"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"trialCount", "4"}}}});
        // What a claim stores comes from the server's reply and not from this bag: it lists
        // 200001|2, yet the claim on floor 5 adds a single piece because the reply holds one.
        LoadTable(XmlType::dropFixedTemplate, {{91000, {{"item", "200001|2"}}}});
        // Id 77 is the one TopTen writes for the player's own row.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 77;
            p.SetRes(ResType::Money, 100, false);
        }));
        MakeHosts();
        ::testsupport::MakeAwardPopup(driver);
        // Box claims go through this popup: ButtonBox shows it and its ButtonGet sends the
        // request, so the instance has to exist beforehand.
        MakeWindow<GameUIReward>();
        ASSERT_NO_FATAL_FAILURE(MakeTheWindow());
        ASSERT_EQ(w->maxLine, Floors);
    }
    // Opens the window on this state, as the server reports it.
    void Open(Body state) {
        // The state is requested and answered before ButtonOpen, so the window finds the player's
        // tower fields already filled.
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_INFO, {std::move(state)}, [] { W::GetInfo(W::CM_TOWER_INFO); }));
        W::ButtonOpen();
        driver.Step();
    }
    // Gives the tower requests and the money request 10008 as id and body in hex. A call returns
    // only what was sent since the one before, so a test can also call it just to drop earlier
    // requests.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        return SentWhere([](int16_t id) { return (id >= 12400 && id <= 12420) || id == 10008; });
    }
    One_Tower3d* Cell(int32_t i) const { return w->towerList.at(static_cast<size_t>(i)).Get(); }
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists. Only the object's own flag is read, not its parents'.
    static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
    // A missing label reads as "?" and so cannot pass where an empty text is expected.
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    int32_t Count(int32_t rid) const {
        std::shared_ptr<ItemData> item = player->GetItemByRid(rid);
        return item ? item->num : 0;
    }
};

// Prices 0, 20, 50 and four resets: a yes/no box first, then pay boxes of 20, 50 and 50, each
// deducted on its acknowledgement; the fifth is refused before any request.
TEST_F(TowerWindowTest, ResetsFollowTheLadderUpToTheVipAllowance) {
    Open(State(0, 0, 3, 6));
    player->SetRes(ResType::Money, 500, false);
    struct Step {
        bool free;
        int32_t money;
    };
    // Money left after each reset, starting from 500: 0, 20, 50 and again 50 are taken, giving
    // 500, 480, 430 and 380.
    const Step steps[] = {{true, 500}, {false, 480}, {false, 430}, {false, 380}};
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        // An acknowledged reset puts the current floor at 0, so it is raised again; otherwise the
        // check for 0 below would prove nothing from the second pass on.
        player->towerCurLine = 3;
        WatchQuests();
        // Emptied on each pass, so the count of 1 below stands for this reset alone.
        ClearQuests();
        w->ButtonReset();
        if (steps[k].free) {
            ASSERT_NE(OpenYesNoBox(), nullptr);
            EXPECT_EQ(OpenPayBox(), nullptr);
            ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_RESET, {Body(NetData::SM_RIGHT)}, [&] { OpenYesNoBox()->ButtonYes(); }));
        } else {
            ASSERT_NE(OpenPayBox(), nullptr);
            EXPECT_EQ(w->reCost, k == 1 ? 20 : 50);
            ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_RESET, {Body(NetData::SM_RIGHT)}, [&] { OpenPayBox()->ButtonYes(); }));
        }
        EXPECT_EQ(player->towerNum, static_cast<int32_t>(k) + 1);
        EXPECT_EQ(player->towerCurLine, 0);
        EXPECT_EQ(player->towerMaxLine, 6) << "the best floor stays";
        EXPECT_EQ(player->GetRes(ResType::Money), steps[k].money);
        EXPECT_EQ(CountQuest(QuestionFinishType::TowerReset), 1u);
        // Resets left out of four: 3 after the first pass, 0 after the last.
        EXPECT_EQ(Text(w->haveCountLabel), DevozazTools::GetLanguage(-40428, {3 - static_cast<int32_t>(k)}));
    }
    uiEvents.clear();
    w->ButtonReset();
    EXPECT_EQ(Tips(), std::vector<std::string>{DevozazTools::GetLanguage(-20081)});
    EXPECT_EQ(OpenYesNoBox(), nullptr);
    EXPECT_EQ(OpenPayBox(), nullptr);
    // With the used resets back at 0 the allowance cannot be what refuses, which leaves the sweep
    // as the only reason.
    player->towerNum = 0;
    player->towerIsAuto = true;
    uiEvents.clear();
    w->ButtonReset();
    EXPECT_EQ(Tips(), std::vector<std::string>{DevozazTools::GetLanguage(-10079)}) << "no reset during a sweep";
    EXPECT_EQ(OpenPayBox(), nullptr);
}

// The quick finish at constant 2 a started minute: short of diamonds the shortfall box, else
// 12412, whose acknowledgement asks for the diamonds (10008) and deducts nothing itself; the
// collection stores its rewards once and brings the climbing pane back.
TEST_F(TowerWindowTest, AQuickFinishAsksForTheDiamondsAndTheCollectionStoresOnce) {
    // Sweeping from floor 1 to the best floor 4 covers three floors of 60 s, 180 s in all; 30 s
    // have passed, so 150 s remain. That is 2.5 minutes, counted as 3, at 2 diamonds each: 6.
    Open(State(0, 0, 1, 4, true, 30));
    EXPECT_TRUE(Active(w->rootAuto));
    EXPECT_EQ(W::QuickPrice(), 6) << "150 s left: three started minutes";
    // Less than the price of 6, so agreeing to pay leads to the shortfall box and no request goes
    // out.
    player->SetRes(ResType::Money, 4, false);
    w->ButtonQuick();
    ASSERT_NE(OpenPayBox(), nullptr);
    OpenPayBox()->ButtonYes();
    ASSERT_NE(OpenYesNoBox(), nullptr) << "the shortfall box";
    OpenYesNoBox()->ButtonNo();
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{{W::CM_TOWER_INFO, ""}})) << "nothing but the state asked";
    player->SetRes(ResType::Money, 100, false);
    // The server reports 90 although 100 less the price of 6 would be 94, so an amount worked out
    // on the client would show up in the check below.
    Body money(20008);
    money.Byte(1).Byte(2).Int(90).Int(0).Byte(0);
    // Set in advance because the window itself sends 10008 once the quick finish is acknowledged;
    // the test never sends it.
    game.Server().SetReply(10008, {Written(std::move(money))});
    w->ButtonQuick();
    ASSERT_NE(OpenPayBox(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_QUICK, {Body(NetData::SM_RIGHT)}, [&] { OpenPayBox()->ButtonYes(); }));
    driver.Step();
    const auto sent = Sent();
    EXPECT_EQ(sent, (std::vector<std::pair<int16_t, std::string>>{{W::CM_TOWER_QUICK, ""}, {10008, "02"}}));
    EXPECT_EQ(player->GetRes(ResType::Money), 90) << "the server's amount, nothing deducted here";
    // The quick finish moves the current floor to the best one but leaves the start at 1, and the
    // list is built from the gap: 4 - 1 = 3 rows.
    EXPECT_EQ(player->towerCurLine, 4);
    EXPECT_EQ(player->towerStartLine, 1) << "the swept floors keep their numbers";
    EXPECT_TRUE(Active(w->buttonGet));
    EXPECT_FALSE(Active(w->buttonQuick));
    EXPECT_EQ(w->list.size(), 3u) << "floors 2 to 4";

    uiEvents.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_GET, {Rewards(2, 901, 200001)}, [&] { w->ButtonGet(); }));
    EXPECT_EQ(Count(200001), 2) << "stored once";
    EXPECT_FALSE(player->towerIsAuto);
    EXPECT_TRUE(Active(w->root));
    EXPECT_FALSE(Active(w->rootAuto));
    const std::vector<std::string> tips = Tips();
    // Searched for rather than compared as a whole list, so other tips raised by the collection do
    // not matter.
    EXPECT_NE(std::find(tips.begin(), tips.end(), DevozazTools::GetLanguage(-40424)), tips.end());
}

// Each floor cell's state over the current floor and the boxes (floors 2, 5 and 8 have one).
TEST_F(TowerWindowTest, FloorCellsShowFogTheNextFloorAndTheBoxes) {
    // current is the last floor won and claimed the last box taken, both as floor numbers, while
    // cell is an index from 0. boxX is compared only where a box is expected.
    struct Case {
        const char* what;
        int16_t current, claimed;
        bool sweeping;
        int32_t cell;
        bool fog, fight, box, claimable;
        float boxX;
    };
    // An unclaimed box holds back the floor above it: at floor 2 with nothing claimed, floor 3
    // stays fogged, and with claimed at 2 it becomes the next floor to fight. The box stands at
    // -114 beside a fight button and at 0 when it is alone.
    const Case cases[] = {
        {"floor 0: floor 1 next", 0, 0, false, 0, false, true, false, false, 0},
        {"floor 0: floor 2 fogged", 0, 0, false, 1, true, false, false, false, 0},
        {"floor 1: floor 2 next, its box aside", 1, 0, false, 1, false, true, true, false, -114},
        {"floor 2 with its box unclaimed: claimable", 2, 0, false, 1, false, false, true, true, 0},
        {"floor 2 with its box unclaimed: floor 3 fogged", 2, 0, false, 2, true, false, false, false, 0},
        {"floor 2 claimed: floor 3 next", 2, 2, false, 2, false, true, false, false, 0},
        {"floor 3: floor 1 cleared", 3, 2, false, 0, false, false, false, false, 0},
        {"no fight button in a sweep", 2, 2, true, 2, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are written straight to the player and the cells refreshed, with no server
        // exchange; the current floor goes in as the argument.
        player->towerIsAuto = c.sweeping;
        player->towerRewardPass = c.claimed;
        w->RefreshTower(c.current);
        One_Tower3d* cell = Cell(c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isFog, c.fog);
        EXPECT_EQ(Active(cell->buttonFight), c.fight);
        EXPECT_EQ(Active(cell->box), c.box);
        EXPECT_EQ(Active(cell->boxCollider), c.claimable);
        if (c.box) { EXPECT_EQ(cell->box->transform().localPosition().x, c.boxX); }
    }
    // The last case leaves the sweep flag set.
    player->towerIsAuto = false;
    for (float value : {0.0f, 0.5f, 1.0f}) {
        w->OnChange(value);
        int shown = 0;
        for (int32_t i = 1; i < Floors - 1; ++i) shown += Cell(i)->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_LE(shown, 7);
        EXPECT_TRUE(Cell(0)->gameObject()->activeSelf());
        EXPECT_TRUE(Cell(Floors - 1)->gameObject()->activeSelf());
    }
}

// The fight: 12401 with the line-up and the pet, its reply handed to the battle for floor 1; from
// the window reopened on the result screen with the same scene, the battle starts again in place.
TEST_F(TowerWindowTest, AFloorsFightSendsTheLineUpAndStartsTheBattle) {
    struct Case {
        const char* what;
        bool inBattle;
        int16_t floor;
        const char* scene;
        int32_t difficulty;
    };
    const Case cases[] = {
        {"from the city", false, 0, "", 0},
        {"again in the same scene", true, 1, "Map_Tower01", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::gameState = GameState::Main;
        Open(State(0, 2, c.floor, 6));
        // Drops the state request made by Open, so that the fight is the first entry read below.
        Sent();
        if (c.inBattle) {
            GameData::gameState = GameState::Battle;
            // Imitates the result screen of a won tower battle; levelName matches the map of floor
            // 2, the floor fought next.
            BattleManager::battleData = std::make_shared<BattleData>();
            BattleManager::battleData->battleType = BattleType::Tower;
            BattleManager::battleData->levelName = c.scene;
        }
        const std::shared_ptr<BattleData> before = BattleManager::battleData;
        player->unitPetNormal = 9;
        // The cell at index c.floor is the floor after the current one, hence levelID c.floor + 1
        // below.
        Cell(c.floor)->ButtonFight();
        GameUIFightChange* fc = GameUIFightChange::instance();
        ASSERT_TRUE(fc && GameUIFightChange::IsShow());
        std::vector<int32_t> lineUp{0, 10001, 0, 0, 0, 0};
        Body drops(NetData::SM_DUPLICATE_REWARD);
        drops.Byte(1).Byte(1).Int(50).Byte(0).Byte(0);
        // Calls the line-up window's callback directly, as confirming the line-up would, with the
        // parameter the tower window left there.
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_FIGHT, {std::move(drops)}, [&] { fc->callBack(lineUp, fc->param); }));
        const auto sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].first, W::CM_TOWER_FIGHT);
        // Six line-up places and then the pet, each as four bytes with the highest first: 10001 is
        // 0x2711 in the second place, and pet 9 comes last.
        EXPECT_EQ(sent[0].second, "00000000" "00002711" "00000000" "00000000" "00000000" "00000000" "00000009");
        EXPECT_EQ(player->unitNormal[1], 10001);
        EXPECT_FALSE(W::IsShow());
        EXPECT_FALSE(GameUIFightChange::IsShow());
        ASSERT_NE(BattleManager::battleData, nullptr);
        EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Tower);
        EXPECT_EQ(BattleManager::battleData->levelID, c.floor + 1);
        if (!c.inBattle) { EXPECT_EQ(GameData::gameNextState, GameState::Battle); }
    }
}

// After a won floor the reveal plays once; a box claimed on floor 5 unfogs floor 6 about 3.5 s
// later; the top floor's box is stored and nothing is animated.
TEST_F(TowerWindowTest, TheRevealPlaysOnceAndABoxClaimUnfogsTheFloorAbove) {
    Open(State(0, 2, 5, 6));
    EXPECT_FALSE(w->isPlay) << "a box waits on floor 5: no reveal";
    One_Tower3d* five = Cell(4);
    EXPECT_TRUE(Active(five->boxCollider));
    EXPECT_TRUE(Cell(5)->isFog);
    five->ButtonBox();
    GameUIReward* reward = GameUIReward::instance();
    ASSERT_TRUE(reward && reward->IsShow());
    uiEvents.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_BOX, {Rewards(1, 905, 200001)}, [&] { reward->ButtonGet(); }));
    EXPECT_EQ(Count(200001), 1);
    EXPECT_EQ(player->towerRewardPass, 5);
    EXPECT_TRUE(w->towerDontClick->gameObject()->activeSelf()) << "floors take no clicks while the box opens";
    EXPECT_EQ(five->boxAnimator->PlayCount("Root2_Open"), 1);
    // 3.0 s and then 0.7 s bracket the moment the fog lifts: not yet done at 3.0, finished by 3.7.
    RunFor(3.0f);
    EXPECT_FALSE(Cell(5)->buttonFight->activeSelf()) << "still fading";
    RunFor(0.7f);
    EXPECT_FALSE(Cell(5)->isFog);
    EXPECT_TRUE(Active(Cell(5)->buttonFight));
    EXPECT_FALSE(w->towerDontClick->gameObject()->activeSelf());

    // A won floor: the next Init reveals it once.
    W::isShowAnimator = true;
    // Floor 6 has no box, so nothing holds the reveal back. Init uses up isShowAnimator, which is
    // why the second Init plays nothing.
    player->towerCurLine = 6;
    W::Init();
    EXPECT_FALSE(W::isShowAnimator);
    EXPECT_TRUE(w->isPlay);
    RunFor(4.0f);
    EXPECT_FALSE(w->isPlay);
    W::Init();
    EXPECT_FALSE(w->isPlay) << "once";

    // On floor 8 with 5 as the last box claimed, the top box is open to claim. There is no floor
    // above to unfog, so the click block is not raised either.
    player->towerCurLine = Floors;
    player->towerRewardPass = 5;
    W::Init();
    One_Tower3d* top = Cell(Floors - 1);
    ASSERT_TRUE(Active(top->boxCollider));
    top->ButtonBox();
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_BOX, {Rewards(1, 908, 200001)}, [&] { reward->ButtonGet(); }));
    EXPECT_EQ(Count(200001), 2);
    EXPECT_EQ(player->towerRewardPass, Floors);
    EXPECT_FALSE(w->towerDontClick->gameObject()->activeSelf());
    EXPECT_EQ(top->boxAnimator->PlayCount("Root2_Open"), 0) << "the top floor's box is not animated";
}

// Builds a ranking of n rows with the player's own id 77 at index ownAt; -1 leaves the player out.
// The closing value falls from 50 by one per row.
Body TopTen(int32_t n, int32_t ownAt) {
    Body b(W::SM_TOWER_TOP);
    b.Byte(static_cast<uint8_t>(n));
    for (int32_t i = 0; i < n; ++i)
        b.Int(i == ownAt ? 77 : 100 + i).Str("P" + std::to_string(i)).Byte(20).Byte(2).Byte(0).Byte(1).Int(10001).Short(static_cast<int16_t>(50 - i));
    return b;
}

// Twelve rows are sent to show that the list follows the reply's count and does not stop at ten.
// Rows 0 to 2 carry a sprite and no number; the rest show index + 1.
TEST_F(TowerWindowTest, TheTopTenMarksTheFirstThreeAndHidesTheOwnFindButton) {
    Open(State(0, 0, 0, 6));
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_TOP, {TopTen(12, 4)}, [&] { w->ButtonTopTen(); }));
    ASSERT_TRUE(w->gameObject()->FindChild("TopTen")->activeSelf());
    ASSERT_EQ(w->topList.size(), 12u);
    for (int32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        One_TowerTopTen* row = w->topList[static_cast<size_t>(i)].Get();
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_EQ(row->indexSprite->gameObject()->activeSelf(), i < 3);
        EXPECT_EQ(Text(row->indexLabel), i < 3 ? "" : std::to_string(i + 1));
        EXPECT_EQ(Active(row->buttonFind), i != 4);
        EXPECT_EQ(Text(row->lvLabel), "[FFBE00]Lv.[-]20");
    }
    EXPECT_EQ(w->topList[1]->indexSprite->spriteName(), "jingjichang_2nd");
    w->topList[0]->ButtonFind(); // the player info popup, which this fixture does not make
    EXPECT_TRUE(Logged("no player info popup to open"));

    // An empty ranking must leave none of the twelve earlier rows visible, while the best floor 6
    // from the state is still shown.
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_TOP, {TopTen(0, -1)}, [&] { w->ButtonTopTen(); }));
    for (const auto& row : w->topList) EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_EQ(Text(w->whichFloorLabel), DevozazTools::GetLanguage(-40432, {6}));
}

// Counts beyond the body: logged, and nothing read past them.
TEST_F(TowerWindowTest, CountsBeyondTheBodyAreLoggedAndSkipped) {
    Open(State(0, 0, 0, 6));
    Body top(W::SM_TOWER_TOP);
    // Five rows are announced and one follows. The reply is refused as a whole, so even that first
    // row does not reach the list.
    top.Byte(5).Int(1).Str("A").Byte(1).Byte(1).Byte(0).Byte(0).Int(10001).Short(3);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_TOP, {std::move(top)}, [&] { w->ButtonTopTen(); }));
    EXPECT_TRUE(Logged("does not fit"));
    EXPECT_TRUE(w->topList.empty());
    // Without this the message logged for the ranking would satisfy the second check as well.
    engineLog.Clear();
    // Puts the player at a finished sweep directly, with no time left, so that ButtonGet sends the
    // collection.
    player->towerIsAuto = true;
    player->towerTime = 0;
    Body rewards(NetData::SM_RECEIVE_REWARD);
    // Nine blocks are announced with three bytes behind them. The sweep flag must survive the
    // refusal, or the rewards could no longer be collected.
    rewards.Byte(9).Byte(0).Byte(0).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_TOWER_GET, {std::move(rewards)}, [&] { w->ButtonGet(); }));
    EXPECT_TRUE(Logged("does not fit"));
    EXPECT_TRUE(player->towerIsAuto) << "the sweep waits to be collected";
}

} // namespace
} // namespace Devozaz::test
