// The city war's holder as its pushes arrive: every list and the war state read in wire order,
// the holder's time before its hit points, the record texts, and pushes that do not read whole.
#include "tests/campaign/PushFixture.h"

#include <string>
#include <vector>

#include "src/data/FeatureDataManagers.h"
#include "src/data/UserDataManager.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using C = CityDataManager;

// Builds one record by hand and gives it straight to the holder's own reader, so nothing is
// delivered and the holder's record list is not touched. The number of values goes out in a single
// byte, so a case must stay below 256 values for the count to match the strings behind it.
CityWarBattleRecord Read(int32_t lang, int32_t args, const std::string& type, const std::vector<std::string>& values) {
    Body b(C::SM_CITY_BATTLE_RECORD_ADD);
    // The order of these calls is the wire order: the record id, the language id, the time, the
    // placeholder count, then the texts. Swapping two integers would still parse, only into the
    // wrong fields.
    b.Int(4).Int(lang).Int(1700000000).Int(args).Str(type).Str("sub").Byte(static_cast<uint8_t>(values.size()));
    for (const std::string& v : values) b.Str(v);
    std::shared_ptr<ReceiveParse> rp = b.Parse();
    return C::ReadBattleRecord(*rp);
}

class CityWarDataTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // A record sends its language id as a positive number while its text is stored under the
        // negative one: 43403 on the wire finds -43403 here.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-43403, "(0) taken by (1), (0) again"}, {-43401, "Storm Reach"}});
        // City 3 has a name that leads to a text and city 4 has one that is not a number. With
        // city 9, which has no row, they cover the ways a name lookup can end.
        LoadTable(XmlType::cityTemplate, {{3, {{"name_i18n", "-43401"}}}, {4, {{"name_i18n", "none"}}}});
        UserDataManager::Instance().InitNetwork();
    }
    // Bound while the fixture is constructed, which is before SetUp runs, so the holder has to
    // exist by then and stay the same object for the whole test.
    C& h = *UserDataManager::Instance().mCityDataManager;
};

TEST_F(CityWarDataTest, ZeroCitiesStillReadTheWarState) {
    // Two leftover entries make the later emptiness check mean something: the push has to clear
    // the list, not merely leave it empty.
    h.mCityList.resize(2);
    Body b(C::SM_CITY_WAR_DATA_NEW);
    // The count byte of 0 is followed directly by the war state: start 100, end 200, tAtkNum 4 as
    // a byte, tAtkCd 150, then the cities 3 and 5.
    Deliver(C::SM_CITY_WAR_DATA_NEW, std::move(b.Byte(0).Int(100).Int(200).Byte(4).Int(150).Int(3).Int(5)));
    EXPECT_TRUE(h.mCityList.empty());
    EXPECT_EQ(std::make_tuple(h.tCityWarStartTime, h.tCityWarEndTime, int(h.tAtkNum), h.tAtkCd, h.tDefendCityId, h.tLastDefendCityId),
              std::make_tuple(100, 200, 4, 150, 3, 5));
}

TEST_F(CityWarDataTest, AFieldWithoutHolderIsFollowedAtOnceAndTheHoldersTimeComesBeforeItsHitPoints) {
    Body b(C::SM_CITY_WAR_FIELD_DATA_NEW);
    b.Byte(2);
    // The last byte says whether a holder follows. It is 0 here, so the very next integer is
    // already the id of field 302; a reader expecting a holder would shift everything after it.
    b.Int(301).Byte(1).Int(1700000100).Int(2).Byte(0);
    b.Int(302).Byte(0).Int(0).Int(0).Byte(1).Int(9).Int(31).Str("Tide").Str("Ann").Int(10003).Int(12).Int(880);
    // The holder's block ends with its time, then total hit points 5000, then the current 4200.
    // Three different values expose any swap.
    b.Int(1700000000).Int(5000).Int(4200);
    Deliver(C::SM_CITY_WAR_FIELD_DATA_NEW, std::move(b.Byte(1).Int(60).Int(3).Int(0)));
    ASSERT_EQ(h.mFieldList.size(), 2u);
    EXPECT_FALSE(h.mFieldList[0].fieldDefence.has_value());
    EXPECT_TRUE(h.mFieldList[0].tIsCanGetReward);
    EXPECT_EQ(h.mFieldList[0].tGetRewardNum, 2);
    // This has to stop the test when it fails, because dereferencing an empty optional below is
    // undefined.
    ASSERT_TRUE(h.mFieldList[1].fieldDefence.has_value());
    const FieldDefence& d = *h.mFieldList[1].fieldDefence;
    EXPECT_EQ(std::make_tuple(d.tDefenceTime, d.tTotleHp, d.tNowHp), std::make_tuple(1700000000, 5000, 4200));
    EXPECT_EQ(std::make_tuple(d.tNickName, d.tGuildName, d.tHeroTemplateId, d.tBattleEffect), std::make_tuple("Ann", "Tide", 10003, 880));
    EXPECT_EQ(std::make_tuple(int(h.tAtkNum), h.tAtkCd, h.tDefendCityId), std::make_tuple(1, 60, 3));
}

