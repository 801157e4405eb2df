// The fashion pieces' red marks and the hero screen's fashion mark: a piece is marked while its
// fragments cover its next step (making it when not owned, raising its level when owned), and the
// hero screen's mark follows whether any piece is; a fragment added in the city decides them again.
#include "tests/campaign/PushFixture.h"

#include <map>
#include <memory>
#include <string>

#include "src/app/GameData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/ItemControl.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Blade = 140001, Coat = 140002, Cape = 140003, Crown = 140011, Ring = 140012;
constexpr int32_t BladeShards = 2140001; // "2" and the piece's id

class FasionRedTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // Two sets: three pieces and two. The blade is made from 10 shards and rises from level 0
        // with 5, from level 1 with 8; level 2 is its top, which asks nothing.
        LoadTable(XmlType::equipmentSetTemplate, {{1, {{"equipments", "140001,140002,140003"}}}, {2, {{"equipments", "140011,140012"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{Blade, {{"equip_eType", "7"}}}, {Coat, {{"equip_eType", "8"}}},
                                                   {Cape, {{"equip_eType", "9"}}}, {Crown, {{"equip_eType", "8"}}},
                                                   {Ring, {{"equip_eType", "9"}}}});
        LoadTable(XmlType::equipmentStrengTemplate, {{Blade, {{"level", "1@2@3"}, {"strengGold", "5@8@0"}}}});
        LoadTable(XmlType::itemTemplate, {{BladeShards, {{"type", "1"}, {"item_iEffect", "8"}, {"effectArg", "10,1"}, {"amount", "999"}}}});
        player = NewPlayer();
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        PushTest::TearDown();
    }

    std::shared_ptr<PlayerData> player;
};

TEST_F(FasionRedTest, APieceIsMarkedWhileItsShardsCoverItsNextStep) {
    struct Case {
        const char* what;
        int32_t bladeLevel; // -1: not owned
        int32_t shards;     // 0: no stack
        bool red;
    };
    const Case cases[] = {
        {"not owned, no shards", -1, 0, false},
        {"not owned, the shards that make it", -1, 10, true},
        {"not owned, one shard short", -1, 9, false},
        {"owned at level 0, the level-up's shards", 0, 5, true},
        {"owned at level 1, short of its dearer level-up", 1, 5, false},
        {"owned at its top level, whatever the shards", 2, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = NewPlayer();
        if (c.bladeLevel >= 0) {
            auto blade = std::make_shared<ItemData>(1, Blade, 1);
            blade->SetStrengthLv(c.bladeLevel);
            player->AddBackItem(blade);
        }
        if (c.shards > 0) player->AddBackItem(std::make_shared<ItemData>(2, BladeShards, c.shards));
        GameUIHero::fasionRed = !c.red;
        FasionPanel::RefreshRed();
        EXPECT_EQ(FasionPanel::pieceRed, (std::map<int32_t, bool>{{Blade, c.red}, {Coat, false}, {Cape, false}, {Crown, false}, {Ring, false}}));
        EXPECT_EQ(GameUIHero::fasionRed, c.red) << "the hero screen's fashion mark follows the pieces";
    }
}

// A piece whose table asks no shards to make it is never marked, however many are owned.
TEST_F(FasionRedTest, ANeedOfNothingMarksNothing) {
    LoadTable(XmlType::itemTemplate, {{BladeShards, {{"type", "1"}, {"item_iEffect", "8"}, {"effectArg", "0"}, {"amount", "999"}}}});
    player->AddBackItem(std::make_shared<ItemData>(2, BladeShards, 50));
    GameUIHero::fasionRed = true;
    FasionPanel::RefreshRed();
    EXPECT_FALSE(FasionPanel::pieceRed.at(Blade));
    EXPECT_FALSE(GameUIHero::fasionRed);
}

// In the city the item manager decides the marks again when shards arrive.
TEST_F(FasionRedTest, ShardsAddedInTheCityMarkThePiece) {
    GameData::gameState = GameState::Main;
    ItemControl::AddItem(2, BladeShards, 10, false);
    EXPECT_TRUE(FasionPanel::pieceRed.at(Blade));
    EXPECT_TRUE(GameUIHero::fasionRed);
}

} // namespace
} // namespace Devozaz::test
