// The campaign windows as a player meets them: the map window opened for a fresh player, its
// arrows, cells and star chests; the stage popup's default difficulty, its refusals and the bytes
// of its requests; the sweep window revealing its rows; the reset purchase; the resource fields
// with their timer; and the auto fight's VIP gate.
#include "tests/campaign/CampaignWindowFixture.h"

#include <algorithm>
#include <functional>

#include "tests/support/InstantBundles.h"

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIPassField.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/map/One_Pass.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono_literals;

// The item id that constant row 29 names as the sweep ticket in SetUp's tables. GiveTickets and
// the sweep tests share it, so the table row and the bag always talk about the same item.
constexpr int32_t Ticket = 5009;

// Gives each test three normal and two elite chapters built from tables loaded here, with the
// campaign windows already instantiated. Expected numbers in the tests (runs, costs, caps, prices,
// star layouts) come from these rows, so a change to a table in SetUp moves the expectations of
// several tests at once.
class CampaignMapTest : public CampaignWindowTest {
protected:
    // The tables go in first, then the player and its chapters, then the windows. No stage is
    // created by hand: once the chapters are pushed, GetPassData already finds the ids listed in
    // their dupList and heroDupList columns.
    void SetUp() override {
        CampaignWindowTest::SetUp();
        // Only these texts get wording. Others in the range come out as "L" and their id, which is
        // why the tests can tell one refusal from another by tips such as L-10062 or L-10011.
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-44001, "Chapter One"}, {-44002, "Chapter Two"}, {-20113, "VIP {0}"}});
        // Chapter 1 needs 0 stars, chapter 2 needs 6 and chapter 3 needs 9. Chapter 3 has no elite
        // stage, matching the two elite chapters pushed below.
        LoadTable(XmlType::chapterTemplate,
                  {{1, {{"name_i18n", "-44001"}, {"star", "0"}, {"bgImg", "map01"}, {"drop", "11|12|13"}, {"dupList", "101,102"}, {"heroDupList", "901"}}},
                   {2, {{"name_i18n", "-44002"}, {"star", "6"}, {"bgImg", "map02"}, {"drop", "21|22|23"}, {"dupList", "201,202"}, {"heroDupList", "902"}}},
                   {3, {{"name_i18n", "-44002"}, {"star", "9"}, {"bgImg", "map03"}, {"drop", "31|32|33"}, {"dupList", "301"}, {"heroDupList", ""}}}});
        // The "@" lists run in parallel, one entry for each point on the map. Chapter 1's middle
        // point has type 3 and passID 0: it is no stage of its own but the slot "Box1", which
        // shows the field of stage 101, the stage before it.
        LoadTable(XmlType::passPointTemplate, {{1, {{"type", "1@3@2"}, {"x", "0@100@200"}, {"y", "0@0@0"}, {"passID", "101@0@102"}}},
                                               {2, {{"type", "1@2"}, {"x", "0@100"}, {"y", "0@0"}, {"passID", "201@202"}}},
                                               {3, {{"type", "1"}, {"x", "0"}, {"y", "0"}, {"passID", "301"}}}});
        LoadTable(XmlType::heroPassPointTemplate, {{1, {{"type", "1"}, {"x", "0"}, {"y", "0"}, {"passID", "901"}}},
                                                   {2, {{"type", "1"}, {"x", "0"}, {"y", "0"}, {"passID", "902"}}}});
        // Builds one stage row. The number of entries in drops matters as much as their content,
        // because it sets how many difficulty levels the stage has: three for 101, two for 201,
        // one for 102.
        auto stage = [](int32_t consume, int32_t question, int32_t runs, std::vector<std::string> drops) {
            Columns r{{"consume", std::to_string(consume)}, {"question", std::to_string(question)}, {"maxEntryNum", std::to_string(runs)},
                  {"name_i18n", "-44003"}, {"teamExp", "10"}, {"exp", "20"}, {"recommend1", "900"}};
            // Columns are numbered from 1, so drops {"5001", "5002"} become showDrop1 and
            // showDrop2, and a missing showDrop3 means there is no third level.
            for (size_t i = 0; i < drops.size(); ++i) r.emplace_back("showDrop" + std::to_string(i + 1), drops[i]);
            return r;
        };
        // Stage 101 costs 6 stamina, allows 5 runs and has three levels. The mineId added below
        // ties it to field 7, which the field tests and requests rely on.
        Columns withField = stage(6, 0, 5, {"5001,5002", "5002", "5003"});
        withField.emplace_back("mineId", "7");
        // Stage 102 is the boss stage with a single level. In bossAvata the first part is the
        // model's name and the second its scale, checked later as 1.5.
        Columns boss = stage(6, 0, 5, {"5004"});
        boss.emplace_back("bossAvata", "boss1,1.5,200");
        LoadTable(XmlType::duplicateTemplate, {{101, withField}, {102, boss}, {201, stage(6, 0, 5, {"5001", "5002"})},
                                               {202, stage(6, 0, 5, {"5001"})}, {301, stage(6, 0, 5, {"5001"})},
                                               {901, stage(12, 0, 3, {"5005,5001,5002"})}, {902, stage(12, 0, 3, {"5005"})}});
        // Here each "@" part belongs to one field level. Level 1 costs 2 stars, takes 1 hour a
        // cycle and holds 3; level 2 costs 4 stars, takes 2 hours and holds 5. With two parts,
        // level 2 is the last.
        LoadTable(XmlType::mineTemplate, {{7, {{"type_mine", "2@2"}, {"level", "1@2"}, {"output", "10@20"}, {"time", "1@2"},
                                               {"maxOuput", "3@5"}, {"consumeStar", "2@4"}}}});
        // VIP 2 is the first row that allows the auto fight and the sweep of ten. duplicateCount
        // limits the resets of a normal stage: 1 at VIP 0, 3 at VIP 3.
        LoadTable(XmlType::vipTemplate, {{0, {{"duplicateAuto", "0"}, {"sweepTen", "0"}, {"duplicateCount", "1"}, {"heroDupCount", "1"}, {"mine", "1"}}},
                                         {1, {{"duplicateAuto", "0"}, {"sweepTen", "0"}, {"duplicateCount", "2"}, {"heroDupCount", "1"}, {"mine", "1"}}},
                                         {2, {{"duplicateAuto", "1"}, {"sweepTen", "1"}, {"duplicateCount", "2"}, {"heroDupCount", "1"}, {"mine", "1"}}},
                                         {3, {{"duplicateAuto", "1"}, {"sweepTen", "1"}, {"duplicateCount", "3"}, {"heroDupCount", "2"}, {"mine", "1"}}}});
        LoadTable(XmlType::systemTemplate, {{13, {{"level", "1"}}}});
        std::vector<TableRow> items;
        for (int32_t id : {5001, 5002, 5003, 5004, 5005, Ticket})
            items.push_back({id, {{"name_i18n", "-44004"}, {"quality", "2"}, {"icon", "item200001"}, {"type", "4"}, {"amount", "999"}}});
        LoadTable(XmlType::itemTemplate, items);
        // Row 87 is the price list for resetting a stage, picked by how many resets were already
        // bought: 10 for the first, 20 for the second and for later ones, since the last entry is
        // reused past the end.
        LoadTable(XmlType::constantTemplate, {{29, {{"value", std::to_string(Ticket)}}}, {87, {{"value", "10,20"}}}, {88, {{"value", "30"}}}});
        player = NewPlayer();
        player->physicalFull = 120;
        player->physicalMax = 999;
        for (int32_t i = 1; i <= 3; ++i) player->chapterList.push_back(std::make_shared<ChapterData>(i, false));
        for (int32_t i = 1; i <= 2; ++i) player->heroChapterList.push_back(std::make_shared<ChapterData>(i, true));
        // Only chapter 1 is opened by hand. RefreshChapterList then applies the opening rule to
        // the stages, which makes 101 the one with the focus when the map first opens.
        player->chapterList[0]->isOpen = true;
        player->RefreshChapterList();
        DevozazTools::SetRes(ResType::Physical, 60, false);
        RegisterCampaignTemplates();
        for (const char* name : {GameUIChoosePass::TemplateName, GameUIPassInfo::PanelName, GameUIQuickFight::TemplateName,
                                 GameUIPassField::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
        // Drops whatever was recorded while the windows were being created, so that a test counts
        // only the events of its own actions.
        eng::Analytics::Clear();
    }

    // Hands out the player's live entry, not a copy: writing to it changes what the windows read
    // at their next redraw. The id must belong to one of the chapters above, because the result is
    // dereferenced unchecked.
    PassData& Pass(int32_t id) { return *player->GetPassData(id); }
    GameUIChoosePass& Map() { return *GameUIChoosePass::instance(); }
    // Builds the path of an object inside one chapter's page. A normal cell is named after its
    // stage id, so Cell(1, "101/Focus") is the focus mark of stage 101 on page 1.
    std::string Cell(int32_t chapter, const std::string& name) { return "ChoosePassPanel/Pages/ChapterGrid/" + std::to_string(chapter) + "/Grid/" + name; }
    // Empties both item lists first, so the player ends with exactly n tickets whatever was there
    // before. With n = 0 no stack is added at all, rather than a stack of zero.
    void GiveTickets(int32_t n) {
        player->backItemList.clear();
        player->itemList.clear();
        if (n > 0) player->AddBackItem(std::make_shared<ItemData>(77, Ticket, n));
    }
    // Returns void because ASSERT_TRUE needs that. A failure leaves only this helper, not the test
    // that called it. Tests that expect requests call it before registering their answers.
    void Connect() {
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
    }
};

