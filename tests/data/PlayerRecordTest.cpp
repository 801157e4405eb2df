// The player record: the enter-world reply 20002 field by field, the tables pre-built from it,
// team levelling and the resource rules.
#include "tests/data/DataFixture.h"

#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/data/DataTools.h"
#include "src/data/PlayerData.h"
#include "src/login/GameUILogin.h"
#include "src/login/LoginData.h"

namespace Devozaz::test {
namespace {

// The tables loaded here are small but linked: heroes, suits, constants and levels refer to each
// other by id, so changing a row can shift the expected values in several tests. Replies are built
// as bytes and parsed by the real reader.
class PlayerRecordTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // needExp is the cost of going from that level to the next. Level 5 has none, which makes
        // it the top level for the levelling cases.
        LoadTable(XmlType::playerExpTemplate, {{1, {{"needExp", "100"}, {"maxPhy", "60"}, {"maxEnergy", "30"}}},
                                               {2, {{"needExp", "200"}, {"maxPhy", "70"}, {"maxEnergy", "31"}}},
                                               {3, {{"needExp", "300"}, {"maxPhy", "80"}, {"maxEnergy", "32"}}},
                                               {4, {{"needExp", "400"}, {"maxPhy", "90"}, {"maxEnergy", "33"}}},
                                               {5, {{"maxPhy", "99"}, {"maxEnergy", "34"}}}});
        // Row 1 lists the main heroes, so 1900 and 1901 are left out of the pre-built hero list
        // unless one is the role's own. Row 28 holds two values in one string, a cap and an
        // interval.
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "1900,1901"}}},
                                              {5, {{"value", "6"}}},
                                              {22, {{"value", "200"}}},
                                              {28, {{"value", "150,5"}}},
                                              {110, {{"value", "120"}}}});
        LoadTable(XmlType::suitTemplate, {{1, {{"heroId", "1950@1951"}}}});
        LoadTable(XmlType::heroBaseTemplate,
                  {{1001, {{"quality", "3"}, {"country", "1"}, {"name_i18n", "-1001"}}},
                   {1002, {{"quality", "4"}, {"country", "2"}, {"name_i18n", "-1002"}}},
                   {1900, {{"quality", "5"}, {"country", "1"}}},
                   {1901, {{"quality", "5"}, {"country", "2"}, {"job", "3"}, {"headImg", "h1901"}, {"prefab", "m1901"},
                           {"radiusValue", "1.5"}, {"radius", "0.75"}}},
                   {1950, {{"quality", "6"}, {"country", "3"}, {"headImg", "h1950"}}},
                   {1951, {{"quality", "6"}, {"country", "3"}, {"headImg", "h1951"}}}});
        LoadTable(XmlType::heroExpTemplate, {{1, {{"needExp", "10"}}}, {2, {{"needExp", "20"}}}, {3, {{"needExp", "30"}}}});
        LoadTable(XmlType::petBaseTemplate, {{501, {}}, {502, {}}});
        LoadTable(XmlType::chapterTemplate, {{10, {}}, {20, {}}});
        LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@3@2"}, {"passID", "101@0@102"}}}, {2, {{"type", "1"}, {"passID", "201"}}}});
        LoadTable(XmlType::heroPassPointTemplate, {{1, {{"type", "1"}, {"passID", "901"}}}});
        LoadTable(XmlType::expeditionaryTemplate, {{30, {}}, {10, {}}});
        // Comes after the LoadTable calls, so that whatever it reads is this test's tables.
        HeroBase::ReadStaticData();
        GameUILogin::saveServer = std::make_shared<ServerData>();
        GameUILogin::saveServer->id = 12; // the server chosen at login
    }

    // The order and width of the writes must match what SetData reads, since the body carries no
    // field names: one wrong width shifts every later field. The claimed list has a one-byte
    // count, so it can hold at most 255 entries.
    Body EnterWorld(uint8_t level, int32_t exp, std::vector<int32_t> claimed, uint8_t country) {
        Body b(20002);
        b.Int(77).Str("Ann").Byte(level).Int(exp).Int(1901).Int(9).Byte(2).Long(1700000000123);
        b.Byte(static_cast<uint8_t>(claimed.size()));
        for (int32_t c : claimed)
            b.Int(c);
        b.Str("acc-1").Int(7).Int(8).Int(9).Int(3).Str("conn-1").Long(1600000000456).Byte(country);
        return b;
    }

};

