/*
 * Holds the SDK's process-wide state and fills it from JSON text: the packaged configuration, the
 * initialisation reply, the saved accounts and the Facebook replies. The first Instance call loads
 * the configuration; OnInit later takes the server's reply and reads the history. The history
 * lives in three places that have to agree: the list in memory, the settings text with blank
 * passwords, and the credential store keyed by account id. Changes to the list therefore end in
 * SaveHistory, which writes the last two from the first. LoadFBData has to succeed once before the
 * two Facebook refresh methods have an object to update.
 */
#include "src/sdk/QvSDKData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Settings.h"
#include "engine/util/Json.h"
#include "engine/util/Text.h"
#include "src/config/GetStreamingAssets.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

using SdkJson::Value;

// ---- configuration ------------------------------------------------------------------------------

namespace {

// Returns void so that ReadEnum can log and leave in a single return statement.
void Unusable(const char* key) { eng::Log::Error(std::string("sdkConfig: ") + key + " unusable, default kept"); }

// A member of the wrong kind keeps the default, logged.
template <class P>
std::optional<typename P::Type> Setting(const Value& v, const char* key, const P& policy) {
    try {
        // An absent member and a refused one both come back as nullopt; only the refused one is
        // logged. Callers just test the optional and leave their default alone.
        return eng::json::Find(v, key, policy);
    } catch (const eng::json::Error&) {
        Unusable(key);
        return std::nullopt;
    }
}

// So does a number that is not one of the enum's.
template <class E>
void ReadEnum(const Value& v, const char* key, E& out, std::initializer_list<int32_t> allowed) {
    std::optional<int32_t> m = Setting(v, key, eng::json::Int32{});
    if (!m) return;
    // The check comes before the cast because static_cast would accept a number that names no
    // enumerator. With {1, 2} allowed, a 3 is logged and out keeps its value.
    if (std::find(allowed.begin(), allowed.end(), *m) == allowed.end()) return Unusable(key);
    out = static_cast<E>(*m);
}

void ReadText(const Value& v, const char* key, std::string& out) {
    if (std::optional<std::string> m = Setting(v, key, eng::json::String{})) out = *m;
}

} // namespace

// Host of the maker's SDK server ("http(s)://host[:port]"), a setting of the build.
#ifndef DEVOZAZ_SDK_HOST
#define DEVOZAZ_SDK_HOST ""
#endif

// BaseUrlPath begins with a slash, so the host is given without one at its end. An empty host
// yields an empty address rather than a bare path that would look like a configured server.
std::string SDKConfig::BuildBaseUrl() {
    const std::string_view host = DEVOZAZ_SDK_HOST;
    return host.empty() ? std::string() : std::string(host) + std::string(BaseUrlPath);
}

// Starts from the constructed defaults and replaces them member by member, so one unusable member
// does not cost the others. A missing asset is a normal case and returns the defaults without a
// log line; an asset that does not parse to an object is logged.
SDKConfig SDKConfig::Load() {
    SDKConfig c;
    std::optional<std::vector<uint8_t>> bytes = GetStreamingAssets::GetAsset(AssetName);
    if (!bytes) return c;
    std::optional<Value> v = SdkJson::TryParse(std::string(bytes->begin(), bytes->end()));
    if (!v || !v->is_object()) {
        eng::Log::Error("sdkConfig is not a JSON object; defaults kept");
        return c;
    }
    // An empty member leaves the build's own server; anything else must be a web address.
    std::string base;
    // Read into a local first: writing straight into c.sdkBaseUrl would lose the build's address
    // before the new one has been checked.
    ReadText(*v, "sdkBaseUrl", base);
    if (!base.empty() && !eng::net::IsWebAddress(base))
        Unusable("sdkBaseUrl");
    else if (!base.empty())
        c.sdkBaseUrl = base;
    ReadEnum(*v, "testRuntimePlatform", c.testRuntimePlatform, {0, 1, 2});
    ReadEnum(*v, "sdkChanel", c.sdkChanel, {1, 2});
    ReadEnum(*v, "paySDKChanelEnum", c.paySDKChanelEnum, {0, 1, 6, 7, 999});
    ReadText(*v, "versionNamePC", c.versionNamePC);
    ReadText(*v, "packageNamePC", c.packageNamePC);
    if (v->contains("key")) eng::Log::Warning("sdkConfig carries a key; the build's key is used");
    return c;
}

