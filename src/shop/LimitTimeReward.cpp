/*
 * Runs the limited-time events window from opening to claim. Opening groups the event entries by
 * id into mOaDataDic, picks a tab, and lets SelectFuncPanel() draw the page for nowFuncId. The
 * lists draw from curData, a copy of the selected group, through recycling cells that ask for
 * entries by index. A claim leaves its indexes and count in the shared OADataManager, and
 * GetRewardBack() reads them to take off the cost before it regroups and redraws. Pictures arrive
 * separately, the background first and then the banners, which stay in imgDic until the window
 * closes.
 */
#include "src/shop/LimitTimeReward.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/WrapContent.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/One_MutiBuyBox.h"
#include "src/main/cells/One_Item.h"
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

constexpr int32_t Limited = static_cast<int32_t>(EnterPannel::EnterPannelNormal);

std::string Banner(int32_t k) { return "Icon_o" + std::to_string(k); }

void Hide(const eng::Ref<eng::GameObject>& o) {
    if (o) o->SetActive(false);
}

} // namespace

bool LimitTimeReward::Msort(const OAData& a, const OAData& b) {
    const bool aWaits = a.tOABottonStatus == OABottonStatus::WaitGetReward;
    const bool bWaits = b.tOABottonStatus == OABottonStatus::WaitGetReward;
    // Status order counts only when neither or both entries wait for a claim, and sortDex only
    // between equal statuses. A waiting entry with sortDex 9 therefore stands before one in
    // another status with sortDex 1.
    if (aWaits != bWaits) return aWaits;
    if (a.tOABottonStatus != b.tOABottonStatus) return a.tOABottonStatus < b.tOABottonStatus;
    return a.sortDex < b.sortDex;
}

// ---- opening and closing

void LimitTimeReward::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    // Holds pointers to the members because each wrapContent is written in the loop below.
    // lists[k] and fills[k] must keep the same order, or a list would be filled by the callback
    // meant for another cell type.
    const std::pair<eng::Ref<eng::GameObject>*, eng::Ref<eng::ui::WrapContent>*> lists[] = {
        {&funcGridOne, &wrapContent1}, {&funcGridTwo, &wrapContent2}, {&funcGridThree, &wrapContent3}};
    void (LimitTimeReward::*fills[])(eng::GameObject*, int32_t, int32_t) = {
        &LimitTimeReward::OnWrapContent1Update, &LimitTimeReward::OnWrapContent2Update, &LimitTimeReward::OnWrapContent3Update};
    for (size_t k = 0; k < 3; ++k) {
        eng::ui::Grid* grid = *lists[k].first ? (*lists[k].first)->GetComponent<eng::ui::Grid>() : nullptr;
        // Copied so that the callback can hold it by value: fills is gone once Awake() returns,
        // while cells are filled later. The window itself is held as a Ref and looked up again at
        // every call.
        auto fill = fills[k];
        *lists[k].second = eng::Ref<eng::ui::WrapContent>(DevozazToolsUi::UpGradeGridToWrapContent(
            grid, [self = eng::Ref<LimitTimeReward>(this), fill](eng::GameObject* cell, int wrap, int real) {
                if (LimitTimeReward* w = self.Get()) (w->*fill)(cell, wrap, real);
            }));
    }
}

void LimitTimeReward::Start() { ButtonClose(); }

void LimitTimeReward::ButtonOpen() {
    RootShow(true);
    CameraToggle(false);
    InitOaDataDic();
    if (mOaDataDic.empty()) {
        eng::Log::Error("活动数据为空");
        return;
    }
    // Has to run before SelectFuncPanel(), which draws the event whose id is left in nowFuncId
    // here.
    InitFuncBtn();
    if (DownloadManager* loader = DownloadManager::instance()) {
        eng::Ref<LimitTimeReward> self(this);
        // The banners are requested from SetBack2(), so they queue up only after the background
        // has arrived. The page below is drawn without waiting for either.
        loader->AddDown(BACK2, [self](const std::any&) {
            if (LimitTimeReward* w = self.Get()) w->SetBack2();
        });
    }
    SelectFuncPanel(true);
}

