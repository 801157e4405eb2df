// The headless battle program: a run fed its own trace's draws writes the same trace, and bad
// input ends in exit 1 with the error named in the trace, never a crash.
#include <gtest/gtest.h>

#include "src/devtools/BattleRunCommand.h"
#include "engine/core/Log.h"
#include "tests/devtools/BattleToolFixture.h"
#include "tests/support/ResetClient.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;

class BattleRunTest : public BattleToolTest {
protected:
    // Runs the program; the trace is left in trace.json.
    int Run(const fs::path& setup, const std::string& draws = {}) {
        std::vector<std::string> args{"run", "--tables", (dir / "tables").string(), "--setup", setup.string(),
                                      "--trace", (dir / "trace.json").string()};
        if (!draws.empty()) {
            Write("draws.json", draws);
            args.push_back("--draws");
            args.push_back((dir / "draws.json").string());
        }
        return Command(args);
    }
};

TEST_F(BattleRunTest, FedItsOwnDrawsARunWritesTheSameTrace) {
    for (const char* sample : {"two-waves.json", "six-against-six.json"}) {
        SCOPED_TRACE(sample);
        const fs::path setup = fs::path(DEVOZAZ_SOURCE_DIR) / "assets/battles" / sample;
        ASSERT_EQ(Run(setup), 0) << errText;
        const std::string first = Read(dir / "trace.json");
        nlohmann::json t = Trace();
        EXPECT_TRUE(t["win"].get<bool>());
        nlohmann::json us = nlohmann::json::array();
        int waves = 0, ends = 0;
        for (const auto& e : t["events"]) {
            if (e["e"] == "roll")
                us.push_back(e["u"]);
            waves += e["e"] == "wave" ? 1 : 0;
            ends += e["e"] == "end" ? 1 : 0;
        }
        EXPECT_EQ(t["draws"].get<size_t>(), us.size());
        EXPECT_EQ(waves, t["waves"].get<int>());
        EXPECT_EQ(ends, 1);
        testsupport::ResetClient();
        ASSERT_EQ(Run(setup, us.dump()), 0) << errText;
        EXPECT_EQ(Read(dir / "trace.json"), first);
    }
}

