// The arena window against the sandbox's game server: the state and the opponent list filling the
// window and its pane, the rank-up diamonds, the paid refresh, the challenge and its replay, the
// defence line-up's save and the records with their share and replay.
#include "tests/battle/RecordFixture.h"
#include "tests/campaign/WireFixture.h"
#include "tests/support/SampleTables.h"

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/GameData.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/PeopleItem.h"
#include "src/arena/PvpDetail.h"
#include "src/arena/PvpItem.h"
#include "src/arena/PvpWarRecord.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;

// One row of the opponent list as the tests vary it; List fills the remaining fields with fixed
// values.
struct Opponent {
    int32_t rank;
    int32_t id;
    std::string name;
    std::vector<int32_t> heroes; // templates
};

// The state reply. The best rank comes before the current one, and paid is the number of refreshes
// already made, which the window stores as challengeCount.
Bytes Info(int32_t best, int32_t current, int32_t prestige = 300, int16_t paid = 0) {
    Bytes b;
    FB::Int(b, best);
    FB::Int(b, current);
    FB::Int(b, prestige);
    FB::Short(b, paid);
    FB::Short(b, 0);
    return b;
}

// Writes the true number of rows unless count is given. List({one row}, 5) announces five rows and
// holds one, which is how the last test makes a reply that does not read.
Bytes List(const std::vector<Opponent>& list, int count = -1) {
    Bytes b{static_cast<uint8_t>(count < 0 ? list.size() : static_cast<size_t>(count))};
    for (const Opponent& o : list) {
        FB::Int(b, o.rank);
        FB::Int(b, o.id);
        FB::String(b, o.name);
        b.push_back(30);
        b.push_back(2);
        FB::Int(b, 7);
        // Follows the rank, so opponents of different ranks differ here as well: rank 3 gives
        // 5003.
        FB::Int(b, 5000 + o.rank);
        b.push_back(static_cast<uint8_t>(o.heroes.size()));
        for (int32_t rid : o.heroes) {
            FB::Int(b, rid);
            b.push_back(20);
            b.push_back(3);
            b.push_back(0);
        }
        b.push_back(2); // country
    }
    return b;
}

// One arena record. rankOff is signed: 3 is a climb of three ranks, and -4 a fall of four.
struct Battle {
    int32_t id;
    bool win;
    int16_t rankOff;
    std::vector<std::string> players;
};

// Like List, count can announce more records than the body holds. Each record also has a player
// count of its own, taken from the names, so a test can build a record with any number of players.
Bytes Records(const std::vector<Battle>& list, int count = -1) {
    Bytes b{static_cast<uint8_t>(count < 0 ? list.size() : static_cast<size_t>(count))};
    for (const Battle& r : list) {
        FB::Int(b, r.id);
        b.push_back(r.win ? 1 : 0);
        FB::Short(b, r.rankOff);
        FB::Long(b, 1700000000);
        b.push_back(3);
        b.push_back(static_cast<uint8_t>(r.players.size()));
        for (const std::string& name : r.players) {
            FB::String(b, name);
            b.push_back(22);
            FB::Int(b, 10003);
            // The same for all players, and shown on the record's row as 4000.
            FB::Int(b, 4000);
        }
    }
    return b;
}

// A short arena record the battle engine accepts.
Bytes Fight(bool win) {
    using T = RecordTest;
    // One hero a side, with numbers that agree from strike to strike: 101 starts at 900, loses 400
    // and has 500 left, with which it strikes back; 1 starts at 1000, loses 5 and has 995. The win
    // flag is written as given and does not follow from the strikes.
    return RecordWriter::Pvp(77, win, {T::Ours({T::Hero(1, 10001, 1000)}), T::Theirs({T::Hero(1, 10003, 900)})},
                             {{T::Strike(1, 1000, {T::Hit(101, -400, 500)})}, {T::Strike(101, 500, {T::Hit(1, -5, 995)})}});
}

class PvpArenaTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LoadSampleTables();
        // Texts with a {0} let the tests read the price, the shortfall or the reward from the
        // label. Other texts appear as "L" and their key.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40828, "pay {0}"}, {-40884, "short {0}"}, {-40934, "reward {0}"}, {-40657, "none"}});
        player = NewPlayer();
        player->name = "Me";
        player->level = 25;
        player->energyFull = 75; // no row of level 25: the record's own maximum
        player->SetRid(10001);
        // Both heroes are owned: 10001, the avatar, and 10003. The defence test needs one line-up
        // with the avatar and one without it.
        for (int32_t rid : {10001, 10003}) {
            auto hero = std::make_shared<HeroData>(rid, 10, 2, 0, 0);
            hero->have = true;
            player->heroList.Set(rid, hero);
        }
        // Energy for ten challenges at two each, and money for the dearest refresh of the ladder,
        // 50.
        player->SetRes(ResType::Energy, 20, false);
        player->SetRes(ResType::Money, 100, false);
        GameData::gameState = GameState::Main;
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        // Each template is registered before it is instantiated. The message box and the formation
        // exist before the arena because the arena's buttons lead to them.
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        GameUIPvpArena::RegisterTemplate();
        eng::Templates::Instantiate(GameUIPvpArena::TemplateName);
        driver.Step();
        arena = GameUIPvpArena::instance();
        ASSERT_NE(arena, nullptr);
        // A plain pointer into the window; the window owns the pane.
        detail = arena->pvpDetail.Get();
        ASSERT_NE(detail, nullptr);
    }
    void TearDown() override {
        // Both are static and outlast the test. A challenge leaves the next state at Battle, which
        // a later test would otherwise start with.
        GameData::gameState = GameData::gameNextState = GameState::Logo;
        WireTest::TearDown();
    }
    // Opens the arena on this state and list.
    void Open(const Bytes& info, const Bytes& list) {
        // Both replies are set before the window opens, since the list is requested from inside
        // the first Receive and the test has no chance to step in between the two.
        Answer(GameUIPvpArena::CM_ARENA_INFO, {{GameUIPvpArena::SM_ARENA_INFO, info}});
        game.Answer(GameUIPvpArena::CM_ARENA_LIST, {{GameUIPvpArena::SM_ARENA_LIST, list}});
        GameUIPvpArena::ButtonOpen();
        Receive(); // the state, whose handler asks for the list
        Receive();
    }
    // Gives null for a place beyond the grid. A card that is switched off is still returned, so
    // use ShownCards to learn how many are in view.
    PvpItem* Card(int k) const {
        eng::GameObject* g = arena->grid.Get();
        return g && k < g->ChildCount() ? g->GetChild(k)->GetComponent<PvpItem>() : nullptr;
    }
    // Counts the cards that are on, since the grid may also hold some that are off.
    int ShownCards() const {
        int n = 0;
        for (int k = 0; k < arena->grid->ChildCount(); ++k) n += arena->grid->GetChild(k)->activeSelf() ? 1 : 0;
        return n;
    }
    // The list can hold boxes that are gone or hidden. This returns the first one in view, or
    // null, so assert on it before use.
    One_YesNoBox* OpenYesNo() const {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeSelf()) return b.Get();
        return nullptr;
    }
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    static bool Shown(eng::GameObject* o) { return o && o->activeInHierarchy(); }
    // An item the player does not have counts as 0.
    int32_t Count(int32_t rid) const {
        std::shared_ptr<ItemData> item = player->GetItemByRid(rid);
        return item ? item->num : 0;
    }
    // The formation window's confirm with this line-up.
    void Confirm(std::vector<int32_t> lineUp) {
        // Calls the callback with the parameter that the opener left in the window. Confirm itself
        // does not close the formation, so when a test finds it closed, the arena's own handling
        // did that.
        GameUIFightChange* fc = GameUIFightChange::instance();
        ASSERT_TRUE(fc && GameUIFightChange::IsShow());
        fc->callBack(lineUp, fc->param);
    }

    std::shared_ptr<PlayerData> player;
    GameUIPvpArena* arena = nullptr;
    PvpDetail* detail = nullptr;
};

