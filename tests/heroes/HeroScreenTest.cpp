// The hero screen against the sandbox's game server: what it shows of the player's heroes, the
// pet binding and its acknowledgement, and the bond rows.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "src/app/UIManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/heroes/CombinatItem.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroSkillPage.h"
#include "src/heroes/HeroUpPage.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/net/NetData.h"
#include "tests/heroes/HeroesWorld.h"
#include "tests/support/HexText.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

using ::testsupport::Hex;

using namespace heroes;

// Opens the GameUIHero window over a player who has entered the test world, calls the handlers its
// buttons use, and checks the labels, the player's data and the messages sent. ButtonOpen picks
// the hero and the page: 0 attributes, 1 skills, 2 star-up, 3 bonds. Sent takes the requests made
// so far and Answered supplies the replies to the request made inside its action, so a test can
// check both directions. The derived fixtures run this set-up first and then load the tables their
// own page needs.
class HeroScreenTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}, {"prefab", "hero10001"}, {"generalSkill", "20003,30001"}}},
                                              {Guard, {{"quality", "4"}, {"prefab", "hero10002"}, {"build", "1"}}},
                                              {Archer, {{"quality", "3"}, {"prefab", "hero10004"}}},
                                              {Mage, {{"quality", "3"}, {"prefab", "hero10004"}}},
                                              {Stranger, {{"quality", "5"}}}});
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}});
        // Guard's "build" names this row. Its combinatStarId leads to the tier row below, where
        // the star entries 1, 3 and 5 pair by position with the attribute entries 100, 200 and
        // 300.
        LoadTable(XmlType::heroBuildTemplate, {{1, {{"type", "1"}, {"arg", "10002|10003"}, {"combinatStarId", "1"}, {"name_i18n", "-50550"}}}});
        LoadTable(XmlType::heroCombinatStar, {{1, {{"star", "1@3@5"}, {"attribute", "3|100@3|200@3|300"}}}});
        SetLanguageTexts({{-50550, "Brothers"}, {-20156, "no pet"}, {-41552, "no next"}});
        // Reads the tables loaded above, so it has to come after them and before the heroes are
        // created.
        HeroBase::ReadStaticData();
        GameUIHero::RegisterTemplate();
        // Me and Archer stand in the line-up, Archer in its first place. This is what the expected
        // order of the hero list rests on.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { heroes::GiveTheHeroes(p, {Archer, 0, Me, 0, 0, 0}); }));
        screen = eng::Templates::Instantiate(GameUIHero::TemplateName);
        driver.Step();
        ASSERT_NE(GameUIHero::instance(), nullptr);
    }
    void TearDown() override {
        // The window goes before the world it shows. The null test covers a set-up that stopped
        // before the window was created.
        if (screen) eng::Object::DestroyImmediate(screen.Get());
        FeatureTest::TearDown();
    }
    GameUIHero& W() { return *GameUIHero::instance(); }
    const eng::GameObject* Child(const std::string& path) const { return screen->FindChild(path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(screen.Get(), path); }
    // Names the visible cells in list order. Empty and inactive entries are skipped, so cells that
    // are kept but hidden do not count as shown heroes.
    std::vector<std::string> ListShown() const {
        std::vector<std::string> out;
        for (const auto& cell : W().list)
            if (cell && cell->activeSelf()) out.push_back(cell->name());
        return out;
    }
    GameUIHero& W() const { return *GameUIHero::instance(); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(screen.Get(), path); }
    // Puts a new item with its own fid in the bag and returns the handle, so a test can later
    // change the count, read the id or check what is left.
    std::shared_ptr<ItemData> Give(int32_t rid, int32_t count) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, count);
        player->AddBackItem(item);
        return item;
    }
    int32_t nextFid = 900;
    eng::Ref<eng::GameObject> screen;
};