void LimitTimeReward::ButtonClose() {
    RootShow(false);
    CameraToggle(true);
    if (DownloadManager* loader = DownloadManager::existing()) {
        loader->Clear(BACK2, true);
        for (int32_t k = 1; k <= Banners; ++k) loader->Clear(Banner(k), true);
    }
    // SetImgBack() tests the counter for equality with Banners, so it must start from 0 at each
    // opening. Left at 10, the next round would count 11 to 20 and the banner would not be set
    // from there.
    imgCount = 0;
    imgDic.clear();
}

// Destroys the cells and empties the vectors with them, so that the next RefreshPanel() starts
// from none. With curData empty, EntryAt() answers null for every index, and a late fill callback
// does nothing.
void LimitTimeReward::ClearData() {
    for (auto* cells : {&oneItemList, &twoItemList, &threeItemList}) {
        for (eng::Ref<eng::GameObject>& c : *cells)
            if (c) eng::Object::DestroyImmediate(c.Get());
        cells->clear();
    }
    curData.clear();
}

// Regroups the entries but keeps the tab buttons and nowFuncId, so the player stays on the same
// event and mScrollView is not sent back to its start.
void LimitTimeReward::Refresh() {
    InitOaDataDic();
    SelectFuncPanel(false);
}

// ---- the events and their tabs

void LimitTimeReward::InitOaDataDic() {
    mOaDataDic = oa::Group([](const OAData& e) { return e.tEnterPannel == Limited; });
}

void LimitTimeReward::InitFuncBtn() {
    nowFuncId = oa::TabButtons(btnList, funcBtnGrid, FuncBtnTemplate, mOaDataDic);
    SetRed();
}

void LimitTimeReward::ClickFuncBtn(eng::GameObject* button) {
    // A tab button carries its event id as its object name. A name that is not a number becomes 0,
    // which counts as no event.
    const int32_t index = button ? eng::ParseInt(button->name()).value_or(0) : 0;
    if (index == 0 || index == nowFuncId) return;
    nowFuncId = index;
    SelectFuncPanel(true);
}

// Draws the page of nowFuncId. The first entry of the group speaks for the whole event: its
// banner, heading, panel type, end time and prize strip are used. An unknown or empty group leaves
// the page as it was.
void LimitTimeReward::SelectFuncPanel(bool rePos) {
    const OaEntries* group = oa::Find(mOaDataDic, nowFuncId);
    if (!group || group->empty() || !group->front()) return;
    // Held by its own shared_ptr, so the entry stays valid down to InitTittleInfo() even if
    // mOaDataDic is regrouped on the way.
    const std::shared_ptr<OAData> first = group->front();
    SendRed();
    GetTime();
    Hide(funcGridOne);
    Hide(funcGridTwo);
    Hide(funcGridThree);
    if (someDayFour) someDayFour->Hide();
    if (!first->tImg.empty())
        if (auto it = imgDic.find(first->tImg); it != imgDic.end() && img) img->SetMainTexture(it->second);
    if (tittleLabel) tittleLabel->SetText(first->tHeadTitle);
    switch (static_cast<OAPannelType>(first->tOAPannelType)) {
    case OAPannelType::OAPannelTypeNormal: RefreshPanelOne(); break;
    case OAPannelType::OAPannelTypeDiscount:
    case OAPannelType::OAPannelTypeExchange: {
        OADataManager& data = oa::Data();
        // For discounts and exchanges, looking at the page is enough to clear the red mark. It is
        // removed from the shared data first, because SetRed() repaints the tabs from there.
        if (data.redDic.contains(nowFuncId)) {
            data.RemoveRed(nowFuncId);
            SetRed();
            GameUIMain::LimitTimeRed();
        }
        if (first->tOAPannelType == static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount)) RefreshPanelThree();
        else RefreshPanelTwo();
        break;
    }
    // Only the request goes out here; the ranking is filled when SendRankBack() gets the answer.
    case OAPannelType::OAPannelTypeRank: SendRank(); break;
    default: break;
    }
    if (rePos && mScrollView) mScrollView->ResetPosition();
    InitTittleInfo(*first);
}

