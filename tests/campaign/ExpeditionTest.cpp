// The expedition as a player meets it: the first opening fetches the run and draws its stages,
// clouds, boxes and runs; a stage's opponent arrives scaled by its stage and fills the popup; the
// line-up goes to the server before any battle; a battle's outcome carries into the run; boxes,
// sweeps and the auto fight's gate.
#include "tests/campaign/CampaignWindowFixture.h"

#include "src/app/DevozazTools.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/app/GameData.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIFarFightInfo.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/items/ItemControl.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono_literals;

// Plays the expedition against the loopback server: fetching the run, reading an opponent, sending
// the line-up, booking a battle and opening boxes, with sweeps and the auto fight on top. The run
// lives in the player: farFightIndex is the current stage counted from one, while farFightList and
// the marker names count from zero. A stage's state goes from 0, not beaten, to 1, its box
// waiting, to 2, passed. A test opens the map on a run built by Run, presses markers by name,
// pumps the replies and compares the player, the windows and the frames sent.
constexpr int32_t Stages = 8;
// The heroes the player owns. Run replies also name 999, which is not among them.
const std::vector<int32_t> OwnHeroes = {101, 102, 103, 104};

class ExpeditionTest : public CampaignWindowTest {
protected:
    // The tables, the stage list and the heroes must be in place before OpenWindows, because the
    // windows read them as they are built.
    void SetUp() override {
        CampaignWindowTest::SetUp();
        std::vector<TableRow> rows;
        // Difficulty is in ten-thousandths: 12500 scales stage 1 by 1.25 and 10000 leaves the rest
        // as sent. The box type is the stage number modulo 3, so stages 1, 2 and 3 get types 1, 2
        // and 0, and each four stages share a background.
        for (int32_t i = 1; i <= Stages; ++i)
            rows.push_back({i, {{"difficulty", i == 1 ? "12500" : "10000"}, {"xy", std::to_string(100 * i) + ",50"},
                                {"icon", "far_icon"}, {"Boxxy", "60,80"}, {"boxType", std::to_string(i % 3)},
                                {"bg", "far_bg" + std::to_string((i - 1) / 4)}}});
        LoadTable(XmlType::expeditionaryTemplate, rows);
        // farCount is the day's allowance of runs and expeditionAuto the right to sweep and auto
        // fight, which VIP 0 lacks and VIP 1 has.
        LoadTable(XmlType::vipTemplate, {{0, {{"farCount", "2"}, {"expeditionAuto", "0"}}},
                                         {1, {{"farCount", "3"}, {"expeditionAuto", "1"}}}});
        // Constant 157 lists the price of a sweep by the runs already used: free, then 20, then
        // 50.
        LoadTable(XmlType::constantTemplate, {{155, {{"value", "1"}}}, {157, {{"value", "0,20,50"}}}});
        player = NewPlayer();
        player->farFightList.clear();
        // One entry per stage, as a run reply fills these entries by position; passID counts from
        // one, so entry 0 holds stage 1.
        for (int32_t i = 1; i <= Stages; ++i) {
            auto far = std::make_shared<FarData>();
            far->passID = i;
            player->farFightList.push_back(far);
        }
        for (int32_t id : OwnHeroes) player->heroList.Set(id, std::make_shared<HeroData>(id, 10, 1, 0, 0));
        // Comes after the heroes are added, since it sets the health of those in the list.
        player->ResetHeroListHP();
        OpenWindows(GameUIFarFight::TemplateName);
    }
    void TearDown() override {
        // The game state is static, and a test may end, or fail, while it says Battle; it is put
        // back so the next test starts in the city.
        GameData::gameState = GameState::Main;
        CampaignWindowTest::TearDown();
    }

