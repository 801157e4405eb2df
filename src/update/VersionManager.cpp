/*
 * Takes start-up from the stored resource version to a finished update as a chain of routines and
 * one event. Init settles the local version and loads a language table, then the login directory
 * supplies the base address for the version request. SendHttp passes that reply through the
 * network manager to VersionReceive, which checks it before VersionCheck picks the lists to fetch.
 * The two requests share the attempts counter, reset after each success. CheckComplete ends the
 * chain by announcing the result and destroying this object.
 */
#include "src/update/VersionManager.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/res/DownloadCache.h"
#include "engine/util/Json.h"
#include "src/app/Debuger.h"
#include "src/app/GameData.h"
#include "src/app/Logo.h"
#include "src/app/LogoPanel.h"
#include "src/app/SaveManager.h"
#include "src/app/StartManagers.h"
#include "src/app/DevozazTools.h"
#include "src/config/Config.h"
#include "src/config/XmlManager.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/sdk/SDKManager.h"
#include "src/sdk/SdkBridge.h"
#include "src/update/BundleFetch.h"
#include "src/update/DownloadData.h"
#include "src/update/DownloadManager.h"
#include "src/update/ResourceVersion.h"
#include "src/update/ServerConfig.h"

namespace Devozaz {

namespace {

// Replies of the directory and the version server are small; anything larger is not theirs.
constexpr size_t kMaxReplyBytes = 64 * 1024;
constexpr size_t kMaxLogBytes = 400;

// Used by both the directory GET and the version POST, so each attempt is bound to 20 seconds and
// 64 KiB.
eng::net::HttpOptions ReplyOptions() {
    eng::net::HttpOptions o;
    o.timeout = std::chrono::milliseconds{20000};
    o.maxBodyBytes = kMaxReplyBytes;
    return o;
}

// Keeps server-supplied text from flooding the log: a 1000-byte reply becomes its first 400 bytes
// plus "...".
std::string Clip(std::string_view text) {
    if (text.size() <= kMaxLogBytes) return std::string(text);
    return std::string(text.substr(0, kMaxLogBytes)) + "...";
}

LogoPanel* Panel() { return LogoPanel::instance(); }

// The version server's members: a text or a 32-bit number, read as empty or 0 when missing or of
// another kind.
std::string TextMember(const nlohmann::json& o, const char* key) { return eng::json::Or(o, key, eng::json::String{}, ""); }

int32_t IntMember(const nlohmann::json& o, const char* key) { return eng::json::Or(o, key, eng::json::Int32{}, 0); }

} // namespace

VersionManager::VersionManager() = default;
VersionManager::~VersionManager() = default;

// ---- the road --------------------------------------------------------------------------------

void VersionManager::Init() {
    Debuger::Log("temporaryCachePath " + eng::Paths::TempDir().string());
    InitStartManagers();
    if (DownloadManager* loader = DownloadManager::instance()) loader->Init();
    if (SDKManager* sdk = SDKManager::instance())
        sdk->SetType(std::to_string(GameData::platformType) + "_" +
                     std::string(DownloadData::PlatformName(DownloadData::nowPlatform)));
    eng::Analytics::CustomEvent("startGame");
    // Must come before the language routine, whose chain ends in AskVersion sending the
    // GameData::version set here.
    LoadVersion();
    StartRoutine(LoadLanguage(), "LoadLanguage");
}

// Makes the package's version the floor for the stored one. With 1.2.9 stored and a 1.3.0 package,
// the package version replaces it; with 1.3.1 stored, the stored one stays. On a first start the
// empty text does not parse, so the package version is taken as well.
void VersionManager::LoadVersion() {
    GameData::version = SaveManager::LoadString(VN);
    std::optional<ResourceVersion> stored = ResourceVersion::Parse(GameData::version);
    std::optional<ResourceVersion> package = ResourceVersion::Parse(GameData::VERSION_PACKAGE);
    // Versions compare by their three numbers: the folder number repeats once the middle number
    // reaches 10. An unreadable stored version counts as none.
    if (!stored || (package && *stored < *package)) {
        isInit = false;
        // The saved flag matters more than the member: AskVersion sets isInit again, and in a
        // small-package build it reads this value back. That sends VersionCheck down its first
        // branch.
        SaveManager::Save("isInit", 0);
        SaveVersion(GameData::VERSION_PACKAGE);
        stored = package;
    }
    // The folder number is 0 when neither the stored nor the package version can be read.
    GameData::cacheVersion = stored ? stored->CacheVersion() : 0;
    newVersion = GameData::version;
}

// Tries the stored language table first, then the packaged one, and goes on to the network only
// once one of them has parsed. A damaged stored table is therefore logged but does not stop
// start-up.
eng::Routine VersionManager::LoadLanguage() {
    const bool stored = eng::Settings::Current().HasKey("language") && SaveManager::LoadInt("tableversion") >= 0;
    bool loaded = false;
    if (stored) {
        TableParseResult r = XmlManager::ParseXml(XmlType::language, SaveManager::LoadString("language.xml"));
        loaded = r.ok();
        if (!loaded) eng::Log::Error("the stored language table is damaged; using the packaged one");
    }
    if (!loaded) {
        std::string address = DownloadData::GetXmlPath(XmlManager::GetLanguageTableName(), false);
        std::string error;
        std::optional<std::string> text = address.empty() ? std::nullopt : eng::Files::ReadText(address, &error);
        if (text) loaded = XmlManager::ParseXml(XmlType::language, *text).ok();
        if (!loaded) {
            eng::Log::Error("Xml下载失败 " + address);
            // Without a table the chain ends here: no request is started and ShouldRetry is not
            // involved, since asking again would not mend a packaged file. The panel gets a
            // constant text because no language table is available to look one up in.
            failed_ = true;
            failure_ = "the packaged language table cannot be read";
            if (LogoPanel* p = Panel()) {
                p->ButtonOpen();
                p->SetAbout(std::string(LogoPanel::DamagedPackageText));
            }
            co_return;
        }
    }
    if (LogoPanel* p = Panel()) p->ReadTexts();
    if (eng::Ref<eng::GameObject> uiRoot = eng::GameObject::Find("UI Root"))
        if (Logo* gate = uiRoot->GetComponent<Logo>()) gate->SetEnabled(true);
    co_await eng::NextFrame();
    StartRoutine(GetLoginServerUrl([this] { AskVersion(); }), "GetLoginServerUrl");
}

// Repeats the directory request until it yields a usable base address or ShouldRetry gives up.
// callBack runs at most once, and only after NetData::basicUrl is set, which AskVersion relies on.
// It is taken by value so that it outlives the suspensions.
eng::Routine VersionManager::GetLoginServerUrl(std::function<void()> callBack) {
    if (LogoPanel* p = Panel()) p->ButtonOpen();
    const std::string url = ServerConfig::LoginServerUrl();
    while (true) {
        eng::Analytics::CustomEvent("GetLoginServerUrl", {{"timed", "begin"}});
        std::shared_ptr<eng::net::HttpRequest> request = http.Get(url, ReplyOptions());
        while (!request->IsDone())
            co_await eng::NextFrame();
        eng::Analytics::CustomEvent("GetLoginServerUrl", {{"timed", "end"}});
        std::string error = request->Error();
        if (request->Succeeded()) {
            Debuger::Log("GetLoginServerUrl : " + Clip(request->Text()));
            // With exceptions switched off, malformed JSON gives a discarded value; is_object() is
            // then false and the reply takes the same retry path as a failed request.
            nlohmann::json reply = nlohmann::json::parse(request->Text(), nullptr, false);
            std::string base = reply.is_object() ? TextMember(reply, "url") : std::string();
            // Every later request of the road goes to this base: only a web address is taken.
            if (eng::net::IsWebAddress(base)) {
                NetData::basicUrl = base;
                // Failures of the directory must not use up the attempts of the version request
                // that follows.
                attempts = 0;
                callBack();
                co_return;
            }
            // A transfer error keeps the request's own message; this replaces it only when the
            // transfer succeeded but its content was unusable.
            error = !reply.is_object() ? "the reply is not a JSON object"
                    : base.empty()     ? "the reply has no \"url\""
                                       : "the reply's url \"" + Clip(base) + "\" is not an http or https address";
        }
        eng::Log::Error(error + " url : " + url);
        // This call also counts the failure and, on the last one, updates the panel, so it must
        // run exactly once per failed attempt.
        if (!ShouldRetry("the login-server directory")) co_return;
        co_await eng::WaitSeconds(RetryDelay);
    }
}

// Sends the device's version to the server and leaves the answer to VersionReceive. The handler is
// registered before the request starts and removed when the answer arrives, so each retry has to
// come through here again to register it anew.
void VersionManager::AskVersion() {
    // A full package always counts as initialised; a small one only when the saved flag is 1.
    isInit = Config::Instance().isUseSmallPkg() ? SaveManager::LoadInt("isInit") == 1 : true;
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(this, &VersionManager::VersionReceive), false);
    const std::string type = std::to_string(GameData::platformType);
    eng::net::HttpForm fields{{"type", type}, {"version", GameData::version}, {"packageName", SdkBridge::GetPackageName()}};
    Debuger::Log(type + " " + GameData::version);
    StartRoutine(SendHttp(NetData::basicUrl + "/nextVersionNew", std::move(fields)), "AskVersion");
}