// ---- the lists

void LimitTimeReward::RefreshPanel(const eng::Ref<eng::GameObject>& grid, std::vector<eng::Ref<eng::GameObject>>& cells,
                                   const eng::Ref<eng::ui::WrapContent>& wrap, const char* cellTemplate) {
    // Few cell objects serve a list of any length: with 40 entries, 6 cells are made and maxIndex
    // becomes 39. An empty group gives no cells and a maxIndex of -1.
    const OaEntries* group = oa::Find(mOaDataDic, nowFuncId);
    curData = group ? *group : OaEntries{};
    const size_t n = std::min(curData.size(), static_cast<size_t>(ListCells));
    // The cells are filled by the recycling list below, not here.
    oa::Rows(cells, grid, cellTemplate, n, [](eng::GameObject&, size_t) {});
    if (eng::ui::WrapContent* w = wrap.Get()) {
        w->maxIndex = static_cast<int>(curData.size()) - 1;
        // Comes after curData and maxIndex are set, as the fill callbacks look their entries up by
        // index in the new list.
        w->ResetScroll();
    }
}

void LimitTimeReward::RefreshPanelOne() { RefreshPanel(funcGridOne, oneItemList, wrapContent1, SomeDayOne::TemplateName); }
void LimitTimeReward::RefreshPanelTwo() { RefreshPanel(funcGridTwo, twoItemList, wrapContent2, SomeDayTwo::TemplateName); }
void LimitTimeReward::RefreshPanelThree() {
    RefreshPanel(funcGridThree, threeItemList, wrapContent3, SomeDayThree::TemplateName);
}

// Answers null for an index outside curData, negative ones included; the three fill callbacks then
// leave the cell untouched.
std::shared_ptr<OAData> LimitTimeReward::EntryAt(int32_t realIndex) const {
    return realIndex >= 0 && static_cast<size_t>(realIndex) < curData.size() ? curData[static_cast<size_t>(realIndex)] : nullptr;
}

// Uses realIndex, the position in curData, and ignores the wrap index. The cell must come from the
// SomeDayOne template, since without that component nothing is drawn.
void LimitTimeReward::OnWrapContent1Update(eng::GameObject* cell, int32_t, int32_t realIndex) {
    std::shared_ptr<OAData> e = EntryAt(realIndex);
    if (!cell || !e) return;
    if (SomeDayOne* c = cell->GetComponent<SomeDayOne>()) c->Init(e);
}

void LimitTimeReward::OnWrapContent2Update(eng::GameObject* cell, int32_t, int32_t realIndex) {
    std::shared_ptr<OAData> e = EntryAt(realIndex);
    if (!cell || !e) return;
    if (SomeDayTwo* c = cell->GetComponent<SomeDayTwo>()) c->Init(e);
}

void LimitTimeReward::OnWrapContent3Update(eng::GameObject* cell, int32_t, int32_t realIndex) {
    std::shared_ptr<OAData> e = EntryAt(realIndex);
    if (!cell || !e) return;
    if (SomeDayThree* c = cell->GetComponent<SomeDayThree>()) c->Init(e);
}

// ---- the page's head

void LimitTimeReward::GetTime() {
    // The text is worked out once per call from the first entry's end time, and is not counted
    // down here.
    const OaEntries* group = oa::Find(mOaDataDic, nowFuncId);
    if (group && !group->empty() && group->front() && timeLabel) timeLabel->SetText(oa::RemainingTime(group->front()->tShowEndTime));
}