// The first turn of the six-against-six sample with every draw 0.99, worked out by hand from the
// sample tables. Speeds (template at the star, no growth): heroes at sites 6..1 125, 120, 115,
// 110, 107 (star 2), 104 (star 3); the boss 100, the others 90. Start power 10, 20 from star 3;
// heroes have no power attribute, the boss 30, ordinary monsters keep none. Dodge: template +
// growth x 10 (hero 1: 700 + 28, hero 2: 600 + 26, heroes 3-6: 524, 526, 528, 530); hit 10000,
// the boss 11000, so 0.99 misses every roll but the boss's. Skills: the opening order names
// the first owned active skill the star unlocks (unlock stars 2, 3, 4, 1, 1 by position), else
// the attack; 20005 keeps three enemies, dropping min(floor(0.99 n), n - 1) three times. A
// dodging hero with the dodge passive 30002 (unlocked for heroes 2 and 4) draws its 0.31
// (3000 + 100 at level 1). The boss's 20003 at level 3 on heroes 3 and 6: 35 + 1.5 x (150 -
// (defence - 500)), defence 132 + 55 and 165 + 55 (passive 30001), so 729.5 and 680, taken from
// 2160 + 550 and 2700 + 550 hit points; its hit passive 30102 draws 0.215 (2000 + 50 x 3) after
// each hit roll; crit 0.15, withstand 12 and 15 / 10000, ignore 0.05.
TEST_F(BattleRunTest, TheSixAgainstSixFirstTurnFollowsTheHandWorkedTable) {
    Write("draws.json", nlohmann::json(std::vector<double>(3000, 0.99)).dump());
    const fs::path setup = fs::path(DEVOZAZ_SOURCE_DIR) / "assets/battles/six-against-six.json";
    std::vector<std::string> args{"run", "--tables", (dir / "tables").string(), "--setup", setup.string(),
                                  "--draws", (dir / "draws.json").string(), "--trace", (dir / "trace.json").string()};
    std::ostringstream out, err;
    ASSERT_EQ(BattleRunCommand(args, out, err), 0) << err.str();
    std::vector<std::string> firstTurn;
    const nlohmann::json trace = Trace();
    for (const auto& e : trace["events"]) {
        const std::string kind = e["e"];
        if (kind == "turn" && e["n"] == 2)
            break;
        if (kind == "check")
            continue; // the wave's check report, whose bytes the check-report tests cover
        std::string line = kind;
        if (kind == "wave" || kind == "turn")
            line += " " + e["n"].dump();
        else if (kind == "power")
            line += " " + e["fid"].dump() + " " + e["power"].dump();
        else if (kind == "act")
            line += " " + e["flow"].get<std::string>() + " " + e["fid"].dump() + " " + e["skill"].dump() + " " +
                    e["targets"].dump();
        else if (kind == "roll" && e.contains("n"))
            line += " " + e["what"].get<std::string>() + " " + e["fid"].dump() + " " + e["id"].dump() + " " +
                    e["i"].dump() + "/" + e["n"].dump();
        else if (kind == "roll")
            line += " " + e["what"].get<std::string>() + " " + e["fid"].dump() + ">" + e["target"].dump() + " " +
                    e["id"].dump() + " " + e["p"].dump() + (e["ok"].get<bool>() ? " yes" : " no");
        else if (kind == "hp")
            line += " " + e["fid"].dump() + " " + e["value"].dump() + " " + e["hp"].dump();
        else
            line += " " + e.dump();
        firstTurn.push_back(line);
    }
    const std::vector<std::string> byHand = {
        "wave 1",
        // The boss has one line for its entrance, sure to be said, with one variant.
        "roll talk 106>0 0 1 yes",
        "roll talkVariant 106 0 0/1",
        "turn 1",
        "power 6 10",
        "act Normal 6 20001 [103]",
        "roll hit 6>103 20001 0.95 no",
        "hp 103 0 900",
        "power 5 10",
        "act Normal 5 20004 [1,2,3,4,5,6]",
        "roll hit 5>1 20004 0.9272 no",
        "roll hit 5>2 20004 0.9374 no",
        "roll trigger 2>0 30002 0.31 no",
        "roll hit 5>3 20004 0.9476 no",
        "roll hit 5>4 20004 0.9474 no",
        "roll trigger 4>0 30002 0.31 no",
        "roll hit 5>5 20004 0.9472 no",
        "roll hit 5>6 20004 0.947 no",
        "power 4 10",
        "act Normal 4 20001 [101]",
        "roll hit 4>101 20001 0.95 no",
        "hp 101 0 900",
        "power 3 10",
        "act Normal 3 20001 [103]",
        "roll hit 3>103 20001 0.95 no",
        "hp 103 0 900",
        "roll randomD 2 20005 5/6",
        "roll randomD 2 20005 4/5",
        "roll randomD 2 20005 3/4",
        "power 2 10",
        "act Normal 2 20005 [101,102,103]",
        "roll hit 2>101 20005 0.95 no",
        "roll hit 2>102 20005 0.95 no",
        "roll hit 2>103 20005 0.95 no",
        "hp 101 0 900",
        "hp 102 0 900",
        "hp 103 0 900",
        "power 1 20",
        "act Normal 1 20003 [101,104]",
        "roll hit 1>101 20003 0.95 no",
        "roll hit 1>104 20003 0.95 no",
        "hp 101 0 900",
        "hp 104 0 900",
        "power 106 30",
        "act Normal 106 20003 [3,6]",
        "roll hit 106>3 20003 1 yes",
        "roll trigger 106>0 30102 0.215 no",
        "roll crit 106>3 20003 0.15 no",
        "roll withstand 106>3 20003 0.0012 no",
        "roll ignore 106>3 20003 0.05 no",
        "roll hit 106>6 20003 1 yes",
        "roll trigger 106>0 30102 0.215 no",
        "roll crit 106>6 20003 0.15 no",
        "roll withstand 106>6 20003 0.0015 no",
        "roll ignore 106>6 20003 0.05 no",
        "hp 3 -729.5 1981",
        "hp 6 -680 2570",
        "act Normal 101 20001 [1]",
        "roll hit 101>1 20001 0.9272 no",
        "hp 1 0 3170",
        "act Normal 102 20001 [2]",
        "roll hit 102>2 20001 0.9374 no",
        "roll trigger 2>0 30002 0.31 no",
        "hp 2 0 2431",
        "act Normal 103 20001 [3]",
        "roll hit 103>3 20001 0.9476 no",
        "hp 3 0 1981",
        "act Normal 104 20001 [1]",
        "roll hit 104>1 20001 0.9272 no",
        "hp 1 0 3170",
        "act Normal 105 20001 [2]",
        "roll hit 105>2 20001 0.9374 no",
        "roll trigger 2>0 30002 0.31 no",
        "hp 2 0 2431",
    };
    ASSERT_EQ(firstTurn.size(), byHand.size());
    for (size_t i = 0; i < byHand.size(); ++i)
        EXPECT_EQ(firstTurn[i], byHand[i]) << "event " << i;
}

