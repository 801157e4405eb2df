// The transport ships against the sandbox's game server: the 24070 reader's cargo, voyage and bad
// counts; the dock's grade list, refresh prices, boxes, purchase gate and dispatch; the lane's
// layout on the virtual clock, its depths and its new ship; the robbery gate and the robbery's
// reward; the robbery records' order and texts.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/battle/BattleManager.h"
#include "src/config/XmlManager.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShipData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_PayMoneyBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShip.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/GameUIShipInfo.h"
#include "src/world/GameUIShipRecode.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Mine = 31;
// The test's present. Departures in the ship messages are in milliseconds too, so they are written
// as distances from it.
constexpr int64_t Now0 = 1800000000000; // ms

// One ship as the server sends it. The defaults describe a ship that may be robbed: another
// player's, of another guild, neither robbed nor fought. Its grade sails for an hour and it left
// half an hour ago, so it is halfway.
struct ShipRow {
    int32_t id = 501, owner = 9, guild = 32, grade = 2;
    uint8_t robbed = 0, fought = 0;
    std::vector<std::pair<uint8_t, int32_t>> cargo{{2, 1000}};
    int64_t departure = Now0 - 1800000;
};

// Writes one ship: the cargo as counted pairs of type and amount, then a crew of one, and the
// departure last. The single crew member is the size of 1 that the reader test finds in showData.
void Write(Body& b, const ShipRow& s) {
    b.Int(s.id).Int(s.owner).Str("Owner" + std::to_string(s.id)).Int(s.guild).Str("G").Int(s.grade).Byte(s.robbed).Byte(s.fought);
    b.Byte(static_cast<uint8_t>(s.cargo.size()));
    for (const auto& [t, a] : s.cargo) b.Byte(t).Int(a);
    b.Byte(1).Int(10001).Byte(10).Byte(2).Byte(0).Int(880).Long(s.departure);
}

// Builds the ship list message. A count of -1 writes the true number of ships; another value is
// written as it is, which lets a test announce more ships than the body holds.
Body Ships(const std::vector<ShipRow>& ships, int count = -1) {
    Body b(24070);
    b.Byte(static_cast<uint8_t>(count < 0 ? static_cast<int>(ships.size()) : count));
    for (const ShipRow& s : ships) Write(b, s);
    return b;
}

class ShipTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        WatchQuests();
        // The clock is set before the world is entered, because the ships' places on the lane and
        // their arrival follow from it.
        eng::WallClock::SetMs(Now0);
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40626, "pay {0}"}, {-40620, "free"}, {-20135, "add {0}"}, {-20136, "crew {0}"}, {-40884, "short {0}"},
                               {-20113, "vip {0}"}, {-40752, "took from {0}:"}, {-40740, "robbed out"}, {-40863, "not"},
                               {-40864, "done"}, {-40865, "go"}});
        // Seven grades, some made special: grade 2 has a bonus of 250, grade 3 a voyage of no
        // length and grade 4 one of 1.5 hours. The others have no bonus and sail for one hour.
        std::vector<TableRow> grades;
        for (int32_t id = 1; id <= 7; ++id)
            grades.push_back({id, {{"icon", "s" + std::to_string(id)}, {"name_i18n", std::to_string(-44200 - id)}, {"num", "1"},
                                   {"addPoint", id == 2 ? "250" : "0"}, {"time", id == 3 ? "0" : id == 4 ? "1.5" : "1"}}});
        LoadTable(XmlType::islandTransportTemplate, grades);
        // Row 126 holds the refresh prices by the number of refreshes made. Row 152 is the
        // purchase: ship 7 for 500 from VIP level 3.
        LoadTable(XmlType::constantTemplate, {{123, {{"value", "3"}}}, {124, {{"value", "2"}}}, {126, {{"value", "0,10,20"}}},
                                              {152, {{"value", "7,500,3"}}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.meetData->meetId = Mine;
            p.id = 7;
            p.energyMax = 100;
        }));
        // The server's clock at Now0 (its start takes 3 s off).
        TimeManager::instance()->InitTime(Now0 + 3000);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        RegisterShipTemplates();
        for (const char* t : {GameUIShipHome::TemplateName, GameUIShip::TemplateName, GameUIShipInfo::TemplateName,
                              GameUIMyShip::TemplateName, GameUIShipRecode::TemplateName})
            eng::Templates::Instantiate(t);
        driver.Step();
        // The tables were loaded before the windows existed, so the event is sent again after they
        // are created; the dock builds its list of grades from it.
        if (XmlManager* tables = XmlManager::instance()) tables->DoEvent(XmlManager::EVENT_XML_DONE, {});
        dock = GameUIShipHome::instance();
        lane = GameUIShip::instance();
        ASSERT_TRUE(dock && lane && GameUIShipInfo::instance());
    }
    // Sets what the server answers to a request that is sent as a side effect, while Answered
    // covers the request the test is about.
    void Reply(int16_t request, std::vector<Body> replies) {
        std::vector<sandbox::Step> steps;
        for (Body& r : replies) steps.push_back(Written(std::move(r)));
        game.Server().SetReply(request, std::move(steps));
    }
    // Gives the sent frames whose ids lie between from and to, both included, with the body in
    // hex, and checks that they could be read.
    std::vector<std::pair<int16_t, std::string>> Sent(int16_t from, int16_t to) {
        std::string error;
        std::vector<std::pair<int16_t, std::string>> out;
        for (const auto& f : game.SentFrames(&error))
            if (f.id >= from && f.id <= to) out.emplace_back(f.id, ::testsupport::LoopbackGame::BodyHex(f));
        EXPECT_TRUE(error.empty()) << error;
        return out;
    }
    // Opening the dock sends two requests: 14070 for the ships, answered with an empty list, and
    // 14071 for the state of the dock. made is the number of refreshes done and held the grade now
    // in the dock.
    void OpenDock(uint8_t made, int32_t held) {
        Reply(14070, {Ships({})});
        ASSERT_NO_FATAL_FAILURE(Answered(14071, {Body(24071).Byte(made).Int(held)}, [] {
            GameUIShipHome::ButtonOpen(std::make_shared<IslandData>());
        }));
    }
    // Runs the reader directly on a body, without the server. Gives the first ship, or null when
    // the list comes back empty.
    std::shared_ptr<ShipData> Read(Body b) {
        std::shared_ptr<ReceiveParse> rp = b.Parse();
        std::vector<std::shared_ptr<ShipData>> list = ReadShipList(*rp, "test");
        return list.empty() ? nullptr : list.front();
    }
    GameUIShipHome* dock = nullptr;
    GameUIShip* lane = nullptr;
};

TEST_F(ShipTest, TheReaderShowsTheCargoLeftAndTheArrivalAndSkipsABadCount) {
    struct Case {
        uint8_t robbed;
        int32_t amount, shown;
    };
    // Each robbery takes a tenth, so 1000 robbed three times leaves 700. The result is rounded
    // down, not the share: 15 less 1.5 is 13.5 and shows 13, while a share rounded down first
    // would leave 14.
    for (const Case& c : {Case{3, 1000, 700}, Case{1, 15, 13}, Case{0, 7, 7}}) {
        ShipRow s;
        s.robbed = c.robbed;
        s.cargo = {{2, c.amount}};
        std::shared_ptr<ShipData> ship = Read(Ships({s}));
        ASSERT_TRUE(ship);
        EXPECT_EQ(ship->resList.at(ResType::Money), c.shown) << int(c.robbed) << " of " << c.amount;
    }
    ShipRow early;
    // Grade 4 sails for 1.5 hours. With a departure of 0 the arrival is the bare length of the
    // voyage, 5400000 ms, which shows that the fraction of the hour is kept.
    early.grade = 4;
    early.departure = 0;
    std::shared_ptr<ShipData> ship = Read(Ships({early}));
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->endTime.time_since_epoch().count(), 5400000) << "1970-01-01 01:30:00";
    ASSERT_TRUE(ship->showData && ship->showData->unit);
    EXPECT_EQ(ship->showData->unit->size(), 1u);
    // A list that breaks off gives no ships at all, and the reader returns instead of going on
    // past the end of the body.
    EXPECT_EQ(Read(Ships({}, 5)), nullptr) << "five ships the body cannot hold";
    EXPECT_TRUE(Logged("the ship list does not read"));
}

