// Battle records: what the reader makes of the bytes, how bad records are refused, and a replay
// played from its record to its end on the virtual clock.
#include "tests/battle/RecordFixture.h"

#include "src/battle/SkillData.h"
#include "src/data/ShowData.h"

#include <functional>

namespace Devozaz::test {
namespace {

constexpr auto kNormal = static_cast<uint8_t>(FlowType::Normal);

// Two heroes a side; in turn 2 our big skill empties the other side, yet turn 3 is still played.
std::vector<uint8_t> Duel(bool win = true) {
    using W = RecordWriter;
    // The hit points in these turns are plain data and nothing computes them: the hit of 300 takes
    // 101 from 900 to 600, and the hit of 200 takes 1 from 1000 to 800. Changing one number means
    // changing the entries after it and the final values the replay test expects.
    W::Turns turns(3);
    W::Flow stopped;
    stopped.attacker = 2;
    stopped.isDo = false;
    stopped.attackerHp = 950;
    turns[0] = {RecordTest::Strike(1, 1000, {RecordTest::Hit(101, -300, 600)}),
                RecordTest::Strike(101, 600, {RecordTest::Hit(1, -200, 800)}), stopped,
                RecordTest::Strike(102, 800, {RecordTest::Hit(2, -250, 700)})};
    // Fighter 1 acts here with 820 hit points although the last hit left it 800. The gap lets the
    // replay test see that an actor's own value is applied as well as the targets' values. A hurt
    // of 900 is more than either target has left, and the record simply states 0 for both.
    W::Flow big = RecordTest::Strike(1, 820, {RecordTest::Hit(101, -900, 0), RecordTest::Hit(102, -900, 0)}, 50001);
    // The type is a field of its own and does not follow from skill 50001, so it has to be set
    // beside it for the flow to be played as a big skill.
    big.type = static_cast<uint8_t>(FlowType::Big);
    turns[1] = {big};
    W::Hit miss;
    miss.fid = 101;
    miss.hit = false;
    // A miss brings no hit points for 101, which turn 2 left at 0. What this entry does change is
    // its actor: 690 replaces the 700 that the hit in turn 1 gave fighter 2.
    turns[2] = {RecordTest::Strike(2, 690, {miss})};
    return W::Pvp(77, win,
                  {RecordTest::Ours({RecordTest::Hero(1, 10001, 1000, {{50001, 1}}), RecordTest::Hero(2, 10002, 950)}),
                   RecordTest::Theirs({RecordTest::Hero(1, 10003, 900), RecordTest::Hero(2, 10004, 800)})},
                  turns);
}

// One flow entry alone in a body, read against the fighters a test stands.
struct FlowCase {
    const char* name;
    RecordWriter::Flow flow;
    int32_t bytes; // the entry's length on the wire
    // Runs after the shared loop has compared the entry's length, the integer behind it and the
    // attacker, so a check holds just what is special to its case.
    std::function<void(const BattleRecord::FlowInfo&)> check;
};

// The byte sums in the table share one layout: 14 bytes that a stopped actor's entry has too, 8
// more for an actor that moves, a byte counting the hits, the hits themselves, and a byte counting
// the triggered skills. The missed flow is thus 14 + 8 + 1 + 5 + 1 = 29 bytes, and the chained
// one, with no hits, 24.
TEST_F(RecordTest, FlowEntriesReadAsTheWireSays) {
    // The reader resolves the ids in an entry through allFighters, so the fighters must stand
    // before a flow is read. These calls give fids 1, 101 and 102.
    Stand(1, true);
    Stand(1, false);
    Stand(2, false);
    W::Flow stopped;
    stopped.isDo = false;
    stopped.attackerHp = 40;
    stopped.markSkillId = 90001;
    W::Hit miss;
    miss.fid = 101;
    miss.hit = false;
    W::Flow missed = Strike(1, 1000, {miss});
    W::Flow chained = Strike(1, 1000, {});
    // The wire says Normal here. Chain is derived by the reader from a hero id that is not zero,
    // so writing Chain directly would leave that rule untested.
    chained.type = kNormal;
    chained.chainHeroRid = 10002;
    W::Hit flags = Hit(101, -5, 95);
    // Critical keeps its default between two flags that are set. A critical flag read one place
    // too early or too late would therefore come out true.
    flags.ignoreDefense = true;
    flags.withstand = true;
    flags.buffs = {true, false};
    // Two buff flags and two values lengthen the counted lists by 2 × 1 and 2 × 4 bytes. The entry
    // grows from the 42 bytes of a flow with one plain hit to 52, so a list read with a wrong
    // element size upsets the length check.
    flags.values = {7, 8};
    W::Flow flagged = Strike(1, 1000, {flags});
    W::Flow twice = Strike(1, 1000, {Hit(101, -10, 500)});
    W::Trigger again;
    again.fid = 1;
    again.skillId = 30001;
    // Fighter 101 is named twice in one flow, first by the hit with 500 and then by this triggered
    // skill with 300. As lastHp keeps one value per fid, the order of reading decides which stays.
    // The trigger adds 9 bytes and its target 15, for 66 in total.
    again.targets = {{101, false, false, false, -20, 300}};
    twice.triggers = {again};
    const FlowCase cases[] = {
        {"a stopped actor's entry ends after its mark", stopped, 14,
         [](const BattleRecord::FlowInfo& fi) {
             EXPECT_FALSE(fi.isDo);
             EXPECT_EQ(fi.tAttackerHp, 40);
             EXPECT_EQ(fi.tSkillId, 90001);
             EXPECT_EQ(fi.sid, 0);
             EXPECT_EQ(fi.skill, nullptr);
             // For a stopped actor these pointers are null, not empty containers, so code that
             // plays a flow has to look at isDo or at the pointer before it goes through them.
             EXPECT_FALSE(fi.target || fi.hurt || fi.lastHp || fi.TriggleSkills);
         }},
        {"a miss is five bytes and leaves no hit points", missed, 14 + 8 + 1 + 5 + 1,
         [](const BattleRecord::FlowInfo& fi) {
             ASSERT_TRUE(fi.hurt && fi.target && fi.lastHp);
             ASSERT_EQ(fi.hurt->size(), 1u);
             const BattleRecord::HurtInfo& h = fi.hurt->front();
             EXPECT_FALSE(h.isHit || h.isCrit || h.isWithstand || h.isIgnoreDefense);
             EXPECT_EQ(h.hurtValue, 0);
             EXPECT_FALSE(h.buffL || h.buffValueList);
             EXPECT_EQ(fi.target->front()->fid, 101);
             // The map exists but has no entry for 101. An entry of 0 would be taken for real hit
             // points, so a miss has to leave the fighter out.
             EXPECT_TRUE(fi.lastHp->empty());
         }},
        {"a chain hero turns a normal flow into a chain", chained, 14 + 8 + 2,
         [](const BattleRecord::FlowInfo& fi) {
             EXPECT_EQ(fi.type, FlowType::Chain);
             EXPECT_EQ(fi.assistantHeroRid, 10002);
         }},
        {"flags come ignore-defence, critical, withstand", flagged, 14 + 8 + 1 + 5 + 3 + 8 + 1 + 2 + 1 + 8 + 1,
         [](const BattleRecord::FlowInfo& fi) {
             const BattleRecord::HurtInfo& h = fi.hurt->front();
             EXPECT_TRUE(h.isHit);
             EXPECT_TRUE(h.isIgnoreDefense);
             EXPECT_FALSE(h.isCrit);
             EXPECT_TRUE(h.isWithstand);
             EXPECT_EQ(h.hurtValue, -5);
             EXPECT_EQ(*h.buffL, (std::vector<bool>{true, false}));
             EXPECT_EQ(*h.buffValueList, (std::vector<int32_t>{7, 8}));
             EXPECT_EQ(fi.lastHp->at(101), 95);
         }},
        {"the later hit points of a fighter win", twice, 14 + 8 + 1 + 18 + 1 + 9 + 15,
         [](const BattleRecord::FlowInfo& fi) {
             EXPECT_EQ(fi.lastHp->at(101), 300);
             ASSERT_EQ(fi.TriggleSkills->size(), 1u);
             const SkillValue::TriggleSkill& t = fi.TriggleSkills->front();
             EXPECT_EQ(t.trigger->fid, 1);
             EXPECT_EQ(t.triggerSkill, nullptr); // fighter 1 has no such passive
             EXPECT_EQ(*t.hurtValue, (std::vector<float>{-20}));
         }},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWriter w;
        w.WriteFlow(c.flow);
        w.Int(0x7EADBEEF); // what follows the entry stays unread
        std::shared_ptr<ReceiveParse> rp = W::Frame(w.bytes);
        BattleRecord::FlowInfo fi = BattleRecord::GetFlowInfo(*rp, battle->allFighters);
        // The read position counts from the start of the frame, so the header is taken off to
        // compare body bytes. This has to come before the getInt below, which moves the position
        // on.
        EXPECT_EQ(rp->point - ReceiveParse::HeaderSize, c.bytes);
        EXPECT_EQ(rp->getInt(), 0x7EADBEEF);
        EXPECT_EQ(fi.attack->fid, c.flow.attacker);
        c.check(fi);
    }
}

// Constructing a BattleRecord has a side effect that this test relies on: it fills the battle it
// is given with fighters, waves, level name and sites. The checks therefore look at the battle as
// much as at the record.
TEST_F(RecordTest, FightersSkillsAndSceneComeFromTheRecord) {
    const W::Turns one = {{Strike(1, 1000, {Hit(101, -1, 899)})}};
    struct SkillCase {
        const char* name;
        BattleType type;
        // A next of 0 stands for no next skill, which the fighter itself shows as a null
        // nextSkillData.
        int32_t big, next;
    };
    const SkillCase skills[] = {
        {"a second big skill is kept as the next in a duel", BattleType::Arena, 50001, 50002},
        {"a second big skill replaces the first in a team", BattleType::Multiplayer, 50002, 0},
    };
    for (const SkillCase& c : skills) {
        SCOPED_TRACE(c.name);
        // The manager's static pointer and the fixture's own are replaced together. If they
        // differed, InitEnemy would fill one battle while the record was read into another.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        battle->levelID = 1;
        const std::vector<W::Skill> two = {{50001, 1}, {20003, 2}, {50002, 1}, {40001, 1}};
        if (c.type == BattleType::Multiplayer) {
            W::Member m;
            m.site = 3;
            m.skills = two;
            battle->battleType = c.type;
            // A team record is written with members and turns but no enemies, so the monsters have
            // to stand before it is read. Otherwise the strike on 101 would name an unknown
            // fighter, which the reader refuses.
            manager->InitEnemy(1); // the team stage's monsters: 101, 103, 105
            battle->saveReceive = W::Frame(W::Pve(true, {m}, {{Strike(3, 1000, {Hit(101, -1, 0)})}}), 22053);
        } else {
            Keep(c.type, W::Pvp(1, true, {Ours({Hero(3, 10001, 1000, two)}), Theirs({Hero(1, 10003, 900)})},
                                {{Strike(3, 1000, {Hit(101, -1, 899)})}}));
        }
        BattleRecord record(*battle);
        BattleData::Fighter f = battle->GetFighter(3);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->bigSkillData->id, c.big);
        EXPECT_EQ(f->nextSkillData ? f->nextSkillData->id : 0, c.next);
        ASSERT_EQ(f->skillData.size(), 1u); // the 4xxxx entry is skipped
        EXPECT_EQ(f->skillData[0]->id, 20003);
        EXPECT_EQ(f->skillData[0]->level, 2);
        EXPECT_EQ(f->hp, 1000);
        EXPECT_EQ(f->hpMax, 1000);
    }

