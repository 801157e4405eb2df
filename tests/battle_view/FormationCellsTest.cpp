// The formation window's hero cards and site frames as the player meets them: a click on a card
// (through the event system, as a finger would) puts the hero into the first free entry his row
// allows or takes him out, a full line-up refuses with a tip, the co-op room ignores the cards, and
// a card marked as fought or as serving elsewhere shows its note and takes no click.
#include "tests/battle_view/FormationFixture.h"

#include "src/battle_view/formation/One_FightChange.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <optional>

namespace Devozaz::test {
namespace {

// Drives the formation window through its cards and site frames, and reads the outcome from
// unitList and from the widgets themselves. SetUp loads the tables, gives the player the main hero
// and five others, then builds the window. A test opens it with a start line-up through
// ButtonOpen, finds a card with Card and presses it with Click, so the card's Pressable state
// takes part in the result. Cases that run in a loop share the window and the player, so each one
// sets again what it depends on.
constexpr int32_t kMain = 10001;

class FormationCellsTest : public FormationWindowTest {
protected:
    void SetUp() override {
        FormationWindowTest::SetUp();
        // Six may fight from level 20.
        LoadTable(XmlType::constantTemplate, {{52, {{"value", "1,1,1,5,10,20"}}}, {66, {{"value", "5"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{kMain, {}}, {12, {}}, {13, {}}, {14, {}}, {15, {}}, {16, {}}});
        player = NewPlayer();
        // Constant 52 lists the level each place asks for: 20 meets all six entries, while the
        // cases at level 4 meet just the three 1s, so three heroes already fill the team.
        player->level = 20;
        player->id = 500;
        player->heroData = Hero(kMain, 1);
        for (int32_t rid : {12, 13, 14, 15, 16}) Hero(rid, 1);
        BuildWindow();
    }

    // The icon is built from the id, so hero 13 carries "head13", the sprite name the card test
    // expects. The player's list holds this same object, so setting the icon after OwnedHero still
    // reaches the window.
    std::shared_ptr<HeroData> Hero(int32_t rid, int32_t site) {
        auto h = OwnedHero(rid, site, 1, 2);
        h->icon = "head" + std::to_string(rid);
        return h;
    }
    // The card the window drew for a hero.
    One_FightChange* Card(int32_t rid) {
        auto it = w->oneFightChangeDic.find(rid);
        return it == w->oneFightChangeDic.end() ? nullptr : it->second.Get();
    }
    // A failed ASSERT_NE leaves Click but not the test that called it; the test runs on with the
    // failure recorded.
    void Click(int32_t rid) {
        One_FightChange* card = Card(rid);
        ASSERT_NE(card, nullptr) << "no card for " << rid;
        eng::ui::EventSystem::ClickObject(card->gameObject());
    }
};

TEST_F(FormationCellsTest, AClickOnACardPlacesTheHeroByHisRowOrTakesHimOut) {
    struct Case {
        const char* what;
        int32_t site;
        int32_t level;
        std::vector<int32_t> start;
        std::vector<int32_t> after;
        bool tip;
    };
    // Site 2 searches entries 3 to 5 before 0 to 2, so 12 lands in entry 3 beside a lone kMain,
    // and in entry 1 once 14, 15 and 16 hold the back. The other rows count straight up from 0,
    // which is how a front hero reaches entry 4 when 0 to 3 are taken.
    const Case cases[] = {
        {"a front hero takes the first free entry from 0", 1, 20, {0, kMain, 0, 13, 0, 0}, {12, kMain, 0, 13, 0, 0}, false},
        {"any row but the back counts from 0 too", 0, 20, {kMain, 0, 13, 0, 0, 0}, {kMain, 12, 13, 0, 0, 0}, false},
        {"a back hero takes the back row first", 2, 20, {kMain, 0, 0, 0, 0, 0}, {kMain, 0, 0, 12, 0, 0}, false},
        {"a back hero with the back row full takes entry 1", 2, 20, {kMain, 0, 13, 14, 15, 16},
         {kMain, 12, 13, 14, 15, 16}, false},
        {"a front hero with the front row full takes entry 4", 1, 20, {kMain, 13, 14, 15, 0, 16},
         {kMain, 13, 14, 15, 12, 16}, false},
        {"a full line-up refuses with a tip and changes nothing", 1, 4, {kMain, 13, 14, 0, 0, 0},
         {kMain, 13, 14, 0, 0, 0}, true},
        {"a member's click empties his entry", 2, 20, {kMain, 13, 0, 12, 0, 0}, {kMain, 13, 0, 0, 0, 0}, false},
        {"a member leaves a full line-up too", 1, 4, {kMain, 12, 14, 0, 0, 0}, {kMain, 0, 14, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->level = c.level;
        player->GetHero(12)->site = c.site;
        // Counted anew for each case, so that a tip left by an earlier case cannot pass for one
        // raised by this click.
        const size_t tipsBefore = Tips().size();
        GameUIFightChange::ButtonOpen(BattleType::Normal, c.start, nullptr, {});
        Click(12);
        EXPECT_EQ(w->unitList, c.after);
        if (c.tip) {
            ASSERT_GT(Tips().size(), tipsBefore);
            EXPECT_EQ(Tips().back(), "L-20047");
        } else {
            EXPECT_EQ(Tips().size(), tipsBefore);
        }
        const One_FightChange* card = Card(12);
        ASSERT_NE(card, nullptr);
        // Taken from the expected line-up rather than from unitList, so a card that follows a
        // wrong list fails here as well.
        const bool in = std::find(c.after.begin(), c.after.end(), 12) != c.after.end();
        EXPECT_EQ(card->black->activeSelf(), in) << "the cover follows the line-up";
        EXPECT_EQ(card->up->activeSelf(), in);
        GameUIFightChange::ButtonClose();
    }
}

TEST_F(FormationCellsTest, ACardShowsItsHeroAndTheCoopRoomIgnoresItsClick) {
    GameUIFightChange::ButtonOpen(BattleType::Normal, {kMain, 0, 0, 0, 0, 0}, nullptr, {});
    One_FightChange* card = Card(13);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->icon->spriteName(), "head13");
    EXPECT_EQ(card->oneHead->tempID, 13) << "the head cell shows the hero";
    ASSERT_TRUE(card->oneStar);
    GameUIFightChange::ButtonClose();

    // The player leads the room, so a member's lack of rights cannot be the reason the card is
    // ignored.
    player->teamData = std::make_shared<TeamData>();
    player->teamData->isLeader = true;
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {kMain, 0, 0, 0, 0, 0}, nullptr, {});
    w->unitList = {kMain, 0, 0, 0, 0, 0};
    // The handler is called directly, so ButtonClick itself has to refuse, not the event system.
    // The pointer dates from the first opening: the test counts on the window keeping its card
    // objects through ButtonClose and the next ButtonOpen.
    card->ButtonClick();
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0})) << "nothing joins";
    w->unitList = {kMain, 13, 0, 0, 0, 0};
    card->ButtonClick();
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 13, 0, 0, 0, 0})) << "nothing leaves";
}