TEST_F(HeroScreenTest, OpeningShowsTheMainHeroApartAndTheLineUpFirst) {
    GameUIHero::ButtonOpen(nullptr, 0);
    ASSERT_TRUE(W().IsShow());
    EXPECT_EQ(W().data, player->heroData) << "no hero given: the main hero";
    // Archer leads because he is in the line-up, ahead of Guard and Mage. The main hero is left
    // out of the list and is expected in the separate hero cell instead.
    EXPECT_EQ(ListShown(), (std::vector<std::string>{std::to_string(Archer), std::to_string(Guard), std::to_string(Mage)}));
    EXPECT_EQ(W().hero->hd, player->heroData);
    EXPECT_TRUE(Shown("Middle/ButtonTitle"));
    EXPECT_TRUE(Shown("Middle/ButtonFasion"));
    // Another hero hides the main hero's own buttons.
    GameUIHero::ButtonOpen(player->GetHero(Guard), 3);
    EXPECT_FALSE(Shown("Middle/ButtonTitle"));
    EXPECT_FALSE(Shown("Middle/ButtonFasion"));
    EXPECT_TRUE(Shown("Right/RootTeam"));
    // The first call opened page 0; opening page 3 must also hide that page.
    EXPECT_FALSE(Shown("Right/RootAttr"));
}

// The picker's cell of pet rid, as a tap on it binds.
TEST_F(HeroScreenTest, BindingAPetMovesItBetweenHeroesOnTheAcknowledgement) {
    constexpr int32_t P = 40001, Q = 40002, Free = 40003;
    // Each row describes the state before the tap (shownHasQ for Guard, chosenWornByArcher for
    // Archer), then the pet sent and the bindings expected afterwards.
    struct Case {
        const char* what;
        int32_t chosen;
        bool shownHasQ;
        bool chosenWornByArcher;
        int32_t sentPet;          // the pet field of 10201
        int32_t guardPet;         // after the acknowledgement, 0 none
        int32_t archerPet;
        bool qFree;
    };
    // In the swap, Guard has Q and Archer has P; choosing P sends P, leaves P with Guard and hands
    // Q to Archer. Choosing the pet Guard already has sends 0, which unbinds it.
    const Case cases[] = {
        {"its own pet unbinds", Q, true, false, 0, 0, 0, true},
        {"another hero's pet swaps", P, true, true, P, P, Q, false},
        {"another hero's pet, none to give back", P, false, true, P, P, 0, true},
        {"a free pet releases the old one", Free, true, false, Free, Free, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pets are built anew for each row and both heroes are unbound below, because the
        // heroes themselves live on from row to row and would carry over the last binding.
        player->petList.clear();
        for (int32_t id : {P, Q, Free}) {
            auto pet = std::make_shared<PetData>(id, 1, 1, QualityType::White);
            pet->have = true;
            player->petList.Set(id, pet);
        }
        auto guard = player->GetHero(Guard), archer = player->GetHero(Archer);
        guard->bindPet.reset();
        archer->bindPet.reset();
        // A binding has two ends, the hero's pet and the pet's hero. Both must be set, or the
        // picker and the later checks would work from a half-made pair.
        auto bind = [](const std::shared_ptr<HeroData>& h, const std::shared_ptr<PetData>& p) {
            h->bindPet = p;
            p->bindHero = h;
        };
        if (c.shownHasQ) bind(guard, player->GetPet(Q));
        if (c.chosenWornByArcher) bind(archer, player->GetPet(c.chosen));
        GameUIHero::ButtonOpen(guard, 0);
        W().OpenPetChoose();
        ASSERT_TRUE(Shown("Pet"));
        eng::GameObject* cell = screen->FindChild("Pet/Panel/Grid/" + std::to_string(c.chosen));
        ASSERT_NE(cell, nullptr);
        // Taking the messages here drops older ones, so the check below sees only what this tap
        // sends.
        Sent(GameUIHero::CM_HERO_PET);
        ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_HERO_PET, {Body(30001)}, [&] { W().EquipPet(cell); }));
        EXPECT_EQ(Sent(GameUIHero::CM_HERO_PET), (std::vector<std::string>{Hex({Guard, c.sentPet})}));
        EXPECT_EQ(guard->bindPet ? guard->bindPet->rid : 0, c.guardPet);
        EXPECT_EQ(archer->bindPet ? archer->bindPet->rid : 0, c.archerPet);
        // Q's own end of the binding is checked too; a hero that let go of Q while Q still pointed
        // at him would pass the two checks above.
        EXPECT_EQ(player->GetPet(Q)->bindHero.expired(), c.qFree);
        EXPECT_FALSE(Shown("Pet")) << "the picker closes";
        W().ButtonClose();
    }
    // A refused binding changes nothing.
    auto guard = player->GetHero(Guard);
    // The last row left Guard with Free. Free is released and Q is bound to Guard at both ends, so
    // the refusal has a binding to preserve and a free pet to decline.
    player->GetPet(Free)->bindHero.reset();
    guard->bindPet = player->GetPet(Q);
    player->GetPet(Q)->bindHero = guard;
    GameUIHero::ButtonOpen(guard, 0);
    W().OpenPetChoose();
    eng::GameObject* free = screen->FindChild("Pet/Panel/Grid/" + std::to_string(Free));
    ASSERT_NE(free, nullptr);
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_HERO_PET, {Body(20000).Short(1).Short(30001)}, [&] { W().EquipPet(free); }));
    EXPECT_EQ(guard->bindPet, player->GetPet(Q));
    EXPECT_TRUE(player->GetPet(Free)->bindHero.expired());
    W().ButtonClose();
    // Nobody's pet to choose: the tip, and the picker stays closed.
    player->petList.clear();
    // Clearing the list does not clear the hero's own pointer, which would still hold a pet.
    player->GetHero(Guard)->bindPet.reset();
    GameUIHero::ButtonOpen(player->GetHero(Guard), 0);
    TakeTips();
    W().OpenPetChoose();
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"no pet"}));
    EXPECT_FALSE(Shown("Pet"));
}