// With "hud" the battle screen presses the big skills as its auto battle does: a second after a
// hero's icon shows, or when another hero of ours without an icon changes power; the run is the
// same every time.
TEST_F(BattleRunTest, WithTheHudTheBigSkillsComeAtItsAutoMoments) {
    nlohmann::json setup = nlohmann::json::parse(Read(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/battles/six-against-six.json"));
    setup["presses"] = "hud";
    Write("hud.json", setup.dump());
    ASSERT_EQ(Run(dir / "hud.json"), 0) << errText;
    const std::string first = Read(dir / "trace.json");
    testsupport::ResetClient();
    ASSERT_EQ(Run(dir / "hud.json"), 0) << errText;
    EXPECT_EQ(Read(dir / "trace.json"), first);

    const nlohmann::json events = Trace()["events"];
    std::map<int, double> fullSince; // our heroes at full power, since when
    std::map<int, float> power;
    int presses = 0, bigs = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e["e"] == "act" && e["flow"] == "Big" && e["fid"].get<int>() < 100)
            ++bigs;
        if (e["e"] != "power" || e["fid"].get<int>() >= 100)
            continue;
        const int fid = e["fid"];
        const float now = e["power"];
        const double t = e["t"];
        if (now >= 100 && !fullSince.contains(fid))
            fullSince[fid] = t;
        if (now == 0 && power[fid] >= 100) {
            SCOPED_TRACE("hero " + std::to_string(fid) + " at " + std::to_string(t));
            ++presses;
            ASSERT_TRUE(fullSince.contains(fid));
            bool refresh = false; // another hero of ours changed power at that moment
            for (const auto& o : events)
                refresh = refresh || (o["e"] == "power" && o["fid"] != fid && o["fid"].get<int>() < 100 &&
                                      std::abs(o["t"].get<double>() - t) < 1e-6 && o["power"].get<float>() < 100);
            EXPECT_TRUE(std::abs(t - fullSince[fid] - 1.0) < 1e-3 || refresh) << t - fullSince[fid];
            fullSince.erase(fid);
        }
        power[fid] = now;
    }
    EXPECT_GT(presses, 0);
    EXPECT_EQ(bigs, presses);
}

