// Reading scenarios: the frames a step describes, and malformed scenarios named by their place.
#include "tools/sandbox/Scenario.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace sandbox;
using nlohmann::json;

TEST(ScenarioTest, FrameStepsBecomeTheirExactBytes) {
    struct Case {
        const char* name;
        const char* step;
        const char* hex;
        std::vector<size_t> cuts;
    };
    // The expected hex is big-endian: a short of body length, a short of id, an int of account,
    // then the body. In the first case the fields take 1 + 2 + 4 + 8 + 4 + 4 + 2 + 2 = 27 bytes,
    // hence 001b, and 4e28 is 20008. A string carries its own short length in bytes, so the one
    // accented letter counts as 2. The split case gives its cuts unsorted, with a repeat and one
    // at the very end of the 8 bytes; 3 and 5 remain.
    const Case cases[] = {
        {"every field type",
         R"({"id": 20008, "fields": [{"byte": 3}, {"short": -1}, {"int": -2147483648}, {"long": 1},
             {"float": 1.0}, {"string": "\u00e9"}, {"string": ""}, {"bytes": "ab cd"}]})",
         "001b" "4e28" "00000000" "03" "ffff" "80000000" "0000000000000001" "3f800000" "0002c3a9" "0000" "abcd",
         {}},
        {"account and empty body", R"({"id": 101, "account": 7})", "0000006500000007", {}},
        {"claimed body length", R"({"id": 20001, "bodyLength": -1, "fields": [{"byte": 1}]})", "ffff4e210000000001", {}},
        {"raw", R"({"raw": "0102"})", "0102", {}},
        {"batch", R"({"batch": [{"id": 1}, {"raw": "ff"}]})", "0000000100000000ff", {}},
        {"split", R"({"id": 1, "split": [5, 3, 5, 8]})", "0000000100000000", {3, 5}},
        {"bytewise", R"({"raw": "010203", "bytewise": true})", "010203", {1, 2}},
    };
    for (const auto& c : cases) {
        Step s = ParseStep(json::parse(c.step), "t");
        EXPECT_EQ(s.kind, Step::Kind::Write) << c.name;
        EXPECT_EQ(ToHex(s.bytes), c.hex) << c.name;
        // Cuts are offsets inside the bytes where one write ends and the next begins, so three
        // bytes sent bytewise have two cuts, 1 and 2.
        EXPECT_EQ(s.cuts, c.cuts) << c.name;
    }
    Step close = ParseStep(json::parse(R"({"close": true, "delayMs": 20})"), "t");
    EXPECT_EQ(close.kind, Step::Kind::Close);
    EXPECT_EQ(close.delayMs, 20);
    // A delay with nothing to write or close is a step of its own kind.
    EXPECT_EQ(ParseStep(json::parse(R"({"delayMs": 5})"), "t").kind, Step::Kind::Pause);
}

TEST(ScenarioTest, RepliesAreKeyedByRequestId) {
    auto s = Scenario::FromJson(json::parse(R"({"game": {"onConnect": [{"id": 30000}],
        "replies": {"10001": [{"id": 20001}, {"close": true}], "101": []}},
        "login": {"anything": "kept for the servers that read it"}})"));
    EXPECT_EQ(s.game.onConnect.size(), 1u);
    // Asserted before the lookup below, because operator[] on a map would quietly add a missing
    // key.
    ASSERT_EQ(s.game.replies.count(10001), 1u);
    EXPECT_EQ(s.game.replies[10001].size(), 2u);
    EXPECT_EQ(s.game.replies[101].size(), 0u);
    // Sections outside game are not dropped: they stay readable in root.
    EXPECT_TRUE(s.root.contains("login"));
}

