/*
 * Runs the smelting window, from its opening to the award of a smelt. equipList holds the items in
 * the slots, and isPlay locks the window's own buttons, except the close button, while the effect
 * runs. ButtonOpen resets both through Init and, while the player's smelting level is 0, asks the
 * server for the state. ButtonAuto fills the slots, ButtonGet sends their ids and counts, and the
 * reply in Net28001_CallBack takes the items from the bag, saves the reward and starts Play. Play
 * runs for two seconds, then unlocks the window, redraws it and shows the award.
 */
#include "src/items/GameUICompose.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/GameUIComposePanels.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

// Bytes of one bought-count entry of 28000.
constexpr int32_t BoughtBytes = 6;

void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, std::string text) {
    if (l) l->SetText(std::move(text));
}

// Quality values count from 1 and the flags from 0, so a quality of value 3 reads flags[2]. Value
// 0 gives index -1 and, like a value past the end of the list, counts as switched off.
bool Flag(const std::vector<bool>& flags, QualityType q) {
    const int32_t i = EnumValue(q) - 1;
    return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[static_cast<size_t>(i)];
}

bool HasRune(const ItemData& item) {
    return std::any_of(item.attributeRuneList.begin(), item.attributeRuneList.end(), [](int32_t r) { return r != 0; });
}

eng::ui::Label* StrengthOf(One_Item* cell) {
    eng::GameObject* s = cell && cell->gameObject() ? cell->gameObject()->FindChild("Strength") : nullptr;
    return s ? s->GetComponent<eng::ui::Label>() : nullptr;
}

} // namespace

void GameUICompose::Start() {
    // The slots' empty markers, collected once.
    equipAdd.clear();
    for (const auto& cell : equip) {
        eng::GameObject* add = cell && cell->gameObject() ? cell->gameObject()->FindChild("Add") : nullptr;
        // A slot without an Add child still gets an empty reference, which keeps equipAdd[i] in
        // step with equip[i] for RefreshEquip.
        equipAdd.push_back(add ? add->Self() : eng::Ref<eng::GameObject>());
    }
    RootShow(false);
}

bool GameUICompose::IsShow() {
    GameUICompose* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

void GameUICompose::ButtonOpen() {
    GameUICompose* w = instance();
    if (!w) {
        eng::Log::Warning("no smelting window to open");
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    w->CameraToggle(false);
    w->RootShow(true);
    if (w->rootSet) w->rootSet->InitData();
    w->Init();
    PlayerData* p = NetData::playerData.get();
    // The smelting state is asked once after entering the world; later openings keep it.
    if (p && p->composeLv() == 0) {
        // The shop's InitData runs before the request goes out, so it is done when the reply fills
        // in the bought counts through SetData.
        if (w->rootShop) w->rootShop->InitData();
        SendPackage(CM_SMELT_STATE).Send(SM_SMELT_STATE, eng::Handler(w, &GameUICompose::Net28000_CallBack), true);
    }
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<GameUICompose> self(w);
        // The download can finish after the window is gone, so the callback holds a reference and
        // tests it instead of using w.
        loader->AddDown(BACK, [self](const std::any&) {
            if (self) self->DownBack();
        });
    }
    itemui::FadeIn(w->texture);
}

void GameUICompose::DownBack() {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader || !texture) return;
    std::any got = loader->GetDownloadedTexture(BACK);
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) texture->SetMainTexture(*tex);
}

void GameUICompose::Init() {
    if (rootSet) rootSet->ButtonClose();
    if (rootShop) rootShop->ButtonClose();
    if (rootBag) rootBag->ButtonClose();
    equipList.clear();
    Shown(rootEffect, false);
    Shown(rootItemParther, false);
    for (const auto& glow : rootItemEffect) Shown(glow, false);
    // A Play stopped midway never reaches its own cleanup, so the lock is released here and the
    // effect objects are hidden above.
    isPlay = false;
    if (playing) StopRoutine(playing);
    playing = {};
    Refresh();
}

void GameUICompose::ButtonClose() {
    CameraToggle(true);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    RootShow(false);
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
}

