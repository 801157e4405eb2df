// The facade's payment, role reports, rating and Facebook share state, pages and masks.
#include "src/sdk/SdkBridge.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "engine/platform/Settings.h"
#include "engine/util/Text.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvNotification.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

using SdkJson::Value;

// ---- payment ----------------------------------------------------------------------------------------

void SdkBridge::Pay(int32_t itemId, int32_t amount, const std::string& userid, const std::string& userNickName,
                    const std::string& serverId, const std::string& userLv, const std::string& callBackInfo,
                    const std::string& extraData) {
    // With this setting the player first picks a payment method on an SDK screen, and that screen
    // receives the whole request. The amount is used only on this path; the order below names just
    // the item.
    if (QvSDKData::Instance().config.paySDKChanelEnum == PaySDKChanelEnum::AliPayAndWeChat) {
        QvAccountManager::Instance()->ShowQvMutiPay(itemId, amount, userid, userNickName, serverId, userLv,
                                                    callBackInfo, extraData);
        return;
    }
    // Asks the server for an order. No payment starts until its reply reaches OnQvPayReqCallBack,
    // and the order belongs to the account id stored by the last accepted login.
    QvHttpRequest::Instance()->QvPayReq(GetPaySDKChanel(), QvSDKData::Instance().mQvAccountId, std::to_string(itemId),
                                        userid, userNickName, serverId, userLv, callBackInfo,
                                        [](const std::string& s) { SdkBridge::Instance()->OnQvPayReqCallBack(s, ""); });
}

// Turns the server's order into a platform payment. Every field is read before
// androidSdkBridge.Pay is called, so an exception on any of them ends in the catch with no payment
// started.
void SdkBridge::OnQvPayReqCallBack(const std::string& info, const std::string& extraStr) {
    SDKLog::Log("OnQvPayReqCallBack " + info + " " + extraStr);
    try {
        Value v = SdkJson::Parse(info);
        // A refused order shows the server's message to the player and stops here.
        if (SdkJson::Int(v, "errCode") != 0) {
            QvAccountManager::Instance()->ShowTipPayCallBack(SdkJson::Text(v, "errMsg"));
            return;
        }
        float price = 0.0f;
        // A reply without a price goes on with 0, but a price that is present and unreadable stops
        // the payment: "4.99" passes, "abc" throws.
        if (SdkJson::Has(v, "price")) {
            std::optional<float> p = eng::ParseFloat(SdkJson::Text(v, "price"));
            if (!p) throw SdkJson::Error("\"price\" is not a number");
            price = *p;
        }
        // The reply's names differ from those used for the payment: extra is passed as
        // callBackInfo, and tChannelConfig as rechargeId.
        const std::string callBackInfo = SdkJson::Text(v, "extra");
        const std::string callBackUrl = SdkJson::Text(v, "tCallBackUrl");
        const std::string rechargeId = SdkJson::Text(v, "tChannelConfig");
        const std::string itemName = SdkJson::Has(v, "tName") ? SdkJson::Text(v, "tName") : std::string();
        androidSdkBridge.Pay(rechargeId, price, itemName, 1, callBackInfo, callBackUrl, extraStr);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("pay order reply failed, no payment: ") + e.what());
    }
}

// Nothing here filters repeats, so call it once for each completed purchase; a second call counts
// the revenue again in both services.
void SdkBridge::PaySuccessLog(float price, const std::string& currency) {
    FBSdkBridge::Instance()->FBLogPurchases(price, currency);
    Attribution::TrackEvent("af_purchase", {{"af_revenue", eng::NativeArg(price)}, {"af_currency", currency}});
}

// ---- role reports -----------------------------------------------------------------------------------

void SdkBridge::SetRoleData(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                            const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                            const std::string& extraData) {
    SdkBridge* f = Instance();
    QvSDKData& d = QvSDKData::Instance();
    // Stored first because later calls depend on it: OpenFiveStar sends gameUserId and serverId
    // without asking the game again. Login must have finished before this, as the requests below
    // carry the account id from its reply.
    d.gameUserId = userid;
    d.userNickName = userNickName;
    d.serverId = serverId;
    d.serverName = serverName;
    QvHttpRequest* http = QvHttpRequest::Instance();
    // These two requests bring answers back: the first refreshes the Facebook share state, the
    // second the rating state. The role-enter report after them has no reply handler.
    http->QvFBInit(d.mQvAccountId, userid, serverId, [](const std::string& s) { SdkBridge::Instance()->OnQvFBInitCallBack(s); });
    http->QvFiveStarInfo(d.mQvAccountId, userid, serverId,
                         [](const std::string& s) { SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(s); });
    http->QvSDKRoleEnter(d.mQvAccountId, serverId, userNickName, userLv, userid);
    FBSdkBridge::Instance()->FBLogLogin(d.mQvAccountId, userid);
    if (d.IsUseAttribution()) {
        // The user id is set before the event so that af_login is counted for this user. Account
        // "12" with role "34" gives "12_34", which keeps equal role ids of different accounts
        // apart.
        Attribution::SetCustomerUserId(d.mQvAccountId + "_" + userid);
        Attribution::TrackEvent("af_login");
    }
    f->androidSdkBridge.SetRoleData(userid, userNickName, userLv, vipLv, serverId, serverName, extraData);
}