TEST_F(BattleRunTest, BadInputExitsOneNamingIt) {
    const std::string heroes = R"("heroes":[{"site":1,"hero":10001,"level":5}])";
    struct Case {
        const char* name;
        std::string setup;
        std::string draws;
        const char* table; // a table file to add rows to, or ""
        std::string rows;
        const char* named; // part of the error
        std::string monsters = {}; // monsterTemplate rows to add
    };
    const Case cases[] = {
        {"missing hero", R"({"enemy":"60001","heroes":[{"site":1,"hero":19999}]})", "", "", "", "heroBaseTemplate"},
        {"missing monster", "{\"enemy\":\"69999\"," + heroes + "}", "", "", "", "monsterTemplate"},
        {"missing skill", "{\"enemy\":\"69001\"," + heroes + "}", "", "monsterTemplate.xml",
         R"(<monsterTemplate id="69001" level="1" attackSkill="29999" hp="10"/>)", "29999"},
        {"row 51 short", "{\"enemy\":\"60001\"," + heroes + "}", "", "constantTemplate.xml",
         R"(<constantTemplate id="51" value="100,30"/>)", "constantTemplate"},
        {"draw 1.5", "{\"enemy\":\"60001\"," + heroes + "}", "[0.5,1.5]", "", "", "2"},
        {"draws run out", "{\"enemy\":\"60001\"," + heroes + "}", "[0.5]", "", "", "ran out"},
        {"draws not numbers", "{\"enemy\":\"60001\"," + heroes + "}", "[\"x\"]", "", "", "draw 1"},
        {"missing fight position", "{\"kind\":\"Treasure\",\"level\":1,\"difficulty\":99," + heroes + "}", "", "",
         "", "fightPositionTemplate 99"},
        {"difficulty past the kind's list", "{\"kind\":\"Trial\",\"level\":1,\"difficulty\":7," + heroes + "}", "",
         "", "", "baseEventDuplicateTemplate 1 \"fightId\""},
        {"skill without icon", "{\"enemy\":\"69001\"," + heroes + "}", "", "skillTemplate.xml",
         R"(<skillTemplate id="29001" hurt="10000" skill_sType="1" skill_target="2" target_range="1"/>)",
         "skillTemplate 29001 \"icon\"", R"(<monsterTemplate id="69001" level="1" attackSkill="29001" hp="10"/>)"},
        {"script cut short", "{\"enemy\":\"69002\"," + heroes + "}", "", "skillTemplate.xml",
         R"(<skillTemplate id="29002" icon="a" hurt="10000" skill_sType="1" skill_target="2" target_range="1" action="|0|1"/>)",
         "skillTemplate 29002 \"action\"", R"(<monsterTemplate id="69002" level="1" attackSkill="29002" hp="10"/>)"},
        {"setup not JSON", "{kind: Normal", "", "", "", "not JSON"},
        {"record kind", "{\"kind\":\"Arena\",\"enemy\":\"60001\"," + heroes + "}", "", "", "", "Arena"},
        {"site out of range", R"({"enemy":"60001","heroes":[{"site":7,"hero":10001}]})", "", "", "", "site"},
        {"drops without enemies", "{\"enemy\":\"0\",\"drops\":[[1,2,3]]," + heroes + "}", "", "", "", "drops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.table) {
            std::string text = Read(dir / "tables" / c.table);
            text.insert(text.rfind("</root>"), c.rows + "\n");
            std::ofstream(dir / "tables" / c.table) << text;
        }
        if (!c.monsters.empty()) {
            std::string text = Read(dir / "tables/monsterTemplate.xml");
            text.insert(text.rfind("</root>"), c.monsters + "\n");
            std::ofstream(dir / "tables/monsterTemplate.xml") << text;
        }
        Write("setup.json", c.setup);
        EXPECT_EQ(Run(dir / "setup.json", c.draws), 1);
        EXPECT_NE(errText.find(c.named), std::string::npos) << errText;
        ASSERT_TRUE(fs::exists(dir / "trace.json"));
        EXPECT_NE(Trace().value("error", std::string()).find(c.named), std::string::npos);
        testsupport::ResetClient();
        SetUp(); // fresh tables
    }
}

