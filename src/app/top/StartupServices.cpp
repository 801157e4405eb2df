/*
 * Passes the start-up call on to InstallBeltServices and adds nothing.
 */
#include "src/app/top/StartupServices.h"

#include "src/app/DevozazTools.h"

namespace Devozaz {

void InstallGameServices() {
    InstallBeltServices();
}

} // namespace Devozaz
