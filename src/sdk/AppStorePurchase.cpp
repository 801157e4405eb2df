#include "src/sdk/AppStorePurchase.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/platform/NativeBridge.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

AppStorePurchase* AppStorePurchase::Instance() {
    if (AppStorePurchase* live = instance.Get()) return live;
    eng::Ref<eng::GameObject> go = eng::GameObject::Create("AppStorePurchase");
    eng::Object::DontDestroyOnLoad(go);
    AppStorePurchase* p = go->AddComponent<AppStorePurchase>();
    instance = eng::Ref<AppStorePurchase>(p);
    return p;
}

AppStorePurchase::~AppStorePurchase() = default;

void AppStorePurchase::Purchase(const std::string& sku, const std::string& orderStr, float price,
                                const std::string& payUrl) {
    mOrderStr = orderStr;
    productId = sku;
    purchaseInfo = AppPurchaseInfo{};
    purchaseInfo.orderStr = orderStr;
    purchaseInfo.productId = sku;
    purchaseInfo.platId = SdkBridge::SDKUserID();
    purchaseInfo.orderPrice = eng::NativeArg(price);
    purchaseInfo.payUrl = payUrl;
    payCallURL = payUrl;
    eng::Log::Info("Purchase order str :" + orderStr);
    eng::Log::Info("app id" + sku);
}

void AppStorePurchase::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnPurchaseCallBack") return;
    if (const std::string* text = std::any_cast<std::string>(&arg)) OnPurchaseCallBack(*text);
}

eng::Routine AppStorePurchase::getVerify(std::string str) {
    eng::Log::Info(" getVerify : " + str);
    if (!http) http = std::make_unique<eng::net::HttpSession>();
    std::shared_ptr<eng::net::HttpRequest> request = http->Get(str);
    eng::net::HttpRequest* r = request.get();
    co_await eng::WaitUntil([r] { return r->IsDone(); });
    if (request->Succeeded())
        eng::Log::Info("verify result :" + request->Text());
    else
        eng::Log::Error("verify error : " + request->Error());
}

std::string AppStorePurchase::executeHttpGet(const std::string& str) {
    eng::net::HttpSession client;
    std::shared_ptr<eng::net::HttpRequest> request = client.Get(str);
    while (!request->IsDone()) eng::net::HttpPump::Poll(std::chrono::milliseconds(50));
    return request->Succeeded() ? request->Text() : std::string();
}

} // namespace Devozaz