TEST_F(ShipTest, TheDockPricesItsRefreshByCountAndBuildsItsGradesOnce) {
    // The number of refreshes made picks the price out of 0,10,20 and stays at the last entry, so
    // the ninth costs as much as the third.
    for (const auto& [made, price] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 10}, {2, 20}, {3, 20}, {9, 20}})
        EXPECT_EQ(GameUIShipHome::RefreshPrice(made), price) << made;
    ASSERT_EQ(dock->list.size(), 7u);
    // The cells are named by grade, which starts at 1, so the cell at index 1 is called 2.
    EXPECT_EQ(dock->list[1]->name(), "2");
    auto text = [](eng::GameObject* cell, const char* child) { return cell->FindChild(child)->GetComponent<eng::ui::Label>()->text(); };
    EXPECT_EQ(text(dock->list[0].Get(), "Info"), "crew 1") << "addPoint 0 has no bonus line";
    // addPoint is in hundredths and the fraction is cut off: 250 gives 2, not 2.5 or 3.
    EXPECT_EQ(text(dock->list[1].Get(), "Info"), "add 2\ncrew 1") << "250 shows 2";
    EXPECT_EQ(text(dock->list[1].Get(), "Name").substr(0, 8), "[40FF40]");
    EXPECT_EQ(text(dock->list[6].Get(), "Name").substr(0, 8), "[FFFFFF]") << "the seventh grade";
    EXPECT_EQ(dock->buyMoneyLab->text(), "x500");
    // Sending the event a second time stands for another load of the tables; seven children show
    // that the cells were not built twice.
    if (XmlManager* tables = XmlManager::instance()) tables->DoEvent(XmlManager::EVENT_XML_DONE, {});
    EXPECT_EQ(dock->grid->ChildCount(), 7) << "a later load does not add cells";

    ASSERT_NO_FATAL_FAILURE(OpenDock(0, 0));
    EXPECT_EQ(dock->refreshPayLabel->text(), "[00FF00]free[-]");
    EXPECT_EQ(dock->refreshSp->normalSprite, "anniu_huang");
    // The first refresh costs nothing, so the request leaves at once, without a box and with a
    // balance of 0. The reply carries the new count and the grade 3 that the dock takes over.
    ASSERT_NO_FATAL_FAILURE(Answered(14072, {Body(24071).Byte(1).Int(3)}, [this] { dock->ButtonRefresh(); }));
    EXPECT_EQ(player->shipHomeShipRid, 3);
    for (const auto& b : GameUIMessageBox::instance()->payMoneylist) EXPECT_FALSE(b && b->gameObject()->activeSelf()) << "no box";
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 0);
    EXPECT_TRUE(dock->isPlay) << "the roulette runs";
}