TEST_F(PvpArenaTest, ThePaneFillsOnlyOnceTheOpponentsHaveArrived) {
    // Just the state is answered here. The list request therefore stays open, and the moment
    // between the two replies can be looked at.
    Answer(GameUIPvpArena::CM_ARENA_INFO, {{GameUIPvpArena::SM_ARENA_INFO, Info(10, 5, 300, 2)}});
    GameUIPvpArena::ButtonOpen();
    Receive();
    EXPECT_TRUE(GameUIPvpArena::IsShow());
    EXPECT_EQ(Text(detail->rankLabel), "") << "the state alone fills nothing";
    EXPECT_EQ(player->challengeCount, 2);
    EXPECT_EQ(player->GetRes(ResType::Prestige), 300);
    // Two requests: the state, and the list that the state's handler asked for. The byte 00 asks
    // for the present opponents; a refresh sends 01 instead.
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, GameUIPvpArena::CM_ARENA_INFO);
    EXPECT_EQ(Hex(sent[1]), "00") << "the current opponents";

    // The first opponent's avatar, 10001, is second among his heroes, so the country check further
    // down looks at index 1.
    Pushed({GameUIPvpArena::SM_ARENA_LIST, List({{3, 41, "Ann", {10003, 10001}}, {2500, 42, "Bob", {10003}}})});
    EXPECT_EQ(Text(detail->rankLabel), "5");
    EXPECT_EQ(Text(detail->rongyuLabel), "300");
    EXPECT_EQ(Text(detail->curJiangLiLabel), "reward 100");
    EXPECT_EQ(ShownCards(), 2);
    ASSERT_NE(Card(0), nullptr);
    EXPECT_EQ(Text(Card(0)->nameLabel), "Ann");
    EXPECT_EQ(Text(Card(0)->rankLabel), "3");
    EXPECT_EQ(Text(Card(1)->rankLabel), "none") << "beyond 2000";
    EXPECT_EQ(Card(0)->_data.heroList.size(), 2u);
    EXPECT_EQ(Card(0)->_data.heroList[1]->country, CountryType(2)) << "the main hero takes the opponent's country";
    EXPECT_EQ(Text(arena->useLabel), "2");
    // 20 is the energy held and 75 the player's own maximum from the set-up.
    EXPECT_EQ(Text(arena->haveLabel), "20/75");
}

// Not ranked and only unranked opponents: the pane shows rank 1 and its bracket; a rank of 0 or
// beyond 2000 reads as no rank; an empty list with a rank changes nothing.
TEST_F(PvpArenaTest, RanksAndBrackets) {
    struct Case {
        const char* what;
        int32_t rank;
        std::vector<Opponent> list;
        const char* shown;
        size_t rewards;
    };
    // Rank 0 turns into 1 when no opponent in the list has a rank, which includes an empty list.
    // With an opponent of rank 40 it stays "none" and shows no reward. Rank 2001 also reads "none"
    // but still has a bracket, hence its one reward.
    const Case cases[] = {
        {"unranked among unranked", 0, {{0, 41, "Ann", {10003}}}, "1", 2},
        {"unranked with none", 0, {}, "1", 2},
        {"unranked among ranked", 0, {{40, 41, "Ann", {10003}}}, "none", 0},
        {"beyond the shown ranks", 2001, {}, "none", 1},
        {"ranked", 7, {}, "7", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Info(0, c.rank), List(c.list));
        EXPECT_EQ(Text(detail->rankLabel), c.shown);
        int rewards = 0;
        // Counts the reward icons that are on, since a case with fewer rewards follows one with
        // more and the icons of before may remain switched off.
        for (int k = 0; k < detail->ItemGrid->ChildCount(); ++k) rewards += detail->ItemGrid->GetChild(k)->activeSelf() ? 1 : 0;
        EXPECT_EQ(static_cast<size_t>(rewards), c.rewards);
        GameUIPvpArena::ButtonClose();
        // Takes the frames of this case so they do not pile up for the next.
        Sent();
    }
}

