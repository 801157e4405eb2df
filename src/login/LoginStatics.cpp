/*
 * Clears static state that outlives the login windows, from the outstanding post to the role list
 * manager.
 */
#include "src/login/LoginStatics.h"

#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/LoginHttp.h"
#include "src/login/RoleListManager.h"

namespace Devozaz {

void ResetLoginStatics() {
    LoginHttp::Reset();
    GameUILogin::saveServer.reset();
    GameUIRoleList::CREATE_MAX = 0;
    RoleListManager::Instance() = RoleListManager{};
}

} // namespace Devozaz
