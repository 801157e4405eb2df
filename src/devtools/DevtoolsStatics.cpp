/*
 * Puts the developer mark back to off and the version screen's two default paths back to their
 * macros.
 */
#include "src/devtools/DevtoolsStatics.h"

#include "src/devtools/DeveloperSwitch.h"
#include "src/devtools/VersionViewScreen.h"

namespace Devozaz {

void ResetDevtoolsStatics() {
    SetDeveloperProgram(false);
    VersionViewScreen::defaultSearchPath = DEVOZAZ_VERSION_SEARCH_PATH;
    VersionViewScreen::defaultCRCPath = DEVOZAZ_CRC_PATH;
}

} // namespace Devozaz
