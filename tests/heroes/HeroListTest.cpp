// The hero list the server sends at entering the world (20003, asked for with 10006): the owned
// heroes and their progress, the main hero sent under the role's own template, and replies that
// name a hero the player does not have or do not read.
#include "tests/campaign/PushFixture.h"

#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/login/GameUILogin.h"
#include "src/login/LoginData.h"

#include <map>

namespace Devozaz::test {
namespace {

constexpr int32_t Main = 1901; // the role's own hero
constexpr int32_t Guard = 1001, Archer = 1002, Monk = 1003;
constexpr int32_t Sword = 501, Helmet = 502; // bag items by instance id

// One entry of the reply, field by field.
struct Entry {
    int32_t id = 0;
    uint8_t level = 1;
    int32_t exp = 0;
    uint8_t star = 1, wake = 0;
    int32_t skillOne = 1, skillTwo = 1, bigSkill = 1, awakeSkill = 0;
    std::vector<int32_t> equip = std::vector<int32_t>(6, 0); // Weapon, Body, Head, Accessory, Badge, Contract
    std::vector<std::pair<uint8_t, int32_t>> stones;         // position (1-based), star stone
    uint8_t trial = 0;
    std::vector<uint8_t> boxes;
    int32_t build1 = 0, build2 = 0, assistOne = 0, assistTwo = 0;
};

void Write(Body& b, const Entry& e) {
    b.Int(e.id).Byte(e.level).Int(e.exp).Byte(e.star).Byte(e.wake);
    b.Int(e.skillOne).Int(e.skillTwo).Int(e.bigSkill).Int(e.awakeSkill);
    for (int32_t fid : e.equip) b.Int(fid);
    b.Byte(static_cast<uint8_t>(e.stones.size()));
    for (const auto& [position, stone] : e.stones) b.Byte(position).Int(stone);
    b.Byte(e.trial).Byte(static_cast<uint8_t>(e.boxes.size()));
    for (uint8_t box : e.boxes) b.Byte(box);
    b.Int(e.build1).Int(e.build2).Int(e.assistOne).Int(e.assistTwo);
}

Body List(const std::vector<Entry>& entries) {
    Body b(GameUIHero::SM_HERO_LIST);
    b.Byte(static_cast<uint8_t>(entries.size()));
    for (const Entry& e : entries) Write(b, e);
    return b;
}

// The main hero at level 12 wearing two bag items and one id the bag lacks, with two star
// stones, two opened trial boxes, two buildings and an assistant; the archer (one general skill)
// at level 7 and trial level 3, assisted by the monk.
Entry MainEntry() {
    Entry e;
    e.id = Main;
    e.level = 12;
    e.exp = 340;
    e.star = 3;
    e.wake = 2;
    e.skillOne = 4;
    e.skillTwo = 5;
    e.bigSkill = 6;
    e.awakeSkill = 7;
    e.equip = {Sword, 0, Helmet, 999, 0, 0};
    e.stones = {{1, 4001}, {3, 4003}};
    e.trial = 2;
    e.boxes = {1, 3};
    e.build1 = 11;
    e.build2 = 12;
    e.assistOne = Guard;
    return e;
}

Entry ArcherEntry() {
    Entry e;
    e.id = Archer;
    e.level = 7;
    e.exp = 5;
    e.star = 2;
    e.skillOne = 9;
    e.skillTwo = 8; // read, and no skill takes it
    e.bigSkill = 3;
    e.trial = 3; // right behind the star-stone count of 0
    e.assistTwo = Monk;
    return e;
}

class HeroListTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "1900,1901"}}}});
        LoadTable(XmlType::heroBaseTemplate,
                  {{Guard, {{"quality", "3"}, {"country", "1"}, {"name_i18n", "-1001"}, {"generalSkill", "11,12"}}},
                   {Archer, {{"quality", "4"}, {"country", "2"}, {"name_i18n", "-1002"}, {"generalSkill", "21"}}},
                   {Monk, {{"quality", "2"}, {"country", "3"}, {"name_i18n", "-1003"}}},
                   {1900, {{"quality", "5"}, {"country", "1"}}},
                   {Main, {{"quality", "5"}, {"country", "2"}, {"name_i18n", "-1901"}, {"generalSkill", "31,32,33"}}}});
        LoadTable(XmlType::heroExpTemplate, {{1, {{"needExp", "10"}}}, {7, {{"needExp", "70"}}}});
        LoadTable(XmlType::playerExpTemplate, {{1, {{"needExp", "100"}}}, {12, {{"needExp", "1200"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{100001, {{"equip_eType", "1"}, {"icon", "sword"}}},
                                                   {100003, {{"equip_eType", "3"}, {"icon", "helmet"}}}});
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-1002, "Archer"}, {-1901, "Knight"}});
        HeroBase::ReadStaticData();
        GameUILogin::saveServer = std::make_shared<ServerData>();
        Build();
    }
    // A fresh record of the role, with two equipment items in the bag.
    void Build() {
        player = NewPlayer();
        // The enter-world record: Ann, hero 1901, fashion 7, 8, 9, country 4.
        Body enter(20002);
        enter.Int(77).Str("Ann").Byte(12).Int(0).Int(Main).Int(0).Byte(0).Long(1700000000123).Byte(0);
        enter.Str("acc-1").Int(7).Int(8).Int(9).Int(0).Str("conn-1").Long(1600000000456).Byte(4);
        player->SetData(*enter.Parse());
        for (auto [fid, rid] : {std::pair{Sword, 100001}, std::pair{Helmet, 100003}})
            player->AddBackItem(std::make_shared<ItemData>(fid, rid, 1));
    }

    // The reply reaches its handler as the request's own.
    void Answer(Body body) {
        net->AddEvent(GameUIHero::SM_HERO_LIST, eng::Handler(&GameUIHero::Net20003_CallBack));
        Deliver(GameUIHero::SM_HERO_LIST, std::move(body));
    }

    HeroData& Hero(int32_t id) { return *player->GetHero(id); }
    std::map<int32_t, int32_t> Assists() const {
        std::map<int32_t, int32_t> out;
        for (const auto& [assistant, hero] : player->allAssistHero) out[assistant] = hero ? hero->rid : 0;
        return out;
    }

    std::shared_ptr<PlayerData> player;
};

