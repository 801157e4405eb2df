// The guild islands against the sandbox's game server: the replies that fill the island records
// (24042, 24044, the island body of 22102) and the local updates after a declaration and a placed
// team; the island card in its owner and enemy views, its declaring and shipping home; the team
// list's pages and placing a team; the battle log's rows, replay and share; the guild's islands.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/TimeManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_InviteBox.h"
#include "src/main/boxes/One_PayMoneyBox.h"
#include "src/world/GameUIIsland.h"
#include "src/world/GameUIIslandFightList.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIIslandRecode.h"
#include "src/world/GameUIMyIsland.h"

namespace Devozaz::test {
namespace {

// Mine goes into meetId in SetUp, so an island whose guildID is 31 gets the owner view. The tests
// use 32 for a rival owner and 0 for an island held by monsters.
constexpr int32_t Mine = 31;
constexpr int32_t Me = 100001;

// An unset ref reads as "?", so a label that was never bound fails the comparison with a visible
// value instead of a null dereference.
std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
// Each step is checked in turn: no object, no child at the path, or a child without a Label all
// read as "?".
std::string ChildText(eng::GameObject* o, const char* path) {
    eng::GameObject* c = o ? o->FindChild(path) : nullptr;
    auto* l = c ? c->GetComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : "?";
}
// For component refs the flag is taken from the component's game object; refs to a game object
// itself pick the overload below. Both read activeSelf, the object's own flag, so a child of a
// hidden parent can still count as active.
template <class T>
bool Active(const eng::Ref<T>& o) {
    return o && o->gameObject()->activeSelf();
}
bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

// One line-up on one island. The replies built here carry six hero ids, where 0 is an empty place.
struct Team {
    int32_t island;
    int16_t slot;
    std::vector<int32_t> heroes;
};

// A claimed value of 0 or more replaces the true count, which lets a test send a reply that
// promises more than it holds: Teams({one team}, 3) writes 3 and then a single team. The default
// of -1 writes the real size.
Body Teams(const std::vector<Team>& teams, int32_t claimed = -1) {
    Body b(GameUIIsland::SM_ISLAND_TEAMS);
    b.Byte(static_cast<uint8_t>(claimed < 0 ? teams.size() : claimed));
    for (const Team& t : teams) {
        b.Int(t.island).Short(t.slot);
        for (int32_t h : t.heroes) b.Int(h);
    }
    return b;
}

struct Joined {
    int32_t id;
    const char* name;
    int16_t teams;
};

// The owner's name is written only for a nonzero guild, so Info(0, ...) goes straight from the id
// to the resource count. A test that needs a count that does not match builds its Body by hand.
Body Info(int32_t guild, const std::string& name, const std::vector<std::pair<uint8_t, int32_t>>& res, int16_t teams,
          const std::vector<Joined>& joined) {
    Body b(GameUIIslandInfo::SM_ISLAND_INFO);
    b.Int(guild);
    if (guild != 0) b.Str(name);
    b.Byte(static_cast<uint8_t>(res.size()));
    for (const auto& [type, amount] : res) b.Byte(type).Int(amount);
    b.Short(teams).Byte(static_cast<uint8_t>(joined.size()));
    for (const Joined& j : joined) b.Int(j.id).Str(j.name).Short(j.teams);
    return b;
}

struct Side {
    const char* name;
    uint8_t lv;
    int32_t rid;
};
// The sides keep the order in which they are sent, and that order matters: the reader takes the
// first and the last of them.
struct Recode {
    int32_t id;
    bool win;
    int64_t time;
    std::vector<Side> sides;
};

// The list's count and each battle's side count are one byte each. The Short and the last Int of a
// row are always 0 here, as no test varies them.
Body Recodes(const std::vector<Recode>& list) {
    Body b(GameUIIslandRecode::SM_ISLAND_RECODE);
    b.Byte(static_cast<uint8_t>(list.size()));
    for (const Recode& r : list) {
        b.Int(r.id).Byte(r.win ? 1 : 0).Short(0).Long(r.time).Byte(static_cast<uint8_t>(r.sides.size()));
        for (const Side& s : r.sides) b.Str(s.name).Byte(s.lv).Int(s.rid).Int(0);
    }
    return b;
}

// Row 1 carries the player's own name so that a test can see it highlighted. The other rows are
// T0, T2 and so on, with 900 + k as the fight number, which makes each row recognisable by its
// values.
Body TeamList(int n) {
    Body b(GameUIIslandFightList::SM_ISLAND_TEAMS);
    b.Short(static_cast<int16_t>(n));
    for (int k = 0; k < n; ++k)
        b.Short(32).Int(200 + k).Str(k == 1 ? "Wanderer" : "T" + std::to_string(k)).Int(10001).Byte(10).Byte(3).Byte(0).Int(900 + k);
    return b;
}

// Enters the world as the leader of guild 31 with the five island windows instantiated and two
// heroes in hand. Tests change the player record or the island records and then drive the windows
// through their button handlers and scripted replies.
class IslandTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Only texts that the tests compare get wording. The other ids in the range read as "L"
        // plus the id, which is why tips such as "L-40854" are expected further down.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40852, "{0} teams"}, {-51701, "Penglai"}, {-51702, "Pirates"}, {-20123, "Not enough {0}"}});
        // Row 1 yields two resources, has a factor of 10 and costs 500 to declare on. Row 2 yields
        // only resource 24 and has no declaration cost. Their fixNum values, 200 and 100, are the
        // upkeep added up in the guild's list.
        LoadTable(XmlType::guildIslandTemplate,
                  {{1, {{"name_i18n", "-51701"}, {"monster_i18n", "-51702"}, {"showType", "1"}, {"fixNum", "200"}, {"resource", "23|5000|24|3000"},
                        {"maxValue", "10"}, {"reward", "0"}, {"monsterPack", "7001"}, {"declare_resource", "1"}, {"declareResourceCount", "500"}}},
                   {2, {{"name_i18n", "-51701"}, {"monster_i18n", "-51702"}, {"showType", "0"}, {"fixNum", "100"}, {"resource", "24|2000"},
                        {"maxValue", "8"}, {"reward", "0"}, {"monsterPack", "7001"}}}});
        // Pack 7001 has three entries joined by "@", and a monster-held island is expected to show
        // 3 teams.
        LoadTable(XmlType::fightPositionTemplate, {{7001, {{"position", "1|0|0|0|0|0@1|1|0|0|0|0@2|0|0|0|0|0"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = Me;
            p.name = "Wanderer";
            p.meetData->meetId = Mine;
            p.meetData->name = "Tide";
            MeetPlayerItemData boss;
            boss.playerId = Me;
            // Rank 4 is what allows declaring; the card test lowers it to 1 to see the button
            // disabled.
            boss.postLevel = 4;
            p.meetData->playerlist = std::vector<MeetPlayerItemData>{boss};
            // These two are the only heroes given to the player here, so 99999 in a reply stands
            // for one that is not held.
            for (int32_t rid : {10001, 10002}) {
                auto h = std::make_shared<HeroData>(rid, 5, 2, 0, 0);
                h->have = true;
                p.heroList.Set(rid, h);
            }
        }));
        // The message box comes first, and each template is registered before it is instantiated
        // by name.
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIIsland::RegisterTemplate();
        GameUIIslandInfo::RegisterTemplate();
        GameUIIslandFightList::RegisterTemplate();
        GameUIIslandRecode::RegisterTemplate();
        GameUIMyIsland::RegisterTemplate();
        for (const char* name : {GameUIIsland::TemplateName, GameUIIslandInfo::TemplateName, GameUIIslandFightList::TemplateName,
                                 GameUIIslandRecode::TemplateName, GameUIMyIsland::TemplateName})
            eng::Templates::Instantiate(name);
        driver.Step();
        card = GameUIIslandInfo::instance();
        list = GameUIIslandFightList::instance();
        log = GameUIIslandRecode::instance();
        mine = GameUIMyIsland::instance();
        // A window that did not come up ends SetUp with a fatal failure, and the test body is then
        // not run, so the tests use these pointers without checking them.
        ASSERT_TRUE(card && list && log && mine);
    }
    // The returned record is the same object that the player's list holds. A reply applied to the
    // list entry therefore shows through the test's pointer, and changes made by the test are seen
    // by the windows.
    std::shared_ptr<IslandData> Island(int32_t id, int32_t guild, const std::string& name = "") {
        auto d = std::make_shared<IslandData>();
        d->id = id;
        d->guildID = guild;
        d->guildName = name;
        player->islandList.Set(id, d);
        return d;
    }
    // Answered ties the reply to the request that ButtonOpen sends, and the extra frame lets the
    // card settle before it is read. It returns void because the ASSERT macros need a void
    // function.
    void Open(std::shared_ptr<IslandData> d, Body reply) {
        ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandInfo::CM_ISLAND_INFO, {std::move(reply)}, [d] { GameUIIslandInfo::ButtonOpen(d); }));
        driver.Step();
    }
    // Borrowed from each window's instance() in SetUp; the fixture does not own or delete them.
    GameUIIslandInfo* card = nullptr;
    GameUIIslandFightList* list = nullptr;
    GameUIIslandRecode* log = nullptr;
    GameUIMyIsland* mine = nullptr;
};