TEST_F(PvpArenaTest, RankUpDiamonds) {
    struct Case {
        int32_t best, rank;
        float a, b;
        int32_t diamonds;
    };
    // No diamonds without a best rank, or when the rank is not better than it. Otherwise the
    // numbers agree with the sum of a * r^b over the ranks from the new one up to just before the
    // best: best 4 to rank 1 with 1 and 1 is 1 + 2 + 3 = 6, and best 5 to rank 1 with 2 and 0.5 is
    // 2 + 2.83 + 3.46 + 4 = 12.29, cut to 12. A sum of 0.3 is raised to 1.
    for (const Case c : {Case{0, 5, 10, 1, 0}, Case{10, 10, 10, 1, 0}, Case{10, 12, 10, 1, 0}, Case{2, 1, 0.3f, 0, 1},
                         Case{2, 1, 12.9f, 0, 12}, Case{4, 1, 1, 1, 6}, Case{5, 1, 2, 0.5f, 12}}) {
        SCOPED_TRACE(std::to_string(c.best) + " " + std::to_string(c.rank));
        // The inputs are written straight into the window, so no reply is needed. This overwrites
        // the constants read from the table.
        arena->maxRank = c.best;
        arena->arenaA = c.a;
        arena->arenaB = c.b;
        EXPECT_EQ(arena->GetAllDiamond(c.rank), c.diamonds);
    }
    // On a card, by row 156 ("2,0.5"): shown only from one diamond.
    arena->InitData({});
    EXPECT_EQ(arena->arenaA, 2.0f);
    EXPECT_EQ(arena->arenaB, 0.5f);
    // The best rank is 50. Beating the opponent of rank 40 would be a climb and shows diamonds;
    // beating the one of rank 60 would not, so that card hides them.
    Open(Info(50, 50), List({{40, 41, "Ann", {10003}}, {60, 42, "Bob", {10003}}}));
    EXPECT_TRUE(Shown(Card(0)->JiangLi.Get()));
    EXPECT_EQ(Text(Card(0)->QiangJingJiangli), std::to_string(arena->GetAllDiamond(40)));
    EXPECT_FALSE(Shown(Card(1)->JiangLi.Get()));
}

