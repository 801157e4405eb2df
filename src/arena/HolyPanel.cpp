#include "src/arena/HolyPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of one fragment entry: item template id, count.
constexpr int32_t PartBytes = 4 + 2;
// Relics are equipment rows from this id on, of these two kinds (badges, contracts).
constexpr int32_t FirstRelic = 500001;

// The id of fragment i of relic: "2", the relic id, then i, read as a number.
std::optional<int32_t> FragmentId(int32_t relic, int32_t i) {
    return TableRead::TryInt("2" + std::to_string(relic) + std::to_string(i));
}

// Walks the relic's fragments; folds whether all are owned into isRed and shows it.
void FullShow(int32_t relic) {
    bool all = true, some = false;
    for (int32_t i = 1; i <= 6 && (all || !some); ++i) {
        const std::optional<int32_t> id = FragmentId(relic, i);
        if (!id || !XmlManager::GetRow(XmlType::itemTemplate, *id, false)) continue;
        if (HolyPanel::allPartData.contains(*id))
            some = true;
        else
            all = false;
    }
    if (!HolyPanel::isRed) HolyPanel::isRed = all;
    HolyPanel::SetRed(HolyPanel::isRed);
}

} // namespace

void HolyPanel::SetRed(bool show) {
    // The record button's own dot is the window's, which is not built.
    NotBuilt("HolyPanel.SetRed");
    if (GameUIMain* m = GameUIMain::instance(); m && m->gameObject()) {
        for (const char* path :
             {"RootBottomRight/Grid/peiyang/peiyang/Red", "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red"})
            if (eng::GameObject* dot = m->gameObject()->FindChild(path)) dot->SetActive(show);
    }
    GameUIMain::RefreshPeyYangRed();
}

void HolyPanel::GetInfo() {
    SendPackage p(CM_SACRED_INFO);
    p.Send(SM_SACRED_INFO, eng::Handler(&HolyPanel::GetInfoRefresh), true);
}

void HolyPanel::GetInfoRefresh(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SACRED_INFO, eng::Handler(&HolyPanel::GetInfoRefresh));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    int32_t protection = 0;
    std::map<int32_t, int32_t> parts;
    try {
        protection = rp->getInt();
        const int16_t n = rp->getShort();
        const int32_t count = n > 0 ? rp->CheckCount(n, PartBytes) : 0;
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = rp->getInt();
            parts[id] = rp->getShort();
        }
        if (rp->ReadPastBody()) throw FrameReadError("the information runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("relic information refused, the relics are as they were: ") + e.what());
        return;
    }
    saveLastTime = protection + static_cast<int32_t>(eng::Time::realtimeSinceStartup());
    allPartData = std::move(parts);
    // The window is never shown while a stand-in: only the red dots.
    CheckRed();
}

void HolyPanel::CheckRed() {
    isRed = false;
    const Table* equipment = XmlManager::GetTable(XmlType::equipmentBaseTemplate);
    if (!equipment) return;
    for (const auto& [id, row] : *equipment) {
        if (id < FirstRelic) continue;
        const std::optional<std::string_view> kind = row.Get("equip_eType");
        if (kind == "5" || kind == "6") FullShow(id);
    }
}

void HolyPanel::ButtonOpen() { NotBuilt("HolyPanel.ButtonOpen"); }

} // namespace Devozaz
