// The formation window: opening and the caller's list, placing heroes by kind, the full-team rule,
// the stored line-ups of 20103, the window's own saves against the sandbox's game server, pets,
// combinations, the co-op room and the island and ship pane.
#include "tests/battle_view/FormationFixture.h"

#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShipInfo.h"
#include "src/campaign/TeamControl.h"
#include "src/app/GameData.h"
#include "src/data/PlayerDataManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace Devozaz::test {
namespace {

// Opens the formation window for its various battle types and checks what comes out: the line-up
// in unitList, the labels and cards, the values written to PlayerData, and the frames sent.
// FormationTest works without a connection, on a player made by hand, and changes the line-up by
// clicks, drops or direct writes to unitList followed by ChangeRefresh. FormationWireTest adds a
// connected LoopbackGame: a test sets the server's answer, presses a button, reads the request
// with Sent, and lets the reply take effect with Receive. Refused and acknowledged requests are
// compared through the data they leave behind.
constexpr int32_t kMain = 10001;

class FormationTest : public FormationWindowTest {
protected:
    void SetUp() override {
        FormationWindowTest::SetUp();
        LoadTable(XmlType::constantTemplate, {{52, {{"value", "1,1,1,5,10,20"}}},
                                              {66, {{"value", "5"}}},
                                              {102, {{"value", "2"}}},
                                              {116, {{"value", "3"}}},
                                              {121, {{"value", "23,1,10,24,1,10"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{kMain, {{"name_i18n", "-41000"}}}, {1, {}}, {22, {}}, {31, {}}, {32, {}},
                                              {11, {{"name_i18n", "-41011"}}},
                                              {12, {{"name_i18n", "-41012"}}},
                                              {13, {{"name_i18n", "-41013"}}},
                                              {21, {{"name_i18n", "-41021"}}}});
        // The ship tests lean on this row: "num" 2 is the exact crew an own ship needs, and
        // "addPoint" 5000 is shown as a bonus of 50%.
        LoadTable(XmlType::islandTransportTemplate, {{1, {{"num", "2"}, {"addPoint", "5000"}}}});
        LoadTable(XmlType::guildIslandTemplate, {{7, {{"resource", "23|ore"}, {"transportProbability", "10000"}}}});
        player = NewPlayer();
        player->level = 4; // three may fight (entries 1, 1, 1 of constant 52)
        player->id = 500;
        player->name = "Me";
        // The main hero is one object reached both through heroList and through heroData. He has
        // to exist before BuildWindow, because the window reads the player when it is built.
        main = Hero(kMain, 1);
        player->heroData = main;
        BuildWindow();
    }

    // Calling this again for an id the player already owns puts a fresh hero in his place. The
    // click test uses that to give hero 12 another position class from case to case.
    std::shared_ptr<HeroData> Hero(int32_t rid, int32_t site, int32_t level = 1) {
        auto h = OwnedHero(rid, site, level, 1);
        h->hpPercent = 1;
        return h;
    }
    // Star comes before level here, whereas the PetData constructor takes the level first: Pet(4,
    // QualityType::Blue, 2, 3) is a pet of star 2 and level 3.
    std::shared_ptr<PetData> Pet(int32_t rid, QualityType q, int32_t star, int32_t level) {
        // The guard power's weights, every one nought: the power formula is not what these tests show.
        for (int32_t k = 1; k <= 28; ++k) ValueToolAttr::AttrCoefficient.Set(static_cast<AttributeType>(k), 0);
        auto p = std::make_shared<PetData>(rid, level, star, q);
        p->have = true;
        player->petList.Set(rid, p);
        return p;
    }

    // Opens the window; Fight's callbacks land in calls.
    void Open(BattleType t, std::vector<int32_t> start = {}) {
        // calls keeps a copy of the list at each callback, so later changes in the window do not
        // reach it. lastList keeps the address instead, which is what shows whose list was handed
        // over.
        GameUIFightChange::ButtonOpen(t, start, [this](std::vector<int32_t>& l, const eng::Objs&) {
            calls.push_back(l);
            lastList = &l;
        }, {});
    }

    std::shared_ptr<HeroData> main;
    std::vector<std::vector<int32_t>> calls;
    const std::vector<int32_t>* lastList = nullptr;
};

// A team is full when the level's places are taken or when every owned hero is placed. Level 4
// allows three, but with just kMain and 11 owned two are enough, so ButtonFight calls back without
// a question.
TEST_F(FormationTest, OpeningCopiesTheStartAndCallsBackWithTheWindowsOwnList) {
    Open(BattleType::Normal);
    EXPECT_EQ(w->unitList, std::vector<int32_t>(6, 0)) << "no start line-up: six empty slots";

    Hero(11, 1);
    const std::vector<int32_t> start = {kMain, 0, 0, 0, 0, 0};
    Open(BattleType::Normal, start);
    w->ClickHero(11);
    EXPECT_EQ(start, (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0})) << "the caller's list never changes";
    w->ButtonFight(); // both owned heroes placed: full
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(lastList, &w->unitList) << "the callback gets the window's own list";
    EXPECT_EQ(calls[0], (std::vector<int32_t>{kMain, 11, 0, 0, 0, 0}));
    // The feature's request was refused: it did not close the window, and Fight calls back again.
    EXPECT_TRUE(GameUIFightChange::IsShow());
    w->ButtonFight();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(FormationTest, LeavingAStagesFormationSaysWhichStageWasLeft) {
    PassData stage;
    stage.id = 1003;
    // The stage travels in the extra arguments as a std::any that holds a PassData. The second
    // opening passes none, so its exit must leave the event count at 1.
    GameUIFightChange::ButtonOpen(BattleType::Normal, {}, nullptr, {std::any(stage)});
    w->ButtonExit();
    EXPECT_FALSE(GameUIFightChange::IsShow());
    ASSERT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "CloseEmbattle"), 1u);
    EXPECT_EQ(eng::Analytics::Records().back().Param("CloseEmbattle"), "1003");
    GameUIFightChange::ButtonOpen(BattleType::Normal, {}, nullptr, {});
    w->ButtonExit();
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "CloseEmbattle"), 1u) << "no stage, no event";
}

