// The assistant heroes, the hero trial, rebirth, awakening and the recommended line-ups against
// the game server: what each window lists and sends, the refusals that leave everything as it
// was, and what each acknowledgement changes in the player's records.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/heroes/AssistantHeroPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"
#include "src/heroes/HeroAwakening.h"
#include "src/heroes/HeroTrialPanel.h"
#include "src/heroes/Rebirth.h"
#include "src/heroes/RecommendTeam.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "tests/heroes/HeroesWorld.h"
#include "tests/support/HexText.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

using ::testsupport::Hex;

using namespace heroes;
// Drives the hero windows through their own openers and click handlers, on a fixture that fills
// small tables, gives the player five heroes and makes the windows before the test body runs. A
// test sets hero records directly, opens a window and wraps a click in Answered, which pairs the
// request with a scripted reply. Sent, TakeTips and the player's records then show the outcome.
// The windows are reached through instance(), so the ones made in SetUp have to live until
// TearDown. Lists are built from the records when a window opens or refreshes, so a record changed
// later needs a refresh to be seen.
constexpr int32_t Material = 200301;

// The tests' expected numbers come from the rows loaded in SetUp, so a changed row usually means a
// changed expectation further down. GoogleTest builds a new fixture object for each test, but
// tables and window instances live outside it, which is why SetUp loads them anew and TearDown
// destroys the windows.
class HeroUpkeepTest : public FeatureTest {
protected:
    // The order matters: tables first, then the static hero data, then the world with its heroes,
    // and the windows last. A fatal failure on the way skips the test body, while TearDown still
    // runs with whatever windows exist by then.
    void SetUp() override {
        FeatureTest::SetUp();
        // Only the stranger has a headImg, so the preview test can recognise its icon by the
        // sprite name head10003.
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}},
                                              {Guard, {{"quality", "4"}}},
                                              {Archer, {{"quality", "3"}}},
                                              {Mage, {{"quality", "3"}}},
                                              {Stranger, {{"quality", "5"}, {"headImg", "head10003"}}}});
        // Row 201 holds the rebirth costs: the hero kind pays the first value, 1000, and the pet
        // tab shows the third, 3000. The assistant slots open at stars 2 and 4, the first two
        // values of row 223. Row 224's 1000 and 500, read as ten-thousandths, agree with the 0.1
        // and 0.05 of the expected share.
        LoadTable(XmlType::constantTemplate,
                  {{1, {{"value", "10001"}}}, {201, {{"value", "1000,2000,3000"}}}, {223, {{"value", "2,4,1"}}}, {224, {{"value", "1000,500"}}}});
        // In starLV the values between the @ signs are the stars asked by levels 1 to 4, so the
        // guard needs 1, 2, 7 and 12. The mage has no row here and therefore does not appear in
        // the trial list.
        LoadTable(XmlType::heroTrialTemplate, {{Guard, {{"starLV", "1@2@7@12"}, {"attribute", "1|10@1|20@1|30@1|40"}}},
                                               {Me, {{"starLV", "1@1@1@1"}, {"attribute", "1|10@1|20@1|30@1|40"}}},
                                               {Stranger, {{"starLV", "1@1@1@1"}, {"attribute", "1|10@1|20@1|30@1|40"}}},
                                               {Archer, {{"starLV", "1@1@1@1"}, {"attribute", "1|10@1|20@1|30@1|40"}}}});
        // The guard's awakening asks star 2, level 5 and two of Material. The archer's asks less,
        // so it can take the focus once the guard is done.
        Columns guardWake{{"starLV", "2"}, {"level", "5"}, {"needItems", "200301,2"}, {"attribute", "1|100"}};
        Columns archerWake{{"starLV", "1"}, {"level", "1"}, {"needItems", "200301,1"}, {"attribute", "1|50"}};
        // Both rows need the four growth columns as well; the loop goes over pointers so that the
        // appended values land in the two originals and not in copies.
        for (Columns* w : {&guardWake, &archerWake})
            for (const char* c : {"hpGrow", "attackGrow", "phyDefenseGrow", "magicDefenseGrow"}) w->emplace_back(c, "1");
        LoadTable(XmlType::heroWakeGrowTemplate, {{Guard, guardWake}, {Archer, archerWake}});
        // Attributes of nothing, at every star, so that each hero's attributes can be computed.
        Columns base, grow;
        // The column names come from the attribute code itself, so a column added there gets its
        // zeros here without a change to the test.
        for (const auto& c : ValueToolAttr::AttributeColumns()) base.emplace_back(std::string(c.name), "0@0@0@0@0@0");
        for (const char* c : {"hpGrow", "attackGrow", "phyDefenseGrow", "magicDefenseGrow", "hitGrow", "dodgeGrow", "critGrow",
                              "critHurtGrow", "offsetCritGrow", "offsetCritHurtGrow", "withstandGrow", "ignoreDefenseGrow",
                              "luckGrow", "powerGrow"})
            grow.emplace_back(c, "0@0@0@0@0@0");
        std::vector<TableRow> bases, grows;
        for (int32_t id : {Me, Guard, Archer, Mage, Stranger}) {
            bases.push_back({id, base});
            grows.push_back({id, grow});
        }
        LoadTable(XmlType::heroAttributeTemplate, bases);
        LoadTable(XmlType::heroAttributeGrowTemplate, grows);
        // Runs to 28 inclusive; an attribute type numbered above that gets no coefficient from
        // this loop.
        for (int32_t k = 1; k <= 28; ++k) ValueToolAttr::AttrCoefficient.Set(static_cast<AttributeType>(k), 0);
        // Rows 1 and 3 belong to country 0 and row 2 to country 1, so the titles A, C and B tell
        // which country is on show. The 0 in row 1's third place tests an empty head.
        LoadTable(XmlType::recommendTeam, {{1, {{"country", "0"}, {"tittle", "A"}, {"hero", "10001,10002,0,10004,10005"}}},
                                           {2, {{"country", "1"}, {"tittle", "B"}, {"hero", "10002,10002,10002,10002,10002"}}},
                                           {3, {{"country", "0"}, {"tittle", "C"}, {"hero", "10004,10004,10004,10004,10004"}}}});
        // Short texts let a test compare a whole label or tip. {0} is filled in by the window, so
        // "share {0}" becomes "share 20".
        SetLanguageTexts({{-41603, "empty"}, {-41604, "share {0}"}, {-41605, "in a line-up"}, {-41606, "no slot"},
                          {-41615, "slot 2 locked"}, {-41616, "slot 1 locked"}, {-41448, "cost {0}"}, {-41535, "worn by {0}"},
                          {-41612, "ready"}, {-41611, "cleared"}, {-40382, "needs {0}"}, {-20158, "none"}, {-41156, "Awakened"},
                          {-41039, "star {0}"}, {-41040, "level {0}"}});
        HeroBase::ReadStaticData();
        GameUIHero::RegisterTemplate();
        // The mage starts in the line-up beside the player's own hero, which is what makes the
        // window refuse it as an assistant later.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { heroes::GiveTheHeroes(p, {Mage, 0, Me, 0, 0, 0}); }));
        // GameUIHeroUp is made too, although no test opens it directly: the awakening shows its
        // popup through that instance.
        for (const char* name : {AssistantHeroPanel::TemplateName, HeroTrialPanel::TemplateName, Rebirth::TemplateName,
                                 HeroAwakening::TemplateName, RecommendTeam::TemplateName, GameUIHeroUp::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
    }
    // The windows go before the base fixture is torn down. The check on each reference skips a
    // window that is already gone.
    void TearDown() override {
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        FeatureTest::TearDown();
    }
    std::shared_ptr<HeroData> Hero(int32_t id) const { return player->GetHero(id); }
    // Adds a new stack with its own id, both as a back item and as a bag entry. The returned
    // pointer is the player's own record, so a test may go on setting fields on it after the call,
    // as the equipment pieces do.
    std::shared_ptr<ItemData> Give(int32_t rid, int32_t count) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, count);
        player->AddBackItem(item);
        player->AddBag(item->id);
        return item;
    }
    static std::string Text(eng::GameObject* root, const std::string& path) {
        eng::GameObject* o = root ? root->FindChild(path) : nullptr;
        const auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    // Looks at the object's own flag and not at its parents'. An object that is not found counts
    // as not shown, so a false result does not tell the two apart.
    static bool Shown(eng::GameObject* root, const std::string& path) {
        eng::GameObject* o = root ? root->FindChild(path) : nullptr;
        return o && o->activeSelf();
    }
    // The heroes of the shown head cells under a grid, in order.
    static std::vector<int32_t> Heads(eng::GameObject* grid) {
        std::vector<int32_t> out;
        // A null grid ends the loop at once and gives an empty list. Hidden cells and children
        // without a One_Head are passed over.
        for (int32_t k = 0; grid && k < grid->ChildCount(); ++k)
            if (const eng::GameObject* c = grid->GetChild(k); c->activeSelf())
                if (const auto* h = c->GetComponent<One_Head>()) out.push_back(h->tempID);
        return out;
    }
    std::vector<eng::Ref<eng::GameObject>> windows;
    // Each stack made by Give takes the next id, starting from 900 in each test, so two stacks of
    // the same item stay distinct.
    int32_t nextFid = 900;
};