TEST_F(ShipTest, MoneyEqualToThePriceOpensThePayBoxAndTheVipLevelGatesThePurchase) {
    // With one refresh made the price is 10, exactly the balance. Equal money is enough, so the
    // pay box opens and not the box for missing money.
    DevozazTools::SetRes(ResType::Money, 10, false);
    ASSERT_NO_FATAL_FAILURE(OpenDock(1, 2));
    EXPECT_EQ(dock->refreshPayLabel->text(), "pay [00FF00]10[-]");
    dock->ButtonRefresh();
    ASSERT_FALSE(GameUIMessageBox::instance()->payMoneylist.empty());
    EXPECT_TRUE(GameUIMessageBox::instance()->payMoneylist.back()->gameObject()->activeSelf());
    for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist) EXPECT_FALSE(b && b->gameObject()->activeSelf());

    // The purchase takes VIP level 3. Level 2 ends in a tip that names the level, and no request
    // is sent.
    player->vip = 2;
    dock->ButtonBuy();
    EXPECT_TRUE(Sent(14076, 14076).empty()) << "one below the level";
    const std::vector<std::string> tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), "vip 3"), tips.end()) << "the level it takes";
    player->vip = 3;
    // 600 less the price of 500 leaves the 100 checked below; the dock then holds ship 7, the
    // first value of row 152.
    DevozazTools::SetRes(ResType::Money, 600, false);
    ASSERT_NO_FATAL_FAILURE(Answered(14076, {Body(30001)}, [this] { dock->ButtonBuy(); }));
    EXPECT_EQ(player->shipHomeShipRid, 7);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 100);
}

TEST_F(ShipTest, ADispatchReadsExactlyOneShipAndOpensTheLaneWithIt) {
    ASSERT_NO_FATAL_FAILURE(OpenDock(0, 2));
    auto island = std::make_shared<IslandData>();
    island->id = 4;
    island->res[ResType::Money] = 500;
    dock->data = island;
    std::vector<int32_t> crew{10001, 0, 0, 0, 0, 0};
    ShipRow a, b;
    b.id = 502;
    // The lane asks for its own list when it opens after the dispatch. An empty answer makes sure
    // that a ship found there afterwards came from the dispatch.
    Reply(14074, {Ships({})});
    // The reply holds two complete ships, 501 and 502, so taking the first is a choice of the
    // reader's caller and not the result of a short body.
    ASSERT_NO_FATAL_FAILURE(Answered(14073, {Ships({a, b}, 2)}, [&] {
        // The second argument carries the cargo taken from the island: 120 of the 500 Money, which
        // leaves 380.
        dock->ButtonGo_CallBack(crew, {std::any(std::map<ResType, int32_t>{{ResType::Money, 120}})});
    }));
    EXPECT_EQ(island->res[ResType::Money], 380);
    EXPECT_FALSE(dock->IsShow());
    EXPECT_TRUE(lane->IsShow());
    ASSERT_TRUE(lane->myData);
    EXPECT_EQ(lane->myData->id, 501) << "the first record only";
    ASSERT_EQ(lane->dataList.size(), 1u) << "the lane's empty list is refreshed, then the new ship appended";
    EXPECT_EQ(CountQuest(QuestionFinishType::ISLAND_TRANSPORT_COUNT), 1u);
    const auto sent = Sent(14073, 14073);
    ASSERT_EQ(sent.size(), 1u);
    // The body is the island's id 4 followed by the crew places, where 2711 is 10001 in hex and
    // the empty places are sent as zeros.
    EXPECT_EQ(sent[0].second, "00000004000027110000000000000000000000000000000000000000");
}