void GameUICompose::Net28000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SMELT_STATE, eng::Handler(this, &GameUICompose::Net28000_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    const int32_t level = rp->getInt();
    const int32_t exp = rp->getInt();
    try {
        // Each entry is a four-byte id and a two-byte count, the six bytes of BoughtBytes; a
        // change to the reads in the loop must change that constant too.
        const int32_t n = rp->CheckCount(rp->getByte(), BoughtBytes);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp->getInt();
            const int16_t count = rp->getShort();
            if (rootShop) rootShop->SetData(id, count);
        }
    } catch (const FrameReadError& e) {
        // A broken entry list ends the loop but not the method: entries read so far stay set, and
        // the level and experience read before the try are still stored.
        eng::Log::Error(std::string("smelting state: ") + e.what());
    }
    p->SetComposeLv(level);
    p->SetComposeExp(exp);
    Refresh();
}

void GameUICompose::RefreshRes() {
    SetText(materialLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Compose)));
    SetText(goldLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
    SetText(moneyLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::HolyAshy)));
}

void GameUICompose::RefreshComposeInfo() {
    const PlayerData* p = NetData::playerData.get();
    const int32_t level = p ? p->composeLv() : 0;
    const int32_t exp = p ? p->composeExp() : 0;
    const int32_t cap = p ? p->composeMaxExp : 0;
    SetText(lv, std::to_string(level));
    // The test keeps a cap of 0, also the value used without player data, from being a divisor. An
    // experience of 30 with a cap of 120 fills the bar to 0.25.
    if (sliderSprite) sliderSprite->SetFillAmount(cap > 0 ? static_cast<float>(exp) / static_cast<float>(cap) : 0.0f);
    SetText(sliderLabel, std::to_string(exp) + "/" + std::to_string(cap));
}

void GameUICompose::RefreshEquip() {
    for (size_t i = 0; i < equip.size(); ++i) {
        One_Item* cell = equip[i].Get();
        eng::ui::Label* strength = StrengthOf(cell);
        // Slot i shows equipList[i]; an index past the list's end or a null entry counts as empty.
        // The Add marker and the glow are opposites, one for an empty slot and one for a filled
        // slot.
        const bool filled = i < equipList.size() && equipList[i];
        if (filled) {
            const std::shared_ptr<ItemData>& item = equipList[i];
            if (cell) cell->InitFromItemData(item);
            // Only equipment with a level above 0 gets a text: level 5 gives the colour prefix and
            // +5, while level 0 clears what an earlier item left.
            if (strength)
                strength->SetText(item->type == ItemType::Equip && item->strengthLv() > 0
                                      ? std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv())
                                      : "");
        } else {
            if (cell) cell->Clear();
            if (strength) strength->SetText("");
        }
        if (i < equipAdd.size()) Shown(equipAdd[i], !filled);
        if (i < rootItemEffect.size()) Shown(rootItemEffect[i], filled);
    }
}

void GameUICompose::Refresh() {
    RefreshRes();
    RefreshEquip();
    RefreshComposeInfo();
}

std::vector<std::shared_ptr<ItemData>> GameUICompose::AutoPick(const std::vector<bool>& equipQuality,
                                                               const std::vector<bool>& materialQuality) {
    std::vector<std::shared_ptr<ItemData>> out;
    const PlayerData* p = NetData::playerData.get();
    if (!p) return out;
    for (int32_t id : p->itemList) {
        std::shared_ptr<ItemData> item = p->GetItemByFid(id);
        if (!item || !item->compose || HasRune(*item)) continue;
        const bool material = item->type == ItemType::Item && Flag(materialQuality, item->quality);
        const bool equipment = item->type == ItemType::Equip && EnumValue(item->equipPart) <= EnumValue(EquipPart::Contract) &&
                               item->heroTempID == 0 && Flag(equipQuality, item->quality);
        if (material || equipment) out.push_back(item);
    }
    // Sorting comes before the cut to five, so with eight matches the five of lowest quality go
    // in, not the first five of itemList. Equal quality goes by the smaller rid, and full ties
    // keep the order of itemList.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return EnumValue(a->quality) < EnumValue(b->quality);
        return a->rid < b->rid;
    });
    if (out.size() > Slots) out.resize(Slots);
    return out;
}