// ---- assistants

TEST_F(HeroUpkeepTest, AssistantSlotsOpenByTheOwnersStarAndTheListsLeaveOutServingHeroes) {
    // star is what the guard gets, listed tells whether it then appears among the owners on the
    // left, and one and two are the texts expected in the two empty slots.
    struct Case {
        int32_t star;
        bool listed;
        std::string one, two;
    };
    // Star 1 is below the first threshold, star 2 opens the first slot only, and star 4 opens
    // both. The texts of the first case stay empty because they are not compared when the guard is
    // not listed.
    const Case cases[] = {{1, false, "", ""}, {2, true, "empty", "slot 2 locked"}, {4, true, "empty", "empty"}};
    AssistantHeroPanel* w = AssistantHeroPanel::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        Hero(Guard)->star = static_cast<uint8_t>(c.star);
        AssistantHeroPanel::ButtonOpen();
        const std::vector<int32_t> left = Heads(w->gridLeft.Get());
        EXPECT_EQ(std::find(left.begin(), left.end(), Guard) != left.end(), c.listed);
        if (c.listed) {
            // The other heroes are still at star 1, so the guard's cell is the only one on the
            // left and child 0 must be it.
            w->ClickLeftHero(w->gridLeft->GetChild(0)->GetComponent<One_Head>());
            EXPECT_EQ(w->nowHero, Hero(Guard));
            EXPECT_EQ(w->itemOne->noHaveLabel->text(), c.one);
            EXPECT_EQ(w->itemTwo->noHaveLabel->text(), c.two);
        }
        // Closing and letting a frame pass separates the cases, so that the next opening builds
        // its lists from the new star.
        w->ButtonClose();
        driver.Step();
    }
    // A hero serving as an assistant is in neither list; its owner stays on the left.
    Hero(Guard)->star = 2;
    // At star 2 the archer would qualify as an owner itself, so its absence from the left list can
    // only come from its service.
    Hero(Archer)->star = 2;
    // The service is recorded twice: in the owner's slot, and in allAssistHero, which leads from
    // the assistant back to its owner. Data set by hand has to fill both.
    Hero(Guard)->assistantHeroOne = Archer;
    player->allAssistHero.Set(Archer, Hero(Guard));
    AssistantHeroPanel::ButtonOpen();
    EXPECT_EQ(Heads(w->gridLeft.Get()), (std::vector<int32_t>{Guard}));
    const std::vector<int32_t> right = Heads(w->gridRight.Get());
    EXPECT_EQ(std::find(right.begin(), right.end(), Archer), right.end());
    EXPECT_EQ(std::find(right.begin(), right.end(), Me), right.end()) << "the player's own hero never serves";
    EXPECT_EQ(w->itemOne->label1->text(), "share 20") << "ceil((0.1 + min(2, 2) x 0.05) x 100)";
}