// Both parameters are taken by value because the coroutine outlives the caller's statement;
// references could dangle after the first suspension.
eng::Routine VersionManager::SendHttp(std::string url, eng::net::HttpForm fields) {
    // The network manager's form post: the reply text (or nothing after an error) is raised as
    // EVENT_HTTPRECEIVE on the network manager, where the caller registered its handler.
    std::shared_ptr<eng::net::HttpRequest> request = http.PostForm(url, fields, ReplyOptions());
    while (!request->IsDone())
        co_await eng::NextFrame();
    eng::Objs objs;
    if (request->Succeeded())
        objs.emplace_back(request->Text());
    else
        eng::Log::Error(request->Error() + " url: " + url);
    // Raised after a failure too, with an empty list. VersionReceive reads that as an error and
    // schedules the retry; without the event the chain would simply stop.
    if (NetWorkManager* net = NetWorkManager::instance()) net->DoEvent(NetWorkManager::EVENT_HTTPRECEIVE, objs);
}

// VersionReceive is an ordinary function and cannot wait, so the delay before a retry lives in
// this routine.
eng::Routine VersionManager::AskVersionLater() {
    co_await eng::WaitSeconds(RetryDelay);
    AskVersion();
}

// Checks the whole reply before any of it reaches NetData or DownloadData, so a refused reply
// leaves the earlier values in place. Each failure, from a missing text to a bad address, ends up
// in error and shares one retry path.
void VersionManager::VersionReceive(const eng::Objs& obj) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(this, &VersionManager::VersionReceive));
    std::string error;
    VersionData data;
    std::optional<ResourceVersion> server;
    // The pointer form of any_cast gives null for another type instead of throwing, so an empty
    // list and an unexpected argument are handled alike.
    const std::string* text = obj.empty() ? nullptr : std::any_cast<std::string>(&obj[0]);
    if (!text) {
        error = "the version request failed";
    } else {
        nlohmann::json reply = nlohmann::json::parse(*text, nullptr, false);
        if (!reply.is_object()) {
            error = "the version reply is not a JSON object: " + Clip(*text);
        } else {
            // A number and a text are both a table version id.
            if (auto it = reply.find("table_version_id"); it != reply.end() && it->is_number())
                *it = it->dump();
            // A member of the wrong kind reads as empty. For version and url that refuses the
            // reply; notice and pay may be empty, but must be web addresses when given.
            data.version = TextMember(reply, "version");
            data.login = TextMember(reply, "login");
            data.notice = TextMember(reply, "notice");
            data.pay = TextMember(reply, "pay");
            data.url = TextMember(reply, "url");
            data.server_is_stop = IntMember(reply, "server_is_stop");
            data.server_stop_desc = TextMember(reply, "server_stop_desc");
            data.server_announe_is_can_close = IntMember(reply, "server_announe_is_can_close");
            data.table_version_id = TextMember(reply, "table_version_id");
            server = ResourceVersion::Parse(data.version);
            if (!server)
                error = "the version reply's version \"" + Clip(data.version) + "\" is not three numbers";
            else if (data.url.empty())
                error = "the version reply has no \"url\"";
            else if (!eng::net::IsWebAddress(data.url))
                error = "the version reply's url \"" + Clip(data.url) + "\" is not an http or https address";
            else if (!data.notice.empty() && !eng::net::IsWebAddress(data.notice))
                error = "the version reply's notice \"" + Clip(data.notice) + "\" is not an http or https address";
            else if (!data.pay.empty() && !eng::net::IsWebAddress(data.pay))
                error = "the version reply's pay \"" + Clip(data.pay) + "\" is not an http or https address";
        }
    }
    if (!error.empty()) {
        eng::Log::Error(error);
        if (ShouldRetry("the version request")) StartRoutine(AskVersionLater(), "AskVersion");
        return;
    }
    attempts = 0;
    if (LogoPanel* p = Panel()) {
        p->SetAbout(DevozazTools::GetLanguage(-40867));
        p->SetVersionLine(GameData::version, data.version);
    }
    NetData::noticeUrl = data.notice;
    NetData::payUrl = data.pay;
    NetData::server_notice_desc = data.server_stop_desc;
    NetData::server_announe_is_can_close = data.server_announe_is_can_close;
    NetData::table_version_id = data.table_version_id;
    // The base is stored with a closing slash. back() is valid because an empty url was refused
    // above.
    DownloadData::DownServer = data.url.back() == '/' ? data.url : data.url + "/";
    newVersion = data.version;
    // server holds a value here: a version that does not parse sets error and returns earlier.
    newCacheVersion = server->CacheVersion();
    VersionCheck();
}

