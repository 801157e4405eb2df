#pragma once
// IosSdkBridge: the Android bridge's operations for an iOS build. This build routes every platform
// operation to Android; the facade makes one of these and never calls it.
#include <cstdint>
#include <string>

namespace Devozaz {

class IosSdkBridge {
public:
    bool IsLogin(const std::string&) { return false; }
    std::string UserId(const std::string&) { return {}; }
    std::string GetVersionName() { return {}; }
    std::string GetVersionCode() { return {}; }
    std::string GetInfoValue(const std::string&) { return {}; }

    void Init(const std::string&) {}
    void Login(const std::string&) {}
    void Logout(const std::string&) {}
    void Exit(const std::string&) {}
    void Pay(const std::string&, float, const std::string&, int32_t, const std::string&, const std::string&,
             const std::string&) {}
    void SetRoleData(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, const std::string&, const std::string&) {}
    void CreateRole(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) {}
    void UserLvUp(const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&, const std::string&, const std::string&) {}
    void SetExtraData(const std::string&) {}
    void ShowUserCenter(const std::string&) {}
    void ShowWebView(const std::string&, float, float, float, float) {}
    void CloseWebView() {}
    void TrackEvent(const std::string&, const std::string&) {}
};

} // namespace Devozaz