TEST_F(HeroUpkeepTest, AWearFillsTheFirstFreeSlotAndAnUnwearKeepsTheOther) {
    Hero(Guard)->star = 4;
    AssistantHeroPanel::ButtonOpen();
    AssistantHeroPanel* w = AssistantHeroPanel::instance();
    ASSERT_EQ(w->nowHero, Hero(Guard));
    // Finds the visible cell of a hero on the right, or null. It is called anew for each click
    // because the lists change after an answer, and a cell kept from before could be out of date.
    auto cellOf = [&](int32_t hero) -> One_Head* {
        for (int32_t k = 0; k < w->gridRight->ChildCount(); ++k)
            if (auto* h = w->gridRight->GetChild(k)->GetComponent<One_Head>(); h && h->tempID == hero && h->gameObject()->activeSelf()) return h;
        return nullptr;
    };
    // A hero in a line-up gives a tip and sends nothing.
    ASSERT_NE(cellOf(Mage), nullptr);
    w->ClickRightHero(cellOf(Mage));
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"in a line-up"}));
    // Takes the mage out of the line-up, so the hero refused just now can be worn below.
    player->unitNormal = {0, 0, Me, 0, 0, 0};
    // A null cell refreshes the lists after a change made behind the window's back. The guard
    // stays the chosen owner, as the requests that follow show.
    w->ClickLeftHero(nullptr);
    const int16_t wear = HeroDataManager::CM_CHAIN_WEAR, unwear = HeroDataManager::CM_CHAIN_UNWEAR;
    // The replies add no fields of their own, so the slot and the hero written to the records must
    // come from the request the panel made. The second click finds slot 1 taken and goes to slot
    // 2.
    ASSERT_NO_FATAL_FAILURE(Answered(wear, {Body(wear)}, [&] { w->ClickRightHero(cellOf(Archer)); }));
    ASSERT_NO_FATAL_FAILURE(Answered(wear, {Body(wear)}, [&] { w->ClickRightHero(cellOf(Mage)); }));
    // A wear request is the owner, the slot counted from 1, and the assistant.
    EXPECT_EQ(Sent(wear), (std::vector<std::string>{Hex({Guard, 1, Archer}), Hex({Guard, 2, Mage})}));
    EXPECT_EQ(Hero(Guard)->assistantHeroOne, Archer);
    EXPECT_EQ(Hero(Guard)->assistantHeroTwo, Mage);
    ASSERT_NE(player->allAssistHero.Find(Archer), nullptr);
    // Both slots full: no request.
    Hero(Stranger)->have = true;
    // The stranger has just become owned; the refresh gives it a cell on the right that can be
    // clicked.
    w->ClickLeftHero(nullptr);
    TakeTips();
    w->ClickRightHero(cellOf(Stranger));
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"no slot"}));
    // Slot 1's assistant off: slot 2 stays.
    w->ShowItemInfo(w->itemOne.Get());
    ASSERT_TRUE(w->itemInfoObj->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Answered(unwear, {Body(unwear)}, [&] { w->DownHero(); }));
    EXPECT_EQ(Sent(unwear), (std::vector<std::string>{Hex({Guard, 1})}));
    EXPECT_EQ(Hero(Guard)->assistantHeroOne, 0);
    EXPECT_EQ(Hero(Guard)->assistantHeroTwo, Mage);
    // The entry leading back to the owner must go as well, or the archer would still count as
    // serving.
    EXPECT_EQ(player->allAssistHero.Find(Archer), nullptr);
    EXPECT_FALSE(w->itemInfoObj->activeSelf());
}