// Walks one player through the rules of both views: which pages are live, when each arrow appears,
// and which state survives closing. Later steps build on earlier ones, so their order matters.
TEST_F(CampaignMapTest, AFreshPlayerOpensAtTheFirstStage) {
    GameUIChoosePass::ButtonOpen(0);
    EXPECT_TRUE(GameUIChoosePass::IsShow());
    EXPECT_EQ(Text("ChoosePassPanel/Top/Title"), "Chapter One");
    EXPECT_EQ(Text("ChoosePassPanel/Top/Star/Label"), "0/0");
    EXPECT_FALSE(Active("ChoosePassPanel/ButtonLeft"));
    EXPECT_FALSE(Active("ChoosePassPanel/ButtonRight"));
    // Page 1 sits at x = 0 and pages are 1280 wide. Only the page shown and its neighbour are
    // active, so page 3 stays off until the player comes closer.
    EXPECT_EQ(Find("ChoosePassPanel/Pages/ChapterGrid")->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(Active("ChoosePassPanel/Pages/ChapterGrid/1"));
    EXPECT_TRUE(Active("ChoosePassPanel/Pages/ChapterGrid/2"));
    EXPECT_FALSE(Active("ChoosePassPanel/Pages/ChapterGrid/3"));
    EXPECT_TRUE(Active(Cell(1, "101/Focus")));
    EXPECT_FALSE(Active(Cell(1, "102/Focus")));
    EXPECT_FALSE(Active(Cell(2, "201/Focus")));
    // The event may be recorded as either kind, so both counts are added. The sum must be 1:
    // opening the map is reported once, not once for each kind.
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "nomalDuplicate") +
                  eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "nomalDuplicate"),
              1u);

    // The right arrow waits for the chapter's last stage; then it pages in half a second.
    Pass(101).difficulty = 0;
    // Winning 101 changes nothing on screen until Init redraws the map. The arrow stays hidden
    // because 102, the chapter's last stage, is not won yet.
    player->RefreshChapterList();
    Map().Init();
    EXPECT_FALSE(Active("ChoosePassPanel/ButtonRight"));
    Pass(102).difficulty = 0;
    Map().Init();
    EXPECT_TRUE(Active("ChoosePassPanel/ButtonRight"));
    Map().ButtonRight();
    Map().ButtonRight(); // during the animation: nothing
    driver.Advance(0.6f);
    // If the second tap had counted, the target would be 3 and the grid would stand at -2560. The
    // 0.6 s advance is just longer than the half second the paging takes.
    EXPECT_EQ(Map().targetChapterID, 2);
    EXPECT_EQ(Find("ChoosePassPanel/Pages/ChapterGrid")->transform().localPosition().x, -1280.0f);
    EXPECT_TRUE(Active("ChoosePassPanel/Pages/ChapterGrid/2/LockEffect")) << "chapter two is locked";

    // The elite view follows the next chapter's first stage.
    Map().ButtonJY();
    EXPECT_TRUE(GameUIChoosePass::isJYPass());
    // The elite view keeps its own page number, separate from targetChapterID. It is set here so
    // the check does not depend on where the normal view was left.
    Map().targetHeroChapterID = 1;
    Map().Init();
    EXPECT_FALSE(Active("ChoosePassPanel/ButtonRight"));
    // Unlike the normal view, the elite arrow asks whether the next chapter's first stage is open,
    // not whether the current chapter's last stage is won. Nothing is won on the elite side here.
    Pass(902).isOpen = true;
    Map().Init();
    EXPECT_TRUE(Active("ChoosePassPanel/ButtonRight"));
    GameUIChoosePass::ButtonClose();
    GameUIChoosePass::ButtonOpen(0);
    EXPECT_TRUE(GameUIChoosePass::isJYPass()) << "later opens keep the view";
}