// ---- the replies

TEST_F(IslandTest, TeamsReplaceEveryIslandsLineUpsAndAddTheIslandsNotYetHeld) {
    std::shared_ptr<IslandData> held = Island(1, Mine, "Tide");
    // A leftover slot 5 that the reply does not mention. It has to be gone afterwards.
    held->myList[5] = {};
    // Island 1 is already held and gets one team in slot 7; island 4 is new and gets an empty
    // line-up in slot -3. Only the ids of islands that had to be created come back, hence just 4.
    std::vector<int32_t> added = island::ReadTeams(*Teams({{1, 7, {10001, 0, 99999, 0, 0, 10002}}, {4, -3, {0, 0, 0, 0, 0, 0}}}).Parse(), *player);
    EXPECT_EQ(added, std::vector<int32_t>{4});
    ASSERT_EQ(held->myList.size(), 1u);
    const std::vector<std::shared_ptr<HeroData>>& line = held->myList.at(7);
    ASSERT_EQ(line.size(), 6u);
    // Compares pointers: the line-up must refer to the player's own HeroData and not to a copy.
    EXPECT_EQ(line[0], player->GetHero(10001));
    EXPECT_EQ(line[1], nullptr);
    EXPECT_EQ(line[2], nullptr) << "a hero the player does not hold stands empty";
    EXPECT_TRUE(Logged("hero 99999 is not the player's"));
    EXPECT_EQ(line[5], player->GetHero(10002));
    std::shared_ptr<IslandData>* other = player->islandList.Find(4);
    ASSERT_TRUE(other && *other);
    EXPECT_EQ((*other)->id, 4);
    EXPECT_EQ((*other)->guildID, 0) << "its owner comes with its own 24044";
    EXPECT_TRUE((*other)->myList.contains(-3)) << "the slot is the key as sent";
}

