#pragma once
// SDKManager: the account SDK's game-side manager. For now its start and the analytics set-up;
// the SDK's callbacks, update prompt and exit road come with the SDK.
#include <string>
#include <string_view>

#include "src/app/ManagerBase.h"

namespace Devozaz {

class SDKManager : public ManagerBase<SDKManager> {
public:
    // Starts the SDK with the build's test flag as debug switch and the configured language.
    void Init() override;
    // Logs "SetType " + channel and starts the game-analytics service on that channel.
    void SetType(std::string_view channel);
    // Nothing; reaching the manager creates it.
    void AskType() {}
};

} // namespace Devozaz