// Fills the prize strip with heroes, then items, then resources, in the fixed cells of tittleList.
// Without a prize the whole strip is hidden.
void LimitTimeReward::InitTittleInfo(const OAData& first) {
    const RewardData* prize = first.tShowRewardData.get();
    if (!prize) {
        Hide(tittleObj);
        return;
    }
    if (tittleObj) tittleObj->SetActive(true);
    const std::optional<std::string_view> glow = XmlManager::GetValue(XmlType::constantTemplate, 216, "value", false);
    // Only an exact "0" in the table turns the glow off; a missing value leaves the cells' effects
    // alone.
    const bool noGlow = glow && *glow == "0";
    size_t n = 0;
    auto next = [&]() -> One_Item* {
        One_Item* cell = n < tittleList.size() ? tittleList[n].Get() : nullptr;
        // Counts on even when the cells have run out, so prizes beyond the last cell are dropped
        // without an error.
        ++n;
        if (cell) cell->gameObject()->SetActive(true);
        return cell;
    };
    auto glowOff = [noGlow](One_Item* cell) {
        oa::Nameless(cell);
        if (noGlow && cell->effect) cell->effect->SetActive(false);
    };
    // The comma keeps both calls under the if, so glowOff() is not reached with a null cell.
    for (int32_t hero : prize->resultHero)
        if (One_Item* c = next()) c->InitFromHeroTempID(hero), glowOff(c);
    for (const std::shared_ptr<ItemData>& item : prize->resultItem)
        if (One_Item* c = next()) c->InitFromItemData(item), glowOff(c);
    for (const auto& [type, amount] : prize->resultRes)
        if (One_Item* c = next()) c->InitFromRes(type, amount), glowOff(c);
    // Hides cells left over from a longer strip. With 5 cells and 2 prizes, cells 2 to 4 go; with
    // 7 prizes n is 7, and min() brings the start back to 5.
    for (size_t k = std::min(n, tittleList.size()); k < tittleList.size(); ++k)
        if (tittleList[k]) tittleList[k]->gameObject()->SetActive(false);
    if (eng::ui::Grid* g = tittleGrid ? tittleGrid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
    if (tittleGold) tittleGold->SetText(DevozazTools::GetLanguage(-41561, {first.tGold}));
}

// ---- claims

void LimitTimeReward::ClickGetReward(std::shared_ptr<OAData> entry) {
    if (!entry) return;
    const bool counted = entry->tOAPannelType == static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount) ||
                         entry->tOAPannelType == static_cast<int32_t>(OAPannelType::OAPannelTypeExchange);
    // The box opens only when at least two claims are left. With 5 allowed and 3 taken, 2 remain
    // and the player chooses a number; with 4 taken, the last one is sent directly.
    if (counted && entry->tCanGetRewardNum - entry->tClickGetRewardNum >= 2 && mutiBuyBox) {
        eng::Ref<LimitTimeReward> self(this);
        mutiBuyBox->Show(entry, [self](std::shared_ptr<OAData> e, int32_t num) {
            if (LimitTimeReward* w = self.Get()) w->SendGetReward(e, num);
        });
        return;
    }
    SendGetReward(entry, 1);
}

void LimitTimeReward::SendGetReward(const std::shared_ptr<OAData>& entry, int32_t count) {
    if (!entry) return;
    OADataManager& data = oa::Data();
    // The answer is matched to its entry through these three shared fields, so they are set before
    // sending. There is one set of them, and a later claim overwrites it.
    data.clickIndex = entry->tIndex;
    data.clickSubIndex = entry->tSubIndex;
    data.buyNum = count;
    SendPackage p(OADataManager::CM_OA_GET_REWARD_REPEAT);
    p.addInt(entry->tIndex);
    p.addInt(entry->tSubIndex);
    p.addInt(count);
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &LimitTimeReward::GetRewardBack),
           eng::Handler(this, &LimitTimeReward::GetRewardRefused), true);
}

