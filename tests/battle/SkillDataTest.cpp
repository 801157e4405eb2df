// Skill records from their rows: the columns, the six sections of an action script, the
// downloads, follow-ups (and a chain that leads back to itself), the cache, and table errors.
#include "tests/battle/BattleFixture.h"

#include "src/battle/BuffData.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/TableRead.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// Release with no move, three hits without projectile, two hit effects and an empty one, a shake,
// one camera group in nine fields, three sounds.
constexpr const char* kScriptA =
    "startfx|3|0|0.5@2|0.3#0.3#0.5||areafx@hit1##hit2|0.8|1|2@1#0.2#0.3#6@1#2#0#0.5#0.6#2#7#0.1#0.2@rel|0.1|fun|0.2|eff|0.3";
// Release with a move, one projectile, no specials, a camera section too short for a group.
constexpr const char* kScriptB = "startfx|3|1|0.1|0.3|1|endfx|4|0.2@0|ballfx|0.4|areafx@|0.5|1|2@@1#2#0#0@";

// Skills loads its rows as the skillTemplate table. A second call within one test stands for a
// change of tables, after which reads must follow the new rows.
class SkillDataTest : public BattleTest {
protected:
    void Skills(const std::vector<TableRow>& rows) { LoadTable(XmlType::skillTemplate, rows); }
};

TEST_F(SkillDataTest, ReadsTheColumnsOfItsRowAtItsLevel) {
    // In "attrCorrect" and "deAttrCorrect" the numbers alternate between attribute and value.
    // "buff" alternates too: a buff's own fields, then the level values that go with them, so its
    // four parts make two buffs.
    Skills({{20010,
             {{"hurt", "15000"}, {"baseValue", "100,10,20"}, {"skill_sType", "4"}, {"skill_target", "3"},
              {"target_range", "8"}, {"randomCount", "2"}, {"target_sAI", "1"}, {"skill_buffEffect", "13"},
              {"Color", "255,128,0"}, {"attrCorrect", "29|10|9|500"}, {"deAttrCorrect", "5|-500|5|7"},
              {"name_i18n", "-10"}, {"description_i18n", "-11"}, {"icon", "skill20010"},
              {"buff", "50001,2,6000,1|100,10|50002,3,10000,0|5"}}}});
    // The buffs are named by id in the skill's row, so their own rows are in place before the
    // record is built.
    LoadTable(XmlType::buffTemplate, {{50001, {{"type_buff", "103"}, {"target", "0"}}},
                                      {50002, {{"type_buff", "102"}, {"buff_attribute", "3"}, {"target", "1"}}}});
    // Opened before the constructor runs, because the duplicate attribute is reported while the
    // row is being read.
    eng::LogCapture log;
    SkillData sd(20010, 12, true, "");
    EXPECT_EQ(sd.id, 20010);
    EXPECT_EQ(sd.level, 12);
    EXPECT_TRUE(sd.isBig);
    EXPECT_EQ(sd.hurt, 15000);
    EXPECT_EQ(sd.baseValue, 240.0f) << "100 + 10 x 10 + 20 x 2";
    EXPECT_EQ(sd.skillType, SkillType::Cute);
    EXPECT_EQ(sd.targetType, SkillTargetType::Team);
    EXPECT_EQ(sd.targetRange, SkillTargetRange::RandomD);
    EXPECT_EQ(sd.randomCount, 2);
    EXPECT_EQ(sd.ai, SkillAIType::Least_HP);
    EXPECT_EQ(sd.speciel, SkillSpecielType::DeadCall);
    // A colour channel is scaled by 0.0039 rather than divided by 255, so a full 255 gives 0.9945
    // and not 1.
    EXPECT_EQ(sd.effectColor.x, 255 * 0.0039f);
    EXPECT_EQ(sd.effectColor.y, 128 * 0.0039f);
    EXPECT_EQ(sd.effectColor.z, 0.0f);
    // "29|10|9|500" reads as attribute 29 with 10 and attribute 9 with 500.
    EXPECT_EQ(sd.correctAttr, (AttrDic{{A::powerCorrect, 10}, {A::hit, 500}}));
    EXPECT_EQ(sd.correctTargetAttr, (AttrDic{{A::phyDefense, -500}})) << "an attribute listed twice keeps the first";
    EXPECT_TRUE(log.Contains("deAttrCorrect\": attribute 5 is listed twice"));
    // The i18n columns hold text keys. The record holds the text found for them, which in these
    // tests is the key behind an "L".
    EXPECT_EQ(sd.name, "L-10");
    EXPECT_EQ(sd.about, "L-11");
    EXPECT_EQ(sd.icon, "skill20010");
    ASSERT_TRUE(sd.buffList);
    ASSERT_EQ(sd.buffList->size(), 2u);
    EXPECT_EQ((*sd.buffList)[0]->id, 50001);
    EXPECT_EQ((*sd.buffList)[0]->cd, 2);
    // A buff has no level in the row: it takes the level the skill was read at.
    EXPECT_EQ((*sd.buffList)[0]->level, 12);
    EXPECT_EQ((*sd.buffList)[1]->id, 50002);
    // Absent and empty differ here. Without a "nextSkill" column there is no follow-up list at
    // all, while the download list exists and is empty.
    EXPECT_FALSE(sd.nextSkills);
    EXPECT_TRUE(sd.downloadList && sd.downloadList->empty()) << "a row without a script shows nothing";
}

