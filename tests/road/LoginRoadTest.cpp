// The whole road as the programs run it: devozaz-sandbox serving a published resource version
// and the road scenario, devozaz-client playing the road's scripts from the intro to the main
// city, twice on the same data folder. What the game server received is read from its frame log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Settings.h"
#include "src/config/XmlManager.h"
#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class LoginRoadProgramTest : public ProgramRoadTest {
protected:
    int Client(const std::string& script, const std::string& errName) {
        StartClient({"--frames", "5400", "--until", "Main", "--script", Source("assets/scripts/" + script).string()}, errName);
        return client->Wait(90s);
    }

    // Request ids the game server received, without heartbeats and window reports, with bodies.
    std::vector<std::pair<int, std::string>> Frames() const {
        std::vector<std::pair<int, std::string>> out;
        for (auto& [id, hex] : FrameLog())
            if (id != 101 && id != 10011) out.emplace_back(id, std::move(hex));
        return out;
    }
    static std::vector<int> Ids(const std::vector<std::pair<int, std::string>>& frames) {
        std::vector<int> out;
        for (const auto& f : frames) out.push_back(f.first);
        return out;
    }
    // Everything a run wrote to its error output.
    std::string Log(const std::string& errName) const {
        std::ifstream in(work / errName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The requests from the entry's last one (18600) to the city's first report (105), in order of
    // id: the main screen's requests come between them in an order the network decides.
    static std::vector<int> EntryEnd(const std::vector<int>& ids) {
        auto last = std::find(ids.begin(), ids.end(), 18600);
        // A new role's opening show battle comes between: the city begins after its last point log.
        auto from = last;
        for (auto it = last; it != ids.end(); ++it)
            if (*it == 10012) from = it + 1;
        std::vector<int> out;
        if (last != ids.end()) out.push_back(18600);
        if (from == last && last != ids.end()) ++from;
        auto city = std::find(from, ids.end(), 105);
        if (city == ids.end()) return {};
        // The quest lists that the refresh push brings come whenever the push does, and the crowd's
        // list request may follow the city's start or not.
        std::copy_if(from, city + 1, std::back_inserter(out), [](int id) { return id != 13200 && id != 13000; });
        std::sort(out.begin(), out.end());
        return out;
    }
    // The advert pictures, and the guild and the relics at the main screen's opening.
    static inline const std::vector<int> CityEntry{105, 12300, 14003, 17401, 18600};
    // The first int of a frame's body, from the logged hex of the whole frame.
    static int32_t FirstInt(const std::string& hex) {
        return static_cast<int32_t>(std::stoul(hex.substr(16, 8), nullptr, 16));
    }
};

const std::vector<int> Burst{11000, 10103, 10300, 13200, 12000, 12030, 14500, 14500, 12010, 12400,
                             10008, 13100, 17200, 16020, 16000, 16010, 16700, 14003, 14100};

TEST_F(LoginRoadProgramTest, AFirstVisitorCreatesARoleAndTheNextRunEntersIt) {
    ASSERT_EQ(Client("road-first.txt", "first.err"), 0) << client->Errors();
    // At the table load the battle manager read its tuning and went on to the help heroes.
    {
        std::ifstream in(work / "first.err");
        std::stringstream log;
        log << in.rdbuf();
        EXPECT_NE(log.str().find("help heroes of 2 campaign stages"), std::string::npos);
        EXPECT_EQ(log.str().find("constantTemplate 51"), std::string::npos);
    }
    // The data folder started empty: the chosen server's tables came from the resource server.
    EXPECT_TRUE(fs::exists(work / "data" / std::string(Devozaz::XmlManager::ArchiveFileName)));
    EXPECT_EQ(eng::Settings::Open(work / "data" / eng::Settings::kFileName)
                  ->GetString(Devozaz::XmlManager::TableVersionKey),
              "1");
    std::vector<int> first = Ids(Frames());
    std::vector<int> expected{10001, 10004, 10003, 10002};
    expected.insert(expected.end(), Burst.begin(), Burst.end());
    // The bag's reply brings the details of its new pieces and the hero list; 18600 follows the
    // finishing step, 105 the city.
    std::vector<int> head;
    for (int id : first)
        if (id != 10006 && id != 11001) head.push_back(id);
    head.resize(std::min(head.size(), expected.size()));
    EXPECT_EQ(head, expected);
    EXPECT_EQ(std::count(first.begin(), first.end(), 10006), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), 11001), 2) << "the bag's new pieces, then the rune the reply left out";
    ASSERT_GE(first.size(), 2u);
    // The new role plays the opening show battle between the entry and the city: the point log
    // says when it is prepared and when it is left, and the city's requests follow.
    std::vector<int32_t> pointLogs;
    size_t left = 0;
    const std::vector<std::pair<int, std::string>> firstFrames = Frames();
    for (size_t i = 0; i < firstFrames.size(); ++i)
        if (firstFrames[i].first == 10012) {
            pointLogs.push_back(FirstInt(firstFrames[i].second));
            left = i;
        }
    EXPECT_EQ(pointLogs, (std::vector<int32_t>{1001, 2001}));
    EXPECT_GT(left, static_cast<size_t>(std::find(first.begin(), first.end(), 18600) - first.begin()));
    EXPECT_EQ(EntryEnd(first), CityEntry);
    const size_t firstCount = first.size();
    const int32_t created = FirstInt(Frames()[3].second);
    EXPECT_NE(created, 0) << "10002 names the created role";

    ASSERT_EQ(Client("road-again.txt", "again.err"), 0) << client->Errors();
    std::vector<std::pair<int, std::string>> all = Frames();
    std::vector<std::pair<int, std::string>> again(all.begin() + static_cast<long>(firstCount), all.end());
    ASSERT_GE(again.size(), 2u);
    EXPECT_EQ(again[0].first, 10001);
    EXPECT_EQ(again[1].first, 10002) << "the stored role is entered, none created";
    EXPECT_EQ(FirstInt(again[1].second), created) << "\"lastPerson\" + user name";
    std::vector<int> ids = Ids(again);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 10003), 0);
    EXPECT_EQ(EntryEnd(ids), CityEntry);
}