// Follows one press from request to reply, then takes the reasons a press or the panel is turned
// down one at a time: the interval, the running effect, the empty bag and the player's level.
TEST_F(HeroScreenTest, FeedingSendsOnePressPer0_3SecondsAndAppliesTheResult) {
    // Constant 100 lists the two foods in the order of the grid: child 0 is 200011 and child 1 is
    // 200012.
    LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {100, {{"value", "200011,200012"}}}});
    LoadTable(XmlType::itemTemplate, {{200011, {{"type", "2"}, {"amount", "999"}}}, {200012, {{"type", "2"}, {"amount", "999"}}}});
    SetLanguageTexts({{-10024, "too high"}, {-10031, "none left"}});
    player->level = 10;
    auto guard = player->GetHero(Guard);
    // A single potion, so one successful feeding uses up the stock and the mask must appear on its
    // cell.
    const std::shared_ptr<ItemData> potion = Give(200011, 1);
    GameUIHero::ButtonOpen(guard, 0);
    One_HeroAttr& attr = *W().rootAttr;
    attr.ButtonUp();
    ASSERT_TRUE(Shown("Right/RootAttr/RootEat"));
    eng::GameObject* first = screen->FindChild("Right/RootAttr/RootEat/Grid/0");
    EXPECT_TRUE(Shown("Right/RootAttr/RootEat/Grid/1/Mask")) << "no item of the second kind";
    EXPECT_FALSE(Shown("Right/RootAttr/RootEat/Grid/0/Mask"));
    Sent(HeroDataManager::CM_HERO_LV_UP);
    // Two presses without a clock advance between them must give one request. The level 4 and the
    // 30 experience checked below are the values in the first reply body.
    ASSERT_NO_FATAL_FAILURE(Answered(HeroDataManager::CM_HERO_LV_UP,
                                     {Body(20005).Int(Guard).Int(4).Int(potion->id).Int(0).Int(30), Body(20004)}, [&] {
                                         attr.ButtonEatDown(first);
                                         attr.ButtonEatDown(first); // within 0.3 s
                                     }));
    // The item's id comes before the hero's in the request. It is the fid of this stack, not the
    // item's rid 200011.
    EXPECT_EQ(Sent(HeroDataManager::CM_HERO_LV_UP), (std::vector<std::string>{Hex({potion->id, Guard})}));
    EXPECT_EQ(guard->level, 4);
    EXPECT_EQ(guard->exp, 30);
    EXPECT_EQ(player->GetItemByRid(200011), nullptr) << "the last one spent";
    EXPECT_TRUE(Shown("Right/RootAttr/RootEat/Grid/0/Mask"));
    // While the level-up effect shows, and with nothing left, nothing is sent.
    driver.Advance(0.4f);
    // The 0.4 seconds have outlasted the 0.3-second limit and the next line adds potions, so only
    // the visible effect can be what stops the following press.
    ASSERT_TRUE(Shown("Right/RootAttr/LvUpEffect"));
    Give(200011, 2);
    attr.ButtonEatDown(first);
    EXPECT_TRUE(Sent(HeroDataManager::CM_HERO_LV_UP).empty());
    attr.HideLvUpEffect();
    // The effect has been hidden just before, which leaves the empty bag as the reason for the
    // refusal.
    player->backItemList.clear();
    TakeTips();
    attr.ButtonEatDown(first);
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"none left"}));
    EXPECT_TRUE(Sent(HeroDataManager::CM_HERO_LV_UP).empty());
    // A hero at the player's level (equal included) cannot open the panel.
    attr.ButtonEatClose();
    // Equal levels, 10 and 10, are the edge of the rule: the hero must be strictly below the
    // player to be fed.
    guard->level = player->level;
    attr.ButtonUp();
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"too high"}));
    EXPECT_FALSE(Shown("Right/RootAttr/RootEat"));
}