// Checks the map cells as a function of stored state: stars by level count and highest level won,
// the boss model by openness and page, the field signs by level, stock and stars. The sections
// share one player, so state set in one carries into the next.
TEST_F(CampaignMapTest, CellsShowStarsFieldSignsAndTheBossOnlyWhereTheyShould) {
    struct Case {
        int32_t stage, difficulty;
        std::vector<std::string> stars; // sprite of each star, "-" when hidden
    };
    // The star layout follows the number of levels. Three levels use all three places, one level
    // only the middle, two levels the outer pair. Difficulty is the index of the highest level
    // won, so 0 lights one star and 2 lights three; for 201, difficulty 1 lights the right-hand
    // star as well.
    const Case cases[] = {
        {101, 0, {One_Pass::Lit, One_Pass::Dark, One_Pass::Dark}},
        {101, 2, {One_Pass::Lit, One_Pass::Lit, One_Pass::Lit}},
        {102, 0, {"-", One_Pass::Lit, "-"}},
        {201, 0, {One_Pass::Lit, "-", One_Pass::Dark}},
        {201, 1, {One_Pass::Lit, "-", One_Pass::Lit}},
    };
    player->chapterList[1]->isOpen = true;
    for (const Case& c : cases) {
        Pass(c.stage).isOpen = true;
        Pass(c.stage).difficulty = c.difficulty;
        // Integer division gives the chapter from the stage id: 102 / 100 = 1 and 201 / 100 = 2.
        // The cell must be on the page shown for its state to be drawn.
        GameUIChoosePass::ButtonOpen(c.stage / 100);
        for (int i = 0; i < 3; ++i) {
            const std::string path = Cell(c.stage / 100, std::to_string(c.stage) + "/RootStar/" + std::to_string(i));
            EXPECT_EQ(Active(path) ? SpriteAt(path) : "-", c.stars[static_cast<size_t>(i)]) << c.stage << " at " << c.difficulty << " star " << i;
        }
    }
    // The boss model is asked for only on an open boss stage of the chapter shown.
    {
        testsupport::InstantBundles bundles;
        ASSERT_NE(DownloadManager::instance(), nullptr);
        DownloadManager::instance()->Init();
        eng::Templates::Register("boss1", [](eng::GameObject&) {});
        bundles.PutModel("boss1");
        // Counts the requests for the model by name from the recorded fetches. The count is
        // cumulative, so the final 1 also proves that the two earlier openings asked for nothing.
        auto asked = [&] { return std::count(bundles.fetched.begin(), bundles.fetched.end(), "boss1"); };
        Pass(102).isOpen = false;
        GameUIChoosePass::ButtonOpen(1);
        EXPECT_EQ(asked(), 0) << "closed";
        Pass(102).isOpen = true;
        GameUIChoosePass::ButtonOpen(2);
        EXPECT_EQ(asked(), 0) << "a neighbour page";
        GameUIChoosePass::ButtonOpen(1);
        driver.Step(3);
        EXPECT_EQ(asked(), 1) << "open, on the chapter shown";
        // The pointer is used again after ButtonClose, which works because closing removes the
        // model under the cell's holder but keeps the holder itself.
        eng::GameObject* avata = Find(Cell(1, "102/Avata"));
        ASSERT_NE(avata, nullptr);
        ASSERT_EQ(avata->ChildCount(), 1);
        EXPECT_EQ(avata->GetChild(0)->name(), "boss1");
        EXPECT_FLOAT_EQ(avata->transform().localScale().x, 1.5f);
        GameUIChoosePass::ButtonClose();
        EXPECT_EQ(avata->ChildCount(), 0) << "closing releases the model";
        // The registry is shared beyond this test, so the model's template is taken out again.
        eng::Templates::Unregister("boss1");
    }
    // An open stage never cleared shows its flag only.
    Pass(202).isOpen = true;
    GameUIChoosePass::ButtonOpen(2);
    EXPECT_TRUE(Active(Cell(2, "202/Qi")));
    EXPECT_FALSE(Active(Cell(2, "202/RootStar")));

    // One row of stored field state and the four signs it should show. difficulty -1 means the
    // stage is not won, level 0 means the field is not built, and stored is the output waiting.
    struct FieldCase {
        int32_t difficulty, level, stored, stars;
        bool empty, up, full, doing;
    };
    // "Up" needs a built field with a next level the player can pay: level 1 asks 4 stars, so 9
    // shows it and 1 does not. "Full" lights as soon as anything is stored, not only at the cap.
    // "Doing" goes out at the cap: at level 1, 2 of 3 still runs while 3 of 3 has stopped.
    const FieldCase fields[] = {
        {-1, 0, 0, 9, false, false, false, false}, // stage not won
        {0, 0, 0, 9, true, false, false, false},   // won, not built
        {0, 1, 0, 9, false, true, false, true},    // built, stars for the next level
        {0, 1, 2, 1, false, false, true, true},    // output waiting, too few stars
        {0, 1, 3, 9, false, true, true, false},    // store full
        {0, 2, 1, 9, false, false, true, true},    // last level
    };
    for (const FieldCase& f : fields) {
        Pass(101).difficulty = f.difficulty;
        Pass(101).otherLv = f.level;
        Pass(101).otherNum = f.stored;
        Pass(101).otherTime = 1800;
        DevozazTools::SetRes(ResType::Star, f.stars, false);
        GameUIChoosePass::ButtonOpen(1);
        const std::string kind = Cell(1, "Box1/Res1/");
        EXPECT_EQ(Active(kind + "Empty"), f.empty) << f.difficulty << "/" << f.level << "/" << f.stored;
        EXPECT_EQ(Active(kind + "Up"), f.up) << f.difficulty << "/" << f.level << "/" << f.stored;
        EXPECT_EQ(Active(kind + "Full"), f.full) << f.difficulty << "/" << f.level << "/" << f.stored;
        EXPECT_EQ(Active(kind + "Doing"), f.doing) << f.difficulty << "/" << f.level << "/" << f.stored;
    }
    Pass(101).otherLv = 1;
    Pass(101).otherNum = 0;
    Pass(101).otherTime = 1800;
    GameUIChoosePass::ButtonOpen(1);
    // Level 1 has a cycle of 1 hour, 3600 s. With 1800 s remaining the bar is half full.
    EXPECT_FLOAT_EQ(Find(Cell(1, "Box1/Res1/Doing/Fill"))->GetComponent<eng::ui::Sprite>()->fillAmount(), 0.5f);
}

