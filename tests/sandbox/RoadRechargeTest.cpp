// The road's recharge events in the sandbox's game server: the events written into the VIP data,
// one event's progress, the claims, draws, spins and exchanges it allows, answered from its state
// and kept in it, and refused with 20000 where the state forbids them.
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

const char* Scenario = R"({"game": {"replies": {}}, "shop": {"recharge": {"tickets": 10, "results": [4, 7],
    "ranking": {"own": ["Me", 300], "rows": [["Ann", 900]]},
    "events": [{"id": 3001, "states": [1, 0], "all": 120, "award": {"res": [[1, 500]]}},
               {"id": 5001, "pool": 1000, "award": {"res": [[2, 5]]}},
               {"id": 8001, "total": 12, "own": 0, "allowed": 1, "needs": [10, 50], "states": [0, 0]},
               {"id": 9002, "counts": [1]},
               {"id": 14001, "play": 0, "pay": 0, "prizes": [305]}]}}})";

Devozaz::SendPackage Claim(int32_t id, uint8_t index) {
    Devozaz::SendPackage p(17300);
    p.addInt(id);
    p.addByte(index);
    return p;
}

Devozaz::SendPackage Draw(uint8_t kind) {
    Devozaz::SendPackage p(17210);
    p.addByte(kind);
    return p;
}

} // namespace

TEST(RoadRechargeTest, AnswersFromTheEventsAndKeepsWhatWasTaken) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    sandboxtest::ExpectAnswers(c, {
        {"a running event's progress", [] { Devozaz::SendPackage p(17400); p.addInt(3001); return p; }(), {27400}},
        {"an event that is not running", [] { Devozaz::SendPackage p(17400); p.addInt(1001); return p; }(), {20000}},
        {"a claimable tier", Claim(3001, 0), {21003}},
        {"the tier again", Claim(3001, 0), {20000}},
        {"a tier not reached", Claim(3001, 1), {20000}},
        {"a tier past the list", Claim(3001, 9), {20000}},
        {"ten draws with ten tickets", Draw(2), {27210}},
        {"one draw with none left", Draw(1), {20000}},
        {"the group's tier reached", Claim(8001, 0), {21003}},
        {"the group's tier not reached", Claim(8001, 1), {20000}},
        {"the group's offer", Devozaz::SendPackage(17211), {21003}},
        {"the group's offer past the limit", Devozaz::SendPackage(17211), {20000}},
        {"the group's state", Devozaz::SendPackage(17212), {27212}},
        {"an exchange left", Claim(9002, 0), {21003}},
        {"no exchange left", Claim(9002, 0), {20000}},
        {"a spin out of turn", Claim(14001, 1), {20000}},
        {"the next spin", Claim(14001, 0), {21003}},
        {"the ranking", Devozaz::SendPackage(18110), {28110}},
    });
    // The group's state after the purchase: 13 bought, the player's one, the first tier claimed.
    c.Ask(Devozaz::SendPackage(17212), 1);
    auto group = c.last.back();
    group->Reset();
    EXPECT_EQ(group->getInt(), 13);
    EXPECT_EQ(group->getByte(), 1);
    ASSERT_EQ(group->getByte(), 2);
    EXPECT_EQ(group->getByte(), 1);
    // The VIP data lists the five events; the cumulative recharge's tier is taken, the slot played once.
    c.Ask(Devozaz::SendPackage(17200), 1);
    auto vip = c.last.back();
    vip->Reset();
    vip->getByte();
    vip->getInt();
    ASSERT_EQ(vip->getByte(), 5);
    EXPECT_EQ(vip->getInt(), 3001);
    ASSERT_EQ(vip->getByte(), 2);
    EXPECT_EQ(vip->getByte(), 2) << "claimed";
    EXPECT_EQ(vip->getByte(), 0);
}
