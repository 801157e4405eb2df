/*
 * Checks how JSON members are read through policies, objects that decide which kinds of value are
 * taken and what they turn into. A table sends each member text through ReadWith under a row of
 * policies and compares the value or the refusal reason. The reader tests then cover what
 * surrounds a policy: absent members, nulls, documents that are not objects, fallbacks and
 * insertion-ordered objects. The tests share no state, since each parses its own documents.
 */
#include "engine/util/Json.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using eng::json::Reason;
using Json = nlohmann::json;

// What a policy makes of a member: its value or the reason it is refused.
template <class T>
using Outcome = std::variant<T, Reason>;

// Turns a thrown Error into a return value, so that acceptance and refusal can stand side by side
// in one table. P::Type picks the value half of the Outcome; an exception of any other type passes
// through and fails the test.
template <class P>
Outcome<typename P::Type> ReadWith(const std::string& member, const P& policy) {
    // The text is spliced in as raw JSON, so a string must bring its own quotes: "7" with them is
    // a string, 7 without them is a number.
    Json obj = Json::parse("{\"m\": " + member + "}");
    try {
        return eng::json::Require(obj, "m", policy);
    } catch (const eng::json::Error& e) {
        EXPECT_EQ(e.key, "m");
        return e.reason;
    }
}

TEST(JsonPolicies, TakeTheKindsTheyNameAndRefuseTheRest) {
    constexpr Reason Kind = Reason::WrongKind, Range = Reason::OutOfRange;
    using S = Outcome<std::string>;
    using I = Outcome<int32_t>;
    using W = Outcome<int64_t>;
    using B = Outcome<bool>;
    using F = Outcome<float>;
    // Takes whole numbers from 0 to 255, and the last argument lets booleans in as 1 and 0. So -7
    // and 256 are OutOfRange, while 1.0 is WrongKind, because a number written with a fraction
    // does not count as whole.
    const eng::json::Whole byteOrFlag{0, 255, true};
    struct Case {
        const char* member;
        S string, textOrNumber, anyAsText;
        I int32;
        W byteOrFlag;
        B flag;
        F number;
    } cases[] = {
        {"\"7\"", S{"7"}, S{"7"}, S{"7"}, I{Kind}, W{Kind}, B{Kind}, F{Kind}},
        {"7", S{Kind}, S{"7"}, S{"7"}, I{7}, W{7}, B{Kind}, F{7.0f}},
        {"-7", S{Kind}, S{"-7"}, S{"-7"}, I{-7}, W{Range}, B{Kind}, F{-7.0f}},
        {"255", S{Kind}, S{"255"}, S{"255"}, I{255}, W{255}, B{Kind}, F{255.0f}},
        {"256", S{Kind}, S{"256"}, S{"256"}, I{256}, W{Range}, B{Kind}, F{256.0f}},
        {"2147483647", S{Kind}, S{"2147483647"}, S{"2147483647"}, I{2147483647}, W{Range}, B{Kind}, F{2147483647.0f}},
        {"2147483648", S{Kind}, S{"2147483648"}, S{"2147483648"}, I{Range}, W{Range}, B{Kind}, F{2147483648.0f}},
        {"-2147483649", S{Kind}, S{"-2147483649"}, S{"-2147483649"}, I{Range}, W{Range}, B{Kind}, F{-2147483649.0f}},
        {"18446744073709551615", S{Kind}, S{"18446744073709551615"}, S{"18446744073709551615"}, I{Range}, W{Range},
         B{Kind}, F{18446744073709551615.0f}},
        {"1.5", S{Kind}, S{Kind}, S{"1.5"}, I{Kind}, W{Kind}, B{Kind}, F{1.5f}},
        {"1.0", S{Kind}, S{Kind}, S{"1.0"}, I{Kind}, W{Kind}, B{Kind}, F{1.0f}},
        {"true", S{Kind}, S{Kind}, S{"True"}, I{Kind}, W{1}, B{true}, F{Kind}},
        {"false", S{Kind}, S{Kind}, S{"False"}, I{Kind}, W{0}, B{false}, F{Kind}},
        {"null", S{Kind}, S{Kind}, S{""}, I{Kind}, W{Kind}, B{Kind}, F{Kind}},
        {"[1,\"a\"]", S{Kind}, S{Kind}, S{"[1,\"a\"]"}, I{Kind}, W{Kind}, B{Kind}, F{Kind}},
        {"{\"b\":1}", S{Kind}, S{Kind}, S{"{\"b\":1}"}, I{Kind}, W{Kind}, B{Kind}, F{Kind}},
    };
    // Comparing variants checks which alternative is held as well as its content, so a wrong
    // reason fails just like a wrong value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(ReadWith(c.member, eng::json::String{}), c.string);
        EXPECT_EQ(ReadWith(c.member, eng::json::TextOrNumber{}), c.textOrNumber);
        EXPECT_EQ(ReadWith(c.member, eng::json::AnyAsText{}), c.anyAsText);
        EXPECT_EQ(ReadWith(c.member, eng::json::Int32{}), c.int32);
        EXPECT_EQ(ReadWith(c.member, byteOrFlag), c.byteOrFlag);
        EXPECT_EQ(ReadWith(c.member, eng::json::Flag{}), c.flag);
        EXPECT_EQ(ReadWith(c.member, eng::json::Float{}), c.number);
    }
}