// The price by the refreshes made (ladder 0,10,20,50); the diamonds and the count move only once
// the new list has come.
TEST_F(PvpArenaTest, ThePaidRefreshByRefreshesMade) {
    Open(Info(10, 5), List({{3, 41, "Ann", {10003}}}));
    Sent();
    struct Case {
        int32_t made;
        int32_t diamonds;
        const char* text;
        int32_t paid;
    };
    // The number of refreshes made is the index into the ladder: 1 gives 10 and 3 gives 50. Beyond
    // the end the last price holds, so 9 also gives 50. The first is free and has a text without a
    // price.
    for (const Case c : {Case{0, 100, "L-40727", 0}, Case{1, 100, "pay 10", 10}, Case{3, 100, "pay 50", 50}, Case{9, 100, "pay 50", 50}}) {
        SCOPED_TRACE(c.made);
        // Set by hand, because the refresh of the case before has raised the count and lowered the
        // money.
        player->challengeCount = c.made;
        player->SetRes(ResType::Money, c.diamonds, false);
        detail->onUpdateGroup();
        ASSERT_NE(OpenYesNo(), nullptr);
        EXPECT_EQ(Text(OpenYesNo()->label), c.text);
        Answer(GameUIPvpArena::CM_ARENA_LIST, {{GameUIPvpArena::SM_ARENA_LIST, List({{4, 43, "Cid", {10003}}})}});
        OpenYesNo()->ButtonYes();
        // Yes has sent the request, but its reply is not yet received. Charging at this point
        // would cost the player diamonds for a list that might not come.
        EXPECT_EQ(player->GetRes(ResType::Money), c.diamonds) << "before the list";
        EXPECT_EQ(player->challengeCount, c.made);
        Receive();
        std::vector<sandbox::ReceivedFrame> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // 01 asks for new opponents.
        EXPECT_EQ(Hex(sent[0]), "01");
        EXPECT_EQ(player->GetRes(ResType::Money), c.diamonds - c.paid);
        EXPECT_EQ(player->challengeCount, c.made + 1);
        EXPECT_EQ(Text(Card(0)->nameLabel), "Cid");
    }
    // Short: the shortfall, and "yes" leads to the recharge page without a request.
    player->challengeCount = 1;
    player->SetRes(ResType::Money, 4, false);
    // The counter is static, so the test compares with its value before, not with a fixed number.
    const int before = VIPPanel::opened;
    detail->onUpdateGroup();
    ASSERT_NE(OpenYesNo(), nullptr);
    EXPECT_EQ(Text(OpenYesNo()->label), "short 6");
    OpenYesNo()->ButtonYes();
    EXPECT_EQ(VIPPanel::opened, before + 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PvpArenaTest, AChallengeWithoutEnergySendsNothing) {
    Open(Info(10, 5), List({{3, 41, "Ann", {10003}}}));
    Sent();
    // One less than the two that a challenge takes.
    player->SetRes(ResType::Energy, 1, false);
    Card(0)->onFightHandle();
    EXPECT_EQ(Tips().back(), "L-10016");
    EXPECT_EQ(GameUIPhysical::lastOpened, 0);
    // The refusal comes before the formation opens, so the player does not set up a line-up for
    // nothing.
    EXPECT_FALSE(GameUIFightChange::IsShow());
    EXPECT_TRUE(Sent().empty());
}

// A challenge through the formation: energy off without a tip, one arena quest, the fixed drop
// stored once (the event's pair while event 60003 runs), and the record replayed; from the window
// reopened after an arena battle, the battle restarts in place.
TEST_F(PvpArenaTest, AChallengeReplaysTheRecordAndStoresItsDrop) {
    struct Case {
        const char* what;
        bool win;
        bool event;
        bool inBattle;
        int32_t item;
        int32_t count;
    };
    // Four pairs of item and amount, one for each mix of result and event. The last row repeats
    // the first result from the battle scene, where the drop must be the same.
    const Case cases[] = {
        {"won", true, false, false, 200001, 2},
        {"lost", false, false, false, 200002, 1},
        {"won during the event", true, true, false, 200003, 3},
        {"lost during the event", false, true, false, 200004, 1},
        {"again from the battle scene", true, false, true, 200001, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied so that Count gives this case's drop and not a sum with the ones before.
        player->backItemList.clear();
        player->energyMax = 100;
        player->SetRes(ResType::Energy, 20, false);
        // Also static: without clearing it, the event of one case would still run in the next.
        PayPanel::allMode.clear();
        if (c.event) PayPanel::allMode[60] = GameUIPvpArena::FixedDropEvent;
        // The window is opened in the main state in all cases. The battle state is set afterwards,
        // just for the last one.
        GameData::gameState = GameState::Main;
        Open(Info(10, 5), List({{3, 41, "Ann", {10003}}}));
        Sent();
        if (c.inBattle) {
            GameData::gameState = GameState::Battle;
            // Battle state together with battle data of the arena type is the situation in which
            // the arena restarts the battle in place.
            BattleManager::battleData = std::make_shared<BattleData>();
            BattleManager::battleData->battleType = BattleType::Arena;
        }
        // The pet appears as the last number of the request.
        player->unitPetNormal = 9;
        WatchQuests();
        ClearQuests();
        Card(0)->onFightHandle();
        EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::Arena));
        // Counted after the formation has opened, so the comparison below covers the challenge and
        // its reply.
        const size_t tips = Tips().size();
        Answer(GameUIPvpArena::CM_ARENA_FIGHT, {{GameUIPvpArena::SM_ARENA_FIGHT, Fight(c.win)}});
        Confirm({0, 10001, 0, 0, 0, 0});
        Receive();
        std::vector<sandbox::ReceivedFrame> sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].id, GameUIPvpArena::CM_ARENA_FIGHT);
        // The opponent's id 41, his rank 3, the six places with 10001 in the second, and the pet
        // 9. Empty places are sent as 0, so the positions survive.
        EXPECT_EQ(Hex(sent[0]), "00000029" "00000003" "00000000" "00002711" "00000000" "00000000" "00000000" "00000000" "00000009");
        // In place the battle starts at once and reports its first wave (12005).
        for (size_t k = 1; k < sent.size(); ++k)
            if (!c.inBattle || sent[k].id != 12005) ADD_FAILURE() << "also sent " << sent[k].id;
        // A challenge costs 2: 20 becomes 18, won or lost.
        EXPECT_EQ(player->GetRes(ResType::Energy), 18);
        EXPECT_EQ(Tips().size(), tips) << "no tip for the energy";
        const std::vector<int32_t> quests = Quests();
        EXPECT_EQ(std::count(quests.begin(), quests.end(), static_cast<int32_t>(QuestionFinishType::PVPFight)), 1);
        EXPECT_EQ(Count(c.item), c.count);
        EXPECT_FALSE(GameUIPvpArena::IsShow());
        EXPECT_FALSE(GameUIFightChange::IsShow());
        ASSERT_NE(BattleManager::battleData, nullptr);
        EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Arena);
        EXPECT_EQ(BattleManager::battleData->difficulty, c.inBattle ? 1 : 0) << "GoFightAgain(0, Arena, 1) in place";
        ASSERT_NE(BattleManager::battleData->rewardData, nullptr);
        EXPECT_EQ(BattleManager::battleData->rewardData->resultItem.size(), 1u) << "the bundle the result screen shows";
        // From the main state the battle is reached by a change of state, so the next state is
        // checked. In place there is no such change to check.
        if (!c.inBattle) {
            EXPECT_EQ(GameData::gameNextState, GameState::Battle);
        }
    }
}

