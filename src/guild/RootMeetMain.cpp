#include "src/guild/RootMeetMain.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/guild/GuildArenaPanel.h"
#include "src/guild/MeetManager.h"
#include "src/guild/MeetPet.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void RootMeetMain::ButtonOpen() {
    NotBuilt("RootMeetMain.ButtonOpen");
    shown = true;
}

bool RootMeetMain::IsShow() { return shown; }

void RootMeetMain::RequestData() {
    SendPackage(SM_SEND_14030_PROTOCOL)
        .Send(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack), true);
    MeetPet::GetInfo({});
    GuildArenaPanel::AskInfo();
}

void RootMeetMain::Net24030_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_REC_24030_PROTOCOL, eng::Handler(&RootMeetMain::Net24030_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    MeetTaskState read;
    try {
        read.flushCount = rp->getByte();
        read.finishCount = rp->getByte();
        read.questId = rp->getInt();
        if (read.questId != 0) {
            read.curNum = rp->getByte();
            read.state = rp->getByte();
            read.createTime = rp->getLong();
        } else {
            for (int32_t& id : read.offered) id = rp->getInt();
        }
        if (rp->ReadPastBody()) throw FrameReadError("the state runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild task state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    task = read;
}

bool RootMeetMain::MeetMainRedPoint() { return MeetManager::RedPoint; }

void RootMeetMain::RefreshRed() { NotBuilt("RootMeetMain.RefreshRed"); }

} // namespace Devozaz
