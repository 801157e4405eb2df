/*
 * Requests the player's VIP data or one event's progress, reads the replies and publishes them as
 * the state the windows draw from. Both replies pass through OneParse into a copy of progress,
 * which replaces the shared one only once the whole body proved long enough. ApplyVipData also
 * replaces the active events and the player's VIP fields, then updates the main screen, the tabs
 * and the welfare window's buttons. The queries read that state, while the seen-today marks live
 * in SaveManager.
 */
#include "src/shop/PayPanel.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"

namespace Devozaz {

namespace {

// An event's end, milliseconds since 1970, as the remaining-time text.
std::string EndText(ReceiveParse& rp) { return DevozazTools::GetDateTimeLast(static_cast<double>(rp.getLong())); }

// Reads a count byte and then that many elements in wire order. A count of 0 gives an empty
// vector, so assigning the result also drops the entries of an earlier reply. CheckCount gets
// width as the size of one element, 1 for the byte lists below.
template <class T, class Read>
std::vector<T> List(ReceiveParse& rp, int32_t width, Read read) {
    const int32_t n = rp.CheckCount(rp.getByte(), width);
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) out.push_back(read());
    return out;
}

// The main screen's VIP dot: on while some level gift up to the player's level is not taken.
void VipDot(const PlayerData& player, size_t taken) {
    // Gifts start at level 0, hence the + 1: at vip 3 there are four, so three taken leave the dot
    // on and four turn it off.
    GameUIMain* main = GameUIMain::instance();
    if (eng::GameObject* red = main && main->gameObject() ? main->gameObject()->FindChild("RootTopLeft/Vip/Button/Red") : nullptr)
        red->SetActive(taken < static_cast<size_t>(player.vip) + 1);
}

} // namespace

// ---- the requests

void PayPanel::GetVipInfo() { GetVipInfo(eng::Handler(&PayPanel::RefreshVipData)); }

void PayPanel::GetVipInfo(const eng::Handler& reply) {
    SendPackage p(CM_VIP_INFO);
    p.Send(SM_VIP_INFO, reply, true);
}

void PayPanel::GetOneInfo(int32_t aid) {
    SendPackage p(CM_ONE_INFO);
    p.addInt(aid);
    p.Send(SM_ONE_INFO, eng::Handler(&PayPanel::RefreshOneData), true);
}

// ---- the progress blocks

int32_t PayPanel::OneParse(int32_t mode, ReceiveParse& rp) { return OneParse(mode, rp, progress); }

// The order of reads in a case is the wire layout and differs between modes: 3 has its list before
// the time, 9 the time before its list. Swapping or dropping a read shifts everything after it,
// including the next event's id in the VIP data.
int32_t PayPanel::OneParse(int32_t mode, ReceiveParse& rp, Progress& p) {
    auto byte = [&rp] { return rp.getByte(); };
    // Only the byte 1 counts as true; modes 3 and 10 keep the byte itself, so other values stay
    // distinct there.
    auto flag = [&rp] { return rp.getByte() == 1; };
    switch (mode) {
    case 1:
        p.CZHK_sumMoney = rp.getInt();
        p.CZHK_num = rp.getShort(); // signed: a count the server marks as -1 stays -1
        p.CZHK_time = EndText(rp);
        break;
    case 2: {
        const int32_t n = rp.CheckCount(rp.getByte(), 2);
        // Cleared because p may start as a copy of the progress held so far; otherwise the new
        // entries would land behind the old ones. Both vectors grow together, so one index serves
        // both.
        p.MRDC_canGet.clear();
        p.MRDC_getNum.clear();
        for (int32_t i = 0; i < n; ++i) {
            p.MRDC_canGet.push_back(rp.getByte() == 1);
            p.MRDC_getNum.push_back(rp.getByte());
        }
        p.MRDC_time = EndText(rp);
        break;
    }
    case 3:
        p.LJCZ_canGet = List<uint8_t>(rp, 1, byte);
        p.LJCZ_time = EndText(rp);
        p.LJCZ_all = rp.getInt();
        break;
    case 4:
        p.CZSB_canGet = List<bool>(rp, 1, flag);
        p.CZSB_time = EndText(rp);
        break;
    case 5: p.XYZP_pool = rp.getInt(); break;
    case 6: p.HDSB_time = EndText(rp); break;
    case 7: p.XFPH_time = EndText(rp); break;
    case 8: p.TG_time = EndText(rp); break;
    case 9:
        p.DH_time = EndText(rp);
        p.DH_count = List<int32_t>(rp, 1, byte);
        break;
    case 10:
        p.LJXF_canGet = List<uint8_t>(rp, 1, byte);
        p.LJXF_time = EndText(rp);
        p.LJXF_all = rp.getInt();
        break;
    case 13:
        p.LXCZ_time = EndText(rp);
        p.LXCZ_state = List<int32_t>(rp, 1, byte);
        break;
    case 14: {
        p.LB_time = EndText(rp);
        p.LB_play = rp.getByte();
        p.LB_pay = rp.getInt();
        const int32_t n = rp.CheckCount(rp.getByte(), 6);
        p.LB_name.clear();
        p.LB_get.clear();
        for (int32_t i = 0; i < n; ++i) {
            p.LB_name.push_back(rp.getString());
            p.LB_get.push_back(rp.getInt());
        }
        break;
    }
    default: break; // 11, 12 and any other mode carry no progress
    }
    // The mode is returned even when no block was read: event 11005 gives 11, consumes nothing and
    // is still entered among the active events.
    return mode;
}

// ---- the replies

