#include "src/net/NetWorkManager.h"

#include <string>

#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/Services.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

int32_t DisConnectText(int32_t type) {
    switch (type) {
    case NetWorkManager::DisConnectLost: return -20144;
    case NetWorkManager::DisConnectServerClose: return -20161;
    case NetWorkManager::DisConnectTimeGap: return -20162;
    default: return 0;
    }
}

} // namespace

void NetWorkManager::Init() { AddEvent(SM_SERVER_CLOSE, eng::Handler(this, &NetWorkManager::Net30003_CallBack), true); }

bool NetWorkManager::IsConnected() const { return false; }

void NetWorkManager::Net30003_CallBack(const eng::Objs&) { DisConnect(DisConnectServerClose); }

void NetWorkManager::DisConnect(int32_t type) {
    disConnectLog.push_back(type);
    Debuger::Log("DisConnect " + std::to_string(type));
    ClearEvent();
    NetData::Connected = false;
    if (Services().closeConnectingViews) Services().closeConnectingViews();

    const int32_t text = DisConnectText(type);
    if (text == 0 || isShowDisConnect) return;
    isShowDisConnect = true;
    eng::Ref<NetWorkManager> self(this);
    auto confirm = [self, type] {
        NetWorkManager* net = self.Get();
        if (net) net->isShowDisConnect = false;
        if (type == DisConnectLost) {
            if (Services().reconnect)
                Services().reconnect();
            else
                Debuger::LogError("reconnect is not available");
            return;
        }
        if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Login);
    };
    if (Services().showDisconnectBox)
        Services().showDisconnectBox(text, confirm);
    else
        Debuger::Log("disconnect box " + std::to_string(text));
}

} // namespace Devozaz
