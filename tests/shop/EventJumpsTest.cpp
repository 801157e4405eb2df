// The go button of an event entry over every jump: a feature not open to the player tips and
// keeps the event window; every other outcome opens the target and then closes the window that
// hosts the cell. And the rankings button of a ranking event, which asks for its list once.
#include "tests/shop/EventFixture.h"

#include <string>
#include <vector>

#include "src/app/GameData.h"
#include "src/arena/BossPanel.h"
#include "src/arena/GameUITopTen.h"
#include "src/data/FeatureRecords.h"
#include "src/guild/MeetManager.h"
#include "src/shop/SomeDayCells.h"
#include "src/shop/SomeDayFour.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz::test {
namespace {

class EventJumpsTest : public EventWindowTest {
protected:
    // Presses the go button of an entry of the limited-time window; whether the window stayed.
    bool Go(OAJumpEnum jump, EnterPannel host = EnterPannel::EnterPannelNormal) {
        auto e = Oa(3, 1, OABottonStatus::NotFinish, host);
        e->tJump = jump;
        limited->gameObject()->SetActive(true);
        first->gameObject()->SetActive(true);
        cell->Init(e);
        cell->ClickGoBtn();
        return (host == EnterPannel::EnterPannelFirstPay ? first : static_cast<eng::Component*>(limited))->gameObject()->activeSelf();
    }
    void SetUp() override {
        EventWindowTest::SetUp();
        eng::Ref<eng::GameObject> o = eng::Templates::Instantiate(SomeDayOne::TemplateName);
        driver.Step();
        cell = o->GetComponent<SomeDayOne>();
        ASSERT_NE(cell, nullptr);
    }
    SomeDayOne* cell = nullptr;
};

TEST_F(EventJumpsTest, EveryJumpTipsAndStaysOrOpensAndCloses) {
    struct Case {
        int32_t jump;
        const char* tip; // null: none
        bool stays;
    };
    // Nothing is open to the player: no systems, no daily activity, no boss, no guild.
    const Case closed[] = {
        {0, nullptr, false},    {1, nullptr, false},    {2, "L-10003", true},   {3, "L-10003", true},  {4, "L-10003", true},
        {5, "L-10003", true},   {6, nullptr, false},    {7, "L-10003", true},   {8, nullptr, false},   {9, nullptr, false},
        {10, nullptr, false},   {11, nullptr, false},   {12, "L-20111", true},  {13, nullptr, false},  {14, "L-20111", true},
        {15, "L-10061", true},  {16, "L-20111", true},  {17, "L-20111", true},  {18, "L-20111", true}, {19, nullptr, false},
        {20, nullptr, false},   {21, nullptr, false},   {22, "L-20119", false}, {23, "L-20119", false}, {24, nullptr, false},
        {25, nullptr, false},   {26, nullptr, false},   {27, nullptr, false},   {28, nullptr, false},  {29, nullptr, false},
        {30, nullptr, false},
    };
    player->meetData = nullptr; // absent guild data is no guild
    for (const Case& c : closed) {
        SCOPED_TRACE(c.jump);
        tips.texts.clear();
        EXPECT_EQ(Go(static_cast<OAJumpEnum>(c.jump)), c.stays);
        EXPECT_EQ(tips.texts, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
    // The systems open, the boss on the map, a guild: those jumps go too.
    std::vector<TableRow> systems;
    for (int32_t id : {2, 3, 4, 8, 9, 21, 28}) systems.push_back({id, {}});
    LoadTable(XmlType::systemTemplate, systems);
    BossPanel::isBossShow = true;
    player->meetData = std::make_shared<MeetData>();
    player->meetData->meetId = 7;
    for (int32_t jump : {2, 3, 7, 12, 14, 15, 16, 17, 22, 23}) {
        SCOPED_TRACE(jump);
        tips.texts.clear();
        EXPECT_FALSE(Go(static_cast<OAJumpEnum>(jump)));
        EXPECT_TRUE(tips.texts.empty()) << tips.texts.front();
    }
    EXPECT_TRUE(MeetManager::IslandFight) << "the horse jump sends the guild hall to its island";
}

TEST_F(EventJumpsTest, PayAndVipOpenTheTwoPagesAndTheHostIsClosedByItsPanel) {
    VIPPanel::lastOpened = -1;
    EXPECT_FALSE(Go(OAJumpEnum::Pay));
    EXPECT_EQ(VIPPanel::lastOpened, 0);
    EXPECT_FALSE(Go(OAJumpEnum::Vip));
    EXPECT_EQ(VIPPanel::lastOpened, 1);
    // From the first-recharge window that window closes, and the limited-time window stays.
    EXPECT_FALSE(Go(OAJumpEnum::Pay, EnterPannel::EnterPannelFirstPay));
    EXPECT_TRUE(limited->gameObject()->activeSelf());
}

TEST_F(EventJumpsTest, PassOutsideTheMainCityLoadsItAndClosesTheHost) {
    GameData::gameState = GameState::Load;
    EXPECT_FALSE(Go(OAJumpEnum::Pass));
    EXPECT_TRUE(tips.texts.empty());
}

TEST_F(EventJumpsTest, TheRankingsButtonAsksForItsListOnce) {
    GameUITopTen::RegisterTemplate();
    ASSERT_TRUE(eng::Templates::Instantiate(GameUITopTen::TemplateName));
    eng::Ref<eng::GameObject> holder = eng::GameObject::Create("Holder");
    SomeDayFour* four = SomeDayFour::Build(*holder);
    driver.Step();
    ASSERT_NE(four, nullptr);
    four->mOaDataList = {Oa(14, 1)};
    limited->gameObject()->SetActive(true);
    Sent(GameUITopTen::CM_ARENA_INFO);
    four->ClickPaihang();
    EXPECT_FALSE(limited->gameObject()->activeSelf());
    EXPECT_EQ(Sent(GameUITopTen::CM_ARENA_INFO).size(), 1u) << "the arena ranking is asked once";
}

} // namespace
} // namespace Devozaz::test