// The defence: the 10200 bytes; the head only for the avatar hero, the empty label when it is
// alone; a refused save puts the defence and its pet back and leaves the formation open.
TEST_F(PvpArenaTest, TheDefenceIsSavedAndARefusalPutsItBack) {
    // The empty opponent list keeps this test to the defence part of the pane.
    Open(Info(10, 5), List({}));
    Sent();
    struct Case {
        const char* what;
        std::vector<int32_t> lineUp;
        bool head;
        bool empty;
    };
    const Case cases[] = {
        {"avatar and another", {10001, 10003, 0, 0, 0, 0}, true, false},
        {"no avatar", {0, 10003, 0, 0, 0, 0}, false, false},
        {"avatar only", {0, 0, 10001, 0, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, since it is the last number of the expected bytes.
        player->unitPetArena = 4;
        detail->onModiftyHandle();
        EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::ArenaDefault));
        Answer(PvpDetail::CM_SAVE_UNIT, {Ack()});
        Confirm(c.lineUp);
        Receive();
        std::vector<sandbox::ReceivedFrame> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        std::string expected = "01";
        for (int32_t id : c.lineUp) {
            // Eight hex digits and the closing zero, hence 9. An id is written as the request
            // carries it: 10001 becomes 00002711.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", static_cast<uint32_t>(id));
            expected += hex;
        }
        EXPECT_EQ(Hex(sent[0]), expected + "00000004");
        EXPECT_FALSE(GameUIFightChange::IsShow());
        EXPECT_EQ(Shown(detail->Head->gameObject()), c.head);
        // The empty label and the hero list exclude each other. The avatar is shown as the head
        // and not in the list, so a line-up of the avatar alone leaves the list empty.
        EXPECT_EQ(Shown(detail->HeroListEmpty->gameObject()), c.empty);
        EXPECT_EQ(Shown(detail->HeroList.Get()), !c.empty);
    }
    // A copy of the last saved line-up, the avatar alone in the third place. It must be taken
    // before the refused attempt, which writes over the player's list.
    const std::vector<int32_t> kept = player->unitArena;
    detail->onModiftyHandle();
    // Changed after the formation has opened. The refusal can bring back 4 just because the pane
    // noted the pet at the opening and not at the confirm.
    player->unitPetArena = 8; // the formation window's own pet choice
    Answer(PvpDetail::CM_SAVE_UNIT, {Refusal(NetData::SM_RIGHT)});
    Confirm({10003, 0, 0, 0, 0, 0});
    EXPECT_EQ(player->unitArena[0], 10003) << "written before the save";
    // The line-up is already changed when the refusal arrives, so this step has to undo it.
    Receive();
    Sent();
    EXPECT_EQ(player->unitArena, kept);
    EXPECT_EQ(player->unitPetArena, 4);
    EXPECT_TRUE(GameUIFightChange::IsShow());
}