TEST_F(FormationTest, AClickPlacesByPositionClassAndAFullTeamRefuses) {
    struct Case {
        int32_t site;
        std::vector<int32_t> start;
        std::vector<int32_t> after;
    };
    // Class 2 tries slots 3, 4 and 5 first. In the second row 1, 13 and 21 hold those, so the
    // search goes on from slot 0, finds kMain there and stops at slot 1. Classes 1 and 0 start at
    // slot 0 right away.
    const Case cases[] = {
        {2, {kMain, 0, 0, 0, 0, 0}, {kMain, 0, 0, 12, 0, 0}}, // back rank first for class 2
        {2, {kMain, 0, 0, 1, 13, 21}, {kMain, 12, 0, 1, 13, 21}}, // then from slot 0
        {1, {0, kMain, 0, 0, 0, 0}, {12, kMain, 0, 0, 0, 0}}, // class 1 from slot 0
        {0, {kMain, 0, 0, 0, 0, 0}, {kMain, 12, 0, 0, 0, 0}},
    };
    Hero(1, 1);
    // The second case starts with four heroes and adds 12 as the fifth, so the level must meet
    // five entries of constant 52: 1, 1, 1, 5 and 10.
    player->level = 10; // five may fight
    for (const Case& c : cases) {
        Hero(12, c.site);
        for (int32_t extra : {13, 21, 22}) Hero(extra, 1); // enough owned heroes that the team is not full
        Open(BattleType::Normal, c.start);
        w->ClickHero(12);
        EXPECT_EQ(w->unitList, c.after) << "site class " << c.site;
        // Taking him out leaves a 0 in his slot and moves nobody up, so the list must match the
        // start entry for entry.
        w->ClickHero(12);
        EXPECT_EQ(w->unitList, c.start) << "a second click takes him out";
    }
    // Level 4 allows three: a fourth is refused with a tip.
    player->level = 4;
    Open(BattleType::Normal, {kMain, 1, 13, 0, 0, 0});
    w->ClickHero(12);
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 1, 13, 0, 0, 0}));
    EXPECT_EQ(Tips().back(), "L-20047");
}

TEST_F(FormationTest, TheHeroListLeavesOutTheMainHeroAndAssistantsAndTabsKeepClassNought) {
    // The three differ in what the list sorts and filters by: 12 is of class 2 and level 1, 13 of
    // class 0 and level 1, 11 of class 1 and level 5.
    auto back = Hero(12, 2), any = Hero(13, 0), front = Hero(11, 1, 5);
    auto helper = Hero(14, 1);
    // The key is the assistant and the value the hero he serves, so 14 drops out of the list while
    // 11 stays in it.
    player->allAssistHero.Set(14, front); // 14 serves 11 as an assistant
    // The window's list may hold empty references and cards that are switched off, so only the
    // active ones count as shown.
    auto shown = [&] {
        std::vector<int32_t> out;
        for (const auto& card : w->list)
            if (card && card->gameObject()->activeSelf()) out.push_back(card->hd->rid);
        return out;
    };
    // Hero 12 leads because he is in the line-up, although 11 has the higher level. Behind him
    // level decides: 11 with 5 comes before 13 with 1.
    Open(BattleType::Normal, {kMain, 0, 0, 12, 0, 0});
    EXPECT_EQ(shown(), (std::vector<int32_t>{12, 11, 13})) << "the line-up's first, then by level";
    w->RefreshList(2);
    EXPECT_EQ(shown(), (std::vector<int32_t>{12, 13}));
    w->RefreshList(1);
    EXPECT_EQ(shown(), (std::vector<int32_t>{11, 13}));
    // Under tab 1 the first card belongs to 11, so list[0] below is the card of the hero just
    // placed.
    w->ClickHero(11);
    EXPECT_TRUE(w->list[0]->up->activeSelf()) << "a card in the line-up is marked";
}

TEST_F(FormationTest, DroppingOutsideRemovesAHeroButNeverTheMainHero) {
    Hero(11, 1);
    Open(BattleType::Normal, {kMain, 11, 0, 0, 0, 0});
    // Both calls take a site, not a hero id. Site 1 becomes 0 and the list keeps its six entries;
    // site 0 holds the main hero, so the second call changes nothing.
    w->DownSite(1);
    w->DownSite(0);
    EXPECT_EQ(w->unitList, (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0}));
}

