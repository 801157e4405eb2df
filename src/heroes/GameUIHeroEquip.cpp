// The hero screen's one-key buttons. One-key equip puts on, part by part in slot order, the best
// free piece of the bag that beats the worn one, one request and acknowledgement per part (11003,
// 30001). One-key strengthen shows what strengthening every worn piece up to the player's level
// costs with the resources at hand, and on yes asks for it in one request (11006, 21004).
#include "src/heroes/GameUIHero.h"

#include <map>
#include <string>
#include <vector>

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The system id that ButtonAutoStreng passes to isSystemOpen before any other check.
constexpr int32_t AutoStrengthSystem = 4;

// Badge and contract pay their second price in holy ash, every other part in strengthen stones.
// PreviewCosts and ButtonAutoStreng both ask here, so the preview and the final check agree on the
// resource.
bool PaysAsh(EquipPart part) { return part == EquipPart::Badge || part == EquipPart::Contract; }

// A missing row and a value that is no number both read as 0, which ButtonAutoStreng treats as not
// unlocked.
int32_t VipAutoStrength(int32_t vip) {
    return TableRead::TryInt(XmlManager::GetValue(XmlType::vipTemplate, vip, "autoStrength", false).value_or("0")).value_or(0);
}

// Gold, strengthen stones and holy ash that strengthening hd's worn pieces towards the player's
// level would take, level by level while the owned resources pay for it.
struct Preview {
    // Totals over all pieces together. A piece adds to stone or to ash, not to both.
    int32_t gold = 0, stone = 0, ash = 0;
};

// The three totals run on across the pieces, so pieces early in equipList use up resources that
// later ones then lack. Nothing is spent or changed here.
Preview PreviewCosts(const HeroData& hd, int32_t playerLevel) {
    Preview t;
    const int32_t haveGold = DevozazTools::GetRes(ResType::Gold);
    const int32_t haveStone = DevozazTools::GetRes(ResType::StrengStone);
    const int32_t haveAsh = DevozazTools::GetRes(ResType::HolyAshy);
    for (const auto& [part, item] : hd.equipList) {
        if (!item || item->strengthLv() >= playerLevel) continue;
        const std::optional<Row> row = XmlManager::GetRow(XmlType::equipmentStrengTemplate, item->rid, true);
        // The split results are string views, so the two joined strings need names of their own to
        // stay alive as long as the lists are read.
        const std::string goldList = TableRead::TextOr(row, "strengGold"), stoneList = TableRead::TextOr(row, "strengStone");
        const std::vector<std::string_view> gold = TableRead::Split(goldList, '@'), stone = TableRead::Split(stoneList, '@');
        // Entry k is the price of going from level k to k + 1. A piece at level 2 with a player at
        // level 5 reads entries 2, 3 and 4; a gold list that ends earlier ends the piece there.
        for (size_t k = static_cast<size_t>(item->strengthLv()); static_cast<int32_t>(k) < playerLevel && k < gold.size(); ++k) {
            const int32_t f = TableRead::TryInt(gold[k]).value_or(0);
            // A stone list shorter than the gold list asks no stones past its end.
            const int32_t g = k < stone.size() ? TableRead::TryInt(stone[k]).value_or(0) : 0;
            // Missing gold ends this piece only. With 100 gold owned and 80 planned, a level for
            // 30 stops here, while the next piece may still fit one for 20.
            if (haveGold < t.gold + f) break;
            if (PaysAsh(item->equipPart)) {
                if (haveAsh >= t.ash + g) {
                    t.ash += g;
                    t.gold += f;
                }
            } else if (haveStone >= t.stone + g) {
                t.stone += g;
                t.gold += f;
            }
        }
    }
    return t;
}

} // namespace

// The result is not used: when nothing in the bag beats a worn piece, no request goes out and the
// screen stays as it is.
void GameUIHero::ButtonAutoEquip() {
    SaveManager::AnalyticsDayEvent("oneKeyOnEquip");
    checkIsAutoEquip();
}