TEST_F(PvpArenaTest, RecordsArePrependedSharedAndReplayed) {
    Open(Info(10, 5), List({}));
    Sent();
    // In one record the player is named first and in the other second, so the row must look for
    // the other name and cannot go by position.
    Answer(GameUIPvpArena::CM_ARENA_RECORD,
           {{GameUIPvpArena::SM_ARENA_RECORD, Records({{501, true, 3, {"Me", "Ann"}}, {502, false, -4, {"Bob", "Me"}}})}});
    detail->onFightList();
    Receive();
    ASSERT_EQ(player->pRecodeList.size(), 2u);
    EXPECT_EQ(player->pRecodeList[0]->fightId, 502) << "the reply's last record first";
    PvpWarRecordWindow* records = arena->pvpWarRecordWindow.Get();
    ASSERT_TRUE(Shown(records->gameObject()));
    ASSERT_EQ(records->grid->ChildCount(), 2);
    // Prepending turns the reply's 501, 502 into 502, 501, so the lost battle is in the first row.
    auto* lost = records->grid->GetChild(0)->GetComponent<PvpWarRecordItem>();
    auto* won = records->grid->GetChild(1)->GetComponent<PvpWarRecordItem>();
    EXPECT_EQ(Text(lost->nameLabel), "Bob") << "the other player";
    EXPECT_EQ(Text(lost->arrowLabel), "-4");
    EXPECT_EQ(lost->arrow->spriteName(), "jiantou_hongxia");
    EXPECT_EQ(lost->succeed->spriteName(), "jingjichang_shibai");
    EXPECT_EQ(Text(won->nameLabel), "Ann");
    EXPECT_EQ(Text(won->fightLabel), "4000");
    EXPECT_EQ(won->arrow->spriteName(), "jiantou_lvshang");

    // An empty reply opens the window on the records of the login.
    Answer(GameUIPvpArena::CM_ARENA_RECORD, {{GameUIPvpArena::SM_ARENA_RECORD, Records({{503, true, 1, {"Me", "Cid"}}})}});
    detail->onFightList();
    Receive();
    Sent();
    // The new record joins the two known ones: 503, 502, 501.
    EXPECT_EQ(records->grid->ChildCount(), 3);
    EXPECT_EQ(player->pRecodeList[0]->fightId, 503);

    // Share: declined sends nothing; confirmed sends the link (the typed colour code stripped),
    // the shared battle and the tip.
    auto* row = records->grid->GetChild(1)->GetComponent<PvpWarRecordItem>();
    row->ButtonPvPShareWorld_CallBack(false, "look");
    EXPECT_TRUE(Sent().empty());
    row->ButtonPvPShareWorld_CallBack(true, "[ff0000]look[-]");
    // One step lets the frames go out before they are collected.
    driver.Step();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 15001);
    // Parsed and not compared as hex, because the text is composed from several parts. The reads
    // must follow the order written: first the channel byte, then the text.
    auto line = ReceiveParse::FromFrame(sent[0].bytes);
    EXPECT_EQ(line->getByte(), 1) << "the world channel";
    const std::string text = line->getString();
    EXPECT_EQ(text.find("[ff0000]"), std::string::npos) << text;
    EXPECT_NE(text.find("look"), std::string::npos) << text;
    EXPECT_NE(text.find("SavePvP,502"), std::string::npos) << text;
    EXPECT_NE(text.find("<Bob VS Me>"), std::string::npos) << text;
    EXPECT_EQ(sent[1].id, GameUIPvpArena::CM_ARENA_SHARE);
    // 502 in hex.
    EXPECT_EQ(Hex(sent[1]), "000001f6");
    EXPECT_EQ(Tips().back(), "L-20150");

    // A record of one shown player is not shared.
    auto single = std::make_shared<PvpWarRecordItemVO>();
    single->fightId = 9;
    single->heroList.push_back(std::make_shared<ShowData>(0, 10003, 1, 0, "Ann", 0, 0, nullptr));
    row->setValue(single);
    row->ButtonPvPShareWorld_CallBack(true, "x");
    // With fewer than two names there is no pair for the link, so neither the chat line nor the
    // share goes out.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Logged("shows fewer than two players"));

    // Replay: the arena closes and the stored record is asked for.
    auto* replay = records->grid->GetChild(0)->GetComponent<PvpWarRecordItem>();
    replay->onHuiFangHandle();
    driver.Step();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, BattleManager::CM_BATTLE_REPLAYER);
    EXPECT_EQ(Hex(sent[0]), "000001f7");
    EXPECT_FALSE(GameUIPvpArena::IsShow());
}

