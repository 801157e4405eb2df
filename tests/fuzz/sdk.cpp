// The account SDK server's JSON replies as the SDK's data reads them (initialisation, the three
// Facebook replies), the stored account history, and the masking every logged reply goes through.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"

using namespace Devozaz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    SDKLog::isLog = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)MaskJsonMembers(text);
    QvSDKData& sdk = QvSDKData::Instance();
    sdk.OnInit(text);
    sdk.ReadHistory(text);
    for (void (QvSDKData::*reply)(const std::string&) :
         {&QvSDKData::LoadFBData, &QvSDKData::RefreshFBShareData, &QvSDKData::RereshFBInviteData}) {
        try {
            (sdk.*reply)(text);
        } catch (const std::exception&) {
            // A refused reply reaches its caller, which logs it.
        }
    }
    return 0;
}
