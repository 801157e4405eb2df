// The pet list asked for at every entry to the world, answered by the sandbox's game server: the
// reply marks the pets the player owns with their star, quality, level, experience and souls and
// binds them to their heroes; a bad entry is skipped and a reply cut short changes nothing.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/PetPanel.h"

namespace Devozaz::test {
namespace {

// One entry of the reply.
struct Entry {
    int32_t id = 0;
    uint8_t star = 1;
    uint8_t quality = 1;
    uint8_t level = 1;
    int32_t exp = 0;
    int32_t hero = 0;
    std::vector<int32_t> soul;
};

Body Reply(const std::vector<Entry>& entries) {
    Body b(PetPanel::SM_PET_LIST);
    b.Short(static_cast<int16_t>(entries.size()));
    for (const Entry& e : entries) {
        b.Int(e.id).Byte(e.star).Byte(e.quality).Byte(e.level).Int(e.exp).Int(e.hero).Byte(static_cast<uint8_t>(e.soul.size()));
        for (int32_t v : e.soul) b.Int(v);
    }
    return b;
}

class PetListReplyTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::petBaseTemplate, {{501, {{"position", "1,3"}}}, {502, {}}, {503, {}}});
        LoadTable(XmlType::petStarTemplate, {{501, {{"star", "1@2@3"}, {"icon", "a@b@c"}}}, {502, {{"star", "1@2"}}}});
        LoadTable(XmlType::petAttributeTemplate, {{501, {{"quality", "1@2@3"}, {"attribute", "3|100|5@3|200|5@3|300|10"}}}});
        LoadTable(XmlType::petLevelTemplate, {{1, {{"levelupExp", "50"}}}, {2, {{"levelupExp", "60"}}}, {3, {{"levelupExp", "100"}}}});
        LoadTable(XmlType::constantTemplate, {{44, {{"value", "10,20,40,80"}}}, {46, {{"value", "5,10,15,20"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            for (int32_t id : {501, 502, 503}) p.petList.Set(id, std::make_shared<PetData>(id, 1, 1, QualityType::White));
            for (int32_t id : {1901, 1902}) p.heroList.Set(id, std::make_shared<HeroData>(id, 1, 1, 0, 0));
        }));
    }

    // The client asks for the list and the server answers with reply.
    void Ask(Body reply) {
        Answered(PetPanel::CM_PET_LIST, {std::move(reply)}, [this] {
            // Lit from before: no pet here has fragments, so a recount puts it out.
            PetDot()->SetActive(true);
            PetPanel::GetInfo();
        });
    }
    PetData& Pet(int32_t id) { return *player->GetPet(id); }
    std::vector<int32_t> Owned() const { return player->GetHavePet(); }
    eng::GameObject* PetDot() const {
        return testsupport::MainScreenChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red");
    }
    bool RedDotRan() const { return !PetDot()->activeSelf(); }
};

TEST_F(PetListReplyTest, MarksTheListedPetsAndBindsTheirHeroes) {
    // A binding made earlier is kept by an entry that names no hero.
    Pet(502).bindHero = player->GetHero(1902);
    player->GetHero(1902)->bindPet = player->GetPet(502);
    ASSERT_NO_FATAL_FAILURE(Ask(Reply({{501, 2, 3, 3, 20, 1901, {7, 8}}, {502, 1, 1, 1, 0, 0, {}}})));

    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().id, PetPanel::CM_PET_LIST);
    EXPECT_TRUE(sent.front().Body().empty());