// The first entry is the value at level 0 and each later entry is the gain per level within one
// block of ten. Level 12 of "100,10,20" takes ten levels at 10 and two at 20, which makes 240. A
// single entry has no gain, so "35" stays 35 at level 7.
TEST_F(SkillDataTest, SplitSumAddsTheIncrementOfEachBlockOfLevels) {
    EXPECT_EQ(ValueToolAttr::GetSplitSum(12, "100,10,20", 10), 240.0f);
    EXPECT_EQ(ValueToolAttr::GetSplitSum(0, "100,10,20", 10), 100.0f);
    EXPECT_EQ(ValueToolAttr::GetSplitSum(7, "35", 10), 35.0f);
    // Ten levels at 1, ten at 2, then five more in a third block that has no entry of its own and
    // reuses the 2, which makes 41.
    EXPECT_EQ(ValueToolAttr::GetSplitSum(25, "1,1,2", 10), 1.0f + 10 + 2 * 15) << "the last entry repeats";
}

// A script is cut at "@" into release, function, effect, special, camera and audio sections, its
// fields at "|" and lists inside a field at "#". What a later field means can depend on an earlier
// one, so the two scripts take opposite branches: without and with a move, with and without extra
// hits, with and without a camera group.
TEST_F(SkillDataTest, ParsesEverySectionOfTheScript) {
    Skills({{20011, {{"icon", "a"}, {"action", kScriptA}}}, {20012, {{"icon", "b"}, {"action", kScriptB}}}});
    SkillData a(20011, 1, false, "");
    EXPECT_EQ(a.releasePart.effectNameF, "startfx");
    EXPECT_EQ(a.releasePart.actF, Act::skill);
    EXPECT_EQ(a.releasePart.moveType, SkillMoveType::None);
    // With move type 0 the end time follows at once as field 4. Script B has move type 1, so the
    // delay, the time, the act flag and the second effect with its act come before its end time.
    EXPECT_EQ(a.releasePart.endTime, 0.5f);
    EXPECT_EQ(a.releasePart.effectNameB, "");
    EXPECT_EQ(a.functionPart.combo, 2);
    // combo counts the extra hits, so a combo of 2 goes with three delays.
    EXPECT_EQ(a.functionPart.deltaTime, (std::vector<float>{0.3f, 0.3f, 0.5f}));
    EXPECT_EQ(a.functionPart.effectFly, "");
    EXPECT_EQ(a.functionPart.effectAll, "areafx");
    // The section ends after the area effect, and an end time that is left out reads as 0.
    EXPECT_EQ(a.functionPart.endTime, 0.0f);
    // The empty name between the two "#" keeps its place in the list, so hit2 stays the third
    // entry.
    EXPECT_EQ(a.effectPart.effectName, (std::vector<std::string>{"hit1", "", "hit2"}));
    EXPECT_EQ(a.effectPart.endTime, 0.8f);
    EXPECT_TRUE(a.effectPart.waitCamera) << "a camera group makes fields 3 and 4 count";
    EXPECT_EQ(a.effectPart.cameraBack, CameraBack::BlackSimply);
    // Specials come in threes of type, start and end. "1#0.2#0.3#6" holds one full group, and the
    // type left over starts no second one.
    EXPECT_EQ(a.specialPart.type, (std::vector<SkillShowType>{SkillShowType::shake})) << "the lone 6 is ignored";
    EXPECT_EQ(a.specialPart.startTime, (std::vector<float>{0.2f}));
    EXPECT_EQ(a.specialPart.endTime, (std::vector<float>{0.3f}));
    // A camera group takes five fields: index, type, start, front stay and back stay. The nine
    // fields fill one group, and the remaining "2#7#0.1#0.2" is one short of a second.
    EXPECT_EQ(a.cameraPart.index, (std::vector<int32_t>{1})) << "nine fields give one group";
    EXPECT_EQ(a.cameraPart.cameraType, (std::vector<CameraType>{CameraType::BMR_W_SB}));
    EXPECT_EQ(a.cameraPart.startTime, (std::vector<float>{0.0f}));
    EXPECT_EQ(a.cameraPart.frontStay, (std::vector<float>{0.5f}));
    EXPECT_EQ(a.cameraPart.BackStay, (std::vector<float>{0.6f}));
    EXPECT_EQ(a.audioPart.releaseAudio, "rel");
    EXPECT_EQ(a.audioPart.delayRelease, 0.1f);
    EXPECT_EQ(a.audioPart.functionAudio, "fun");
    EXPECT_EQ(a.audioPart.delayFunction, 0.2f);
    EXPECT_EQ(a.audioPart.effectAudio, "eff");
    EXPECT_EQ(a.audioPart.delayEffect, 0.3f);
    // Names are gathered in section order: release, function, then hit effects. The empty hit
    // effect is carried along, and the sound names are not part of the list.
    EXPECT_EQ(a.downloadList, (std::vector<std::string>{"startfx", "areafx", "hit1", "", "hit2"}));

    SkillData b(20012, 1, false, "");
    EXPECT_EQ(b.releasePart.moveType, SkillMoveType::Front);
    EXPECT_EQ(b.releasePart.moveDelay, 0.1f);
    EXPECT_EQ(b.releasePart.moveTime, 0.3f);
    EXPECT_TRUE(b.releasePart.moveAct);
    EXPECT_EQ(b.releasePart.effectNameB, "endfx");
    EXPECT_EQ(b.releasePart.actB, Act::bigskill);
    EXPECT_EQ(b.releasePart.endTime, 0.2f);
    EXPECT_EQ(b.functionPart.combo, 0);
    // A combo of 0 has no delay field in the script, so the list is absent rather than empty and
    // the field after the combo is already the flying effect.
    EXPECT_FALSE(b.functionPart.deltaTime);
    EXPECT_EQ(b.functionPart.effectFly, "ballfx");
    EXPECT_EQ(b.functionPart.flyTime, 0.4f);
    EXPECT_EQ(b.functionPart.effectAll, "areafx");
    EXPECT_EQ(b.functionPart.endTime, 0.0f);
    // An empty name field gives no names at all, unlike the empty place between two names in
    // script A.
    EXPECT_TRUE(b.effectPart.effectName.empty());
    // "1#2#0#0" is one field short of a camera group, so the 1 and 2 at the end of the effect
    // section leave both settings at their defaults.
    EXPECT_FALSE(b.effectPart.waitCamera) << "no camera group: fields 3 and 4 are not read";
    EXPECT_EQ(b.effectPart.cameraBack, CameraBack::none);
    EXPECT_FALSE(b.specialPart.type);
    EXPECT_FALSE(b.cameraPart.index);
    EXPECT_EQ(b.audioPart.releaseAudio, "");
    EXPECT_EQ(b.downloadList, (std::vector<std::string>{"startfx", "endfx", "ballfx", "areafx"}));
}

