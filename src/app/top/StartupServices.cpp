#include "src/app/top/StartupServices.h"

#include "src/app/DevozazTools.h"
#include "src/app/InputControl.h"
#include "src/app/UIManager.h"
#include "src/data/DataServices.h"

namespace Devozaz {

void InstallGameServices() {
    InstallBeltServices();
    DataHooks().hasInputControl = [] { return InputControl::instance != nullptr; };
    DataHooks().createPlayer = [] {
        if (InputControl::instance) InputControl::instance->CreatePlayer();
    };
}

} // namespace Devozaz