// ---- account history ----------------------------------------------------------------------------

AccountInfo::AccountInfo(std::string id, std::string account, std::string password, bool bound, bool facebook)
    : accountName(std::move(account)), pwd(std::move(password)), isBind(bound), accountId(std::move(id)),
      time(SdkPlatform::ShortDate(SdkPlatform::LocalNow())), isFacebookLogin(facebook) {}

// Compares the entry's stored date with today and answers true on exactly four day counts, so on
// the days between them, and after day 30, the answer is false. A date that cannot be read also
// answers false.
bool AccountInfo::IsNeedBind() const {
    std::tm created{};
    if (!SdkPlatform::ParseShortDate(time, created)) {
        SDKLog::Log("isNeedTips : unreadable date   " + time);
        return false;
    }
    SDKLog::Log("isNeedTips :" + SdkPlatform::ShortDate(created) + "   " + time);
    std::tm today = SdkPlatform::LocalNow();
    today.tm_hour = 12;
    today.tm_min = today.tm_sec = 0;
    // Whole calendar days between the two dates, across year ends too.
    const int64_t d = (SdkPlatform::FromLocal(today) - SdkPlatform::FromLocal(created) + 43200) / 86400;
    SDKLog::Log("last login day: " + std::to_string(d));
    return d == 3 || d == 7 || d == 15 || d == 30;
}

// Counts the tiers whose isGetReward is exactly 0; any other value leaves the tier out. GetTipsNum
// adds this to the share reward, so two such tiers and an open share reward make 3.
int32_t QvFBData::RequestCanGetRewardNum() const {
    return static_cast<int32_t>(
        std::count_if(fbInviteDataList.begin(), fbInviteDataList.end(), [](const FBInviteData& d) { return d.isGetReward == 0; }));
}

std::string QvPlayerPref::GetAccountInfo() { return eng::Settings::Current().GetString(ACCOUNTINFO); }

void QvPlayerPref::SetAccountInfo(const std::string& text) { eng::Settings::Current().SetString(ACCOUNTINFO, text); }

// Only the configuration is loaded here. loginUrl stays as it is until SetLoginUrl is called, and
// while it is empty the URL getters return bare script names such as "Init.php".
QvSDKData::QvSDKData() {
    config = SDKConfig::Load();
    eng::Log::Info("sdkBaseUrl = " + config.sdkBaseUrl);
}

QvSDKData& QvSDKData::Instance() {
    if (!instance) instance.reset(new QvSDKData());
    return *instance;
}

// Destroys the object, so references obtained from Instance must not be used afterwards. loginUrl
// is static and would outlive the instance, which is why it is cleared separately.
void QvSDKData::Reset() {
    instance.reset();
    loginUrl.clear();
}

