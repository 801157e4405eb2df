// Share links: what SaveItem and SaveHero write and what a click reads back, the battle, team and
// boss links and their gates, keys that are no link, and other players' text as it is shown.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/social/ChatLink.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "tests/support/ChatWindow.h"

namespace Devozaz::test {
namespace {

// Each table holds a single row. The tests expect a name id to come out as "L" plus the number, so
// -300 appears as "L-300"; changing an id here means changing the expected keys too.
class ShareLinkTest : public FeatureTest {
protected:
    // Level 19 is one below the 20 that the row for system 28 asks for, so a test starts with that
    // gate closed. The ChatManger is new for each test, so no pending link is left over from the
    // one before.
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::itemTemplate, {{200300, {{"name_i18n", "-300"}, {"quality", "2"}, {"type", "1"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{100400, {{"name_i18n", "-400"}, {"quality", "4"}, {"equip_eType", "3"}}}});
        LoadTable(XmlType::runeTemplate, {{600500, {{"name_i18n", "-500"}, {"quality", "3"}, {"type", "1"}}}});
        LoadTable(XmlType::teamDuplicateTemplate, {{8, {{"name_i18n", "-800"}, {"level", "30"}}}});
        LoadTable(XmlType::systemTemplate, {{28, {{"level", "20"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.level = 19; }));
        NetData::playerData = player;
        ChatManger::instance = std::make_shared<ChatManger>();
        store = ChatManger::instance.get();
    }

    // The key of the pending link's markup.
    std::string Key() const {
        // Cuts from after the first '=' to the first ']': "[url=SavePvP,31]look here" gives
        // "SavePvP,31". With no pending link, npos + 1 wraps to 0 and the result is empty.
        const size_t open = store->saveData.find('=') + 1;
        return store->saveData.substr(open, store->saveData.find(']') - open);
    }

    // Not owned: ChatManger::instance keeps the object alive, so a test that replaces it must
    // renew this pointer.
    ChatManger* store = nullptr;
};

TEST_F(ShareLinkTest, AnItemLinkReadsBackWhatItWrote) {
    ItemData plain(5, 200300, 1);
    store->SaveItem(plain);
    EXPECT_EQ(store->saveKey, "<L-300>");
    EXPECT_EQ(Key(), "SaveItem,5,200300") << "a plain item writes only kind, id and template";
    std::optional<ChatLink> link = ChatLink::Read(Key());
    ASSERT_TRUE(link && link->item);
    EXPECT_EQ(link->item->rid, 200300);

    // The piece names its rune by id, 88, so the rune must lie in the bag before SaveItem can add
    // its attributes; the 0 beside that id adds nothing.
    auto rune = std::make_shared<ItemData>(88, 600500, 1);
    rune->attributeRunesExList.Set(static_cast<AttributeType>(3), 7.0f);
    rune->attributeRunesExList.Set(static_cast<AttributeType>(5), 0.25f);
    player->backItemList[88] = rune;
    ItemData piece(6, 100400, 1);
    piece.SetStrengthLv(2);
    piece.gs = 150;
    piece.attributeAddList = {static_cast<AttributeType>(1), static_cast<AttributeType>(2)};
    piece.attributeAddValueList = {1.5f, 20.0f};
    piece.attributeRuneList = {0, 88};
    store->SaveItem(piece);
    // After id and template come strength 2 and gs 150, then a count of 2 with the pairs 1,1.5 and
    // 2,20, then a count of 2 with the rune's pairs 3,7 and 5,0.25. The rune id itself is not
    // written, so the reader does not need the sender's bag.
    EXPECT_EQ(Key(), "SaveItem,6,100400,2,150,2,1,1.5,2,20,2,3,7,5,0.25");
    EXPECT_NE(store->saveData.find("]<L-400>[-][/url]"), std::string::npos) << store->saveData;
    link = ChatLink::Read(Key());
    ASSERT_TRUE(link && link->item);
    EXPECT_EQ(link->item->strengthLv(), 2);
    EXPECT_EQ(link->item->gs, 150);
    EXPECT_EQ(link->item->attributeAddValueList, (std::vector<float>{1.5f, 20.0f}));
    EXPECT_EQ(link->item->attributeRunesExList.Get(static_cast<AttributeType>(5)), 0.25f);
}

TEST_F(ShareLinkTest, AHeroWithoutSkillLevelsWritesZeroAndReadsNoList) {
    HeroData hero(1001, 12, 3, 40, 1);
    hero.name = "[FF0000]Ann[-]";
    hero.fightNum = 900;
    hero.skillLevel = nullptr;
    hero.attr.Set(static_cast<AttributeType>(1), 100.0f);
    store->SaveHero(hero);
    EXPECT_EQ(store->saveKey, "<Ann>");
    // The third and fourth constructor values change places, 3 and 40 becoming 40,3. The 0 after
    // fight number 900 stands for the null skill list, and the final 1,1,100 is one attribute as
    // count, type and value. The name goes in without its colour tag, whose ']' would end the key
    // early.
    EXPECT_EQ(Key(), "SaveHero,1001,12,40,3,1,Ann,900,0,1,0,1,1,100");
    std::optional<ChatLink> link = ChatLink::Read(Key());
    ASSERT_TRUE(link && link->hero);
    EXPECT_EQ(link->hero->level, 12);
    EXPECT_EQ(link->hero->fightNum, 900);
    EXPECT_EQ(link->hero->skillLevel, nullptr);
    EXPECT_EQ(link->hero->attr.Get(static_cast<AttributeType>(1)), 100.0f);
}

TEST_F(ShareLinkTest, KeysThatAreNoLinkDoNothing) {
    // The keys break different rules: too few fields, a letter where a number belongs, a count of
    // 99999 with two values behind it, a level of 300, a skill count of 2 with too few fields
    // left, an unknown kind, nothing at all.
    for (const char* key : {"SaveItem,5", "SaveItem,x,200300", "SavePvP", "SavePvP,1a", "SavePass,3",
                            "SaveItem,6,100400,0,1,99999,1,1", "SaveHero,1001,300,0,1,0,A,0,0,1,0,0",
                            "SaveHero,1001,1,0,1,0,A,0,2,1,0,0", "Other,1", ""})
        EXPECT_FALSE(ChatLink::Read(key)) << key;
    ChatClick::Open("SavePass,3");
    EXPECT_TRUE(Tips().empty());
}

TEST_F(ShareLinkTest, TheBattleRecordLinkNamesItsKindAndOpensOnlyWithItsSystem) {
    struct Case {
        int32_t type;
        int32_t text;
    };
    // Types 11 and 214 share one text. The type 3 case runs last, and the checks after the loop
    // read the link it left pending.
    for (Case c : {Case{10, -40983}, Case{11, -40984}, Case{214, -40984}, Case{16, -41043}, Case{17, -41082}, Case{3, -40819}}) {
        store->SavePvP("look [b]here[/b]", "A", "B", 31, c.type);
        EXPECT_EQ(store->saveKey, "<A VS B>(L" + std::to_string(c.text) + ")") << c.type;
    }
    EXPECT_EQ(store->saveData, "[url=SavePvP,31]look here[00FF00]" + store->saveKey + "[-][/url]");
    ChatClick::Open(Key());
    EXPECT_EQ(Tips().back(), "L-20111") << "system 28 is closed below its level";
    EXPECT_TRUE(SentFramesOf(12214).empty());
    // 20 is the first level that passes, so the gate is inclusive. The single frame counted below
    // also shows that the refused click sent none.
    player->level = 20;
    ChatClick::Open(Key());
    const std::vector<sandbox::ReceivedFrame> replay = SentFramesOf(12214);
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(replay[0].Body(), (std::vector<uint8_t>{0, 0, 0, 31}));
}

TEST_F(ShareLinkTest, ATeamLinkJoinsFromItsLevelOn) {
    [[maybe_unused]] eng::Ref<eng::GameObject> chat = ::testsupport::ChatWindow::Make();
    // The window hides itself as it starts, so that frame has to pass before the big form is
    // opened.
    driver.Step();
    GameUIChat::instance()->ButtonOpen(true);
    store->SavePass("join us", 8, 44);
    EXPECT_EQ(store->saveKey, "(L-800 Lv.30)");
    // One below the 30 in template 8: the click gives a tip, sends nothing and leaves the big form
    // open.
    player->level = 29;
    ChatClick::Open(Key());
    EXPECT_EQ(Tips().back(), "L-10010");
    EXPECT_TRUE(SentFramesOf(12102).empty());
    EXPECT_TRUE(GameUIChat::IsBigShown());
    player->level = 30;
    ChatClick::Open(Key());
    EXPECT_FALSE(GameUIChat::IsBigShown()) << "back to the small form";
    const std::vector<sandbox::ReceivedFrame> join = SentFramesOf(12102);
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].Body(), (std::vector<uint8_t>{0, 0, 0, 44}));
}

TEST_F(ShareLinkTest, OtherPlayersTextShowsItsMarkupAsTyped) {
    // An empty [c][/c] pair after the opening bracket keeps the text behind it from being read as
    // a tag, so a typed "[b]" is shown as it stands.
    const std::string lit = "[[c][/c]";
    struct Case {
        const char* what;
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"plain text", "hello", "hello"},
        {"a colour outside a link shows", "[FF0000]red", lit + "FF0000]red"},
        {"a readable link stays, its colours too", "[url=SavePvP,3][00FF00]go[-][/url]", "[url=SavePvP,3][00FF00]go[-][/url]"},
        {"inside a link only colours stay", "[url=SavePvP,3][b]go[/b][/url]", "[url=SavePvP,3]" + lit + "b]go" + lit + "/b][/url]"},
        {"a link of no kind shows", "[url=http://x]x[/url]", lit + "url=http://x]x" + lit + "/url]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatManger::ShownText(c.in), c.out) << c.what;
}

} // namespace
} // namespace Devozaz::test
