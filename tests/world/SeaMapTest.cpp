// The city war against the sandbox's game server: the holder's pushes as they come ahead of the
// sea map's enter reply, the sea map's icons, log, ticker and head marker, the city panel's cells,
// scores, reward timers and pop-up, and what the attack and occupy send.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/GameData.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GuildSmallCity.h"
#include "src/world/One_Island.h"

namespace Devozaz::test {
namespace {

using C = CityDataManager;
// The test's present, in seconds. SetUp puts the wall clock there, and the times in the messages
// are written as distances from it.
constexpr int32_t Now0 = 1800000000;
constexpr int32_t Mine = 31;

// One city of the war message. Guild 0 with an empty name is a city that nobody holds.
struct CityRow {
    int32_t guild;
    const char* name;
    int32_t id;
    bool red = false;
    int32_t score = 0;
};

// Builds the war message. The test is inside the war when start is Now0 and before it when start
// is Now0 + 60. defend and last are city ids for the head marker, 0 for none.
Body War(const std::vector<CityRow>& cities, int32_t start, int32_t end, int32_t defend = 0, int32_t last = 0) {
    Body b(C::SM_CITY_WAR_DATA_NEW);
    b.Byte(static_cast<uint8_t>(cities.size()));
    for (const CityRow& c : cities) b.Int(c.guild).Str(c.name).Int(c.id).Byte(0).Int(0).Int(c.score).Byte(c.red ? 1 : 0);
    return b.Int(start).Int(end).Byte(2).Int(0).Int(defend).Int(last);
}

// Writes one log record, shared by the full log and the live one so that both have the same
// layout. The language id is sent positive and the text is stored under the negative id: 43404
// with the value r7 gives "fight r7".
void Record(Body& b, int32_t id, int32_t lang, int32_t args, const std::string& type, const std::vector<std::string>& values) {
    b.Int(id).Int(lang).Int(Now0).Int(args).Str(type).Str("").Byte(static_cast<uint8_t>(values.size()));
    for (const std::string& v : values) b.Str(v);
}

// The full log, with its count as an int where the city and field lists use a byte.
Body Log(const std::vector<int32_t>& ids) {
    Body b(C::SM_CITY_BATTLE_RECORD_INIT);
    b.Int(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids) Record(b, id, 43404, 1, "fight", {"r" + std::to_string(id)});
    return b;
}

// A single record, without a count in front.
Body Live(int32_t id) {
    Body b(C::SM_CITY_BATTLE_RECORD_ADD);
    Record(b, id, 43404, 1, "fight", {"r" + std::to_string(id)});
    return b;
}

// Two rows of guild id, name, score and rank. The map's and the city panel's ranking are fed with
// the same rows, hence the message id as a parameter.
Body Ranking(int16_t id) {
    Body b(id);
    return b.Int(2).Int(32).Str("Reef").Int(40).Int(1).Int(Mine).Str("Tide").Int(25).Int(2);
}

// One field of a city. The times are distances in seconds from Now0: heldFor lies in the past and
// rewardIn in the future.
struct FieldRow {
    int32_t id;
    int32_t holderGuild = 0; // 0: no holder
    int32_t heldFor = 0;
    int32_t rewardIn = 0;
    int32_t taken = 0;
    bool can = false;
};

// Builds the field message. The holder's values follow a field only when its flag byte is 1, so an
// empty field is shorter and the next one starts right behind the flag.
Body Fields(const std::vector<FieldRow>& fields) {
    Body b(C::SM_CITY_WAR_FIELD_DATA_NEW);
    b.Byte(static_cast<uint8_t>(fields.size()));
    for (const FieldRow& f : fields) {
        // The flag written last decides whether the reader takes a holder block. Writing the block
        // without it would shift all the fields that follow.
        b.Int(f.id).Byte(f.can ? 1 : 0).Int(Now0 + f.rewardIn).Int(f.taken).Byte(f.holderGuild != 0 ? 1 : 0);
        if (f.holderGuild != 0)
            b.Int(9).Int(f.holderGuild).Str("G").Str("Ann").Int(10001).Int(12).Int(880).Int(Now0 - f.heldFor).Int(5000).Int(4000);
    }
    return b.Byte(2).Int(0).Int(0).Int(0);
}

// A missing label reads "?", which keeps it apart from a label that is there and empty; several
// checks expect the empty text.
std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
// Answers "?" as well when the object, the child or the label on it is missing.
std::string ChildText(eng::GameObject* o, const char* path) {
    eng::GameObject* c = o ? o->FindChild(path) : nullptr;
    auto* l = c ? c->GetComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : "?";
}
// Looks at the object's own switch and not at its parents'. A missing object counts as inactive.
bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

class SeaMapTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The clock is set before the world is entered and before a war is pushed, because start
        // and end are compared with it. WallClock takes milliseconds.
        eng::WallClock::SetMs(int64_t{Now0} * 1000);
        // Two kinds of placeholders are in use: the log texts have (0) and the others {0}. A text
        // that is not listed here shows as L and its id.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-43404, "fight (0)"}, {-43403, "(0) taken by (1)"}, {-41462, "{0} pts"}, {-41433, "{0}h{1}m"}, {-43400, "Coral"}});
        // City 3 has the position 120,45 and its icon is expected at (120, -45, 0): the table
        // counts y downwards, the scene upwards.
        LoadTable(XmlType::cityTemplate, {{1, {{"name_i18n", "-51601"}, {"showType", "0"}, {"position", "-300,100"}, {"reward", "0"}}},
                                          {2, {{"name_i18n", "-43400"}, {"showType", "1"}, {"position", "0,0"}, {"reward", "0"}}},
                                          {3, {{"name_i18n", "-43401"}, {"showType", "2"}, {"position", "120,45"}, {"reward", "0"}}}});
        // A cnt of 3 means that a field's reward can be taken three times, the number the reward
        // test sets to reach the finished state.
        LoadTable(XmlType::fieldTemplate, {{1, {{"cnt", "3"}, {"reward", "0"}}}, {2, {{"cnt", "3"}, {"reward", "0"}}}});
        // The last group of row 195 is the scoring step: 600 seconds and 5 points.
        LoadTable(XmlType::constantTemplate, {{195, {{"value", "1|1|1|600,5"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.meetData->meetId = Mine; }));
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIIsland::RegisterTemplate();
        GuildSmallCity::RegisterTemplate();
        eng::Templates::Instantiate(GameUIIsland::TemplateName);
        eng::Templates::Instantiate(GuildSmallCity::TemplateName);
        driver.Step();
        map = GameUIIsland::instance();
        ASSERT_NE(map, nullptr);
    }
    // The war message goes first, the extra pushes follow and the enter reply comes last, so the
    // map has to draw from data that arrived before it was told to open. The steps afterwards give
    // the new icons and rows their frames.
    void Open(Body war, std::vector<Body> more = {}) {
        more.insert(more.begin(), std::move(war));
        more.push_back(Body(C::SM_CITY_WAR_ENTER));
        ASSERT_NO_FATAL_FAILURE(Answered(C::CM_CITY_WAR_ENTER, std::move(more), [] { GameUIIsland::ButtonOpen(); }));
        for (int k = 0; k < 5; ++k) driver.Step();
    }
    // Enters a city by clicking its icon on the map, so Open has to run first. The fields and the
    // guild ranking come ahead of the reply here too, and panel is set only after the window has
    // opened.
    void Enter(int32_t cityId, Body fields) {
        One_Island* icon = map->Icon(cityId);
        ASSERT_NE(icon, nullptr);
        ASSERT_NO_FATAL_FAILURE(Answered(C::CM_CITY_WAR_FIELD_ENTER, {std::move(fields), Ranking(C::SM_CITY_GUILD_SCORE_RANK), Body(C::SM_CITY_WAR_FIELD_ENTER)},
                                         [icon] { icon->ButtonClick(); }));
        for (int k = 0; k < 5; ++k) driver.Step();
        panel = GuildSmallCity::instance();
        ASSERT_TRUE(panel && panel->IsShow());
    }
    // Gives the frames of the city war sent since the last call, as id and body in hex. Frames
    // outside 29030 to 29037 are left out so that other traffic does not disturb the comparison. A
    // bare call drops what opening has sent.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id >= 29030 && f.id <= 29037) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
    CityDataManager& holder = *UserDataManager::Instance().mCityDataManager;
    GameUIIsland* map = nullptr;
    GuildSmallCity* panel = nullptr;
    // One city of another guild, one of the player's and one that nobody holds, so that each
    // colour and each empty text has its icon.
    const std::vector<CityRow> cities = {{32, "Reef", 1, false, 120}, {Mine, "Tide", 2, true, 0}, {0, "", 3}};
};

TEST_F(SeaMapTest, TheMapDrawsTheCitiesTheRankingAndTheLogOfThePushesAheadOfItsReply) {
    // The log travels as an extra push between the war message and the reply; it has to survive
    // the opening of the map.
    Open(War(cities, Now0, Now0 + 3600), {Ranking(C::SM_CITY_PLAYER_SCORE_RANK), Log({7, 8, 9})});
    ASSERT_TRUE(map->IsShow());
    EXPECT_EQ(map->chatId, 9);
    // The ticker shows the record numbered chatId and the one before it, here 8 and 9, while the
    // log shows all three.
    EXPECT_EQ(Text(map->oneChatLabel), "fight r8\n\nfight r9\n\n");
    EXPECT_EQ(Text(map->chatLabel), "fight r7\n\nfight r8\n\nfight r9\n\n");
    EXPECT_TRUE(Active(map->chatBtn));
    EXPECT_TRUE(Active(map->fireEffect));
    One_Island* reef = map->Icon(1);
    One_Island* ours = map->Icon(2);
    One_Island* none = map->Icon(3);
    ASSERT_TRUE(reef && ours && none);
    EXPECT_EQ(none->gameObject()->transform().localPosition(), (eng::Vec3{120, -45, 0}));
    // Red marks another guild's city and green the player's own; a city without a holder gets no
    // colour code at all.
    EXPECT_EQ(Text(reef->titleName), "[FF0000]Reef");
    EXPECT_EQ(Text(ours->titleName), "[00FF00]Tide");
    EXPECT_EQ(Text(none->titleName), "");
    EXPECT_TRUE(ours->gameObject()->FindChild("effect")->activeSelf());
    EXPECT_FALSE(reef->gameObject()->FindChild("effect")->activeSelf());
    EXPECT_TRUE(Active(ours->rewardBox));
    EXPECT_EQ(ChildText(reef->gameObject(), "jifen"), "120 pts");
    EXPECT_EQ(ChildText(none->gameObject(), "jifen"), "");
    ASSERT_EQ(map->infoObjList.size(), 2u);
    // The ranking uses white for other guilds where the icons use red; the own guild is green in
    // both.
    EXPECT_EQ(Text(map->infoObjList[0]), "[FFFFFF]Reef");
    EXPECT_EQ(Text(map->infoObjList[1]), "[00FF00]Tide");
    EXPECT_EQ(ChildText(map->infoObjList[1]->gameObject(), "score"), "[00FF00]25");

    // A live record after 9: the ticker finds no 11, so shows 12 alone; the log keeps every line.
    Pushed(Live(12));
    EXPECT_EQ(map->chatId, 12);
    EXPECT_EQ(Text(map->oneChatLabel), "fight r12\n\n");
    EXPECT_EQ(Text(map->chatLabel), "fight r7\n\nfight r8\n\nfight r9\n\nfight r12\n\n");
}

TEST_F(SeaMapTest, TheLiveLogKeepsFiftyOneRecordsAndIsHeardOnlyDuringTheWar) {
    std::vector<int32_t> ids;
    // 51 records fill the list exactly, so the next live one has to push the first out.
    for (int32_t i = 1; i <= 51; ++i) ids.push_back(i);
    Open(War(cities, Now0, Now0 + 3600), {Log(ids)});
    Pushed(Live(52));
    ASSERT_EQ(holder.mCityWarBattleRecordList.size(), 51u);
    // After record 52 the list runs from 2 to 52. The label is a text of its own that grows by a
    // line and is not cut with the list, so r1 can still be read there.
    EXPECT_EQ(holder.mCityWarBattleRecordList.front().tId, 2);
    EXPECT_EQ(holder.mCityWarBattleRecordList.back().tId, 52);
    EXPECT_NE(Text(map->chatLabel).find("fight r1\n\n"), std::string::npos) << "the label keeps the lines since opening";

    map->ButtonClose();
    // The second opening lies a minute before the war's start. Its log of one record replaces the
    // 51, which makes the size of 1 below meaningful.
    Open(War(cities, Now0 + 60, Now0 + 3600), {Log({7})});
    EXPECT_FALSE(Active(map->chatBtn));
    EXPECT_FALSE(Active(map->fireEffect));
    EXPECT_FALSE(Active(map->myHead));
    EXPECT_EQ(ChildText(map->Icon(1)->gameObject(), "jifen"), "120 pts") << "outside the war the scores stay";
    Pushed(Live(60));
    EXPECT_EQ(holder.mCityWarBattleRecordList.size(), 1u) << "nobody listens outside the war";
    // chatId keeps the 52 of the first opening: neither the log with record 7 nor the live 60
    // moves it outside the war.
    EXPECT_EQ(map->chatId, 52);
}

TEST_F(SeaMapTest, TheHeadMarkerStandsOnTheDefendedCityOrGreyOnTheLastOne) {
    struct Case {
        const char* name;
        int32_t defend, last;
        bool shown, grey;
        int32_t at;
    };
    // In the first case both ids are given and the defended city wins over the last one. In the
    // second, defend is 0, so the marker goes to city 3 and turns grey.
    const Case cases[] = {
        {"holding city 1", 1, 3, true, false, 1},
        {"held city 3 last", 0, 3, true, true, 3},
        {"never held", 0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        Open(War(cities, Now0, Now0 + 3600, c.defend, c.last));
        EXPECT_EQ(Active(map->myHead), c.shown) << c.name;
        // City 0 has no icon, so there is no place to compare when the marker is hidden.
        if (!c.shown) continue;
        EXPECT_EQ(Active(map->myHeadBlack), c.grey) << c.name;
        EXPECT_EQ(map->myHead->transform().localPosition(), map->Icon(c.at)->gameObject()->transform().localPosition()) << c.name;
    }
}

TEST_F(SeaMapTest, ClosingInTheBattleStateOpensNoHallAndSaysGoodbye) {
    Open(War(cities, Now0, Now0 + 3600));
    // Drops the frames of the opening, so that the goodbye has to be the one frame in the
    // comparison below.
    Sent();
    GameData::gameState = GameState::Battle;
    map->ButtonClose();
    EXPECT_FALSE(map->IsShow());
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{{C::CM_CITY_WAR_EXIT, ""}}));
    EXPECT_FALSE(Logged("not built: RootMeetMain"));
    // The state is static and outlives the test, so it is put back for the tests that follow.
    GameData::gameState = GameState::Main;
}

TEST_F(SeaMapTest, AHeldFieldScoresByTheRowsStepAndShowsItsClock) {
    Open(War(cities, Now0, Now0 + 3600));
    // Field 1 has been held for 1250 s and field 2 for 599 s, one second short of a step. Field 3
    // has no holder.
    Enter(1, Fields({{1, 32, 1250}, {2, 32, 599}, {3}}));
    GuildSmallCityPrefab* a = panel->cityList[0].Get();
    GuildSmallCityPrefab* b = panel->cityList[1].Get();
    a->ShowScore();
    b->ShowScore();
    EXPECT_EQ(a->addScoreTime, 600);
    EXPECT_EQ(a->everyScre, 5);
    // 1250 s hold two whole steps of 600 s, and two times 5 points make +10. The remaining 50 s
    // are the part of the current step by which the clock has gone down.
    EXPECT_EQ(Text(a->jifen), "+10");
    EXPECT_FLOAT_EQ(a->headBlack->fillAmount(), 1.0f - 50.0f / 600.0f);
    EXPECT_EQ(Text(b->jifen), "");
    // The holder block carries 5000 and 4000, the full and the present strength: 4000 / 5000 is
    // 0.8.
    EXPECT_FLOAT_EQ(a->bloodSprite->fillAmount(), 0.8f);
    EXPECT_EQ(Text(a->nameLabel), "[FF0000]Ann");
    EXPECT_FALSE(Active(panel->cityList[2]->heroObj)) << "an empty field shows no holder";

    // A row without a step gives no score and a full clock, and says so.
    LoadTable(XmlType::constantTemplate, {{195, {{"value", "1|1|1|0,5"}}}});
    // Init reads the row again, so the changed table takes effect without reopening the panel.
    // With a step of 0 the held time cannot be divided into steps.
    a->Init(a->field, a->city);
    a->ShowScore();
    EXPECT_EQ(Text(a->jifen), "");
    EXPECT_FLOAT_EQ(a->headBlack->fillAmount(), 1.0f);
    EXPECT_TRUE(Logged("constant row 195"));
}

TEST_F(SeaMapTest, TheOwnersFieldRewardsCountDownOutsideTheWar) {
    // The player's guild holds the city and the war starts in a minute, the state in which the
    // panel shows reward times in place of the fight numbers.
    Open(War({{Mine, "Tide", 1}}, Now0 + 60, Now0 + 3600));
    Enter(1, Fields({{1, 0, 0, 3725}, {2, 0, 0, 59}}));
    // 3725 s are 1 hour, 2 minutes and 5 seconds. Seconds are dropped and not rounded, so 59 s
    // still read 0h0m.
    EXPECT_EQ(Text(panel->cityList[0]->timeLabel), "1h2m");
    EXPECT_EQ(Text(panel->cityList[1]->timeLabel), "0h0m");
    EXPECT_TRUE(Active(panel->tittleObj));
    EXPECT_FALSE(Active(panel->fightNumObj));
    GuildSmallCityPrefab* done = panel->cityList[0].Get();
    Field f = done->field;
    // Three rewards taken equals the row's cnt, so the countdown gives way to a fixed text and the
    // reward is hidden.
    f.tGetRewardNum = 3;
    done->Init(f, done->city);
    EXPECT_EQ(Text(done->timeLabel), "L-41441");
    EXPECT_FALSE(Active(done->reward));
}

TEST_F(SeaMapTest, ThePopUpOffersWhatTheFieldAllowsAndTheAttackChecksFirst) {
    Open(War(cities, Now0, Now0 + 3600));
    Enter(1, Fields({{1, 32, 10}, {2}, {3, Mine, 10}}));
    struct Case {
        const char* name;
        size_t cell;
        bool fight, come;
    };
    // Both buttons follow from the holder: a foreign one can be fought, an empty field can be
    // entered, and the own guild's field allows neither.
    for (const Case& c : {Case{"another guild's field", 0, true, false}, Case{"an empty field", 1, false, true}, Case{"our own field", 2, false, false}}) {
        panel->ClickCity(panel->cityList[c.cell].Get());
        ASSERT_TRUE(panel->cityLook->gameObject()->activeSelf()) << c.name;
        EXPECT_EQ(panel->cityLook->fightBtn->isEnabled(), c.fight) << c.name;
        EXPECT_EQ(panel->cityLook->comeBtn->isEnabled(), c.come) << c.name;
    }
    Sent();
    // The attacks left are checked for both ways in, ahead of the cooldown, and without a message.
    // The cooldown checked next does give a tip.
    holder.tAtkNum = 0;
    panel->SendFightCity(panel->cityList[0]->field);
    panel->ComeinCity(panel->cityList[1]->field);
    EXPECT_TRUE(Sent().empty()) << "no attack left";
    EXPECT_TRUE(Tips().empty()) << "and nothing said";
    holder.tAtkNum = 2;
    panel->cd = 30;
    panel->SendFightCity(panel->cityList[0]->field);
    EXPECT_TRUE(Sent().empty()) << "cooling down";
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-41544"});
    panel->cd = 0;
    // The crew has six places with 0 for an empty one, and the pet is kept apart from them. All
    // seven values are sent.
    player->unitNormal = {10001, 0, 10002, 0, 0, 0};
    player->unitPetNormal = 7;
    ASSERT_NO_FATAL_FAILURE(Answered(C::CM_CITY_WAR_GET_NULL, {Body(C::SM_CITY_WAR_GET_NULL)},
                                     [this] { panel->ComeinCity(panel->cityList[1]->field); }));
    // The body is the city id 1, the field id 2, the six places and the pet, each as a 32-bit
    // number with the high byte first; 2711 and 2712 are 10001 and 10002 in hex.
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{
                          {C::CM_CITY_WAR_GET_NULL, "00000001" "00000002" "00002711" "00000000" "00002712" "00000000" "00000000" "00000000" "00000007"}}));
}

} // namespace
} // namespace Devozaz::test