namespace {

// History entries: a null member reads as missing; another kind fails the entry.
template <class P>
typename P::Type HistoryMember(const Value& o, const char* key, const P& policy, const char* refused) {
    try {
        // A missing or null member becomes the type's empty value: "", 0 or false. Entries that
        // lack a newer field therefore still load.
        return eng::json::Find(o, key, policy, eng::json::Null::IsMissing).value_or(typename P::Type{});
    } catch (const eng::json::Error&) {
        // Rethrown with the key and the reason, so the line ReadHistory logs says which member was
        // refused.
        throw SdkJson::Error(std::string("\"") + key + "\" " + refused);
    }
}

std::string StringMember(const Value& o, const char* key) {
    return HistoryMember(o, key, eng::json::String{}, "is not a text");
}

bool BoolMember(const Value& o, const char* key) { return HistoryMember(o, key, eng::json::Flag{}, "is not a flag"); }

AccountInfo EntryFrom(const Value& o) {
    if (!o.is_object()) throw SdkJson::Error("an entry is not an object");
    AccountInfo a;
    a.accountName = StringMember(o, "accountName");
    a.pwd = StringMember(o, "pwd");
    // The full 64-bit range is accepted so that a large timestamp does not fail the entry, and
    // with it the whole history. The cast then keeps the low 32 bits: 4294967297 becomes 1.
    const eng::json::Whole anyWhole{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    a.timestamp = static_cast<int32_t>(HistoryMember(o, "timestamp", anyWhole, "is not an integer"));
    a.isBind = BoolMember(o, "isBind");
    a.accountId = StringMember(o, "accountId");
    a.time = StringMember(o, "time");
    a.isFacebookLogin = BoolMember(o, "isFacebookLogin");
    return a;
}

} // namespace

void QvSDKData::OnInit(const std::string& info) {
    try {
        Value v = SdkJson::Parse(info);
        // With a non-zero errCode nothing is taken from the reply and the fields keep their
        // earlier values. The fields are assigned one at a time, so when a read throws, those
        // before it already hold the new values.
        if (SdkJson::Int(v, "errCode") == 0) {
            const Value& appFlyer = SdkJson::Member(v, "appFlyer");
            attributionKey = SdkJson::Text(appFlyer, "tAppFlyerKey");
            attributionAppId = SdkJson::Text(appFlyer, "tAppFlyerId");
            bugReportUrl = SdkJson::Text(v, "bugReportUrl");
            tUpdateUrl = SdkJson::Text(v, "tUpdateUrl");
            tIsForceUpdate = SdkJson::Text(v, "tIsForceUpdate") == "1";
            tIsNeedUpdate = SdkJson::Text(v, "tIsNeedUpdate") == "1";
            tUpdateTitle = SdkJson::Text(v, "tUpdateTitle");
            tUpdateDesc = SdkJson::Text(v, "tUpdateDesc");
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("sdk init reply: ") + e.what());
    }
    ReadHistory(QvPlayerPref::GetAccountInfo());
}

// Rebuilds the list from the saved text. Entries are collected in a local vector and moved over
// only when all of them were read, so one bad entry leaves the list empty rather than half filled.
// The saved text itself is untouched by a failure and stays until the next SaveHistory. The length
// is not limited here; WriteHistory trims it.
void QvSDKData::ReadHistory(const std::string& info) {
    mRecentAccountInfoList.clear();
    if (info.empty()) return;
    std::vector<std::shared_ptr<AccountInfo>> read;
    try {
        Value v = SdkJson::Parse(info);
        if (!v.is_array()) throw SdkJson::Error("not a JSON array");
        for (const Value& e : v) read.push_back(std::make_shared<AccountInfo>(EntryFrom(e)));
    } catch (const std::exception& e) {
        SDKLog::LogError(std::string("read history account Error!,Clear!") + e.what());
        return;
    }
    mRecentAccountInfoList = std::move(read);
    eng::CredentialStore& store = eng::CredentialStore::Current();
    bool hadPasswords = false;
    for (auto& entry : mRecentAccountInfoList) {
        if (!entry->pwd.empty()) {
            // A history written before passwords moved to the credential store.
            store.Store(QvPlayerPref::CREDENTIAL_SERVICE, entry->accountId, entry->pwd);
            hadPasswords = true;
        } else {
            entry->pwd = store.Load(QvPlayerPref::CREDENTIAL_SERVICE, entry->accountId).value_or("");
        }
    }
    // Rewrites the settings text with blank passwords once the old ones have been handed to the
    // credential store. Without this the plain passwords would stay in the settings until some
    // later change to the history.
    if (hadPasswords) SaveHistory();
}

// Moves or adds the account to the front, so the list runs from the latest login to the oldest and
// IsFBLogin can look at the first entry. A null entry is ignored. An account already listed is
// removed before it is inserted, so a repeated login keeps the count and pushes nobody out.
void QvSDKData::WriteHistory(const std::shared_ptr<AccountInfo>& entry) {
    if (!entry) return;
    std::shared_ptr<AccountInfo> keep = entry; // the entry may be one of the list's own
    const std::string id = keep->accountId;
    std::erase_if(mRecentAccountInfoList, [&id](const std::shared_ptr<AccountInfo>& a) { return a->accountId == id; });
    mRecentAccountInfoList.insert(mRecentAccountInfoList.begin(), keep);
    while (mRecentAccountInfoList.size() > MaxHistory) {
        // The password has to be erased before pop_back, since the account id is read from the
        // entry being dropped. With five accounts kept, a sixth one removes the last entry and its
        // stored password together.
        eng::CredentialStore::Current().Erase(QvPlayerPref::CREDENTIAL_SERVICE, mRecentAccountInfoList.back()->accountId);
        mRecentAccountInfoList.pop_back();
    }
    // Saving comes after the trimming; done earlier, it would store the dropped account's password
    // again.
    SaveHistory();
}

void QvSDKData::DeleteHistory(const AccountInfo& entry) {
    // The id is copied because entry may be an element of the list, which erase_if can destroy
    // while the id is still needed for the credential store.
    const std::string id = entry.accountId;
    size_t removed =
        std::erase_if(mRecentAccountInfoList, [&id](const std::shared_ptr<AccountInfo>& a) { return a->accountId == id; });
    if (removed == 0) {
        SDKLog::LogError("remove failed");
        return;
    }
    eng::CredentialStore::Current().Erase(QvPlayerPref::CREDENTIAL_SERVICE, id);
    SaveHistory();
}

void QvSDKData::UpdatePassword(const std::string& accountName, const std::string& newPwd) {
    for (auto& entry : mRecentAccountInfoList) {
        // Only a bound account that is not a Facebook login matches. The search stops at the first
        // match, which is the most recently used account of that name.
        if (entry->accountName != accountName || !entry->isBind || entry->isFacebookLogin) continue;
        entry->pwd = newPwd;
        SaveHistory();
        return;
    }
}

// Writes each password to the credential store and then the list, in its current order, to the
// settings. A password that could not be stored is logged and does not stop the rest.
void QvSDKData::SaveHistory() {
    eng::CredentialStore& store = eng::CredentialStore::Current();
    Value list = Value::array();
    for (const auto& e : mRecentAccountInfoList) {
        if (!store.Store(QvPlayerPref::CREDENTIAL_SERVICE, e->accountId, e->pwd))
            SDKLog::LogError("history password not kept for one account");
        Value o = Value::object();
        o["accountName"] = e->accountName;
        // The member is kept but blank; ReadHistory takes an empty pwd as the sign to look in the
        // credential store.
        o["pwd"] = "";
        o["timestamp"] = e->timestamp;
        o["isBind"] = e->isBind;
        o["accountId"] = e->accountId;
        o["time"] = e->time;
        o["isFacebookLogin"] = e->isFacebookLogin;
        list.push_back(std::move(o));
    }
    std::string text;
    try {
        text = list.dump();
    } catch (const std::exception&) {
        SDKLog::LogError(" write history List to json error! Clear!");
        // Leaves the previously saved list in the settings instead of replacing it with an empty
        // text.
        return;
    }
    QvPlayerPref::SetAccountInfo(text);
}

// ---- Facebook data ------------------------------------------------------------------------------

namespace {

// A top-level record field: missing leaves the default; a JSON integer or decimal text is taken.
int32_t IntField(const Value& o, const char* key, int32_t fallback = 0) {
    if (!o.is_object() || !o.contains(key) || o[key].is_null()) return fallback;
    const Value& v = o[key];
    if (v.is_number_integer()) return SdkJson::Int(o, key);
    if (v.is_string()) return SdkJson::ParseDecimal(v.get<std::string>(), key);
    throw SdkJson::Error(std::string("\"") + key + "\" is not an integer");
}

std::string TextField(const Value& o, const char* key) {
    if (!o.is_object() || !o.contains(key)) return {};
    return SdkJson::AsText(o[key]);
}

// Each key of "invateData" becomes a tier's tId, so {"3": {...}} gives one tier with tId "3". A
// tier that is not an object still yields an entry, with empty texts and isGetReward 0, because
// both field readers return their defaults for it.
std::vector<FBInviteData> InviteTiers(const Value& fbInviteData) {
    std::vector<FBInviteData> tiers;
    const Value& data = SdkJson::Member(fbInviteData, "invateData");
    if (!data.is_object()) throw SdkJson::Error("\"invateData\" is not an object");
    for (const auto& [key, tier] : data.items()) {
        FBInviteData d;
        d.tTitle = TextField(tier, "tTitle");
        d.tDesc = TextField(tier, "tDesc");
        d.isGetReward = IntField(tier, "isGetReward");
        d.tId = key;
        tiers.push_back(std::move(d));
    }
    return tiers;
}

} // namespace

// Fills a fresh QvFBData and puts it in place only on the last line, so an exception on the way
// leaves the current data whole. A holder of the old shared pointer keeps the old object and does
// not see the new one.
void QvSDKData::LoadFBData(const std::string& json) {
    Value v = SdkJson::Parse(json);
    if (SdkJson::Text(v, "errCode") != "0") return;
    auto data = std::make_shared<QvFBData>();
    data->tIsNeedShow = IntField(v, "tIsNeedShow");
    data->inviteNum = IntField(v, "inviteNum");
    data->tMaxInvateNum = IntField(v, "tMaxInvateNum");
    data->tInviteMsg = TextField(v, "tInviteMsg");
    // Without this object the share data keeps its defaults; tIsGetReward is then 0 and
    // CanShareRewardNum returns 1.
    if (v.contains("fbShowData") && v["fbShowData"].is_object()) {
        const Value& s = v["fbShowData"];
        data->fbShowData.tShareUrl = TextField(s, "tShareUrl");
        data->fbShowData.tPictureUrl = TextField(s, "tPictureUrl");
        data->fbShowData.tMailRewardId = TextField(s, "tMailRewardId");
        data->fbShowData.tShareNum = IntField(s, "tShareNum");
        data->fbShowData.tIsGetReward = IntField(s, "tIsGetReward");
    }
    const Value& invite = SdkJson::Member(v, "fbInviteData");
    // The counts inside "fbInviteData" take precedence over the top-level ones read above: a
    // top-level inviteNum of 2 with an invateNum of 5 leaves 5.
    data->inviteNum = SdkJson::DecimalInt(invite, "invateNum");
    data->tMaxInvateNum = SdkJson::DecimalInt(invite, "tMaxInvateNum");
    // The invitation message: the top-level member, else the one inside the invitation data.
    if (data->tInviteMsg.empty()) data->tInviteMsg = TextField(invite, "tInviteMsg");
    data->fbInviteDataList = InviteTiers(invite);
    mQvFBData = std::move(data);
}

// Has three outcomes: a reply without the member clears the flag, "1" sets it, and any other value
// leaves it as it was. Text that is not a JSON object changes nothing.
void QvSDKData::ApplyRemindRule(const std::string& json) {
    std::optional<Value> v = SdkJson::TryParse(json);
    if (!v || !v->is_object()) return;
    if (!v->contains("isNeedRemindReward"))
        isNeedTipsGetReward = false;
    else if (SdkJson::Text(*v, "isNeedRemindReward") == "1")
        isNeedTipsGetReward = true;
}

void QvSDKData::RefreshFBShareData(const std::string& json) {
    Value v = SdkJson::Parse(json);
    if (SdkJson::Text(v, "errCode") == "0") {
        // Both numbers are read before either is assigned, so a reply with one bad number does not
        // leave a mixed state.
        const int32_t got = SdkJson::DecimalInt(v, "tIsGetReward");
        const int32_t shares = SdkJson::DecimalInt(v, "tShareNum");
        if (mQvFBData) {
            mQvFBData->fbShowData.tIsGetReward = got;
            mQvFBData->fbShowData.tShareNum = shares;
        } else {
            SDKLog::LogError("Facebook share reply before any Facebook information: not kept");
        }
    }
    // Runs whatever errCode says, but not when reading the reply has thrown.
    ApplyRemindRule(json);
}

void QvSDKData::RereshFBInviteData(const std::string& json) {
    Value v = SdkJson::Parse(json);
    const Value& invite = SdkJson::Member(v, "fbInviteData");
    // The count and the tiers are gathered in locals first, so an exception while reading them
    // leaves both fields of mQvFBData unchanged.
    const int32_t invited = SdkJson::DecimalInt(invite, "invateNum");
    std::vector<FBInviteData> tiers;
    if (SdkJson::Text(v, "errCode") == "0") tiers = InviteTiers(invite);
    if (mQvFBData) {
        mQvFBData->inviteNum = invited;
        mQvFBData->fbInviteDataList = std::move(tiers);
    } else {
        SDKLog::LogError("Facebook invitation reply before any Facebook information: not kept");
    }
    ApplyRemindRule(json);
}

} // namespace Devozaz
