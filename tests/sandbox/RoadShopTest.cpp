// The road's VIP state and mall in the sandbox's game server: the VIP data, a level gift, the
// mall's pages and purchases answered from the state and refused where it forbids them, and an
// order that the account SDK server answered completed through its own pay callback (or left alone
// when the scenario says the payment is cancelled).
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using nlohmann::json;

namespace {

const char* Scenario = R"({"game": {"replies": {}}, "shop": {"vip": 1, "exp": 20, "taken": [0],
    "levels": [10, 60, 150],
    "products": {"3": {"money": 50, "price": "4.99", "currency": "USD", "drop": {"res": [[2, 300]]}}},
    "gifts": {"1": {"res": [[1, 500]]}},
    "hot": [[501, 200001, 1, 2, 20, 1, 0], [503, 200003, 2, 2, 50, 0, 3]],
    "limited": {"seconds": 600, "goods": [[601, 200004, 1, 2, 100, 80, 2, 5]]}}})";

Devozaz::SendPackage Gift(uint8_t level) {
    Devozaz::SendPackage p(17201);
    p.addByte(level);
    return p;
}

Devozaz::SendPackage Buy(int32_t fid, int32_t count) {
    Devozaz::SendPackage p(18202);
    p.addInt(fid);
    p.addInt(count);
    return p;
}

// A pay order as the account SDK places it.
void Order(sandbox::Sandbox& box, const std::string& extra) {
    httplib::Client sdk(box.Sdk().BaseUrl());
    auto r = sdk.Post(std::string(sandbox::SdkServer::Folder) + "PayReq.php", httplib::Params{{"tStageId", "1003"}, {"tExtra1", extra}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

} // namespace

TEST(RoadShopTest, AnswersFromTheStateAndRefusesWhatItForbids) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    sandboxtest::ExpectAnswers(c, {
        {"the VIP data", Devozaz::SendPackage(17200), {27200}},
        {"no event runs", [] { Devozaz::SendPackage p(17400); p.addInt(1001); return p; }(), {20000}},
        {"a gift taken", Gift(0), {20000}},
        {"a gift above the level", Gift(2), {20000}},
        {"the gift of the level", Gift(1), {21003}},
        {"the hot page", Devozaz::SendPackage(18200), {28200}},
        {"the limited page", Devozaz::SendPackage(18201), {28201}},
        {"a hot good", Buy(501, 2), {21003}},
        {"a hot good over its limit", Buy(503, 4), {20000}},
        {"a limited good within its limit", Buy(601, 2), {21003}},
        {"a limited good past its limit", Buy(601, 1), {20000}},
        {"an unknown good", Buy(999, 1), {20000}},
    });
    // The VIP data: level 1, 20 experience, no event, gift 0 taken, nothing bought.
    c.Ask(Devozaz::SendPackage(17200), 1);
    auto vip = c.last.back();
    vip->Reset();
    EXPECT_EQ(vip->getByte(), 1);
    EXPECT_EQ(vip->getInt(), 20);
    EXPECT_EQ(vip->getByte(), 0);
    ASSERT_EQ(vip->getByte(), 2);
    EXPECT_EQ(vip->getByte(), 0);
    EXPECT_EQ(vip->getByte(), 1) << "the gift just taken";
}

TEST(RoadShopTest, ACompletedOrderPushesItsGoodsAndRaisesTheVipExperience) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    c.Ask(Devozaz::SendPackage(17200), 1); // connected and seen by the server
    ASSERT_NO_FATAL_FAILURE(Order(*box, "1t57t3"));
    ASSERT_TRUE(c.queue->WaitForCount(3, 5s));
    EXPECT_EQ(c.Ids(), (std::vector<int>{27200, 27300, 27213}));
    auto stat = c.Frames()[2];
    stat->Reset();
    EXPECT_EQ(stat->getString(), "USD");
    EXPECT_EQ(stat->getString(), "4.99");
    EXPECT_EQ(stat->getInt(), 3);
    EXPECT_EQ(box->Sdk().Completed(), std::vector<std::string>{"1t57t3"});
    c.Send(Devozaz::SendPackage(17200));
    ASSERT_TRUE(c.queue->WaitForCount(4, 5s));
    auto vip = c.Frames()[3];
    vip->Reset();
    EXPECT_EQ(vip->getByte(), 2) << "70 experience reaches level 2";
    EXPECT_EQ(vip->getInt(), 70);
}

TEST(RoadShopTest, ACancelledPaymentConfirmsNothing) {
    json scenario = json::parse(Scenario);
    scenario["sdk"] = {{"pay", "cancel"}};
    auto box = sandboxtest::Started(scenario);
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    c.Ask(Devozaz::SendPackage(17200), 1);
    ASSERT_NO_FATAL_FAILURE(Order(*box, "1t57t3"));
    std::this_thread::sleep_for(400ms); // longer than a completion takes; nothing is to come
    EXPECT_EQ(c.Ids(), std::vector<int>{27200});
    EXPECT_TRUE(box->Sdk().Completed().empty());
    EXPECT_EQ(box->Sdk().Count("PayReq.php"), 1u);
}
