#include "src/sdk/SdkBridge.h"

#include "engine/platform/NativeBridge.h"

namespace Devozaz {

std::optional<std::string> SdkBridge::GetVersionName() {
    return eng::NativeBridge::Current().CallStatic(ActivityClass, "GetVersionName");
}

std::string SdkBridge::GetPackageName() {
    return eng::NativeBridge::Current().CallStatic(ActivityClass, "GetPackageName").value_or("");
}

void SdkBridge::Init(bool debug, int32_t language) {
    eng::NativeBridge::Current().Call(ActivityClass, "Init", {eng::NativeArg(debug), eng::NativeArg(language)});
}

} // namespace Devozaz