// The readers must take in the whole reply before they touch any record. In the first case one
// team is perfectly readable, yet it must not be stored, because the two others promised are
// missing.
TEST_F(IslandTest, AReplyWithABadCountChangesNothing) {
    std::shared_ptr<IslandData> held = Island(1, Mine, "Tide");
    // Slot 5 and the 9 Stone are markers: if either changes, a reader wrote before it had finished
    // reading.
    held->myList[5] = {};
    held->res[ResType::Stone] = 9;
    struct Case {
        const char* name;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"24042 claims three teams and holds one", [&] { island::ReadTeams(*Teams({{1, 2, {0, 0, 0, 0, 0, 0}}}, 3).Parse(), *player); }},
        {"24044 claims more resources than it holds", [&] { island::ReadInfo(*Body(24044).Int(0).Byte(200).Byte(23).Int(1).Parse(), *held); }},
        {"22102 claims two battles and holds one", [&] {
             // Recodes always writes the true count, so the finished frame is patched instead. The
             // count is the first byte after the header, and it is raised from 1 to 2.
             Body b = Recodes({{1, true, 5, {{"A", 1, 10001}}}});
             auto rp = b.Parse();
             rp->receiveSave[ReceiveParse::HeaderSize] = 2;
             island::ReadRecodes(*rp);
         }},
    };
    for (const Case& c : cases) EXPECT_THROW(c.read(), FrameReadError) << c.name;
    EXPECT_TRUE(held->myList.contains(5));
    EXPECT_EQ(held->res.at(ResType::Stone), 9);
    // Still one island, so the refused team list did not add any record either.
    EXPECT_EQ(player->islandList.size(), 1u);
}

TEST_F(IslandTest, AnIslandWithoutResourcesOrGuildsLeavesBothEmpty) {
    std::shared_ptr<IslandData> d = Island(2, 32, "Reef");
    // Old contents that an empty reply must clear, since the reply replaces both lists and does
    // not merge into them.
    d->res[ResType::Stone] = 9;
    d->joinGuildInfo.Set(40, {"Gale", 2});
    island::ReadInfo(*Info(0, "", {}, 3, {}).Parse(), *d);
    EXPECT_TRUE(d->res.empty());
    EXPECT_TRUE(d->joinGuildInfo.empty());
    EXPECT_EQ(d->guildID, 0);
    EXPECT_EQ(d->guildName, "") << "no owner, no name";
    // The reply's team number goes to defaultNum, while the record's id, which the reply does not
    // carry, stays 2.
    EXPECT_EQ(d->defaultNum, 3);
    EXPECT_EQ(d->id, 2);
}