TEST_F(HeroUpkeepTest, WithNoOwnerTheSlotsAreLockedAndAClickSendsNothing) {
    AssistantHeroPanel::ButtonOpen(); // every hero below star 2: no owner
    AssistantHeroPanel* w = AssistantHeroPanel::instance();
    EXPECT_EQ(w->nowHero, nullptr);
    EXPECT_EQ(w->itemOne->noHaveLabel->text(), "slot 1 locked");
    EXPECT_FALSE(w->itemOne->iCanAdd);
    // The right side lists heroes even without an owner. The assertion makes sure that child 0
    // exists before it is clicked.
    ASSERT_GT(w->gridRight->ChildCount(), 0);
    w->ClickRightHero(w->gridRight->GetChild(0)->GetComponent<One_Head>());
    w->DownHero();
    driver.Step();
    EXPECT_TRUE(Sent(HeroDataManager::CM_CHAIN_WEAR).empty());
    EXPECT_TRUE(Sent(HeroDataManager::CM_CHAIN_UNWEAR).empty());
}

// ---- trial

TEST_F(HeroUpkeepTest, TheTrialListsOwnedHeroesWithLevelsLeftThenFinishedThenUnowned) {
    // trailLevel counts the cleared levels: 4 means that the player's own hero is finished, and 1
    // that the guard stands before level 2.
    Hero(Me)->trailLevel = 4;
    Hero(Guard)->trailLevel = 1;
    HeroTrialPanel::ButtonOpen();
    HeroTrialPanel* w = HeroTrialPanel::instance();
    std::vector<std::string> names;
    // The cells are named after the hero ids, so the names alone give the order: guard and archer
    // with levels left, then the finished hero, then the stranger.
    for (int32_t k = 0; k < w->grid->ChildCount(); ++k) names.push_back(w->grid->GetChild(k)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"10002", "10004", "10001", "10003"}));
    eng::GameObject* me = w->grid->FindChild("10001");
    EXPECT_EQ(Text(me, "Pass/Label"), "cleared");
    EXPECT_TRUE(Shown(me, "Red")) << "four levels, no chest claimed";
    EXPECT_TRUE(Shown(w->grid->FindChild("10003"), "Lock"));
    // Guard's levels 3 and 4 ask 7 and 12 stars: the moon, 1 and 6.
    w->FocusOne("10002");
    // boxList counts from 0, so index 2 is level 3. Its 7 stars show as 7 - 6 = 1 moon, and level
    // 4's 12 as 12 - 6 = 6, while level 2 keeps the star sprite for its 2.
    EXPECT_EQ(Text(w->boxList[2].Get(), "star"), "1");
    EXPECT_EQ(Text(w->boxList[3].Get(), "star"), "6");
    EXPECT_EQ(w->boxList[3]->FindChild("starSprite")->GetComponent<eng::ui::Sprite>()->spriteName(), "yueliang");
    EXPECT_EQ(w->boxList[1]->FindChild("starSprite")->GetComponent<eng::ui::Sprite>()->spriteName(), "xingxing");
    // Level 2 asks star 2, the guard has 1: the fight is disabled with its warning.
    eng::GameObject* go = w->gameObject()->FindChild("Down/ButtonGo");
    EXPECT_FALSE(go->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_EQ(Text(go, "warn"), "needs 2");
    w->FocusOne("10001");
    EXPECT_TRUE(Shown(w->gameObject(), "Down/Finish"));
    EXPECT_FALSE(Shown(w->gameObject(), "Down/ButtonGo"));
}

