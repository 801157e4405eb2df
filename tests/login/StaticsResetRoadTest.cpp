// The client's one reset against the road: a new role's way from the login into the main city,
// run twice in one process, changes the client-wide statics, and each time the reset brings them
// back to where a fresh process has them.
#include <gtest/gtest.h>

#include <string>

#include "tests/login/LoginFixture.h"
#include "tests/support/ClientStaticsText.h"
#include "tests/support/TextDiff.h"

namespace Devozaz::test {
namespace {

// The statics as the process starts, before any test has run.
class StartStatics : public ::testing::Environment {
public:
    void SetUp() override { text = testsupport::DescribeClientStatics(); }
    static inline std::string text;
};
[[maybe_unused]] ::testing::Environment* const startStatics = ::testing::AddGlobalTestEnvironment(new StartStatics);

// Each run sets the road up and tears it down itself.
class StaticsResetRoad : public LoginRoad {
protected:
    void SetUp() override {}
    void TearDown() override {}

    // The statics after one road into the city and the fixture's tear-down (the world reset, then
    // the client's); empty when the road did not get there.
    std::string RunTheRoad() {
        LoginRoad::SetUp();
        if (HasFatalFailure()) return {};
        NewRoleIntoTheCity();
        const bool inCity = !HasFatalFailure();
        EXPECT_NE(testsupport::DescribeClientStatics(), StartStatics::text) << "the road changed no static";
        LoginRoad::TearDown();
        return inCity ? testsupport::DescribeClientStatics() : std::string();
    }
};

TEST_F(StaticsResetRoad, EachRunEndsWithTheStaticsAsAFreshProcessHasThem) {
    const std::string& start = StartStatics::text;
    ASSERT_FALSE(start.empty());
    const std::string first = RunTheRoad();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == start) << "after the first road:\n" << testsupport::LineDiff(start, first);
    const std::string second = RunTheRoad();
    ASSERT_FALSE(second.empty());
    EXPECT_TRUE(second == first) << "after the second road:\n" << testsupport::LineDiff(first, second);
}

} // namespace
} // namespace Devozaz::test
