#include "src/sdk/SdkBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "engine/util/Text.h"

namespace Devozaz {

std::optional<std::string> SdkBridge::GetVersionName() {
    return eng::NativeBridge::Current().CallStatic(ActivityClass, "GetVersionName");
}

std::string SdkBridge::GetPackageName() {
    return eng::NativeBridge::Current().CallStatic(ActivityClass, "GetPackageName").value_or("");
}

int32_t SdkBridge::GetSDKChanel() {
    std::optional<std::string> meta = eng::NativeBridge::Current().Call(ActivityClass, "GetMetaData", {"QvSdkChanel"});
    if (!meta || meta->empty()) return DEVOZAZ_SDK_CHANEL;
    if (std::optional<int32_t> channel = eng::ParseInt(eng::Trim(*meta))) return *channel;
    eng::Log::Error("QvSdkChanel is not a number: \"" + meta->substr(0, 40) + "\"");
    return DEVOZAZ_SDK_CHANEL;
}

void SdkBridge::Init(IQvSDKCallBack* callback, bool debug, int32_t language) {
    eng::NativeBridge::Current().Call(ActivityClass, "Init", {eng::NativeArg(debug), eng::NativeArg(language)});
    // The SDK's own start (its server's initialisation reply) answers on a later frame; until the
    // SDK is built, that answer is the configured one.
    pending = callback;
}

void SdkBridge::Poll() {
    IQvSDKCallBack* callback = pending;
    if (!callback) return;
    pending = nullptr;
    const SdkUpdatePrompt prompt = initAnswer;
    callback->OnInitCallBack(initInfo);
    callback->ShowUpdate(prompt.tUpdateUrl, prompt.tUpdateDesc, prompt.tIsForceUpdate, prompt.tIsNeedUpdate,
                         prompt.tUpdateTitle);
}

void SdkBridge::Forget(IQvSDKCallBack* callback) {
    if (pending == callback) pending = nullptr;
}

} // namespace Devozaz