TEST_F(CampaignMapTest, ASlotAfterAStageWithoutAFieldDrawsNoFieldAndLooksUpNoRow) {
    // otherId 0 means the stage has no field. The stage is still marked as won with a level 1
    // field, so the id alone must keep the slot from drawing; the other values would otherwise
    // show signs.
    Pass(101).otherId = 0;
    Pass(101).difficulty = 0;
    Pass(101).otherLv = 1;
    GameUIChoosePass::ButtonOpen(1);
    ASSERT_NE(Find(Cell(1, "Box1")), nullptr);
    for (size_t k = 0; k < One_Pass::Kinds; ++k) EXPECT_FALSE(Active(Cell(1, "Box1/Res" + std::to_string(k)))) << k;
    // A lookup of a row that does not exist would leave its table name and key in the log, so the
    // absence of that text shows row 0 was never asked for.
    EXPECT_FALSE(Logged("mineTemplate,0")) << "no field, no row to look for";
    // Nor does a tap on it open the field window, won or not: there is no field 0 to ask for.
    Connect();
    // Both states are tried because a won stage's field normally opens through a request while an
    // unwon one opens locally. Neither path may run for a field that does not exist.
    for (int32_t won : {-1, 0}) {
        Pass(101).difficulty = won;
        GameUIChoosePass::ButtonOpen(1);
        eng::GameObject* slot = Find(Cell(1, "Box1"));
        ASSERT_NE(slot, nullptr);
        slot->GetComponent<One_Pass>()->Click();
        EXPECT_FALSE(GameUIPassField::IsShow()) << won;
        EXPECT_TRUE(Sent().empty()) << won;
    }
}

TEST_F(CampaignMapTest, AClaimedChestSendsItsChapterAndChestAndTheReplyLandsEvenAfterPaging) {
    Connect();
    // The award reads as one resource entry (type 1, gold, amount 200) followed by two empty
    // lists. Replies made of three zero bytes elsewhere in these tests are the same structure with
    // nothing in it.
    Answer(12001, {Body(22001).Byte(1).Byte(1).Int(200).Byte(0).Byte(0)});
    Pass(101).difficulty = 0; // 1 of 4 stars: the bronze chest (floor(4/3) = 1)
    GameUIChoosePass::ButtonOpen(1);
    EXPECT_TRUE(Active("ChoosePassPanel/RootPT/ButtonTong/Icon/Glow"));
    EXPECT_FALSE(Active("ChoosePassPanel/RootPT/ButtonYin/Icon/Glow"));
    EXPECT_EQ(Text("ChoosePassPanel/RootPT/Slider/Label"), "25%");
    // ButtonTong chooses the bronze chest and CallBack_GetJYT sends the claim. The pair is needed:
    // the callback has no chest argument and uses the one chosen before it.
    Map().ButtonTong();
    Map().CallBack_GetJYT(nullptr);
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12001);
    // Four bytes of chapter id, high byte first, then one byte for the chest: chapter 1, bronze 1.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 1, 1}));
    Map().Init(); // paging or redrawing resets the chest under way
    GameUIChoosePass::ButtonClose();
    const int32_t gold = DevozazTools::GetRes(ResType::Gold);
    // The reply is delivered only here, after the map was redrawn and closed. It can therefore
    // land on the right chest only if the claim remembers its own chapter and chest rather than
    // asking the window.
    Pump();
    EXPECT_TRUE(player->chapterList[0]->isTongFinish);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold + 200) << "the award (stored at once without its window)";
    GameUIChoosePass::ButtonOpen(1);
    EXPECT_EQ(SpriteAt("ChoosePassPanel/RootPT/ButtonTong/Icon"), "baoxiang1_1");
}

TEST_F(CampaignMapTest, TheStagePopupChoosesItsDefaultDifficulty) {
    struct Case {
        int32_t won, asked, chosen;
    };
    // An asked value of -1 means no wish. In each row the result is the next level after the one
    // won, held to the last: won 0 gives 1, won 2 stays at 2. Asking for more than is playable
    // does not help: won 0 and asked 2 still gives 1.
    const Case cases[] = {{-1, -1, 0}, {0, -1, 1}, {2, -1, 2}, {0, 2, 1}, {1, 2, 2}, {0, 1, 1}};
    for (const Case& c : cases) {
        Pass(101).isOpen = true;
        Pass(101).difficulty = c.won;
        GameUIPassInfo::ButtonOpen(player->GetPassData(101), c.asked);
        EXPECT_EQ(GameUIPassInfo::GetDifficulty(), c.chosen) << "won " << c.won << ", asked " << c.asked;
    }
    // Stars of the popup: 0 lights one, 1 lights three, 2 all six.
    for (auto [won, lit] : {std::pair{-1, 0}, {0, 1}, {1, 3}, {2, 6}}) {
        Pass(101).difficulty = won;
        GameUIPassInfo::Refresh();
        int n = 0;
        // The comparison adds 1 for a lit star. The six stars come in groups of 1, 2 and 3, so the
        // expected totals are 1, 1 + 2 = 3 and 1 + 2 + 3 = 6.
        for (int i = 0; i < 6; ++i) n += SpriteAt("PassInfoPanel/Root/RootPT/Star/" + std::to_string(i)) == GameUIPassInfo::StarLit;
        EXPECT_EQ(n, lit) << won;
    }
    // A stage with one level shows one toggle; the quest's difficulty 3 opens at the next playable level.
    GameUIPassInfo::ButtonOpen(player->GetPassData(102), -1);
    EXPECT_TRUE(Active("PassInfoPanel/Root/RootPT/Difficulty/0"));
    EXPECT_FALSE(Active("PassInfoPanel/Root/RootPT/Difficulty/1"));
    // Declared outside the loop because the last quest put into the list is edited afterwards
    // through this same pointer.
    std::shared_ptr<QuestionData> q;
    for (auto [won, level] : {std::pair{-1, 0}, {0, 1}, {1, 2}}) {
        q = std::make_shared<QuestionData>();
        q->id = 50;
        q->type = QuestionType::Main;
        q->state = 0;
        q->finishType = QuestionFinishType::Pass;
        // The last part is a difficulty counted from 1, so 3 means index 2. The quest may ask for
        // it before it is playable, and the popup then falls back to the level after the one won.
        q->finishArgs = "1,101,3";
        player->questionList.Set(50, q);
        Pass(101).isOpen = true;
        Pass(101).difficulty = won;
        GameUIChoosePass::ButtonOpenByQuestion();
        EXPECT_TRUE(GameUIPassInfo::IsShow());
        EXPECT_EQ(GameUIPassInfo::GetDifficulty(), level) << won;
    }
    // A quest naming a stage no map holds opens the map at the player's progress.
    q->finishArgs = "1,999,3";
    // The map is closed first, so that finding it shown afterwards proves the quest opened it and
    // not an earlier step.
    GameUIChoosePass::ButtonClose();
    GameUIChoosePass::ButtonOpenByQuestion();
    EXPECT_TRUE(GameUIChoosePass::IsShow());
}

