/*
 * Shows the player's own arena state and lets the defence line-up be edited. setValue stores the
 * received record and refreshes the whole pane; after that, UIManager messages keep prestige and
 * power current. An edit runs in a fixed order: copy the present line-up, open the formation
 * window, write the choice into PlayerData and send it. Acceptance closes that window and
 * refreshes the pane, while a refusal puts the copy back.
 */
#include "src/arena/PvpDetail.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/PeopleItem.h"
#include "src/arena/PvpItem.h"
#include "src/battle/BattleEnums.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/DetailItem.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStore.h"

namespace Devozaz {

namespace {
constexpr int32_t TextRankReward = -40934;

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
} // namespace

void PvpDetail::Awake() {
    if (detailItem && detailItem->gameObject()) detailItem->gameObject()->SetActive(false);
    if (UIManager* m = UIManager::instance()) {
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &PvpDetail::UpdateHonour));
        m->AddEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(this, &PvpDetail::CallBack_UpdateFightNum));
        // Records that the handlers were really added, so OnDestroy removes them only in that
        // case.
        listening = true;
    }
}

void PvpDetail::OnDestroy() {
    if (!listening) return;
    if (UIManager* m = UIManager::existing()) {
        // Each removal names the same message and method as its AddEvent in Awake; a handler added
        // there needs its partner here, or it would outlive the pane.
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &PvpDetail::UpdateHonour));
        m->RemoveEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(this, &PvpDetail::CallBack_UpdateFightNum));
    }
}

void PvpDetail::setValue(const PvpDetailVO& vo) {
    _data = vo;
    // Must be set before CallBack_UpdateFightNum is called below, since that returns early without
    // data. The flag also holds back power messages that arrive before the first record.
    hasData = true;
    const std::optional<std::string_view> reward = XmlManager::GetValue(XmlType::constantTemplate, GameUIPvpArena::RankRewardRow, "value", true);
    SetText(curJiangLiLabel, DevozazTools::GetLanguage(TextRankReward, {std::string(reward.value_or(""))}));
    SetText(rankLabel, PvpItem::RankText(vo.rank));
    CallBack_UpdateFightNum();
    UpdateHonour();
    UpdateHeroList();
    FillList();
}

void PvpDetail::UpdateHonour(const eng::Objs&) { SetText(rongyuLabel, std::to_string(DevozazTools::GetRes(ResType::Prestige))); }

void PvpDetail::CallBack_UpdateFightNum(const eng::Objs&) {
    if (!hasData) return;
    // The power received in the record is replaced by the locally computed one, so the label
    // follows changes to the line-up.
    _data.fight = GameUIPvpArena::RealFightNum();
    SetText(fightLabel, std::to_string(_data.fight));
}

void PvpDetail::UpdateHeroList() {
    PlayerData* p = NetData::playerData.get();
    // Without player data the null list makes FillHeroList hide the heroes and stop.
    FillHeroList(p ? &p->unitArena : nullptr);
}

void PvpDetail::FillHeroList(const std::vector<int32_t>* list) {
    // Hidden first, so an early return or a line-up without the player's own hero leaves no
    // earlier portrait on view.
    Show(Head ? Head->gameObject() : nullptr, false);
    Show(HeroList.Get(), false);
    PlayerData* p = NetData::playerData.get();
    if (!list || !p) return;
    std::shared_ptr<HeroData> head;
    std::vector<std::any> others;
    for (int32_t id : *list) {
        std::shared_ptr<HeroData> hero = p->GetHero(id);
        if (!hero) continue;
        // With a rid of 5 and the line-up 8, 5 and an id GetHero cannot find, 5 goes to Head, 8 to
        // the grid and the third is skipped.
        if (id == p->rid()) head = hero;
        else others.emplace_back(hero);
    }
    if (head && Head) {
        Show(Head->gameObject(), true);
        Head->Fill(std::any(head));
    }
    if (!others.empty()) DevozazToolsUi::FillGrid(HeroList.Get(), &others, peo ? peo->gameObject() : nullptr, 0);
    Show(HeroListEmpty ? HeroListEmpty->gameObject() : nullptr, others.empty());
}

void PvpDetail::FillList() {
    std::vector<std::any> entries;
    // Rank 0 shows no rewards, even if the record carries some: the grid is then filled from an
    // empty list.
    if (_data.rank != 0)
        for (const DropFixedVO& vo : _data.DropList) entries.emplace_back(vo);
    DevozazToolsUi::FillGrid(ItemGrid.Get(), &entries, detailItem ? detailItem->gameObject() : nullptr, 0);
}

// ---- buttons

void PvpDetail::onModiftyHandle() {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // Copied before the window opens, because FightChange_CallBack overwrites the line-up before
    // the server has answered.
    savedArena = p->unitArena;
    savedPet = p->unitPetArena;
    // The formation window may call back after the pane is gone, so the callback holds a Ref and
    // tests it instead of using this directly.
    eng::Ref<PvpDetail> self(this);
    GameUIFightChange::ButtonOpen(BattleType::ArenaDefault, p->unitArena,
                                  [self](std::vector<int32_t>& list, const eng::Objs& objs) {
                                      if (self) self->FightChange_CallBack(list, objs);
                                  },
                                  {});
}

void PvpDetail::onUpdateGroup() {
    if (GameUIPvpArena* arena = GameUIPvpArena::instance()) arena->refreshGroup();
}

void PvpDetail::onFightList() {
    if (GameUIPvpArena* arena = GameUIPvpArena::instance()) arena->openRecord();
}

void PvpDetail::onRank() {
    if (GameUIPvpArena* arena = GameUIPvpArena::instance()) arena->openRank();
}

void PvpDetail::onShopHandle() { MainStore::ButtonOpen(1); }

void PvpDetail::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // The line-up keeps its length: with five slots, seven new ids fill the five and the last two
    // are dropped.
    for (size_t i = 0; i < newList.size() && i < p->unitArena.size(); ++i) p->unitArena[i] = newList[i];
    SendPackage sp(CM_SAVE_UNIT);
    // The order is the kind byte, one int for each slot, then the pet. No slot count is written,
    // so a change in the length of unitArena changes the packet's layout.
    sp.addByte(ArenaKind);
    for (int32_t hero : p->unitArena) sp.addInt(hero);
    sp.addInt(p->unitPetArena);
    sp.Send(NetData::SM_RIGHT, eng::Handler(this, &PvpDetail::Net30001_CallBack), eng::Handler(this, &PvpDetail::Net30001_Refused),
            true);
}

void PvpDetail::Net30001_CallBack(const eng::Objs&) {
    // Taken off so that a later SM_RIGHT does not run this again.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(this, &PvpDetail::Net30001_CallBack));
    GameUIFightChange::ButtonClose();
    CallBack_UpdateFightNum();
    UpdateHeroList();
}

void PvpDetail::Net30001_Refused(const eng::Objs&) {
    // The server kept the defence it had: so does the player's record. The formation window stays open.
    PlayerData* p = NetData::playerData.get();
    // An empty copy is not put back, so a refusal without an earlier snapshot leaves the line-up
    // alone.
    if (!p || savedArena.empty()) return;
    p->unitArena = savedArena;
    p->unitPetArena = savedPet;
    eng::Log::Warning("arena defence refused: the defence before the change is kept");
}

} // namespace Devozaz