// Adds the costs, growth rows and result popup that a star-up needs. Its tables are loaded after
// the base set-up, whose rows for the same tables lack them.
class HeroStarUpTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}, {"prefab", "hero10001"}}},
                                              {Guard, {{"quality", "4"}, {"itemId", "200102"}, {"generalSkill", "20003,30001"}}}});
        // Guard has growth entries for stars 1 to 3, and 3 is the top star in the test below.
        LoadTable(XmlType::heroAttributeGrowTemplate,
                  {{Guard, {{"starLv", "1@2@3"}, {"attackGrow", "9@10@11"}, {"hpGrow", "80@96@112"},
                            {"phyDefenseGrow", "5@6@7"}, {"magicDefenseGrow", "4@5@6"}}}});
        // The star is the zero-based index into constant 2: star 1 costs 10 fragments and star 2
        // costs 20. Constant 153 starts with the item, so its amounts follow from index 1: none at
        // star 1, 5 at star 2.
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {2, {{"value", "5,10,20,40"}}},
                                              {153, {{"value", "200005,0,5"}}}, {14, {{"value", "2,3,4"}}}});
        SetLanguageTexts({{-20056, "few fragments"}, {-20118, "no material"}, {-40793, "star raised"}});
        ValueToolAttr::InitValue(); // the unlock stars: 1, then 2, 3, 4 of constant 14
        // The base set-up created this hero when his row had no itemId, so the fragment rid is set
        // on the object by hand.
        player->GetHero(Guard)->partID = 200102;
        // One general skill: star 3 unlocks the second, which the hero has not.
        player->GetHero(Guard)->skillID = {20003};
        up = eng::Templates::Instantiate(GameUIHeroUp::TemplateName);
        driver.Step();
    }
    void TearDown() override {
        if (up) eng::Object::DestroyImmediate(up.Get());
        HeroScreenTest::TearDown();
    }
    eng::Ref<eng::GameObject> up;
};