TEST_F(PlayerRecordTest, EnterWorldReplyFillsTheRecordFieldByField) {
    auto p = NewPlayer();
    EXPECT_EQ(p->physicalTime, -1);
    EXPECT_EQ(p->energyTime, -1);
    // All eight line-ups start with six empty slots before any reply arrives.
    for (const auto* unit : {&p->unitNormal, &p->unitArena, &p->unitFar, &p->unitTopArena1, &p->unitTopArena2,
                             &p->unitTopArena3, &p->unitGuildArena, &p->unitMeetChaos})
        EXPECT_EQ(*unit, std::vector<int32_t>(6, 0));
    EXPECT_TRUE(p->isShowAutoSellMsg);

    // Country 4 is chosen to differ from the 2 in template 1901, so the check further down shows
    // that the reply's country wins.
    auto rp = EnterWorld(3, 40, {5, 6}, 4).Parse();
    p->SetData(*rp);
    EXPECT_EQ(rp->BodyRemaining(), 0) << "the whole body is read";

    EXPECT_EQ(p->id, 77);
    EXPECT_EQ(p->name, "Ann");
    EXPECT_EQ(p->level, 3);
    EXPECT_EQ(p->GetRes(ResType::TeamExp), 40);
    EXPECT_EQ(p->initRid, 1901);
    EXPECT_EQ(p->rid(), 1901);
    EXPECT_EQ(p->meetData->meetId, 9);
    EXPECT_EQ(p->teamRewardCount, 2);
    // The server clock starts from the reply's, less the 3 s that entering the world takes.
    EXPECT_EQ(DevozazTools::ServerNow().time_since_epoch().count(), 1700000000123 - 3000);
    EXPECT_EQ(p->activeGetList, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(p->accountId, "acc-1");
    EXPECT_EQ(p->weaponID, 7);
    EXPECT_EQ(p->bodyID, 8);
    EXPECT_EQ(p->wingID, 9);
    EXPECT_EQ(p->title, 3);
    EXPECT_EQ(p->connectID, "conn-1");
    EXPECT_EQ(p->createTime, 1600000000456);
    // The look of the template, but the reply's country.
    EXPECT_EQ(p->icon, "h1901");
    EXPECT_EQ(p->prefab, "m1901");
    EXPECT_EQ(p->oc, OCType::FaShi);
    EXPECT_EQ(p->volume, 1.5f);
    EXPECT_EQ(p->radius, 0.75f);
    EXPECT_EQ(p->quality, QualityType::Orange);
    EXPECT_EQ(p->country, CountryType::Qun);
    // Level row 3 and the constants.
    EXPECT_EQ(p->expMax, 300);
    EXPECT_EQ(p->physicalFull, 80);
    EXPECT_EQ(p->energyFull, 32);
    EXPECT_EQ(p->physicalMax, 200);
    // The table value is multiplied by 60: 6 in row 5 becomes 360, and the 5 behind the comma in
    // row 28 becomes 300.
    EXPECT_EQ(p->physicalPre, 360);
    EXPECT_EQ(p->energyMax, 150);
    EXPECT_EQ(p->energyPre, 300);
    EXPECT_EQ(p->activeMaxValue, 120);
    EXPECT_EQ(p->serverID, 12);
    // Filling the whole record raises one refresh, not one per resource.
    EXPECT_EQ(CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)), 1u);
}

TEST_F(PlayerRecordTest, ResourceEntriesAreMadeForEveryTypeButNoneAndFarFightGold) {
    auto p = NewPlayer();
    p->SetData(*EnterWorld(1, 0, {}, 1).Parse());
    EXPECT_TRUE(p->activeGetList.empty());
    for (int32_t t = 0; t <= 24; ++t)
        EXPECT_EQ(p->resNum.Contains(static_cast<ResType>(t)), t != 0 && t != 16) << t;
    // A type without an entry reads as 0, and the change below creates the entry when it is first
    // needed.
    EXPECT_EQ(p->GetRes(ResType::FarFightGold), 0);
    p->ChangeRes(ResType::FarFightGold, 5, false);
    EXPECT_EQ(p->GetRes(ResType::FarFightGold), 5);
}