TEST_F(IslandTest, BattlesListNewestFirstWithTheFirstAndLastSides) {
    // Kept in 64 bits because thirty days are 2,592,000,000 ms, more than the 2,147,483,647 an
    // int32_t holds. A sort that narrowed the time difference to 32 bits would see a negative
    // number and put the older battle first.
    const int64_t day = 86400000;
    // Sent oldest first, so the order checked below can come only from sorting by time.
    std::vector<IslandRecodeData> r = island::ReadRecodes(
        *Recodes({{1, true, 1767000000000, {{"Ann", 12, 10001}, {"Bob", 8, 10003}, {"Cid", 9, 10002}}}, {2, false, 1767000000000 + 30 * day, {{"Dan", 3, 10004}}}})
             .Parse());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].id, 2) << "thirty days newer";
    EXPECT_FALSE(r[0].isWin);
    // With a single participant there is no second side, and its name stays empty instead of
    // repeating Dan.
    EXPECT_EQ(r[0].defName, "");
    EXPECT_EQ(r[1].name, "Ann");
    EXPECT_EQ(r[1].lv, 12);
    EXPECT_EQ(r[1].rid, 10001);
    EXPECT_EQ(r[1].defName, "Cid") << "the third participant is the second side";
    EXPECT_EQ(r[1].defLv, 9);
    EXPECT_EQ(r[1].defRid, 10002);
    EXPECT_EQ(r[1].star, 0);
}

TEST_F(IslandTest, APlacedTeamTakesTheSmallestFreeSlotAndCountsForItsGuild) {
    std::shared_ptr<IslandData> own = Island(1, Mine, "Tide");
    // Slots 1, 2, 3 and 5 are taken, so the gap at 4 is used before 6.
    for (int32_t s : {1, 2, 3, 5}) own->myList[s] = {};
    EXPECT_EQ(island::TeamPlaced(*own, Mine, "Tide", {player->GetHero(10001)}), 4);
    EXPECT_EQ(own->defaultNum, 1);
    // On the guild's own island the team raises defaultNum and makes no entry among the joined
    // guilds.
    EXPECT_TRUE(own->joinGuildInfo.empty());
    std::shared_ptr<IslandData> other = Island(2, 32, "Reef");
    // The declaration enters the guild with 0 teams. Placing one then raises that entry to 1 and
    // leaves the owner's defaultNum at 0.
    island::Declared(*other, Mine, "Tide");
    EXPECT_EQ(island::TeamPlaced(*other, Mine, "Tide", {}), 1);
    EXPECT_EQ(other->defaultNum, 0);
    EXPECT_EQ(*other->joinGuildInfo.Find(Mine), (std::pair<std::string, int32_t>{"Tide", 1}));
}

// ---- the card

TEST_F(IslandTest, TheGuildsIslandShowsTheOwnerView) {
    // 150 is below row 1's upkeep of 200, which colours the figure red. Raised to exactly 200
    // later on, it turns green, so the comparison includes equality.
    player->SetRes(ResType::MeetZiJin, 150, false);
    Open(player->guildIsland, Info(Mine, "Tide", {{23, 1200}, {24, 0}}, 4, {}));
    ASSERT_TRUE(GameUIIslandInfo::IsShow());
    // The guild's own record is asked for with island id 0.
    EXPECT_EQ(Sent(14044, 14044), (std::vector<std::pair<int16_t, std::string>>{{14044, "00000000"}}));
    EXPECT_TRUE(Active(card->rootSave)) << "the guild's own island record";
    EXPECT_FALSE(Active(card->rootFight));
    EXPECT_EQ(Text(card->saveGuildName), "[00FF00]Tide[-]");

    std::shared_ptr<IslandData> d = Island(1, Mine, "Tide");
    Open(d, Info(Mine, "Tide", {{23, 1200}, {24, 0}}, 4, {}));
    EXPECT_EQ(Text(card->saveFixNum), "[FF0000]200");
    // The limit after the slash is the row's yield times maxValue: 5000 * 10 = 50000 here and 3000
    // * 10 = 30000 below. A store of 0 is shown in red.
    EXPECT_EQ(Text(card->saveResLabel[0]), "[00FF00]1200[-]/50000");
    EXPECT_EQ(Text(card->saveResLabel[1]), "[FF0000]0[-]/30000");
    EXPECT_TRUE(Active(card->saveResSprite[1]));
    // Row 1 yields two resources, so the third place is hidden.
    EXPECT_FALSE(Active(card->saveResSprite[2]));
    EXPECT_TRUE(card->buttonSave->isEnabled());
    player->SetRes(ResType::MeetZiJin, 200, false);
    // Init redraws the card from the records as they stand, so the new amount shows without
    // opening it again.
    card->Init();
    EXPECT_EQ(Text(card->saveFixNum), "[00FF00]200");

    // The entry exists but holds 0, so a check for an empty map alone would not stop this
    // shipment.
    d->res = {{ResType::Stone, 0}};
    card->ButtonSave();
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-40854"}) << "nothing to ship";
    EXPECT_TRUE(GameUIIslandInfo::IsShow());
}