    // The other side of a duel is the first wave: fids 101 to 106 by site.
    BattleManager::battleData = battle = std::make_shared<BattleData>();
    // Site s gets 100 × s hit points, so a fighter placed at the wrong site shows: the one at site
    // 6 has 600 and becomes fid 106.
    std::vector<W::Fighter> six;
    for (uint8_t s = 1; s <= 6; ++s)
        six.push_back(Hero(s, 10003, 100 * s));
    Keep(BattleType::Arena, W::Pvp(5, false, {Ours({Hero(1, 10001, 1000)}), Theirs(six)},
                                   {{Strike(106, 600, {Hit(1, -1, 999)})}}));
    BattleRecord record(*battle);
    EXPECT_EQ(record.battleID, 5);
    EXPECT_FALSE(record.win);
    ASSERT_EQ(battle->enemyWave.size(), 1u);
    std::vector<int32_t> fids;
    for (const auto& f : battle->enemyWave[0])
        fids.push_back(f->fid);
    EXPECT_EQ(fids, (std::vector<int32_t>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(record.battleFlow[0][0].attack->hp, 600);
    EXPECT_EQ(battle->battleIndexMax, 1);
    EXPECT_TRUE(battle->GetFighter(1)->main); // the side's avatar hero
    EXPECT_EQ(record.hero->name, "ours");

    // The scene by kind, from constant row 26.
    struct SceneCase {
        BattleType type;
        const char* level;
        const char* sites;
    };
    // Eight kinds share four scenes. A single site name is expected with each because a duel has
    // one wave of opponents.
    const SceneCase scenes[] = {
        {BattleType::Arena, "Map_Arena", "SArena"},       {BattleType::Record, "Map_Arena", "SArena"},
        {BattleType::TopArena, "Map_Arena", "SArena"},    {BattleType::GuildArena, "Map_Arena", "SArena"},
        {BattleType::FightIsland, "Map_Island", "SIsland"}, {BattleType::City, "Map_Island", "SIsland"},
        {BattleType::FightShip, "Map_Ship", "SShip"},     {BattleType::Holy, "Map_Holy", "SHoly"},
    };
    for (const SceneCase& c : scenes) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        Keep(c.type, W::Pvp(1, true, {Ours({Hero(1, 10001, 1000)}), Theirs({Hero(1, 10003, 900)})}, one));
        BattleRecord r(*battle);
        EXPECT_EQ(battle->levelName, c.level);
        EXPECT_EQ(battle->battleSites, (std::vector<std::string>{c.sites}));
    }
}

TEST_F(RecordTest, ACoopRecordLeavesItsRewardTailUnread) {
    battle->battleType = BattleType::Multiplayer;
    battle->levelID = 1;
    // The turn below strikes 103, a monster of the team stage, so the enemies must be in the
    // battle before the record is constructed.
    manager->InitEnemy(1);
    W::Member m;
    m.id = 4242;
    m.name = "mate";
    m.site = 2;
    m.serverId = 9;
    // These six bytes stand for whatever follows the turns. The reader has to leave them in place
    // for the code that takes the reward from the same reply.
    const std::vector<uint8_t> tail = {1, 0, 0, 0x10, 0x92, 0xAB};
    battle->saveReceive = W::Frame(W::Pve(false, {m}, {{Strike(2, 1000, {Hit(103, -1, 5)})}}, tail), 22053);
    BattleRecord record(*battle);
    EXPECT_EQ(battle->levelName, "Map_Team");
    ASSERT_EQ(record.multiplayer.size(), 1u);
    EXPECT_EQ(record.multiplayer[0]->serverID, 9);
    EXPECT_EQ(battle->GetFighter(2)->id, 4242);
    EXPECT_EQ(battle->GetFighter(2)->name, "mate");
    // The remaining length is compared first, since the getByte after it consumes one of the six.
    // Reading 1 then shows that the position is at the tail's first byte.
    EXPECT_EQ(battle->saveReceive->BodyRemaining(), static_cast<int32_t>(tail.size()));
    EXPECT_EQ(battle->saveReceive->getByte(), 1);
}

struct BadRecord {
    const char* name;
    // Called inside the loop, so a body is built when its case runs, from the sides and turns that
    // the lambdas capture by reference.
    std::function<std::vector<uint8_t>()> body;
    const char* says;
};

TEST_F(RecordTest, BadRecordsAreRefusedBeforeAnythingStarts) {
    const W::Side ours = Ours({Hero(1, 10001, 1000)});
    const W::Side theirs = Theirs({Hero(1, 10003, 900)});
    const W::Turns one = {{Strike(1, 1000, {Hit(101, -1, 899)})}};
    const BadRecord cases[] = {
        {"a body cut inside a flow",
         [&] { return W::Cut(W::Pvp(1, true, {ours, theirs}, one), 3); },
         "the body ends inside"},
        {"a count past the body",
         [&] {
             std::vector<uint8_t> b = W::Pvp(1, true, {ours, theirs}, one);
             // The turn's flow count (behind the turn count) claims 200 flows.
             const size_t flowCount = b.size() - (14 + 8 + 1 + 18 + 1) - 1;
             // The body ends with the turn's one flow of 14 + 8 + 1 + 18 + 1 = 42 bytes, so the
             // count sits 43 bytes from the end. The offset holds just as long as `one` has a
             // single flow with a single plain hit.
             b[flowCount] = 200;
             return b;
         },
         "flowCount 200 past the body"},
        {"an unknown fighter", [&] { return W::Pvp(1, true, {ours, theirs}, {{Strike(7, 1, {})}}); },
         "names fighter 7"},
        {"no turn", [&] { return W::Pvp(1, true, {ours, theirs}, {}); }, "no turn to play"},
        {"an unknown flow type",
         [&] {
             W::Flow f = Strike(1, 1, {});
             f.type = 11;
             return W::Pvp(1, true, {ours, theirs}, {{f}});
         },
         "unknown flow type 11"},
        {"a third side", [&] { return W::Pvp(1, true, {ours, theirs, theirs}, one); }, "3 sides"},
        {"a fighter twice",
         [&] { return W::Pvp(1, true, {Ours({Hero(1, 10001, 1), Hero(1, 10002, 1)}), theirs}, one); },
         "fighter 1 comes twice"},
    };
    for (const BadRecord& c : cases) {
        SCOPED_TRACE(c.name);
        // The battle that ended keeps a bad record; fighting it again is refused.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        Keep(BattleType::Arena, c.body());
        eng::LogCapture log;
        BattleManager::GoFightAgain(0, BattleType::Arena, 0, nullptr);
        // Pointer equality shows that the new battle is put in place after its record has been
        // read in full. A failed read leaves the old battle current, without a half-filled record.
        EXPECT_EQ(BattleManager::battleData, battle) << "the battle in place stays";
        EXPECT_EQ(battle->record, nullptr);
        EXPECT_TRUE(log.Contains(c.says)) << "the log names the fault";
        EXPECT_TRUE(log.Contains("at offset")) << "and where it is";
        // The clock is run on so that a start put off by a wait would also show up in the trace.
        RunUntil();
        EXPECT_TRUE(trace.Of<trace::Wave>().empty()) << "no battle started";
    }
}

TEST_F(RecordTest, AReplayRunsToItsRecordsEndWithTheRecordsHitPoints) {
    Keep(BattleType::Arena, Duel());
    BattleManager::GoFightAgain(0, BattleType::Arena, 0, nullptr);
    ASSERT_NE(BattleManager::battleData, battle) << "a new battle read from the kept reply";
    ASSERT_NE(BattleManager::battleData->record, nullptr);
    RunUntil();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(trace.Of<trace::End>().back().win) << "every replay ends through BattleResult(false)";
    EXPECT_TRUE(BattleManager::battleData->record->win) << "the outcome is the record's";
    // The last hit points or actor hit points the record gives each fighter.
    EXPECT_EQ(Hp(1), 820);
    // The value comes from fighter 2's own entry in turn 3. Taking targets' hit points alone would
    // leave it at 700.
    EXPECT_EQ(Hp(2), 690);
    EXPECT_EQ(Hp(101), 0);
    EXPECT_EQ(Hp(102), 0);
    // The other side was empty after turn 2; turn 3 of the record still played.
    const std::vector<std::string> events = Events();
    // Gives the position of an event's first occurrence, or events.size() when the trace lacks it,
    // so a missing event sorts behind those that were found.
    auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    EXPECT_LT(at("dead 102"), at("turn 3"));
    EXPECT_LT(at("turn 3"), at("act 14 2 20001 101"));
    EXPECT_EQ(trace.Of<trace::Turn>().size(), 3u);
    // The stopped actor took its place in turn 1 with no skill; the big skill was the record's.
    EXPECT_LT(at("act 14 2 0"), at("act 14 102 20001 2"));
    EXPECT_NE(at("act 13 1 50001 101 102"), static_cast<ptrdiff_t>(events.size()));
    EXPECT_EQ(BattleRandom::Count(), 0u) << "a replay rolls nothing";
}

TEST_F(RecordTest, ARecordedCounterStrikesTheRecordsTarget) {
    // No strike outside the record makes 101 answer, so the counter's target has to come from the
    // entry: fighter 1, left at 1000 - 70 = 930.
    W::Flow counter = Strike(101, 900, {Hit(1, -70, 930)});
    counter.type = static_cast<uint8_t>(FlowType::Counter);
    Keep(BattleType::Arena, W::Pvp(2, false, {Ours({Hero(1, 10001, 1000)}), Theirs({Hero(1, 10003, 900)})},
                                   {{Strike(1, 1000, {Hit(101, -1, 899)}), counter}}));
    BattleManager::GoFightAgain(0, BattleType::Arena, 0, nullptr);
    RunUntil();
    ASSERT_TRUE(Ended());
    const std::vector<trace::Act> acts = trace.Of<trace::Act>();
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[1].flow, FlowType::Counter);
    EXPECT_EQ(acts[1].targets, (std::vector<int32_t>{1})) << "nobody set a counter target; the record names it";
    EXPECT_EQ(Hp(1), 930);
}

TEST_F(RecordTest, FightingAReplayAgainWritesTheSameTrace) {
    Keep(BattleType::Record, Duel());
    BattleManager::GoFightAgain(0, BattleType::Record, 0, nullptr);
    RunUntil();
    ASSERT_TRUE(Ended());
    const std::vector<std::string> first = Events();
    // The trace keeps adding events, so it is emptied to make the second list start at the second
    // fight. That fight is read from the kept reply again, which means the first reading must not
    // use it up.
    trace.events.clear();
    BattleManager::GoFightAgain(0, BattleType::Record, 0, nullptr);
    RunUntil();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Events(), first);
}

