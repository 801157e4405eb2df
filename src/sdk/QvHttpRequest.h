#pragma once
// QvHttpRequest: the client of the maker's SDK server. Every exchange is one POST of a URL-encoded
// form answered by one JSON text; each request hands the reply text, or the transport's error text,
// to its caller's callback and decides nothing itself. A request runs as a routine on this component
// (on the facade's object): the loading layer and the log line at once, then frame by frame until the
// exchange ends, then the callback, then the loading layer is hidden whatever the callback did.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/HttpPump.h"
#include "engine/time/Routine.h"

namespace Devozaz {

using SdkCallback = std::function<void(const std::string&)>;

class QvHttpRequest : public eng::Component {
public:
    // The component; added to the facade's object when there is none.
    static QvHttpRequest* Instance();

    // The fields every request carries, in this order: "tKey", "tLanguageEnum", "tChannel",
    // "tDeviceId", "tVersionId", "tPacketName", "tSystemPlat", "tDeviceMode", "tOperatingSystem",
    // "tGraphicsDeviceName".
    static void AddCommonInfo(eng::net::HttpForm& form);
    // Milliseconds since 1970 as the pay order's "tTime".
    static std::string GetTimeStamp();
    // The log form of a request: url?name=value&..., unescaped, secrets masked.
    static std::string LogForm(const std::string& url, const eng::net::HttpForm& fields);

    void QvSDKGetLoginURL(SdkCallback success, SdkCallback error);
    void QvSDKInit(SdkCallback success, SdkCallback error);
    // loginType 1 account and password (also the facade's native login report), 2 registration,
    // 3 Facebook (account is then the Facebook login result; throws SdkJson::Error when it is no
    // JSON object with an "id", and nothing is sent).
    void QvSDKLogin(int32_t loginType, const std::string& account, std::optional<std::string> pwd,
                    std::optional<std::string> mail, std::optional<std::string> session, SdkCallback success);
    void QvSDKQuickLogin(SdkCallback success, SdkCallback error);
    void QvSDKBind(const std::string& account, const std::string& pwd, const std::string& fbids, SdkCallback success,
                   const std::string& mail, SdkCallback error);
    void QvSDKChangePwd(const std::string& account, const std::string& srcPwd, const std::string& newPwd,
                        SdkCallback success);
    void QvPayReq(int32_t payChanel, const std::string& accountId, const std::string& tStageId,
                  const std::string& userId, const std::string& userNickName, const std::string& serverId,
                  const std::string& userLv, const std::string& tExtra1, SdkCallback success);
    void QvSDKRoleEnter(const std::string& tAccountId, const std::string& tServerId, const std::string& tName,
                        const std::string& tLv, const std::string& tUserId);
    void QvSDKRoleLvUp(const std::string& tLv, const std::string& tUserId);
    void QvFBInit(const std::string& accountId, const std::string& userId, const std::string& serverId,
                  SdkCallback success);
    void QvFiveStarInfo(const std::string& accountId, const std::string& userId, const std::string& serverId,
                        SdkCallback success);
    void QvFiveStarOpen(const std::string& accountId, const std::string& userId, const std::string& serverId,
                        SdkCallback success);
    void QvFBShare(SdkCallback success);
    void QvFBInvite(const std::string& inviteFriends, SdkCallback success);

    // Runs the request routine on any address with the caller's own fields.
    void SendHttp(const std::string& url, eng::net::HttpForm args, bool isPost, bool isShowLoading,
                  SdkCallback success, SdkCallback error);

    // Exchanges in flight; the HTTP pump moves them on.
    size_t Pending() const { return http ? http->Pending() : 0; }

    ~QvHttpRequest() override;

protected:
    void OnDestroy() override;

private:
    eng::Routine Run(std::string url, eng::net::HttpForm fields, bool isPost, bool isShowLoading,
                     SdkCallback success, SdkCallback error);
    void Start(std::string url, eng::net::HttpForm fields, bool showLoading, SdkCallback success,
               SdkCallback error = {});
    static void AddRoleFields(eng::net::HttpForm& form, const std::string& accountId, const std::string& userId,
                              const std::string& serverId);

    std::unique_ptr<eng::net::HttpSession> http;
    static inline eng::Ref<QvHttpRequest> instance;
};

} // namespace Devozaz