void SdkBridge::CreateRole(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                           const std::string& serverId, const std::string& serverName, const std::string& extraData) {
    // Only the platform's SDK hears of a new role here; no request goes to the SDK server.
    Instance()->androidSdkBridge.CreateRole(userid, userNickName, userLv, serverId, serverName, extraData);
}

void SdkBridge::UserLvUp(const std::string& userid, const std::string& userNickName, const std::string& userLv,
                         const std::string& vipLv, const std::string& serverId, const std::string& serverName,
                         const std::string& extraData) {
    // Facebook and attribution get only multiples of ten: "20" is reported, "25" is not, and text
    // that is no number is skipped. The server and the platform below are told of every level.
    if (std::optional<int32_t> level = eng::ParseInt(userLv); level && *level % 10 == 0) {
        FBSdkBridge::Instance()->FBLogLevelUp(*level);
        if (QvSDKData::Instance().IsUseAttribution()) Attribution::TrackEvent("af_level_achieved", {{"af_level", userLv}});
    }
    QvHttpRequest::Instance()->QvSDKRoleLvUp(userLv, userid);
    Instance()->androidSdkBridge.UserLvUp(userid, userNickName, userLv, vipLv, serverId, serverName, extraData);
}

void SdkBridge::OnQvFBInitCallBack(const std::string& info) {
    SDKLog::Log("OnQvFBInitCallBack " + info);
    // The data must be loaded first, since OnFBShareInfoChanged below builds the game's text from
    // it.
    QvSDKData::Instance().LoadFBData(info);
    QvAccountManager::Instance()->ReFreshFB();
    OnFBShareInfoChanged();
}

// ---- rating and Facebook share state ----------------------------------------------------------------

void SdkBridge::OpenFiveStar() {
    QvSDKData& d = QvSDKData::Instance();
    // Opens the same address as OpenUpdateUrl, which comes from the init reply, so the SDK must
    // have been initialised.
    SdkPlatform::OpenURL(d.tUpdateUrl);
    // The reply goes to the same handler as the query made in SetRoleData, so the game learns of
    // the changed rating state in the same way.
    QvHttpRequest::Instance()->QvFiveStarOpen(
        d.mQvAccountId, d.gameUserId, d.serverId,
        [](const std::string& s) { SdkBridge::Instance()->OnQvFiveStarInfoInitCallBack(s); });
}

void SdkBridge::OnQvFiveStarInfoInitCallBack(const std::string& info) { OnFiveStarInfoChanged(info); }

void SdkBridge::OnFiveStarInfoChanged(const std::string& info) {
    std::optional<Value> v = SdkJson::TryParse(info);
    if (!v) {
        eng::Log::Error("OnFiveStarInfoChanged error : reply is not JSON");
        return;
    }
    // Has is asked before Text so that a reply without errCode is logged like a refused one. Only
    // a reply with errCode "0" reaches the game, and it is passed on unchanged.
    if (!SdkJson::Has(*v, "errCode") || SdkJson::Text(*v, "errCode") != "0") {
        eng::Log::Error("OnFiveStarInfoChanged error :" + info);
        return;
    }
    if (IQvSDKCallBack* cb = CallBack()) cb->OnFiveStarInfoChangedCallBack(info);
}

void SdkBridge::OnFBShareInfoChanged() {
    SdkBridge* f = Instance();
    const std::shared_ptr<QvFBData>& data = QvSDKData::Instance().mQvFBData;
    // Before the first Facebook information there is nothing to show.
    const int32_t isNeedShow = data ? data->tIsNeedShow : 0;
    const int32_t tips = data ? data->GetTipsNum() : 0;
    // Joined by hand, which is sound because both values are integers and need no escaping. With 1
    // and 3 the game receives {"isNeedShow":1,"tipsNum":3}.
    const std::string text = "{\"isNeedShow\":" + std::to_string(isNeedShow) + ",\"tipsNum\":" + std::to_string(tips) + "}";
    if (IQvSDKCallBack* cb = f->CallBack()) cb->OnFBShareInfoChangedCallBack(text);
}