TEST_F(CityWarDataTest, RecordTextsFillTheirPlaceholdersAndNameTheirCity) {
    struct Case {
        const char* name;
        int32_t args;
        std::string type;
        std::vector<std::string> values;
        std::string text;
        bool logged;
    };
    // Only the guildRecord rows look up their first value as a city: "3" becomes Storm Reach, and
    // a failed lookup keeps the raw value and logs it. The fight row with "Bay" neither looks up
    // nor logs. A count of 0 leaves the text as it is, and with a count of 3 but one value, (1)
    // stays in place.
    const Case cases[] = {
        {"a city record", 2, "guildRecord", {"3", "Reef"}, "Storm Reach taken by Reef, Storm Reach again", false},
        {"no placeholder counted", 0, "fight", {"3", "Reef"}, "(0) taken by (1), (0) again", false},
        {"more placeholders than values", 3, "fight", {"Bay"}, "Bay taken by (1), Bay again", false},
        {"a city that is no number", 2, "guildRecord", {"bay", "Reef"}, "bay taken by Reef, bay again", true},
        {"a city of no row", 2, "guildRecord", {"9", "Reef"}, "9 taken by Reef, 9 again", true},
        {"a row whose name is no id", 2, "guildRecord", {"4", "Reef"}, "4 taken by Reef, 4 again", true},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, otherwise a line from an earlier city would satisfy a
        // later one.
        engineLog.Clear();
        const CityWarBattleRecord r = Read(43403, c.args, c.type, c.values);
        EXPECT_EQ(r.Text(), c.text) << c.name;
        EXPECT_EQ(Logged("names no city"), c.logged) << c.name;
    }
}

TEST_F(CityWarDataTest, ListsArriveInOrderAndAPushThatDoesNotReadWholeKeepsThem) {
    Body log(C::SM_CITY_BATTLE_RECORD_INIT);
    log.Int(2).Int(7).Int(43403).Int(1).Int(1).Str("fight").Str("").Byte(1).Str("a");
    log.Int(8).Int(43403).Int(2).Int(1).Str("fight").Str("").Byte(1).Str("b");
    Deliver(C::SM_CITY_BATTLE_RECORD_INIT, std::move(log));
    ASSERT_EQ(h.mCityWarBattleRecordList.size(), 2u);
    EXPECT_EQ(h.mCityWarBattleRecordList[1].tId, 8);
    EXPECT_EQ(h.mCityWarBattleRecordList[1].tTime, 2) << "the language id comes before the time";
    Body rank(C::SM_CITY_GUILD_SCORE_RANK);
    // Reef's 40 is sent ahead of Tide's 90, so sorting by falling score would swap the two and
    // fail the checks below.
    Deliver(C::SM_CITY_GUILD_SCORE_RANK, std::move(rank.Int(2).Int(32).Str("Reef").Int(40).Int(2).Int(31).Str("Tide").Int(90).Int(1)));
    ASSERT_EQ(h.mCityScoreList.size(), 2u);
    EXPECT_EQ(h.mCityScoreList[0].tGuildName, "Reef") << "kept as sent, never sorted";
    EXPECT_EQ(h.mCityScoreList[1].tGuildScore, 90);

    struct Case {
        const char* name;
        int16_t id;
        Body body;
    };
    Body cities(C::SM_CITY_WAR_DATA_NEW), fields(C::SM_CITY_WAR_FIELD_DATA_NEW), records(C::SM_CITY_BATTLE_RECORD_INIT),
        values(C::SM_CITY_BATTLE_RECORD_INIT), ranking(C::SM_CITY_GUILD_SCORE_RANK);
    // Each of these bodies promises more than it holds. Here the count says 5 cities and only one
    // is written.
    cities.Byte(5).Int(0).Str("").Int(1).Byte(0).Int(0).Int(0).Byte(0);
    fields.Byte(9).Int(1).Byte(0).Int(0).Int(0).Byte(0);
    records.Int(40).Int(1).Int(1).Int(1).Int(0).Str("").Str("").Byte(0);
    // The outer count is right this time; it is the record's own value count, 200 with one string
    // behind it, that runs out.
    values.Int(1).Int(1).Int(1).Int(1).Int(0).Str("").Str("").Byte(200).Str("x");
    ranking.Int(3).Int(1).Str("A").Int(1).Int(1);
    // One entry each, so that clearing a list before the whole push has been read would show. The
    // record and ranking lists still hold two entries from the deliveries above.
    h.mCityList.resize(1);
    h.mFieldList.resize(1);
    Case cases[] = {{"cities", C::SM_CITY_WAR_DATA_NEW, cities},   {"fields", C::SM_CITY_WAR_FIELD_DATA_NEW, fields},
                    {"records", C::SM_CITY_BATTLE_RECORD_INIT, records}, {"values", C::SM_CITY_BATTLE_RECORD_INIT, values},
                    {"ranking", C::SM_CITY_GUILD_SCORE_RANK, ranking}};
    for (Case& c : cases) {
        engineLog.Clear();
        Deliver(c.id, std::move(c.body));
        // The colon closes the id, so a longer id that begins with the same digits cannot match.
        EXPECT_TRUE(Logged("message " + std::to_string(c.id) + ":")) << c.name;
    }
    EXPECT_EQ(h.mCityList.size(), 1u);
    EXPECT_EQ(h.mFieldList.size(), 1u);
    EXPECT_EQ(h.mCityWarBattleRecordList.size(), 2u);
    EXPECT_EQ(h.mCityScoreList.size(), 2u);
}

} // namespace
} // namespace Devozaz::test