TEST_F(PlayerRecordTest, PreBuiltHeroPetChapterAndExpeditionTables) {
    auto p = NewPlayer();
    p->SetData(*EnterWorld(1, 0, {}, 4).Parse());
    // The role's own main hero, but no other main hero nor a suit's base hero (1950); the suit's
    // star looks are ordinary templates.
    std::vector<int32_t> heroes;
    for (const auto& [id, h] : p->heroList)
        heroes.push_back(id);
    // The comparison includes the order of the list. Missing are 1900, a main hero the role does
    // not play, and 1950, the base of suit 1.
    EXPECT_EQ(heroes, (std::vector<int32_t>{1001, 1002, 1901, 1951}));
    for (const auto& [id, h] : p->heroList) {
        EXPECT_FALSE(h->have);
        EXPECT_EQ(h->level, 1);
        EXPECT_EQ(h->star, 1);
    }
    // The own hero is named after the player and carries the reply's country.
    EXPECT_EQ(p->GetHero(1901)->name, "[FFA500]Ann[-]");
    EXPECT_EQ(p->GetHero(1901)->country, CountryType::Qun);
    EXPECT_EQ(p->GetHero(1001)->name, "[40FFFF]L-1001[-]");
    EXPECT_EQ(p->GetHero(1001)->country, CountryType::Wei);
    EXPECT_EQ(p->petList.size(), 2u);
    EXPECT_EQ(p->GetPet(502)->quality(), QualityType::White);

    ASSERT_EQ(p->chapterList.size(), 2u);
    // The chapters are numbered 1 and 2, not 10 and 20 as in chapterTemplate, which matches the
    // row ids of passPointTemplate.
    EXPECT_EQ(p->chapterList[0]->id, 1);
    EXPECT_EQ(p->chapterList[1]->id, 2);
    EXPECT_FALSE(p->chapterList[0]->isOpen);
    ASSERT_EQ(p->chapterList[0]->passList.size(), 3u);
    EXPECT_EQ(p->chapterList[0]->passList[0]->id, 101);
    // The 0 in "101@0@102" keeps its place as a pass with id 0, so the passes after it stay in
    // line with the type list "1@3@2".
    EXPECT_EQ(p->chapterList[0]->passList[1]->id, 0);
    EXPECT_EQ(p->chapterList[0]->passList[2]->id, 102);
    EXPECT_EQ(p->chapterList[0]->passList[0]->difficulty, -1);
    ASSERT_EQ(p->heroChapterList.size(), 1u);
    // The first hero chapter is open from the start, while the first normal chapter is closed
    // until something opens it.
    EXPECT_TRUE(p->heroChapterList[0]->isOpen);
    ASSERT_EQ(p->farFightList.size(), 2u);
    // The order is that of the table rows, 30 before 10; the list is not sorted by id.
    EXPECT_EQ(p->farFightList[0]->passID, 30);
    EXPECT_EQ(p->farFightList[1]->passID, 10);
}

TEST_F(PlayerRecordTest, ACountLargerThanTheBodyIsRefused) {
    auto p = NewPlayer();
    Body b(20002);
    // The claimed count says 200, which needs 800 bytes, but 4 follow. The list must still be
    // empty after the throw, so not even the one id that could be read is kept.
    b.Int(77).Str("Ann").Byte(1).Int(0).Int(1901).Int(0).Byte(0).Long(0).Byte(200).Int(1);
    EXPECT_THROW(p->SetData(*b.Parse()), FrameReadError);
    EXPECT_TRUE(p->activeGetList.empty());
}

TEST_F(PlayerRecordTest, MissingLookRowIsReportedToTheServerLog) {
    auto p = NewPlayer();
    p->id = 5;
    // No heroBaseTemplate row has this id, so the look cannot be filled; the icon set by hand must
    // stay instead of being blanked.
    p->initRid = 4242;
    p->icon = "kept";
    p->GetHeroData();
    EXPECT_EQ(p->icon, "kept");
    // The report goes to the game connection, which has no socket here.
    EXPECT_TRUE(engineLog.Contains("send without a socket"));
}

TEST_F(PlayerRecordTest, TheLookFollowsTheWornSuit) {
    auto p = NewPlayer();
    p->SetRid(1901);
    EXPECT_EQ(p->rid(), 1901);
    p->suitId = 1;
    p->suitStarLv = 1;
    // rid() is worked out from the suit on each call: star 1 of "1950@1951" is 1951. Star 5 lies
    // past the end of the two entries, so it falls back to initRid.
    EXPECT_EQ(p->rid(), 1951);
    p->suitStarLv = 5; // no such star: the own hero
    EXPECT_EQ(p->rid(), 1901);
    p->SetRid(1002);
    EXPECT_EQ(p->initRid, 1002);
}

TEST_F(PlayerRecordTest, TeamExperienceLevelsUpLevelByLevel) {
    WatchQuests();
    struct Case {
        int32_t level;
        int32_t gain;
        int32_t endLevel;
        int32_t endExp;
        int levels;
    };
    // Each level's cost is taken off before the next is tried. From level 1 a gain of 350 pays 100
    // and 200 and leaves 50 at level 3; from level 4 a gain of 450 pays 400, and the remaining 50
    // is lost at the top.
    const Case cases[] = {
        {1, 50, 1, 50, 0},   // below the cap
        {1, 100, 2, 0, 1},   // exactly the cap
        {1, 350, 3, 50, 2},  // two levels: 350 - 100 - 200
        {4, 450, 5, 0, 1},   // reaches the top level: the rest is dropped
        {5, 10, 5, 0, 0},    // at the top level experience is reset
    };
    for (const Case& c : cases) {
        auto p = NewPlayer();
        p->SetData(*EnterWorld(static_cast<uint8_t>(c.level), 0, {}, 1).Parse());
        // The own hero is linked and set to the team's level by hand, since the checks below
        // expect it to follow the team's level and experience.
        p->heroData = p->GetHero(1901);
        p->heroData->level = c.level;
        // Both resets come after SetData, so what is counted comes from ChangeRes alone and no
        // case sees the reports of the one before it.
        ClearQuests();
        ResetNotBuilt();
        p->ChangeRes(ResType::TeamExp, c.gain, false);
        EXPECT_EQ(p->level, c.endLevel) << c.level << "+" << c.gain;
        EXPECT_EQ(p->GetRes(ResType::TeamExp), c.endExp) << c.level << "+" << c.gain;
        EXPECT_EQ(engineLog.Contains("no level-up popup: the level is reported without it"), c.levels > 0) << c.level << "+" << c.gain;
        // Once per level, and once more for the own hero's level change.
        EXPECT_EQ(CountQuest(QuestionFinishType::TeamLv), static_cast<size_t>(c.levels + (c.levels ? 1 : 0)));
        EXPECT_EQ(p->heroData->level, c.endLevel);
        EXPECT_EQ(p->heroData->exp, c.endExp);
    }
}

