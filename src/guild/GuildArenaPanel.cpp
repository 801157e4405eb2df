#include "src/guild/GuildArenaPanel.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest member record of the battle page, and of one of its heroes.
constexpr int32_t MemberBytes = 24;
constexpr int32_t HeroBytes = 8;

// Strictly inside the window.
bool Within(int32_t now, int32_t start, int32_t end) { return start < now && now < end; }

// The battle page's member records belong to the window, which is not built: they are read past.
void SkipMembers(ReceiveParse& rp) {
    const int32_t n = rp.CheckCount(rp.getByte(), MemberBytes);
    for (int32_t i = 0; i < n; ++i) {
        rp.getInt();
        rp.getStringView();
        rp.getByte();
        rp.getShort();
        rp.getByte();
        rp.getInt();
        rp.getInt();
        // Each hero: int template, short level, byte star, byte wake.
        const int32_t heroes = rp.CheckCount(rp.getByte(), HeroBytes);
        for (int32_t h = 0; h < heroes; ++h) rp.getLong();
        rp.getByte();
        rp.getByte();
        rp.getShort();
        rp.getByte();
    }
}

} // namespace

void GuildArenaPanel::ButtonOpen() { NotBuilt("GuildArenaPanel.ButtonOpen"); }

void GuildArenaPanel::AskInfo() {
    SendPackage(CM_WORKDGUILD_INFO).Send(SM_WORKDGUILD_INFO, eng::Handler(&GuildArenaPanel::RefreshInfo), true);
}

void GuildArenaPanel::RefreshInfo(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_WORKDGUILD_INFO, eng::Handler(&GuildArenaPanel::RefreshInfo));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    int32_t horns = 0, chosen = chooseType;
    uint8_t state = 0;
    try {
        horns = rp->getInt();
        rp->getInt(); // shown on the match page
        rp->getInt(); // the guild's arena rank
        state = rp->getByte();
        if (state == 2 || state == 3) {
            rp->getInt();
            rp->getInt(); // the opposing guild's server
            rp->getStringView();
            rp->getInt();
            rp->getInt();
            SkipMembers(*rp);
            SkipMembers(*rp);
        } else if (state == 1) {
            chosen = rp->getByte();
        }
        // The last fields: the schedule changes only once the whole reply has read.
        UserDataManager::Instance().mGuildWorldDataManager->ReadTimes(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild arena state refused, nothing changed: " + std::string(e.what()));
        return;
    }
    DevozazTools::SetRes(ResType::Horn, horns, true);
    nowState = state;
    chooseType = chosen;
}

bool GuildArenaPanel::CanShowRed() {
    const GuildWorldDataManager& times = *UserDataManager::Instance().mGuildWorldDataManager;
    const int32_t now = TimeManager::GetEpochSyn();
    const bool fighting = Within(now, times.tTroopStartTime, times.tTroopEndTime) ||
                          Within(now, times.tBattleStartTime, times.tBattleEndTime);
    return (fighting && nowState > 1) || (Within(now, times.tMatchStartTime, times.tMatchEndTime) && nowState != 1);
}

} // namespace Devozaz