// ---- pages, web view, mask ----------------------------------------------------------------------------

namespace {
// Percent-encodes byte by byte, keeping only letters, digits and - _ . ~ as they are. "A b"
// becomes "A%20b", and a UTF-8 é, two bytes long, becomes "%C3%A9".
std::string Escape(const std::string& s) {
    std::string out;
    // The unsigned type matters: a signed char above 127 would be negative and print as more than
    // two hex digits.
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
} // namespace

std::string SdkBridge::BugReportAddress(const std::string& tUserId, const std::string& tServerId,
                                        const std::string& tNickName) {
    QvSDKData& d = QvSDKData::Instance();
    // The values are left raw here and escaped once in the loop below; escaping them here too
    // would turn "%20" into "%2520". The language is the resolved one, so a setting of
    // SystemDefault is sent as the device's language and not as 0.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"tAccountId", d.mQvAccountId},
        {"tUserId", tUserId},
        {"tServerId", tServerId},
        {"tNickName", tNickName},
        {"tKey", GetSDKKey()},
        {"tLanguageEnum", std::to_string(GetLanguage())},
        {"tChannel", std::to_string(GetSDKChanel())},
        {"tDeviceId", GetDeviceUniqueIdentifier()},
        {"tVersionId", GetVersionName().value_or("")},
        {"tPacketName", GetPackageName()},
        {"tDeviceMode", SdkPlatform::deviceModel},
        {"tOperatingSystem", SdkPlatform::OperatingSystem()},
        {"tGraphicsDeviceName", SdkPlatform::graphicsDeviceName}};
    // The question mark is added here, so bugReportUrl must not carry a query of its own.
    std::string url = d.bugReportUrl + "?";
    // Only the first pair goes without "&", giving for example "tUserId=7&tServerId=2".
    for (size_t i = 0; i < pairs.size(); ++i)
        url += (i ? "&" : "") + eng::Format("{0}={1}", Escape(pairs[i].first), Escape(pairs[i].second));
    return url;
}

void SdkBridge::QvSDKBugReport(const std::string& tUserId, const std::string& tServerId, const std::string& tNickName) {
    SdkPlatform::OpenURL(BugReportAddress(tUserId, tServerId, tNickName));
}

void SdkBridge::ShowFB() { QvAccountManager::Instance()->ShowFBShare(); }

void SdkBridge::OpenUpdateUrl() { SdkPlatform::OpenURL(QvSDKData::Instance().tUpdateUrl); }

void SdkBridge::ShowUserCenter(const std::string& info) { Instance()->androidSdkBridge.ShowUserCenter(info); }

void SdkBridge::SetExtraData(const std::string& info) { Instance()->androidSdkBridge.SetExtraData(info); }

void SdkBridge::ShowWebView(const std::string& url, float x, float y, float width, float height,
                            std::function<void()> onViewClosed) {
    SdkBridge* f = Instance();
    // Stored before the view opens, so that a close message finds it. Only one action is held:
    // opening a second view first replaces the earlier action, which then does not run.
    f->onWebViewClosed = std::move(onViewClosed);
    f->androidSdkBridge.ShowWebView(url, x, y, width, height);
}

// Does not run the stored action; that happens when the platform's OnWebViewClosed message
// arrives.
void SdkBridge::CloseWebView() { Instance()->androidSdkBridge.CloseWebView(); }

// Becomes true as soon as the channel reports success, which is before the server's reply has
// brought the account id.
bool SdkBridge::IsLogin() { return Instance()->isLogin; }

// The id given by the SDK server in its login reply, whereas SDKUserID gives the user id reported
// by the login channel.
std::string SdkBridge::QvAccountID() { return QvSDKData::Instance().mQvAccountId; }

std::string SdkBridge::SDKUserID() { return QvSDKData::Instance().chanelUserId; }

void SdkBridge::ShowMask() {
    // Mask() is null if Init got no mask or the mask's component was destroyed, and the call then
    // does nothing.
    if (IQvSDKClickMask* m = Instance()->Mask()) m->ShowClickMask();
}

void SdkBridge::HideMask() {
    if (IQvSDKClickMask* m = Instance()->Mask()) m->HideClickMask();
}

} // namespace Devozaz