TEST_F(IslandTest, AnotherGuildsIslandShowsTheEnemyViewAndWhoMayDeclare) {
    std::shared_ptr<IslandData> d = Island(1, 32, "Reef");
    Open(d, Info(32, "Reef", {}, 6, {{40, "Gale", 2}, {41, "Wind", 1}}));
    EXPECT_FALSE(Active(card->rootSave));
    EXPECT_TRUE(Active(card->rootFight));
    EXPECT_EQ(Text(card->fightGuildName), "Reef");
    EXPECT_EQ(Text(card->fightTeamNum), "6 teams");
    // The enemy view shows the plain yield from the table, 5000 and 3000, without the factor of 10
    // and without the owner's stores.
    EXPECT_EQ(Text(card->fightResLabel[0]), "5000");
    EXPECT_EQ(Text(card->fightResLabel[1]), "3000");
    EXPECT_EQ(Text(card->fightJoinGuildName[1]), "Wind");
    EXPECT_EQ(Text(card->fightJoinGuildNum[1]), "1 teams");
    // Two guilds have joined, so the third row is hidden. The flag sits on the label's parent,
    // which is why Active on the label itself would not tell.
    EXPECT_FALSE(card->fightJoinGuildName[2]->gameObject()->parent()->activeSelf());
    // Guilds 40 and 41 have declared but the player's guild has not, so neither placing a team nor
    // fighting is offered.
    EXPECT_FALSE(Active(card->buttonFightDefalut));
    EXPECT_FALSE(Active(card->buttonFightFight));

    // Monsters hold it: their teams are the table's.
    Open(d, Info(0, "", {}, 6, {}));
    // Owner 0 takes the name from monster_i18n, and the 6 teams sent are passed over for the 3
    // entries of pack 7001.
    EXPECT_EQ(Text(card->fightGuildName), "Pirates");
    EXPECT_EQ(Text(card->fightTeamNum), "3 teams");

    struct Case {
        const char* name;
        int32_t post;
        bool declaredElsewhere;
        bool enabled;
    };
    // A second island on which the guild can hold a declaration; that alone must block declaring
    // on the first.
    std::shared_ptr<IslandData> elsewhere = Island(2, 32, "Reef");
    for (const Case& c : {Case{"the leader", 4, false, true}, Case{"a member", 1, false, false}, Case{"the leader, declared", 4, true, false}}) {
        (*player->meetData->playerlist)[0].postLevel = c.post;
        // Cleared on each pass so that a declaration made for one case cannot carry over into
        // another.
        elsewhere->joinGuildInfo.clear();
        if (c.declaredElsewhere) island::Declared(*elsewhere, Mine, "Tide");
        card->Init();
        EXPECT_TRUE(Active(card->buttonFightJoin)) << c.name;
        // The button stays visible in all three cases; only its enabled state tells who may
        // declare.
        EXPECT_EQ(card->buttonFightJoin->isEnabled(), c.enabled) << c.name;
    }
}

