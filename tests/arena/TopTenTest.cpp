// The rankings window against the sandbox's game server: each tab's request, each reply layout
// with the own row it gives, the rank badges, the guild rows with their server suffix, opening on
// the current tab, the player card from a row, and replies whose counts do not fit.
#include "tests/arena/ArenaWindowFixture.h"
#include "tests/support/FeatureFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/arena/GameUITopTen.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/MessageControl.h"
#include "src/app/GameControl.h"
#include "src/social/GameUIFriendInfo.h"

namespace Devozaz::test {
namespace {

using W = GameUITopTen;

// Appends one hero block of a reply: template id, level, star and wake, in that order. ArenaTop
// and TopArena write a count byte before it, so that count has to match the number of calls.
void Hero(Body& b, int32_t tmpl, int16_t level, uint8_t star, uint8_t wake) { b.Int(tmpl).Short(level).Byte(star).Byte(wake); }

// Reply to the arena info request that tab 0 sends besides its list request. The second int, 150,
// is the player's own arena rank, and it comes back as the rank of the own row.
Body Arena() {
    Body b(W::SM_ARENA_INFO);
    b.Int(120).Int(150).Int(300).Short(0).Short(0);
    return b;
}

// Two records behind a short count. The first has rank 3 and one hero, whose star 2 and wake 1
// must end up on the record; the second has rank 2000 and a hero count of 0, so it goes straight
// on to its closing byte. The ranks are picked to give a badge sprite in one row and a plain
// number in the other.
Body ArenaTop() {
    Body b(W::SM_ARENA_TOP);
    b.Short(2);
    b.Int(3).Int(4242).Str("Wren").Short(21).Byte(1).Int(10002).Int(3300).Byte(0).Byte(1);
    Hero(b, 10002, 21, 2, 1);
    b.Byte(1);
    b.Int(2000).Int(4243).Str("Moss").Short(40).Byte(0).Int(10003).Int(8100).Byte(0).Byte(0).Byte(2);
    return b;
}

// Builds n entries, the first of them the player's own: id 77 as set in SetUp, with rank 2001. The
// own entry is part of the count, so Ranks(1) leaves nothing for the list. The entries after it
// would have ranks 1, 2 and so on and ids from 4001.
Body Ranks(uint8_t n) {
    Body b(W::SM_RANK_INFO);
    b.Byte(n);
    for (uint8_t k = 0; k < n; ++k)
        b.Short(k == 0 ? 2001 : k).Int(k == 0 ? 77 : 4000 + k).Str(k == 0 ? "Me" : "P" + std::to_string(k)).Byte(0).Byte(20).Byte(1).Byte(0)
            .Int(10001).Int(1000).Byte(0).Byte(2);
    return b;
}

// The records carry no rank, so the window has to number them by position. In the first one, 2 is
// the guild level that picks the member limit from guildTemplate and 18 is the member count, which
// together give the text 18/30.
Body Guilds() {
    Body b(W::SM_GUILD_RANK_INFO);
    b.Byte(2);
    b.Int(7).Str("Tide").Int(12000).Byte(2).Short(18).Int(4242).Str("Wren").Int(10002).Byte(0);
    b.Int(8).Str("Reef").Int(9000).Byte(1).Short(10).Int(4243).Str("Moss").Int(10003).Byte(0);
    return b;
}

// The int before the hero count (12, then 4) is the rank that tab 7 uses, while tab 6 ranks by
// position and shows this int as a separate value. There is no level and no player id in the
// record itself: level 35 can come from the hero block alone. The leading int is the server
// number, shown as S.3.
Body TopArena() {
    Body b(W::SM_RANKGAME_TOP);
    b.Byte(2);
    b.Int(3).Str("Kestrel").Byte(2).Int(10001).Int(9000).Byte(0).Int(12).Byte(1);
    Hero(b, 10001, 35, 3, 1);
    b.Byte(2);
    b.Int(5).Str("Lark").Byte(0).Int(10003).Int(7000).Byte(0).Int(4).Byte(0).Byte(1);
    return b;
}

// The own rank stands before the guild count. Each record begins with a server number and has no
// guild id, so the player's guild has to be found by server and name. The first record's server 3
// equals the player's serverID.
Body WorldGuilds(int32_t ownRank) {
    Body b(W::SM_WORKDGUILD_TOP);
    b.Int(ownRank).Byte(2);
    b.Int(3).Str("Tide").Int(15000).Short(3).Short(20).Str("Wren").Int(10002).Int(3300).Byte(0).Byte(0);
    b.Int(4).Str("Gale").Int(11000).Short(2).Short(14).Str("Moss").Int(10003).Int(8100).Byte(0).Byte(0);
    return b;
}

// Runs the real window against canned replies. Tab prepares a reply and opens a tab; Row, Text and
// Shown then read the built rows, and Sent tells which requests went out.
class TopTenTest : public ArenaWindowTest<W> {
protected:
    // The values here are tied to the replies above: id 77 is the own entry of Ranks, server 3 is
    // the server of the guild Tide in WorldGuilds, and guild levels 2 and 3 are the ones whose
    // member limits are looked up. The value 20 of constant 33 turns up as 0014 in the expected
    // request bodies.
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::constantTemplate, {{33, {{"value", "20"}}}});
        LoadTable(XmlType::guildTemplate, {{2, {{"maxNum", "30"}}}, {3, {{"maxNum", "35"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.id = 77;
            p.serverID = 3;
        }));
        GameData::gameState = GameState::Main;
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        MakeWindow<GameUIFriendInfo>();
        ASSERT_NO_FATAL_FAILURE(MakeTheWindow());
    }
    // Sets the guild the window compares with the listed ones; id 0 stands for a player without a
    // guild. Call it before Tab, because the own row is worked out when the reply is handled.
    void Guild(int32_t id, const std::string& name) {
        player->meetData->meetId = id;
        player->meetData->name = name;
    }
    // Opens tab, the server answering its request with reply.
    void Tab(int32_t tab, Body reply) {
        // Tabs 1 to 4 share one request id and differ in the first byte of its body, so a reply
        // set for one of them would answer the others too.
        const int16_t request = tab <= 4 ? (tab == 0 ? W::CM_ARENA_TOP : W::CM_RANK_INFO)
                                : tab == 5 ? W::CM_RANK_GUILD_INFO
                                : tab == 6 ? W::CM_RANKGAME_TOP
                                : tab == 7 ? W::CM_SINGLEGAME_ONE
                                           : W::CM_WORKDGUILD_TOP;
        // Tab 0 asks for the arena info ahead of its list, so this second reply must be in place
        // before the window opens; it brings the own rank.
        if (tab == 0) game.Server().SetReply(W::CM_ARENA_INFO, {Written(Arena())});
        ASSERT_NO_FATAL_FAILURE(Answered(request, {std::move(reply)}, [tab] { W::ButtonOpen(tab); }));
        driver.Step(2);
    }
    // Keeps the requests of the rankings and the player card and drops other traffic. The division
    // groups ids by hundreds: 18100 and 18111 both give 181, 18620 and 18621 give 186. The tests
    // rely on a call returning just what was sent since the previous call.
    std::vector<std::pair<int16_t, std::string>> Sent() {
        return SentWhere([](int16_t id) {
            return id == 12200 || id == 12212 || id == 13002 || id / 100 == 181 || id / 100 == 186 || id / 100 == 187;
        });
    }
    // Grid rows are named by their index from 0, not by rank.
    eng::GameObject* Row(int i) const { return w->grid->gameObject()->FindChild(std::to_string(i)); }
    // Returns "?" when the row, the path or the label is missing, so a check for an empty text
    // cannot pass on a label that does not exist.
    static std::string Text(eng::GameObject* row, const char* path) {
        eng::GameObject* o = row ? row->FindChild(path) : nullptr;
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "?";
    }
    // Reads the object's own active flag, not that of its parents. A missing object counts as not
    // shown, so a false result does not prove that the object exists.
    static bool Shown(eng::GameObject* row, const char* path) {
        eng::GameObject* o = row ? row->FindChild(path) : nullptr;
        return o && o->activeSelf();
    }
};

// Walks through the tabs in one window, so each case also replaces the list left by the one before
// it.
TEST_F(TopTenTest, EachTabAsksForItsList) {
    struct Case {
        int32_t tab;
        std::vector<std::pair<int16_t, std::string>> sent;
        std::function<Body()> reply;
    };
    // The bodies are in hex. For tab 3, 0300010014 reads as the byte 3 for the tab, then the
    // shorts 1 and 20. Tabs 0 and 5 send the two shorts without a tab byte, and tabs 6 to 8 send
    // an empty body.
    const Case cases[] = {
        {0, {{12200, ""}, {12212, "00010014"}}, ArenaTop},
        {1, {{18100, "0100010014"}}, [] { return Ranks(1); }},
        {2, {{18100, "0200010014"}}, [] { return Ranks(1); }},
        {3, {{18100, "0300010014"}}, [] { return Ranks(1); }},
        {4, {{18100, "0400010014"}}, [] { return Ranks(1); }},
        {5, {{18111, "00010014"}}, Guilds},
        {6, {{18620, ""}}, TopArena},
        {7, {{18621, ""}}, TopArena},
        {8, {{18703, ""}}, [] { return WorldGuilds(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_NO_FATAL_FAILURE(Tab(c.tab, c.reply()));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(w->index, c.tab);
        EXPECT_TRUE(w->toggleList[c.tab]->gameObject()->activeSelf()) << "its menu group opened";
    }
    // Opening on the current tab asks again.
    ASSERT_NO_FATAL_FAILURE(Tab(8, WorldGuilds(0)));
    // Tab 8 was the last case of the loop and is still the current one, and Sent was already
    // emptied there, so this request can come from the second opening alone.
    EXPECT_EQ(Sent(), (std::vector<std::pair<int16_t, std::string>>{{18703, ""}}));
}

// The arena tab: the own row from the player's data with the arena rank; the list's badges.
TEST_F(TopTenTest, TheArenaTabShowsTheListAndTheOwnRow) {
    ASSERT_NO_FATAL_FAILURE(Tab(0, ArenaTop()));
    // Both records stay in the list; the own entry is built separately and is not counted here.
    ASSERT_EQ(w->dataList.size(), 2u);
    ASSERT_NE(w->myData, nullptr);
    EXPECT_EQ(w->myData->rank, 150);
    EXPECT_EQ(w->myData->showData->id, 77);
    EXPECT_EQ(w->targetData, w->myData) << "the own entry is picked";
    EXPECT_EQ(w->dataList[0]->showData->star, 2) << "from the main hero";
    EXPECT_EQ(w->dataList[0]->showData->wake, 1);
    EXPECT_EQ(Text(w->rootMine.Get(), "NumLabel"), "150");
    // Rank 3: the third-place sprite; rank 2000: the number.
    eng::GameObject* third = Row(0);
    EXPECT_TRUE(Shown(third, "NumSprite"));
    EXPECT_EQ(third->FindChild("NumSprite")->GetComponent<eng::ui::Sprite>()->spriteName(), "jingjichang_3rd");
    EXPECT_EQ(Text(third, "0/Name"), "Wren");
    EXPECT_EQ(Text(third, "0/FightNum"), "3300");
    // 2000 is still written as a number with the unranked label hidden, while the next test shows
    // 2001 as unranked: the limit lies between the two.
    EXPECT_EQ(Text(Row(1), "NumLabel"), "2000");
    EXPECT_FALSE(Shown(Row(1), "NumSprite"));
    EXPECT_FALSE(Shown(Row(1), "UnRankedNumLabel"));
}

// 28100 with n = 1: the own entry alone, ranked 2001 (the unranked text); a bigger count than the
// body holds leaves the tab empty.
TEST_F(TopTenTest, ThePlayerRankingsTakeTheirFirstEntryAsTheOwn) {
    ASSERT_NO_FATAL_FAILURE(Tab(4, Ranks(1)));
    EXPECT_TRUE(w->dataList.empty());
    ASSERT_NE(w->myData, nullptr);
    EXPECT_EQ(w->myData->rank, 2001);
    EXPECT_FALSE(Shown(w->rootMine.Get(), "NumLabel"));
    EXPECT_TRUE(Shown(w->rootMine.Get(), "UnRankedNumLabel"));
    EXPECT_EQ(Text(w->rootMine.Get(), "UnRankedNumLabel"), DevozazTools::GetLanguage(-40657));
    EXPECT_EQ(Text(w->rootMine.Get(), "1/Name"), "[00FF00]Me[-]");
    EXPECT_EQ(Text(w->rootMine.Get(), "1/Lv"), "[FFBE00]Lv.20[-]");

    // Claims 40 entries but ends inside the first, after its rank and id. The tab before it left
    // an own entry, so the null check below shows that a refused reply also clears the old one.
    Body cut(W::SM_RANK_INFO);
    cut.Byte(40).Short(1).Int(4242);
    ASSERT_NO_FATAL_FAILURE(Tab(1, std::move(cut)));
    EXPECT_TRUE(w->dataList.empty());
    EXPECT_EQ(w->myData, nullptr);
    EXPECT_TRUE(engineLog.Contains("player ranking refused"));
}

TEST_F(TopTenTest, TheGuildRankingFindsThePlayersGuild) {
    struct Case {
        const char* what;
        int32_t guild;
        bool mine, none;
    };
    // Guilds lists ids 7 and 8. All three cases use the name Reef, so the case with id 9 shows
    // that this tab matches by id: the name alone, which is listed under id 8, gives no own entry.
    const Case cases[] = {
        {"guildless: a not-ranked own row", 0, true, true},
        {"in a listed guild: its row", 8, true, false},
        {"in a guild not listed: no own entry", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Guild(c.guild, "Reef");
        ASSERT_NO_FATAL_FAILURE(Tab(5, Guilds()));
        ASSERT_EQ(w->dataList.size(), 2u);
        EXPECT_EQ(w->myData != nullptr, c.mine);
        EXPECT_EQ(Shown(w->rootMine.Get(), "None"), c.none);
        // The guild panel of the own row needs a real record. The guildless player has an own
        // entry too, but gets the None panel in its place.
        EXPECT_EQ(Shown(w->rootMine.Get(), "2"), c.mine && !c.none);
        if (c.guild == 8) {
            EXPECT_EQ(w->myData, w->dataList[1]);
        }
    }
    eng::GameObject* first = Row(0);
    EXPECT_EQ(Text(first, "2/GuildName"), "Tide");
    EXPECT_EQ(Text(first, "2/GuildNum"), "18/30");
    EXPECT_EQ(Text(first, "2/GuildN"), "12000");
    EXPECT_EQ(Text(first, "2/Name"), "Wren");
    EXPECT_EQ(w->dataList[0]->rank, 1);
}

// Tab 6 ranks by position and shows the number; tab 7 shows the reply's rank in text -41078.
TEST_F(TopTenTest, TheTopArenaTabsHideTheOwnRow) {
    ASSERT_NO_FATAL_FAILURE(Tab(6, TopArena()));
    EXPECT_FALSE(w->rootMine->activeSelf());
    EXPECT_EQ(w->myData, nullptr);
    // The second record's own rank field is 4, so 2 can come only from its position.
    EXPECT_EQ(w->dataList[1]->rank, 2);
    EXPECT_EQ(Text(Row(1), "NumLabel"), "");
    EXPECT_TRUE(Shown(Row(1), "NumSprite"));
    EXPECT_TRUE(Shown(Row(0), "0/Num"));
    EXPECT_EQ(Text(Row(0), "0/Num/Value"), "12");
    EXPECT_EQ(Text(Row(0), "0/Name"), "Kestrel [FFD000]S.3");
    EXPECT_EQ(w->dataList[0]->showData->level, 35) << "from the main hero";
    ASSERT_NO_FATAL_FAILURE(Tab(7, TopArena()));
    EXPECT_EQ(w->dataList[0]->rank, 12);
    EXPECT_FALSE(Shown(Row(0), "NumSprite"));
    EXPECT_FALSE(Shown(Row(0), "0/Num"));
    EXPECT_EQ(Text(Row(0), "UnRankedNumLabel"), DevozazTools::GetLanguage(-41078, {"12"}));
}

TEST_F(TopTenTest, TheCrossServerGuildsCarryTheServerSuffix) {
    ASSERT_NO_FATAL_FAILURE(Tab(8, WorldGuilds(5)));
    ASSERT_NE(w->myData, nullptr);
    EXPECT_EQ(w->myData->rank, 5) << "guildless: the reply's rank";
    EXPECT_EQ(w->myData->showData, nullptr);
    EXPECT_FALSE(Shown(w->rootMine.Get(), "2")) << "no record: the badge alone";
    EXPECT_FALSE(Shown(w->rootMine.Get(), "None"));
    EXPECT_EQ(Text(w->rootMine.Get(), "NumLabel"), "5");
    EXPECT_EQ(w->dataList[0]->showData->guildName, "Tide[FFFF00].S3[-]");
    EXPECT_EQ(Text(Row(1), "2/GuildNum"), "14/30");
    // From here the own entry is a listed record instead of one made from the reply's rank 5. The
    // id 7 does not occur in the reply; Tide on server 3 is what matches.
    Guild(7, "Tide");
    ASSERT_NO_FATAL_FAILURE(Tab(8, WorldGuilds(5)));
    EXPECT_EQ(w->myData, w->dataList[0]) << "the same server and guild name";
}

// A top-arena row carries no player id: its card opens from the record, asking nothing; an arena
// row's card asks for the player.
TEST_F(TopTenTest, TheLookButtonOpensTheCardFromTheRowOrByTheId) {
    ASSERT_NO_FATAL_FAILURE(Tab(6, TopArena()));
    // Drops the request made by opening the tab, so that the empty check after the card opens
    // covers the look button alone.
    Sent();
    w->ButtonChoose(Row(1));
    EXPECT_EQ(w->targetIndex, 1);
    EXPECT_TRUE(Shown(Row(1), "Focus"));
    EXPECT_FALSE(Shown(Row(0), "Focus"));
    EXPECT_EQ(w->nameLabel->text(), "Lark");
    w->ButtonLook();
    driver.Step(2);
    GameUIFriendInfo* card = GameUIFriendInfo::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsShow());
    // The same record object, not an equal copy: the card was filled from the row.
    EXPECT_EQ(card->data, w->dataList[1]->showData);
    EXPECT_TRUE(Sent().empty());
    card->ButtonClose();
    ASSERT_NO_FATAL_FAILURE(Tab(0, ArenaTop()));
    Sent();
    w->ButtonChoose(Row(0));
    w->ButtonLook();
    driver.Step(2);
    // Kept in a variable because a second call to Sent would no longer return this request.
    const auto asked = Sent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, 13002);
}

TEST_F(TopTenTest, RepliesWhoseCountsPassTheBodyAreLeftOut) {
    struct Case {
        int32_t tab;
        std::function<Body()> reply;
    };
    // The count is too big for the body in the cases of tabs 0, 5 and 8: 300 entries with four
    // bytes behind them, 9 with four, 50 with none. The tab 6 body claims one record and ends
    // before that record's rank int.
    const Case cases[] = {
        {0, [] { Body b(W::SM_ARENA_TOP); b.Short(300).Int(1); return b; }},
        {5, [] { Body b(W::SM_GUILD_RANK_INFO); b.Byte(9).Int(7); return b; }},
        {6, [] { Body b(W::SM_RANKGAME_TOP); b.Byte(1).Int(3).Str("K").Byte(0).Int(1).Int(1).Byte(200); return b; }},
        {8, [] { Body b(W::SM_WORKDGUILD_TOP); b.Int(0).Byte(50); return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_NO_FATAL_FAILURE(Tab(c.tab, c.reply()));
        EXPECT_TRUE(w->dataList.empty());
        EXPECT_TRUE(w->list.empty());
    }
    // The log is not cleared between the cases, so four lines in total means one for each refused
    // reply.
    EXPECT_EQ(engineLog.Count("rankings: "), 4u);
}

} // namespace
} // namespace Devozaz::test