// A drag released over a site: the pointer is put on the middle of that site's drop rectangle.
TEST_F(FormationTest, ADragSwapsMovesOrRemovesAndTheMainHeroStays) {
    Hero(11, 1);
    Hero(12, 1);
    eng::Device::SetResolution(1280, 720, true); // screen pixels for the pointer
    eng::GameObject* cam = eng::GameObject::Create("Camera2D").Get();
    w->camera2d = cam->AddComponent<eng::Camera>();
    w->camera2d->orthographic = true;
    // The size is half the view's height, 720 / 2 = 360, so it has to change together with the
    // resolution set above.
    w->camera2d->orthographicSize = 360; // one unit a pixel, as the interface camera
    // Places the pointer for the next Drop: a site from 0 to 5 means the middle of its rectangle,
    // a negative one a corner of the screen that lies over no site.
    auto pointAt = [&](int32_t site) {
        if (site < 0) {
            eng::Input::SetMousePosition({5, 715}); // the top left corner, away from the sites
            return;
        }
        // The window carries two sets of corner markers, and the active state of the small
        // colliders' parent tells which one is in use. Choosing the other set would put the
        // pointer where the window does not look for a drop.
        const bool small = w->dragColliderList[0]->gameObject()->parent()->activeSelf();
        const auto& lb = small ? w->dragLeftBottom : w->dragBigLeftBottom;
        const auto& rt = small ? w->dragRightTop : w->dragBigRightTop;
        // The markers stand in world space while the pointer is in screen pixels, so both corners
        // go through the interface camera before their middle is taken.
        const eng::Vec3 a = w->camera2d->WorldToScreenPoint(lb[static_cast<size_t>(site)]->transform().position());
        const eng::Vec3 b = w->camera2d->WorldToScreenPoint(rt[static_cast<size_t>(site)]->transform().position());
        eng::Input::SetMousePosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    };
    struct Case {
        const char* what;
        int32_t from, to;
        std::vector<int32_t> after;
    };
    const Case cases[] = {
        {"onto a taken site: swapped", 1, 2, {kMain, 12, 11, 0, 0, 0}},
        {"onto an empty site: moved", 1, 4, {kMain, 0, 12, 0, 11, 0}},
        {"onto its own site: nothing", 1, 1, {kMain, 11, 12, 0, 0, 0}},
        {"outside every site: removed", 2, -1, {kMain, 11, 0, 0, 0, 0}},
        {"the main hero outside: he stays", 0, -1, {kMain, 11, 12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case opens the window again, because the drop before it has rearranged unitList.
        Open(BattleType::Normal, {kMain, 11, 12, 0, 0, 0});
        pointAt(-1);
        // The miss is checked first: it shows that EndPostion can tell a site from none, so the
        // hit checked next means something.
        ASSERT_EQ(w->EndPostion(), -1) << "a pointer far off is over no site";
        pointAt(c.to);
        if (c.to >= 0) {
            ASSERT_EQ(w->EndPostion(), c.to) << c.what;
        }
        // Drop is told only where the drag began. Where it ended comes from the pointer, which
        // therefore has to be in place before this call.
        w->Drop(c.from);
        EXPECT_EQ(w->unitList, c.after) << c.what;
    }
}

TEST_F(FormationTest, TheLevelDecidesWhenTheTeamIsFullAndANotFullFightAsks) {
    for (int32_t h : {11, 12, 13}) Hero(h, 1);
    player->level = 0; // below every entry: nothing may fight, so any line-up is full
    EXPECT_EQ(GameUIFightChange::FightMaxNum(), 0);
    Open(BattleType::Normal);
    w->ButtonFight();
    EXPECT_EQ(calls.size(), 1u) << "full at once: no question";

    // Level 10 allows five and the player owns four heroes, so kMain alone is short of both limits
    // and the question must come.
    player->level = 10;
    Open(BattleType::Normal, {kMain, 0, 0, 0, 0, 0});
    w->ButtonFight();
    EXPECT_TRUE(calls.size() == 1u) << "not full: the yes/no box asks first";
    // No leaves the callback count at 1 and yes raises it to 2. The box's answer is given by
    // calling its handler, so no click on the box is needed.
    w->Ask_CallBack(false);
    EXPECT_EQ(calls.size(), 1u);
    w->Ask_CallBack(true);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(w->isConst);

    // The line-up is still kMain alone, which made the window ask a moment ago; the flag is the
    // one thing that has changed.
    AutoFightMan::isAutoFight = true;
    w->ButtonFight();
    EXPECT_EQ(calls.size(), 3u) << "the campaign auto-fight never asks";
}

// The stored line-ups of 20103: read whole before anything changes.
TEST_F(FormationTest, StoredLineUpsAreReadWholeAndAnEmptyOneTakesTheLookHero) {
    auto deliver = [&](Body body) {
        std::shared_ptr<ReceiveParse> frame = body.Parse();
        // The callback takes its frame from the receive list, so the frame is queued first and
        // removed afterwards. The catch swallows the read error a cut body raises, so that
        // PopFront runs in that case too and the next frame does not find an old one in front.
        net->ReceiveList()->Push(frame);
        try {
            GameUIFightChange::Net20103_CallBack({});
        } catch (const FrameReadError&) {
        }
        net->ReceiveList()->PopFront(frame);
    };
    // One line-up in the body is seven ints, six heroes and then the pet. The byte written before
    // the first one says how many line-ups follow.
    auto lineUp = [](Body& b, std::array<int32_t, 6> heroes, int32_t pet) {
        for (int32_t h : heroes) b.Int(h);
        b.Int(pet);
    };
    // The nines mark a line-up that the first frame does not contain, so any write to it would
    // show.
    player->unitArena = {9, 9, 9, 9, 9, 9};
    Body one(GameUIFightChange::SM_LINEUPS);
    one.Byte(1);
    lineUp(one, {0, 0, 0, 0, 0, 0}, 7);
    deliver(std::move(one));
    EXPECT_EQ(player->unitNormal, (std::vector<int32_t>{0, player->rid(), 0, 0, 0, 0}));
    EXPECT_EQ(player->unitPetNormal, 7);
    EXPECT_EQ(player->unitArena, (std::vector<int32_t>{9, 9, 9, 9, 9, 9})) << "fewer line-ups leave the rest";

    Body seven(GameUIFightChange::SM_LINEUPS);
    seven.Byte(7);
    // Line-up k carries hero k + 1 in its first entry, so the value tells which one landed where:
    // the sixth brings 6 to unitGuildArena, and a 7 in unitFar would betray the seventh.
    for (int32_t k = 0; k < 7; ++k) lineUp(seven, {k + 1, 0, 0, 0, 0, 0}, 0);
    deliver(std::move(seven));
    EXPECT_EQ(player->unitGuildArena[0], 6);
    EXPECT_EQ(player->unitFar, std::vector<int32_t>(6, 0)) << "the seventh is read and dropped";

    Body cut(GameUIFightChange::SM_LINEUPS);
    // Three line-ups are announced and one follows. Had the callback stored as it read, 42 would
    // be in unitNormal before the read failed; the 1 from the frame before shows that it did not.
    cut.Byte(3);
    lineUp(cut, {42, 0, 0, 0, 0, 0}, 0);
    deliver(std::move(cut));
    EXPECT_EQ(player->unitNormal[0], 1) << "a count past the body changes nothing";
}

TEST_F(FormationTest, PetsListTheChosenFirstAndAClickWritesThePetAtOnce) {
    Pet(1, QualityType::Green, 1, 5);
    Pet(2, QualityType::Blue, 1, 1);
    Pet(3, QualityType::Blue, 2, 1);
    Pet(4, QualityType::Blue, 2, 3);
    player->unitPetNormal = 2;
    Open(BattleType::Normal);
    std::vector<int32_t> ids = player->GetHavePet();
    w->PetOrder(ids);
    // Pet 2 leads because it is the chosen one, despite its single star. Then come the blue pets
    // before the green one, by star and then by level: 4 and 3 both have two stars, and 4 has
    // level 3 against 1. Pet 1 is last although its level is the highest.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 3, 1}));
    w->ClickPet(2);
    EXPECT_EQ(player->unitPetNormal, 0) << "clicking the chosen pet clears it at once";
    w->ClickPet(3);
    EXPECT_EQ(player->unitPetNormal, 3);
    w->ButtonExit();
    EXPECT_EQ(player->unitPetNormal, 3) << "kept after Exit: the features read it from there";
    EXPECT_FALSE(GameUIFightChange::IsShow());
}

TEST_F(FormationTest, CombinationsAreNumberedInActivationOrder) {
    SetNamedLanguageTexts(FirstTextId, LastTextId, {{-41532, "{0}+{2};"}});
    auto a = Hero(11, 1), b = Hero(12, 1), c = Hero(13, 1), d = Hero(21, 1);
    // Both partners name the same pair, so there are two combinations here, 11 with 12 and 13 with
    // 21, and each needs both of its heroes in the line-up.
    a->mainLowHeroList = b->mainLowHeroList = {11, 12};
    c->mainLowHeroList = d->mainLowHeroList = {13, 21};
    for (int32_t h : {31, 32}) Hero(h, 1);
    // A site without a mark sprite gives "?", which keeps it apart from a sprite whose name is
    // empty.
    auto marks = [&] {
        std::vector<std::string> out;
        for (int32_t i = 0; i < 6; ++i) out.push_back(w->MarkSprite(i) ? w->MarkSprite(i)->spriteName() : "?");
        return out;
    };
    auto count = [&] { return w->aoyiNumLabel->text(); };
    Open(BattleType::Normal, {kMain, 13, 21, 0, 0, 0});
    driver.Step();
    EXPECT_EQ(count(), "x1");
    // Writing unitList directly passes by the limit of three that a click meets at level 4. The
    // window does not notice such a write, so ChangeRefresh has to follow it. The pair 13 and 21
    // was active first and keeps number 1; 11 and 12 get number 2.
    w->unitList = {kMain, 13, 21, 11, 12, 0};
    w->ChangeRefresh();
    driver.Step();
    // The new combination plays an effect of one second, so the marks are read after 1.5 seconds,
    // when it is over.
    driver.Advance(1.5f);
    EXPECT_EQ(marks(), (std::vector<std::string>{"", "aoyibiaozhi_1", "aoyibiaozhi_1", "aoyibiaozhi_2", "aoyibiaozhi_2", ""}));
    w->unitList = {kMain, 0, 21, 11, 12, 0}; // a partner leaves: his combination is off, the other renumbered
    w->ChangeRefresh();
    driver.Step();
    EXPECT_EQ(marks(), (std::vector<std::string>{"", "", "", "aoyibiaozhi_1", "aoyibiaozhi_1", ""}));
    // With 13 gone his pair is listed as incomplete. His name_i18n is -41013, so the greyed part
    // of the text is his name, not that of 21, who is still there.
    EXPECT_NE(w->aoyiLabel->text().find("[9a9a9a]L-41013[-]"), std::string::npos) << "the missing one greyed";
    w->unitList = {kMain, 0, 0, 0, 0, 0};
    w->ChangeRefresh();
    driver.Step();
    EXPECT_EQ(count(), "") << "no active combination: the count is empty";
}

// The activation effect: only after a change, one combination after the other, one second each.
TEST_F(FormationTest, TwoCombinationsMadeByOneChangePlayTheirEffectsOneAfterTheOther) {
    auto a = Hero(11, 1), b = Hero(12, 1), c = Hero(13, 1), d = Hero(21, 1);
    a->mainLowHeroList = b->mainLowHeroList = {11, 12};
    c->mainLowHeroList = d->mainLowHeroList = {13, 21};
    for (int32_t h : {31, 32}) Hero(h, 1);
    // The sprite inside the effect object carries the combination's number, so its name tells
    // which of the two is playing.
    eng::ui::Sprite* mark = w->aoyiEffect1->FindChild("aoyibiaozhi")->GetComponent<eng::ui::Sprite>();
    Open(BattleType::Normal, {kMain, 11, 12, 0, 0, 0});
    driver.Step();
    EXPECT_FALSE(w->aoyiEffect1->activeSelf()) << "active at the opening: no effect";
    // The pair 11 and 12 was active already and must not play again. Only 13 and 21 are new, and
    // as the second combination they show number 2.
    w->unitList = {kMain, 11, 12, 13, 21, 0};
    w->ChangeRefresh(); // the first stays active, the second becomes active
    driver.Step();
    EXPECT_TRUE(w->aoyiEffect1->activeSelf());
    EXPECT_EQ(mark->spriteName(), "aoyibiaozhi_2");
    ASSERT_TRUE(w->aoyiEffect1->activeSelf());

    // The earlier refresh has to run out before the next ChangeRefresh, or its remaining steps
    // would mix with the ones checked below.
    w->unitList = {kMain, 0, 0, 0, 0, 0};
    driver.Advance(1.5f);
    driver.Step(); // the earlier refresh ends
    w->ChangeRefresh();
    driver.Step();
    // The count is empty before both pairs are added, so an empty count during the effects means
    // it has not been written yet.
    ASSERT_EQ(w->aoyiNumLabel->text(), "");
    w->unitList = {kMain, 11, 12, 13, 21, 0}; // both at once
    w->ChangeRefresh();
    driver.Step();
    EXPECT_EQ(mark->spriteName(), "aoyibiaozhi_1");
    EXPECT_EQ(w->aoyiNumLabel->text(), "") << "the count comes after the last effect";
    // A little more than the second one effect lasts, so each advance ends exactly one of them:
    // after the first, number 2 plays, and after the second the object is off and the count
    // appears.
    driver.Advance(1.1f);
    driver.Step();
    EXPECT_EQ(mark->spriteName(), "aoyibiaozhi_2");
    EXPECT_TRUE(w->aoyiEffect1->activeSelf());
    driver.Advance(1.1f);
    driver.Step();
    EXPECT_FALSE(w->aoyiEffect1->activeSelf());
    EXPECT_EQ(w->aoyiNumLabel->text(), "x2");
}

// An own ship's cargo: the base load L from each hero's power, the bonus E, and what stays on the
// island, never below nought.
TEST_F(FormationTest, AnOwnShipsLoadsComeFromItsCrewAndTheIslandNeverShowsBelowNought) {
    auto a = Hero(11, 1), b = Hero(12, 1);
    a->fightNum = 1000; // log10(1000 × 10) = 4 → 10000 × 4 / 10000 = 4
    b->fightNum = 99;   // log10(990) = 2.99 → 2
    player->shipHomeShipRid = 1;
    LoadTable(XmlType::islandTransportTemplate, {{1, {{"num", "2"}, {"addPoint", "5000"}}}});
    LoadTable(XmlType::constantTemplate, {{121, {{"value", "23,10,10"}}}});
    struct Case {
        int32_t onIsland;
        std::string left;
    };
    // The loads add up to 4 + 2 = 6, and half of that is the bonus, 3, so the ship takes 9. Of 100
    // on the island 91 remain; of 5 there would be -4, which is shown as 0.
    for (const Case& c : {Case{100, "[00FF00]91[-]/ore"}, Case{5, "[00FF00]0[-]/ore"}}) {
        auto island = std::make_shared<IslandData>();
        island->id = 7;
        // Id 7 and resource 23 match the guild island row loaded in SetUp, which also supplies the
        // "ore" in the label.
        island->res[static_cast<ResType>(23)] = c.onIsland;
        GameUIFightChange::ButtonOpen(BattleType::DefaultShip, {11, 12, 0, 0, 0, 0}, nullptr, {std::any(island)});
        EXPECT_EQ(w->islandShipResLabel[0]->text(), c.left);
        EXPECT_EQ(w->islandShipResLabel[2]->text(), "[00FF00]6[-]+[00E0FF]3[-]");
        EXPECT_EQ(w->islandShipResAdd->text(), "50%");
        // payList holds the base load of 6 without the bonus of 3, unlike the remaining amount,
        // which has both taken off.
        EXPECT_EQ(w->payList[static_cast<ResType>(23)], 6);
    }
}

// Makes a member for a teamList slot. The id goes into both the member and his ShowData, and the
// server is kept apart from the name because the room adds a note to the name of a member from a
// server other than the player's.
std::shared_ptr<TeamPersonData> Member(int32_t id, const std::string& name, int32_t server, bool leader) {
    auto m = std::make_shared<TeamPersonData>();
    m->id = id;
    m->data = std::make_shared<ShowData>(id, 0, 1, 0, name, 1, 0, nullptr);
    m->data->serverID = server;
    m->isLeader = leader;
    return m;
}

TEST_F(FormationTest, ACoopMoveIsAppliedOnceWhetherThePushOrTheAcknowledgementComesFirst) {
    player->serverID = 1;
    player->teamData = std::make_shared<TeamData>();
    TeamData& team = *player->teamData;
    team.isLeader = true;
    // Id 500 is the player's own, which makes slot 0 the own row with the green name and the leave
    // button. Member 600 comes from server 2 while the player is on 1, hence the note behind his
    // name.
    team.teamList[0] = Member(500, "Me", 1, true);
    team.teamList[1] = Member(600, "Far", 2, false);
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
    eng::GameObject* slot1 = w->peoplePassNameList[1].Get();
    EXPECT_EQ(slot1->FindChild("Name")->GetComponent<eng::ui::Label>()->text(), "Far(L-40652)");
    EXPECT_TRUE(slot1->FindChild("ButtonOut")->activeSelf()) << "the leader may kick";
    EXPECT_EQ(w->peoplePassNameList[0]->FindChild("Name")->GetComponent<eng::ui::Label>()->color(), eng::Color::Green());
    EXPECT_TRUE(w->peoplePassNameList[0]->FindChild("ButtonLeave")->activeSelf()) << "the own row offers to leave";
    // A member sees no leader's buttons.
    team.isLeader = false;
    // Changing isLeader does not redraw anything by itself: the first call sets the room's
    // buttons, the second the rows of the slots.
    w->InitPeoplePassButton();
    w->RefreshPeoplePassInfo();
    EXPECT_FALSE(w->buttonPeoplePassFight->activeSelf());
    EXPECT_FALSE(w->buttonPeoplePassAuto->activeSelf());
    EXPECT_FALSE(slot1->FindChild("ButtonOut")->activeSelf());
    team.isLeader = true;
    // MoveMember takes a member's id and a target slot, not a source slot. That is why a repeated
    // call does no harm: 600 is found in slot 4 already and stays there.
    w->MoveMember(600, 4);
    w->MoveMember(600, 4); // the second of the push and the acknowledgement
    EXPECT_EQ(team.teamList[4]->id, 600);
    EXPECT_EQ(team.teamList[1], nullptr);
    // The player goes from slot 0 to slot 4, and 600, who stood there, takes slot 0, so nobody is
    // lost from the team.
    w->MoveMember(500, 4); // onto a taken slot: the two swap
    EXPECT_EQ(team.teamList[4]->id, 500);
    EXPECT_EQ(team.teamList[0]->id, 600);
}

TEST_F(FormationTest, ACoopStartWithTooFewMembersTipsAndSendsNothing) {
    player->teamData = std::make_shared<TeamData>();
    player->teamData->isLeader = true;
    player->teamData->teamList[0] = Member(500, "Me", 0, true);
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
    w->ButtonPeoplePassFight();
    // The tip alone would not prove that the start was held back, so the waiting replies are
    // checked as well: a request sent would leave one.
    EXPECT_EQ(Tips().back(), "L-20102");
    EXPECT_EQ(net->WaitingReplies(GameUIFightChange::SM_TEAM_FIGHT), 0u);
}

TEST_F(FormationTest, IslandAndShipCrewsFollowTheirRules) {
    for (int32_t h : {11, 12, 13}) Hero(h, 1);
    struct Case {
        BattleType type;
        std::vector<int32_t> line;
        bool called;
    };
    player->shipHomeShipRid = 1;
    GameUIShipInfo::data = std::make_shared<ShipData>();
    GameUIShipInfo::data->rid = 1;
    // An island asks for at least the three heroes of constant 116. An own ship takes neither more
    // nor fewer than two, so a crew of three is refused as well.
    const Case cases[] = {
        {BattleType::FightIsland, {11, 12, 0, 0, 0, 0}, false}, // below constant 116
        {BattleType::FightIsland, {11, 12, 13, 0, 0, 0}, true},
        {BattleType::DefaultShip, {11, 12, 13, 0, 0, 0}, false}, // exactly "num" 2
        {BattleType::DefaultShip, {11, 12, 0, 0, 0, 0}, true},
        {BattleType::FightShip, {11, 0, 0, 0, 0, 0}, false},
    };
    auto island = std::make_shared<IslandData>();
    island->id = 7;
    island->res[static_cast<ResType>(23)] = 0; // empty: the remaining amount stays at 0
    for (const Case& c : cases) {
        calls.clear();
        // The window is opened directly because Open passes no extra arguments, and the own ship's
        // pane needs the island.
        GameUIFightChange::ButtonOpen(c.type, c.line, [this](std::vector<int32_t>& l, const eng::Objs&) { calls.push_back(l); },
                                      {std::any(island)});
        if (c.type == BattleType::FightIsland) w->ButtonIslandSave();
        if (c.type == BattleType::DefaultShip) w->ButtonDefaultShip();
        if (c.type == BattleType::FightShip) w->ButtonFightShip();
        EXPECT_EQ(calls.size(), c.called ? 1u : 0u) << static_cast<int>(c.type) << " with " << std::count_if(c.line.begin(), c.line.end(), [](int32_t v) { return v; });
        if (!c.called) {
            EXPECT_EQ(Tips().back(), "L-40933");
        }
    }
    GameUIFightChange::ButtonOpen(BattleType::DefaultShip, {11, 12, 0, 0, 0, 0}, nullptr, {std::any(island)});
    // Eleven characters cover the colour tag, the digit and the start of the closing tag: 8 + 1 +
    // 2. A negative amount would put a minus sign right after the colour tag and fail.
    EXPECT_EQ(w->islandShipResLabel[0]->text().substr(0, 11), "[00FF00]0[-") << w->islandShipResLabel[0]->text();
}

TEST_F(FormationTest, HeroesCrewingAShipAreListedLastAndNotPickable) {
    for (int32_t h : {11, 12, 13}) Hero(h, 1);
    auto ship = std::make_shared<ShipData>();
    ship->showData = std::make_shared<ShowData>(1, 0, 1, 0, "s", 1, 0, nullptr);
    // The crew refers to the player's own HeroData, so hero 11 is busy on this ship while he is
    // still in heroList.
    ship->showData->unit = std::vector<std::shared_ptr<HeroData>>{player->GetHero(11)};
    GameUIMyShip::dataList = {ship};
    player->shipHomeShipRid = 1;
    GameUIFightChange::ButtonOpen(BattleType::DefaultShip, {}, nullptr, {std::any(std::make_shared<IslandData>())});
    // Each pair joins the hero's id with whether his card can be pressed, so the last entry checks
    // the order and the lock together.
    std::vector<std::pair<int32_t, bool>> shown;
    for (const auto& card : w->islandList)
        if (card && card->gameObject()->activeSelf()) shown.emplace_back(card->hd->rid, card->Pressable());
    ASSERT_EQ(shown.size(), 3u) << "the main hero is never listed";
    EXPECT_EQ(shown.back(), std::make_pair(11, false));
}

// ---- against the sandbox's game server

class FormationWireTest : public FormationTest {
protected:
    void SetUp() override {
        FormationTest::SetUp();
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
        // Frames that came in while connecting are counted as dealt with, so the first Receive
        // waits for something new.
        accounted = net->ReceiveList()->Arrived();
    }
    void TearDown() override {
        // The server stops before the base class destroys the window its frames act on.
        game.Stop();
        FormationTest::TearDown();
    }
    // The server answers request with these frames, in order.
    using Frame = ::testsupport::LoopbackGame::Frame;
    // Set this before the request is made and after earlier replies have been received: the count
    // starts again from what has arrived, so a late reply would be taken for the new one.
    void Answer(int16_t request, const std::vector<Frame>& frames) {
        game.Answer(request, frames);
        accounted = net->ReceiveList()->Arrived();
    }
    static Frame Ack() { return ::testsupport::LoopbackGame::Ack(); }
    static Frame Refusal(int16_t of) { return ::testsupport::LoopbackGame::Refusal(of); }
    // The tests expect each call to give the frames sent since the call before it: the loop over
    // four defence line-ups finds one frame every time.
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        // Without the fixture's tables the records log misses, which a connected client reports.
        std::erase_if(sent, [](const sandbox::ReceivedFrame& f) { return f.id == SendPackage::CM_CLIENT_TEXT; });
        return sent;
    }
    // Lets n more frames arrive (counted since the last answer set) and be dispatched. It counts
    // arrivals, not what is queued: frames run before the call may have dispatched the reply
    // already on a slow machine.
    void Receive(size_t n = 1) {
        // The target is a running total, so several calls after one Answer each wait for a further
        // frame. Waiting only brings the frames in; it is the driver's step that dispatches them.
        accounted += n;
        ASSERT_TRUE(net->ReceiveList()->WaitForArrived(accounted, testsupport::LoopbackGame::Wait));
        driver.Step();
    }
    // Reads a request's body as ints after skipping its leading bytes. CM_FIGHT_HERO starts with a
    // kind byte, so skip is 1 there, and six heroes and the pet follow; CM_FIGHT_TROOP has no such
    // byte and takes 0.
    static std::vector<int32_t> Ints(const sandbox::ReceivedFrame& f, size_t skip) {
        auto rp = ReceiveParse::FromFrame(f.bytes);
        for (size_t i = 0; i < skip; ++i) rp->getByte();
        std::vector<int32_t> out;
        while (rp->BodyRemaining() >= 4) out.push_back(rp->getInt());
        return out;
    }
    testsupport::LoopbackGame game;
    size_t accounted = 0; // the arrivals waited for so far
};

TEST_F(FormationWireTest, EachDefenceLineUpGoesOutWithItsKindAndPet) {
    struct Case {
        BattleType type;
        uint8_t kind;
        // A pointer to a PlayerData field, so that one loop can set the pet of each kind in its
        // own place.
        int32_t PlayerData::*pet;
    };
    const Case cases[] = {{BattleType::ArenaDefault, 1, &PlayerData::unitPetArena},
                          {BattleType::TopArenaDefault, 3, &PlayerData::unitPetTopArena1},
                          {BattleType::GuildArenaDefault, 6, &PlayerData::unitPetGuildArena},
                          {BattleType::MeetChaos, 1, &PlayerData::unitPetMeetChaos}};
    // Every kind gets its own pet number, from 41 to 44. ArenaDefault and MeetChaos both go out as
    // kind 1, so the pet is what shows that each was read from its own field.
    int32_t pet = 40;
    for (const Case& c : cases) {
        (*player).*c.pet = ++pet;
        // The window sends nothing itself for these types; the callback given here does, from
        // inside ButtonSave, while the case it refers to is still in scope.
        GameUIFightChange::ButtonOpen(c.type, {0, kMain, 0, 0, 0, 0}, [&c](std::vector<int32_t>& l, const eng::Objs&) {
            GameUIFightChange::SendFightHero(c.type, l, {});
        }, {});
        w->ButtonSave(); // the main hero is every hero owned: full, so no question
        std::vector<sandbox::ReceivedFrame> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << static_cast<int>(c.type);
        EXPECT_EQ(sent[0].id, GameUIFightChange::CM_FIGHT_HERO);
        EXPECT_EQ(sent[0].Body()[0], c.kind) << static_cast<int>(c.type);
        EXPECT_EQ(Ints(sent[0], 1), (std::vector<int32_t>{0, kMain, 0, 0, 0, 0, pet})) << static_cast<int>(c.type);
    }
}

TEST_F(FormationWireTest, ATopArenaSetTakesTheSlotsOnlyWhenTheServerAcknowledges) {
    // The sevens and the pet 9 identify the third set: the 9 must appear in the request, and the
    // sevens must survive the refusal.
    player->unitTopArena3 = {7, 7, 7, 7, 7, 7};
    player->unitPetTopArena3 = 9;
    player->unitTopArena3[1] = kMain;
    // The tabs count from 0, so 2 is the third set. The kind follows from it: the first set is
    // kind 3, so the third is 3 + 2 = 5.
    w->ChangeIndex(2); // the tab of the third set
    w->unitList = {0, kMain, 0, 0, 0, 0};
    Answer(GameUIFightChange::CM_FIGHT_HERO, {Refusal(NetData::SM_RIGHT)});
    w->ButtonSave();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Body()[0], 5) << "set 3 is kind 5";
    EXPECT_EQ(Ints(sent[0], 1), (std::vector<int32_t>{0, kMain, 0, 0, 0, 0, 9})) << "the window's six slots";
    Receive();
    EXPECT_EQ(player->unitTopArena3[0], 7) << "refused: the set is as it was";
    // The same line-up is saved again and just the answer differs, so the change in unitTopArena3
    // comes from the acknowledgement.
    Answer(GameUIFightChange::CM_FIGHT_HERO, {Ack()});
    w->ButtonSave();
    Receive();
    EXPECT_EQ(player->unitTopArena3, (std::vector<int32_t>{0, kMain, 0, 0, 0, 0}));
    EXPECT_EQ(Tips().back(), "L-41080");

    // The tab still stands at 2 from the steps above, so a 0 here comes from the opening.
    GameUIFightChange::ButtonOpen(BattleType::TopArenaDefaultComplete, player->unitTopArena1, nullptr, {});
    EXPECT_EQ(w->topArenaIndex, 0) << "a feature's opening edits the first set";
}

