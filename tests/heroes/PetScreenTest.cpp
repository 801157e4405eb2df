// The pet screen against the sandbox's game server: the list and the chosen pet kept across
// openings, the attribute tab's star area, unlocking and starring with fragments, feeding by a
// press held down (one feed in flight, the repeat slowing in from every tenth frame), levels
// carried over and the quality area at the cap.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/net/AttributeType.h"
#include "tests/support/HexText.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

// The same ids appear as text inside the table rows (200201 is the "item" of the Cat row, 200211
// and 200212 fill row 48), so a changed constant needs its rows changed too.
constexpr int32_t Cat = 40001, Owl = 40002, CatFragment = 200201, OwlFragment = 200202, Bone = 200211, Fish = 200212;
constexpr int32_t Stone = 200221, Gem = 200222;

using ::testsupport::Hex;

// Fixture with two pets and the pet window built from its template but not opened. Tests fill the
// bag and set the pet's level or star first, then call ButtonOpen, and read the widgets back by
// path.
class PetScreenTest : public FeatureTest {
protected:
    // The tables go in before EnterWorld, because the pets are created inside it and their figures
    // come from those rows. The window comes last, once there is a player for it to show.
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::petBaseTemplate, {{Cat, {{"name_i18n", "-50101"}, {"position", "1,2"}, {"item", "200201"}, {"prefab", "pet40001"}}},
                                             {Owl, {{"name_i18n", "-50103"}, {"position", "4"}, {"item", "200202"}}}});
        LoadTable(XmlType::petStarTemplate, {{Cat, {{"star", "1@2@3"}, {"icon", "c1@c2@c3"}, {"skill", "30101@30102@30103"}}},
                                             {Owl, {{"star", "1@2"}, {"icon", "o1@o2"}, {"skill", "30101@30102"}}}});
        // Entries split at @ go by quality, and each attribute is type|base|per level: the White
        // cat at level 1 has 400 + 40 x 1 = 440. In upNum each entry lists the counts of the
        // quality step's materials, in the order of constant row 47.
        LoadTable(XmlType::petAttributeTemplate,
                  {{Cat, {{"quality", "1@2"}, {"attribute", "1|400|40@1|500|50"}, {"upNum", "2,1@3,3"}}},
                   {Owl, {{"quality", "1@2"}, {"attribute", "1|100|10|3|20|2@1|200|20|3|40|4"}, {"upNum", "1,1@2,2"}}}});
        LoadTable(XmlType::petLevelTemplate, {{1, {{"levelupExp", "100"}}}, {2, {{"levelupExp", "100"}}}, {3, {{"levelupExp", "100"}}},
                                              {4, {{"levelupExp", "100"}}}});
        // Row 44 holds the fragments per star: 10 to obtain a pet, 20 more for star 2, 40 for star
        // 3. Row 46 is the level cap by quality, 4 for White and 6 for Green. Row 47 lists the
        // quality materials and row 48 the foods.
        LoadTable(XmlType::constantTemplate, {{44, {{"value", "10,20,40"}}}, {46, {{"value", "4,6"}}},
                                              {47, {{"value", "200221,200222"}}}, {48, {{"value", "200211,200212"}}}});
        // For a food, effectArg is the experience one piece gives: 60 for the bone, 250 for the
        // fish.
        LoadTable(XmlType::itemTemplate, {{Bone, {{"effectArg", "60"}}}, {Fish, {{"effectArg", "250"}}}, {CatFragment, {}},
                                          {OwlFragment, {}}, {Stone, {}}, {Gem, {}}});
        SetLanguageTexts({{-50101, "Cat"}, {-50103, "Owl"}, {-40833, "EXP:"}, {-10110, "not owned"}, {-40534, "cap {0}"}});
        GameUIHero::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            for (int32_t id : {Cat, Owl}) p.petList.Set(id, std::make_shared<PetData>(id, 1, 1, QualityType::White));
            p.heroList.Set(10001, std::make_shared<HeroData>(10001, 1, 1, 0, 0));
        }));
        // The cat starts owned at star 3, the last entry of its star row, while the owl stays
        // unowned, so each test has both kinds at hand.
        Own(Cat, 3);
        screen = eng::Templates::Instantiate(PetPanel::TemplateName);
        driver.Step();
        ASSERT_NE(PetPanel::instance(), nullptr);
    }
    void TearDown() override {
        // A failed assertion in SetUp still leads here, so the screen may never have been created.
        // It is destroyed before the base class takes the world down.
        if (screen) eng::Object::DestroyImmediate(screen.Get());
        FeatureTest::TearDown();
    }
    // Writes the pet directly, with no request to the server and no fragments spent.
    void Own(int32_t id, int32_t star) {
        PetData& pet = *player->GetPet(id);
        pet.have = true;
        pet.SetStar(star);
    }
    PetPanel& W() const { return *PetPanel::instance(); }
    eng::GameObject* Child(const std::string& path) const { return screen->FindChild(path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(screen.Get(), path); }
    // False for a missing object or one without a Button as well as for a disabled button.
    bool Enabled(const std::string& path) const {
        const eng::GameObject* o = Child(path);
        const auto* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        return b && b->isEnabled();
    }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(screen.Get(), path); }
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(nextFid++, rid, count)); }
    // An item absent from the bag counts as 0, so a stack that was used up can be checked like any
    // other.
    int32_t Bag(int32_t rid) const {
        const std::shared_ptr<ItemData> i = player->GetItemByRid(rid);
        return i ? i->num : 0;
    }
    // Switches the toggle as a tap would: 0 is the attribute tab, 1 the feeding tab.
    void Tab(int i) {
        auto* t = Child("Right/Toggle/" + std::to_string(i))->GetComponent<eng::ui::Toggle>();
        t->Set(true);
    }
    int32_t nextFid = 900;
    eng::Ref<eng::GameObject> screen;
};