TEST_F(FormationCellsTest, AMarkWritesItsNoteAndTakesTheClickAwayUntilTheCardIsDrawnAgain) {
    struct Case {
        const char* what;
        bool ship; // SetShipFighted, else SetFarFightFighted
        BattleType type;
        std::optional<std::string> note; // none: the note stays as it was
    };
    const Case cases[] = {
        {"fought in the expedition", false, BattleType::FarFight, "L-41014"},
        {"fought, whatever the kind", false, BattleType::Normal, "L-41014"},
        {"on an island", true, BattleType::FightIsland, "L-41016"},
        {"on an own island", true, BattleType::DefaultIsland, "L-41016"},
        {"on an own ship", true, BattleType::DefaultShip, "L-41015"},
        {"a ship fight's kind writes no note", true, BattleType::FightShip, std::nullopt},
    };
    GameUIFightChange::ButtonOpen(BattleType::Normal, {kMain, 0, 0, 0, 0, 0}, nullptr, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        One_FightChange* card = Card(14);
        ASSERT_NE(card, nullptr);
        card->Refresh();
        // A known text tells a note that was left alone from one that was written or emptied: for
        // FightShip the label must still read "before".
        card->fighted->SetText("before");
        if (c.ship)
            card->SetShipFighted(c.type);
        else
            card->SetFarFightFighted(c.type);
        EXPECT_EQ(card->fighted->text(), c.note.value_or("before"));
        EXPECT_FALSE(card->Pressable());
        EXPECT_TRUE(card->black->activeSelf()) << "a marked card is dimmed";
        // Without the mark this click would put 14 into entry 1, the first free one for a front
        // hero.
        Click(14);
        EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0})) << "a marked card takes no click";
        card->Refresh();
        EXPECT_EQ(card->fighted->text(), "");
        EXPECT_TRUE(card->Pressable());
    }
    // A card without a note label cannot be marked, and stays clickable.
    One_FightChange* bare = Card(15);
    ASSERT_NE(bare, nullptr);
    // With the label reference emptied, both setters must leave the card as it is. The click below
    // then places 15 in entry 1, because kMain holds entry 0.
    bare->fighted = {};
    bare->SetFarFightFighted(BattleType::FarFight);
    bare->SetShipFighted(BattleType::DefaultShip);
    EXPECT_TRUE(bare->Pressable());
    EXPECT_FALSE(bare->black->activeSelf());
    Click(15);
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 15, 0, 0, 0, 0}));
}

TEST_F(FormationCellsTest, TheSiteFramesShowTheirThreeMarkers) {
    GameUIFightChange::ButtonOpen(BattleType::Normal, {kMain, 0, 0, 0, 0, 0}, nullptr, {});
    One_FightEnemy* frame = w->kuangMyList[2].Get();
    ASSERT_NE(frame, nullptr);
    using Step = void (One_FightEnemy::*)();
    const struct {
        Step open, close;
        int marker;
        const char* path;
    } markers[] = {
        {&One_FightEnemy::PetBuffOpen, &One_FightEnemy::PetBuffClose, 0, "Effect_Site/Effect_Site02"},
        {&One_FightEnemy::ChangeBuffOpen, &One_FightEnemy::ChangeBuffClose, 1, "Effect_Site/Effect_Site03"},
        {&One_FightEnemy::AddBuffOpen, &One_FightEnemy::AddBuffClose, 2, "Effect_Site/Effect_Site04"},
    };
    for (const auto& m : markers) {
        SCOPED_TRACE(m.path);
        // The object is found by its path and then compared with Shown's marker number, so a
        // method that switches another marker's object fails even if it opens and closes
        // consistently.
        eng::GameObject* o = frame->gameObject()->FindChild(m.path);
        ASSERT_NE(o, nullptr);
        (frame->*m.open)();
        EXPECT_TRUE(o->activeSelf());
        EXPECT_TRUE(frame->Shown(m.marker));
        (frame->*m.close)();
        EXPECT_FALSE(o->activeSelf());
    }
}

} // namespace
} // namespace Devozaz::test