void LimitTimeReward::GetRewardBack(const eng::Objs&) {
    oa::Taken(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &LimitTimeReward::GetRewardBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    const OADataManager& data = oa::Data();
    // The entry is looked up and its cost taken off before InitOaDataDic() below replaces the
    // grouping it is found in.
    if (const OaEntries* group = oa::Find(mOaDataDic, data.clickIndex))
        for (const std::shared_ptr<OAData>& e : *group)
            if (e && e->tSubIndex == data.clickSubIndex) {
                DeletItem(*e, data.buyNum);
                break;
            }
    if (rp) ItemControl::NetGetItem(*rp, {});
    InitOaDataDic();
    SelectFuncPanel(false);
    SetRed();
}

// Costs are deducted only in GetRewardBack(), so a refusal has nothing to give back.
void LimitTimeReward::GetRewardRefused(const eng::Objs&) {
    eng::Log::Warning("limited-time claim refused: the window stays as it was");
}

void LimitTimeReward::DeletItem(const OAData& entry, int32_t count) { oa::DeductCost(entry, count); }

// ---- ranking and new tags

void LimitTimeReward::SendRank() {
    SendPackage p(OADataManager::CM_OA_GET_RANK);
    p.addInt(nowFuncId);
    p.addInt(0);
    p.Send(OADataManager::SM_OA_GET_RANK, eng::Handler(this, &LimitTimeReward::SendRankBack), true);
}

void LimitTimeReward::SendRankBack(const eng::Objs&) {
    oa::Taken(OADataManager::SM_OA_GET_RANK, eng::Handler(this, &LimitTimeReward::SendRankBack));
    const OaEntries* group = oa::Find(mOaDataDic, nowFuncId);
    if (group && someDayFour) someDayFour->Init(*group);
}

void LimitTimeReward::SendRed() {
    const OADataManager& data = oa::Data();
    // Looked up with find(), so asking about an event does not add it to the map. The request goes
    // out only for an event still tagged as new.
    auto tag = data.mIsTagGetNewDic.find(nowFuncId);
    if (tag == data.mIsTagGetNewDic.end() || !tag->second) return;
    SendPackage p(OADataManager::CM_OA_CLICK_INDEX);
    p.addInt(nowFuncId);
    p.Send(OADataManager::SM_OA_CLICK_INDEX, eng::Handler(this, &LimitTimeReward::SendRedBack), true);
}

void LimitTimeReward::SendRedBack(const eng::Objs&) {
    oa::Taken(OADataManager::SM_OA_CLICK_INDEX, eng::Handler(this, &LimitTimeReward::SendRedBack));
    SetRed();
}

void LimitTimeReward::SetRed() {
    // Inactive buttons are skipped, so only tabs now in use are asked about by the id in their
    // name.
    for (const eng::Ref<eng::GameObject>& b : btnList)
        if (b && b->activeSelf()) oa::ShowRed(b.Get(), oa::Marked(eng::ParseInt(b->name()).value_or(0)));
}

// ---- pictures

void LimitTimeReward::SetBack2() {
    oa::ShowTexture(back2, BACK2);
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    for (int32_t k = 1; k <= Banners; ++k) {
        eng::Ref<LimitTimeReward> self(this);
        const std::string name = Banner(k);
        loader->AddDown(name, [self, name](const std::any&) {
            if (LimitTimeReward* w = self.Get()) w->SetImgBack(name);
        });
    }
}

// Collects one banner and counts it even if no texture could be read, so that a missing picture
// does not hold back the others. The tenth arrival sets the banner of the selected event; later
// tab changes take theirs from imgDic in SelectFuncPanel().
void LimitTimeReward::SetImgBack(const std::string& name) {
    if (DownloadManager* loader = DownloadManager::existing()) {
        std::any got = loader->GetDownloadedTexture(name);
        // The pointer form of any_cast gives null for an empty or different value instead of
        // throwing. The copied shared_ptr keeps the texture held by imgDic as well.
        if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) imgDic[name] = *tex;
    }
    if (++imgCount != Banners) return;
    const OaEntries* group = oa::Find(mOaDataDic, nowFuncId);
    if (!group || group->empty() || !group->front()) return;
    if (auto it = imgDic.find(group->front()->tImg); it != imgDic.end() && img) img->SetMainTexture(it->second);
}

} // namespace Devozaz