TEST(JsonReaders, TellMissingFromRefused) {
    const Json obj = Json::parse(R"({"n": 5, "s": "x", "z": null})");
    const eng::json::Int32 number;

    EXPECT_EQ(eng::json::Find(obj, "n", number), 5);
    EXPECT_EQ(eng::json::Find(obj, "gone", number), std::nullopt);
    EXPECT_THROW(eng::json::Find(obj, "s", number), eng::json::Error);
    EXPECT_THROW(eng::json::Find(obj, "z", number), eng::json::Error); // null is a value unless told
    EXPECT_EQ(eng::json::Find(obj, "z", number, eng::json::Null::IsMissing), std::nullopt);
    // An array has no members to find, so Find treats it as absence; Require tells the two apart
    // below.
    EXPECT_EQ(eng::json::Find(Json::parse("[5]"), "n", number), std::nullopt);

    // Or falls back for a refused member as well as an absent one, where Find throws for the
    // refused one.
    EXPECT_EQ(eng::json::Or(obj, "s", number, -1), -1);
    EXPECT_EQ(eng::json::Or(obj, "gone", number, -1), -1);
    EXPECT_EQ(eng::json::Or(obj, "n", number, -1), 5);

    // Compares addresses: Member points into the document and not at a copy, so its result is good
    // only while obj lives.
    EXPECT_EQ(eng::json::Member(obj, "s"), &obj["s"]);
    EXPECT_NE(eng::json::Member(obj, "z"), nullptr) << "a null member is there";
    EXPECT_EQ(eng::json::Member(obj, "gone"), nullptr);
    EXPECT_EQ(eng::json::Member(Json::parse("[5]"), "n"), nullptr);

    auto reason = [&](const Json& o, const char* key) {
        try {
            eng::json::Require(o, key, number);
        } catch (const eng::json::Error& e) {
            return e.reason;
        }
        // Reached only when Require did not throw; the return just gives the lambda a result once
        // the failure is recorded.
        ADD_FAILURE() << key << " was read";
        return Reason::WrongKind;
    };
    EXPECT_EQ(reason(obj, "gone"), Reason::Missing);
    EXPECT_EQ(reason(Json::parse("[5]"), "n"), Reason::NotObject);

    // An absent member leaves the target untouched, so a preset value such as 9 acts as the
    // default.
    int32_t kept = 9;
    eng::json::ReadInto(obj, "gone", number, kept);
    EXPECT_EQ(kept, 9);
    eng::json::ReadInto(obj, "n", number, kept);
    EXPECT_EQ(kept, 5);
}

// Readers take insertion-ordered objects too (the SDK keeps its members in their order).
TEST(JsonReaders, ReadOrderedObjects) {
    // ordered_json is a different type from Json, so this also shows that Require compiles for
    // both.
    const auto obj = nlohmann::ordered_json::parse(R"({"b": "2", "a": 1})");
    EXPECT_EQ(eng::json::Require(obj, "a", eng::json::TextOrNumber{}), "1");
    EXPECT_EQ(eng::json::Require(obj, "b", eng::json::String{}), "2");
}

} // namespace
