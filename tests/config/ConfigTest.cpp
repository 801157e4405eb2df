/*
 * Drives the build configuration along two paths: text handed straight to Config::FromText, and a
 * Config.txt in a temporary package folder that Config::Instance reads on first use.
 * SameAsDefaults and a log capture together tell a silent fallback to the defaults from one that
 * reports a Json Error. The file tests need the client reset around each of them, because Instance
 * keeps what it has read.
 */
#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "src/config/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace Devozaz {
namespace {

// Compares with a newly built JsonConfig, so a changed default needs no edit here. A new member
// does have to be added by hand, or a broken text that altered it would go unnoticed.
bool SameAsDefaults(const JsonConfig& c) {
    JsonConfig d;
    return c.isUseObb == d.isUseObb && c.isTest == d.isTest && c.isGm == d.isGm && c.isUsePush == d.isUsePush &&
           c.splashPath == d.splashPath && c.isUseDeadLine == d.isUseDeadLine && c.isUseSmallPkg == d.isUseSmallPkg &&
           c.deadLine == d.deadLine && c.forceLoginServerEnum == d.forceLoginServerEnum &&
           c.languageEnum == d.languageEnum && c.configVersionCodeList.empty() && c.isCheckCrash == d.isCheckCrash &&
           c.useOutNotice == d.useOutNotice && c.isUseAnalytics == d.isUseAnalytics &&
           c.isUseAttribution == d.isUseAttribution;
}

// Pins literal values, which SameAsDefaults cannot do because it follows whatever the defaults
// become.
TEST(ConfigDefaults, AreATestBuildOnServerSetOneInLanguageThree) {
    JsonConfig d;
    EXPECT_TRUE(d.isTest);
    EXPECT_EQ(d.forceLoginServerEnum, ForceLoginServerEnum::ForceLoginServerEnumChinaTest);
    EXPECT_EQ(d.languageEnum, 3);
    EXPECT_FALSE(d.isUseSmallPkg);
}

// Texts that leave every member at its default; some say why in the log.
struct BrokenCase {
    const char* name;
    const char* text;
    // True where exactly one error must be logged; false where the text simply sets nothing.
    bool logsJsonError;
};

// One bad member discards the whole text, not just itself. In "language as text" a valid isTest of
// false comes before the bad languageEnum, yet isTest must still come out as its default, true.
TEST(ConfigText, BrokenOrEmptyTextsKeepEveryDefault) {
    const BrokenCase cases[] = {
        {"empty", "", false},
        {"empty object", "{}", false},
        {"not JSON", "{\"isTest\": fals", true},
        {"trailing garbage", "{\"isTest\": false} x", true},
        {"not an object", "[1, 2]", true},
        {"language as text", "{\"isTest\": false, \"languageEnum\": \"2\"}", true},
        {"flag as number", "{\"isUseSmallPkg\": 1}", true},
        {"server as fraction", "{\"forceLoginServerEnum\": 7.5}", true},
        {"server out of range", "{\"forceLoginServerEnum\": 99999999999}", true},
        {"text as number", "{\"deadLine\": 5}", true},
        {"null member", "{\"splashPath\": null}", true},
        {"list not an array", "{\"configVersionCodeList\": {}}", true},
        {"list entry wrongly typed", "{\"configVersionCodeList\": [{\"iosVersion\": \"x\"}]}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Begun anew for each text, so that the count of one below covers this case alone.
        eng::LogCapture log;
        auto config = Config::FromText(c.text);
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(SameAsDefaults(config->jsConfig));
        EXPECT_EQ(log.Count("Json Error:"), c.logsJsonError ? 1u : 0u);
        if (c.logsJsonError) {
            // Stops the test here on an empty log, since back() on an empty list is undefined.
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_EQ(log.Lines().back().level, eng::LogLevel::Error);
            // rfind from position 0 can match only at the very start, so a result of 0 means the
            // line begins with this prefix.
            EXPECT_EQ(log.Lines().back().text.rfind("Json Error:", 0), 0u);
        }
    }
}

// isTest, isUseSmallPkg and languageEnum get values other than their defaults, so skipping one of
// them would show. Unknown names appear both at the top level and inside a list entry, and neither
// may cause an error.
TEST(ConfigText, ReadsEveryMemberAndIgnoresUnknownOnes) {
    eng::LogCapture log;
    auto config = Config::FromText(R"({
        "isUseObb": true, "isTest": false, "isGm": true, "isUsePush": true, "splashPath": "s.png",
        "isUseDeadLine": true, "isUseSmallPkg": true, "deadLine": "2030-01-01",
        "forceLoginServerEnum": 7, "languageEnum": 0, "isCheckCrash": true, "useOutNotice": true,
        "somethingElse": {"deep": [1, 2, 3]},
        "configVersionCodeList": [{"iosVersion": 3, "androidVersionName": "1.9.0", "isBuildPackage": true,
                                   "unknown": 1}]
    })");
    EXPECT_FALSE(log.Contains("Json Error:"));
    EXPECT_FALSE(config->isTest());
    EXPECT_TRUE(config->isUseObb());
    EXPECT_TRUE(config->isGM());
    EXPECT_TRUE(config->isUsePush());
    EXPECT_EQ(config->jsConfig.splashPath, "s.png");
    EXPECT_TRUE(config->isUseDeadLine());
    EXPECT_TRUE(config->isUseSmallPkg());
    EXPECT_EQ(config->deadLine(), "2030-01-01");
    EXPECT_EQ(config->forceLoginServerEnum(), ForceLoginServerEnum::ForceLoginServerEnumEn);
    EXPECT_EQ(config->language(), 0);
    EXPECT_TRUE(config->isCheckCrash());
    EXPECT_TRUE(config->jsConfig.useOutNotice);
    ASSERT_EQ(config->jsConfig.configVersionCodeList.size(), 1u);
    EXPECT_EQ(config->jsConfig.configVersionCodeList[0].iosVersion, 3);
    EXPECT_EQ(config->jsConfig.configVersionCodeList[0].androidVersionName, "1.9.0");
    EXPECT_TRUE(config->jsConfig.configVersionCodeList[0].isBuildPackage);
}

// The file in the package's file area.
class ConfigFileTest : public ::testing::Test {
protected:
    // The reset drops any configuration an earlier test has read; otherwise Instance would never
    // look into the new folder.
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_config_", dir));
    }
    void TearDown() override {
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the next call reads it.
    void Write(const std::string& text) {
        std::ofstream(dir / "package" / "Config.txt", std::ios::binary) << text;
    }
    std::filesystem::path dir;
};

TEST_F(ConfigFileTest, MissingFileGivesDefaultsSilently) {
    eng::LogCapture log;
    EXPECT_TRUE(SameAsDefaults(Config::Instance().jsConfig));
    EXPECT_FALSE(log.Contains("Json Error:"));
}

TEST_F(ConfigFileTest, ReadsTheFileOnceOnFirstUse) {
    Write("{\"languageEnum\": 2, \"isTest\": false}");
    const Config& first = Config::Instance();
    EXPECT_EQ(first.language(), 2);
    // The file now says 5, but Instance must go on answering 2; the equal address shows that no
    // second object was built.
    Write("{\"languageEnum\": 5}");
    EXPECT_EQ(&Config::Instance(), &first);
    EXPECT_EQ(Config::Instance().language(), 2);
    EXPECT_FALSE(Config::Instance().isTest());
}

TEST_F(ConfigFileTest, WronglyTypedFileLogsAndKeepsDefaults) {
    Write("{\"isTest\": false, \"languageEnum\": \"three\"}");
    // Has to start before the first Instance call, because that call reads the file and logs the
    // error.
    eng::LogCapture log;
    EXPECT_TRUE(Config::Instance().isTest());
    EXPECT_EQ(Config::Instance().language(), 3);
    // Instance was asked twice but logged once, so a failed read is not repeated either.
    EXPECT_EQ(log.Count("Json Error:"), 1u);
}

TEST_F(ConfigFileTest, ShippedConfigLoadsWithoutError) {
    std::ifstream in(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "Config.txt", std::ios::binary);
    // An empty text also loads without an error, so an unreadable file would otherwise pass this
    // test unnoticed.
    ASSERT_TRUE(in.good());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::LogCapture log;
    auto config = Config::FromText(text);
    EXPECT_FALSE(log.Contains("Json Error:"));
}

} // namespace
} // namespace Devozaz