    GameUIFarFight& Map() { return *GameUIFarFight::instance(); }
    // A page holds four stages, but the number in the name runs on: stage 5 is
    // Pages/1/Grid/pass,5. The last part is also what ButtonChoose takes and what cureentName
    // holds.
    static std::string Stage(int32_t i) { return "FarFightPanel/Pages/" + std::to_string(i / 4) + "/Grid/pass," + std::to_string(i); }
    static std::string Box(int32_t i) { return "FarFightPanel/Pages/" + std::to_string(i / 4) + "/Grid/box," + std::to_string(i); }
    // Unlike stages and boxes, clouds are numbered 0 to 3 afresh on each page.
    static std::string Cloud(int32_t page, int32_t c) { return "FarFightPanel/Pages/" + std::to_string(page) + "/Yun/" + std::to_string(c); }
    // The reply that describes a run: runs used, the current stage counted from one, its state,
    // the heroes with health and power in percent, then one opponent id per stage. Heroes left out
    // are at full health.
    static Body Run(int num, int index, int state, std::vector<std::array<int, 3>> heroes = {}) {
        Body b(GameUIFarFight::SM_EXPEDITION_INFO);
        b.Byte(static_cast<uint8_t>(num)).Byte(static_cast<uint8_t>(index)).Byte(static_cast<uint8_t>(state));
        b.Byte(static_cast<uint8_t>(heroes.size()));
        for (auto [id, hp, power] : heroes) b.Int(id).Byte(static_cast<uint8_t>(hp)).Byte(static_cast<uint8_t>(power));
        b.Byte(Stages);
        // A different id for each stage, so a request for an opponent shows which stage it was
        // made for.
        for (int32_t i = 0; i < Stages; ++i) b.Int(9000 + i);
        return b;
    }
    struct Foe {
        // The position is sent counting from one and lands in the slot one lower: position 2 fills
        // slot 1.
        int32_t id, position;
        std::vector<std::pair<int, int>> attrs;
    };
    // An opponent's reply: the rival's own fields, his heroes with their attributes, then a
    // separate list of health and power in percent, matched to the heroes by id. A hero absent
    // from that second list is at full health.
    static Body Opponent(std::vector<Foe> foes, std::vector<std::array<int, 3>> states) {
        Body b(GameUIFarFight::SM_EXPEDITION_FIGHTER);
        b.Int(77).Int(5005).Str("Rival").Byte(30).Byte(2).Byte(1).Int(201).Byte(2).Int(12345);
        b.Byte(static_cast<uint8_t>(foes.size()));
        for (const Foe& f : foes) {
            b.Int(f.id).Byte(static_cast<uint8_t>(f.position)).Byte(20).Byte(3).Byte(0);
            b.Byte(static_cast<uint8_t>(f.attrs.size()));
            for (auto [t, v] : f.attrs) b.Byte(static_cast<uint8_t>(t)).Int(v);
            b.Byte(2).Byte(3).Byte(4).Byte(5);
        }
        b.Byte(static_cast<uint8_t>(states.size()));
        for (auto [id, hp, power] : states) b.Int(id).Byte(static_cast<uint8_t>(hp)).Byte(static_cast<uint8_t>(power));
        return b;
    }
    // Opens the map on a run fetched with this reply.
    void OpenOn(Body run) {
        // The answer has to be set first, because opening sends the request. The map asks for a
        // run while farFightIndex is 0, so a test that wants a second run sets it back to 0 before
        // calling this.
        Answer(GameUIFarFight::CM_EXPEDITION_INFO, {std::move(run)});
        GameUIFarFight::ButtonOpen();
        Pump();
    }
    std::shared_ptr<HeroData> Slot(int32_t stage, size_t slot) {
        // Both numbers count from zero. The opponent must have arrived before this is called, as
        // fighterData is followed without a check; an empty slot gives null.
        return (*player->farFightList[static_cast<size_t>(stage)]->fighterData->playerData->unit)[slot];
    }
};