// Presses the button with too few fragments, then with too little material, then with both costs
// met. The first two must stop at a tip without a request; only the acknowledgement changes the
// star and the bag.
TEST_F(HeroStarUpTest, TheCostsGateTheRequestAndTheAcknowledgementRaisesTheStar) {
    auto guard = player->GetHero(Guard);
    auto fragments = Give(200102, 3);
    GameUIHero::ButtonOpen(guard, 2);
    // The 3 fragments held are wrapped in a colour tag because they fall short of the 10 that star
    // 1 asks for.
    EXPECT_EQ(Text("Right/RootUp/Part/0/num"), "[FF0000]3[-]/10");
    EXPECT_FALSE(Shown("Right/RootUp/Part/1")) << "star 1 asks no material";
    TakeTips();
    W().rootUp->ButtonUp();
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"few fragments"}));
    // Star 2: 20 fragments and 5 stones.
    guard->star = 2;
    fragments->num = 20;
    // The star and the count were written straight to the data, so the page is set up again before
    // the press.
    W().rootUp->Init(guard);
    W().rootUp->ButtonUp();
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"no material"}));
    EXPECT_TRUE(Sent(One_HeroUp::CM_HERO_STAR).empty());
    // Two more stones than the cost of 5, so the remainder of 2 shows the exact amount taken. The
    // 20 fragments are spent completely, and their stack must leave the bag.
    auto stones = Give(200005, 7);
    ASSERT_NO_FATAL_FAILURE(Answered(One_HeroUp::CM_HERO_STAR, {Body(30001)}, [&] { W().rootUp->ButtonUp(); }));
    EXPECT_EQ(Sent(One_HeroUp::CM_HERO_STAR), (std::vector<std::string>{Hex({Guard})}));
    EXPECT_EQ(guard->star, 3);
    EXPECT_EQ(player->GetItemByRid(200102), nullptr);
    EXPECT_EQ(stones->num, 2);
    ASSERT_TRUE(GameUIHeroUp::instance()->IsShow());
    EXPECT_EQ(up->FindChild("Title/Label")->GetComponent<eng::ui::Label>()->text(), "star raised");
    // The star objects count from zero: 1 lit and 2 dark means two stars, the value before the
    // rise.
    EXPECT_TRUE(up->FindChild("Up/Left/Star/1")->activeSelf()) << "the old star";
    EXPECT_FALSE(up->FindChild("Up/Left/Star/2")->activeSelf());
    // The top star: shown twice, the button disabled.
    EXPECT_EQ(Text("Right/RootUp/CurLv"), "3");
    EXPECT_EQ(Text("Right/RootUp/NextLv"), "3");
    EXPECT_FALSE(screen->FindChild("Right/RootUp/ButtonUp")->GetComponent<eng::ui::Button>()->isEnabled());
    // Star 3 unlocks the second general skill, which Guard has not: the popup announces none, and
    // the rest of the acknowledgement's work was done.
    EXPECT_FALSE(up->FindChild("Skill")->activeSelf());
    EXPECT_FALSE(guard->UpRed) << "the red dots were recomputed at the top star";
}

// Sets up a hero with two general skills, a slay skill and an awakening skill, a price table, and
// the message box that the one-key upgrade asks through.
class HeroSkillTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}},
                                              {Guard, {{"quality", "4"}, {"generalSkill", "20003,20004"}, {"slaySkill", "50001"}, {"awakeSkill", "30004"}}}});
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {14, {{"value", "2,3"}}}, {176, {{"value", "200004"}}}});
        std::vector<TableRow> prices;
        // A row's price is 100 * (l - 4), so rows 5, 6 and 7 cost 100, 200 and 300. A wrong row
        // therefore shows up as a wrong price. The awakening skill needs 3 items at every level.
        for (int32_t l = 1; l <= 12; ++l)
            prices.push_back({l, {{"skillPrice", std::to_string(100 * (l - 4))}, {"slayPrice", "10"}, {"awakePrice", "10"},
                                  {"awakeItemNum", "3"}, {"awakeChip", "0"}}});
        LoadTable(XmlType::skillLearnTemplate, prices);
        SetLanguageTexts({{-20055, "locked"}, {-10136, "hero level"}, {-10012, "gold"}, {-41139, "items"},
                          {-40979, "to {0} for {1}"}, {-20129, "ask"}});
        GameUIMessageBox::RegisterTemplate();
        boxes = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        driver.Step();
        // Replaces the hero in the player's list and keeps the same object in the fixture, so
        // changes made through guard are seen by the page and by the reply handler.
        guard = std::make_shared<HeroData>(Guard, 20, 2, 0, 0);
        guard->have = true;
        *guard->skillLevel = {5, 1};
        guard->awakeSkillLevel = 1;
        player->heroList.Set(Guard, guard);
        player->SetRes(ResType::Gold, 600, false);
    }
    void TearDown() override {
        if (boxes) eng::Object::DestroyImmediate(boxes.Get());
        HeroScreenTest::TearDown();
    }
    // Opens the skill page and selects toggle 1, the first general skill, which stands at level 5.
    One_HeroSkill& Page() {
        GameUIHero::ButtonOpen(guard, 1);
        One_HeroSkill& page = *W().rootSkill;
        page.toggle[1]->Set(true);
        return page;
    }
    std::shared_ptr<HeroData> guard;
    eng::Ref<eng::GameObject> boxes;
};