void GameUICompose::ButtonAuto() {
    if (isPlay || !rootSet) return;
    equipList = AutoPick(rootSet->EquipQualityList, rootSet->MaterialQualityList);
    RefreshEquip();
}

void GameUICompose::ButtonGet() {
    if (isPlay) return;
    SaveManager::AnalyticsDayEvent("meltUpdate");
    if (equipList.empty()) {
        DevozazTools::ShowHead(-40645, false);
        return;
    }
    // The packet carries one entry per id, in order of first appearance: slots holding ids 7, 7
    // and 9 become (7, 2) and (9, 1) with a leading count of 2. Both kinds of count travel as
    // single bytes, ample for a list of up to Slots items.
    std::vector<std::pair<int32_t, int32_t>> counted;
    for (const auto& item : equipList) {
        auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == item->id; });
        if (it == counted.end()) counted.emplace_back(item->id, 1);
        else ++it->second;
    }
    SendPackage p(CM_SMELT);
    p.addByte(static_cast<uint8_t>(counted.size()));
    for (const auto& [id, count] : counted) {
        p.addInt(id);
        p.addByte(static_cast<uint8_t>(count));
    }
    p.Send(SM_SMELT, eng::Handler(this, &GameUICompose::Net28001_CallBack), true);
}

void GameUICompose::Net28001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SMELT, eng::Handler(this, &GameUICompose::Net28001_CallBack));
    // One unit goes for each slot, matching the counts sent. The list is then emptied without a
    // redraw, so the slots still show the items until Play refreshes them a second later.
    for (const auto& item : equipList) DevozazTools::DeleteItemNumByItemBase(item, 1);
    equipList.clear();
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = NetData::playerData.get();
    auto reward = std::make_shared<RewardData>();
    if (rp) {
        const int32_t exp = rp->getInt();
        // This reply carries the experience gained, which is added; the reply to CM_SMELT_STATE
        // carries the total, which replaces the stored value.
        if (p) p->SetComposeExp(p->composeExp() + exp);
        reward->AnalysisNewDrop(*rp);
    }
    reward->SaveBag(false);
    QuestControl::SetQuest(QuestionFinishType::Compose);
    PlayEffect(reward);
}

void GameUICompose::PlayEffect(std::shared_ptr<RewardData> reward) {
    if (isPlay) return;
    if (playing) StopRoutine(playing);
    playing = StartRoutine(Play(eng::Ref<GameUICompose>(this), std::move(reward)));
}

// A static coroutine that holds a reference to the window, which may be destroyed during a wait;
// self is therefore tested again after each co_await. At 0 s the effect starts, at 1 s the slots
// are redrawn empty, and at 2 s the effect ends, the buttons unlock and the award appears.
eng::Routine GameUICompose::Play(eng::Ref<GameUICompose> self, std::shared_ptr<RewardData> reward) {
    if (!self) co_return;
    self->isPlay = true;
    Shown(self->rootEffect, true);
    Shown(self->rootItemParther, true);
    co_await eng::WaitSeconds(1.0f);
    if (!self) co_return;
    self->RefreshEquip();
    co_await eng::WaitSeconds(1.0f);
    if (!self) co_return;
    Shown(self->rootEffect, false);
    Shown(self->rootItemParther, false);
    for (const auto& glow : self->rootItemEffect) Shown(glow, false);
    self->isPlay = false;
    self->Refresh();
    MessageJumpPanel::ShowAward(reward, false);
}

void GameUICompose::ButtonChoose() {
    if (!isPlay && rootBag) rootBag->ButtonOpen();
}

void GameUICompose::ButtonSet() {
    if (!isPlay && rootSet) rootSet->ButtonOpen();
}

void GameUICompose::ButtonShop() {
    if (!isPlay && rootShop) rootShop->ButtonOpen();
}

void GameUICompose::ButtonHelp() {
    if (isPlay) return;
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40040), DevozazTools::GetLanguage(-40041), {});
}

} // namespace Devozaz
