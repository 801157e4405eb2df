// The world boss panel against the sandbox's game server: the damage list with and without a
// killer, the price ladders of cheers and resets, the cheer bonus, the fight and the battle's
// maximum, the automatic fights (one request at a time, ended by a refusal), the cooldown reset,
// and the panel's closing when the hours end.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/arena/BossPanel.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/ShowData.h"
#include "src/net/SendPackage.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/city/MainCity.h"
#include "src/net/MessageControl.h"
#include "tests/battle_view/FormationFixture.h"

namespace Devozaz::test {
namespace {

using W = BossPanel;

// Milliseconds of 2026-01-01 at that second of the day.
int64_t At(int32_t secondOfDay) { return (int64_t{1767225600} + secondOfDay) * 1000; }

// A boss information reply with no purchases and no cooldown unless the test asks for them. The
// fields are written in wire order, so a new one has to go in at its place in the message.
Body Info(uint8_t resets = 0, uint8_t cheers = 0, int32_t cdLeft = 0) {
    Body b(W::SM_BOSS_INFO);
    b.Int(1).Short(1).Byte(resets).Byte(cheers).Int(cdLeft).Short(0).Int(700);
    return b;
}

// The killer argument is written only when hp is 0; with hit points left it is dropped, so callers
// pass 0. The row count travels as one byte, which limits the list to 255 rows.
Body Hurt(int32_t hp, int32_t killer, std::vector<std::pair<int32_t, int32_t>> rows) {
    Body b(W::SM_BOSS_HURT);
    b.Int(hp);
    if (hp == 0) b.Int(killer);
    b.Byte(static_cast<uint8_t>(rows.size()));
    for (auto [id, damage] : rows) b.Int(id).Int(damage);
    return b;
}

// The panel keeps much of its state in static members of W (cd, iAuto, the counts, the lists), so
// tests read and set it there; w is the live window, needed for its labels and buttons. SetUp
// makes the window but leaves it closed, and a test shows it through Open.
class BossPanelTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The opening hours and level limit the tests lean on: the clock below is set to 12:10,
        // inside 12:00 to 12:30, and the player's level 30 passes the limit of 18.
        LoadTable(XmlType::duplicateTypeTemplate, {{4, {{"openDayTime", "12:00,12:30"}, {"lvLimit", "18"}}}});
        // maxHP 50000 is the base of the hit point bar: 10001 left is 20.002 %, shown as 20.00%.
        // Of exFightIds, 7 is the first extra fight, which the battle's maximum depends on.
        LoadTable(XmlType::bossTemplate, {{1,
                                           {{"fightId", "1"},
                                            {"pos", "1,0,2,90"},
                                            {"maxHP", "50000"},
                                            {"heroList", "10001"},
                                            {"heroInfo_i18n", "-51101"},
                                            {"exFightIds", "7,8"}}}});
        LoadTable(XmlType::fightPositionTemplate, {{1, {{"position", "60001"}}}});
        LoadTable(XmlType::monsterTemplate, {{60001, {{"prefab", ""}, {"type", "1"}, {"name_i18n", "-50701"}}}});
        // A cheer is worth 500, where 100 makes one percent. The ladder 10,20,50 stands in two
        // rows with the same values, so cheers and resets are expected to cost the same at equal
        // counts.
        LoadTable(XmlType::constantTemplate, {{57, {{"value", "500"}}}, {58, {{"value", "10,20,50"}}}, {64, {{"value", "10,20,50"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"bossAuto", "0"}}}, {1, {{"bossAuto", "1"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 77;
            p.level = 30;
            // The purchases are checked against this 100: a cheer at count 1 leaves 80, a reset at
            // count 0 leaves 90.
            p.SetRes(ResType::Money, 100, false);
        }));
        GameData::gameState = GameState::Main;
        XmlManager::loadFinish = true;
        TimeManager::instance()->InitTime(At(12 * 3600 + 10 * 60) + 3000);
        // Created only when there is none yet; the cache filled just below belongs to this
        // instance.
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        // The damage dealers' records are in the cache: nothing is asked for them.
        for (auto [id, name] : {std::pair{4242, "Wren"}, std::pair{4243, "Moss"}}) {
            auto s = std::make_shared<ShowData>(id, 10002, 21, 0, name, 2, 0, nullptr);
            s->infoTime = 1e9f;
            MessageControl::instance()->bufferPlayer[id] = s;
        }
        // A template has to be registered before it is instantiated by name. The message box and
        // the fight-change popup are made ahead of the panel, whose tests open the popup through
        // Play.
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        W::RegisterTemplate();
        eng::Templates::Instantiate(W::TemplateName);
        driver.Step();
        w = W::instance();
        ASSERT_NE(w, nullptr);
        W::Init({});
        // A static member outlives the window, so it is set back here for every test.
        W::indexTime = 0;
    }
    void TearDown() override {
        // The fight test leaves the next state at Battle; both states go back to Logo before the
        // base class takes the world down.
        GameData::gameState = GameData::gameNextState = GameState::Logo;
        FeatureTest::TearDown();
    }
    // Opens the panel on this boss information and damage list.
    void Open(Body info, Body hurt) {
        // The damage list's reply is laid ready before the button is pressed, so it is there
        // whenever the opening asks for it.
        game.Server().SetReply(W::CM_BOSS_HURT_INFO, {Written(std::move(hurt))});
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_BOSS_INFO, {std::move(info)}, [] { W::ButtonOpen(); }));
        ASSERT_TRUE(W::IsShow());
    }
    // Gives the panel's own requests, ids 12020 to 12024, sent since the last call: reading takes
    // the frames away. Tests therefore call it once and drop the result to start from nothing.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id >= 12020 && f.id <= 12024) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
    // Counts through Sent, so it uses up the frames too: a second call counts only fights sent
    // after the first.
    size_t Fights() {
        size_t n = 0;
        for (const auto& [id, body] : Sent()) n += id == W::CM_BOSS_FIGHT ? 1 : 0;
        return n;
    }
    // A missing label reads as "?", which fails the comparison with a readable message instead of
    // a crash.
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
    bool RowShown(int i) const { return w->grid->GetChild(i)->FindChild("RoleIconPrefab")->activeSelf(); }
    // Waits until no request awaits its reply, then steps twice more for the window to follow. A
    // failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    void Settle() {
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
        driver.Step(2);
    }

    W* w = nullptr;
};

