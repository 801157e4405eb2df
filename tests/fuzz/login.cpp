// The login server's replies as the login window reads them: the login reply with its server
// list, whose server time sets the clock's offset and whose addresses are split for connecting,
// and the register and bind reply.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "src/app/TimeManager.h"
#include "src/login/LoginData.h"

using namespace Devozaz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const LoginData login = LoginData::FromJson(text);
        TimeManager::SetGapTime(login.serverTime);
        (void)TimeManager::GetEpochSyn();
        for (const auto& server : login.data) {
            std::string host;
            int32_t port = 0;
            server->SplitUrl(host, port);
        }
    } catch (const LoginReplyError&) {
    }
    try {
        (void)RegisterData::FromJson(text);
    } catch (const LoginReplyError&) {
    }
    return 0;
}
