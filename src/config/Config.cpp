/*
 * Turns the packaged configuration text into a Config in which either the whole text is accepted
 * or the defaults of jsConfig stay. Parse fills a fresh JsonConfig through the typed Read
 * overloads, which throw on a bad member, and FromText catches the error, logs it and returns the
 * defaults. GetConfig supplies the text, and Instance calls it on first use and keeps the result
 * until Reset.
 */
#include "src/config/Config.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/util/Json.h"
#include "src/config/GetStreamingAssets.h"

namespace Devozaz {
namespace {

using nlohmann::json;

// Deriving from runtime_error lets the one catch in FromText handle these errors together with
// those of the JSON parser.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void WrongKind(std::string_view key, std::string_view want, std::string_view found) {
    throw ConfigError("member \"" + std::string(key) + "\" must be " + std::string(want) + ", not " +
                      std::string(found));
}

[[noreturn]] void WrongType(std::string_view key, std::string_view want, const json& v) {
    WrongKind(key, want, v.type_name());
}

// A missing member keeps its default; one of the wrong kind or range fails the whole file.
template <class P, class T>
void Read(const json& obj, std::string_view key, const P& policy, std::string_view want, T& out) {
    try {
        eng::json::ReadInto(obj, key, policy, out);
    } catch (const eng::json::Error& e) {
        // Here the kind is right and only the size is not, so the reader's own message is kept;
        // the wording of WrongKind would mislead.
        if (e.reason == eng::json::Reason::OutOfRange) throw ConfigError(e.what());
        WrongKind(key, want, e.kind);
    }
}

void Read(const json& obj, std::string_view key, bool& out) { Read(obj, key, eng::json::Flag{}, "a boolean", out); }

void Read(const json& obj, std::string_view key, std::string& out) {
    Read(obj, key, eng::json::String{}, "a text", out);
}

// Whole numbers only, and only those a 32-bit field can hold: a float or a huge number is refused
// rather than cut.
void Read(const json& obj, std::string_view key, int32_t& out) {
    Read(obj, key, eng::json::Int32{}, "an integer", out);
}

// A bad member in one record throws out of Parse as well, so it costs the whole configuration and
// not just that record.
ConfigVersionInfo ReadVersionInfo(const json& v) {
    if (!v.is_object()) WrongType("configVersionCodeList[]", "an object", v);
    ConfigVersionInfo info;
    Read(v, "iosVersion", info.iosVersion);
    Read(v, "androidVersion", info.androidVersion);
    Read(v, "androidPackageName", info.androidPackageName);
    Read(v, "androidVersionName", info.androidVersionName);
    Read(v, "androidVersionCode", info.androidVersionCode);
    Read(v, "iosPackageName", info.iosPackageName);
    Read(v, "iosVersionName", info.iosVersionName);
    Read(v, "prodectName", info.prodectName);
    Read(v, "isGoogleAndroidProject", info.isGoogleAndroidProject);
    Read(v, "versionNamePC", info.versionNamePC);
    Read(v, "isBuildPackage", info.isBuildPackage);
    return info;
}

// Fills a fresh record; any failure throws so that the caller keeps the defaults for every member.
JsonConfig Parse(std::string_view text) {
    json obj = json::parse(text.begin(), text.end());
    if (!obj.is_object()) WrongType("the configuration", "an object", obj);
    JsonConfig c;
    Read(obj, "isUseObb", c.isUseObb);
    Read(obj, "isTest", c.isTest);
    Read(obj, "isGm", c.isGm);
    Read(obj, "isUsePush", c.isUsePush);
    Read(obj, "splashPath", c.splashPath);
    Read(obj, "isUseDeadLine", c.isUseDeadLine);
    Read(obj, "isUseSmallPkg", c.isUseSmallPkg);
    Read(obj, "deadLine", c.deadLine);
    // The enum is read through an integer that starts at the present default, so a text without
    // this member leaves the default server in place.
    int32_t server = static_cast<int32_t>(c.forceLoginServerEnum);
    Read(obj, "forceLoginServerEnum", server);
    c.forceLoginServerEnum = static_cast<ForceLoginServerEnum>(server);
    Read(obj, "languageEnum", c.languageEnum);
    // An absent list is fine and leaves the vector empty, but a member that is present must be an
    // array: even null is refused.
    if (auto it = obj.find("configVersionCodeList"); it != obj.end()) {
        if (!it->is_array()) WrongType("configVersionCodeList", "an array", *it);
        for (const auto& v : *it) c.configVersionCodeList.push_back(ReadVersionInfo(v));
    }
    Read(obj, "isCheckCrash", c.isCheckCrash);
    Read(obj, "useOutNotice", c.useOutNotice);
    Read(obj, "isUseAnalytics", c.isUseAnalytics);
    Read(obj, "isUseAttribution", c.isUseAttribution);
    return c;
}

// A static inside the function is built on the first call, so the slot is ready even if other
// static objects ask for it during start-up.
std::unique_ptr<Config>& Slot() {
    static std::unique_ptr<Config> instance;
    return instance;
}

} // namespace

std::unique_ptr<Config> Config::FromText(std::string_view text) {
    auto config = std::make_unique<Config>();
    if (text.empty()) return config;
    try {
        // The assignment happens only after Parse has returned, so an exception leaves the
        // defaults in jsConfig untouched.
        config->jsConfig = Parse(text);
        // The parsed record can't tell a stated isTest from its default, so the text is parsed
        // again to look for the name: {"isGm": true} gives isTest true but testFromFile false.
        // Parse has already made sure that the text is an object.
        config->testFromFile = json::parse(text.begin(), text.end()).contains("isTest");
    } catch (const std::exception& e) {
        // Straight to the engine log: the logger's switch is itself set from this file, so it is
        // still off when the file is read.
        eng::Log::Error(std::string("Json Error:") + e.what());
    }
    return config;
}

std::unique_ptr<Config> Config::GetConfig() {
    auto bytes = GetStreamingAssets::GetAsset(FileName);
    std::string text;
    // A missing asset leaves the text empty, which FromText answers with defaults and no error
    // line.
    if (bytes) text.assign(bytes->begin(), bytes->end());
    return FromText(text);
}

const Config& Config::Instance() {
    auto& slot = Slot();
    if (!slot) slot = GetConfig();
    return *slot;
}

// This destroys the object, so references taken from Instance() before the call must not be used
// after it.
void Config::Reset() { Slot().reset(); }

} // namespace Devozaz