// With hit points 0 the killer stands before the count; above 0 the count follows at once.
TEST_F(BossPanelTest, TheDamageListCarriesTheKillerOnlyWhenTheBossIsDead) {
    struct Case {
        const char* what;
        int32_t hp, killer;
        const char* bar;
    };
    const Case cases[] = {
        {"alive", 10001, 0, "20.00%"},
        {"killed", 0, 4243, "0.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the panel open; closing it makes the second Open a true opening
        // with fresh replies.
        W::ButtonClose();
        ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(c.hp, c.killer, {{4242, 3000}, {4243, 1500}})));
        EXPECT_EQ(W::bossHp, c.hp);
        EXPECT_EQ(W::killer, c.killer);
        EXPECT_EQ(W::idList, (std::vector<int32_t>{4242, 4243})) << "the count was read at its place";
        EXPECT_EQ(W::hurtList, (std::vector<int32_t>{3000, 1500}));
        EXPECT_EQ(Text(w->bloodLabel), c.bar);
        EXPECT_EQ(Active(w->Down), c.hp > 0);
        EXPECT_EQ(Active(w->Down2), c.hp == 0);
        EXPECT_TRUE(RowShown(0));
        EXPECT_TRUE(RowShown(1));
        EXPECT_FALSE(RowShown(2));
    }
}

TEST_F(BossPanelTest, ADamageListWhoseCountPassesTheBodyIsLeftOut) {
    Body cut(W::SM_BOSS_HURT);
    // The count promises four rows, 32 bytes, but one row of 8 follows. The whole list is refused,
    // so even the complete row for 4242 must not appear.
    cut.Int(9000).Byte(4).Int(4242).Int(3000);
    ASSERT_NO_FATAL_FAILURE(Open(Info(), std::move(cut)));
    EXPECT_TRUE(W::idList.empty());
    EXPECT_TRUE(engineLog.Contains("world boss damage list refused"));
}

// One price table serves both ladders; the last entry prices every later purchase.
TEST_F(BossPanelTest, CheersAndResetsClimbTheirLadders) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(9000, 0, {})));
    // The count already bought is the index into 10,20,50; count 5 lies past the end and takes the
    // last price, 50.
    const struct {
        int count, price;
    } cases[] = {{0, 10}, {1, 20}, {2, 50}, {5, 50}};
    for (auto c : cases) {
        SCOPED_TRACE(c.count);
        // The counts are set directly, without buying, so both refreshes have to work the price
        // out from the count alone.
        W::addPowerCount = static_cast<uint8_t>(c.count);
        W::refreshCount = static_cast<uint8_t>(c.count);
        W::RefreshPower();
        W::RefreshCD(1);
        EXPECT_EQ(W::addPowerUseCost, c.price);
        EXPECT_EQ(W::cdTimeUseCost, c.price);
        EXPECT_EQ(Text(w->powerCostLabel), "x" + std::to_string(c.price));
        EXPECT_EQ(Text(w->cdCostLabel), "x" + std::to_string(c.price));
    }
}

