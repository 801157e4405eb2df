#include "src/devtools/DeveloperSwitch.h"

#include <string>

#include "engine/core/Log.h"
#include "src/config/Config.h"

namespace Devozaz {

bool DeveloperToolsOn(std::string_view tool) {
    if (Config::Instance().isTest())
        return true;
    eng::Log::Error(std::string(tool) + ": developer tools are off in this build");
    return false;
}

} // namespace Devozaz
