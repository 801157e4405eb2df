// The hero and pet red dots the main screen shows: an owned hero that can rise a star or wear a
// free item, a hero the player can recruit, and a pet with the fragments for its next step.
#include "tests/campaign/PushFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Guard = 1001, Archer = 1002;              // quality Blue and Purple
constexpr int32_t GuardPart = 200101, ArcherPart = 200102;  // their fragments
constexpr int32_t Material = 200001;                         // the common star-up material
constexpr int32_t PetPart = 200201;
constexpr int32_t SwordRid = 100001, HelmetRid = 100003;
constexpr const char* HeroDot = "RootBottomRight/Grid/yingxiong/Red";
constexpr const char* PetDot = "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red";
constexpr const char* TrainingDot = "RootBottomRight/Grid/peiyang/peiyang/Red";

class HeroRedDotsTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // Fragments to rise from stars 1 and 2 (entry 1 and 2; 3 is the cap); the material: none at
        // star 1, 5 at star 2; recruiting by quality White..Red.
        LoadTable(XmlType::constantTemplate, {{2, {{"value", "10,20,40"}}},
                                              {153, {{"value", "200001,0,5"}}},
                                              {141, {{"value", "5,10,20,30,40,50"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Guard, {{"quality", "3"}, {"itemId", "200101"}}},
                                              {Archer, {{"quality", "4"}, {"itemId", "200102"}}}});
        LoadTable(XmlType::itemTemplate, {{Material, {{"amount", "999"}}},
                                          {GuardPart, {{"amount", "999"}}},
                                          {ArcherPart, {{"amount", "999"}}},
                                          {PetPart, {{"amount", "999"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordRid, {{"equip_eType", "1"}}}, {HelmetRid, {{"equip_eType", "3"}}}});
        HeroBase::ReadStaticData();
        main = testsupport::MakeMainScreen(driver);
        ASSERT_NE(main, nullptr);
        Fresh();
    }

    // A player with the guard (owned, star 1, nothing worn) and the archer (not owned).
    void Fresh() {
        player = NewPlayer();
        for (int32_t id : {Guard, Archer}) player->heroList.Set(id, std::make_shared<HeroData>(id, 1, 1, 0, 0));
        player->GetHero(Guard)->have = true;
        nextFid = 1;
    }
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(nextFid++, rid, count)); }
    bool Dot(const char* path) const {
        const eng::GameObject* o = testsupport::MainScreenChild(path);
        return o && o->activeSelf();
    }

    GameUIMain* main = nullptr;
    std::shared_ptr<PlayerData> player;
    int32_t nextFid = 1;
};

