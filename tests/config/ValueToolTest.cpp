#include "src/config/ValueTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz {
namespace {

TEST(ValueToolCacheVersion, Table) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1.9.0", 1900000},
        {"1.10.3", 2000003},
        {"2.0.3", 2000003},
        {"0.0.0", 0},
        {"1.9.0.7", 1900000}, // parts after the third are ignored
        {" 1. 9 .0", 1900000},
        {"2147.483.647", static_cast<int32_t>(2147u * 1000000u + 483u * 100000u + 647u)}, // wraps in 32 bits
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ValueTool::GetCacheVersion(text), want);
    }
}

TEST(ValueToolCacheVersion, MalformedVersionsFail) {
    for (const char* text : {"", "1", "1.9", "1.9.", "1.x.0", "a.b.c", "1.9.0x", "1.99999999999.0", "1..0"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ValueTool::GetCacheVersion(text), ValueToolError);
    }
}

class ValueToolTexts : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        test::SetLanguageTexts({{-40671, "W"}, {-40672, "Y"}});
    }
    void TearDown() override { testsupport::ResetClient(); }
};

TEST_F(ValueToolTexts, CutNum) {
    const std::pair<int64_t, const char*> cases[] = {
        {99999, "99999"},         {100000, "10W"},       {250000000, "2Y"}, {99999999, "9999W"},
        {100000000, "1Y"},        {-5000000, "-5000000"}, {0, "0"},          {123456, "12W"},
    };
    for (const auto& [num, want] : cases) {
        SCOPED_TRACE(num);
        EXPECT_EQ(ValueTool::CutNum(num), want);
    }
}

TEST(ValueToolTime, FormatTime) {
    const std::pair<int32_t, const char*> cases[] = {
        {-5, "00:00"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {599, "09:59"},
        {600, "10:00"}, {6000, "100:00"}, {609, "10:09"},
    };
    for (const auto& [s, want] : cases) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ValueTool::GetFormatTime(s), want);
    }
}

TEST(ValueToolTime, FormatTimeBig) {
    const std::pair<int32_t, const char*> cases[] = {
        {-1, "00:00:00"}, {3661, "01:01:01"}, {36000, "10:00:00"}, {35999, "09:59:59"},
        {360000, "100:00:00"}, {4200, "01:10:00"}, {3609, "01:00:09"},
    };
    for (const auto& [s, want] : cases) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ValueTool::GetFormatTimeBig(s), want);
    }
}

} // namespace
} // namespace Devozaz