// Chooses how to reach newVersion. From 1.2.3, a server at 1.2.5 leads to patch lists 1200004 and
// 1200005, while 1.3.0 leads to the full list 1300000.
void VersionManager::VersionCheck() {
    // Tested before the versions are compared, because an uninitialised device needs the package
    // version's list even when its version text already equals the server's.
    if (!isInit) {
        int32_t packageList = 0;
        if (auto p = ResourceVersion::Parse(GameData::VERSION_PACKAGE)) packageList = p->CacheVersion();
        StartRoutine(GetVesionLog(packageList, false), "Update");
        return;
    }
    // This compares texts, not numbers: "1.02.3" and "1.2.3" differ here, but the plan below finds
    // them equal and yields None. A device ahead within the same line also gets None.
    if (newVersion == GameData::version) {
        UpdateComplete();
        return;
    }
    std::optional<ResourceVersion> device = ResourceVersion::Parse(GameData::version);
    std::optional<ResourceVersion> server = ResourceVersion::Parse(newVersion);
    UpdatePlan plan;
    // If either version does not parse, the plan keeps its default of None.
    if (device && server) plan = PlanResourceUpdate(*device, *server);
    switch (plan.kind) {
    case UpdateKind::Full:
        // Patch lists chain only within one first and second number: another line needs the
        // server version's full list.
        StartRoutine(GetVesionLog(plan.fullListVersion, true), "Update");
        break;
    case UpdateKind::Patch: StartRoutine(GetUpdateLog(plan.listVersions), "Update"); break;
    case UpdateKind::None: StartRoutine(GetUpdateLog({}), "Update"); break;
    }
}

