// The workshop's strengthen tab: the piece with its level, the gain of the next level on each base
// attribute and on the power, the gold and stone (or holy ash) cost; the checks before 11004, and
// the reply 21004 applied to the player's own piece.
#include "src/items/GameUIEquipMakeTabs.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/One_EquipMake.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"

namespace Devozaz {
namespace {

// Plus leaves its colour tag open, so whoever uses it must append the value and "[-]"; PlusZero is
// complete in itself.
constexpr const char* Plus = " [00FF00]+";
constexpr const char* PlusZero = " [00FF00]+0[-]";

// Badge and contract pieces pay holy ash, every other part strengthen stones.
bool PaysAsh(const ItemData& item) { return item.equipPart == EquipPart::Badge || item.equipPart == EquipPart::Contract; }

// Switches the label's parent, so everything under that parent appears or disappears with the
// label.
void ShowParent(const eng::Ref<eng::ui::Label>& label, bool on) {
    if (label && label->gameObject()->parent()) label->gameObject()->parent()->SetActive(on);
}

// A cost label: red when the player holds less than need, white otherwise.
void SetCost(const eng::Ref<eng::ui::Label>& label, int32_t have, int32_t need) {
    if (!label) return;
    label->SetColor(have < need ? eng::Color::Red() : eng::Color::White());
    label->SetText(ValueTool::CutNum(need));
}

} // namespace

// Unlike the star-up tab, a null piece is accepted here: it is stored and Refresh then empties the
// tab.
void GameUIEquipMake_Strength::Init(std::shared_ptr<ItemData> piece) {
    cells::SetShown(effect, false);
    gameObject()->SetActive(true);
    item = std::move(piece);
    Refresh();
}

void GameUIEquipMake_Strength::Refresh() {
    // Done ahead of the empty-piece branch so that the quality mark is switched in both cases.
    if (oldItem)
        if (eng::GameObject* q = oldItem->gameObject()->FindChild("Quality")) q->SetActive(item != nullptr);
    if (!item) {
        if (oldItem) oldItem->Clear();
        // With no piece the cost area stays visible with an empty gold label, and the top-level
        // area is hidden.
        for (auto* l : {&nameLabel, &lvLabel, &oldAttr[0], &oldAttr[1], &newStrength, &fight, &pay}) cells::SetText(*l, "");
        cells::SetShown(arr, false);
        cells::SetShown(rootPay, true);
        cells::SetShown(rootMax, false);
        return;
    }
    ItemData& piece = *item;
    const int32_t level = piece.strengthLv();
    if (oldItem) oldItem->InitFromItemData(item);
    cells::SetText(lvLabel, "+" + std::to_string(level));
    cells::SetText(nameLabel, piece.name + " " + ChatManger::color_strength + "+" + std::to_string(level) + "[-]");
    cells::SetShown(arr, true);
    // Holds the current power without a gain; the top branch and the normal branch each append
    // their own ending.
    std::string power = "[FFFF00]" + DevozazTools::GetLanguage(-40996) + "： " + std::to_string(piece.gs) + "[-]";
    const bool top = level >= piece.strengthMaxLv;
    // At the top there is no next level to compute. The empty dictionary is never read then,
    // because the line below takes PlusZero instead.
    const AttrDic next = top ? AttrDic{} : ValueToolAttr::GetEquipAttr(piece, level + 1);
    for (size_t i = 0; i < oldAttr.size(); ++i) {
        // The type and value lists are parallel, so an attribute needs an entry in both. Labels
        // beyond the shorter list are blanked to drop an earlier piece's text.
        if (i >= piece.attributeBaseList.size() || i >= piece.attributeBaseValueList.size()) {
            cells::SetText(oldAttr[i], "");
            continue;
        }
        const AttributeType t = piece.attributeBaseList[i];
        const float now = piece.attributeBaseValueList[i];
        std::string line = DevozazTools::GetAttrName(t) + "： " + DevozazTools::GetAttrValue(t, now);
        // Shows the difference, not the next value: 100 now and 112 at the next level gives a gain
        // of 12.
        line += top ? std::string(PlusZero) : Plus + DevozazTools::GetAttrValue(t, next.Get(t) - now) + "[-]";
        cells::SetText(oldAttr[i], line);
    }
    if (top) {
        cells::SetText(pay, "");
        cells::SetText(newStrength, "+" + std::to_string(piece.strengthMaxLv));
        cells::SetText(fight, power + PlusZero);
        cells::SetShown(rootPay, false);
        cells::SetShown(rootMax, true);
        // Returning here skips the costs and the trial computation, which would go past the
        // highest level.
        return;
    }
    FillCosts();
    cells::SetText(newStrength, "+" + std::to_string(level + 1));
    cells::SetShown(rootPay, true);
    cells::SetShown(rootMax, false);
    // The power of the next level, then the piece exactly as it was.
    const int32_t before = piece.gs;
    // The trial works on the shared piece itself, because GetEquipPower writes its result into gs.
    // With 500 before and 530 at the next level, the gain is 30.
    piece.SetStrengthLv(level + 1);
    ValueToolAttr::GetEquipPower(piece);
    const int32_t gain = piece.gs - before;
    // Resetting the level is not enough: without the second power computation gs would keep the
    // next level's value and be shown as the current one.
    piece.SetStrengthLv(level);
    ValueToolAttr::GetEquipPower(piece);
    cells::SetText(fight, power + Plus + std::to_string(gain) + "[-]");
}

// Needs a non-null item, which Refresh has checked. strengthStone is the amount for either
// material, so both labels are filled and only the parent matching the piece's part is shown.
void GameUIEquipMake_Strength::FillCosts() {
    const ItemData& piece = *item;
    SetCost(pay, DevozazTools::GetRes(ResType::Gold), piece.strengthPrice);
    const bool ash = PaysAsh(piece);
    ShowParent(payStone, !ash);
    ShowParent(payAshy, ash);
    SetCost(payStone, DevozazTools::GetRes(ResType::StrengStone), piece.strengthStone);
    SetCost(payAshy, DevozazTools::GetRes(ResType::HolyAshy), piece.strengthStone);
}

// The checks run in a fixed order (piece, gold, material, the piece's own limit, the player's
// level) and the first that fails shows its message and ends the click.
void GameUIEquipMake_Strength::ButtonStrength(eng::GameObject* button) {
    SaveManager::AnalyticsDayEvent("equipUpdate");
    if (!item) {
        DevozazTools::ShowHead(-20044, false);
        return;
    }
    const ItemData& piece = *item;
    if (DevozazTools::GetRes(ResType::Gold) < piece.strengthPrice) {
        DevozazTools::ShowHead(-10012, false);
        return;
    }
    const bool ash = PaysAsh(piece);
    if (DevozazTools::GetRes(ash ? ResType::HolyAshy : ResType::StrengStone) < piece.strengthStone) {
        DevozazTools::ShowHead(ash ? -10212 : -10152, false);
        return;
    }
    if (piece.strengthLv() >= piece.strengthMaxLv) {
        DevozazTools::ShowHead(-10041, false);
        return;
    }
    const PlayerData* player = NetData::playerData.get();
    // The piece may not pass the player's level: at player level 30 a piece at 29 may go to 30,
    // but one at 30 is refused.
    if (!player || piece.strengthLv() >= player->level) {
        DevozazTools::ShowHead(-20045, false);
        return;
    }
    SendPackage p(CM_EQUIP_STRENGTH);
    p.addInt(piece.id);
    // The flag is 1 only for the button with this name; a null button or another name sends 0.
    p.addByte(button && button->name() == "ButtonStrengthTen" ? 1 : 0);
    p.Send(SM_EQUIP_STRENGTH, eng::Handler(this, &GameUIEquipMake_Strength::Net21004_CallBack), true);
}

// Reads in wire order: a count and its id and level pairs, the bonus, then a count and its
// resource type and amount pairs. Each count is checked against 5 before its loop.
std::optional<StrengthReply> GameUIEquipMake_Strength::ReadReply(ReceiveParse& rp) {
    StrengthReply reply;
    try {
        const int32_t n = rp.CheckCount(rp.getByte(), 5);
        for (int32_t k = 0; k < n; ++k) {
            // Read in its own statement because C++ does not fix the order in which function
            // arguments are evaluated; inside one call the level byte could be read before the id.
            const int32_t id = rp.getInt();
            reply.levels.emplace_back(id, rp.getByte());
        }
        reply.bonus = rp.getShort();
        const int32_t m = rp.CheckCount(rp.getByte(), 5);
        for (int32_t k = 0; k < m; ++k) {
            const auto type = static_cast<ResType>(rp.getByte());
            reply.spent.emplace_back(type, rp.getInt());
        }
    } catch (const FrameReadError& e) {
        // Returning nothing discards the entries already read, so the caller never applies half a
        // reply.
        eng::Log::Error(std::string("strengthen reply refused, nothing applied: ") + e.what());
        return std::nullopt;
    }
    return reply;
}

void GameUIEquipMake_Strength::Net21004_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_EQUIP_STRENGTH, eng::Handler(this, &GameUIEquipMake_Strength::Net21004_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp || !item) return;
    cells::SetShown(effect, false);
    cells::SetShown(effect, true);
    const std::optional<StrengthReply> reply = ReadReply(*rp);
    if (!reply) return;
    // The amounts come from the reply, not from the piece's displayed price, and are negated
    // because ChangeRes takes a change.
    for (const auto& [type, amount] : reply->spent) DevozazTools::ChangeRes(type, -amount, false);
    // The tab's own piece takes the entry's level: its request named it alone.
    const int32_t level = reply->levels.empty() ? item->strengthLv() : reply->levels.front().second;
    const int16_t bonus = reply->bonus;
    // Must be read before the new level is set, as the quest count below needs the difference. If
    // the reply has no entry, both levels are equal.
    const int32_t oldLevel = item->strengthLv();
    item->SetStrengthLv(level);
    // Refresh prints gs, so the power has to be recomputed for the new level first.
    ValueToolAttr::GetEquipPower(*item);
    Refresh();
    GameUIEquipMake* w = GameUIEquipMake::instance();
    if (w && w->rootHero) {
        if (w->rootHero->hd) w->rootHero->hd->RefreshAttr();
        if (w->rootHero->focus) w->rootHero->focus->Refresh();
    }
    if (w) w->RefreshRightToggleRed();
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes));
    if (bonus != 0) DevozazTools::ShowHead(-40395, false, {bonus});
    // Counts the levels gained without the bonus: from 10 to 13 with a bonus of 1 reports 2.
    QuestControl::SetQuest(QuestionFinishType::StrengthNum, {static_cast<int32_t>(item->quality), level - bonus - oldLevel});
    QuestControl::SetQuest(QuestionFinishType::StrengthLv);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::EquipIntensify);
    // Drops a call still pending from an earlier reply, so quick repeats lead to one power
    // refresh, a full delay after the last.
    CancelInvoke("ShowFightUp");
    // The callback holds a Ref and looks the tab up when it fires, so it does nothing if the tab
    // is gone by then.
    Invoke("ShowFightUp", [self = eng::Ref<GameUIEquipMake_Strength>(this)] {
        if (GameUIEquipMake_Strength* tab = self.Get()) tab->ShowFightUp();
    }, FightUpDelay);
}

// The player's total is recomputed only here, after the delay, while the piece and its hero were
// updated at once.
void GameUIEquipMake_Strength::ShowFightUp() {
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
}

} // namespace Devozaz