TEST_F(PetScreenTest, TheListIsBuiltOnceAndTheChoiceAndTabAreKept) {
    Own(Cat, 3);
    PetPanel::ButtonOpen();
    ASSERT_TRUE(W().IsShow());
    EXPECT_TRUE(Child("List/Grid/40001") && Child("List/Grid/40002"));
    EXPECT_EQ(W().choosePet, player->GetPet(Cat)) << "the table's first pet";
    EXPECT_TRUE(Shown("Right/Down/0"));
    // Owned at its top star: nothing more to gather.
    EXPECT_TRUE(Shown("Right/Up/Full"));
    EXPECT_FALSE(Shown("Right/Up/UpS"));
    EXPECT_FALSE(Shown("Right/Up/Get"));
    EXPECT_FALSE(Shown("List/Grid/40001/Red"));
    // At the top star the need drops to 0, and the bag holds no cat fragments.
    EXPECT_EQ(Text("Right/Up/Sui"), "[00F000]0[-]/0");
    // The White entry 1|400|40 at level 1 gives 400 + 40 x 1 = 440.
    EXPECT_EQ(Text("Right/Guard/Attr"), "[F2D200]" + DevozazTools::GetAttrName(AttributeType::hp) + "[-] + 440\n[F2D200]????[-]\n[F2D200]????[-]");
    // Three skill rows, all unlocked at star 3.
    EXPECT_TRUE(Shown("Right/Down/0/2/L1"));
    EXPECT_FALSE(Shown("Right/Down/0/3"));
    // Both the pet and the tab are moved off their starting values, so that the second opening can
    // show they were kept and not merely set to the defaults again.
    W().ClickOnePet("40002");
    Tab(1);
    W().ButtonClose();
    EXPECT_FALSE(W().IsShow());
    PetPanel::ButtonOpen();
    EXPECT_EQ(W().choosePet, player->GetPet(Owl));
    EXPECT_TRUE(Shown("Right/Up/LevelUp")) << "the feeding tab again";
    EXPECT_FALSE(Shown("Right/Down/0"));
    // Still one cell per pet: a second opening that built the list again would leave four.
    EXPECT_EQ(screen->FindChild("List/Grid")->ChildCount(), 2);
}