// Counts beyond the body: logged, nothing shown or added.
TEST_F(PvpArenaTest, ListsWhoseCountsTheBodyCannotHoldAreSkipped) {
    Open(Info(10, 5), List({{3, 41, "Ann", {10003}}}));
    Sent();
    // Five rows announced, one present. That one is complete and could be read, so the check that
    // the card still shows "Ann" proves the list is dropped as a whole.
    Answer(GameUIPvpArena::CM_ARENA_LIST, {{GameUIPvpArena::SM_ARENA_LIST, List({{4, 43, "Cid", {10003}}}, 5)}});
    // One refresh made sets the price at 10, so a wrong charge would show as 90 below. With 0 made
    // it would be free and go unnoticed.
    player->challengeCount = 1;
    // Confirms the refresh directly, without the yes/no box, which has its own test.
    arena->OnCallOk(true);
    Receive();
    EXPECT_TRUE(Logged("arena opponents do not read"));
    EXPECT_EQ(Text(Card(0)->nameLabel), "Ann");
    EXPECT_EQ(player->challengeCount, 1) << "nothing charged";
    EXPECT_EQ(player->GetRes(ResType::Money), 100);

    Answer(GameUIPvpArena::CM_ARENA_RECORD,
           {{GameUIPvpArena::SM_ARENA_RECORD, Records({{501, true, 3, {"Me", "Ann"}}}, 4)}});
    // Asks for the records directly. Again the one record present is whole, and still the player's
    // list must stay empty.
    arena->openRecord();
    Receive();
    EXPECT_TRUE(Logged("arena records do not read"));
    EXPECT_TRUE(player->pRecodeList.empty());
}

} // namespace
} // namespace Devozaz::test
