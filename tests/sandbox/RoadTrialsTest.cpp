// The road's expedition sweeps and trial entry purchases in the sandbox's game server: each
// answered while the day's counts allow it and the run has opened its first box, refused with the
// error reply otherwise, and left to the scenario where the scenario answers the request itself.
#include "tests/sandbox/RoadClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

const char* Scenario = R"({"game": {"replies": {"18302": [{"id": 21003, "fields": [{"byte": 0}]}]}},
    "trials": {"runs": 2, "runsUsed": 1, "stage": 1, "purchases": 1, "sweepGold": 70}})";

Devozaz::SendPackage Buy(int kind) {
    Devozaz::SendPackage p(17001);
    if (kind >= 0) p.addByte(static_cast<uint8_t>(kind));
    return p;
}

} // namespace

TEST(RoadTrialsTest, SweepsAndPurchasesAreAnsweredWhileTheStateAllowsThem) {
    auto box = sandboxtest::Started(json::parse(Scenario));
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    struct Case {
        const char* what;
        Devozaz::SendPackage request;
        int answer;
        int awaited = 0; // the reply a refusal names
    };
    const std::vector<Case> cases = {
        {"a sweep before the first box", Devozaz::SendPackage(18306), 20000, 22420},
        {"the first box", Devozaz::SendPackage(18302), 21003},
        {"a sweep with a run left", Devozaz::SendPackage(18306), 22420},
        {"a sweep with the day's runs used", Devozaz::SendPackage(18306), 20000, 22420},
        {"a purchase without a kind", Buy(-1), 20000, 30001},
        {"a purchase of an unknown kind", Buy(4), 20000, 30001},
        {"a purchase", Buy(2), 30001},
        {"a purchase past the allowance", Buy(2), 20000, 30001},
        {"a purchase of another kind", Buy(1), 30001},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(c.Ask(k.request, 1), (std::vector<int>{k.answer}));
        auto reply = c.last.back();
        reply->Reset();
        if (k.awaited != 0) {
            EXPECT_EQ(reply->getShort(), 1);
            EXPECT_EQ(reply->getShort(), k.awaited) << "names the awaited reply";
        }
        if (k.answer == 22420) {
            EXPECT_EQ(reply->getByte(), 1) << "one bundle";
            EXPECT_EQ(reply->getByte(), 1);
            EXPECT_EQ(reply->getByte(), 1) << "gold";
            EXPECT_EQ(reply->getInt(), 70);
        }
    }
}

TEST(RoadTrialsTest, AScenarioAnswerOfTheSameRequestStaysTheScenarios) {
    json scenario = json::parse(Scenario);
    scenario["game"]["replies"]["18306"] = json::array({{{"id", 22420}, {"fields", {{{"byte", 0}}}}}});
    auto box = sandboxtest::Started(scenario);
    ASSERT_TRUE(box);
    sandboxtest::Client c(box->Game().Port());
    EXPECT_EQ(c.Ask(Devozaz::SendPackage(18306), 1), (std::vector<int>{22420}));
    // Nothing of the sandbox's own followed: the next request's answer comes next.
    EXPECT_EQ(c.Ask(Buy(1), 1), (std::vector<int>{30001}));
}
