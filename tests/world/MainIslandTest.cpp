// The main-island battle against the sandbox's game server: the view opened by the first 24050
// while the island is shown, its labels, the end texts, the revives placed front slots first, a
// round's fights and moves as the avatars are told them, the avatars' own slot builds and actions,
// the revive prices of my teams, and pushes whose counts do not fit.
#include "tests/support/FeatureFixture.h"
#include "tests/support/InstantBundles.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/BundleFile.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "src/world/GameUIIsland.h"
#include "src/world/One_IslandPeople.h"

namespace Devozaz::test {
namespace {

// Guild ids. SetUp stores Mine as the player's meetId, which puts that guild on the player's side,
// and gives the island to Other.
constexpr int32_t Mine = 31, Other = 32;
using A = IslandPeopleAction;
using Grid = std::vector<std::vector<int16_t>>;

// One team of a side in the start push. The defaults describe a living team without earlier
// revives; the price test sets both to reach the revive cell.
struct Team {
    int16_t id;
    bool out = false;
    uint8_t lives = 0;
};

// Writes a line count, then each slot as a team id and a zero byte, with id 0 for an empty slot.
// The length of a line is not sent, so each grid in these tests gives three slots a line, even
// where it has just one line.
void Lines(Body& b, const Grid& g) {
    b.Byte(static_cast<uint8_t>(g.size()));
    for (const auto& l : g)
        for (int16_t t : l) b.Short(t).Byte(0);
}

// Builds the opening form of the battle message: a first byte 0, then the countdown and the sides.
// The same message with a first byte 1 and a winner's guild id ends the battle, as the first test
// does. The sides are told apart by the guild id in front of their teams.
Body Start(int16_t wait, const std::vector<std::pair<int32_t, std::pair<std::vector<Team>, Grid>>>& sides) {
    Body b(GameUIGuildMainIsland::SM_BATTLE);
    b.Byte(0).Short(wait).Byte(static_cast<uint8_t>(sides.size()));
    for (const auto& [guild, side] : sides) {
        b.Int(guild).Short(static_cast<int16_t>(side.first.size()));
        // Each team gets the number 10001, so each avatar has the same model. The slot test relies
        // on this when it calls Init with another 10001 and expects the old avatar to stay.
        for (const Team& t : side.first) b.Short(t.id).Int(10001).Str("T" + std::to_string(t.id)).Byte(0).Byte(t.out ? 1 : 0).Int(3).Byte(t.lives);
        Lines(b, side.second);
    }
    return b;
}

// Builds a round: the fights as (left team, right team, left won, winner leaves), then the slots
// of both sides after the round. Unlike Start, no guild ids are written here, so the grids are
// known by their order, left first.
Body Round(const std::vector<std::tuple<int16_t, int16_t, bool, bool>>& fights, const Grid& left, const Grid& right) {
    Body b(GameUIGuildMainIsland::SM_ROUND);
    b.Byte(static_cast<uint8_t>(fights.size()));
    for (const auto& [l, r, leftWon, leaves] : fights) b.Short(l).Short(r).Byte(leftWon ? 1 : 0).Byte(0).Byte(leaves ? 1 : 0);
    b.Byte(2);
    Lines(b, left);
    b.Short(1);
    Lines(b, right);
    return b.Short(1);
}

// Announces that a team of the given guild is back. No slot is sent: the view has to find one
// itself when the next round arrives, which the revive tests check.
Body Revive(int32_t guild, int16_t team) { return Body(GameUIGuildMainIsland::SM_NOTICTION).Short(801).Int(guild).Short(team); }

class MainIslandTest : public FeatureTest {
protected:
    // Texts and tables are loaded before the world is entered and the templates come last. The
    // Step between Instantiate and instance() gives the new objects a frame before the view is
    // looked up.
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40859, "won by {0}"}, {-40884, "short {0}"}, {-40730, "n{0}"}});
        // Row 127 lists the revive prices by the number of earlier revives. Row 26 carries the
        // name Map_Island, under which the stage test puts its bundle.
        LoadTable(XmlType::constantTemplate, {{127, {{"value", "10,20,50"}}}, {26, {{"value", "a,b,Map_Island,c"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.meetData->meetId = Mine; }));
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        GameUIGuildMainIsland::RegisterTemplate();
        eng::Templates::Instantiate(GameUIGuildMainIsland::TemplateName);
        driver.Step();
        view = GameUIGuildMainIsland::instance();
        ASSERT_NE(view, nullptr);
        // The island knows its holder by guildID and guildName, and the other guild through
        // joinGuildInfo. The name labels need both sources: Tide comes from the join entry and
        // Reef from the holder's name.
        island = std::make_shared<IslandData>();
        island->id = 4;
        island->guildID = Other;
        island->guildName = "Reef";
        island->joinGuildInfo[Mine] = {"Tide", 2};
    }
    // ListenFor has to come before the push, because the push itself opens the view; nothing here
    // calls an open button. It hands over the island, from which the guild names are taken.
    void Open(Body start) {
        GameUIGuildMainIsland::ListenFor(island);
        Pushed(std::move(start));
        ASSERT_TRUE(view->IsShow());
    }
    // The avatars' orders since the last call: (team id, action, line, slot).
    std::vector<std::tuple<int32_t, A, int32_t, int32_t>> Orders() {
        std::vector<std::tuple<int32_t, A, int32_t, int32_t>> out;
        // Starting at seen reports each event once. A bare call to Orders() therefore throws away
        // what came before, so that a test can look at a single round.
        for (size_t k = seen; k < uiEvents.size(); ++k) {
            const auto& e = uiEvents[k];
            // Other UI events share the list, and an IslandAction may also be sent without values,
            // as the slot test does. The size is tested before the casts because they index four
            // entries.
            if (e.id != static_cast<int32_t>(UIManager::MessageInfo::IslandAction) || e.objs.size() != 4) continue;
            auto people = std::any_cast<std::shared_ptr<IslandPeopleData>>(e.objs[0]);
            int32_t team = 0;
            // The event carries the team's data object and no id, so the id is found by comparing
            // pointers with the data in the view's sides. Team 0 in the result means that neither
            // side holds that object.
            for (const auto& side : view->list)
                for (const auto& [id, p] : side->list)
                    if (p == people) team = id;
            out.emplace_back(team, std::any_cast<A>(e.objs[1]), std::any_cast<int32_t>(e.objs[2]), std::any_cast<int32_t>(e.objs[3]));
        }
        // The mark moves to the end of the whole list, past the skipped events too, so they are
        // not looked at again.
        seen = uiEvents.size();
        return out;
    }
    void Wait(float seconds) { driver.Advance(seconds); }
    GameUIGuildMainIsland* view = nullptr;
    std::shared_ptr<IslandData> island;
    // Index of the first entry of uiEvents that Orders() has not read.
    size_t seen = 0;
};