// The fields of this section shift with what comes before them. A delay field is present when the
// combo is not 0, and a fly time when a flying effect is named. In "0||areafx|0.6" both are
// missing, so the third field is already the area effect and 0.6 is the end time.
TEST_F(SkillDataTest, FunctionSectionForms) {
    struct Case {
        const char* section;
        int32_t combo;
        // In the last case, "1||fly|0.2|", the delay field is there but empty: the list then
        // exists with no entries, which is why its presence is checked apart from its size.
        size_t delays; // 0: absent
        const char* fly;
        float flyTime;
        const char* all;
        float endTime;
    };
    const Case cases[] = {
        {"2|0.3#0.3#0.5||areafx", 2, 3, "", 0, "areafx", 0}, {"0|ballfx|0.4|areafx", 0, 0, "ballfx", 0.4f, "areafx", 0},
        {"0||areafx|0.6", 0, 0, "", 0, "areafx", 0.6f},     {"0|ballfx|0.4|", 0, 0, "ballfx", 0.4f, "", 0},
        {"1||fly|0.2|", 1, 0, "fly", 0.2f, "", 0},
    };
    for (const Case& c : cases) {
        // A fresh record for each section, so a value left by the previous case cannot stand in
        // for a field that was not read.
        SkillData sd(0, 1);
        sd.ParseFunction(c.section);
        const auto& f = sd.functionPart;
        EXPECT_EQ(f.combo, c.combo) << c.section;
        EXPECT_EQ(f.deltaTime.has_value(), c.combo != 0) << c.section;
        EXPECT_EQ(f.deltaTime ? f.deltaTime->size() : 0, c.delays) << c.section;
        EXPECT_EQ(f.effectFly, c.fly) << c.section;
        EXPECT_EQ(f.flyTime, c.flyTime) << c.section;
        EXPECT_EQ(f.effectAll, c.all) << c.section;
        EXPECT_EQ(f.endTime, c.endTime) << c.section;
    }
}