// Three cheers at 500 show 15 % and hand the battle 1500; the effect's children follow the count.
TEST_F(BossPanelTest, TheCheersShowTheirBonusAndEffect) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(9000, 0, {})));
    // The label is count times 500 over 100: one cheer gives 5%, three give 15%. Child "0" shows
    // with any cheer, children "1" to "3" once the count reaches their number.
    const struct {
        int count;
        bool effect, one, two, three;
        const char* label;
    } cases[] = {{0, false, false, false, false, "0%"}, {1, true, true, false, false, "5%"}, {3, true, true, true, true, "15%"}};
    eng::GameObject* effect = w->powerEffect.Get();
    for (auto c : cases) {
        SCOPED_TRACE(c.count);
        W::addPowerCount = static_cast<uint8_t>(c.count);
        W::RefreshPower();
        EXPECT_EQ(Text(w->powerLabel), c.label);
        EXPECT_EQ(effect->activeSelf(), c.effect);
        // At count 0 the whole effect is off, so the state of its children does not matter.
        if (!c.effect) continue;
        EXPECT_TRUE(effect->FindChild("0")->activeSelf());
        EXPECT_EQ(effect->FindChild("1")->activeSelf(), c.one);
        EXPECT_EQ(effect->FindChild("2")->activeSelf(), c.two);
        EXPECT_EQ(effect->FindChild("3")->activeSelf(), c.three);
    }
    // Left by the loop's last case: 3 cheers at 500.
    EXPECT_EQ(W::addPowerValue, 1500);
    // A bought cheer is charged on its acknowledgement.
    W::addPowerCount = 1;
    // Prices the next cheer for count 1, which is 20; without it the price of 50 from count 3
    // would still stand. The purchase then takes 100 to 80 and the count to 2.
    W::RefreshPower();
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_BOSS_DAMAGE, {Body(W::SM_PROTOCOL)}, [&] { w->AddPower(); }));
    EXPECT_EQ(W::addPowerCount, 2);
    EXPECT_EQ(player->GetRes(ResType::Money), 80);
    EXPECT_EQ(Text(w->powerLabel), "10%");
}

// The cooldown ends when the server confirms the reset; a refused reset keeps the server's.
TEST_F(BossPanelTest, AResetEndsTheCooldownOnlyWhenConfirmed) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, 0, 60), Hurt(9000, 0, {})));
    // W::cd is a moment on the realtimeSinceStartup clock, not a remaining time, so an untouched
    // cooldown compares exactly equal however long the refusal takes.
    const float before = W::cd;
    game.Answer(W::CM_BOSS_FIGHT_FLUSH, {::testsupport::LoopbackGame::Refusal(W::SM_PROTOCOL)});
    w->ResetCD();
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(W::cd, before) << "refused: the cooldown stands";
    EXPECT_EQ(player->GetRes(ResType::Money), 100);
    EXPECT_EQ(W::refreshCount, 0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_BOSS_FIGHT_FLUSH, {Body(W::SM_PROTOCOL)}, [&] { w->ResetCD(); }));
    EXPECT_LE(W::cd, eng::Time::realtimeSinceStartup());
    EXPECT_EQ(player->GetRes(ResType::Money), 90) << "the price of the count before the reset";
    EXPECT_EQ(W::refreshCount, 1);
    EXPECT_EQ(Text(w->cdCostLabel), "x10") << "the price just paid stays until the next information";
}

// The fight sends the line-up and the pet; a fight id that is the level's first extra fight gives
// a battle whose maximum is the current hit points, any other the boss's maximum.
TEST_F(BossPanelTest, TheFightSendsTheLineUpAndSetsTheBattlesMaximum) {
    struct Case {
        // Fight 7 is the first of exFightIds, so its maximum is the reply's 12000; fight 3 is not
        // in the list and takes maxHP, 50000.
        int32_t fightId, most;
    };
    // Quest reports are counted from zero here and add up over both cases, so the expected total
    // is 1, then 2.
    WatchQuests();
    ClearQuests();
    size_t reports = 0;
    for (const Case c : {Case{7, 12000}, Case{3, 50000}}) {
        SCOPED_TRACE(c.fightId);
        GameData::gameState = GameState::Main;
        if (!W::IsShow()) {
            ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(9000, 0, {})));
        }
        // Drops the requests of the opening, so that the one frame counted below is the fight.
        Sent();
        player->unitPetNormal = 9;
        w->Play();
        GameUIFightChange* fc = GameUIFightChange::instance();
        ASSERT_TRUE(fc && GameUIFightChange::IsShow());
        std::vector<int32_t> lineUp{0, 10001, 0, 0, 0, 0};
        Body reply(W::SM_BOSS_FIGHT);
        reply.Int(12000).Int(c.fightId);
        // Calls the popup's callback with the line-up in place of a press on its button. The
        // reply's 12000 hit points replace the 9000 the panel was opened with.
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_BOSS_FIGHT, {std::move(reply)}, [&] { fc->callBack(lineUp, fc->param); }));
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        // Six line-up places and then the pet, each a big-endian 32-bit number: 10001 is 2711 in
        // hex and stands in the second place, pet 9 comes last.
        EXPECT_EQ(sent[0].second, "00000000" "00002711" "00000000" "00000000" "00000000" "00000000" "00000009");
        ASSERT_NE(BattleManager::battleData, nullptr);
        EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Boss);
        EXPECT_EQ(BattleManager::battleData->levelID, c.fightId);
        EXPECT_EQ(BattleManager::battleData->bossHp, 12000);
        EXPECT_EQ(BattleManager::battleData->bossHpMax, c.most);
        EXPECT_EQ(GameData::gameNextState, GameState::Battle);
        EXPECT_EQ(CountQuest(QuestionFinishType::WorldBoss), ++reports) << "one report a fight";
    }
}

