// The star-stone window's share of the synthesis: the chosen gems, the request 11101 and its
// reply, and the result tips.
#include "src/items/StarStone.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/QuestControl.h"
#include "src/data/ItemData.h"
#include "src/data/QuestionData.h"
#include "src/items/ItemControl.h"
#include "src/items/StarMake.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "engine/ui/Toggle.h"

namespace Devozaz {

// Adds the rid to the end of itemlist without looking for a duplicate. If a rid is added twice,
// one UnSelectMake takes out one entry and IsSelected stays true for the other.
void StarStone::SelectMake(int32_t rid) {
    itemlist.push_back(rid);
    updateMakeStoneItems();
}

// An id that isn't in the list returns before the refresh, so the cells are redrawn only after a
// real change.
void StarStone::UnSelectMake(int32_t id) {
    auto it = std::find(itemlist.begin(), itemlist.end(), id);
    if (it == itemlist.end()) return;
    itemlist.erase(it);
    updateMakeStoneItems();
}

// Empties the list alone; the cells' marks follow at the next updateMakeStoneItems.
void StarStone::ClearSelectList() { itemlist.clear(); }

bool StarStone::IsSelected(int32_t id) const { return std::find(itemlist.begin(), itemlist.end(), id) != itemlist.end(); }

void StarStone::updateMakeStoneItems() {
    for (const eng::Ref<eng::GameObject>& cell : list)
        if (auto* view = cell ? cell->GetComponent<StarItemView>() : nullptr; view && view->data) view->SetSelect(IsSelected(view->data->rid));
}

// The body is one int per gem in the order of ids, then the luck byte: three gems give three ints
// and a byte. tempIds keeps the same ids, since the reply doesn't repeat them and
// Net21101_CallBack needs them to take the gems away. It is cleared first so that gems of an
// earlier request aren't removed with these.
void StarStone::StartMake(const std::vector<int32_t>& ids, std::function<void(std::shared_ptr<ItemData>)> callBack) {
    _callBack_startMake = std::move(callBack);
    tempIds.clear();
    SendPackage p(StarStoneIni::CM_PROTOCOL_MAKE);
    for (int32_t id : ids) {
        p.addInt(id);
        tempIds.push_back(id);
    }
    // A missing window or toggle counts as luck stones switched off.
    const bool luck = starMake && starMake->check && starMake->check->value();
    p.addByte(luck ? 1 : 0);
    p.Send(StarStoneIni::SM_PROTOCOL_MAKE_REC, eng::Handler(this, &StarStone::Net21101_CallBack), true);
}

void StarStone::Net21101_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(StarStoneIni::SM_PROTOCOL_MAKE_REC, eng::Handler(this, &StarStone::Net21101_CallBack));
    if (!rp) return;
    // The reads must keep this order, as each moves on through the body: gem id, rid, then the
    // luck stones used.
    const int32_t id = rp->getInt();
    const int32_t rid = rp->getInt();
    const uint8_t used = rp->getByte();
    if (rp->ReadPastBody()) {
        // A result cut short names no gem: the bag is left as it was.
        eng::Log::Error("synthesis result cut short, nothing applied");
        return;
    }
    auto result = std::make_shared<ItemData>(id, rid, 1);
    // One is taken per entry, so an id listed three times loses three.
    for (int32_t t : tempIds) DevozazTools::DeleteItemNumByTempID(t, 1);
    ItemControl::AddItem(id, rid, 1, false);
    QuestControl::SetQuest(QuestionFinishType::GetItemMore);
    // The count comes from the reply, not from the amount GetPercent worked out for display.
    if (used > 0) DevozazTools::DeleteItemNumByTempID(StarStoneManager::LuckStoneId(), used);
    QuestControl::SetQuest(QuestionFinishType::Stone, {result->stoneLv});
    UpdateStarLabel();
    // Tips are hidden before the callback runs, so tips it opens stay up.
    HideTips();
    QuestControl::SetQuest(QuestionFinishType::STONE_LEVEL);
    ClearSelectList();
    // The callback is moved out and the member emptied before the call, so a callback that starts
    // another synthesis can store its own without losing it here.
    if (auto done = std::move(_callBack_startMake)) {
        _callBack_startMake = nullptr;
        done(result);
    }
}

void StarStone::ShowTips(const std::shared_ptr<ItemData>& itemdata, const std::string& name, bool isQuestion) {
    if (MaskContainer) MaskContainer->SetActive(true);
    const bool variation = name == "StoneBianYi";
    eng::GameObject* shown = variation ? tip0.Get() : tip1.Get();
    // The other panel is hidden before the check for a missing one, so an old tip never stays
    // beside the new request.
    if (eng::GameObject* hidden = variation ? tip1.Get() : tip0.Get()) hidden->SetActive(false);
    if (!shown) return;
    if (auto* tip = shown->GetComponent<StoneTip>()) tip->ShowTip(itemdata, isQuestion);
    else shown->SetActive(true);
}

void StarStone::HideTips() {
    for (const auto* o : {&MaskContainer, &tip0, &tip1})
        if (*o) (*o)->SetActive(false);
    for (const auto* o : {&tipsbtn0, &tipsbtn1})
        if (*o) (*o)->SetActive(true);
}

} // namespace Devozaz