TEST_F(ShipTest, TheLaneSailsEachShipOnTheVirtualClockAndKeepsTheNewShipOnce) {
    // Four ships for four cases: halfway, arrived an hour ago, a voyage of no length, and one that
    // the server's list does not have.
    ShipRow half, arrived, zero, same;
    arrived.id = 502;
    arrived.departure = Now0 - 7200000;
    zero.id = 503;
    zero.grade = 3;
    same.id = 504;
    Reply(14074, {Ships({half, arrived, zero})});
    auto mine = std::make_shared<ShipData>(*Read(Ships({same})));
    ASSERT_NO_FATAL_FAILURE(Answered(14074, {Ships({half, arrived, zero})}, [mine] { GameUIShip::ButtonOpen(mine); }));
    ASSERT_EQ(lane->dataList.size(), 4u) << "the new ship missing from the list is appended";
    EXPECT_EQ(lane->dataList.back(), mine);
    const float w = GameUIShip::LaneWidth();
    // The first tween lasts 5 s, so it aims at the place the ship will have when the tween ends:
    // 1800 s of the voyage done and 5 more, out of 3600, as a part of the lane's width.
    EXPECT_FLOAT_EQ(*GameUIShip::FirstX(*lane->dataList[0], w), w / 3600.0f * (1800.0f + 5.0f));
    // No starting place can be worked out by dividing by a length of 0, so FirstX gives an empty
    // value and the cell is switched off.
    EXPECT_FALSE(GameUIShip::FirstX(*lane->dataList[2], w)) << "a voyage of no length";
    EXPECT_FALSE(lane->list[2]->activeSelf());
    // Stops just before the tween's 5 s are over, so the ship is still on its first target's way;
    // the tolerance of 2 covers the last 0.05 s.
    driver.Advance(4.95f);
    EXPECT_NEAR(lane->list[0]->transform().localPosition().x, w / 3600.0f * 1805.0f, 2.0f) << "the first tween nearly done";
    driver.Advance(1.0f);
    EXPECT_FALSE(lane->list[1]->activeSelf()) << "an arrived ship hides after its first tween";
    EXPECT_TRUE(lane->list[0]->activeSelf());

    // Opens the lane again with a ship it already shows; it is recognised, so the list stays at
    // four.
    GameUIShip::ButtonOpen(mine);
    EXPECT_EQ(lane->dataList.size(), 4u) << "not doubled";
    // Depths follow the heights, highest first; of two at one height the earlier stays lower.
    const float ys[] = {200, 200, 100, 300};
    for (size_t k = 0; k < 4; ++k) lane->list[k]->transform().SetLocalPosition({0, ys[k], 0});
    lane->OrderDepths();
    auto depth = [this](size_t k, const char* child) { return lane->list[k]->FindChild(child)->GetComponent<eng::ui::Widget>()->depth(); };
    // The depths rise by 2 from the highest cell down: 300 gets 1, the two at 200 get 3 and 5 in
    // list order, and 100 gets 7. A ship lower on the screen is thus drawn over those above it.
    EXPECT_EQ(depth(3, "Ship"), 1);
    EXPECT_EQ(depth(0, "Ship"), 3);
    EXPECT_EQ(depth(1, "Ship"), 5);
    EXPECT_EQ(depth(2, "Ship"), 7);
    // The title has its own, much higher range, which keeps it in front of the hulls of other
    // ships.
    EXPECT_EQ(depth(0, "Title/Label"), 111);
}

TEST_F(ShipTest, TheGateTellsWhyAShipCannotBeRobbed) {
    struct Case {
        const char* what;
        int32_t owner, guild;
        uint8_t robbed, fought;
        std::string text;
        bool open;
    };
    // The number shown is what is left of 3 robberies, so one robbery reads 2/3. The own ship and
    // a guild mate's share one text; the player's id is 7 and the guild is Mine, both set in
    // SetUp.
    for (const Case& c : {Case{"robbed out", 9, 32, 3, 0, "[FF0000]robbed out 0/3", false},
                          Case{"own", 7, 32, 0, 0, "[FF0000]not 3/3", false},
                          Case{"guild mate", 9, Mine, 1, 0, "[FF0000]not 2/3", false},
                          Case{"attacked", 9, 32, 1, 1, "[FF0000]done 2/3", false},
                          Case{"open", 9, 32, 2, 0, "[00FF00]go 1/3", true}}) {
        ShipRow s;
        s.owner = c.owner;
        s.guild = c.guild;
        s.robbed = c.robbed;
        s.fought = c.fought;
        GameUIShipInfo::ButtonOpen(Read(Ships({s})));
        GameUIShipInfo* w = GameUIShipInfo::instance();
        EXPECT_EQ(w->getInfo->text(), c.text) << c.what;
        EXPECT_EQ(w->buttonFight->isEnabled(), c.open) << c.what;
    }
    // The guild check compares plain ids, so 0 equals 0: a player without a guild finds the ships
    // of others without one closed as well.
    player->meetData->meetId = 0;
    ShipRow guildless;
    guildless.guild = 0;
    GameUIShipInfo::ButtonOpen(Read(Ships({guildless})));
    EXPECT_EQ(GameUIShipInfo::instance()->getInfo->text(), "[FF0000]not 3/3") << "no guild on both sides is the same guild";
}