TEST_F(IslandTest, DeclaringPaysOnlyWhenTheGuildHoldsEnough) {
    std::shared_ptr<IslandData> d = Island(1, 32, "Reef");
    Open(d, Info(32, "Reef", {}, 6, {}));
    // One short of the 500 that row 1 asks. The refusal has to come before anything is sent.
    player->SetRes(ResType::Gold, 499, false);
    // Calls the answer to the question directly with yes, so no message box has to be clicked.
    card->ButtonJoin_CallBack(true);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Not enough L-40901"});
    EXPECT_TRUE(Sent(14040, 14040).empty());
    player->SetRes(ResType::Gold, 800, false);
    // The reply has no body, so the 500 taken (800 - 500 = 300) and the new entry with 0 teams are
    // the client's own update after it arrives.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandInfo::CM_ISLAND_DECLARE, {Body(30001)}, [this] { card->ButtonJoin_CallBack(true); }));
    EXPECT_EQ(Sent(14040, 14040), (std::vector<std::pair<int16_t, std::string>>{{14040, "00000001"}}));
    EXPECT_EQ(player->GetRes(ResType::Gold), 300);
    ASSERT_TRUE(d->joinGuildInfo.Contains(Mine));
    EXPECT_EQ(*d->joinGuildInfo.Find(Mine), (std::pair<std::string, int32_t>{"Tide", 0}));
    EXPECT_EQ(Text(card->fightJoinGuildName[0]), "Tide");
    EXPECT_FALSE(card->buttonFightJoin->isEnabled()) << "one declaration at a time";
}

TEST_F(IslandTest, MinuteTicksAskAgainAtTenSecondStepsWhileTheCardIsShown) {
    std::shared_ptr<IslandData> d = Island(1, 32, "Reef");
    Open(d, Info(32, "Reef", {}, 6, {}));
    // Reading the sent frames also uses them up; this drops the request made by opening the card,
    // so that each case counts only its own.
    Sent(14044, 14044);
    // Rounds down to a whole minute, so that c.second is exactly the second within the minute.
    const int64_t minute = 1800000000 / 60 * 60;
    struct Case {
        int second;
        bool shown;
        size_t asked;
    };
    // Seconds 0 and 20 are multiples of ten and ask once, 5 is not and stays silent. The closed
    // case comes last because the card is not opened again; it uses second 0, so only the closing
    // can explain the silence.
    for (const Case& c : {Case{0, true, 1}, Case{5, true, 0}, Case{20, true, 1}, Case{0, false, 0}}) {
        if (!c.shown) card->ButtonClose();
        // The clock's start takes three seconds off the server's instant.
        TimeManager::instance()->InitTime((minute + c.second + 3) * 1000);
        // The tick is called by hand, which leaves the clock set above as the only thing that
        // decides.
        card->UpdateIslandInfo({});
        // Waits for the pool of pending requests to empty before the frames are counted.
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
        EXPECT_EQ(Sent(14044, 14044).size(), c.asked) << c.second << (c.shown ? " shown" : " closed");
    }
}

// ---- the team list

TEST_F(IslandTest, TheTeamListPagesTenTeams) {
    struct Case {
        int teams;
        const char* page;
        bool right;
        size_t lastPageCells;
    };
    std::shared_ptr<IslandData> d = Island(1, Mine, "Tide");
    // 25 teams make pages of 10, 10 and 5. Exactly 20 must give two full pages and no empty third,
    // and no teams still count as page 1 of 1.
    for (const Case& c : {Case{25, "1/3", true, 5}, Case{20, "1/2", true, 10}, Case{0, "1/1", false, 0}}) {
        ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandFightList::CM_ISLAND_TEAMS, {TeamList(c.teams)}, [d] { GameUIIslandFightList::ButtonOpen(d, false); }));
        driver.Step();
        EXPECT_EQ(Text(list->pageLabel), c.page) << c.teams;
        EXPECT_FALSE(Active(list->buttonLeft)) << c.teams;
        EXPECT_EQ(Active(list->buttonRight), c.right) << c.teams;
        EXPECT_EQ(Text(list->num), std::to_string(c.teams));
        if (c.teams == 0) continue;
        // Each entry of list->list is one page, whose cells are children named "0" to "9".
        eng::GameObject* first = list->list[0].Get();
        EXPECT_EQ(ChildText(first, "0/Title/Name"), "T0");
        EXPECT_EQ(ChildText(first, "1/Title/Name"), "[00FF00]Wanderer") << "the player's own team";
        // The number shown starts at 1 although the cell's name starts at 0.
        EXPECT_EQ(ChildText(first, "0/Title/Num"), "1");
        EXPECT_EQ(ChildText(first, "0/FightNum"), "900");
        // To the last page, a slide at a time.
        while (Active(list->buttonRight)) {
            list->ButtonRight();
            list->ButtonRight(); // ignored while the slide runs
            // Lets the slide finish; without it the next pass would press while the page is still
            // moving.
            driver.Advance(0.7f);
        }
        // Pages count from 0, so 25 teams end on page 2, shown as 3/3.
        const int32_t last = list->PageCount() - 1;
        EXPECT_EQ(list->page, last);
        EXPECT_TRUE(Active(list->buttonLeft));
        size_t shown = 0;
        // Adds up the active cells among the ten, since cells left over on the last page are
        // hidden and still exist.
        for (int k = 0; k < 10; ++k) shown += list->list[last]->FindChild(std::to_string(k))->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.lastPageCells) << c.teams;
        list->ButtonClose();
        EXPECT_TRUE(list->list.empty()) << "hiding drops the pages";
    }
}

