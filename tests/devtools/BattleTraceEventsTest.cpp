// The headless battle program's trace holds the engine's events as it raises them: a death-skill
// owner's death when it falls and again when it leaves, and both power events a hero has at the
// end of a wave that is not the last.
#include <gtest/gtest.h>

#include "tests/devtools/BattleToolFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;

class BattleTraceEventsTest : public BattleToolTest {
protected:
    // Puts rows into a table of the test's copy, before its closing tag.
    void AddRows(const std::string& table, const std::string& rows) {
        const fs::path file = dir / "tables" / (table + ".xml");
        std::string text = Read(file);
        text.insert(text.rfind("</root>"), rows + "\n");
        std::ofstream(file, std::ios::binary) << text;
    }
    int Run(const fs::path& setup) {
        return Command({"run", "--tables", (dir / "tables").string(), "--setup", setup.string(), "--trace",
                        (dir / "trace.json").string()});
    }
    // The trace's events of fighter fid, as "dead", "act Dead", "power 30", "hp", ..., in order.
    std::vector<std::string> EventsOf(int fid) const {
        std::vector<std::string> out;
        const nlohmann::json trace = Trace();
        for (const auto& e : trace["events"]) {
            if (!e.contains("fid") || e["fid"] != fid)
                continue;
            std::string what = e["e"].get<std::string>();
            if (what == "act")
                what += " " + e["flow"].get<std::string>();
            else if (what == "power")
                what += " " + std::to_string(e["power"].get<int>());
            out.push_back(what);
        }
        return out;
    }
};

// A monster of few hit points whose passive owes a death skill: it falls to the hero's first
// strike, casts its death skill and only then leaves; the trace raises its death at both moments.
TEST_F(BattleTraceEventsTest, ADeathSkillOwnersDeathIsTracedWhenItFallsAndWhenItLeaves) {
    AddRows("skillTriggerTemplate", R"(  <skillTriggerTemplate id="30990" trigger_condition="3" skill_target="1" target_range="1" triggerSkillId="20001" trigger_buffEffect="13"/>)");
    AddRows("monsterTemplate",
            R"(  <monsterTemplate id="60090" name_i18n="-50701" quality="1" prefab="monster60001" radius="0.5" radiusValue="1.0" level="1" attackSkill="20001" type="0" skillCycleOrder="1" passiveSkill="30990" hp="10" attack="80" phyDefense="0" magicDefense="0" hit="10000" dodge="0" crit="0" critHurt="15000" withstand="0" power="20" speed="1"/>)");
    Write("setup.json", R"({"kind":"Normal","enemy":"60090","heroes":[{"site":1,"hero":10001,"level":30,"star":3}],"seed":7})");
    ASSERT_EQ(Run(dir / "setup.json"), 0) << errText;
    std::vector<std::string> owner;
    for (const std::string& e : EventsOf(101))
        if (e == "dead" || e.rfind("act", 0) == 0)
            owner.push_back(e);
    EXPECT_EQ(owner, (std::vector<std::string>{"dead", "act Dead", "dead"}));
    EXPECT_TRUE(Trace()["win"].get<bool>());
}

// The sample of two waves: between them every hero is healed and given the end-of-wave power,
// which raises its power event twice, the second time with the fighter alone: both come right
// after the healing, at its moment and with the power it left.
TEST_F(BattleTraceEventsTest, AtAWavesEndEachHeroHasBothPowerEvents) {
    ASSERT_EQ(Run(fs::path(DEVOZAZ_SOURCE_DIR) / "assets/battles/two-waves.json"), 0) << errText;
    const nlohmann::json events = Trace()["events"];
    size_t second = events.size();
    for (size_t i = 0; i < events.size() && second == events.size(); ++i)
        if (events[i]["e"] == "wave" && events[i]["n"] == 2)
            second = i;
    ASSERT_LT(second, events.size()) << "no second wave";
    for (int fid : {1, 2, 4}) {
        SCOPED_TRACE(fid);
        // The hero's healing between the waves: its last change of hit points before the second.
        size_t healed = second;
        for (size_t i = 0; i < second; ++i)
            if (events[i]["e"] == "hp" && events[i]["fid"] == fid)
                healed = i;
        ASSERT_LT(healed, second);
        EXPECT_GT(events[healed]["value"].get<double>(), 0);
        std::vector<nlohmann::json> after;
        for (size_t i = healed + 1; i < second; ++i)
            if (events[i].contains("fid") && events[i]["fid"] == fid)
                after.push_back(events[i]);
        ASSERT_EQ(after.size(), 2u);
        for (const nlohmann::json& e : after) {
            EXPECT_EQ(e["e"], "power");
            EXPECT_EQ(e["t"], events[healed]["t"]);
        }
        EXPECT_EQ(after[0]["power"], after[1]["power"]);
    }
}

} // namespace
} // namespace Devozaz::test
