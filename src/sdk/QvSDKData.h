#pragma once
// QvSDKData: the account SDK's process-wide state: its packaged configuration, the SDK server's
// endpoint names and base address, what the initialisation reply said, the account, role and server
// in play, the SDK language, the Facebook share and invitation data, and the account history (the
// last five accounts that logged in on this device, under "AccountHistory" in the settings store;
// their passwords only in the credential store, one item per account id).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/sdk/SdkTypes.h"

// The SDK application key: exactly 32 lower-case hexadecimal characters, chosen when the
// application is packaged.
#ifndef DEVOZAZ_SDK_KEY
#define DEVOZAZ_SDK_KEY "3f6c1e0a9b7d4c2e8a5f0b1d2c3e4f5a"
#endif

namespace Devozaz {

// The packaged configuration asset "sdkConfig" (sdkConfig.json in the package). The key is never
// in the asset: it is the build's setting.
struct SDKConfig {
    static constexpr std::string_view BaseUrlPath = "/sdkServer/src/GetSdkBaseUrl.php";
    // The build's SDK server (the build setting DEVOZAZ_SDK_HOST); empty when the build names
    // none, and then the package's sdkConfig.json must, or the SDK stays offline.
    std::string sdkBaseUrl = BuildBaseUrl();
    MyRuntimePlatform testRuntimePlatform = MyRuntimePlatform::Base;
    SDKChanelEnum sdkChanel = SDKChanelEnum::QvSDK;
    PaySDKChanelEnum paySDKChanelEnum = PaySDKChanelEnum::Default;
    std::string key = DEVOZAZ_SDK_KEY;
    std::string versionNamePC = "1.0.0";
    std::string packageNamePC = "com.varnok.qoro";

    static constexpr std::string_view AssetName = "sdkConfig.json";
    static std::string BuildBaseUrl();
    // The asset from the package; the constructed values where it is missing or a member is unusable
    // (logged).
    static SDKConfig Load();
};

// One account of the history.
struct AccountInfo {
    std::string accountName;
    std::string pwd; // in memory only; stored empty, kept in the credential store
    int32_t timestamp = 0;
    bool isBind = false;
    std::string accountId;
    std::string time; // local date of the entry's first creation on this device, "yyyy/MM/dd"
    bool isFacebookLogin = false;

    AccountInfo() = default;
    // Takes today's local date.
    AccountInfo(std::string accountId, std::string account, std::string pwd, bool isBind, bool isFacebookLogin);

    // The guest bind reminder is due: 3, 7, 15 or 30 days after the entry's date.
    bool IsNeedBind() const;
};

struct FbShareData {
    std::string tShareUrl;
    std::string tPictureUrl;
    std::string tMailRewardId;
    int32_t tShareNum = 0;
    int32_t tIsGetReward = 0;
};

struct FBInviteData {
    std::string tId;
    std::string tTitle;
    std::string tDesc;
    int32_t isGetReward = 0;
};

struct QvFBData {
    int32_t tIsNeedShow = 0;
    int32_t inviteNum = 0;
    int32_t tMaxInvateNum = 0;
    std::string tInviteMsg;
    FbShareData fbShowData;
    std::vector<FBInviteData> fbInviteDataList;

    int32_t GetTipsNum() const { return CanShareRewardNum() + RequestCanGetRewardNum(); }
    int32_t CanShareRewardNum() const { return fbShowData.tIsGetReward == 0 ? 1 : 0; }
    int32_t RequestCanGetRewardNum() const;
};

struct RechargeInfo {
    int32_t tStageId = 0;
    std::string tRechargeId;
    std::string tName;
    RechargeInfo(int32_t stageId, std::string rechargeId, std::string name)
        : tStageId(stageId), tRechargeId(std::move(rechargeId)), tName(std::move(name)) {}
};

struct FiveStarInfo {};

class QvPlayerPref {
public:
    static constexpr std::string_view ACCOUNTINFO = "AccountHistory";
    // The credential-store service under which the history's passwords are kept, one per account id.
    static constexpr std::string_view CREDENTIAL_SERVICE = "QvSDK.AccountHistory";