TEST_F(IslandTest, TeamListsAndCardsThatBreakTheirCountsAreLoggedAndLeaveTheWindowAsItWas) {
    std::shared_ptr<IslandData> d = Island(1, Mine, "Tide");
    // A good reply with three rows comes first, so that the empty list checked later is the work
    // of the second opening.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandFightList::CM_ISLAND_TEAMS, {TeamList(3)}, [d] { GameUIIslandFightList::ButtonOpen(d, false); }));
    // Claims 30 teams and then ends inside the first one.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandFightList::CM_ISLAND_TEAMS, {Body(24045).Short(30).Short(32).Int(1)},
                                     [this] { GameUIIslandFightList::ButtonOpen(list->data, false); }));
    EXPECT_TRUE(Logged("message 24045"));
    EXPECT_TRUE(list->dataList.empty()) << "the opening emptied the list; the broken reply adds nothing";
    // A marker value: the broken card reply below claims nine resources, holds one, and must leave
    // it at 4.
    d->defaultNum = 4;
    Open(d, Body(24044).Int(Mine).Str("Tide").Byte(9).Byte(23).Int(5));
    EXPECT_TRUE(Logged("message 24044"));
    EXPECT_EQ(d->defaultNum, 4);
}

TEST_F(IslandTest, APlacedTeamIsSentCountedAndTheListAskedAgain) {
    std::shared_ptr<IslandData> d = Island(1, Mine, "Tide");
    // With slots 1 to 3 taken, the placed team must be stored under 4.
    for (int32_t s : {1, 2, 3}) d->myList[s] = {};
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandFightList::CM_ISLAND_TEAMS, {TeamList(2)}, [d] { GameUIIslandFightList::ButtonOpen(d, false); }));
    Sent(14041, 14045);
    // The zeros are empty places. They have to be sent and stored as they are, because a hero's
    // index is its position.
    std::vector<int32_t> line = {10001, 0, 10002, 0, 0, 0};
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandFightList::CM_ISLAND_PLACE, {Body(30001)}, [&] { list->ButtonFight_CallBack(line, {}); }));
    driver.Step();
    // In hex, 00002711 is 10001 and 00002712 is 10002. The placement carries the island id and all
    // six places, and the list request for the same island follows it.
    EXPECT_EQ(Sent(14041, 14045), (std::vector<std::pair<int16_t, std::string>>{
                                       {14041, "00000001" "00002711" "00000000" "00002712" "00000000" "00000000" "00000000"}, {14045, "00000001"}}));
    EXPECT_EQ(d->defaultNum, 1);
    ASSERT_TRUE(d->myList.contains(4));
    // Hero 10002 is still at index 2, so the gap at index 1 was not closed up.
    EXPECT_EQ(d->myList.at(4)[2], player->GetHero(10002));
}

// ---- the battle log and the guild's islands