TEST_F(HeroUpkeepTest, ChestZeroSendsChestOneAndIsHeldAfterTheResult) {
    Hero(Guard)->trailLevel = 1;
    HeroTrialPanel::ButtonOpen();
    HeroTrialPanel* w = HeroTrialPanel::instance();
    w->FocusOne("10002");
    // In a box, child "0" is the chest still to be claimed and child "1" the claimed one, which is
    // shown after the result.
    eng::GameObject* closed = w->boxList[0]->FindChild("0");
    ASSERT_TRUE(closed->activeSelf());
    EXPECT_FALSE(w->boxList[1]->FindChild("0")->GetComponent<eng::ui::Button>()->isEnabled()) << "level 2 not cleared";
    const int16_t chest = HeroTrialPanel::CM_HERO_TRIAL_REWARD;
    ASSERT_NO_FATAL_FAILURE(Answered(chest, {Body(HeroTrialPanel::SM_ITEM_RESULT).Byte(4).Int(0).Int(0)}, [&] { w->OpenBag(closed); }));
    // The hero goes out as a full integer but the chest as a single byte, so its "01" is appended
    // as text. Box index 0 is sent as chest 1, and the same 1 is recorded in trailBag.
    EXPECT_EQ(Sent(chest), (std::vector<std::string>{Hex({Guard}) + "01"}));
    EXPECT_EQ(Hero(Guard)->trailBag, (std::vector<int32_t>{1}));
    EXPECT_TRUE(Shown(w->boxList[0].Get(), "1"));
}