TEST_F(ShipTest, AWonRobberyStoresATenthOfTheCargoOnceAndALostOneNothing) {
    for (const bool won : {true, false}) {
        DevozazTools::SetRes(ResType::Money, 0, false);
        DevozazTools::SetRes(ResType::Energy, 10, false);
        ShipRow s;
        // A tenth of 25 is 2.5 and is rounded down, hence the 2 in the check.
        s.cargo = {{2, 25}};
        GameUIShipInfo::ButtonOpen(Read(Ships({s})));
        std::vector<int32_t> crew{10001, 0, 0, 0, 0, 0};
        Body record(22104);
        // The battle record consists of an id of 0 and the result; this one byte decides whether
        // the cargo is paid out.
        record.Int(0).Byte(won ? 1 : 0);
        GameUIShipInfo* w = GameUIShipInfo::instance();
        ASSERT_NO_FATAL_FAILURE(Answered(14075, {std::move(record)}, [&] { w->ButtonFight_CallBack(crew, {}); }));
        EXPECT_EQ(DevozazTools::GetRes(ResType::Money), won ? 2 : 0) << won;
        // The energy goes from 10 to 8 whether the robbery is won or lost, because it is the price
        // of the attempt.
        EXPECT_EQ(DevozazTools::GetRes(ResType::Energy), 8) << won;
        EXPECT_FALSE(w->IsShow());
        EXPECT_FALSE(lane->IsShow());
    }
    // One count for each of the two robberies: the lost one counts too, and neither is counted
    // twice.
    EXPECT_EQ(CountQuest(QuestionFinishType::SHIP_FIGHT_COUNT), 2u);
}

TEST_F(ShipTest, RecordsListTheNewestFirstWithWhatChangedHands) {
    GameUIShipRecode* w = GameUIShipRecode::instance();
    // The records know their participants by name, and this name is what tells the player's side
    // from the other.
    player->name = "Me";
    Body b(22102);
    b.Byte(2);
    b.Int(1).Byte(1).Short(0).Long(5).Byte(1).Byte(2).Str("Me").Byte(3).Int(10001).Int(0).Str("Ann").Byte(4).Int(10003).Int(0);
    // Three resources, with type 2 sent twice: the 30 is kept, the later 99 is dropped and logged.
    b.Byte(3).Byte(2).Int(30).Byte(1).Int(5).Byte(2).Int(99);
    // The newer record's time is 2^33, more than 32 bits can hold. Cut to 32 bits it would become
    // 0 and sort behind the other record's 5.
    b.Int(2).Byte(0).Short(0).Long(int64_t{1} << 33).Byte(1).Byte(1).Str("Bob").Byte(3).Int(10001).Int(0).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(14080, {std::move(b)}, [] { GameUIShipRecode::ButtonOpen(); }));
    ASSERT_EQ(w->dataList.size(), 2u);
    EXPECT_EQ(w->dataList[0].id, 2) << "2^33 first";
    EXPECT_EQ(w->dataList[1].resList.at(ResType::Money), 30) << "the first of a repeated type";
    EXPECT_TRUE(Logged("same ResType"));
    EXPECT_EQ(w->dataList[0].defName, "") << "a single participant leaves the defender empty";
    // The resources are listed by type and not in the order sent: Gold, type 1, stands before
    // Money, type 2, although Money came first in the message.
    EXPECT_EQ(GameUIShipRecode::InfoText(w->dataList[1], "Me"),
              "took from [FF8000]Ann:[00FF00]" + DevozazTools::GetResLanguage(ResType::Gold) + "5[-]、[00FF00]" +
                  DevozazTools::GetResLanguage(ResType::Money) + "30[-]");
}

} // namespace
} // namespace Devozaz::test
