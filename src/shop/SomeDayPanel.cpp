/*
 * Runs the window as a chain of choices: the shared entry list is grouped by day, a day is chosen,
 * then an event of that day, and the type of the event's first entry decides which content is
 * filled. clickDay and nowFuncId hold the choice, and Chosen looks it up in mOaDataDic when
 * content is drawn. Opening normally waits for the background picture, whose arrival shows the
 * root and then draws. Ranks and claims pass through the server, so their drawing happens in the
 * reply handlers. The map is a snapshot, so it must be regrouped before a redraw can show changed
 * entries.
 */
#include "src/shop/SomeDayPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/items/ItemControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SomeDayCells.h"
#include "src/shop/SomeDayFour.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr int32_t MultiDay = static_cast<int32_t>(EnterPannel::EnterPannelDay7);

void Hide(const eng::Ref<eng::GameObject>& o) {
    if (o) o->SetActive(false);
}

// One focus object serves the whole day row: it is moved under the chosen button and its local
// position zeroed, so it follows the button wherever the grid puts it. Without a button it stays
// as it was.
void PlaceFocus(const eng::Ref<eng::GameObject>& focus, eng::GameObject* button) {
    if (!focus || !button) return;
    focus->transform().SetParent(&button->transform(), false);
    focus->transform().SetLocalPosition({});
    focus->SetActive(true);
}

} // namespace

void SomeDayPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void SomeDayPanel::Start() { ButtonClose(); }

// Only BACK's arrival shows and draws the window; BACK2 just fills a second texture, so the two
// may arrive in either order. Without a loader the window is shown at once.
void SomeDayPanel::ButtonOpen() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) {
        SetBack();
        return;
    }
    // The callbacks hold a Ref and test it when they run, since the window may be gone by the time
    // a picture arrives.
    eng::Ref<SomeDayPanel> self(this);
    loader->AddDown(BACK, [self](const std::any&) {
        if (SomeDayPanel* w = self.Get()) w->SetBack();
    });
    loader->AddDown(BACK2, [self](const std::any&) {
        if (SomeDayPanel* w = self.Get()) w->SetBack2();
    });
}

// The order is fixed: grouping fills the map, InitDayBtn sets clickDay from it, InitFuncBtn sets
// nowFuncId within that day, and the last two steps read both through Chosen.
void SomeDayPanel::Draw() {
    InitOaDataDic();
    InitDayBtn();
    if (mOaDataDic.empty()) {
        // No day-1 entry: nothing can be chosen; the window opens empty.
        eng::Log::Error("multi-day events without a first day: the window opens empty");
        return;
    }
    InitFuncBtn();
    SelectFuncPanel();
    GetTime();
}

