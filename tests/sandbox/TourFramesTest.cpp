// The frames a tour of the road scripts sent (scripts/run --tour with DEVOZAZ_FRAME_LOG=FILE; run
// this test with the same DEVOZAZ_FRAME_LOG): every request id in them is answered by the shipped
// scenario, or is one the table below names with the reason no server answers it.
#include "tools/sandbox/Sandbox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The requests a client sends without awaiting any reply.
const std::map<int, const char*> NoAnswer = {
    {101, "the heartbeat: sent on a timer, awaiting nothing"},
    {105, "the client's text: sent without awaiting a reply"},
    {10011, "a window's opening: reported, not answered"},
    {10012, "a point of the road reached: the point log awaits nothing"},
    {10013, "a guide step's log: sent without awaiting a reply"},
    {12005, "a wave's fighters for the server's check: a report of the battle"},
    {12215, "a battle record shared: sent without awaiting a reply"},
    {15001, "a chat line: shown only when the server sends it back"},
    {29070, "a value the server keeps for the client: nothing comes back"},
};

sandbox::SandboxOptions ShippedScenario() {
    std::ifstream in(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json");
    sandbox::SandboxOptions o;
    o.scenario = sandbox::Scenario::FromJson(nlohmann::json::parse(in));
    return o;
}

TEST(TourFramesTest, EveryRequestTheRoadsSentIsAnsweredByTheShippedScenario) {
    const char* file = std::getenv("DEVOZAZ_FRAME_LOG");
    if (!file || !*file) GTEST_SKIP() << "needs DEVOZAZ_FRAME_LOG: the frame log of scripts/run --tour";
    std::ifstream in(file);
    ASSERT_TRUE(in) << "cannot read " << file;
    std::set<int> sent;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(frame.is_object() && frame.contains("id")) << "not a frame record: " << line;
        sent.insert(frame["id"].get<int>());
    }
    ASSERT_FALSE(sent.empty()) << file << " holds no frame";

    sandbox::Sandbox box(ShippedScenario()); // made, not started: what it would answer
    for (int id : sent) {
        if (box.Game().Answers(static_cast<int16_t>(id))) continue;
        EXPECT_TRUE(NoAnswer.contains(id)) << "the roads sent " << id << ", which the shipped scenario does not answer";
    }
    // What needs no answer is what the sandbox leaves unanswered without a word.
    for (const auto& [id, why] : NoAnswer)
        EXPECT_TRUE(sandbox::GameServer::IsReport(static_cast<int16_t>(id))) << id << ": " << why;
}

} // namespace
