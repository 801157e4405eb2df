// The native bridge, analytics and credential stand-ins that other tests observe.
#include "engine/platform/Analytics.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/NativeBridge.h"
#include "tests/support/engine/ResetEngine.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kActivity = "com.varnok.Sdk.SDKBridgeActivity";

// The bridge is one shared object, so the engine is reset on both sides of a test to keep
// configured results and recorded calls from leaking into others.
class NativeBridgeStandIn : public testing::Test {
protected:
    void SetUp() override { testsupport::ResetEngine(); }
    void TearDown() override { testsupport::ResetEngine(); }
    // Bound when the fixture is constructed, before SetUp runs, so the reset must leave this same
    // object in place.
    eng::NativeBridge& bridge = eng::NativeBridge::Current();
};

TEST_F(NativeBridgeStandIn, AnswersFromConfiguredResultsAndRecordsEveryCall) {
    bridge.SetResult(kActivity, "GetVersionName", "1.9.0");
    bridge.SetFailure(kActivity, "GetPackageName");
    EXPECT_EQ(bridge.CallStatic(kActivity, "GetVersionName"), "1.9.0");
    EXPECT_EQ(bridge.CallStatic(kActivity, "GetPackageName"), std::nullopt);
    // Nothing was configured for Pay, and by default such a call succeeds with empty text. Its
    // arguments are recorded as text: 12 as "12", 0.5f as "0.5", true as "true".
    EXPECT_EQ(bridge.Call("player", "Pay", {eng::NativeArg(12), eng::NativeArg(0.5f), eng::NativeArg(true),
                                            eng::NativeArg("item")}),
              "");
    // The failed GetPackageName counts as well, since calls are recorded whatever their outcome.
    ASSERT_EQ(bridge.Calls().size(), 3u);
    EXPECT_TRUE(bridge.Calls()[0].isStatic);
    const eng::NativeCall* pay = bridge.LastCall("Pay");
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(pay->isStatic);
    EXPECT_EQ(pay->className, "player");
    EXPECT_EQ(pay->args, (std::vector<std::string>{"12", "0.5", "true", "item"}));

    // From here a call without a configured result gives no value instead of empty text.
    bridge.SetUnconfiguredFails(true);
    EXPECT_EQ(bridge.Call("player", "Logout"), std::nullopt);
    bridge.SetResult("", "Logout", "ok"); // any class
    EXPECT_EQ(bridge.Call("player", "Logout"), "ok");
    // Counts both the Logout that failed and the one that answered "ok".
    EXPECT_EQ(bridge.CountCalls("Logout"), 2u);
}

TEST_F(NativeBridgeStandIn, QueuesAnswersAfterSuccessfulCallsOnly) {
    eng::NativeAnswer answer{"SdkBridge", "OnLoginCallBack", R"({"loginstate":0,"userId":"u1"})"};
    // Registers the answer without queueing it; it joins the queue when Login is called.
    bridge.AnswerAfter("player", "Login", answer);
    bridge.PostAnswer({"SdkBridge", "OnCommonCallBack", "x"});
    bridge.Call("player", "Login");
    // The posted answer comes first because it was queued before the Login call added its own.
    // Taking the answers empties the queue, as the next check shows.
    EXPECT_EQ(bridge.TakeAnswers(), (std::vector<eng::NativeAnswer>{{"SdkBridge", "OnCommonCallBack", "x"}, answer}));
    EXPECT_TRUE(bridge.TakeAnswers().empty());
    bridge.SetFailure("player", "Login");
    bridge.Call("player", "Login");
    EXPECT_TRUE(bridge.TakeAnswers().empty());
}

// Records are kept in static state, so the test clears them first to get exact counts and again at
// the end for whoever runs next.
TEST(AnalyticsStandIn, RecordsInOrder) {
    eng::Analytics::Clear();
    eng::Analytics::CustomEvent("arena");
    eng::Analytics::CustomEvent("paysuccess", {{"rechargeid", "3"}, {"price", "0.99"}});
    eng::Analytics::ReportError("title", "details");
    eng::Analytics::Upload();
    eng::Analytics::ProcessEnd();
    using K = eng::AnalyticsRecord::Kind;
    EXPECT_EQ(eng::Analytics::Records().size(), 5u);
    EXPECT_EQ(eng::Analytics::Count(K::CustomEvent), 2u);
    EXPECT_EQ(eng::Analytics::Count(K::CustomEvent, "arena"), 1u);
    // Last returns a pointer, so it is checked for null before a parameter is read through it.
    ASSERT_NE(eng::Analytics::Last(K::CustomEvent, "paysuccess"), nullptr);
    EXPECT_EQ(eng::Analytics::Last(K::CustomEvent, "paysuccess")->Param("price"), "0.99");
    EXPECT_EQ(eng::Analytics::Last(K::Error)->Param("text"), "details");
    EXPECT_EQ(eng::Analytics::Records().back().kind, K::ProcessEnd);
    eng::Analytics::Clear();
}

// Sending 250 more than the limit pushes out the oldest 250, numbered 0 to 249. The front record
// is then number 250, which is sent minus MaxRecords, and the back one is sent minus 1.
TEST(AnalyticsStandIn, KeepsTheMostRecentRecordsOnly) {
    eng::Analytics::Clear();
    const size_t sent = eng::Analytics::MaxRecords + 250;
    for (size_t i = 0; i < sent; ++i)
        eng::Analytics::ReportError("broadcast", std::to_string(i));
    ASSERT_EQ(eng::Analytics::Records().size(), eng::Analytics::MaxRecords);
    EXPECT_EQ(eng::Analytics::Records().front().Param("text"), std::to_string(sent - eng::Analytics::MaxRecords));
    EXPECT_EQ(eng::Analytics::Records().back().Param("text"), std::to_string(sent - 1));
    eng::Analytics::Clear();
}

TEST(CredentialsMemory, StoreLoadEraseByServiceAndAccount) {
    eng::MemoryCredentialStore store;
    EXPECT_TRUE(store.Store("account", "1001", "secret"));
    // A second store under the same service and account replaces the first value.
    EXPECT_TRUE(store.Store("account", "1001", "changed"));
    // The same account name under another service is a separate entry, and it must survive the
    // erase below.
    EXPECT_TRUE(store.Store("other", "1001", "x"));
    EXPECT_EQ(store.Load("account", "1001"), "changed");
    EXPECT_EQ(store.Load("account", "1002"), std::nullopt);
    EXPECT_TRUE(store.Erase("account", "1001"));
    // Erase reports whether there was something to remove, so the repeat gives false.
    EXPECT_FALSE(store.Erase("account", "1001"));
    EXPECT_EQ(store.Load("account", "1001"), std::nullopt);
    EXPECT_EQ(store.Load("other", "1001"), "x");
}

} // namespace