TEST_F(ExpeditionTest, TheFirstOpeningFetchesTheRunAndDrawsItsStagesCloudsBoxesAndRuns) {
    struct Case {
        int num, index, state, page;
        std::string next; // the object the next step presses
        bool right;       // the right arrow
        const char* runs;
    };
    // State 0 leaves the stage's marker to press and state 1 its box. The page is (index - 1) / 4,
    // so index 5 is the first on page 1, and the runs shown are the allowance of 2 minus num.
    const Case cases[] = {
        {0, 1, 0, 0, "pass,0", false, "L-40185 [00FF00]2[-]/2"},
        {1, 3, 1, 0, "box,2", false, "L-40185 [00FF00]1[-]/2"},
        {2, 5, 1, 1, "box,4", false, "L-40185 [FF0000]0[-]/2"},
        {2, 8, 0, 1, "pass,7", false, "L-40185 [FF0000]0[-]/2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " state " + std::to_string(c.state));
        // Marks the run as not fetched, so each round sends its own request.
        player->farFightIndex = 0;
        OpenOn(Run(c.num, c.index, c.state, {{101, 40, 30}, {999, 10, 10}}));
        auto frames = Sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].id, GameUIFarFight::CM_EXPEDITION_INFO);
        EXPECT_TRUE(frames[0].Body().empty());
        for (int32_t i = 0; i < Stages; ++i) {
            // For index 3 and state 1 the states read 2, 2, 1 and then zeros: passed, current, not
            // reached.
            const int expected = i < c.index - 1 ? 2 : i == c.index - 1 ? c.state : 0;
            EXPECT_EQ(player->farFightList[static_cast<size_t>(i)]->state, expected) << "stage " << i;
            EXPECT_EQ(player->farFightList[static_cast<size_t>(i)]->defaultID, 9000 + i);
            EXPECT_EQ(On(Stage(i)), i <= c.index - 1) << "marker " << i;
        }
        EXPECT_EQ(Map().targetPage, c.page);
        // Pages lie 1280 units apart, and the strip moves left to show a later one.
        EXPECT_EQ(Find("FarFightPanel/Pages")->transform().localPosition().x, -1280.0f * static_cast<float>(c.page));
        EXPECT_EQ(Map().cureentName, c.next);
        EXPECT_EQ(Active("FarFightPanel/ButtonRight"), c.right) << "never past the current stage's page";
        EXPECT_EQ(Active("FarFightPanel/ButtonLeft"), c.page > 0);
        EXPECT_EQ(Text("FarFightPanel/Num"), c.runs) << "red only when the runs used equal the allowance";
        // The current stage's place on its page. Index 3 gives 2, so cloud 3 alone remains; index
        // 8 gives 3 and the page is clear.
        const int place = (c.index - 1) % 4;
        for (int cl = 0; cl < 4; ++cl) {
            EXPECT_EQ(On(Cloud(c.page, cl)), cl > place) << "cloud " << cl;
            if (c.page == 0) { EXPECT_TRUE(On(Cloud(1, cl))) << "a later page is clouded"; }
        }
        EXPECT_FLOAT_EQ(player->GetHero(101)->hpPercent, 0.4f);
        EXPECT_FLOAT_EQ(player->GetHero(101)->power, 30.0f);
        EXPECT_FLOAT_EQ(player->GetHero(102)->hpPercent, 1.0f) << "not listed: full health";
        EXPECT_TRUE(Logged("hero 999")) << "a hero the player lacks is logged and skipped";
        GameUIFarFight::ButtonClose();
    }
    GameUIFarFight::ButtonOpen();
    // Box looks follow the type and the state.
    EXPECT_EQ(SpriteAt(Box(0) + "/Sprite"), "baoxiang3_1") << "type 1, opened";
    EXPECT_EQ(SpriteAt(Box(2) + "/Sprite"), "baoxiang1_1") << "type 0, opened";
    EXPECT_EQ(SpriteAt(Box(7) + "/Sprite"), "baoxiang5") << "type 2, closed";
    EXPECT_FLOAT_EQ(Find(Box(7) + "/Sprite")->transform().localScale().x, 1.2f);
    // Paged back, the right arrow leads to the current stage's page and no further.
    Map().ButtonLeft();
    // Gives the page's slide time to end before the arrows are checked.
    driver.Advance(0.6f);
    EXPECT_EQ(Map().targetPage, 0);
    EXPECT_TRUE(Active("FarFightPanel/ButtonRight"));
    EXPECT_FALSE(Active("FarFightPanel/ButtonLeft"));
    GameUIFarFight::ButtonClose();
    // Reads and drops what was sent so far, so the check below covers the last opening alone.
    Sent();
    // Once fetched, a later opening asks for nothing.
    GameUIFarFight::ButtonOpen();
    Pump();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ExpeditionTest, AnOpponentIsScaledByItsStageAndFillsThePopupInSlotOrder) {
    OpenOn(Run(0, 1, 0));
    Sent();
    using A = AttributeType;
    const int hp = static_cast<int>(A::hp), atk = static_cast<int>(A::attack), pd = static_cast<int>(A::phyDefense),
              md = static_cast<int>(A::magicDefense), speed = static_cast<int>(A::speed);
    // The positions leave slots 0 and 3 empty, hero 302 sends its health in two parts and lacks
    // magic defence, and 305 has a position outside the line-up. Of the states, 303 has fallen,
    // 304 is hurt, and 888 matches nobody.
    Answer(GameUIFarFight::CM_EXPEDITION_FIGHTER,
           {Opponent({{301, 2, {{hp, 8000}, {atk, 900}, {pd, 100}, {md, 200}, {speed, 50}}},
                      {302, 3, {{hp, 4000}, {hp, 4000}, {atk, 100}, {pd, 10}}},
                      {303, 5, {{hp, 1000}, {atk, 100}, {pd, 10}, {md, 10}}},
                      {304, 6, {{hp, 1000}, {atk, 100}, {pd, 10}, {md, 10}}},
                      {305, 9, {{hp, 1000}}}},
                     {{303, 0, 0}, {304, 60, 50}, {888, 1, 1}})});
    Map().ButtonChoose("pass,0");
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, GameUIFarFight::CM_EXPEDITION_FIGHTER);
    // The body is the opponent id that the run reply gave for stage 0.
    EXPECT_EQ(frames[0].Body(), Ints({9000}));
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "farFight") +
                  eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "farFight"),
              1u);
    // Stage 1 has difficulty 12500.
    EXPECT_FLOAT_EQ(Slot(0, 1)->attr.Get(A::hp), 10000.0f);
    EXPECT_FLOAT_EQ(Slot(0, 1)->attr.Get(A::attack), 1125.0f);
    EXPECT_FLOAT_EQ(Slot(0, 1)->attr.Get(A::phyDefense), 125.0f);
    EXPECT_FLOAT_EQ(Slot(0, 1)->attr.Get(A::magicDefense), 250.0f);
    EXPECT_FLOAT_EQ(Slot(0, 1)->attr.Get(A::speed), 50.0f) << "speed stays as sent";
    EXPECT_FLOAT_EQ(Slot(0, 2)->attr.Get(A::hp), 10000.0f) << "a repeated type is summed before the scaling";
    EXPECT_FALSE(Slot(0, 2)->attr.Contains(A::magicDefense)) << "a missing attribute stays missing, the others scale";
    EXPECT_EQ(Slot(0, 0), nullptr);
    EXPECT_EQ(Slot(0, 3), nullptr);
    EXPECT_TRUE(Logged("position 9")) << "outside 1 to 6: logged and skipped";
    EXPECT_EQ(Slot(0, 5)->rid, 304) << "a skipped hero does not shift the others";
    // The popup: cells 0-3 in slot order, two hidden.
    const std::string team = "FarFightPanel/Info/Team/";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Active(team + std::to_string(i)), i < 4) << "cell " << i;
    EXPECT_FLOAT_EQ(Fill(team + "0/Life/Sprite"), 1.0f);
    EXPECT_FLOAT_EQ(Fill(team + "3/Life/Sprite"), 0.6f);
    EXPECT_FLOAT_EQ(Fill(team + "3/Power/Sprite"), 0.5f);
    EXPECT_TRUE(Active(team + "2/Black")) << "a fallen hero is covered";
    EXPECT_FALSE(Active(team + "3/Black"));
    EXPECT_TRUE(Active("FarFightPanel/Info/ButtonFight")) << "the current stage, not beaten";
    EXPECT_EQ(Text("FarFightPanel/Info/Info"), "L-410131 / 8");
    GameUIFarFightInfo& popup = *Map().info.Get();
    // The stage is now won with its box unopened, so it must not be fought a second time.
    player->farFightList[0]->state = 1;
    popup.Refresh();
    EXPECT_FALSE(Active("FarFightPanel/Info/ButtonFight")) << "its box waits";
    // A passed stage shows empty bars and every hero covered.
    player->farFightList[0]->state = 2;
    player->farFightIndex = 2;
    popup.Refresh();
    EXPECT_FALSE(Active("FarFightPanel/Info/ButtonFight"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Fill(team + std::to_string(i) + "/Life/Sprite"), 0.0f);
        EXPECT_FLOAT_EQ(Fill(team + std::to_string(i) + "/Power/Sprite"), 0.0f);
        EXPECT_TRUE(Active(team + std::to_string(i) + "/Black"));
    }
    // Looking again asks for nothing.
    Map().ButtonChoose("pass,0");
    EXPECT_TRUE(Sent().empty());
}