// At entering the world the client asks for the list through the connection and applies the
// reply it gets.
TEST_F(HeroListTest, TheRequestsReplyMarksTheHeroesOwnedAndFillsTheirProgress) {
    testsupport::LoopbackGame game;
    std::string error;
    ASSERT_TRUE(game.Connect(&error)) << error;
    game.Server().SetReply(GameUIHero::CM_HERO_LIST, {Written(List({MainEntry(), ArcherEntry()}))});
    GameUIHero::GetInfo();
    std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
    ASSERT_EQ(frames.size(), 1u) << error;
    EXPECT_EQ(frames[0].id, GameUIHero::CM_HERO_LIST);
    EXPECT_TRUE(frames[0].Body().empty());
    ASSERT_TRUE(testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait));
    EXPECT_FALSE(net->HasEvent(GameUIHero::SM_HERO_LIST)) << "the handler took itself off";

    HeroData& main = Hero(Main);
    EXPECT_EQ(player->heroData, player->GetHero(Main));
    EXPECT_TRUE(main.have);
    EXPECT_EQ(main.level, 12);
    EXPECT_EQ(main.expMax, 1200) << "the main hero's cap comes from the team levels";
    EXPECT_EQ(main.exp, 340);
    EXPECT_EQ(main.star, 3);
    EXPECT_EQ(main.wakeLv, 2);
    EXPECT_EQ(*main.skillLevel, (std::vector<int32_t>{4, 5, 1}));
    EXPECT_EQ(main.bigSkillLevel, 6);
    EXPECT_EQ(main.awakeSkillLevel, 7);
    EXPECT_EQ(main.country, CountryType(4)) << "the player's country, not the table's";
    EXPECT_EQ(std::vector<int32_t>({main.weaponID, main.bodyID, main.wingID}), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(main.name, "[FFA500]Ann[-]");
    ASSERT_EQ(main.equipList.size(), 2u) << "the id the bag lacks leaves its part empty";
    EXPECT_EQ(main.GetPartEquip(EquipPart::Weapon), player->GetItemByFid(Sword));
    EXPECT_EQ(main.GetPartEquip(EquipPart::Head), player->GetItemByFid(Helmet));
    EXPECT_EQ(player->GetItemByFid(Sword)->heroTempID, Main);
    EXPECT_TRUE(Logged("error fId:999"));
    ASSERT_EQ(main.stoneList.size(), 2u);
    EXPECT_EQ(*main.stoneList.Find(0), 4001);
    EXPECT_EQ(*main.stoneList.Find(2), 4003);
    EXPECT_EQ(main.trailLevel, 2);
    EXPECT_EQ(main.trailBag, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(std::vector<int32_t>({main.build1, main.build2}), (std::vector<int32_t>{11, 12}));

    HeroData& archer = Hero(Archer);
    EXPECT_TRUE(archer.have);
    EXPECT_EQ(archer.level, 7);
    EXPECT_EQ(archer.expMax, 70);
    EXPECT_EQ(archer.exp, 5);
    EXPECT_EQ(archer.star, 2);
    EXPECT_EQ(*archer.skillLevel, std::vector<int32_t>{9}) << "a single general skill takes the first field";
    EXPECT_EQ(archer.bigSkillLevel, 3);
    EXPECT_EQ(archer.country, CountryType(2));
    EXPECT_EQ(archer.name, "[FF40FF]Archer[-]");
    EXPECT_TRUE(archer.stoneList.empty());
    EXPECT_EQ(archer.trailLevel, 3) << "no star stones: the next byte is the trial level";
    EXPECT_TRUE(archer.trailBag.empty());

    EXPECT_FALSE(Hero(Guard).have) << "a hero the list does not name stays unowned";
    EXPECT_EQ(Hero(Guard).level, 1);
    EXPECT_EQ(Assists(), (std::map<int32_t, int32_t>{{Guard, Main}, {Monk, Archer}}));
}

// The list names each hero afresh: the role's own hero by the role's name as it stands now (a
// role renamed since its heroes were made), any other by its template's name.
TEST_F(HeroListTest, TheListRenamesTheHeroesItNames) {
    player->name = "Bea";
    Hero(Archer).name = "stale";
    Hero(Guard).name = "unlisted";
    Answer(List({MainEntry(), ArcherEntry()}));
    EXPECT_EQ(Hero(Main).name, "[FFA500]Bea[-]");
    EXPECT_EQ(Hero(Archer).name, "[FF40FF]Archer[-]");
    EXPECT_EQ(Hero(Guard).name, "unlisted") << "a hero the list does not name keeps its name";
}

// The player wears a suit: the entry sent under the role's own template fills the suit's hero,
// which becomes the main hero with the player's country, fashion and name.
TEST_F(HeroListTest, WithASuitWornTheRolesEntryFillsTheSuitsHero) {
    constexpr int32_t SuitHero = 1951;
    LoadTable(XmlType::suitTemplate, {{5, {{"heroId", "1901@1951"}}}});
    LoadTable(XmlType::heroBaseTemplate,
              {{Guard, {{"quality", "3"}, {"country", "1"}, {"name_i18n", "-1001"}, {"generalSkill", "11,12"}}},
               {Main, {{"quality", "5"}, {"country", "2"}, {"name_i18n", "-1901"}, {"generalSkill", "31,32,33"}}},
               {SuitHero, {{"quality", "4"}, {"country", "3"}, {"name_i18n", "-1951"}, {"generalSkill", "41,42"}}}});
    player->suitId = 5;
    player->suitStarLv = 1;
    ASSERT_EQ(player->rid(), SuitHero);
    player->heroList.Set(SuitHero, std::make_shared<HeroData>(SuitHero, 1, 1, 0, 0));
    Answer(List({MainEntry()}));
    HeroData& suit = Hero(SuitHero);
    EXPECT_EQ(player->heroData, player->GetHero(SuitHero));
    EXPECT_TRUE(suit.have);
    EXPECT_EQ(suit.level, 12);
    EXPECT_EQ(*suit.skillLevel, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(suit.country, CountryType(4));
    EXPECT_EQ(std::vector<int32_t>({suit.weaponID, suit.bodyID, suit.wingID}), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(suit.name, "[FF40FF]Ann[-]") << "the player's name in the suit hero's quality";
    EXPECT_EQ(player->GetItemByFid(Sword)->heroTempID, SuitHero);
    EXPECT_FALSE(Hero(Main).have);
}

// The body bytes of a reply, and a reply made of body bytes.
std::vector<uint8_t> BytesOf(Body b) {
    std::shared_ptr<ReceiveParse> rp = b.Parse();
    return {rp->receiveSave.begin() + ReceiveParse::HeaderSize, rp->receiveSave.begin() + rp->length};
}
Body FromBytes(const std::vector<uint8_t>& bytes) {
    Body b(GameUIHero::SM_HERO_LIST);
    for (uint8_t v : bytes) b.Raw({v});
    return b;
}

// A reply that names a hero the player does not have, or that does not read, leaves a record
// the client can go on with: an unknown hero's entry is read to its end and skipped, the entries
// around it stand and the assistants are mapped again; a reply that does not read changes no hero
// at all.
TEST_F(HeroListTest, UnknownHeroesAndRepliesThatDoNotRead) {
    Entry unknown = ArcherEntry();
    unknown.id = 7777;
    Entry guard = ArcherEntry();
    guard.id = Guard;
    std::vector<uint8_t> two = BytesOf(List({MainEntry(), ArcherEntry()}));
    std::vector<uint8_t> overCount = two;
    overCount[0] = 3;
    // The archer's last field (its second assistant) missing: it would read as 0 from the
    // frame's zero tail.
    std::vector<uint8_t> cut(two.begin(), two.end() - 4);
    Entry stoned = ArcherEntry();
    stoned.stones = {{1, 4001}};
    std::vector<uint8_t> stones = BytesOf(List({stoned}));
    stones[1 + 51] = 200; // the star-stone count: five bytes each do not fit
    Entry boxed = ArcherEntry();
    boxed.boxes = {1};
    std::vector<uint8_t> boxes = BytesOf(List({boxed}));
    boxes[1 + 53] = 40; // the opened-box count, past what is left

    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        std::vector<int32_t> owned;
        const char* logged;
        bool rebuilt = false; // the assistant map
    };
    const Case cases[] = {
        {"an unknown hero is skipped", BytesOf(List({ArcherEntry(), unknown, guard})), {Guard, Archer},
         "hero list: hero 7777 is not one of the player's; its entry is skipped", true},
        {"more entries announced than the body holds", overCount, {}, "hero list refused, no hero changed: count 3"},
        {"the last entry cut short", cut, {}, "hero list refused, no hero changed: the list runs past the body"},
        {"more star stones than the body holds", stones, {}, "hero list refused, no hero changed: count 200"},
        {"more opened boxes than the body holds", boxes, {}, "hero list refused, no hero changed: count 40"},
    };
    for (const Case& c : cases) {
        Build();
        player->allAssistHero.Set(5555, player->GetHero(Monk)); // gone once the map is rebuilt
        engineLog.Clear();
        Answer(FromBytes(c.body));
        std::vector<int32_t> owned;
        for (const auto& [id, hero] : player->heroList)
            if (hero && hero->have) owned.push_back(id);
        EXPECT_EQ(owned, c.owned) << c.name;
        EXPECT_EQ(player->allAssistHero.Find(5555) == nullptr, c.rebuilt) << c.name << ": the assistant map";
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        if (c.owned.empty()) {
            EXPECT_EQ(player->heroData, nullptr) << c.name;
            EXPECT_EQ(Hero(Archer).level, 1) << c.name;
            EXPECT_TRUE(Hero(Main).stoneList.empty()) << c.name;
            EXPECT_EQ(player->GetItemByFid(Sword)->heroTempID, 0) << c.name;
        } else {
            EXPECT_EQ(Hero(Archer).level, 7) << c.name;
            EXPECT_EQ(Hero(Guard).level, 7) << c.name << ": the entry behind the unknown hero is read";
            EXPECT_EQ(Hero(Guard).assistantHeroTwo, Monk) << c.name;
        }
    }
}

} // namespace
} // namespace Devozaz::test