TEST_F(HeroSkillTest, TheBonusShowsOnTheLevelAndTheGatesStopInOrder) {
    // Set before the page opens, so the first drawing already includes the bonus: level 5 plus 2
    // shows as 7, while the price still comes from the real level 5.
    guard->attr.Set(AttributeType::skill, 2);
    One_HeroSkill& page = Page();
    EXPECT_EQ(page.lv[1]->text(), "[00FF00]7");
    EXPECT_EQ(page.gold[0]->text(), "100") << "the price of row 5, not 7";
    struct Case {
        const char* what;
        int32_t selector;
        uint8_t star;
        int32_t heroLevel;
        int32_t gold;
        int32_t items;
        const char* tip;
    };
    // Each refused row breaks one condition and meets the others: skill level 5 against hero level
    // 5, 99 gold against a price of 100, 2 items against 3. The last row has exactly the 100 gold
    // needed and must pass.
    const Case cases[] = {
        {"below the unlock star", 2, 2, 20, 600, 0, "locked"},
        {"not below the hero's level", 1, 2, 5, 600, 0, "hero level"},
        {"short of gold", 1, 2, 20, 99, 0, "gold"},
        {"short of awakening items", 3, 2, 20, 600, 2, "items"},
        {"every gate passed", 1, 2, 20, 100, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guard->star = c.star;
        guard->level = c.heroLevel;
        player->SetRes(ResType::Gold, c.gold, false);
        player->backItemList.clear();
        if (c.items) Give(200004, c.items);
        // Selects the skill the press acts on: 1 the first general skill, 2 the second, 3 the
        // awakening skill.
        page.toggle[static_cast<size_t>(c.selector)]->Set(true);
        TakeTips();
        // Drops earlier messages so that the count below belongs to this press alone. No reply is
        // given here, so the passing row checks the request and not a new level.
        Sent(One_HeroSkill::CM_HERO_SKILL);
        page.ButtonSkill();
        EXPECT_EQ(TakeTips(), c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        EXPECT_EQ(Sent(One_HeroSkill::CM_HERO_SKILL).size(), c.tip ? 0u : 1u);
    }
}

TEST_F(HeroSkillTest, OneKeyAsksForTheStepsTheGoldPaysAndTheReplySetsThatSkill) {
    // Rows 5, 6, 7 cost 100, 200, 300: 600 gold pays exactly three steps.
    One_HeroSkill& page = Page();
    // This press only asks; the request goes out when ButtonYes is pressed in the box.
    page.ButtonAutoSkill();
    GameUIMessageBox* host = GameUIMessageBox::instance();
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->yesNoBoxlist.empty());
    One_YesNoBox* box = host->yesNoBoxlist.back().Get();
    ASSERT_NE(box, nullptr);
    // The box names the level reached, 5 + 3 = 8, and the whole cost, 100 + 200 + 300 = 600.
    EXPECT_EQ(box->label->text(), "to 8 for 600");
    Sent(One_HeroSkill::CM_HERO_SKILL);
    // The reply carries the 600 gold and the final level 8. The gold must drop to 0, and the level
    // is set to 8 as it stands, not added to the old 5.
    ASSERT_NO_FATAL_FAILURE(Answered(One_HeroSkill::CM_HERO_SKILL, {Body(20101).Int(600).Short(8)}, [&] { box->ButtonYes(); }));
    EXPECT_EQ(Sent(One_HeroSkill::CM_HERO_SKILL), (std::vector<std::string>{Hex({Guard, 20003}) + "01"}));
    EXPECT_EQ(player->GetRes(ResType::Gold), 0);
    // The second general skill stays at 1, as do the awakening and slay levels below, so the reply
    // reached only the skill that was asked for.
    EXPECT_EQ(*guard->skillLevel, (std::vector<int32_t>{8, 1}));
    EXPECT_EQ(guard->awakeSkillLevel, 1);
    EXPECT_EQ(guard->bigSkillLevel, 1);
}

TEST_F(HeroScreenTest, TheMarksFollowTheShownHeroAndARecruitableHero) {
    LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}, {141, {{"value", "5,10,20,30,40,50"}}}});
    // The static data was read in the base set-up, when constant 141 was not loaded, so it is read
    // again.
    HeroBase::ReadStaticData();
    auto guard = player->GetHero(Guard);
    GameUIHero::ButtonOpen(guard, 0);
    guard->UpRed = true;
    guard->EquipRed = false;
    // RefreshRed draws the marks as they stand on the shown hero. Guard has no fragments here, yet
    // the mark set by hand must show; CheckUpHero further down is the call that looks at the bag.
    GameUIHero::RefreshRed();
    EXPECT_TRUE(Shown("Right/Toggles/Toggle2/Red"));
    EXPECT_FALSE(Shown("Middle/ButtonAutoEquip/Red"));
    EXPECT_FALSE(Shown("Down/ButtonAll/Red"));
    // The stranger (quality 5: 40 fragments) becomes recruitable.
    player->GetHero(Stranger)->partID = 200103;
    Give(200103, 40);
    GameUIHero::CheckUpHero();
    EXPECT_TRUE(Shown("Down/ButtonAll/Red"));
}