// A fighter as a battle leaves it, for either side. Health goes into the run as hp divided by
// hpMax, so 250 of 1000 becomes 0.25.
std::shared_ptr<FighterData> Fighter(int32_t rid, bool we, float hp, float hpMax, float power) {
    auto fd = std::make_shared<FighterData>();
    fd->rid = rid;
    fd->we = we;
    fd->hp = hp;
    fd->hpMax = hpMax;
    fd->power = power;
    return fd;
}

TEST_F(ExpeditionTest, TheLineUpGoesToTheServerBeforeAnyBattleAndARefusalChangesNothing) {
    OpenOn(Run(0, 1, 0));
    // The popup works on the stage last chosen, so its opponent has to be loaded before a fight
    // can be asked for.
    Answer(GameUIFarFight::CM_EXPEDITION_FIGHTER, {Opponent({{301, 1, {{1, 100}, {3, 10}, {5, 1}, {7, 1}}}}, {})});
    Map().ButtonChoose("pass,0");
    Pump();
    Sent();
    WatchQuests();
    GameUIFarFightInfo& popup = *Map().info.Get();
    player->unitPetFar = 42;
    // Differs from the chosen line-up, so that storing the new one too early would show.
    player->unitFar = {0, 101, 0, 0, 0, 0};
    std::vector<int32_t> chosen = {101, 102, 0, 0, 0, 0};
    // Answers with a protocol message that names the reply the client waits for, which ends the
    // wait without the yes.
    Refuse(GameUIFarFightInfo::CM_EXPEDITION_LINEUP, NetData::SM_RIGHT);
    popup.ButtonFight_CallBack(chosen, {});
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, GameUIFarFightInfo::CM_EXPEDITION_LINEUP);
    // Six slots in order, empty ones as zeros, and the expedition's pet as the seventh integer.
    EXPECT_EQ(frames[0].Body(), Ints({101, 102, 0, 0, 0, 0, 42}));
    EXPECT_EQ(player->unitFar, (std::vector<int32_t>{0, 101, 0, 0, 0, 0})) << "refused: the stored line-up is kept";
    EXPECT_EQ(CountQuest(QuestionFinishType::FAR_FIGHT_NUM), 0u) << "refused: no quest report";
    EXPECT_TRUE(GameUIFarFight::IsShow());
    // There may be no battle data at all or some of another type; either is fine as long as no
    // expedition battle was made.
    EXPECT_TRUE(!BattleManager::battleData || BattleManager::battleData->battleType != BattleType::FarFight);

    // Replaces the refusal, since an answer holds for a request until the next one is set.
    Answer(GameUIFarFightInfo::CM_EXPEDITION_LINEUP, {Body(NetData::SM_RIGHT)});
    popup.ButtonFight_CallBack(chosen, {});
    EXPECT_EQ(player->unitFar, (std::vector<int32_t>{0, 101, 0, 0, 0, 0})) << "nothing before the server's yes";
    Pump();
    EXPECT_EQ(player->unitFar, chosen);
    // Two attempts were made, and the accepted one alone is counted.
    EXPECT_EQ(CountQuest(QuestionFinishType::FAR_FIGHT_NUM), 1u);
    EXPECT_FALSE(GameUIFarFight::IsShow());
    ASSERT_TRUE(BattleManager::battleData);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::FarFight);
}