// Sends at most one request and returns true if it did. Net30001_CallBack calls it again after
// each acknowledgement, so the bag and the worn pieces are compared afresh for every step.
bool GameUIHero::checkIsAutoEquip() {
    // Must be emptied first: a candidate left from the previous step would be found below and sent
    // again even though nothing better turned up.
    saveList = {};
    const PlayerData* player = NetData::playerData.get();
    if (!player || !data) return false;
    std::map<EquipPart, std::vector<std::shared_ptr<ItemData>>> groups;
    for (int32_t fid : player->itemList) {
        const std::shared_ptr<ItemData> item = player->GetItemByFid(fid);
        // Only equipment with no hero set on it is free to take.
        if (!item || item->type != ItemType::Equip || item->heroTempID != 0) continue;
        const auto part = static_cast<int32_t>(item->equipPart);
        // Keeps the groups to parts 1 to Contract. Since a cell without a group is skipped below,
        // this also bounds the index into saveList.
        if (part < 1 || part > static_cast<int32_t>(EquipPart::Contract)) continue;
        groups[item->equipPart].push_back(item);
    }
    for (const auto& cell : equipList) {
        if (!cell) continue;
        const EquipPart part = cell->part;
        const auto group = groups.find(part);
        if (group == groups.end()) continue;
        std::shared_ptr<ItemData> best = data->GetPartEquip(part);
        for (const auto& item : group->second) {
            // Quality decides first and gs only breaks a tie: against a worn piece of quality 4
            // and gs 900, quality 4 with gs 950 wins and quality 3 with gs 2000 loses. An equal
            // piece does not win, so two like pieces are not swapped back and forth. An empty slot
            // takes the first piece, then compares with that.
            if (best && !(item->quality > best->quality || (item->quality == best->quality && item->gs > best->gs))) continue;
            best = item;
            saveList[static_cast<size_t>(part)] = item;
        }
        if (const std::shared_ptr<ItemData>& candidate = saveList[static_cast<size_t>(part)]) {
            // The callback does not read its arguments, so the part has to be remembered here
            // along with the candidate in saveList.
            savePart = part;
            SendPackage p(CM_USE_EQUIPMENT);
            p.addInt(data->rid);
            p.addInt(candidate->id);
            p.addByte(1);
            p.Send(SM_ACK, eng::Handler(this, &GameUIHero::Net30001_CallBack), true);
            return true;
        }
    }
    return false;
}

// Applies the acknowledged piece locally, then starts the next step. The refreshes at the end run
// once, after the step that finds nothing more to send.
void GameUIHero::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &GameUIHero::Net30001_CallBack));
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::Equip);
    const std::shared_ptr<ItemData> candidate = saveList[static_cast<size_t>(savePart)];
    if (!data || !candidate) return;
    // Has to come before the next check, which compares the bag with the worn piece and would
    // otherwise still see the old one.
    data->Equip(savePart, candidate->id);
    if (checkIsAutoEquip()) return;
    data->RefreshCombination();
    data->RefreshAttr();
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
    QuestControl::SetQuest(QuestionFinishType::EquipNum);
    QuestControl::SetQuest(QuestionFinishType::HeroEquip);
    RefreshEquip();
    ButtonToggle();
}