// An empty action argument falls back on the script in the row, and a script passed in takes its
// place. The constructor with two arguments reads the columns but no script, leaving the download
// list absent instead of empty.
TEST_F(SkillDataTest, TheActionArgumentAndTheRowsScript) {
    Skills({{20011, {{"icon", "a"}, {"action", kScriptA}}}, {20013, {{"icon", "c"}}}});
    EXPECT_EQ(SkillData(20011, 1, false, "").releasePart.endTime, 0.5f) << "empty: the row's script";
    EXPECT_EQ(SkillData(20011, 1, false, kScriptB).releasePart.moveType, SkillMoveType::Front) << "replaced";
    SkillData none(20013, 1, false, "");
    EXPECT_EQ(none.releasePart.effectNameF, "");
    EXPECT_FALSE(none.cameraPart.index);
    EXPECT_TRUE(none.downloadList->empty());

    SkillData display(20011, 1);
    EXPECT_EQ(display.releasePart.effectNameF, "") << "the display record parses no script";
    EXPECT_FALSE(display.downloadList);
    EXPECT_EQ(display.icon, "a");
}

// Each row breaks one rule, in the order of the cases: a missing section, a release section with a
// move that stops after its delay, a word where a number belongs, no icon column, and two
// follow-ups with one chance. Each has to end in a TableDataError.
TEST_F(SkillDataTest, TableErrorsStopTheSkill) {
    Skills({{20014, {{"icon", "d"}, {"action", "startfx|3|0|0.5@0||a|0.6@|0.5@@"}}},
            {20015, {{"icon", "e"}, {"action", "startfx|3|1|0.1@0||a|0.6@|0.5@@@"}}},
            {20016, {{"icon", "f"}, {"action", "startfx|x|0|0.5@0||a|0.6@|0.5@@@"}}},
            {20017, {{"hurt", "100"}}},
            {20018, {{"icon", "g"}, {"nextSkill", "20014,20015"}, {"skillGailv", "100"}}}});
    struct Case {
        int32_t id;
        const char* says;
    };
    const Case cases[] = {
        {20014, "5 of the six sections"},
        {20015, "the release section ends before field 5"},
        {20016, "field 2 of the release section is \"x\", not a whole number"},
        {20017, "icon"},
        {20018, "fewer chances than follow-ups"},
    };
    for (const Case& c : cases) {
        // The error is caught by hand because its text matters: it has to give the reason and the
        // id of the row, so that a bad cell can be found from the log.
        try {
            SkillData::Get(c.id, 1);
            ADD_FAILURE() << c.id << " was read";
        } catch (const TableDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.id)), std::string::npos) << e.what();
        }
    }
    // A record may enter the cache once it has been read completely; otherwise a later Get would
    // hand out the broken one without an error.
    EXPECT_EQ(SkillData::CacheSize(), 0u) << "no half-read skill is kept";

    // Logging is switched on before the read, whose message is checked below.
    Debuger::EnableLog = true;
    eng::LogCapture log;
    // An id without a row is logged but does not throw. The record keeps the level asked for and
    // has an empty download list.
    SkillData missing(29999, 3, false, "");
    EXPECT_TRUE(log.Contains("skill not found, id = 29999"));
    EXPECT_EQ(missing.level, 3);
    EXPECT_TRUE(missing.downloadList->empty());
}