// Turn index t leaves 101 at 900 - 10 × t, so its final hit points tell which flow was the last
// one applied.
TEST_F(RecordTest, ASkipEndsTheReplayAfterTheFlowBeingPlayed) {
    W::Turns seven;
    for (int32_t t = 0; t < 7; ++t)
        seven.push_back({Strike(1, 1000, {Hit(101, -10, 900 - 10 * t)})});
    Keep(BattleType::Arena, W::Pvp(3, true, {Ours({Hero(1, 10001, 1000)}), Theirs({Hero(1, 10003, 900)})}, seven));
    BattleManager::GoFightAgain(0, BattleType::Arena, 0, nullptr);
    // Stops while the third strike has begun but the battle has not ended, which is the moment
    // where a skip has a flow to finish.
    RunUntil([&] { return trace.Of<trace::Turn>().size() == 3 && trace.Of<trace::Act>().size() == 3; });
    ASSERT_FALSE(Ended());
    manager->ForceEndBattle();
    RunUntil();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(trace.Of<trace::Turn>().size(), 3u) << "no turn after the skip";
    EXPECT_EQ(trace.Of<trace::Act>().size(), 3u) << "the flow being played finished, none followed";
    // The third turn has t = 2, so 900 - 20 = 880. With 890 the skip would have dropped the flow
    // in progress, and with 870 one more would have been played.
    EXPECT_EQ(Hp(101), 880);
}

} // namespace
} // namespace Devozaz::test