TEST(ScenarioTest, MalformedScenariosNameTheirPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Several values sit just outside a limit: 256 does not fit a byte field, 70000 does not fit
    // the 16-bit id, and a cut at 0 would leave an empty first write. Others have the wrong shape,
    // such as a field naming two types at once or raw hex with an odd number of digits.
    const Case cases[] = {
        {R"([])", "root"},
        {R"({"game": []})", "game"},
        {R"({"game": {"replies": {"abc": []}}})", "game.replies.abc"},
        {R"({"game": {"replies": {"12006/x": []}}})", "game.replies.12006/x"},
        {R"({"game": {"replies": {"12006/256": []}}})", "game.replies.12006/256"},
        {R"({"game": {"replies": {"10001": {}}}})", "game.replies.10001"},
        {R"({"game": {"replies": {"10001": [{"id": 20001, "fields": [{"word": 1}]}]}}})", "fields[0]"},
        {R"({"game": {"replies": {"10001": [{"id": 20001, "fields": [{"byte": 256}]}]}}})", "fields[0]"},
        {R"({"game": {"replies": {"10001": [{"id": 20001, "fields": [{"int": 1, "byte": 2}]}]}}})", "fields[0]"},
        {R"({"game": {"onConnect": [{"raw": "abc"}]}})", ""},
        {R"({"game": {"onConnect": [{"id": 70000}]}})", "onConnect[0].id"},
        {R"({"game": {"onConnect": [{"id": 1, "split": [0]}]}})", "split[0]"},
        {R"({"game": {"onConnect": [{"delayMs": -1}]}})", "delayMs"},
    };
    // Only std::runtime_error counts as a proper refusal. An exception of the json library is not
    // derived from it, so it would escape the catch and fail the test.
    for (const auto& c : cases) {
        try {
            Scenario::FromJson(json::parse(c.text));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // The place needs only to occur somewhere in the message, so the wording around it may
            // change freely.
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

// A scenario that sets its role's server clock to a time of day names that clock in its
// "nowSeconds" fields too, so that event hours pushed by the scenario and the clock the entry
// reports agree whenever the road runs.
TEST(ScenarioTest, NowSecondsAndNowMsFollowTheRolesServerClock) {
    // Each byte is widened to uint32_t before its shift, so a high first byte cannot run into the
    // sign bit of an int.
    auto secondsOf = [](const Step& s) {
        const auto& b = s.bytes; // header of 8, then the int
        return static_cast<int64_t>((uint32_t{b[8]} << 24) | (uint32_t{b[9]} << 16) | (uint32_t{b[10]} << 8) | b[11]);
    };
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    // The pinned time 39600 is 11:00:00 in seconds of the day, and the field's 60 is an offset
    // added to it.
    auto pinned = Scenario::FromJson(json::parse(R"({"roles": {"player": {"clockAt": 39600}},
        "game": {"onConnect": [{"id": 29040, "fields": [{"nowSeconds": 60}]}]}})"));
    ASSERT_EQ(pinned.game.onConnect.size(), 1u);
    EXPECT_EQ(secondsOf(pinned.game.onConnect[0]), ServerClockMs(json{{"clockAt", 39600}}) / 1000 + 60);
    // The remainder by 86400 drops the date and leaves the time of day: 39600 + 60 = 39660, or
    // 11:01:00.
    EXPECT_EQ(secondsOf(pinned.game.onConnect[0]) % 86400, 39660);
    // "nowMs" is the same clock as a long of milliseconds.
    auto ms = Scenario::FromJson(json::parse(R"({"roles": {"player": {"clockAt": 39600}},
        "game": {"onConnect": [{"id": 14070, "fields": [{"nowMs": -1500}]}]}})"));
    ASSERT_EQ(ms.game.onConnect.size(), 1u);
    int64_t longMs = 0;
    // Folds the eight body bytes after the header, highest first, into one number; at() throws if
    // the frame is shorter than that.
    for (size_t k = 8; k < 16; ++k) longMs = (longMs << 8) | ms.game.onConnect[0].bytes.at(k);
    // (the clock runs on while the scenario is read)
    EXPECT_NEAR(static_cast<double>(longMs), static_cast<double>(ServerClockMs(json{{"clockAt", 39600}}) - 1500), 1000.0);
    // Without a clock of its own the scenario reads the real one, and the pinned one does not stay.
    auto real = Scenario::FromJson(json::parse(R"({"game": {"onConnect": [{"id": 29040, "fields": [{"nowSeconds": 0}]}]}})"));
    // This read comes after two pinned ones, so a clock left over from them would show here. The 5
    // seconds allow for the time passed since now was taken at the top of the test.
    EXPECT_NEAR(static_cast<double>(secondsOf(real.game.onConnect[0])), static_cast<double>(now), 5.0);
}
