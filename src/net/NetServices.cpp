/*
 * Assigns captureless lambdas to the UI hooks, so the manager is looked up at each call and a
 * missing one reads as not connected.
 */
#include "src/net/NetServices.h"

#include "src/app/UIManager.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void InstallNetServices() {
    UIHook().send = [](SendPackage& package) { package.Send(); };
    UIHook().isConnected = [] {
        NetWorkManager* net = NetWorkManager::existing();
        return net && net->IsConnected();
    };
    RegisterConnectPanelTemplate();
}

} // namespace Devozaz
