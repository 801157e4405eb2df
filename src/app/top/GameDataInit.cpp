// GameData::Init asks the account SDK's bridge for the package version, so it is part of the
// client's assembly rather than of the base that every subsystem links.
#include "src/app/GameData.h"

#include "src/app/Debuger.h"
#include "src/config/ValueTool.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

void GameData::Init() {
    // The start-up road turns the package version into a cache version number; a missing, empty
    // or malformed name would stop it, so such an answer keeps the build's own version.
    std::optional<std::string> name = SdkBridge::GetVersionName();
    bool usable = false;
    if (name && !name->empty()) {
        try {
            ValueTool::GetCacheVersion(*name);
            usable = true;
        } catch (const ValueToolError&) {
        }
    }
    if (usable) {
        VERSION_PACKAGE = *name;
    } else {
        VERSION_PACKAGE = DEVOZAZ_VERSION_PACKAGE;
        Debuger::Log("GetVersionName gave no usable version (" + (name ? "\"" + *name + "\"" : std::string("none")) +
                          "); using " + VERSION_PACKAGE);
    }
    platformType = 1;
}

} // namespace Devozaz