TEST_F(IslandTest, BattleRowsReadByViewpointAndResult) {
    // Four distinct texts, so the letter at the start of a row shows which of the messages was
    // picked.
    SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40744, "a {0}"}, {-40745, "b {0}"}, {-40746, "c {0}"}, {-40747, "d {0}"}});
    // The falling times 40, 30, 20 and 10 keep the rows in the order sent. The four records pair
    // each result with Wanderer as the first side and with another player there.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandRecode::CM_ISLAND_RECODE,
                                     {Recodes({{1, true, 40, {{"Bob", 1, 10001}, {"Wanderer", 1, 10001}}},
                                               {2, false, 30, {{"Bob", 1, 10001}, {"Cid", 1, 10001}}},
                                               {3, true, 20, {{"Wanderer", 1, 10001}, {"Dan", 1, 10001}}},
                                               {4, false, 10, {{"Wanderer", 1, 10001}, {"Eve", 1, 10001}}}})},
                                     [] { GameUIIslandRecode::ButtonOpen(); }));
    struct Row {
        const char* qi;
        const char* info;
    };
    // With Bob first, the row names the second side and a win shows shengli. With Wanderer first,
    // the row names Wanderer and the icon turns round: the win of record 3 shows shibai and the
    // loss of record 4 shengli.
    const Row rows[] = {{"jingjichang_shengli", "a [FF8000]Wanderer"},
                        {"jingjichang_shibai", "b [FF8000]Cid"},
                        {"jingjichang_shibai", "c [FF8000]Wanderer"},
                        {"jingjichang_shengli", "d [FF8000]Wanderer"}};
    // Only a lower bound, so the row list may hold more objects than there are battles.
    ASSERT_GE(log->list.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        eng::GameObject* row = log->list[i].Get();
        EXPECT_EQ(row->FindChild("Qi")->GetComponent<eng::ui::Sprite>()->spriteName(), rows[i].qi) << i;
        EXPECT_EQ(ChildText(row, "Info"), rows[i].info) << i;
    }

    // A share goes out only after yes, naming that record's two sides.
    Sent(12215, 15001);
    // Picks the second row, which is record 2; the callback that follows works on this choice.
    log->ButtonShare(log->list[1].Get());
    log->ButtonShare_CallBack(false, "hi");
    EXPECT_TRUE(Sent(12215, 15001).empty());
    log->ButtonShare_CallBack(true, "hi");
    driver.Step();
    const auto sent = Sent(12215, 15001);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 15001);
    EXPECT_EQ(sent[0].second.substr(0, 2), "02") << "the guild channel";
    // The 2 sent is the record's id, not the row's index, which is 1.
    EXPECT_EQ(sent[1], (std::pair<int16_t, std::string>{12215, "00000002"}));
    EXPECT_EQ(Tips().back(), "L-40748");
}

TEST_F(IslandTest, TheGuildsIslandsShowTheirStoresAndUpkeep) {
    player->SetRes(ResType::MeetZiJin, 777, false);
    GameUIMyIsland::ButtonOpen();
    EXPECT_EQ(Text(mine->guildZiJin), "777");
    EXPECT_EQ(Text(mine->dayPayLabel), "0") << "no island";
    EXPECT_TRUE(mine->list.empty());
    mine->ButtonClose();

    std::shared_ptr<IslandData> own = Island(1, Mine, "Tide");
    own->res = {{ResType::Stone, 40}, {ResType::Wood, 0}};
    std::shared_ptr<IslandData> two = Island(2, Mine, "Tide");
    // Row 2 yields resource 24 only, so this Stone has no limit from the table.
    two->res = {{ResType::Stone, 3}};
    // Owned by guild 32 but declared on by the player's guild: left out when the window opens and
    // listed only after the callback below.
    std::shared_ptr<IslandData> declared = Island(3, 32, "Reef");
    island::Declared(*declared, Mine, "Tide");
    GameUIMyIsland::ButtonOpen();
    EXPECT_EQ(mine->dataList.size(), 2u) << "the guild's own islands";
    // The upkeep of rows 1 and 2, 200 + 100. The declared island adds nothing.
    EXPECT_EQ(Text(mine->dayPayLabel), "300");
    auto* a = mine->list[0]->GetComponent<One_MyIsland>();
    auto* b = mine->list[1]->GetComponent<One_MyIsland>();
    // Here the limit is the row's plain yield, 5000, while the card shows it times maxValue.
    EXPECT_EQ(Text(a->safeResValue[0]), "[00FF00]40[-]/5000");
    EXPECT_EQ(Text(a->safeResValue[1]), "[FF0000]0[-]/3000");
    EXPECT_EQ(Text(b->safeResValue[0]), "[00FF00]3[-]/0") << "a resource the row does not yield";
    // The record holds one resource, so the second place is hidden.
    EXPECT_FALSE(Active(b->safeResType[1]));
    EXPECT_EQ(a->island->spriteName(), "hanghaitu_daoyu02");
    mine->Net24043_CallBack();
    EXPECT_EQ(mine->dataList.size(), 3u) << "and those it declared on";

    ASSERT_NO_FATAL_FAILURE(Answered(GameUIIslandInfo::CM_ISLAND_INFO, {Info(Mine, "Tide", {}, 1, {})}, [a] { a->OnClick(); }));
    EXPECT_TRUE(GameUIIslandInfo::IsShow());
    EXPECT_FALSE(GameUIMyIsland::IsShow()) << "the card closes the list";
    // The card works on the very record from the player's list, not on a copy.
    EXPECT_EQ(card->data, own);
}

} // namespace
} // namespace Devozaz::test