TEST_F(HeroUpkeepTest, ARefusedTrialFightLeavesTheSavedLineUp) {
    HeroTrialPanel::ButtonOpen();
    HeroTrialPanel* w = HeroTrialPanel::instance();
    w->FocusOne("10002");
    // A copy, taken before the fight is asked for. The chosen line-up differs from it, so saving
    // the choice in spite of the refusal would show.
    const std::vector<int32_t> before = player->unitNormal;
    std::vector<int32_t> chosen = {Guard, Archer, 0, 0, 0, 0};
    const int16_t fight = HeroTrialPanel::CM_HERO_TRIAL_FIGHT;
    ASSERT_NO_FATAL_FAILURE(
        Answered(fight, {Body(20000).Short(1).Short(HeroTrialPanel::SM_ACK)}, [&] { w->BattleCallBack(chosen, {}); }));
    // The request holds the trial hero, the six places of the chosen line-up and a closing 0. The
    // guard appears twice because it is both the trial hero and first in the line-up.
    EXPECT_EQ(Sent(fight), (std::vector<std::string>{Hex({Guard, Guard, Archer, 0, 0, 0, 0, 0})}));
    EXPECT_EQ(player->unitNormal, before);
}

// ---- rebirth

TEST_F(HeroUpkeepTest, RebirthCandidatesLeaveOutTheMainHeroStonesAndUntouchedRecords) {
    // The player's own hero has experience but is the main one, and the archer has star 2 but
    // wears a stone, so both stay out. That leaves the guard with its experience and the mage with
    // its awakening.
    Hero(Me)->exp = 10;
    Hero(Guard)->exp = 5;
    Hero(Archer)->star = 2;
    Hero(Archer)->stoneList.Set(1, 300001);
    Hero(Mage)->wakeLv = 1;
    Rebirth* w = Rebirth::instance();
    w->GetHero();
    std::vector<int32_t> heroes;
    for (const auto& h : w->heroList) heroes.push_back(h->rid);
    EXPECT_EQ(heroes, (std::vector<int32_t>{Guard, Mage}));
    auto piece = [&](int32_t lv, int32_t star, int32_t wearer) {
        auto p = Give(100001, 1);
        p->type = ItemType::Equip;
        p->equipPart = EquipPart::Weapon;
        p->SetStrengthLv(lv);
        p->star = star;
        p->heroTempID = wearer;
        return p;
    };
    // The plain piece has neither strength nor star and is left out. One of the two is enough:
    // strength 3 on the worn piece, star 1 on the other.
    auto plain = piece(0, 0, 0), strengthened = piece(3, 0, Guard), starred = piece(0, 1, 0);
    w->GetEquip();
    EXPECT_EQ(w->itemList, (std::vector<std::shared_ptr<ItemData>>{strengthened, starred}));
    // The kind has to be set before the panel is shown, because it decides whether heroes or
    // equipment are listed.
    w->rebirthType = Rebirth::RebirthType::Equip;
    w->ShowSelectPanel();
    EXPECT_EQ(w->itemPrefabList[0]->smLabel->text(), "worn by " + Hero(Guard)->name);
    EXPECT_EQ(w->itemPrefabList[1]->smLabel->text(), "");
}