TEST_F(BattleRunTest, TheSetupsFieldsReachTheBattle) {
    auto events = [](const nlohmann::json& t, const char* e) {
        std::vector<nlohmann::json> out;
        for (const auto& ev : t["events"])
            if (ev["e"] == e)
                out.push_back(ev);
        return out;
    };
    auto fighter = [](const nlohmann::json& t, int fid) {
        for (const auto& f : t["fighters"])
            if (f["fid"] == fid)
                return f;
        return nlohmann::json();
    };
    const std::string six = Read(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/battles/six-against-six.json");
    auto with = [&](const std::string& fields) {
        std::string s = six;
        s.insert(s.find('{') + 1, fields + ",");
        return s;
    };

    // Presses: "full" casts our big skills as soon as they may be cast, "none" never.
    size_t ourBigs[2] = {};
    for (int k = 0; k < 2; ++k) {
        Write("setup.json", with(k == 0 ? R"("presses":"full")" : R"("presses":"none")"));
        ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
        for (const auto& a : events(Trace(), "act"))
            ourBigs[k] += a["flow"] == "Big" && a["fid"].get<int>() <= 6 ? 1 : 0;
    }
    EXPECT_GT(ourBigs[0], 0u);
    EXPECT_EQ(ourBigs[1], 0u);

    // Assistants share their attributes with the hero they assist. The heroes' attributes come
    // from the formulas with everything the tables give them.
    Write("setup.json", six);
    {
        eng::LogCapture log;
        ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
        EXPECT_FALSE(log.Contains("attributes:"));
    }
    const float alone = fighter(Trace(), 1)["hpMax"].get<float>();
    std::string assisted = six;
    assisted.replace(assisted.find(R"("star": 3})"), 10, R"("star": 3, "assistants": [{"hero": 10002, "level": 30, "star": 3}]})");
    Write("setup.json", assisted);
    ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
    EXPECT_GT(fighter(Trace(), 1)["hpMax"].get<float>(), alone);

    // Enemies by level through the kind's set-up; a first play of a stage shows its story talks.
    const std::string heroes = R"("heroes":[{"site":1,"hero":10001,"level":30,"star":3},{"site":2,"hero":10003,"level":30}])";
    struct Case {
        std::string setup;
        std::vector<int> enemies;
        std::vector<int> talks;
    };
    const Case cases[] = {
        {R"({"kind":"Tower","level":1,)" + heroes + "}", {101, 103, 105}, {}},
        {R"({"kind":"Normal","level":1001,"difficulty":0,)" + heroes + "}", {101, 103, 105}, {}},
        {R"({"kind":"Normal","level":1001,"difficulty":0,"firstPlay":true,)" + heroes + "}", {101, 103, 105}, {1, 1}},
        {R"({"kind":"HeroTrial","level":10001,"difficulty":2,)" + heroes + "}", {102, 201, 203}, {}},
        {R"({"kind":"TreasureBoss","level":1,"difficulty":500,)" + heroes + "}", {101, 103, 105}, {}},
        {R"({"kind":"FarFight","enemyHeroes":[{"site":2,"hero":10004,"level":5}],)" + heroes + "}", {102}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        Write("setup.json", c.setup);
        ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
        nlohmann::json t = Trace();
        std::vector<int> enemies, talks;
        for (const auto& f : t["fighters"])
            if (!f["we"].get<bool>())
                enemies.push_back(f["fid"].get<int>());
        for (const auto& e : events(t, "tasktalk"))
            talks.push_back(e["id"].get<int>());
        EXPECT_EQ(enemies, c.enemies);
        EXPECT_EQ(talks, c.talks);
        EXPECT_EQ(events(t, "end").size(), 1u);
    }

    // The pet guards the sites its row names.
    Write("setup.json", six);
    ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
    const std::string without = Read(dir / "trace.json");
    Write("setup.json", with(R"("pet":{"pet":40001,"level":10,"star":3})"));
    ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
    EXPECT_NE(Read(dir / "trace.json"), without);
}

TEST_F(BattleRunTest, ABadCommandLineExitsTwo) {
    std::ostringstream out, err;
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"walk"}, {"run", "--tables"},
                                          {"run", "--setup", "x.json"}, {"run", "--bogus", "1"}})
        EXPECT_EQ(BattleRunCommand(args, out, err), 2);
}

} // namespace
} // namespace Devozaz::test
