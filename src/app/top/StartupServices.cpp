#include "src/app/top/StartupServices.h"

#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/InputControl.h"
#include "src/app/UIManager.h"
#include "src/data/DataServices.h"
#include "src/data/UserDataManager.h"
#include "src/net/MessageControl.h"

namespace Devozaz {

void InstallGameServices() {
    InstallWindowServices();
    InstallBeltServices();
    UIHook().createControllers = [] {
        if (GameControl* root = GameControl::instance(); root && !MessageControl::instance())
            MessageControl::Create(*root->gameObject());
        UserDataManager::Instance().InitNetwork();
    };
    DataHooks().hasInputControl = [] { return InputControl::instance != nullptr; };
    DataHooks().createPlayer = [] {
        if (InputControl::instance) InputControl::instance->CreatePlayer();
    };
}

} // namespace Devozaz