// Starts with three reasons to refuse at once and lifts one after each try. The tips therefore
// show the order of the checks: runs used up, then stamina, then the unfinished main quest.
TEST_F(CampaignMapTest, EnteringRefusesInOrderThenSendsTheLineUpAndStartsTheBattle) {
    Connect();
    GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
    auto q = std::make_shared<QuestionData>();
    q->id = 3;
    q->type = QuestionType::Main;
    q->state = 0;
    player->questionList.Set(3, q);
    // The stage asks for main quest 3 to be done. With quest 3 still the current one in state 0
    // entry is refused; once the current quest's id is 4, entry goes on to the line-up.
    Pass(101).question = 3;
    Pass(101).curCount = 5;
    DevozazTools::SetRes(ResType::Physical, 5, false);
    std::vector<std::string> tips;
    for (int step = 0; step < 3; ++step) {
        // Switched on again for each try, since each refusal is expected to switch it off.
        AutoFightMan::isAutoFight = true;
        GameUIPassInfo::ButtonEnter();
        EXPECT_FALSE(AutoFightMan::isAutoFight) << "a refusal stops the auto fight";
        if (step == 0) Pass(101).curCount = 0;
        if (step == 1) DevozazTools::SetRes(ResType::Physical, 6, false); // exactly the cost passes
    }
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-10062", "L-10011", "L-20082"}));
    EXPECT_EQ(GameUIPhysical::lastOpened, 1);
    // Only the quest's own id changes; its key in the list stays 3. The check must therefore read
    // the id from the quest.
    q->id = 4;
    GameUIPassInfo::ButtonEnter();
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, "EnterEmbattle"), 1u);

    Answer(12002, {Body(22001).Byte(0).Byte(0).Byte(0)});
    player->unitPetNormal = 40001;
    GameUIPassInfo::ButtonToggle2();
    // Six positions, with 0 for an empty one. The zeros are sent too, so a hero's place in the
    // message is its position in the line-up.
    std::vector<int32_t> lineUp{11, 0, 12, 0, 0, 13};
    GameUIPassInfo::FightChange_CallBack(lineUp, {});
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12002);
    // Stage 101 as four bytes, the difficulty as index 2 plus 1 = 3, six heroes of four bytes
    // each, then the pet: 40001 is 0x9c41.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 101, 3, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0x9c, 0x41}));
    // Checked before Pump: the line-up is stored when the request goes out, without waiting for
    // the reply.
    EXPECT_EQ(player->unitNormal, lineUp);
    ASSERT_NE(eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelBegin), nullptr);
    EXPECT_EQ(eng::Analytics::Last(eng::AnalyticsRecord::Kind::LevelBegin)->name, "Normal_101_3");

    GameUIChoosePass::ButtonOpen(1);
    Pump();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 5) << "one point now, without a tip";
    EXPECT_FALSE(GameUIPassInfo::IsShow());
    EXPECT_FALSE(GameUIChoosePass::IsShow());
    ASSERT_TRUE(BattleManager::battleData);
    EXPECT_EQ(BattleManager::battleData->levelID, 101);
    // Back to the index: the message carried 3, the battle data holds 2.
    EXPECT_EQ(BattleManager::battleData->difficulty, 2);
}

// An elite stage enters at difficulty byte 1 and level 0; from the battle scene a stage of the
// last battle's chapter fights again inside it.
TEST_F(CampaignMapTest, AnEliteStageEntersAtItsOneLevelAndTheBattleSceneFightsAgain) {
    Connect();
    Answer(12002, {Body(22001).Byte(0).Byte(0).Byte(0)});
    Pass(901).isOpen = true;
    GameUIPassInfo::ButtonOpenJY(player->GetPassData(901));
    EXPECT_TRUE(Active("PassInfoPanel/Root/RootJY"));
    EXPECT_FALSE(Active("PassInfoPanel/Root/RootPT"));
    EXPECT_EQ(Text("PassInfoPanel/Root/RootJY/Fight"), "L-40189:900");
    std::vector<int32_t> lineUp(6, 0);
    GameUIPassInfo::FightChange_CallBack(lineUp, {});
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    // The first four bytes are the stage id, so position 4 is the difficulty byte.
    EXPECT_EQ(frames[0].Body().at(4), 1) << "elite: byte 1";
    Pump();
    ASSERT_TRUE(BattleManager::battleData);
    EXPECT_EQ(BattleManager::battleData->levelID, 901);
    EXPECT_EQ(BattleManager::battleData->difficulty, 0);
    EXPECT_FALSE(BattleManager::battleData->again);

    // In the battle scene, a stage of the last battle's chapter restarts the battle there.
    GameData::gameState = GameState::Battle;
    // Makes 101 the stage of the last battle, so that the popup's stage and the last battle share
    // a chapter, the condition for fighting again in place.
    BattleManager::battleData->levelID = 101;
    GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
    GameUIPassInfo::FightChange_CallBack(lineUp, {});
    Sent();
    Pump();
    EXPECT_EQ(BattleManager::battleData->levelID, 101);
    EXPECT_TRUE(BattleManager::battleData->again) << "GoFightAgain";
    // The game state is static and outlives the test, so it is put back for those that follow.
    GameData::gameState = GameState::Main;
}