TEST_F(PetScreenTest, UnlockingAndStarringSpendFragmentsOnTheAcknowledgement) {
    // Enough for both steps: 35 - 10 to unlock leaves 25, and 25 - 20 for star 2 leaves 5.
    Give(OwlFragment, 35);
    PetPanel::ButtonOpen();
    W().ClickOnePet("40002");
    EXPECT_TRUE(Shown("List/Grid/40002/Red"));
    EXPECT_TRUE(Shown("Right/Up/Get"));
    EXPECT_TRUE(Enabled("Right/Up/Get"));
    EXPECT_EQ(Text("Right/Up/Sui"), "[00F000]35[-]/10");
    // The acknowledgement has an empty body, so the client itself must mark the pet owned and take
    // the fragments out of the bag.
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_STAR_LEVELUP, {Body(30001)}, [&] { W().UpPet(); }));
    EXPECT_EQ(Sent(PetPanel::CM_PET_STAR_LEVELUP), (std::vector<std::string>{Hex({Owl})}));
    EXPECT_TRUE(player->GetPet(Owl)->have);
    EXPECT_EQ(player->GetPet(Owl)->star(), 1);
    EXPECT_EQ(Bag(OwlFragment), 25) << "the first value of row 44";
    EXPECT_FALSE(Shown("Right/Up/Get"));
    EXPECT_TRUE(Shown("Right/Up/UpS"));
    EXPECT_TRUE(Enabled("Right/Up/UpS"));
    // The same call now raises the star instead of unlocking, because the pet is owned; it costs
    // the 20 of row 44's second value.
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_STAR_LEVELUP, {Body(30001)}, [&] { W().UpPet(); }));
    EXPECT_EQ(player->GetPet(Owl)->star(), 2);
    EXPECT_EQ(Bag(OwlFragment), 5);
    EXPECT_TRUE(Shown("Right/Up/Full")) << "star 2 is the owl's top";
    // A feed's acknowledgement is the feed's alone: the star step does not run again.
    Give(Bone, 1);
    Tab(1);
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_LEVELUP, {Body(30001)}, [&] { W().EatPress(Child("Right/Down/1/Grid/200211")); }));
    EXPECT_EQ(player->GetPet(Owl)->star(), 2);
    EXPECT_EQ(Bag(Bone), 0);
    Tab(0);
    // A refusal applies nothing.
    Give(CatFragment, 50);
    // Back at star 1 the cat needs 20 fragments and has 50, so only the server's refusal can keep
    // the star where it is.
    player->GetPet(Cat)->SetStar(1);
    W().ClickOnePet("40001");
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_STAR_LEVELUP, {Body(20000).Short(1).Short(30001)}, [&] { W().UpPet(); }));
    EXPECT_EQ(player->GetPet(Cat)->star(), 1);
    EXPECT_EQ(Bag(CatFragment), 50);
}

TEST_F(PetScreenTest, HoldingAFoodFeedsOneAtATimeEverFaster) {
    Give(Bone, 30);
    PetPanel::ButtonOpen();
    Tab(1);
    eng::GameObject* bone = Child("Right/Down/1/Grid/200211");
    ASSERT_NE(bone, nullptr);
    EXPECT_FALSE(Shown("Right/Down/1/Grid/200211/Black"));
    EXPECT_TRUE(Shown("Right/Down/1/Grid/200212/Black")) << "the bag has no fish";
    EXPECT_EQ(Text("Right/Down/1/Grid/200211/addExp"), "EXP+60");
    // A standing reply, because holding the food sends a run of requests and the next feed waits
    // for the answer to the one before.
    game.Server().SetReply(PetPanel::CM_PET_LEVELUP, {Written(Body(30001))});
    const float pressed = eng::Time::realtimeSinceStartup();
    W().EatPress(bone);
    EXPECT_TRUE(W().isWait) << "one feed at once";
    // Each automatic feed lowers the divisor; it comes on a frame that is a multiple of the one
    // before, and only once the feed before it was answered.
    std::vector<int32_t> divisors;
    float firstAuto = 0;
    // The count starts at 10 and drops by one with each automatic feed. Stepping stops on the very
    // frame it changes, so the frame number checked below is the one the feed was sent on: a
    // multiple of 10 first, then of 9, and so on down to 3.
    for (int32_t last = W().count; last > 2; last = W().count) {
        ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return W().count != last; }, game.Wait));
        if (divisors.empty()) firstAuto = eng::Time::realtimeSinceStartup();
        EXPECT_EQ(eng::Time::frameCount() % last, 0) << "divisor " << last;
        divisors.push_back(W().count);
    }
    // The first repeat has to wait out the guard time after the press, whatever the frame number.
    EXPECT_GT(firstAuto - pressed, PetPanel::EatGuard);
    EXPECT_EQ(divisors, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2}));
    W().EatRelease();
    // The last automatic feed may still be in flight at the release. Its answer is awaited first,
    // so the 60 frames after it can show that nothing new is sent.
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return !W().isWait; }, game.Wait));
    driver.Step(60);
    EXPECT_FALSE(W().isWait) << "released: no more feeds";
    // One feed from the press and eight automatic ones; 30 bones less 9 leave 21.
    EXPECT_EQ(Sent(PetPanel::CM_PET_LEVELUP), std::vector<std::string>(9, Hex({Cat, Bone})));
    EXPECT_EQ(Bag(Bone), 21);
    // 9 x 60 = 540 experience from level 3 with 0: levels of 100 up to the cap of quality White (4).
    EXPECT_EQ(player->GetPet(Cat)->level(), 4);
    // The first 100 of the 540 lift the cat from level 3 to 4; the other 440 are dropped because
    // level 4 is the cap.
    EXPECT_EQ(player->GetPet(Cat)->exp(), 0) << "at the cap";
    EXPECT_FALSE(Shown("Right/Up/LevelUp"));
    EXPECT_TRUE(Shown("Right/Up/UpQ")) << "the quality area replaces the level area";
    EXPECT_FALSE(Shown("Right/Down"));
}