// Follow-ups are built along with the skill that names them, so a chain leading back to itself
// would never end unless it is cut. 20020 and 20021 name each other, and 20023 names itself.
TEST_F(SkillDataTest, FollowUpsAndAChainThatLeadsBackToItself) {
    Skills({{20020, {{"icon", "a"}, {"action", kScriptB}, {"nextSkill", "20021,20022"}, {"skillGailv", "3000,5000,1"}}},
            {20021, {{"icon", "b"}, {"nextSkill", "20020"}, {"skillGailv", "100"}}},
            {20022, {{"icon", "c"}, {"action", kScriptA}}},
            {20023, {{"icon", "d"}, {"nextSkill", "20023"}, {"skillGailv", "100"}}},
            {20024, {{"icon", "e"}, {"nextSkill", "20022"}}}});
    eng::LogCapture log;
    std::shared_ptr<SkillData> sd = SkillData::Get(20020, 4);
    ASSERT_TRUE(sd->nextSkills);
    ASSERT_EQ(sd->nextSkills->size(), 2u);
    // A follow-up is read at the level of the skill that starts it and takes the chance at its own
    // position in "skillGailv": 3000 for the first, 5000 for the second. The third chance, 1, has
    // no follow-up and is passed over.
    const SkillData& first = *(*sd->nextSkills)[0];
    EXPECT_EQ(first.id, 20021);
    EXPECT_EQ(first.level, 4);
    EXPECT_TRUE(first.iNextSkill);
    EXPECT_EQ(first.nextGailv, 3000);
    ASSERT_TRUE(first.nextSkills);
    EXPECT_TRUE(first.nextSkills->empty()) << "20021 -> 20020 leads back: cut there";
    EXPECT_TRUE(log.Contains("skillTemplate 20021 \"nextSkill\": follow-up 20020 leads back to a skill it follows"));
    EXPECT_EQ((*sd->nextSkills)[1]->nextGailv, 5000);
    EXPECT_EQ((*sd->nextSkills)[1]->downloadList->size(), 5u);
    // The flag marks the record as someone's follow-up, so the skill that heads the chain must not
    // have it.
    EXPECT_FALSE(sd->iNextSkill);

    std::shared_ptr<SkillData> self = SkillData::Get(20023, 1);
    EXPECT_TRUE(self->nextSkills && self->nextSkills->empty());
    EXPECT_TRUE(log.Contains("skillTemplate 20023 \"nextSkill\": follow-up 20023 leads back"));

    // Chances missing altogether are logged and the skill is kept without follow-ups, whereas too
    // few chances, as in row 20018 of the error test, stop the skill.
    EXPECT_FALSE(SkillData::Get(20024, 1)->nextSkills);
    EXPECT_TRUE(log.Contains("skillTemplate 20024 \"nextSkill\": no \"skillGailv\""));
}