TEST_F(MainIslandTest, TheFirstPushOpensTheViewOnceAndTheEndNamesTheWinner) {
    Open(Start(0, {{Mine, {{{1}}, {{1, 0, 0}}}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    EXPECT_EQ(view->list.size(), 2u);
    EXPECT_EQ(view->list[0]->list.size(), 1u) << "read once, not again by the handler registered on showing";
    EXPECT_EQ(view->timeLabel->text(), "") << "countdown 0 shows nothing";
    EXPECT_EQ(view->leftGuildName->text(), "Tide");
    EXPECT_EQ(view->rightGuildName->text(), "Reef");
    // The number is put into the n{0} text together with its colour code, so the code stands
    // between the n and the 1.
    EXPECT_EQ(view->leftNumLabel->text(), "n[FFBE00]1");
    EXPECT_TRUE(view->buttonMyTeam->activeSelf());
    // Avatar slots are found by path: side, then line, then slot, both counted from 0. Left is the
    // player's guild, here written first in the push.
    ASSERT_NE(eng::GameObject::Find("Island/Left/0/0"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Island/Left/0/0")->ChildCount(), 1) << "an avatar for the team";
    struct Case {
        int32_t winner;
        std::string text;
    };
    // The cases are the player's own guild, 0 for no winner, the other side, and a guild that is
    // no side. The last one has no name to put in, so the text ends after "won by ". The own and
    // no-winner texts are not named in SetUp and show as L and their id.
    for (const Case& c : {Case{Mine, "[00FF00]L-40857[-]"}, Case{0, "[FF0000]L-40858[-]"}, Case{Other, "won by Reef"}, Case{77, "won by "}})
        EXPECT_EQ(view->EndText(c.winner), c.text) << c.winner;
    Pushed(Body(GameUIGuildMainIsland::SM_BATTLE).Byte(1).Int(Mine));
    Wait(0.2f);
    // Orders() has not been called before in this test, so the list reaches back to the opening:
    // an order other than Over since then would fail here too.
    for (const auto& [team, action, x, y] : Orders()) EXPECT_EQ(action, A::Over) << team;
}

TEST_F(MainIslandTest, RevivesFillTheFrontSlotsFirstAndARoundPlaysItsFightsAndMoves) {
    // Side 0 has empty slots at (1, 0), (0, 2) and (2, 0).
    Open(Start(5, {{Mine, {{{1}, {2}, {3}, {4}, {5}, {6}}, {{1, 2, 0}, {0, 3, 4}, {0, 5, 6}}}},
                   {Other, {{{11}, {12}}, {{11, 12, 0}, {0, 0, 0}, {0, 0, 0}}}}}));
    EXPECT_EQ(view->timeLabel->text(), "5");
    // The revives wait per guild in lifeList until a round arrives, but the side's number rises at
    // once: six teams and two revives make 8.
    Pushed(Revive(Mine, 7));
    Pushed(Revive(Mine, 8));
    Pushed(Revive(99, 14));
    EXPECT_EQ(view->leftNum, 8);
    EXPECT_EQ(view->rightNum, 2) << "a guild that is no side counts nowhere";
    // Drops the orders given while opening, so that the counts below belong to the round alone.
    Orders();
    // Line 0: 1 beats 11 and leaves; lines 1 and 2 have one front team each (the revived 7 and 8).
    Pushed(Round({{1, 11, true, true}}, {{2, 0, 0}, {7, 3, 4}, {8, 5, 6}}, {{0, 12, 0}, {0, 0, 0}, {0, 0, 0}}));
    const auto& line = view->list[0]->line;
    EXPECT_EQ(line[1][0].first, 7);
    EXPECT_EQ(line[2][0].first, 8);
    EXPECT_EQ(line[0][2].first, 0) << "line 0 slot 2 stays empty";
    EXPECT_TRUE(view->lifeList.empty());
    // Winning does not keep a team alive by itself: the third flag of the fight takes team 1 out
    // although it beat 11.
    EXPECT_FALSE(view->list[0]->Find(1)->isLife) << "a winner that leaves";
    EXPECT_FALSE(view->list[1]->Find(11)->isLife);
    EXPECT_EQ(view->recode[1], (std::pair<bool, std::pair<int32_t, bool>>{false, {0, false}}));
    // Long enough on the virtual clock for the fight, the departures and the moves behind them to
    // be ordered; read earlier, the list would lack the later orders.
    Wait(8);
    const auto orders = Orders();
    using O = std::tuple<int32_t, A, int32_t, int32_t>;
    // The fight is told to team 1 twice, both times with its own place (0, 0), and the way out
    // follows once.
    EXPECT_EQ(std::count(orders.begin(), orders.end(), O{1, A::PK, 0, 0}), 2);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), O{1, A::WinOut, 0, 0}), 1);
    EXPECT_EQ(std::count(orders.begin(), orders.end(), O{11, A::FailOut, 0, 0}), 1);
    for (const O& o : orders) {
        EXPECT_NE(std::get<0>(o), 7) << "a line with one front team plays nothing";
        EXPECT_NE(std::get<0>(o), 12) << "a team keeping its slot gets no Run";
        EXPECT_NE(std::get<0>(o), 3);
    }
    // Team 2 stood at (0, 1) and the pushed grid has it at (0, 0), where team 1 left. A Run names
    // the new place, not the old one.
    EXPECT_EQ(std::count(orders.begin(), orders.end(), O{2, A::Run, 0, 0}), 1);
    Pushed(Revive(Mine, 9));
    Pushed(Round({}, {{2, 0, 0}, {7, 3, 4}, {8, 5, 6}}, {{0, 12, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(view->list[0]->line[0][1].first, 9) << "the front slots are full: the first empty slot behind them";
}

TEST_F(MainIslandTest, AReviveForASideWithoutEmptySlotsVanishesAtTheRound) {
    // Nine teams in nine slots, so the search for a place for team 10 finds none.
    const Grid full{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    Open(Start(0, {{Mine, {{{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}}, full}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    Pushed(Revive(Mine, 10));
    EXPECT_EQ(view->lifeList[Mine], std::vector<int32_t>{10});
    // The round changes nothing on the left side. That leaves the waiting revive as the one thing
    // that could put a 10 into the lines checked below.
    Pushed(Round({}, full, {{11, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_TRUE(view->lifeList.empty()) << "dropped, not kept for a later round";
    for (const auto& l : view->list[0]->line)
        for (const auto& [team, value] : l) EXPECT_NE(team, 10);
}

// The beach is loaded beside the city, at its own origin: the stage, and the camera under it,
// stand on the beach's marker there, away from the city's ground.
TEST_F(MainIslandTest, TheStageStandsOnTheBeachWhereverTheLevelStands) {
    // The bundle has to be in place before Open, since opening the view is what loads the beach.
    testsupport::InstantBundles bundles;
    // The marker's position is relative to the level's origin: (1000, 0, 0) and (2, 0, 3) give the
    // world position (1002, 0, 3) expected below for both the marker and the stage.
    bundles.Put({"Map_Island", {}, {{eng::res::AssetKind::Text, "Map_Island",
                                     eng::res::BundleFile::EncodeText(R"({"origin": [1000, 0, 0], "markers": {"Beach_S1": {"position": [2, 0, 3]}}})")}}});
    Open(Start(0, {{Mine, {{{1}}, {{1, 0, 0}}}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    Wait(1);
    ASSERT_TRUE(eng::GameObject::Find("Beach_S1"));
    EXPECT_EQ(eng::GameObject::Find("Beach_S1")->transform().position(), (eng::Vec3{1002, 0, 3}));
    EXPECT_EQ(eng::GameObject::Find("Island")->transform().position(), (eng::Vec3{1002, 0, 3}));
}

TEST_F(MainIslandTest, BadCountsAreReadLoggedAndSkipped) {
    Open(Start(0, {{Mine, {{{1}}, {{1, 0, 0}}}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    // The body claims 200 fights and then ends. Each fight takes 7 bytes, two shorts and three
    // flags, so reading has to stop at the first one.
    Pushed(Body(GameUIGuildMainIsland::SM_ROUND).Byte(200));
    EXPECT_TRUE(Logged("24051 does not read"));
    // A well-formed head followed by a side that claims 500 teams and has none. The message
    // arrives while the view is open, so a reader that cleared the sides before it had read the
    // new ones would lose them.
    Pushed(Body(GameUIGuildMainIsland::SM_BATTLE).Byte(0).Short(3).Byte(2).Int(Mine).Short(500));
    EXPECT_TRUE(Logged("24050 does not read"));
    EXPECT_EQ(view->list.size(), 2u) << "the sides stay";
}

class IslandAvatarTest : public MainIslandTest {};

TEST_F(IslandAvatarTest, ASlotBuildsKeepsOrClearsItsAvatarAndTheActionsMoveIt) {
    Open(Start(0, {{Mine, {{{1}}, {{1, 0, 0}}}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    // The slot object carries One_IslandPeople, which builds the avatar as a child. The child
    // carries One_IslandAction, so moving the avatar means moving that child to another slot.
    eng::GameObject* slot = eng::GameObject::Find("Island/Left/0/0").Get();
    auto* people = slot->GetComponent<One_IslandPeople>();
    ASSERT_EQ(slot->ChildCount(), 1);
    eng::GameObject* holder = slot->GetChild(0);
    auto same = std::make_shared<IslandPeopleData>(10001, false);
    people->Init(same);
    EXPECT_EQ(slot->GetChild(0), holder) << "a same-named model keeps its avatar";
    auto* action = holder->GetComponent<One_IslandAction>();
    ASSERT_NE(action, nullptr);
    action->baseData = view->list[0]->Find(1);
    action->Doing(A::Run, 2, 1);
    EXPECT_EQ(holder->parent(), eng::GameObject::Find("Island/Left/2/1").Get());
    EXPECT_EQ(action->GetCurX(), 2);
    EXPECT_EQ(action->GetCurY(), 1);
    // Going out names no slot, hence -1, and starts the 2 s until the avatar is destroyed. The
    // empty event after 1 s ends that wait: at 3 s the holder is still there.
    action->Doing(A::FailOut, -1, -1);
    Wait(1);
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::IslandAction);
    Wait(2);
    eng::Ref<eng::GameObject> kept(holder);
    EXPECT_TRUE(kept) << "an empty event within the 2 s keeps the holder";
    // The same way out, now without an event in between, so the wait runs to its end. The extra
    // 0.2 s puts the check past the 2 s mark.
    action->Doing(A::WinOut, -1, -1);
    Wait(2.2f);
    EXPECT_FALSE(kept) << "destroyed after 2 s";
    eng::GameObject* other = eng::GameObject::Find("Island/Right/0/0").Get();
    ASSERT_EQ(other->ChildCount(), 1);
    eng::Ref<eng::GameObject> avatar(other->GetChild(0));
    other->GetComponent<One_IslandPeople>()->Init(nullptr);
    // Time has to pass before the reference is checked, so that the removal asked for by Init has
    // taken place.
    Wait(0.1f);
    EXPECT_FALSE(avatar) << "none removes the avatar";
}

TEST_F(MainIslandTest, AReviveCostsByItsCountAndShortMoneyOffersTheRechargePage) {
    // The count picks the price from row 127 and stops at its last entry: 3 and 7 revives both
    // cost 50, like 2.
    for (const auto& [lives, price] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {1, 20}, {2, 50}, {3, 50}, {7, 50}})
        EXPECT_EQ(GameUIGuildMainIslandMyTeam::RevivePrice(lives), price) << lives;
    // Team 1 has a hero in its first place and null in the second; the null is what hides Grid/1
    // in the cell.
    island->myList[1] = {std::make_shared<HeroData>(10001, 10, 2, 0, 0), nullptr};
    // Team 1 starts out of the battle with two revives behind it, so its cell shows the dead state
    // and the third price, 50.
    Open(Start(0, {{Mine, {{Team{1, true, 2}}, {{1, 0, 0}}}}, {Other, {{{11}}, {{11, 0, 0}}}}}));
    GameUIGuildMainIslandMyTeam* panel = view->islandMyTeam.Get();
    ASSERT_NO_FATAL_FAILURE(Answered(14042, {Body(24042).Byte(0)}, [this] { view->ButtonMyTeam(); }));
    ASSERT_FALSE(panel->list.empty());
    eng::GameObject* cell = panel->list[0].Get();
    EXPECT_EQ(cell->name(), "1");
    EXPECT_TRUE(cell->FindChild("Dead")->activeSelf());
    EXPECT_EQ(cell->FindChild("Dead/Res/Label")->GetComponent<eng::ui::Label>()->text(), "x50");
    EXPECT_FALSE(cell->FindChild("Grid/1")->activeSelf()) << "an empty place hides its head";
    // 30 of the 50 needed: the box names the missing 20, not the price.
    DevozazTools::SetRes(ResType::Money, 30, false);
    panel->ButtonLife(cell);
    ASSERT_FALSE(GameUIMessageBox::instance()->yesNoBoxlist.empty());
    EXPECT_EQ(GameUIMessageBox::instance()->yesNoBoxlist.back()->label->text(), "short 20");
    DevozazTools::SetRes(ResType::Money, 50, false);
    ASSERT_NO_FATAL_FAILURE(Answered(14052, {Body(30001)}, [&] { panel->ButtonLife(cell); }));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 0) << "money equal to the price sends";
    EXPECT_TRUE(cell->FindChild("Wait")->activeSelf());
    // The revive also raises the count in the view's own data from 2 to 3, so the next price is
    // taken from the new count.
    EXPECT_EQ(view->list[0]->Find(1)->lifeNum, 3);
}

} // namespace
} // namespace Devozaz::test