TEST_F(ExpeditionTest, ABattlesOutcomeCarriesBothSidesHealthAndPowerIntoTheRun) {
    struct Case {
        bool win;
        std::vector<int32_t> unitAfter;
        float hp101, hp102, foe1, foe2;
        uint8_t state;
    };
    // Whoever is missing from the battle's lists has fallen. After the win hero 102 leaves the
    // line-up and both foes are at 0; after the loss the player's line-up is emptied, while foe
    // 301 keeps 50 of 100 and its power of 70.
    const Case cases[] = {
        {true, {101, 0, 0, 0, 0, 0}, 0.25f, 0.0f, 0.0f, 0.0f, 1},
        {false, {0, 0, 0, 0, 0, 0}, 0.0f, 0.0f, 0.5f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        player->farFightIndex = 0;
        // The round before has changed the heroes' health and power, so they are filled up again
        // before the new run is fetched.
        player->ResetHeroListHP();
        OpenOn(Run(0, 1, 0));
        Answer(GameUIFarFight::CM_EXPEDITION_FIGHTER,
               {Opponent({{301, 1, {{1, 100}}}, {302, 2, {{1, 100}}}}, {})});
        Map().ButtonChoose("pass,0");
        Pump();
        // Both heroes must have taken part, or there would be nobody for the outcome to remove.
        player->unitFar = {101, 102, 0, 0, 0, 0};
        auto bd = std::make_shared<BattleData>();
        bd->battleType = BattleType::FarFight;
        bd->win = c.win;
        // The lists hold survivors alone: hero 101 after the win, foe 301 after the loss.
        if (c.win) bd->hero = {Fighter(101, true, 250, 1000, 40)};
        else bd->enemy = {Fighter(301, false, 50, 100, 70)};
        BattleManager::battleData = bd;
        // Reads the battle from the static battleData, so that has to be set first.
        GameUIFarFight::BattleRefresh();
        EXPECT_EQ(player->unitFar, c.unitAfter);
        EXPECT_FLOAT_EQ(player->GetHero(101)->hpPercent, c.hp101);
        EXPECT_FLOAT_EQ(player->GetHero(101)->power, c.win ? 40.0f : 0.0f);
        EXPECT_FLOAT_EQ(player->GetHero(102)->hpPercent, c.hp102);
        EXPECT_FLOAT_EQ(Slot(0, 0)->hpPercent, c.foe1);
        EXPECT_FLOAT_EQ(Slot(0, 0)->power, c.win ? 0.0f : 70.0f);
        EXPECT_FLOAT_EQ(Slot(0, 1)->hpPercent, c.foe2);
        EXPECT_EQ(player->farFightList[0]->state, c.state) << "a won stage waits for its box";
        GameUIFarFight::ButtonClose();
        Sent();
    }
    BattleManager::battleData.reset();
}

TEST_F(ExpeditionTest, ABoxMovesTheStageOnAndItsOwnRewardStartsTheCloud) {
    // Stage 1 is passed and stage 2 is won with its box waiting, which makes box,0 an opened box
    // and box,1 the one to press.
    OpenOn(Run(0, 2, 1));
    Sent();
    WatchQuests();
    Map().ButtonChoose("box,0");
    EXPECT_TRUE(Sent().empty()) << "an opened box asks for nothing";
    // A quest reward waits in the display's queue before the box's own.
    auto quest = std::make_shared<RewardData>();
    quest->resultRes.Set(ResType::Gold, 5);
    // The two lists run in parallel, one flag per reward, so an entry is added to both.
    MessageJumpPanel::awardList.push_back(quest);
    MessageJumpPanel::isAdd.push_back(false);
    Body box(ItemControl::SM_ITEM_MESSAGE);
    // Two leading bytes, then a reward in the same layout the trials use: one resource, gold 300,
    // two zero bytes.
    box.Byte(1).Byte(1);
    box.Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(300).Byte(0).Byte(0);
    Answer(GameUIFarFight::CM_EXPEDITION_BOX, {std::move(box)});
    Map().ButtonChoose("box,1");
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, GameUIFarFight::CM_EXPEDITION_BOX);
    // Opening the box does two things: the stage goes from 1 to 2 and the current stage moves from
    // 2 to 3.
    EXPECT_EQ(player->farFightList[1]->state, 2);
    EXPECT_EQ(player->farFightIndex, 3);
    EXPECT_EQ(CountQuest(QuestionFinishType::FarFight_LEVEL), 1u);
    ASSERT_EQ(MessageJumpPanel::awardList.size(), 2u);
    EXPECT_FALSE(quest->Event_SaveBag) << "the earlier reward keeps its own steps";
    EXPECT_TRUE(MessageJumpPanel::awardList[1]->Event_SaveBag) << "the box's own reward starts the cloud";
    EXPECT_TRUE(Find(Cloud(0, 2))->activeSelf()) << "the cloud waits for the reward";
    // Stands for the player taking the reward. This runs Event_SaveBag, which starts the fade, and
    // the 1.2 seconds below let it finish.
    MessageJumpPanel::awardList[1]->SaveBag(false);
    driver.Advance(1.2f);
    EXPECT_EQ(Map().cureentName, "pass,2") << "the fade's end redraws on the new current stage";

    // The box that makes the last stage current redraws at once, without a cloud.
    player->farFightIndex = Stages - 1;
    player->farFightList[Stages - 2]->state = 1;
    Map().Init();
    Body last(ItemControl::SM_ITEM_MESSAGE);
    last.Byte(1).Byte(1).Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(1).Byte(0).Byte(0);
    Answer(GameUIFarFight::CM_EXPEDITION_BOX, {std::move(last)});
    Map().ButtonChoose("box," + std::to_string(Stages - 2));
    Pump();
    EXPECT_EQ(player->farFightIndex, Stages);
    EXPECT_EQ(Map().cureentName, "pass," + std::to_string(Stages - 1));
    // The newest reward is at the back of the list; without a cloud to lift it carries no step of
    // its own.
    EXPECT_FALSE(MessageJumpPanel::awardList.back()->Event_SaveBag);
}

