#pragma once
// The build configuration "Config.txt": what differs between builds of the same client. Read once,
// at first use, from the application package; nothing writes it afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Devozaz {

enum class ForceLoginServerEnum : int32_t {
    ForceLoginServerEnumNo = 0,
    ForceLoginServerEnumChinaTest = 1,
    ForceLoginServerEnumWyxWindow = 2,
    ForceLoginServerEnumWyxLinux = 3,
    ForceLoginServerEnumJzvOnLine = 4,
    ForceLoginServerEnumSgJzvOnline = 5,
    ForceLoginServerEnumDaili = 6,
    ForceLoginServerEnumEn = 7,
    ForceLoginServerEnumRusk = 8,
};

// One record of a package build; kept for the tools, the client reads none of it.
struct ConfigVersionInfo {
    int32_t iosVersion = 0;
    int32_t androidVersion = 0;
    std::string androidPackageName;
    std::string androidVersionName;
    int32_t androidVersionCode = 0;
    std::string iosPackageName;
    std::string iosVersionName;
    std::string prodectName;
    bool isGoogleAndroidProject = false;
    std::string versionNamePC;
    bool isBuildPackage = false;
};

struct JsonConfig {
    bool isUseObb = false;
    bool isTest = true;
    bool isGm = false;
    bool isUsePush = false;
    std::string splashPath;
    bool isUseDeadLine = false;
    bool isUseSmallPkg = false;
    std::string deadLine;
    ForceLoginServerEnum forceLoginServerEnum = ForceLoginServerEnum::ForceLoginServerEnumChinaTest;
    int32_t languageEnum = 3; // a LanguageEnum number
    std::vector<ConfigVersionInfo> configVersionCodeList;
    bool isCheckCrash = false;
    bool useOutNotice = false;
    // Switches of the outside analytics and attribution services.
    bool isUseAnalytics = false;
    bool isUseAttribution = false;
};

class Config {
public:
    static constexpr std::string_view FileName = "Config.txt";

    // The single configuration; the first use reads the file.
    static const Config& Instance();
    // Reads and parses the file into a new configuration (defaults when it is missing or broken).
    static std::unique_ptr<Config> GetConfig();
    // Parses a configuration text; empty text gives the defaults without a log line.
    static std::unique_ptr<Config> FromText(std::string_view text);
    // Forgets the loaded configuration so the next Instance() reads the file again (tests, tools).
    static void Reset();

    JsonConfig jsConfig;
    bool testFromFile = false;

    bool isTest() const { return jsConfig.isTest; }
    // The test flag came from a file that was read and parsed and names it (not the default of a
    // missing or broken file).
    bool testStated() const { return testFromFile; }
    bool isUseSmallPkg() const { return jsConfig.isUseSmallPkg; }
    bool isGM() const { return jsConfig.isGm; }
    bool isUseDeadLine() const { return jsConfig.isUseDeadLine; }
    const std::string& deadLine() const { return jsConfig.deadLine; }
    bool isUsePush() const { return jsConfig.isUsePush; }
    bool isCheckCrash() const { return jsConfig.isCheckCrash; }
    ForceLoginServerEnum forceLoginServerEnum() const { return jsConfig.forceLoginServerEnum; }
    bool isUseObb() const { return jsConfig.isUseObb; }
    int32_t language() const { return jsConfig.languageEnum; }
};

} // namespace Devozaz
