#include "src/sdk/SdkStatics.h"

#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

// The bridges' `instance` handles read null once the world is reset, and
// SDKManagerAdapter::Current() is cleared by the adapter as it goes with its world.
void ResetSdkStatics() {
    QvSDKData::Reset();
    QvMutiLanguage::Reset();
    Attribution::Clear();
    SDKLog::isLog = true;
    SdkPlatform::quitRequests = 0;
    SdkPlatform::deviceModel = "Desktop";
    SdkPlatform::operatingSystemOverride.clear();
    SdkPlatform::graphicsDeviceName = "Headless";
    SdkPlatform::systemLanguageOverride.clear();
}

} // namespace Devozaz