    static std::string GetAccountInfo();
    static void SetAccountInfo(const std::string& text);
};

class QvSDKData {
public:
    static constexpr std::string_view LOGIN = "Login.php";
    static constexpr std::string_view BIND = "Bind.php";
    static constexpr std::string_view QUICKLOGIN = "QuickLogin.php";
    static constexpr std::string_view REGISTER = "Login.php";
    static constexpr std::string_view INIT = "Init.php";
    static constexpr std::string_view FBINIT = "FBInfo.php";
    static constexpr std::string_view FBSHARE = "FBShare.php";
    static constexpr std::string_view FBINVITE = "FBInvite.php";
    static constexpr std::string_view PAYREQ = "PayReq.php";
    static constexpr std::string_view ROLEENTER = "RoleEnter.php";
    static constexpr std::string_view ROLELVUP = "RoleLvUp.php";
    static constexpr std::string_view SDKBASEURL = "GetSdkBaseUrl.php";
    static constexpr std::string_view CHANGEPWD = "ChangePwd.php";
    static constexpr std::string_view FIVESTARINFO = "FiveStarInfo.php";
    static constexpr std::string_view FIVESTAROPEN = "FiveStarOpen.php";
    static constexpr size_t MaxHistory = 5;

    static inline std::string loginUrl;

    static QvSDKData& Instance();
    // Forgets the instance and the base address (tests; the next Instance loads the asset again).
    static void Reset();

    SDKConfig config;
    bool isNeedTipsGetReward = false;
    SDKLanguageEnum tLanguageEnum = SDKLanguageEnum::ChineseSimplified;
    std::vector<std::shared_ptr<AccountInfo>> mRecentAccountInfoList;
    // None until the first Facebook information reply with "errCode" "0".
    std::shared_ptr<QvFBData> mQvFBData;
    std::string bugReportUrl;
    std::string chanelUserId;
    std::string mQvAccountId;
    std::string gameUserId;
    std::string serverId;
    std::string serverName;
    std::string userNickName;
    std::string attributionKey;
    std::string attributionAppId;
    std::string subChannelId = "0";
    std::string tUpdateUrl;
    std::string tUpdateDesc;
    bool tIsForceUpdate = false;
    bool tIsNeedUpdate = false;
    std::string tUpdateTitle;
    std::map<int32_t, RechargeInfo> rechargeInfos;

    std::string GetInitURL() const { return loginUrl + std::string(INIT); }
    std::string GetLoginURL() const { return loginUrl + std::string(LOGIN); }
    std::string GetRegisterURL() const { return loginUrl + std::string(REGISTER); }
    std::string GetBindURL() const { return loginUrl + std::string(BIND); }
    std::string GetQuickLoginURL() const { return loginUrl + std::string(QUICKLOGIN); }
    std::string GetChangePwdURL() const { return loginUrl + std::string(CHANGEPWD); }
    std::string GetFBInitURL() const { return loginUrl + std::string(FBINIT); }
    std::string GetFBShareURL() const { return loginUrl + std::string(FBSHARE); }
    std::string GetFBInviteURL() const { return loginUrl + std::string(FBINVITE); }
    std::string GetQvPayReqURL() const { return loginUrl + std::string(PAYREQ); }
    std::string GetQvRoleEnterURL() const { return loginUrl + std::string(ROLEENTER); }
    std::string GetQvRoleLvUpURL() const { return loginUrl + std::string(ROLELVUP); }
    std::string GetFiveStarInfoURL() const { return loginUrl + std::string(FIVESTARINFO); }
    std::string GetFiveStarOpenURL() const { return loginUrl + std::string(FIVESTAROPEN); }

    static void SetLoginUrl(const std::string& url) { loginUrl = url; }

    // The initialisation reply: update prompt, attribution key and id, bug-report address; then the
    // history is read from the settings store, whatever the reply.
    void OnInit(const std::string& info);
    void LoadSavedData() { ReadHistory(QvPlayerPref::GetAccountInfo()); }
    void ReadHistory(const std::string& info);
    // Puts entry first (replacing any entry of its account id), keeps five, saves.
    void WriteHistory(const std::shared_ptr<AccountInfo>& entry);
    void DeleteHistory(const AccountInfo& entry);
    // A changed password becomes the remembered one of the bound account of that name; saved.
    void UpdatePassword(const std::string& accountName, const std::string& newPwd);

    bool IsUseAttribution() const { return !attributionKey.empty(); }
    bool IsFBLogin() const { return !mRecentAccountInfoList.empty() && mRecentAccountInfoList.front()->isFacebookLogin; }

    // Facebook replies. Each reads the whole reply before it changes anything, so a refused or
    // incomplete reply leaves the data as it was; the failure (SdkJson::Error) reaches the caller.
    void LoadFBData(const std::string& json);
    void RefreshFBShareData(const std::string& json);
    void RereshFBInviteData(const std::string& json);

private:
    QvSDKData();
    // Stores every entry's password in the credential store and the list, without passwords, under
    // "AccountHistory".
    void SaveHistory();
    void ApplyRemindRule(const std::string& json);
    static inline std::unique_ptr<QvSDKData> instance;
};

} // namespace Devozaz