void PayPanel::RefreshVipData(const eng::Objs&) {
    // The handler comes off before the data is applied, so it is gone whether ApplyVipData
    // succeeds or not.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_VIP_INFO, eng::Handler(&PayPanel::RefreshVipData));
    ApplyVipData();
}

bool PayPanel::ApplyVipData() {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return false;
    if (rp->BodyRemaining() == 0) {
        eng::Log::Warning("VIP data reply without a body: the player's VIP fields stay as they were");
        return false;
    }
    // Everything is read before anything is kept: a cut reply changes nothing.
    const uint8_t vip = rp->getByte();
    const int32_t exp = rp->getInt();
    // The 4 covers the event id alone, the least an event takes, since the block behind it depends
    // on the mode and can be absent.
    const int32_t events = rp->CheckCount(rp->getByte(), 4);
    std::map<int32_t, int32_t> modes;
    std::optional<int32_t> firstMode;
    std::vector<int32_t> listed;
    // Starts from the current progress, so modes the reply does not list keep their values.
    Progress next = progress;
    for (int32_t i = 0; i < events; ++i) {
        const int32_t id = rp->getInt();
        const int32_t mode = OneParse(id / 1000, *rp, next);
        // Two events of the same thousand share a mode: after 3001 and 3002 the map holds 3002
        // under 3, the progress is that of the second block, and listed contains 3 twice.
        if (modes.count(mode))
            eng::Log::Warning("VIP data lists mode " + std::to_string(mode) + " twice: event " + std::to_string(id) +
                              " replaces " + std::to_string(modes[mode]));
        modes[mode] = id;
        if (!firstMode) firstMode = mode;
        listed.push_back(mode);
    }
    std::vector<int32_t> levelReward(static_cast<size_t>(rp->CheckCount(rp->getByte(), 1)));
    for (int32_t& l : levelReward) l = rp->getByte();
    const uint8_t firstPay = rp->getByte();
    std::vector<int32_t> bought(static_cast<size_t>(rp->CheckCount(rp->getByte(), 4)));
    for (int32_t& b : bought) b = rp->getInt();
    const uint8_t month = rp->getByte();
    const int16_t monthDays = rp->getShort();
    const uint8_t king = rp->getByte();
    const uint8_t good = rp->getByte();
    // The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
    if (rp->ReadPastBody()) {
        eng::Log::Error("VIP data reply cut short: the player's VIP fields stay as they were");
        return false;
    }
    allMode = std::move(modes);
    progress = std::move(next);
    // A reply without events leaves nowMode at its former value.
    if (firstMode) nowMode = *firstMode;
    player->vip = vip;
    DevozazTools::SetRes(ResType::VIPExp, exp < 0 ? 0 : exp, true);
    // Has to stand between its neighbours: it reads the vip stored above and needs the size of
    // levelReward before the vector is moved away below.
    VipDot(*player, levelReward.size());
    player->vipLevelReward = std::move(levelReward);
    player->firstPayState = firstPay;
    // listed keeps the order of the reply, which allMode, sorted by mode, does not.
    if (PayPanel* window = instance()) window->ShowTabs(listed);
    player->vipBuyList = std::move(bought);
    player->vipMonthStatus = month;
    player->vipMonthDay = monthDays;
    player->vipKingStatus = king;
    player->goodState = good;
    if (GameUIMain* main = GameUIMain::instance(); main && main->msgGrid2) {
        main->msgGrid2->Reposition();
        main->msgGrid2->repositionNow = true;
    }
    // The welfare window's wheel and slot tabs follow the active events.
    ActivityPanel::ShowLabaBtn();
    return true;
}

void PayPanel::RefreshOneData(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ONE_INFO, eng::Handler(&PayPanel::RefreshOneData));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // The reply opens with the event id, whose thousands select the block: 14002 is read as mode
    // 14.
    const int32_t id = rp->getInt();
    Progress next = progress;
    OneParse(id / 1000, *rp, next);
    if (rp->ReadPastBody()) {
        eng::Log::Error("event progress reply of " + std::to_string(id) + " cut short: nothing changes");
        return;
    }
    // Stored before the redraw, which draws from it. The active events stay as the last VIP data
    // gave them.
    progress = std::move(next);
    if (PayPanel* window = instance()) window->Refresh(id / 1000);
}

// ---- queries

bool PayPanel::haveMode(int32_t m) { return allMode.count(m) > 0; }

// Searches the values, as the map is keyed by mode: with 3001 active, haveMode(3) and
// haveActive(3001) hold but haveActive(3002) does not.
bool PayPanel::haveActive(int32_t m) {
    for (const auto& [mode, id] : allMode)
        if (id == m) return true;
    return false;
}

void PayPanel::RefreshJudge(const eng::Objs&) {
    if (NetData::playerData) GetVipInfo();
}

// Player 42 and mode 3 give "42_xshd_3", so each player has separate marks; without player data
// the id part is 0.
std::string PayPanel::SeenKey(int32_t mode) {
    const int32_t player = NetData::playerData ? NetData::playerData->id : 0;
    return std::to_string(player) + "_xshd_" + std::to_string(mode);
}

namespace {

// The time is floored to whole days before it is split into a date, so the hour has no effect and
// the result is 1 to 31.
int32_t ServerDayOfMonth() {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(DevozazTools::ServerNow())};
    return static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
}

} // namespace

// Compares with the number MarkSeen stored under the same key: a mark of 14 makes the tab new
// again once the server's day is 15.
bool PayPanel::NewDay(int32_t mode) { return SaveManager::LoadInt(SeenKey(mode)) != ServerDayOfMonth(); }

void PayPanel::MarkSeen(int32_t mode) { SaveManager::Save(SeenKey(mode), ServerDayOfMonth()); }

} // namespace Devozaz