// Sweeping needs, in this order, the VIP level, a win, runs left, stamina for one run and a
// ticket. After that the server decides how many of the ten happen, and costs and awards are
// booked step by step from its reply.
TEST_F(CampaignMapTest, SweepingTenRefusesInOrderThenPlaysTheStepsTheServerDid) {
    Connect();
    WatchQuests();
    Pass(101).isOpen = true;
    Pass(101).difficulty = -1;
    GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
    AutoFightMan::isAutoFight = true;
    GiveTickets(0);
    GameUIPassInfo::ButtonQuickFightTen(); // VIP 0: the first level that may is 2
    player->vip = 2;
    GameUIPassInfo::ButtonQuickFightTen(); // selected difficulty not won
    Pass(101).difficulty = 1;
    Pass(101).curCount = 5;
    GameUIPassInfo::ButtonQuickFightTen();
    // Two of five runs used leaves three, fewer than ten, and that is no reason to refuse: the
    // tries after this fail on stamina and then on tickets.
    Pass(101).curCount = 2;
    DevozazTools::SetRes(ResType::Physical, 5, false);
    GameUIPassInfo::ButtonQuickFightTen();
    DevozazTools::SetRes(ResType::Physical, 60, false);
    GameUIPassInfo::ButtonQuickFightTen();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"VIP 2", "L-20083", "L-10062", "L-10011", "L-20084"}));
    EXPECT_TRUE(AutoFightMan::isAutoFight) << "a refused sweep leaves the auto fight on";
    EXPECT_TRUE(Sent().empty());

    GiveTickets(5);
    GameUIPassInfo::Refresh();
    EXPECT_EQ(Text("PassInfoPanel/Root/Saodang/Item/Label"), "5");
    Body reply(22420);
    // The reply reports three sweeps for a request of ten, each with 100 gold. The number of award
    // entries, not the number asked for, drives the window and the costs.
    reply.Byte(3);
    for (int i = 0; i < 3; ++i) reply.Byte(1).Byte(1).Int(100).Byte(0).Byte(0);
    Answer(12004, {std::move(reply)});
    GameUIPassInfo::ButtonToggle0();
    const int32_t gold = DevozazTools::GetRes(ResType::Gold);
    ClearQuests();
    GameUIPassInfo::ButtonQuickFightTen();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12004);
    // The difficulty byte here is the plain index (1 for the second level), unlike the entry
    // request, which sends index plus 1. The final byte is the number of sweeps asked for.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 101, 1, 10})) << "the highest won index, not the selected one";

    Pump();
    ASSERT_TRUE(GameUIQuickFight::IsShow());
    EXPECT_FALSE(Active("QuickFightPanel/Exit"));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold) << "nothing before the first step";
    // The first step falls within 0.85 s and each further one half a second later. Rows fill from
    // the highest index down, so of three results the first appears in row 2 and the last in row
    // 0.
    driver.Advance(0.85f);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold + 100);
    EXPECT_TRUE(Active("QuickFightPanel/Table/2")) << "the first step's row";
    EXPECT_FALSE(Active("QuickFightPanel/Table/1"));
    driver.Advance(0.5f);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold + 200);
    driver.Advance(0.5f);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold + 300);
    EXPECT_TRUE(Active("QuickFightPanel/Exit"));
    EXPECT_EQ(Text("QuickFightPanel/Table/0/Title/Num"), "L-40832");
    // Three sweeps bring the runs from 2 to 5, cost 3 x 6 = 18 stamina and use 3 of the 5 tickets.
    // The popup then shows 0 of 5 left.
    EXPECT_EQ(Pass(101).curCount, 5);
    EXPECT_EQ(GameUIPassInfo::data->curCount, 5);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 60 - 18);
    EXPECT_EQ(player->GetItemListRid(Ticket).empty() ? 0 : player->GetItemListRid(Ticket)[0]->num, 2);
    EXPECT_EQ(CountQuest(QuestionFinishType::Pass), 3u);
    EXPECT_EQ(Text("PassInfoPanel/Root/InNum/Label"), "0/5") << "the end redraws the popup";
}

TEST_F(CampaignMapTest, SweepWindowRunsWhatIsLeftWhenHiddenAndNothingOnAnEmptyReply) {
    int steps = 0, ends = 0;
    // The handlers capture nothing and reach the counters through these static pointers. The
    // pointers are set again on each run because the counters are locals of the test.
    static int* stepCount;
    static int* endCount;
    stepCount = &steps;
    endCount = &ends;
    auto step = eng::Handler([](const eng::Objs&) { ++*stepCount; });
    auto end = eng::Handler([](const eng::Objs&) { ++*endCount; });
    // With no results there is nothing to show: the end handler runs at once, no step runs and the
    // window stays closed.
    GameUIQuickFight::ButtonOpen({}, step, end);
    EXPECT_FALSE(GameUIQuickFight::IsShow());
    EXPECT_EQ(ends, 1);
    std::vector<std::shared_ptr<RewardData>> rs;
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_shared<RewardData>();
        r->resultRes.Set(ResType::Gold, 10);
        rs.push_back(r);
    }
    const int32_t gold = DevozazTools::GetRes(ResType::Gold);
    GameUIQuickFight::ButtonOpen(rs, step, end);
    driver.Advance(0.85f);
    EXPECT_EQ(steps, 1);
    // One step has run by now. Hiding the window settles the other two immediately and then the
    // end handler, so no award is lost: 3 x 10 gold in all, and ends goes from 1 to 2.
    GameUIQuickFight::instance()->gameObject()->SetActive(false); // a state change hides it
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), gold + 30);
    // Long enough for the two remaining steps to have come up on their normal schedule. A count
    // still at 3 shows the schedule was dropped when the window was hidden.
    driver.Advance(2);
    EXPECT_EQ(steps, 3) << "each step once";
}