TEST_F(ExpeditionTest, ASweepIsRefusedInOrderThenChargedAndHealsEveryHero) {
    OpenOn(Run(0, 1, 0));
    Sent();
    struct Refusal {
        int vip, used, index;
        const char* tip;
    };
    // Each row breaks one condition and meets the other two: no VIP right, 3 of 3 runs used, or
    // still on the first stage with nothing passed to sweep.
    const Refusal refusals[] = {{0, 0, 3, "L-20113"}, {1, 3, 3, "L-20081"}, {1, 0, 1, "L-20141"}};
    for (const Refusal& r : refusals) {
        player->vip = r.vip;
        player->farFightNum = r.used;
        player->farFightIndex = r.index;
        uiEvents.clear();
        Map().ButtonSweep();
        ASSERT_FALSE(Tips().empty());
        // The code is seven characters long, so anything the tip says after it is ignored.
        EXPECT_EQ(Tips().back().substr(0, 7), r.tip);
        EXPECT_EQ(OpenPay(), nullptr);
        EXPECT_EQ(OpenYesNo(), nullptr);
    }
    EXPECT_TRUE(Sent().empty());
    player->vip = 1;
    // Index 3 means two passed stages to sweep, and no runs used picks the first price, 0.
    player->farFightIndex = 3;
    player->farFightNum = 0;
    Map().ButtonSweep();
    ASSERT_NE(OpenYesNo(), nullptr) << "a free sweep asks with a yes/no box";
    EXPECT_EQ(OpenPay(), nullptr);
    // The box is closed so that the next check finds just the one its own step opens.
    OpenYesNo()->ButtonNo();
    player->farFightNum = 1;
    Map().ButtonSweep();
    ASSERT_NE(OpenPay(), nullptr);
    EXPECT_EQ(Map().reCost, 20);
    OpenPay()->ButtonNo();
    player->farFightNum = 2;
    player->farFightList.resize(Stages); // keep the run
    // Raises the allowance to 9, as five used runs would be refused under the earlier limit of 3.
    LoadTable(XmlType::vipTemplate, {{1, {{"farCount", "9"}, {"expeditionAuto", "1"}}}});
    // The price list has three entries, so five used runs point past its end and the last price,
    // 50, applies.
    player->farFightNum = 5;
    Map().ButtonSweep();
    EXPECT_EQ(Map().reCost, 50) << "past the list: its last entry";
    DevozazTools::SetRes(ResType::Money, 100, false);
    // A fallen hero with power left over, so that both the healing and the clearing of power can
    // be seen after the sweep.
    player->GetHero(101)->hpPercent = 0;
    player->GetHero(101)->power = 60;
    Body rewards(NetData::SM_RECEIVE_REWARD);
    // The number of rewards comes first, and each one becomes an entry in the sweep window.
    rewards.Byte(2);
    for (int i = 0; i < 2; ++i) rewards.Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(10).Byte(0).Byte(0);
    Answer(GameUIFarFight::CM_EXPEDITION_SWEEP, {std::move(rewards)});
    uiEvents.clear();
    // Confirms the pay box opened above at 50, so 100 diamonds become 50 and the runs used go from
    // 5 to 6.
    OpenPay()->ButtonYes();
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, GameUIFarFight::CM_EXPEDITION_SWEEP);
    EXPECT_TRUE(GameUIQuickFight::IsShow());
    EXPECT_EQ(GameUIQuickFight::instance()->rewards.size(), 2u);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 50);
    EXPECT_TRUE(Tips().empty()) << "the money goes without a tip";
    EXPECT_EQ(player->farFightNum, 6);
    EXPECT_FLOAT_EQ(player->GetHero(101)->hpPercent, 1.0f);
    EXPECT_FLOAT_EQ(player->GetHero(101)->power, 0.0f);
    EXPECT_EQ(player->farFightIndex, 3) << "the stages are kept";
}

