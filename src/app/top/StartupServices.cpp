#include "src/app/top/StartupServices.h"

#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/app/InputControl.h"
#include "src/app/UIManager.h"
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
}

} // namespace Devozaz