// The allowance is checked when the button is pressed, while the price is taken and the runs
// restored only when the server confirms.
TEST_F(CampaignMapTest, AResetIsRefusedAtTheAllowanceAndPaidOnTheAcknowledgement) {
    Connect();
    GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
    Pass(101).curCount = 5;
    Pass(101).restNum = 1; // VIP 0 allows one
    GameUIPassInfo::ButtonAdd();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-10122"}));
    player->vip = 3;
    DevozazTools::SetRes(ResType::Money, 100, false);
    // One registered answer serves both purchases in the loop.
    Answer(17000, {Body(30001)});
    for (auto [bought, price] : {std::pair{1, 20}, {2, 20}}) {
        // Resets already bought pick the price: 1 gives the second entry of "10,20", which is 20,
        // and 2 lies past the end, so the last entry is used again. Money goes 100, 80, 60.
        Pass(101).restNum = static_cast<uint8_t>(bought);
        Pass(101).curCount = 5;
        const int32_t money = DevozazTools::GetRes(ResType::Money);
        GameUIPassInfo::CallBack_ResetCount(true);
        auto frames = Sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].id, 17000);
        EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 101}));
        Pump();
        EXPECT_EQ(DevozazTools::GetRes(ResType::Money), money - price) << "entry restNum, or the last";
        EXPECT_EQ(Pass(101).curCount, 0);
        EXPECT_EQ(Pass(101).restNum, bought + 1);
        EXPECT_EQ(Text("PassInfoPanel/Root/InNum/Label"), "5/5");
    }
    // The argument is the player's answer to the confirmation. A refusal sends nothing.
    GameUIPassInfo::CallBack_ResetCount(false);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CampaignMapTest, FieldsOpenBuildCountDownAndCollect) {
    Connect();
    // A reference to the player's own entry, so later checks see what the replies and the timer
    // write.
    PassData& f = Pass(101);
    // Not won: the window opens on the local state and sends nothing.
    GameUIPassField::ButtonOpen(player->GetPassData(101));
    EXPECT_TRUE(GameUIPassField::IsShow());
    EXPECT_EQ(Text("PassFieldPanel/RootNormal/Time"), "[FF0000]L-40199[-]");
    EXPECT_TRUE(Sent().empty());
    GameUIPassField::ButtonClose();

    // Winning the stage changes how the window opens: from here it first asks the server for the
    // field.
    f.difficulty = 0;
    Answer(12030, {Body(22030).Byte(1).Int(7).Byte(0).Byte(0)});
    Answer(12032, {Body(22030).Byte(1).Int(7).Byte(1).Byte(1).Int(0).Int(3)});
    Answer(12031, {Body(22420).Byte(1).Byte(1).Byte(1).Int(30).Byte(0).Byte(0)});
    GameUIPassField::ButtonOpen(player->GetPassData(101));
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12030);
    // The request names the field by its mineId, 7, not by stage 101.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 7}));
    Pump();
    EXPECT_TRUE(GameUIPassField::IsShow());
    // Building level 1 costs 2 stars, so 1 is refused locally and 5 is enough, leaving 3.
    DevozazTools::SetRes(ResType::Star, 1, false);
    GameUIPassField::ButtonLvUp();
    EXPECT_EQ(Tips().back(), "L-20117");
    DevozazTools::SetRes(ResType::Star, 5, false);
    GameUIPassField::ButtonLvUp();
    frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12032);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Star), 5) << "the stars go on the reply";
    Pump();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Star), 3);
    EXPECT_EQ(f.otherLv, 1);
    // A field just built starts a whole cycle: 1 hour at level 1.
    EXPECT_EQ(f.otherTime, 3600);

    // A kind 2 field gains one a cycle, up to its cap, then stops counting.
    for (int n = 1; n <= 3; ++n) {
        // One second remains, so the next tick completes a cycle without waiting an hour. The
        // field is of kind 2 and gains 1, although its output column says 10.
        f.otherTime = 1;
        TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
        EXPECT_EQ(f.otherNum, n);
    }
    // On reaching the cap of 3 the timer rests at 0 instead of starting over at 3600, and the
    // extra tick that follows adds nothing.
    EXPECT_EQ(f.otherTime, 0);
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(f.otherNum, 3);
    GameUIPassField::ButtonClose();
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(f.otherNum, 3) << "the timer runs with the window hidden too";

    // The window is closed, so the field to collect from is set directly; ButtonGet reads it from
    // here.
    GameUIPassField::data = player->GetPassData(101);
    GameUIPassField::ButtonGet();
    frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12031);
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 7}));
    Pump();
    EXPECT_EQ(f.otherNum, 0);
    // The timer stood at 0 because the store was full. Emptying it must start the countdown again,
    // and it must not leave 0 in place, or the next tick would count as a finished cycle.
    EXPECT_EQ(f.otherTime, 3600) << "a full store emptied starts a whole cycle";
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
    EXPECT_EQ(f.otherNum, 0) << "no output the server has not made";

    GameUIPassField::ButtonAutoGetAll();
    EXPECT_EQ(Tips().back(), "L-20116");
    EXPECT_TRUE(Sent().empty());
    f.otherNum = 2;
    GameUIPassField::ButtonAutoGetAll();
    frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    // Field id 0 stands for collecting from all fields at once. With nothing stored anywhere the
    // button only gives a tip.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 0}));

    // A gold field (kind 1) gains its "output" a cycle, clamped at its cap.
    LoadTable(XmlType::mineTemplate, {{7, {{"type_mine", "1@1"}, {"level", "1@2"}, {"output", "10@20"}, {"time", "1@2"},
                                           {"maxOuput", "25@50"}, {"consumeStar", "2@4"}}}});
    f.otherNum = 0;
    // The third cycle would reach 30 and is cut to the cap of 25. A kind 1 field can therefore
    // gain less than a full output in its last cycle.
    for (int expected : {10, 20, 25}) {
        f.otherTime = 1;
        TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND);
        EXPECT_EQ(f.otherNum, expected);
    }
    EXPECT_EQ(f.otherTime, 0);
}