void SomeDayPanel::ButtonClose() {
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

// Only the event buttons are destroyed. Day buttons stay and are reused by InitDayBtn.
void SomeDayPanel::ClearData() {
    for (eng::Ref<eng::GameObject>& b : btnList)
        if (b) eng::Object::DestroyImmediate(b.Get());
    btnList.clear();
}

// Keeps the chosen day and event and rebuilds neither button row; only the grouping and the
// content are renewed.
void SomeDayPanel::Refresh() {
    InitOaDataDic();
    SelectFuncPanel();
}

// ---- grouping and buttons

void SomeDayPanel::InitOaDataDic() {
    // Regrouped from nothing: no day or entry of an earlier grouping stays to be shown or claimed.
    mOaDataDic.clear();
    // Stops at the first day without entries, so the keys run from 1 without gaps and the map's
    // size is also its last day. With entries on days 1, 2 and 4, only 1 and 2 are kept.
    for (int32_t d = 1; d <= Days; ++d) {
        OaGroups day = oa::Group([d](const OAData& e) { return e.tEnterPannel == MultiDay && e.tDay7Show == d; });
        if (day.empty()) break;
        mOaDataDic[d] = std::move(day);
    }
}

eng::GameObject* SomeDayPanel::DayButton(int32_t day) const {
    return day >= 1 && static_cast<size_t>(day) <= dayBtns.size() ? dayBtns[static_cast<size_t>(day - 1)].Get() : nullptr;
}

void SomeDayPanel::InitDayBtn() {
    const int32_t days = static_cast<int32_t>(mOaDataDic.size());
    // Destroyed buttons go first, because the loop below uses DayButton's result without a null
    // test.
    std::erase_if(dayBtns, [](const eng::Ref<eng::GameObject>& b) { return !b; });
    while (static_cast<int32_t>(dayBtns.size()) < days) {
        eng::Ref<eng::GameObject> b = eng::Templates::Instantiate(DayBtnTemplate, dayGrid);
        // Without this break a failed instantiation would repeat forever, as the list would never
        // grow.
        if (!b) break;
        b->transform().SetLocalPosition({});
        b->transform().SetLocalScale(eng::Vec3::One());
        dayBtns.push_back(b);
    }
    for (int32_t k = 1; k <= static_cast<int32_t>(dayBtns.size()); ++k) {
        eng::GameObject* b = DayButton(k);
        // The name carries the day: ClickDayBtn parses it back. It is written again on each pass
        // because dropping dead buttons can shift the later ones.
        b->SetName(std::to_string(k));
        b->SetActive(k <= days);
        // Surplus buttons stop here: operator[] below would otherwise add empty days to the map
        // and spoil its size as the day count.
        if (k > days) continue;
        oa::SetText(b, "label", DevozazTools::GetLanguage(-41402, {k}));
        const OaGroups& groups = mOaDataDic[k];
        eng::GameObject* icon = b->FindChild("icon");
        if (eng::ui::Sprite* s = icon ? icon->GetComponent<eng::ui::Sprite>() : nullptr)
            if (!groups.empty() && !groups.front().second.empty() && groups.front().second.front())
                s->SetSpriteName(groups.front().second.front()->tImg);
    }
    if (eng::ui::Grid* g = dayGrid ? dayGrid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
    // Starts on the current day, capped at the last grouped one: with four days and tNowDay 6, day
    // 4 is chosen.
    lastShowDay = clickDay = std::min<int32_t>(days, oa::Data().tNowDay);
    if (days == 0) Hide(focus);
    else PlaceFocus(focus, DayButton(lastShowDay));
}

void SomeDayPanel::InitFuncBtn() {
    // clickDay must already be a key, since operator[] would insert an empty day. SetRed comes
    // after this because it finds the new buttons in btnList by name.
    nowFuncId = oa::TabButtons(btnList, funcBtnGrid, FuncBtnTemplate, mOaDataDic[clickDay]);
    if (btnScroll) btnScroll->ResetPosition();
    SetRed();
}

// The result points into mOaDataDic, so it must not be kept across InitOaDataDic, which clears the
// map.
const OaEntries* SomeDayPanel::Chosen() const {
    auto day = mOaDataDic.find(clickDay);
    return day == mOaDataDic.end() ? nullptr : oa::Find(day->second, nowFuncId);
}

void SomeDayPanel::ClickDayBtn(eng::GameObject* button) {
    // A missing button or a name that is no number gives 0, which is never a grouped day, so the
    // click is dropped.
    const int32_t day = button ? eng::ParseInt(button->name()).value_or(0) : 0;
    if (day == clickDay || !mOaDataDic.contains(day)) return;
    clickDay = day;
    PlaceFocus(focus, DayButton(day));
    // Must precede SelectFuncPanel: it replaces nowFuncId, which still names an event of the day
    // just left.
    InitFuncBtn();
    SelectFuncPanel();
}

void SomeDayPanel::ClickFuncBtn(eng::GameObject* button) {
    const int32_t index = button ? eng::ParseInt(button->name()).value_or(0) : 0;
    // Clicking the chosen event again sends no further tag or rank request.
    if (index == nowFuncId) return;
    nowFuncId = index;
    SelectFuncPanel();
}

// ---- the chosen event

void SomeDayPanel::SelectFuncPanel() {
    SendRed();
    Hide(funcGridOne);
    Hide(funcGridTwo);
    Hide(funcGridThree);
    if (someDayFour) someDayFour->Hide();
    const OaEntries* chosen = Chosen();
    if (chosen && !chosen->empty() && chosen->front()) {
        const int32_t type = chosen->front()->tOAPannelType;
        // For these two types, viewing the event is enough to clear its dot; the other types keep
        // theirs here. The mark is removed first, so that both redraws below already see it gone.
        const bool counted = type == static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount) ||
                             type == static_cast<int32_t>(OAPannelType::OAPannelTypeExchange);
        OADataManager& data = oa::Data();
        if (counted && data.redDic.contains(nowFuncId)) {
            data.RemoveRed(nowFuncId);
            SetRed();
            GameUIMain::SomeDayRed();
        }
        switch (static_cast<OAPannelType>(type)) {
        case OAPannelType::OAPannelTypeNormal: RefreshPanelOne(); break;
        case OAPannelType::OAPannelTypeDiscount: RefreshPanelThree(); break;
        case OAPannelType::OAPannelTypeExchange: RefreshPanelTwo(); break;
        // Nothing is drawn yet: all contents stay hidden until SendRankBack hands the entries to
        // the rank tab.
        case OAPannelType::OAPannelTypeRank: SendRank(); break;
        default: break;
        }
    }
    if (mScrollView) mScrollView->ResetPosition();
}

void SomeDayPanel::RefreshPanelOne() {
    // A copy, so the rows fill from a steady list whatever happens to the map meanwhile. With
    // nothing chosen it is empty and zero rows are asked for.
    const OaEntries entries = Chosen() ? *Chosen() : OaEntries{};
    oa::Rows(oneItemList, funcGridOne, SomeDayOne::TemplateName, entries.size(), [&](eng::GameObject& row, size_t n) {
        if (SomeDayOne* c = row.GetComponent<SomeDayOne>()) {
            // The entry is set first because Refresh and InitReward take no arguments and work
            // from the cell.
            c->oaData = entries[n];
            c->Refresh();
            c->InitReward();
        }
    });
}

void SomeDayPanel::RefreshPanelTwo() {
    const OaEntries entries = Chosen() ? *Chosen() : OaEntries{};
    oa::Rows(twoItemList, funcGridTwo, SomeDayTwo::TemplateName, entries.size(), [&](eng::GameObject& row, size_t n) {
        if (SomeDayTwo* c = row.GetComponent<SomeDayTwo>()) {
            c->oaData = entries[n];
            c->Refresh();
            c->InitReward();
        }
    });
}

void SomeDayPanel::RefreshPanelThree() {
    const OaEntries entries = Chosen() ? *Chosen() : OaEntries{};
    oa::Rows(threeItemList, funcGridThree, SomeDayThree::TemplateName, entries.size(), [&](eng::GameObject& row, size_t n) {
        if (SomeDayThree* c = row.GetComponent<SomeDayThree>()) c->Init(entries[n]);
    });
}

void SomeDayPanel::GetTime() {
    const OaEntries* chosen = Chosen();
    if (chosen && !chosen->empty() && chosen->front() && timeLabel) timeLabel->SetText(oa::RemainingTime(chosen->front()->tShowEndTime));
}

void SomeDayPanel::SetBack() {
    oa::ShowTexture(back, BACK);
    RootShow(true);
    // Drawn once shown: the rows' icon cells are made as they wake.
    Draw();
}

void SomeDayPanel::SetBack2() { oa::ShowTexture(back2, BACK2); }

// ---- dots, tags and ranks

void SomeDayPanel::SetRed() {
    for (const auto& [day, events] : mOaDataDic) {
        eng::GameObject* dayButton = DayButton(day);
        // Each day's dot is cleared, then lit again by any marked event: with one event unmarked
        // and the next marked, it ends lit. Event buttons exist for the chosen day only, hence the
        // clickDay test.
        oa::ShowRed(dayButton, false);
        for (const auto& [index, entries] : events) {
            const bool marked = oa::Marked(index);
            if (day == clickDay)
                for (const eng::Ref<eng::GameObject>& b : btnList)
                    if (b && b->name() == std::to_string(index)) oa::ShowRed(b.Get(), marked);
            if (marked) oa::ShowRed(dayButton, true);
        }
    }
}

void SomeDayPanel::SendRed() {
    const OADataManager& data = oa::Data();
    auto tag = data.mIsTagGetNewDic.find(nowFuncId);
    // An event that is absent from the map counts as untagged, so nothing is sent for it.
    if (tag == data.mIsTagGetNewDic.end() || !tag->second) return;
    SendPackage p(OADataManager::CM_OA_CLICK_INDEX);
    p.addInt(nowFuncId);
    p.Send(OADataManager::SM_OA_CLICK_INDEX, eng::Handler(this, &SomeDayPanel::SendRedBack), true);
}

void SomeDayPanel::SendRedBack(const eng::Objs&) {
    oa::Taken(OADataManager::SM_OA_CLICK_INDEX, eng::Handler(this, &SomeDayPanel::SendRedBack));
    SetRed();
}

void SomeDayPanel::SendRank() {
    SendPackage p(OADataManager::CM_OA_GET_RANK);
    p.addInt(nowFuncId);
    p.addInt(0);
    p.Send(OADataManager::SM_OA_GET_RANK, eng::Handler(this, &SomeDayPanel::SendRankBack), true);
}

void SomeDayPanel::SendRankBack(const eng::Objs&) {
    oa::Taken(OADataManager::SM_OA_GET_RANK, eng::Handler(this, &SomeDayPanel::SendRankBack));
    if (const OaEntries* chosen = Chosen(); chosen && someDayFour) someDayFour->Init(*chosen);
}

// ---- claims

void SomeDayPanel::ClickGetReward(int32_t index, int32_t subIndex) {
    SendPackage p(OADataManager::CM_OA_GET_REWARD);
    p.addInt(index);
    p.addInt(subIndex);
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &SomeDayPanel::GetRewardBack),
           eng::Handler(this, &SomeDayPanel::GetRewardRefused), true);
    OADataManager& data = oa::Data();
    // GetRewardBack finds the claimed entry again by this pair.
    data.clickIndex = index;
    data.clickSubIndex = subIndex;
}

void SomeDayPanel::GetRewardBack(const eng::Objs&) {
    oa::Taken(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &SomeDayPanel::GetRewardBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    const OADataManager& data = oa::Data();
    for (const std::shared_ptr<OAData>& e : data.mOADataList)
        if (e && e->tIndex == data.clickIndex && e->tSubIndex == data.clickSubIndex) {
            // The price is taken off before the received items are handled, and only for the first
            // entry that matches both numbers.
            DeletItem(*e);
            break;
        }
    if (rp) ItemControl::NetGetItem(*rp, {});
    // Regrouped before the redraw, as SelectFuncPanel reads only the map.
    InitOaDataDic();
    SelectFuncPanel();
    SetRed();
}

// There is nothing to roll back: the cost is deducted only in GetRewardBack.
void SomeDayPanel::GetRewardRefused(const eng::Objs&) {
    eng::Log::Warning("multi-day claim refused: the window stays as it was");
}

void SomeDayPanel::DeletItem(const OAData& entry) { oa::DeductCost(entry, 1); }

} // namespace Devozaz
