#include "src/guild/GameUIGrp_Meet.h"

#include "src/app/NotBuilt.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

eng::Handler& StoredCall() {
    static eng::Handler call;
    return call;
}

void Net24003_CallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(24003, eng::Handler(&Net24003_CallBack));
    eng::Handler call = StoredCall();
    StoredCall() = {};
    call({});
}

} // namespace

void GameUIGrp_Meet::GetMeetInfo(const eng::Handler& call) {
    NotBuilt("GameUIGrp_Meet.GetMeetInfo");
    StoredCall() = call;
    SendPackage(14003).Send(24003, eng::Handler(&Net24003_CallBack), true);
}

void GameUIGrp_Meet::CallBack_GetData(const eng::Objs&) { NotBuilt("GameUIGrp_Meet.CallBack_GetData"); }

void GameUIGrp_Meet::ButtonOpen() { NotBuilt("GameUIGrp_Meet.ButtonOpen"); }

} // namespace Devozaz
