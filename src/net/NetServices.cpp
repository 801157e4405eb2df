#include "src/net/NetServices.h"

#include "src/app/UIManager.h"
#include "src/data/DataServices.h"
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
    DataHooks().getReceive = []() -> std::shared_ptr<ReceiveParse> {
        NetWorkManager* net = NetWorkManager::existing();
        return net ? net->GetReceive() : nullptr;
    };
    DataHooks().sendMsg = [](const std::string& info) { SendPackage::SendMsg(info); };
    DataHooks().clearAllPool = [](bool runCompletion) {
        if (NetWorkManager* net = NetWorkManager::existing())
            net->ClearAllPool(runCompletion);
    };
    RegisterConnectPanelTemplate();
}

} // namespace Devozaz
