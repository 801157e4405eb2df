#pragma once
// AppStorePurchase: the data of an App Store purchase and a receipt check against a server page,
// standing ready for an iOS build; nothing in this build calls it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

// Host of the maker's development pages (the receipt check), chosen when the application is packaged.
#ifndef DEVOZAZ_SDK_DEV_HOST
#define DEVOZAZ_SDK_DEV_HOST "http://127.0.0.1:8090"
#endif

namespace eng::net {
class HttpSession;
}

namespace Devozaz {

struct AppPurchaseInfo {
    std::string productId;
    std::string transaction;
    std::string orderStr;
    std::string userId;
    std::string platId;
    std::string userName;
    std::string serverName;
    std::string payUrl;
    std::string orderPrice;
};

class AppStorePurchase : public eng::Component {
public:
    static AppStorePurchase* Instance();

    std::string mOrderStr;
    std::string productId;
    std::string mOrderPrice;
    AppPurchaseInfo purchaseInfo;
    std::string payCallURL = DEVOZAZ_SDK_DEV_HOST "/php-sdk/doc/example.php?receipt={0}&orderstr={1}";

    void Init() {}
    void Purchase(const std::string& sku, const std::string& orderStr, float price, const std::string& payUrl);
    // The store's answer by name; nothing to do in this build.
    void OnPurchaseCallBack(const std::string&) {}
    // Requests str and logs the answer or the error.
    eng::Routine getVerify(std::string str);
    // Downloads str, blocking the caller, and returns the body (empty on failure).
    static std::string executeHttpGet(const std::string& str);

    void OnMessage(std::string_view name, const std::any& arg) override;
    ~AppStorePurchase() override;

private:
    static inline eng::Ref<AppStorePurchase> instance;
    std::unique_ptr<eng::net::HttpSession> http;
};

} // namespace Devozaz
