// The purchases and popups on the login road's first run, as scripts/run plays it: stamina bought
// from the top bar (the offer after the state reply, the purchase, the gain's award), energy short
// of money (the host's yes/no box, no, cancel), and a second gift code whose award shows an item
// cell and whose experience raises the level, with its popup and the account SDK's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class PurchaseRoadTest : public ProgramRoadTest {
protected:
    // The first run's script with a tree dumped right after the given steps.
    fs::path Script(const std::vector<std::pair<std::string, fs::path>>& dumps) {
        std::ifstream in(Source("assets/scripts/road-first.txt"));
        const fs::path out = work / "purchase-script.txt";
        std::ofstream script(out);
        std::vector<bool> done(dumps.size(), false);
        for (std::string line; std::getline(in, line);) {
            script << line << "\n";
            for (size_t i = 0; i < dumps.size(); ++i)
                if (!done[i] && line == dumps[i].first) {
                    script << "dump-tree " << dumps[i].second.string() << "\n";
                    done[i] = true;
                }
        }
        return out;
    }
};

TEST_F(PurchaseRoadTest, StaminaIsBoughtEnergyShortOfMoneyAsksAndAGiftRaisesTheLevel) {
    const fs::path offer = work / "offer.txt", box = work / "box.txt", award = work / "award.txt", level = work / "level.txt";
    const fs::path script = Script({{"wait-window PhysicalPanel/Phy/ButtonOK", offer},
                                    {"wait-window MessageBox/0/ButtonNo", box},
                                    {"wait-window LevelUpPanel/ButtonAny", level}});
    StartClient({"--frames", "7200", "--until", "Main", "--script", script.string()}, "purchase.err");
    ASSERT_EQ(client->Wait(150s), 0) << client->Errors();

    // The state requests and the one purchase, each with its type.
    const std::vector<std::string> states = Asked(10008), buys = Asked(10010);
    EXPECT_NE(std::find(states.begin(), states.end(), "03"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "04"), states.end());
    EXPECT_EQ(buys, std::vector<std::string>{"03"}) << "energy was refused on the client";
    EXPECT_EQ(Asked(102).size(), 2u);

    const std::string offerTree = ReadFile(offer);
    for (const char* label : {"UI Root/Camera/PhysicalPanel/Phy/Title", "UI Root/Camera/PhysicalPanel/Phy/Desc",
                              "UI Root/Camera/PhysicalPanel/Phy/Price/Label", "UI Root/Camera/PhysicalPanel/Phy/TiLi/Value"})
        EXPECT_NE(LineOf(offerTree, label).find("\t1\t"), std::string::npos) << label << ": " << LineOf(offerTree, label);
    EXPECT_NE(LineOf(offerTree, "UI Root/Camera/PhysicalPanel/Phy/Price/Label").find("10"), std::string::npos)
        << "the first purchase of the day";
    const std::string boxTree = ReadFile(box);
    EXPECT_NE(LineOf(boxTree, "UI Root/Camera/MessageBox/0/Text").find("30"), std::string::npos)
        << "the shortfall: 50 for energy, 20 held. " << LineOf(boxTree, "UI Root/Camera/MessageBox/0/Text");
    const std::string levelTree = ReadFile(level);
    EXPECT_NE(LineOf(levelTree, "UI Root/Camera/LevelUpPanel/Att/Lv/Right").find("\t2"), std::string::npos)
        << LineOf(levelTree, "UI Root/Camera/LevelUpPanel/Att/Lv/Right");

    const std::string log = ReadFile(work / "purchase.err");
    EXPECT_NE(log.find("RoleLvUp.php"), std::string::npos) << "the level reached the account SDK";
    // The visibility pass found every button the systems name, and the tables priced the offers.
    for (const char* fault : {"功能未找到", "names no price", "no purchase window"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
}

// The login finds main quest 4 finished: it is reported and claimed at once, and its reward's
// award comes (as on the quest road).
class UnlockRoadTest : public ProgramRoadTest {
protected:
    void EditScenario(json& scenario) override {
        FinishedQuestFour(scenario);
    }
};

TEST_F(UnlockRoadTest, TheClaimedQuestsFunctionIsAnnouncedAndItsButtonShown) {
    const fs::path tree = work / "unlock.txt";
    std::ifstream in(Source("tests/road/road-unlock.txt"));
    std::ofstream script(work / "unlock-script.txt");
    for (std::string line; std::getline(in, line);) {
        script << line << "\n";
        if (line == "wait-window FunctionPanel") script << "dump-tree " << tree.string() << "\n";
    }
    script.close();
    StartClient({"--frames", "7200", "--until", "Main", "--script", (work / "unlock-script.txt").string()}, "unlock.err");
    ASSERT_EQ(client->Wait(150s), 0) << client->Errors();
    const std::string dump = ReadFile(tree);
    std::istringstream lines(dump);
    std::string about;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("UI Root/Camera/FunctionPanel/About\t", 0) == 0) about = line;
    // Shown, with the bag's description (the package's language is Chinese) and "is now open".
    EXPECT_NE(about.find("\t1\t"), std::string::npos) << about;
    EXPECT_NE(about.find("背包 已開啟"), std::string::npos) << about;
}

} // namespace
