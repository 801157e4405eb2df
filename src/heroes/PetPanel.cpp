#include "src/heroes/PetPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/NotBuilt.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

constexpr const char* PetDot = "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red";

// Bytes of an entry with no soul values: id, star, quality, level, experience, hero, soul count.
constexpr int32_t EntryBytes = 4 + 1 + 1 + 1 + 4 + 4 + 1;

struct PetEntry {
    int32_t id = 0;
    int32_t star = 0;
    uint8_t quality = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t hero = 0;
    std::vector<int32_t> soul;
};

// The whole list, read before any pet changes, so that a reply cut short changes nothing. Every
// entry must lie inside the body: the zero tail behind a frame would otherwise read as entries.
std::vector<PetEntry> ReadEntries(ReceiveParse& rp) {
    const int16_t count = rp.getShort();
    const int32_t n = count > 0 ? rp.CheckCount(count, EntryBytes) : 0;
    std::vector<PetEntry> entries(static_cast<size_t>(n));
    for (size_t i = 0; i < entries.size(); ++i) {
        PetEntry& e = entries[i];
        e.id = rp.getInt();
        e.star = rp.getByte();
        e.quality = rp.getByte();
        e.level = rp.getByte();
        e.exp = rp.getInt();
        e.hero = rp.getInt();
        e.soul.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), 4)));
        for (int32_t& v : e.soul) v = rp.getInt();
        if (rp.ReadPastBody())
            throw FrameReadError("pet list: entry " + std::to_string(i + 1) + " of " + std::to_string(n) +
                                 " runs past the body");
    }
    return entries;
}

} // namespace

void PetPanel::GetInfo() {
    SendPackage p(CM_PET_LIST);
    p.Send(SM_PET_LIST, eng::Handler(&PetPanel::Net20300_CallBack), true);
}

void PetPanel::Net20300_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_PET_LIST, eng::Handler(&PetPanel::Net20300_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    for (const PetEntry& e : ReadEntries(*rp)) {
        std::shared_ptr<PetData> pet = player->GetPet(e.id);
        if (!pet) {
            eng::Log::Error("pet list: pet " + std::to_string(e.id) + " is not in the pet table; the rest of the list is not applied");
            return;
        }
        // Owned first: the fragments the star setter asks for depend on it.
        pet->have = true;
        pet->SetStar(e.star);
        pet->SetQuality(static_cast<QualityType>(e.quality));
        pet->SetLevel(e.level);
        pet->SetExp(e.exp);
        pet->soul = e.soul;
        if (e.hero == 0) continue; // an earlier binding stays
        std::shared_ptr<HeroData> hero = player->GetHero(e.hero);
        if (!hero) {
            eng::Log::Error("pet list: pet " + std::to_string(e.id) + " is bound to hero " + std::to_string(e.hero) +
                            ", who is not in the hero list; the rest of the list is not applied");
            return;
        }
        pet->bindHero = hero;
        hero->bindPet = pet;
    }
    CheckRed();
}

void PetPanel::CheckRed() {
    const PlayerData* player = NetData::playerData.get();
    GameUIMain* m = GameUIMain::instance();
    if (!player || !m || !m->gameObject()) return;
    bool on = false;
    for (const auto& [id, pet] : player->petList) {
        if (!pet || pet->needPartNum == 0) continue;
        const std::shared_ptr<ItemData> fragments = player->GetItemByRid(pet->partID);
        if (fragments && fragments->num >= pet->needPartNum) {
            on = true;
            break;
        }
    }
    if (eng::GameObject* dot = m->gameObject()->FindChild(PetDot)) dot->SetActive(on);
    GameUIMain::RefreshPeyYangRed();
}

void PetPanel::ButtonOpen() { NotBuilt("PetPanel.ButtonOpen"); }

void PetPanel::ButtonClose() {
    NotBuilt("PetPanel.ButtonClose");
    if (GameUIFightChange* w = GameUIFightChange::instance(); w && GameUIFightChange::IsShow()) w->ChangeRefresh();
}

} // namespace Devozaz