TEST_F(HeroUpkeepTest, APreviewListsHeroesItemsResourcesAndARebirthResetsTheHero) {
    Hero(Guard)->level = 20;
    Hero(Guard)->star = 3;
    Hero(Guard)->exp = 40;
    // Provides the money for the rebirth's cost of 1000.
    DevozazTools::ChangeRes(ResType::Money, 5000, false);
    Rebirth::ButtonOpen();
    // The window does not count as shown at once, so frames are run until it does, 600 at the
    // most.
    ASSERT_TRUE(driver.StepUntil([] { return Rebirth::instance()->IsShow(); }, 600));
    Rebirth* w = Rebirth::instance();
    w->SetData(Hero(Guard), nullptr, nullptr);
    // One resource, one item and one hero in the drop block: the hero leads, the resource ends.
    Body preview(Rebirth::SM_ITEM_RESULT);
    // The reply is written in the order resource, item, hero, the reverse of the order in which
    // the look panel shows them.
    preview.Byte(1).Byte(1).Byte(1).Byte(2).Int(700).Byte(1).Int(8050).Int(Material).Short(2).Byte(1).Int(Stranger).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(HeroDataManager::CM_HERO_RELIVE_REWARD_DATA, {std::move(preview)}, [&] { w->ShowRebirth(); }));
    RebirthLook* look = w->rebirthLook.Get();
    ASSERT_TRUE(look->gameObject()->activeSelf());
    // A fatal check, since the lines below index the list up to 2.
    ASSERT_EQ(look->itemObjList.size(), 3u);
    EXPECT_EQ(Sent(HeroDataManager::CM_HERO_RELIVE_REWARD_DATA), (std::vector<std::string>{Hex({Guard})}));
    EXPECT_EQ(look->itemObjList[0]->GetComponent<One_Item>()->icon->spriteName(), "head10003");
    EXPECT_EQ(look->itemObjList[1]->GetComponent<One_Item>()->item->rid, Material);
    EXPECT_EQ(look->itemObjList[2]->GetComponent<One_Item>()->resType, ResType::Money);
    // Read after the preview and before the confirmation, so the difference checked below is the
    // cost of the rebirth itself.
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    ASSERT_NO_FATAL_FAILURE(Answered(HeroDataManager::CM_HERO_RELIVE, {Body(Rebirth::SM_ITEM_RESULT).Byte(4).Int(0).Int(0)}, [&] { look->ClickOk(); }));
    EXPECT_EQ(Sent(HeroDataManager::CM_HERO_RELIVE), (std::vector<std::string>{Hex({Guard})}));
    const auto g = Hero(Guard);
    EXPECT_TRUE(g->have);
    EXPECT_EQ(g->level, 1);
    EXPECT_EQ(g->star, 1);
    EXPECT_EQ(g->wakeLv, 0);
    EXPECT_EQ(g->exp, 0);
    // The expected cap is taken from a new level 1, star 1 record, so no figure has to be kept in
    // step with the level data.
    EXPECT_EQ(g->expMax, HeroData(Guard, 1, 1, 0, 0).expMax) << "level 1's experience cap";
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), money - 1000) << "row 201's first value";
    EXPECT_TRUE(w->addBtn->activeSelf());
    // The pet tab shows the third cost and sends nothing.
    eng::GameObject* pet = w->gameObject()->FindChild("Tabs/pet");
    w->ClickTypeBtn(pet);
    EXPECT_EQ(w->costLabel->text(), "cost 3000");
    w->ShowSelectPanel();
    w->SetData(nullptr, nullptr, nullptr);
    w->ShowRebirth();
    driver.Step();
    // The check after the preview already took the hero's request out of the sent list, so an
    // empty list here means that nothing was sent since.
    EXPECT_TRUE(Sent(HeroDataManager::CM_HERO_RELIVE_REWARD_DATA).empty()) << "the pet kind sends nothing";
}

// ---- awakening

TEST_F(HeroUpkeepTest, TheWakeButtonNeedsTheStarTheLevelAndEveryCost) {
    struct Case {
        int32_t star, level, held;
        bool enabled;
    };
    // The first case meets the three conditions exactly. The others fall short in one of them, the
    // last two with one piece and with none.
    const Case cases[] = {{2, 5, 2, true}, {1, 5, 2, false}, {2, 4, 2, false}, {2, 5, 1, false}, {2, 5, 0, false}};
    HeroAwakening* w = HeroAwakening::instance();
    std::shared_ptr<ItemData> stack;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.star << "/" << c.level << "/" << c.held);
        Hero(Guard)->star = static_cast<uint8_t>(c.star);
        Hero(Guard)->level = c.level;
        // The stack of the previous case has to go first, or the held amounts would add up. For 0
        // there is no stack at all, rather than one with a count of 0.
        if (stack) player->RemoveBackItem(stack->id);
        stack = c.held > 0 ? Give(Material, c.held) : nullptr;
        HeroAwakening::ButtonOpen(Guard);
        ASSERT_EQ(w->m_nowFocusID, Guard);
        EXPECT_EQ(w->m_Root->FindChild("ButtonReg")->GetComponent<eng::ui::Button>()->isEnabled(), c.enabled);
        // The button and the static check must give the same answer for a hero.
        EXPECT_EQ(HeroAwakening::CanAwakeing(*Hero(Guard)), c.enabled);
        w->ButtonClose();
        driver.Step();
    }
}