TEST_F(FormationWireTest, TheStandardLineUpChangesOnlyOnItsSuccessReply) {
    Pet(3, QualityType::Blue, 1, 1);
    GameUIFightChange::ButtonOpen(BattleType::Set, {0, kMain, 0, 0, 0, 0}, nullptr, {});
    // The pet is chosen by a click, which stores it for the standard line-up at once; the 3 at the
    // end of the request is that stored value.
    w->ClickPet(3);
    w->unitList = {kMain, 0, 0, 0, 0, 0};
    w->ButtonSave();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, PlayerDataManager::CM_FIGHT_TROOP);
    EXPECT_EQ(Ints(sent[0], 0), (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(player->unitNormal, std::vector<int32_t>(6, 0)) << "not before 22002";
    // The success frame has an empty body, so the line-up stored afterwards can come only from
    // what the window itself saved. The first save had no answer set and therefore left unitNormal
    // at zeros.
    Answer(PlayerDataManager::CM_FIGHT_TROOP, {{PlayerDataManager::SM_FIGHT_TROOP_SUCCESS, {}}});
    w->ButtonSave();
    Receive();
    EXPECT_EQ(player->unitNormal, (std::vector<int32_t>{kMain, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(GameUIFightChange::IsShow()) << "the window stays open after its own save";
}

TEST_F(FormationWireTest, EachCoopRequestTakesItsOwnAcknowledgementAndARefusalOnlyTheOldest) {
    player->serverID = 1;
    player->teamData = std::make_shared<TeamData>();
    TeamData& team = *player->teamData;
    team.isLeader = true;
    team.teamList[0] = Member(500, "Me", 1, true);
    team.teamList[1] = Member(600, "Far", 1, false);
    team.teamList[2] = Member(700, "Near", 1, false);
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
    // A kick, then a move: the first is refused, the second acknowledged.
    Answer(GameUIFightChange::CM_TEAM_OUT, {Refusal(NetData::SM_RIGHT)});
    Answer(GameUIFightChange::CM_TEAM_MOVE, {Ack()});
    // The button is given a slot, but the request carries the id of the member in it, 600.
    w->ButtonOut(1);
    std::vector<sandbox::ReceivedFrame> first = Sent();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Ints(first[0], 0), (std::vector<int32_t>{600}));
    // The move goes out while the kick may still be waiting for its reply. The refusal must fall
    // on the older of the two, or the move of 700 from slot 2 to slot 5 would be dropped instead.
    w->AskMove(2, 5);
    Receive(2);
    EXPECT_NE(team.teamList[1], nullptr) << "the refused kick leaves the member";
    // An empty slot counts as 0, so a move that did not happen fails the comparison instead of
    // following a null pointer.
    EXPECT_EQ(team.teamList[5] ? team.teamList[5]->id : 0, 700) << "the move had its own acknowledgement";
    EXPECT_EQ(team.teamList[2], nullptr);

    Answer(GameUIFightChange::CM_TEAM_OUT, {Ack()});
    w->ButtonOut(1);
    Receive();
    EXPECT_EQ(team.teamList[1], nullptr);
    EXPECT_EQ(Tips().back(), "L-20032");
    w->ButtonLeave();
    Receive();
    EXPECT_EQ(Tips().back(), "L-20037");
    // Leaving drops the whole team, so the reference team must not be used from here on.
    EXPECT_EQ(player->teamData, nullptr);
    EXPECT_FALSE(GameUIFightChange::IsShow());
}

// The co-op room as the server drives it: the team information, a join, a move, matching, and
// the player's own removal, all pushed by the game server.
TEST_F(FormationWireTest, TheServersTeamPushesBuildAndChangeTheCoopRoom) {
    LoadTable(XmlType::teamDuplicateTemplate, {{3, {{"name_i18n", "-40111"}}}});
    player->serverID = 1;
    TeamControl::InitNetWork();
    // Waits for each frame and dispatches it before returning, so the checks can follow a push
    // directly.
    auto push = [&](int16_t id, const std::vector<uint8_t>& body) {
        game.Server().Push({::testsupport::LoopbackGame::WriteStep(id, body)});
        Receive();
    };
    // position 0: a join notice's member, which has none.
    auto member = [](std::vector<uint8_t>& b, int16_t server, int32_t id, const std::string& name, uint8_t position) {
        sandbox::FrameBytes::Short(b, server);
        sandbox::FrameBytes::Int(b, id);
        sandbox::FrameBytes::String(b, name);
        if (position != 0) b.push_back(position);
        b.push_back(30);
        sandbox::FrameBytes::Int(b, 0);
        // This number reappears in the slot's Fight label as "1234".
        sandbox::FrameBytes::Int(b, 1234);
        b.push_back(0);
    };
    std::vector<uint8_t> info;
    sandbox::FrameBytes::Int(info, 77);
    // The stage id picks the row loaded above, whose name becomes the room's title.
    sandbox::FrameBytes::Int(info, 3);
    info.push_back(0);
    // The player's own id, which makes him the leader, so the start button shows.
    sandbox::FrameBytes::Int(info, 500);
    info.push_back(1);
    member(info, 1, 500, "Me", 1);
    push(TeamControl::SM_TEAM_INFO, info);
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::Multiplayer));
    EXPECT_EQ(w->peoplePassTitle->text(), "L-40111");
    EXPECT_TRUE(w->buttonPeoplePassFight->activeSelf()) << "the player leads";

    std::vector<uint8_t> joined;
    // Joining, removal and matching arrive under the same frame id and are told apart by this
    // leading number: 502, 503 and 504. The join gives no position, and 600 takes the first free
    // slot, 1.
    sandbox::FrameBytes::Short(joined, 502);
    member(joined, 2, 600, "Far", 0);
    push(NetData::SM_NOTICTION, joined);
    ASSERT_NE(player->teamData->teamList[1], nullptr);
    EXPECT_EQ(w->peoplePassNameList[1]->FindChild("Fight")->GetComponent<eng::ui::Label>()->text(), "1234");

    std::vector<uint8_t> moved;
    sandbox::FrameBytes::Int(moved, 600);
    // Positions count from 1 on the wire and from 0 in teamList, so 6 means slot 5.
    moved.push_back(6);
    push(GameUIFightChange::SM_TEAM_MOVE, moved);
    EXPECT_EQ(player->teamData->teamList[5] ? player->teamData->teamList[5]->id : 0, 600);

    std::vector<uint8_t> matching;
    sandbox::FrameBytes::Short(matching, 504);
    push(NetData::SM_NOTICTION, matching);
    EXPECT_TRUE(player->teamData->isAuto);
    EXPECT_TRUE(w->buttonPeoplePassCanelAuto->activeSelf());
    EXPECT_TRUE(w->peoplePassNameList[2]->FindChild("AutoCheck")->activeSelf()) << "empty slots show the search";

    std::vector<uint8_t> removed;
    sandbox::FrameBytes::Short(removed, 503);
    // The id removed is the player's own, so the room does not just empty a slot: the team is
    // dropped and the window closes.
    sandbox::FrameBytes::Int(removed, 500);
    push(NetData::SM_NOTICTION, removed);
    EXPECT_EQ(player->teamData, nullptr);
    EXPECT_EQ(Tips().back(), "L-20103");
    EXPECT_FALSE(GameUIFightChange::IsShow());
}

TEST_F(FormationWireTest, TheCoopBattlePushStartsTheRecordedBattleFromTheCity) {
    player->teamData = std::make_shared<TeamData>();
    // The stage id has to reach the battle's start: it is the 3 looked for in the log at the end.
    player->teamData->passID = 3;
    player->teamData->teamList[0] = Member(500, "Me", 0, true);
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
    WatchQuests();
    // Set to another state first, so that finding Main afterwards proves the push changed it.
    GameData::gameLastState = GameState::Login;
    game.Server().Push({::testsupport::LoopbackGame::WriteStep(GameUIFightChange::SM_TEAM_FIGHT, {0, 0, 0, 1})});
    Receive();
    EXPECT_EQ(GameData::gameLastState, GameState::Main);
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::PeoplePassNum)}));
    // The battle is asked for as the co-op record of the team's stage (this fixture's stage row has
    // no fight, so the record is refused there).
    EXPECT_TRUE(Logged("teamDuplicateTemplate 3"));
}

} // namespace
} // namespace Devozaz::test