TEST_F(ExpeditionTest, AutoFightNeedsItsVipRightAndSomethingToPress) {
    OpenOn(Run(0, 1, 0));
    Sent();
    player->vip = 0;
    Map().AutoFightClick();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-29077"}));
    EXPECT_FALSE(AutoFightMan::isAutoFight);
    player->vip = 1;
    // cureentName is what the auto fight presses next; emptied, it leaves nothing to press even
    // with the VIP right.
    Map().cureentName.clear();
    Map().AutoFightClick();
    EXPECT_FALSE(AutoFightMan::isAutoFight) << "nothing pending: nothing starts";
    EXPECT_TRUE(Sent().empty());
    // Redrawing the map fills cureentName again, here with the marker of stage 0.
    Map().Init();
    Answer(GameUIFarFight::CM_EXPEDITION_FIGHTER, {Opponent({{301, 1, {{1, 100}}}}, {})});
    Map().AutoFightClick();
    EXPECT_TRUE(AutoFightMan::isAutoFight);
    Pump();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, GameUIFarFight::CM_EXPEDITION_FIGHTER) << "the current marker is pressed";
}

// Reopened in the battle scene after a won stage, the auto fight opens the box, lets the reward
// close by itself, fades the cloud, presses the next stage and fights it in place; after the last
// box it stops by itself.
TEST_F(ExpeditionTest, AutoFightGoesFromTheBoxThroughTheCloudIntoTheNextBattleAndStopsAfterTheLastBox) {
    RegisterFightChangeTemplate();
    windows.push_back(eng::Templates::Instantiate(GameUIFightChange::TemplateName));
    driver.Step();
    player->vip = 1;
    OpenOn(Run(0, 2, 1));
    Sent();
    // Set after the map is open; it makes the next battle restart in place, and TearDown sets it
    // back.
    GameData::gameState = GameState::Battle;
    Body box(ItemControl::SM_ITEM_MESSAGE);
    box.Byte(1).Byte(1).Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(300).Byte(0).Byte(0);
    // The three answers are ready before the start, because the auto fight sends its requests one
    // after another without the test stepping in.
    Answer(GameUIFarFight::CM_EXPEDITION_BOX, {std::move(box)});
    Answer(GameUIFarFight::CM_EXPEDITION_FIGHTER, {Opponent({{301, 1, {{1, 100}}}}, {})});
    Answer(GameUIFarFightInfo::CM_EXPEDITION_LINEUP, {Body(NetData::SM_RIGHT)});
    ASSERT_EQ(Map().cureentName, "box,1");
    Map().AutoFightClick();
    ASSERT_TRUE(AutoFightMan::isAutoFight);
    // The box, its reward stored without a tap, the cloud's fade, the wait, the next marker.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return GameUIFightChange::IsShow(); }, 20s))
        << "the popup's wait leads into the formation window";
    EXPECT_EQ(player->farFightIndex, 3);
    EXPECT_EQ(player->farFightList[1]->state, 2);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 300) << "the box's reward reached the bag";
    EXPECT_FALSE(On(Cloud(0, 2))) << "the cloud over the new stage faded";
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::FarFight));
    std::vector<int32_t> chosen = {101, 0, 0, 0, 0, 0};
    // Takes the place of the player's choice in the formation window; the chain pauses there until
    // a line-up is given.
    Map().info->ButtonFight_CallBack(chosen, {});
    Pump();
    std::vector<int16_t> ids;
    for (const auto& f : Sent())
        if (f.id / 100 == 183) ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<int16_t>{GameUIFarFight::CM_EXPEDITION_BOX, GameUIFarFight::CM_EXPEDITION_FIGHTER,
                                         GameUIFarFightInfo::CM_EXPEDITION_LINEUP}));
    ASSERT_TRUE(BattleManager::battleData);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::FarFight);
    EXPECT_TRUE(BattleManager::battleData->again) << "in the battle scene the battle restarts in place";
    EXPECT_EQ(player->unitFar, chosen);

    // The last stage's box: the map redraws with nothing left to press and the auto fight ends.
    player->farFightIndex = Stages;
    // First every stage is passed, then the last is set back to its waiting box; the other way
    // round the loop would overwrite it.
    for (auto& stage : player->farFightList) stage->state = 2;
    player->farFightList[Stages - 1]->state = 1;
    Body last(ItemControl::SM_ITEM_MESSAGE);
    last.Byte(1).Byte(1).Byte(1).Byte(static_cast<uint8_t>(ResType::Gold)).Int(1).Byte(0).Byte(0);
    Answer(GameUIFarFight::CM_EXPEDITION_BOX, {std::move(last)});
    // The auto fight is still on, so opening the map is enough to have the box pressed.
    GameUIFarFight::ButtonOpen();
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return !AutoFightMan::isAutoFight; }, 20s));
    auto after = Sent();
    // This time the frames are not filtered: the box is the only request, so nothing followed it
    // once the run was over.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, GameUIFarFight::CM_EXPEDITION_BOX);
    EXPECT_EQ(player->farFightList[Stages - 1]->state, 2);
    EXPECT_TRUE(Map().cureentName.empty());
    BattleManager::battleData.reset();
}

// The auto-fight button shows after an expedition result until the connection drops.
TEST_F(ExpeditionTest, ADisconnectHidesTheAutoFightButton) {
    OpenOn(Run(0, 1, 0));
    player->level = 5;
    // Set by hand instead of playing a battle to its result; Init then redraws the map with the
    // button.
    Map().showAutoBtn = true;
    Map().Init();
    EXPECT_TRUE(Active("FarFightPanel/AutoFight"));
    net->DisConnect(NetWorkManager::DisConnectSilent);
    EXPECT_FALSE(Map().showAutoBtn);
    // The map is closed and opened again so that the button is judged on a fresh drawing, not on
    // what was left from before the disconnect.
    GameUIFarFight::ButtonClose();
    GameUIFarFight::ButtonOpen();
    EXPECT_FALSE(Active("FarFightPanel/AutoFight"));
}

}  // namespace
}  // namespace Devozaz::test
