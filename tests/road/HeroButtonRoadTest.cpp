// The bag, the heroes and the suits of the world's entry as the programs play them: the road's
// server fills the bag (11000) and the hero list (10006, here with the heroes beside the role's
// own) and pushes the suit list (29020); the client asks for the new pieces' details and binds the
// worn ones, and the main screen's hero button is marked only once a suit can be raised (a change
// push 29021 on entry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"
#include "tools/sandbox/RoadRoles.h"

namespace {

using namespace roadtest;

constexpr const char* HeroDot = "UI Root/Camera/MainPanel/RootBottomRight/Grid/yingxiong/Red";

// The bag list and the item details without the road's two free pieces, 7017 and 7018: their
// bag entries are found by instance, their details are the details reply's last.
void WithoutFreePieces(json& replies) {
    json& bag = replies["11000"][0]["fields"];
    for (int32_t piece : {7017, 7018}) {
        for (size_t k = 1; k + 2 < bag.size(); k += 3) {
            if (bag[k] != Field("int", piece)) continue;
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(k), bag.begin() + static_cast<std::ptrdiff_t>(k) + 3);
            bag[0]["short"] = bag[0]["short"].get<int>() - 1;
            break;
        }
    }
    json& details = replies["11001"][0]["fields"];
    details.erase(details.end() - 14, details.end());
    details[0]["byte"] = details[0]["byte"].get<int>() - 2;
}

class HeroButtonRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        // Two pieces on the role's own hero, four on a hero of one general skill, and the assistant.
        scenario["roles"]["otherHeroes"] = true;
        // Fewer fragments than the own hero's next star asks: only a suit may mark the button here.
        json& bag = scenario["game"]["replies"]["11000"][0]["fields"];
        for (auto f = bag.begin() + 1; f != bag.end(); ++f) // past the entry count
            if (f->contains("short") && (*f)["short"] == 40) (*f)["short"] = 5;
        // Fewer chips than suit 1 combines from: no suit is ready to combine either.
        for (size_t k = 0; k + 1 < bag.size(); ++k)
            if (bag[k] == Field("int", 200006)) bag[k + 1] = Field("short", 5);
        // The road's two free pieces (for one-key equip) would fit the heroes' empty parts: left out.
        WithoutFreePieces(scenario["game"]["replies"]);
        // The collection's recruit fragments (instances 8000 to 8099) would mark the button too.
        for (size_t k = 1; k + 2 < bag.size();) {
            const int fid = bag[k].value("int", 0);
            if (fid < 8000 || fid > 8099) {
                k += 3;
                continue;
            }
            bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(k), bag.begin() + static_cast<std::ptrdiff_t>(k) + 3);
            bag[0]["short"] = bag[0]["short"].get<int>() - 1;
        }
        if (!suitReady) return;
        // Suit 2, combined, now at star 0: the road's bag holds the two stones its next star asks.
        scenario["roles"]["afterEnter"].push_back(json::object(
            {{"id", 29021},
             {"fields", json::array({Field("byte", 1), Field("int", 2), Field("int", 0), Field("byte", 0), Field("byte", 1)})}}));
    }
    void CheckEntry(const CityVisit& city) {
        for (const char* fault : {"error fId", "hero list refused", "hero list: hero", "item details refused",
                                  "bag list refused", "message 2902"})
            EXPECT_EQ(city.log.find(fault), std::string::npos) << fault;
        EXPECT_NE(city.log.find("item details: item 7070 was not answered; not asked for again"), std::string::npos);
        // The bag's request, the details of its six pieces, the fashion piece and the runes, then
        // the heroes; the fashion piece's rune, which the details reply leaves out, is asked for once more.
        std::vector<std::pair<int, std::string>> asked;
        for (const auto& [id, body] : Frames())
            if (id == 11000 || id == 11001 || id == 10006) asked.emplace_back(id, body);
        EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{
                             {11000, ""},
                             {11001, "0c00001b6300001b6400001b6500001b6600001b6700001b6800001b6c00001b9e00001fa400001fa500001fa600001fa7"},
                             {10006, ""},
                             {11001, "0100001b9e"}}));
    }
    bool suitReady = false;
};

TEST_F(HeroButtonRoadTest, TheFilledBagAndHeroesLeaveTheHeroButtonDark) {
    const CityVisit city = VisitCity("plain");
    CheckEntry(city);
    EXPECT_EQ(Active(city.tree, HeroDot), "0") << LineOf(city.tree, HeroDot);
}

class SuitReadyRoadTest : public HeroButtonRoadTest {
protected:
    void SetUp() override {
        suitReady = true;
        HeroButtonRoadTest::SetUp();
    }
};

TEST_F(SuitReadyRoadTest, ASuitThatCanRiseAStarMarksTheHeroButton) {
    const CityVisit city = VisitCity("suit");
    CheckEntry(city);
    EXPECT_EQ(Active(city.tree, HeroDot), "1") << LineOf(city.tree, HeroDot);
}

} // namespace