TEST_F(PlayerRecordTest, ResourceRulesByType) {
    struct Case {
        const char* name;
        ResType type;
        int32_t start;
        int32_t change;
        int32_t want;
    };
    // The limits set in the loop decide the capped cases: stamina 100 + 150 stops at 120, activity
    // 90 + 20 at 95. In the last case 2147483647 + 1 wraps to a negative number, which the floor
    // then turns into 0.
    const Case cases[] = {
        {"loss floors at 0", ResType::Gold, 300, -500, 0},
        {"stamina capped at physicalMax", ResType::Physical, 100, 150, 120},
        {"energy capped at energyMax", ResType::Energy, 10, 100, 50},
        {"activity capped at activeMaxValue", ResType::Active, 90, 20, 95},
        {"plain add", ResType::Soul, 5, 7, 12},
        {"sum wraps instead of overflowing", ResType::Money, 2147483647, 1, 0},
    };
    for (const Case& c : cases) {
        auto p = NewPlayer();
        p->physicalMax = 120;
        p->energyMax = 50;
        p->activeMaxValue = 95;
        p->SetRes(c.type, c.start, false);
        // SetRes may raise events of its own; clearing them leaves those of ChangeRes for the
        // exact comparison below.
        uiEvents.clear();
        p->ChangeRes(c.type, c.change, false);
        EXPECT_EQ(p->GetRes(c.type), c.want) << c.name;
        EXPECT_EQ(EventIds(), std::vector<int32_t>{static_cast<int32_t>(UIManager::MessageInfo::UpdateRes)}) << c.name << ": no tip, one refresh";
    }
}

TEST_F(PlayerRecordTest, ChangeTipsAndTheZeroChange) {
    SetNamedLanguageTexts(FirstTextId, LastTextId, {{-20025, "+{0} {1}"}, {-20026, "-{0} {1}"}});
    auto p = NewPlayer();
    p->SetRes(ResType::Gold, 300, false);
    p->ChangeRes(ResType::Gold, 0, true);
    EXPECT_TRUE(uiEvents.empty()) << "a change of 0 does nothing";
    p->ChangeRes(ResType::Gold, -500, true);
    p->ChangeRes(ResType::PetSoul, 7, true);
    // The tip shows the amount asked for, not the amount taken: 300 gold minus 500 ends at 0, but
    // the text still says 500.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"-500 L-40901", "+7 L-41317"}));
    p->SetRes(ResType::Gold, -3, true);
    EXPECT_EQ(p->GetRes(ResType::Gold), 0);
}

TEST_F(PlayerRecordTest, HeroExperienceGoesToTheOtherHeroesOfTheNormalLineUp) {
    auto p = NewPlayer();
    p->SetData(*EnterWorld(3, 0, {}, 1).Parse());
    // Zeros are empty slots and have to be skipped. Hero 1001 then gets 15: 10 pays for level 2
    // and 5 remain.
    p->unitNormal = {1901, 0, 1001, 0, 0, 0};
    p->ChangeRes(ResType::HeroExp, 15, false);
    EXPECT_EQ(p->GetHero(1001)->level, 2);
    EXPECT_EQ(p->GetHero(1001)->exp, 5);
    EXPECT_EQ(p->GetHero(1901)->exp, 0) << "the own hero takes team experience only";
    EXPECT_EQ(p->GetHero(1002)->exp, 0) << "not in the line-up";
    // Outgoing messages are looked for in the log, so logging must be on before the change that
    // triggers the request.
    Debuger::EnableLog = true;
    p->ChangeRes(ResType::VIPExp, 10, false);
    EXPECT_TRUE(engineLog.Contains("send to server id :17200")) << "fresh VIP data is asked for";
}

} // namespace
} // namespace Devozaz::test