void VersionManager::UpdateComplete() {
    // Once this has run, GameData::version equals newVersion, hence the same text twice in the
    // version line below.
    SaveVersion(newVersion);
    if (LogoPanel* p = Panel()) {
        p->SetAbout(DevozazTools::GetLanguage(-40871));
        p->SetVersionLine(newVersion, newVersion);
    }
    if (DownloadManager* loader = DownloadManager::instance()) loader->DownloadBundleManifest();
    CheckComplete();
}

// Keeps the version in memory and the saved one in step; LoadVersion reads the same VN key at the
// next start.
void VersionManager::SaveVersion(const std::string& version) {
    GameData::version = version;
    SaveManager::Save(VN, version);
}

// The order matters: the updated managers are initialised before EVENT_VERSIONOK reaches its
// listeners, and Destroy comes last because this object's work is then over.
void VersionManager::CheckComplete() {
    if (LogoPanel* p = Panel()) {
        p->nowState = LogoPanel::StateDone;
        p->SetProcessOk();
    }
    eng::Analytics::CustomEvent("versionUpdateComplete", {{"version", newVersion}});
    InitUpdatedManagers();
    DoEvent(EVENT_VERSIONOK, {});
    eng::Object::Destroy(this);
}

// Scales the current file's size by the progress and divides by 1048576 to get mebibytes: progress
// 0.5 of 10485760 bytes gives 5.0. With no manager alive, or a negative progress, the result is 0.
float VersionManager::GetSize() {
    VersionManager* vm = existing();
    if (!vm || vm->downloadProgress < 0.0f) return 0.0f;
    return vm->downloadProgress * static_cast<float>(vm->nowUd.size) / 1048576.0f;
}

// Counts one failure and tells the caller whether to try again. If MaxAttempts were 3, the first
// two failures would return true and the third false. That last one also records failure_ and
// shows the connection error, so callers just stop on false.
bool VersionManager::ShouldRetry(const std::string& what) {
    ++attempts;
    if (attempts < MaxAttempts) return true;
    failed_ = true;
    failure_ = what + " failed " + std::to_string(attempts) + " times";
    eng::Log::Error("start-up stopped: " + failure_);
    if (LogoPanel* p = Panel()) {
        p->nowState = 0;
        p->SetAbout(DevozazTools::GetLanguage(ConnectErrorText));
        p->SetLabel("");
    }
    return false;
}

} // namespace Devozaz