// Runs twice for one strengthening. The first pass, with isAutoStrength false, ends in the yes/no
// box; a yes raises the flag and calls it again, and that pass goes through the same conditions
// before it sends.
void GameUIHero::ButtonAutoStreng() {
    if (!DevozazTools::isSystemOpen(AutoStrengthSystem)) {
        DevozazTools::ShowHead(-10003, false);
        return;
    }
    SaveManager::AnalyticsDayEvent("oneKeyEquip");
    const PlayerData* player = NetData::playerData.get();
    if (!player || !data) return;
    if (VipAutoStrength(player->vip) == 0) {
        // Names the first level in table order whose entry is "1" as the one that unlocks this.
        // Without such a row the button ends silently.
        if (const Table* vips = XmlManager::GetTable(XmlType::vipTemplate))
            for (const auto& [level, row] : *vips)
                if (row.Get("autoStrength") == "1") {
                    DevozazTools::ShowHead(-20113, true, {level});
                    return;
                }
        return;
    }
    if (!isAutoStrength) {
        const Preview t = PreviewCosts(*data, player->level);
        if (t.gold == 0 && t.stone == 0) {
            DevozazTools::ShowHead(-20128, false);
            return;
        }
        std::string cost;
        // Resources with a zero amount are left out of the text.
        for (const auto& [amount, type] : {std::pair{t.gold, ResType::Gold}, {t.stone, ResType::StrengStone}, {t.ash, ResType::HolyAshy}})
            if (amount != 0) cost += std::to_string(amount) + DevozazTools::GetResLanguage(type) + " ";
        // The answer comes later, when the screen may be gone, so the box holds a Ref and tests it
        // instead of keeping a bare pointer.
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-20130, {cost}),
                                       [self = eng::Ref<GameUIHero>(this)](bool yes) {
                                           if (GameUIHero* w = self.Get()) w->ButtonAutoStreng_CallBack(yes);
                                       });
        return;
    }
    if (data->equipList.empty()) return;
    // The loop looks for one piece that can pay its next level. The first one found is enough,
    // because the request names only the hero. The flags record how far the pieces got, for the
    // message at the end.
    bool belowLevel = false, goldEnough = false;
    for (const auto& [part, item] : data->equipList) {
        if (!item || item->strengthLv() >= player->level) continue;
        belowLevel = true;
        if (item->strengthPrice > DevozazTools::GetRes(ResType::Gold)) continue;
        goldEnough = true;
        if (item->strengthStone > DevozazTools::GetRes(PaysAsh(item->equipPart) ? ResType::HolyAshy : ResType::StrengStone)) continue;
        SendPackage p(CM_AUTO_STRENGTH);
        p.addInt(data->rid);
        p.Send(SM_EQUIP_STRENGTH, eng::Handler(this, &GameUIHero::Net21004_CallBack), true);
        return;
    }
    // No piece below the player's level gives -10041, none with enough gold -10012, and enough
    // gold but too few stones or too little ash -10152.
    DevozazTools::ShowHead(!belowLevel ? -10041 : !goldEnough ? -10012 : -10152, false);
}

// The flag is up only during the nested call, so the next press of the button shows the preview
// again.
void GameUIHero::ButtonAutoStreng_CallBack(bool value) {
    if (!value) return;
    isAutoStrength = true;
    ButtonAutoStreng();
    isAutoStrength = false;
}

// Takes the new levels and the amounts spent from the reply; the previewed costs play no part.
// Levels and resources are updated first, so that the refreshes below draw the new values.
void GameUIHero::Net21004_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_EQUIP_STRENGTH, eng::Handler(this, &GameUIHero::Net21004_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    const std::optional<StrengthReply> reply = GameUIEquipMake_Strength::ReadReply(*rp);
    if (!reply) return;
    for (const auto& [id, level] : reply->levels)
        // A piece the bag does not hold is skipped.
        if (const std::shared_ptr<ItemData> item = player->GetItemByFid(id)) {
            // The reply carries the level reached, not the number of steps gained.
            item->SetStrengthLv(level);
            QuestControl::SetQuest(QuestionFinishType::StrengthNum, {static_cast<int32_t>(item->quality), int32_t{1}});
        }
    // Spent amounts are negated here: an entry of 500 changes the resource by -500.
    for (const auto& [type, amount] : reply->spent) DevozazTools::ChangeRes(type, -amount, false);
    const int16_t bonus = reply->bonus;
    QuestControl::SetQuest(QuestionFinishType::StrengthLv);
    if (data) data->RefreshAttr();
    player->RefreshPower();
    if (bonus != 0) DevozazTools::ShowHead(-40395, false, {bonus});
    Refresh();
    RefreshRes();
    ButtonToggle();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::EquipIntensify);
}

} // namespace Devozaz