// The desktop's native side told to fail the role calls: the role report fails when the role is
// created and when it is entered again; each failure is logged and both runs still reach the city,
// with the top-arena request that follows the report sent.
TEST_F(LoginRoadProgramTest, ANativeRoleReportThatFailsIsLoggedAndTheRoadGoesOn) {
    struct FailingNative {
        FailingNative() { ::setenv("DEVOZAZ_NATIVE_FAIL", "CreateRole,SetRoleData", 1); }
        ~FailingNative() { ::unsetenv("DEVOZAZ_NATIVE_FAIL"); }
    } failing;
    auto last = [this](size_t from) {
        std::vector<int> ids = Ids(Frames());
        ids.erase(ids.begin(), ids.begin() + static_cast<long>(std::min(from, ids.size())));
        return EntryEnd(ids);
    };

    ASSERT_EQ(Client("road-first.txt", "first.err"), 0) << client->Errors();
    const std::string first = Log("first.err");
    EXPECT_NE(first.find("sdk CreateRole failed"), std::string::npos) << first.substr(first.size() > 4000 ? first.size() - 4000 : 0);
    EXPECT_NE(first.find("sdk SetRoleData failed"), std::string::npos);
    EXPECT_EQ(last(0), CityEntry);
    const size_t firstCount = Frames().size();

    ASSERT_EQ(Client("road-again.txt", "again.err"), 0) << client->Errors();
    const std::string again = Log("again.err");
    EXPECT_EQ(again.find("sdk CreateRole failed"), std::string::npos) << "no role is created";
    EXPECT_NE(again.find("sdk SetRoleData failed"), std::string::npos);
    EXPECT_EQ(last(firstCount), CityEntry);
}

TEST_F(LoginRoadProgramTest, AScriptStepThatCannotBeDoneEndsTheRunNamingIt) {
    struct Case {
        const char* step;
        const char* reason;
    };
    // The account screen stands in front of the login window's own buttons.
    const Case cases[] = {
        {"click LoginPanel/NoSuchButton", "no such object"},
        {"click LoginPanel/LoginSDK/Login/ButtonVisitor", "covered by "},
    };
    for (const Case& c : cases) {
        std::ofstream(work / "broken.txt") << "wait-window QvAccountManager/Root/Login/GuestBtn\n" << c.step << "\n";
        StartClient({"--frames", "5400", "--until", "Main", "--script", (work / "broken.txt").string()}, "broken.err");
        EXPECT_EQ(client->Wait(90s), 3) << c.step;
        EXPECT_NE(client->Errors().find(std::string("script line 2 `") + c.step + "`: " + c.reason), std::string::npos)
            << client->Errors();
    }
}

} // namespace
