// The headless battle program: a run fed its own trace's draws writes the same trace, and bad
// input ends in exit 1 with the error named in the trace, never a crash.
#include <gtest/gtest.h>

#include "src/devtools/BattleRunCommand.h"
#include "engine/core/Log.h"
#include "tests/support/ResetClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;

class BattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("battle-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "tables");
        for (const auto& e : fs::directory_iterator(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/tables"))
            fs::copy_file(e.path(), dir / "tables" / e.path().filename());
    }
    void TearDown() override {
        testsupport::ResetClient();
        fs::remove_all(dir);
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    // Runs the program; the trace is left in trace.json.
    int Run(const fs::path& setup, const std::string& draws = {}) {
        std::vector<std::string> args{"run", "--tables", (dir / "tables").string(), "--setup", setup.string(),
                                      "--trace", (dir / "trace.json").string()};
        if (!draws.empty()) {
            Write("draws.json", draws);
            args.push_back("--draws");
            args.push_back((dir / "draws.json").string());
        }
        std::ostringstream out, err;
        int rc = BattleRunCommand(args, out, err);
        errText = err.str();
        return rc;
    }
    nlohmann::json Trace() const { return nlohmann::json::parse(Read(dir / "trace.json")); }

    fs::path dir;
    std::string errText;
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