    EXPECT_EQ(Owned(), (std::vector<int32_t>{501, 502})) << "503 is not listed and stays not owned";
    const PetData& first = Pet(501);
    EXPECT_EQ(first.star(), 2);
    EXPECT_EQ(first.icon, "b");
    EXPECT_EQ(first.needPartNum, 40) << "owned: the fragments of the next star";
    EXPECT_EQ(first.quality(), QualityType::Blue);
    EXPECT_EQ(first.levelMax, 15);
    EXPECT_EQ(first.level(), 3);
    EXPECT_EQ(first.expMax, 100) << "the need of the level written";
    EXPECT_EQ(first.exp(), 20);
    EXPECT_EQ(first.guardAttr, (AttrDic{{AttributeType::attack, 330}})) << "300 + 10 x level 3, quality's element";
    EXPECT_EQ(first.soul, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(first.bindHero.lock(), player->GetHero(1901));
    EXPECT_EQ(player->GetHero(1901)->bindPet, player->GetPet(501));
    EXPECT_EQ(Pet(502).bindHero.lock(), player->GetHero(1902));
    EXPECT_EQ(player->GetHero(1902)->bindPet, player->GetPet(502));
    EXPECT_EQ(Pet(502).needPartNum, 20);
    EXPECT_FALSE(Pet(503).have);
    EXPECT_EQ(Pet(503).needPartNum, 10) << "not owned: the fragments to obtain it";
    EXPECT_TRUE(RedDotRan());
}

TEST_F(PetListReplyTest, ABadEntryIsSkippedAndTheRestApplied) {
    struct Case {
        const char* name;
        Entry bad;
        std::vector<int32_t> owned; // after the reply
        const char* logged;
    };
    // The entries around the bad one are applied; an unknown hero loses only the binding.
    const Case cases[] = {
        {"pet not in the table", {999, 2, 2, 2, 0, 0, {}}, {501, 503}, "pet 999 is not in the pet table; its entry is skipped"},
        {"hero not in the hero list", {502, 2, 2, 2, 0, 4444, {}}, {501, 502, 503}, "bound to hero 4444, who is not in the hero list; the binding is skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t id : {501, 502, 503}) player->petList.Set(id, std::make_shared<PetData>(id, 1, 1, QualityType::White));
        engineLog.Clear();
        ASSERT_NO_FATAL_FAILURE(Ask(Reply({{501, 2, 2, 2, 0, 0, {}}, c.bad, {503, 2, 2, 2, 0, 0, {}}})));
        EXPECT_EQ(Owned(), c.owned);
        EXPECT_EQ(Pet(501).level(), 2);
        EXPECT_EQ(Pet(503).level(), 2);
        EXPECT_EQ(Pet(502).bindHero.lock(), nullptr);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(RedDotRan()) << "the red dot is recomputed";
        ResetNotBuilt();
    }
    EXPECT_EQ(Pet(502).level(), 2) << "the pet of the unknown hero keeps what was applied";
}

TEST_F(PetListReplyTest, AReplyCutShortChangesNoPet) {
    struct Case {
        const char* name;
        Body reply;
    };
    Case cases[] = {
        {"count beyond the body", Body(PetPanel::SM_PET_LIST).Short(2).Int(501).Byte(2).Byte(2).Byte(2).Int(0).Int(0).Byte(0)},
        {"souls beyond the body", Body(PetPanel::SM_PET_LIST).Short(1).Int(501).Byte(2).Byte(2).Byte(2).Int(0).Int(0).Byte(3).Int(7)},
        // The second entry would read its last bytes from past the end of the body.
        {"last entry cut", Body(PetPanel::SM_PET_LIST)
                               .Short(2).Int(501).Byte(2).Byte(2).Byte(2).Int(0).Int(0).Byte(1).Int(7)
                               .Int(502).Byte(2).Byte(2).Byte(2).Int(0).Int(0)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(c.reply)));
        EXPECT_TRUE(Owned().empty());
        EXPECT_EQ(Pet(501).star(), 1);
        EXPECT_FALSE(RedDotRan());
    }
    // The connection goes on: the next list is read.
    ASSERT_NO_FATAL_FAILURE(Ask(Reply({{502, 2, 2, 2, 0, 0, {}}})));
    EXPECT_EQ(Owned(), (std::vector<int32_t>{502}));
}

TEST_F(PetListReplyTest, ACountOfNoneOrLessChangesNoPetAndStillRecountsTheRedDot) {
    for (int16_t count : {0, -1}) {
        SCOPED_TRACE(count);
        ASSERT_NO_FATAL_FAILURE(Ask(Body(PetPanel::SM_PET_LIST).Short(count).Int(501).Byte(2).Byte(2).Byte(2).Int(0).Int(0).Byte(0)));
        EXPECT_TRUE(Owned().empty());
        EXPECT_TRUE(RedDotRan());
        ResetNotBuilt();
    }
}

} // namespace
} // namespace Devozaz::test