// Fragments for the hero's star, and the common material where the star asks for one; none at
// the star cap.
TEST_F(HeroRedDotsTest, AStarUpNeedsTheFragmentsAndTheMaterialOfTheHerosStar) {
    struct Case {
        const char* what;
        uint8_t star;
        int32_t fragments;
        int32_t material; // 0: none in the bag
        bool canUp;
    };
    const Case cases[] = {
        {"star 1 with its 20 fragments; no material asked", 1, 20, 0, true},
        {"star 1 one fragment short", 1, 19, 0, false},
        {"star 2 with the fragments, the material one short", 2, 40, 4, false},
        {"star 2 with the fragments and the material", 2, 40, 5, true},
        {"star 3 is the cap", 3, 999, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        HeroData& guard = *player->GetHero(Guard);
        guard.star = c.star;
        Give(GuardPart, c.fragments);
        if (c.material) Give(Material, c.material);
        EXPECT_EQ(GameUIHero::HeroCanUp(guard), c.canUp);
        GameUIHero::CheckUpHero();
        EXPECT_EQ(guard.UpRed, c.canUp);
        EXPECT_EQ(Dot(HeroDot), c.canUp);
    }
}

// The main screen's hero dot: any owned hero ready, or a hero that can be recruited; a free item
// counts only for a part the hero leaves empty.
TEST_F(HeroRedDotsTest, TheHeroButtonShowsWhatSomeHeroCanDo) {
    struct Case {
        const char* what;
        int32_t archerFragments; // 30 recruit a Purple hero
        bool swordWorn;          // the guard wears the one sword
        bool freeSword;          // a second sword, worn by nobody
        bool freeHelmet;
        bool equipRed;
        bool dot;
    };
    const Case cases[] = {
        {"nothing to do", 0, false, false, false, false, false},
        {"the archer's fragments are enough to recruit him", 30, false, false, false, false, true},
        {"one fragment short", 29, false, false, false, false, false},
        {"a free sword for the empty weapon part", 0, false, true, false, true, true},
        {"a free sword but the weapon part is filled", 0, true, true, false, false, false},
        {"the weapon filled and a free helmet for the empty head", 0, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.archerFragments) Give(ArcherPart, c.archerFragments);
        if (c.swordWorn) {
            Give(SwordRid, 1);
            player->GetHero(Guard)->Equip(EquipPart::Weapon, nextFid - 1);
        }
        if (c.freeSword) Give(SwordRid, 1);
        if (c.freeHelmet) Give(HelmetRid, 1);
        GameUIHero::CheckUpHero();
        EXPECT_EQ(player->GetHero(Guard)->EquipRed, c.equipRed);
        EXPECT_FALSE(player->GetHero(Archer)->EquipRed) << "marks are for owned heroes only";
        EXPECT_EQ(Dot(HeroDot), c.dot);
    }
    // The dot goes out again once nothing is ready.
    Fresh();
    Give(ArcherPart, 30);
    GameUIHero::CheckUpHero();
    ASSERT_TRUE(Dot(HeroDot));
    player->GetItemByRid(ArcherPart)->num = 10;
    GameUIHero::CheckUpHero();
    EXPECT_FALSE(Dot(HeroDot));
}

// Beside the heroes' own marks: a suit that can be combined, or a piece worn by any owned hero
// (not only the first) that can rise an equipment star.
TEST_F(HeroRedDotsTest, ASuitOrAWornPieceOfAnyOwnedHeroLightsTheButton) {
    constexpr int32_t Chip = 200006, StarCost = 200004, StarStone = 200003;
    LoadTable(XmlType::constantTemplate, {{2, {{"value", "10,20,40"}}},
                                          {153, {{"value", "200001,0,5"}}},
                                          {141, {{"value", "5,10,20,30,40,50"}}},
                                          {198, {{"value", "1,2"}}},
                                          {199, {{"value", "200003,1,2"}}},
                                          {200, {{"value", "0,5"}}}});
    LoadTable(XmlType::systemTemplate, {{36, {{"level", "1"}}}});
    LoadTable(XmlType::equipmentBaseTemplate, {{SwordRid, {{"equip_eType", "1"}, {"starId", "1"}, {"starCostId", "200004"}}}});
    LoadTable(XmlType::equipstarBaseTemplate, {{1, {{"starLv", "0@1@2"}}}});
    LoadTable(XmlType::suitTemplate, {{1, {{"cost", "10,200006@2,200005"}}}});
    LoadTable(XmlType::itemTemplate, {{Chip, {{"amount", "999"}}}, {StarCost, {{"amount", "999"}}}, {StarStone, {{"amount", "999"}}}});
    auto& suits = UserDataManager::Instance().mSuitDataManager->mSuitDataList;
    struct Case {
        const char* what;
        int32_t chips;
        bool archerWearsSword;
        bool starCost; // the sword's star-up cost and stone in the bag
        bool dot;
    };
    const Case cases[] = {
        {"the suit's chips, nothing else", 10, false, false, true},
        {"a chip short", 9, false, false, false},
        {"the second hero's sword can rise a star", 0, true, true, true},
        {"the second hero's sword without its cost", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        player->level = 10;
        player->GetHero(Archer)->have = true;
        suits = {std::make_shared<SuitData>(SuitData{1, 0, false, false})};
        if (c.chips) Give(Chip, c.chips);
        if (c.archerWearsSword) {
            Give(SwordRid, 1);
            player->GetHero(Archer)->Equip(EquipPart::Weapon, nextFid - 1);
        }
        if (c.starCost) {
            Give(StarCost, 1);
            Give(StarStone, 1);
        }
        GameUIHero::CheckUpHero();
        for (int32_t id : {Guard, Archer}) {
            EXPECT_FALSE(player->GetHero(id)->UpRed) << id;
            EXPECT_FALSE(player->GetHero(id)->EquipRed) << id << ": every empty part has no free piece";
        }
        EXPECT_EQ(Dot(HeroDot), c.dot);
    }
}

// A pet is ready with the fragments its next step needs; a pet at its top star needs none and is
// never ready. The training group's dot follows the pet dot.
TEST_F(HeroRedDotsTest, ThePetDotShowsAPetReadyForItsNextStep) {
    struct Case {
        const char* what;
        int32_t need;
        int32_t fragments;
        bool on;
    };
    const Case cases[] = {
        {"enough fragments", 5, 5, true},
        {"one short", 5, 4, false},
        {"at the top star", 0, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        auto pet = std::make_shared<PetData>(501, 1, 1, QualityType::White);
        pet->partID = PetPart;
        pet->needPartNum = c.need;
        player->petList.Set(501, pet);
        Give(PetPart, c.fragments);
        PetPanel::CheckRed();
        EXPECT_EQ(Dot(PetDot), c.on);
        EXPECT_EQ(Dot(TrainingDot), c.on);
    }
}

} // namespace
} // namespace Devozaz::test