// Each fighter gets its own record of a cached skill: what it counts down stays its own, the
// follow-ups are shared, and new tables are read again.
TEST_F(SkillDataTest, TheCacheSharesTheParseNotTheCountdown) {
    Skills({{20030, {{"icon", "a"}, {"action", kScriptA}, {"nextSkill", "20031"}, {"skillGailv", "100"}}},
            {20031, {{"icon", "b"}}}});
    auto one = SkillData::Get(20030, 2);
    auto two = SkillData::Get(20030, 2);
    // Get hands out a separate record each time, but the copies point to the same follow-up
    // records.
    EXPECT_NE(one, two);
    EXPECT_EQ((*one->nextSkills)[0], (*two->nextSkills)[0]);
    EXPECT_EQ(SkillData::CacheSize(), 2u) << "20030 at level 2 and its follow-up";
    // One step of the countdown takes cdNow from 0 to -1 in this copy. The other copy and a later
    // Get have to start from 0 still.
    one->CDFlow();
    one->canCounter = true;
    EXPECT_EQ(one->cdNow, -1);
    EXPECT_EQ(two->cdNow, 0);
    EXPECT_FALSE(two->canCounter);
    EXPECT_EQ(SkillData::Get(20030, 2)->cdNow, 0);
    // Level, big flag and action argument each have to tell records apart. If one were left out of
    // the lookup, these calls would return the level 2 record read first.
    EXPECT_EQ(SkillData::Get(20030, 3)->level, 3);
    EXPECT_TRUE(SkillData::Get(20030, 2, true)->isBig);
    EXPECT_EQ(SkillData::Get(20030, 2, false, kScriptB)->releasePart.moveType, SkillMoveType::Front);

    Skills({{20030, {{"icon", "new"}}}});
    EXPECT_EQ(SkillData::Get(20030, 2)->icon, "new");
    // The records read from the old rows are gone, and the one just read is the single entry.
    EXPECT_EQ(SkillData::CacheSize(), 1u);
}

// A holder that only reads a skill (a big skill, a passive's cast) shares the cached record with
// every other holder until the tables change; the copies of Get stay apart from it.
TEST_F(SkillDataTest, ReadOnlyHoldersShareOneRecordUntilNewTables) {
    Skills({{20030, {{"icon", "a"}, {"action", kScriptA}}}});
    auto one = SkillData::Shared(20030, 2, true);
    // The same id, level and big flag give the very same record, not an equal copy, so a holder of
    // it must not change it.
    EXPECT_EQ(one, SkillData::Shared(20030, 2, true));
    EXPECT_TRUE(one->isBig);
    EXPECT_EQ(SkillData::Shared(20030, 3, true)->level, 3);
    EXPECT_FALSE(SkillData::Shared(20030, 2)->isBig);
    // Get with the same arguments makes a copy. Counting down on it must not reach the record
    // others are reading.
    auto own = SkillData::Get(20030, 2, true);
    EXPECT_NE(own, one);
    own->CDFlow();
    EXPECT_EQ(one->cdNow, 0) << "a fighter's own count stays out of the shared record";
    ASSERT_TRUE(own->downloadList && one->downloadList);
    EXPECT_EQ(*own->downloadList, *one->downloadList);

    Skills({{20030, {{"icon", "new"}}}});
    auto after = SkillData::Shared(20030, 2, true);
    EXPECT_EQ(after->icon, "new");
    // New tables drop the record from the cache but do not rewrite it: the pointer held here keeps
    // the old record alive with its old icon.
    EXPECT_EQ(one->icon, "a") << "a holder keeps the record it was given";
}

} // namespace
} // namespace Devozaz::test