TEST_F(HeroUpkeepTest, AnAwakeningRaisesTheWakeSpendsTheCostAndShowsTheAwakeningPopup) {
    Hero(Guard)->star = 2;
    Hero(Guard)->level = 5;
    // With a maximum of 1, a single awakening completes a hero, which is what later takes it off
    // the list.
    Hero(Guard)->wakeLvMax = 1;
    Hero(Archer)->wakeLvMax = 1;
    Give(Material, 3);
    HeroAwakening::ButtonOpen(Guard);
    HeroAwakening* w = HeroAwakening::instance();
    ASSERT_NO_FATAL_FAILURE(Answered(HeroAwakening::CM_HERO_AWKE, {Body(HeroAwakening::SM_ACK)}, [&] { w->WakeButton(); }));
    EXPECT_EQ(Sent(HeroAwakening::CM_HERO_AWKE), (std::vector<std::string>{Hex({Guard})}));
    EXPECT_EQ(Hero(Guard)->wakeLv, 1);
    EXPECT_EQ(Hero(Guard)->awakeSkillLevel, 1);
    // Of the three pieces held, the guard's awakening spends two.
    EXPECT_EQ(player->GetItemByRid(Material)->num, 1);
    ASSERT_NE(GameUIHeroUp::instance(), nullptr);
    EXPECT_TRUE(GameUIHeroUp::instance()->IsShow());
    EXPECT_EQ(Text(GameUIHeroUp::instance()->gameObject(), "Title/Label"), "Awakened");
    // At its maximum the guard leaves the list; the focus goes to the hero left.
    EXPECT_EQ(w->m_HeroGrid->FindChild("10002"), nullptr);
    EXPECT_EQ(w->m_nowFocusID, Archer);
    // The last one awakened too: none is left, a tip, and the window closes.
    Hero(Archer)->wakeLv = 1;
    TakeTips();
    // Called directly, since the archer's record was changed by hand. It returns false when no
    // hero can be awakened any more.
    EXPECT_FALSE(w->RefreshHeroList());
    EXPECT_EQ(TakeTips(), (std::vector<std::string>{"none"}));
    EXPECT_FALSE(w->IsShow());
}

// ---- recommended line-ups

TEST_F(HeroUpkeepTest, TheLineUpsFillCountryZeroTwoFramesAfterOpeningAndNotAfterAnEarlyClose) {
    RecommendTeam* w = RecommendTeam::instance();
    auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& row : w->list) out.push_back(Text(row.Get(), "tittle"));
        return out;
    };
    // Leaves country 1 chosen before the real opening, so the later check that dex is 0 shows that
    // opening goes back to country 0.
    w->ButtonToggle1();
    w->ButtonClose();
    driver.Step();
    RecommendTeam::ButtonOpen();
    EXPECT_TRUE(titles().empty());
    driver.Step();
    EXPECT_TRUE(titles().empty()) << "one frame";
    driver.Step();
    driver.Step();
    EXPECT_EQ(titles(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(w->dex, 0);
    // The path counts places from 0, so Grid/2 is the third place of row 1, the one holding 0.
    EXPECT_EQ(w->grid->GetChild(0)->FindChild("Grid/2/Head")->GetComponent<One_Head>()->tempID, 0) << "hero 0 leaves its head empty";
    // With the window open, a change of country fills the list at once, without waiting for a
    // frame.
    w->ButtonToggle1();
    EXPECT_EQ(titles(), (std::vector<std::string>{"B"}));
    // Closed within the first two frames: nothing is filled.
    w->ButtonClose();
    driver.Step();
    RecommendTeam::ButtonOpen();
    w->ButtonClose();
    // Four frames go past the point where an open window would have been filled, so a fill left
    // over from the closed one would be noticed.
    for (int k = 0; k < 4; ++k) driver.Step();
    EXPECT_TRUE(titles().empty());
    EXPECT_FALSE(w->nowDic.has_value());
}

} // namespace
} // namespace Devozaz::test