TEST_F(BossPanelTest, TheFightWaitsForTheCooldownAndAutoFightForItsVipLevel) {
    // With 30 seconds of cooldown left Play opens no popup and gives the first tip; automatic
    // fights at VIP level 0 give the second. At level 1 they switch on although the cooldown still
    // runs.
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, 0, 30), Hurt(9000, 0, {})));
    w->Play();
    EXPECT_FALSE(GameUIFightChange::IsShow());
    w->BeginAuto();
    EXPECT_FALSE(W::iAuto);
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-10064), DevozazTools::GetLanguage(-29076)}));
    player->vip = 1;
    w->BeginAuto();
    EXPECT_TRUE(W::iAuto);
    EXPECT_TRUE(Active(w->autoPanel));
}

// One fight per ended cooldown, and none while one awaits its reply; a refusal ends auto-fight.
TEST_F(BossPanelTest, AutoFightAsksOneFightAtATimeAndARefusalEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(9000, 0, {})));
    Sent();
    W::iAuto = true;
    const float now = eng::Time::realtimeSinceStartup();
    // The difference to now is cut toward zero: -1.5 becomes -1, which does not fight yet, while
    // -2.5 below becomes -2 and does. The half seconds keep the small delay of the run from
    // changing the result.
    W::cd = now - 1.5f;
    W::TimeFlow({});
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(Fights(), 0u) << "1.5 s over is d = -1: the next tick";
    W::cd = now - 2.5f;
    // The server refuses the fight, later than the ticks.
    sandbox::Step refusal = Written(Body(SendPackage::SM_PROTOCOL).Short(1).Short(W::SM_BOSS_FIGHT));
    // The delay keeps the request unanswered while the three ticks run: the first asks for the
    // fight, the other two find it waiting.
    refusal.delayMs = 300;
    game.Server().SetReply(W::CM_BOSS_FIGHT, {refusal});
    for (int k = 0; k < 3; ++k) W::TimeFlow({});
    EXPECT_EQ(Fights(), 1u) << "the ticks wait for the awaited reply";
    // The refusal ends the automatic fights.
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_FALSE(W::iAuto);
    EXPECT_FALSE(Active(w->autoPanel));
    // The cooldown is still over, so a fight would go out here if the refusal had not ended the
    // automatic fights.
    W::TimeFlow({});
    driver.Step(3);
    EXPECT_EQ(Fights(), 0u);
}

TEST_F(BossPanelTest, TheTimeLeftIsTheWindowsEndLessTheServerTime) {
    // The time left is counted from 12:10:30; the 3000 ms added here do not shorten it, or the
    // label would show 00:19:27.
    TimeManager::instance()->InitTime(At(12 * 3600 + 10 * 60 + 30) + 3000);
    ASSERT_NO_FATAL_FAILURE(Open(Info(), Hurt(9000, 0, {})));
    W::TimeFlow({});
    // From 12:10:30 to the window's end at 12:30, the half minute counted too.
    const std::string left = Text(w->timeLabel);
    // The second value allows for the clock passing into the next second while the panel opens.
    EXPECT_TRUE(left == "00:19:30" || left == "00:19:29") << left;
}

TEST_F(BossPanelTest, BelowTheLevelLimitOnlyATipShows) {
    // Level 10 is under the limit of 18. The button is pressed directly because Open requires the
    // panel to show.
    player->level = 10;
    W::ButtonOpen();
    EXPECT_FALSE(W::IsShow());
    EXPECT_EQ(Tips(), std::vector<std::string>{DevozazTools::GetLanguage(-10010)});
}

} // namespace
} // namespace Devozaz::test