TEST_F(CampaignMapTest, AutoFightNeedsItsVipLevelAndUnlockingHoldsTheBlocker) {
    // The player is at VIP 0, whose duplicateAuto is 0, so the click ends in a tip. No connection
    // is needed for this part.
    GameUIChoosePass::ButtonOpen(1);
    Map().AutoFightClick();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-29078"}));
    Connect();
    Answer(12007, {Body(30001)});
    // Chapter 2 can be unlocked once chapter 1's stages are won and the stars suffice: 9 held
    // against the 6 it asks for.
    for (const char* id : {"101", "102"}) {
        Pass(std::stoi(id)).isOpen = true;
        Pass(std::stoi(id)).difficulty = 2;
    }
    DevozazTools::SetRes(ResType::Star, 9, false);
    GameUIChoosePass::ButtonOpen(2);
    ASSERT_TRUE(Active("ChoosePassPanel/Pages/ChapterGrid/2/LockEffect"));
    EXPECT_TRUE(Active("ChoosePassPanel/Pages/ChapterGrid/2/LockEffect/DownLabel")) << "enough stars";
    Map().ButtonOpenLock();
    auto frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].id, 12007);
    // The body carries 1 while the chapter that opens is 2, held at index 1 of chapterList.
    EXPECT_EQ(frames[0].Body(), Bytes({0, 0, 0, 1}));
    Pump();
    EXPECT_TRUE(player->chapterList[1]->isOpen);
    EXPECT_TRUE(Pass(201).isOpen) << "the opening rule ran";
    // The blocker over the map still holds at 5.0 s and is gone by 5.6 s. Only then is the focus
    // checked on 201, the new chapter's first stage.
    driver.Advance(5.0f);
    EXPECT_TRUE(Active("ChoosePassPanel/DontClick"));
    driver.Advance(0.6f);
    EXPECT_FALSE(Active("ChoosePassPanel/DontClick"));
    EXPECT_TRUE(Active(Cell(2, "201/Focus")));
}

// The server refuses each campaign request (its error reply naming the reply awaited): the
// player keeps what was held, no award is queued and no window moves on; a claim refused leaves
// the line, so the next claim's reply flags its own chest.
TEST_F(CampaignMapTest, ARefusedRequestChangesNothing) {
    // Stage 101's field at level 1 with 2 stored, and stars for its next level.
    auto BuiltField = [&] {
        // Level 1 with 5 stars can afford the next level, which costs 4, and 2 units are there to
        // collect. Both field requests therefore pass the local checks and are refused only by the
        // server.
        Pass(101).difficulty = 0;
        Pass(101).otherLv = 1;
        Pass(101).otherNum = 2;
        Pass(101).otherTime = 100;
        DevozazTools::SetRes(ResType::Star, 5, false);
        GameUIPassField::data = player->GetPassData(101);
    };
    struct Case {
        const char* name;
        // The id sent and the id of the reply the window waits for. The error reply must carry the
        // second one, so that the client knows which wait has failed.
        int16_t request, reply;
        std::function<void()> setUp, act;
    };
    const Case cases[] = {
        {"chest claim", 12001, 22001, [&] { Pass(101).difficulty = 1; GameUIChoosePass::ButtonOpen(1); },
         [&] { Map().ButtonTong(); Map().CallBack_GetJYT(nullptr); }},
        {"unlock", 12007, 30001,
         [&] {
             for (int32_t id : {101, 102}) {
                 Pass(id).isOpen = true;
                 Pass(id).difficulty = 2;
             }
             GameUIChoosePass::ButtonOpen(2);
         },
         [&] { Map().ButtonOpenLock(); }},
        {"sweep", 12004, 22420,
         [&] {
             Pass(101).isOpen = true;
             Pass(101).difficulty = 1;
             GiveTickets(5);
             GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
         },
         [&] {
             GameUIPassInfo::ButtonToggle0();
             GameUIPassInfo::ButtonQuickFight();
         }},
        {"reset", 17000, 30001,
         [&] {
             player->vip = 3;
             DevozazTools::SetRes(ResType::Money, 100, false);
             Pass(101).curCount = 5;
             Pass(101).restNum = 1;
             GameUIPassInfo::ButtonOpen(player->GetPassData(101), -1);
         },
         [&] { GameUIPassInfo::CallBack_ResetCount(true); }},
        {"field level-up", 12032, 22030, [&] { BuiltField(); }, [&] { GameUIPassField::ButtonLvUp(); }},
        {"field collection", 12031, 22420, [&] { BuiltField(); }, [&] { GameUIPassField::ButtonGet(); }},
    };
    Connect();
    // A snapshot of what a granted request could change: resources, field, chests, chapter, runs,
    // tickets, queued awards and the sweep window. Comparing whole snapshots catches a change the
    // single case would not think of. The list sizes are cast because braces do not allow
    // narrowing from size_t.
    auto held = [&] {
        const ChapterData& one = *player->chapterList[0];
        const PassData& p = Pass(101);
        return std::vector<int64_t>{DevozazTools::GetRes(ResType::Physical), DevozazTools::GetRes(ResType::Gold),
                                    DevozazTools::GetRes(ResType::Star), p.otherLv, p.otherNum,
                                    DevozazTools::GetRes(ResType::Money), one.isTongFinish, one.isYinFinish,
                                    player->chapterList[1]->isOpen, p.curCount, p.restNum, p.difficulty,
                                    static_cast<int64_t>(player->backItemList.size()),
                                    static_cast<int64_t>(MessageJumpPanel::awardList.size()), GameUIQuickFight::IsShow()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.request, {Body(20000).Short(-20001).Short(c.reply)});
        c.setUp();
        // Taken after setUp and before act, so only the effects of the refused request can make
        // the two snapshots differ. The Sent call below it discards messages from opening the
        // windows.
        const std::vector<int64_t> before = held();
        Sent();
        c.act();
        auto frames = Sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].id, c.request);
        Pump();
        // Longer than the unlocking sequence and the three-step sweep take in the tests above, so
        // anything wrongly started would have shown its effect by now.
        driver.Advance(6.0f);
        EXPECT_EQ(held(), before);
        EXPECT_FALSE(Active("ChoosePassPanel/DontClick"));
        // The cases share one player and one set of windows. Closing both lets the next case open
        // them afresh.
        GameUIPassInfo::ButtonClose();
        GameUIChoosePass::ButtonClose();
    }

    // After a refused bronze claim, the silver claim's reply flags silver.
    Answer(12001, {Body(20000).Short(-20001).Short(22001)});
    Pass(101).difficulty = 1; // 2 of 4 stars: bronze and silver
    GameUIChoosePass::ButtonOpen(1);
    Map().ButtonTong();
    Map().CallBack_GetJYT(nullptr);
    Pump();
    // Replaces the refusal with a granted award for the same request, so the second claim
    // succeeds.
    Answer(12001, {Body(22001).Byte(1).Byte(1).Int(200).Byte(0).Byte(0)});
    Map().ButtonYin();
    Map().CallBack_GetJYT(nullptr);
    Pump();
    // Had the refused bronze claim stayed in the line of waiting claims, this reply would have
    // been matched to it and marked bronze instead of silver.
    EXPECT_FALSE(player->chapterList[0]->isTongFinish);
    EXPECT_TRUE(player->chapterList[0]->isYinFinish);
}

} // namespace
} // namespace Devozaz::test