TEST_F(HeroScreenTest, AModelThatArrivesForAHeroNoLongerShownAddsNothing) {
    // An empty template is enough: the test needs an object that can arrive under this name, not a
    // real model.
    eng::Templates::Register("hero10002", [](eng::GameObject&) {});
    GameUIHero::ButtonOpen(player->GetHero(Guard), 0);
    // No frame runs between the two calls, so Guard's model has had no time to arrive before
    // Archer replaces him. The five frames after this give a late model the chance to be added.
    GameUIHero::ButtonOpen(player->GetHero(Archer), 0);
    driver.Step(5);
    eng::GameObject* holder = screen->FindChild("Middle/Avata");
    for (int32_t k = 0; k < holder->ChildCount(); ++k) EXPECT_NE(holder->GetChild(k)->name(), "hero10002");
}

TEST_F(HeroScreenTest, ABondWithoutANextTierSaysSo) {
    // Every member at star 5 or above: tier 5 reached, none beyond.
    for (int32_t id : {Guard, Stranger}) {
        // Star 5 is exactly the last tier of the bond, and the stranger must also be owned to
        // count.
        player->GetHero(id)->star = 5;
        player->GetHero(id)->have = true;
    }
    auto guard = player->GetHero(Guard);
    // Sets bond 1 to tier index 2, which counts from zero in 1@3@5 and so means star 5.
    guard->combination.Set(1, 2);
    GameUIHero::ButtonOpen(guard, 3);
    eng::GameObject* row = screen->FindChild("Right/RootTeam/Scroll/Grid/0");
    ASSERT_NE(row, nullptr);
    auto* bond = row->GetComponent<CombinatItem>();
    EXPECT_EQ(bond->nowStar, 5);
    // -1 stands for no further tier, the case in which NextBtn shows the tip.
    EXPECT_EQ(bond->nextStar, -1);
    EXPECT_EQ(bond->name->text(), "[FFE000]Brothers");
    // The bond has two members, so besides Guard himself only one head remains to be shown.
    EXPECT_TRUE(row->FindChild("Hero/0")->activeSelf());
    EXPECT_FALSE(row->FindChild("Hero/1")->activeSelf()) << "the hero itself has no head";
    TakeTips();
    bond->NextBtn();
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"no next"}));
}

} // namespace
} // namespace Devozaz::test