TEST_F(PetScreenTest, AFeedCarriesItsSurplusAndAPressTooSoonDoesNothing) {
    Give(Fish, 3);
    player->GetPet(Cat)->SetLevel(1);
    player->GetPet(Cat)->SetExp(30);
    PetPanel::ButtonOpen();
    Tab(1);
    eng::GameObject* fish = Child("Right/Down/1/Grid/200212");
    // Press and release fall in the same frame, so no automatic repeat can join the single feed.
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_LEVELUP, {Body(30001)}, [&] {
        W().EatPress(fish);
        W().EatRelease();
    }));
    EXPECT_EQ(Sent(PetPanel::CM_PET_LEVELUP), (std::vector<std::string>{Hex({Cat, Fish})}));
    EXPECT_EQ(player->GetPet(Cat)->level(), 3) << "30 + 250 crosses two levels";
    // 30 + 250 = 280: 100 for level 2, 100 for level 3, and 80 carried over.
    EXPECT_EQ(player->GetPet(Cat)->exp(), 80);
    EXPECT_EQ(Text("Right/Up/EXP/Exp"), "80/100");
    EXPECT_EQ(Text("Right/Up/LevelUp/lv2"), "4");
    // Two fish are left and the cat is below its cap, so the short time since the last feed is
    // what holds this press back.
    W().EatPress(fish);
    EXPECT_FALSE(W().isWait) << "within 0.3 s of the last feed";
    EXPECT_FALSE(W().isAuto);
}

TEST_F(PetScreenTest, TheQualityStepNeedsEveryMaterial) {
    // Level 4 is the cap of White, which makes the feeding tab show the quality area in place of
    // the level area.
    player->GetPet(Cat)->SetLevel(4);
    Give(Stone, 5);
    PetPanel::ButtonOpen();
    Tab(1);
    ASSERT_TRUE(Shown("Right/Up/UpQ"));
    EXPECT_EQ(Text("Right/Up/UpQ/LevelUp"), "cap 6");
    // The first upNum entry, 2,1, asks for 2 stones and 1 gem; the missing gem alone keeps the
    // button disabled.
    EXPECT_EQ(Text("Right/Up/UpQ/Grid/0/Num"), "[00F000]5[-]/2");
    EXPECT_EQ(Text("Right/Up/UpQ/Grid/1/Num"), "[F00000]0[-]/1");
    EXPECT_FALSE(Enabled("Right/Up/UpQ/Up"));
    Give(Gem, 1);
    // Leaving the tab and coming back redraws the area with the gem counted.
    Tab(0);
    Tab(1);
    EXPECT_TRUE(Enabled("Right/Up/UpQ/Up"));
    ASSERT_NO_FATAL_FAILURE(Answered(PetPanel::CM_PET_QUALITY_LEVELUP, {Body(30001)}, [&] { W().UpQuality(); }));
    EXPECT_EQ(Sent(PetPanel::CM_PET_QUALITY_LEVELUP), (std::vector<std::string>{Hex({Cat})}));
    EXPECT_EQ(player->GetPet(Cat)->quality(), QualityType::Green);
    // The step takes 2 of the 5 stones and the single gem, and the cat at level 4 is then under
    // Green's cap of 6.
    EXPECT_EQ(Bag(Stone), 3);
    EXPECT_EQ(Bag(Gem), 0);
    EXPECT_TRUE(Shown("Right/Up/LevelUp")) << "the new cap opens the level area";
}

} // namespace
} // namespace Devozaz::test
