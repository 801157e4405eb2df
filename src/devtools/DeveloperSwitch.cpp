/*
 * Decides whether a developer tool may run. The developer program's mark is tested first and skips
 * both the build check and the configuration; otherwise the build is checked before the
 * configuration is fetched.
 */
#include "src/devtools/DeveloperSwitch.h"

#include <string>

#include "engine/core/Log.h"
#include "src/config/Config.h"

#ifndef DEVOZAZ_DEVELOPER_TOOLS
#define DEVOZAZ_DEVELOPER_TOOLS 0
#endif

namespace Devozaz {

namespace {
bool developerProgram = false;
}

bool DeveloperToolsBuilt() { return DEVOZAZ_DEVELOPER_TOOLS != 0; }

void SetDeveloperProgram(bool on) { developerProgram = on; }

bool DeveloperToolsAllowed(bool built, const Config* config) {
    // The null test must precede the calls on config, and a test flag that is merely defaulted
    // fails at testStated.
    return built && config && config->testStated() && config->isTest();
}

bool DeveloperToolsOn(std::string_view tool) {
    if (developerProgram) return true;
    if (!DeveloperToolsBuilt()) {
        eng::Log::Error(std::string(tool) + ": this build has no developer tools");
        return false;
    }
    if (DeveloperToolsAllowed(true, &Config::Instance())) return true;
    eng::Log::Error(std::string(tool) + ": developer tools are off: the package's Config.txt does not make this a test build");
    return false;
}

} // namespace Devozaz
