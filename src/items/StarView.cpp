// The constellation of the inlay tab and the gem cells of the list.
#include "src/items/StarView.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/TableRead.h"
#include "src/items/InlayItemView.h"
#include "src/items/StarStone.h"
#include "src/items/StarStoneManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

// Turns the row's text into one entry per '|' piece, in order, so an entry's index is its slot
// number. Each coordinate falls back to 0 by itself: "10,20|a,5|7" gives (10,-20), (0,-5) and
// (7,0).
std::vector<std::pair<int32_t, int32_t>> StarView::ReadPos(int32_t constellation) {
    std::vector<std::pair<int32_t, int32_t>> out;
    const std::string text = TableRead::TextOr(XmlManager::GetRow(XmlType::heroConstellationTemplate, constellation, true), "pos");
    if (text.empty()) return out;
    for (std::string_view pair : TableRead::Split(text, '|')) {
        const std::vector<std::string_view> xy = TableRead::Split(pair, ',');
        std::optional<int32_t> x = TableRead::TryInt(xy[0]);
        std::optional<int32_t> y = xy.size() > 1 ? TableRead::TryInt(xy[1]) : std::nullopt;
        // A pair that does not read leaves its slot at the centre, so later slots keep their places.
        out.emplace_back(x.value_or(0), -y.value_or(0));
    }
    return out;
}

// Rebuilds the view for one hero and records that hero in the window. A null hero leaves both as
// they were.
void StarView::SelectHero(const std::shared_ptr<HeroData>& hero) {
    if (!hero) return;
    if (StarStone* w = StarStone::instance()) w->nowHeroData = hero;
    const std::string map = hero->constellation_icon;
    if (!map.empty()) {
        // A name is kept once however often its hero is chosen, so FreeStar() clears each picture
        // a single time.
        if (std::find(freeList.begin(), freeList.end(), map) == freeList.end()) freeList.push_back(map);
        if (DownloadManager* loader = DownloadManager::instance()) {
            // The download may finish after this view is gone, so the callback holds a Ref and
            // tests it instead of using this.
            eng::Ref<StarView> self(this);
            loader->AddDown(map, [self, map](const std::any&) {
                if (StarView* v = self.Get()) v->CallBack_DownMap(map);
            });
        }
    }
    if (TitleLabel) TitleLabel->SetText(hero->constellation_name);
    eng::GameObject* con = gameObject()->FindChild("con");
    // The slot views must be in inlayList before the next call, because CallBack_Stone() finds a
    // view by its position there and ignores positions past the end.
    inlayList = StarStoneManager::DrawStars(gameObject(), ReadPos(hero->constellation), con);
    StarStoneManager::ConstellIsOpenCallBack(hero, [this](const std::shared_ptr<HeroData>& h, int32_t pos, int32_t openLevel, int32_t gemType) {
        CallBack_Stone(h, pos, openLevel, gemType);
    });
    RefreshTip(*hero);
}

void StarView::CallBack_Stone(const std::shared_ptr<HeroData>& hero, int32_t pos, int32_t openLevel, int32_t gemType) {
    if (pos < 0 || static_cast<size_t>(pos) >= inlayList.size()) return;
    if (InlayItemView* view = inlayList[static_cast<size_t>(pos)].Get()) view->FillData(hero, openLevel, gemType);
}

void StarView::CallBack_DownMap(const std::string& name) {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader || !starBg) return;
    std::any got = loader->GetDownloadedTexture(name);
    // The pointer form of any_cast gives null instead of throwing when the answer holds no
    // texture; the old picture then stays.
    if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) starBg->SetMainTexture(*tex);
    if (auto* fade = starBg->gameObject()->GetComponent<eng::ui::TweenAlpha>()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

void StarView::Inlay(const std::shared_ptr<HeroData>& heroData, const std::shared_ptr<ItemData>& itemData) {
    SaveManager::AnalyticsDayEvent("useStar");
    if (!heroData || !itemData) return;
    StartInlay(StarStoneManager::GetPosByGemType(heroData->constellation, itemData->stoneType), heroData, itemData);
}

void StarView::StartInlay(const std::vector<int32_t>& posVec, const std::shared_ptr<HeroData>& heroData,
                          const std::shared_ptr<ItemData>& itemData) {
    // Takes the first listed slot that is unlocked and empty, then returns, so one call sends one
    // request at most. With slots 1, 4 and 6, where 1 is locked and 4 is empty, only 4 is sent.
    // The slot's view is not changed here; AddSucceed() does that.
    for (int32_t slot : posVec) {
        if (slot < 0 || static_cast<size_t>(slot) >= inlayList.size()) continue;
        InlayItemView* view = inlayList[static_cast<size_t>(slot)].Get();
        if (!view || view->type != StarStoneIni::UNLOCK_EMPTY) continue;
        StarStone::SendStar(heroData, slot, true, itemData);
        if (StarStone* w = StarStone::instance()) w->updateRightList();
        return;
    }
}

void StarView::AddSucceed(int32_t starIndex, const std::shared_ptr<HeroData>& tempHero, const std::shared_ptr<ItemData>& tempItem) {
    // Slots are matched by the view's own index, not by its place in the vector.
    for (const eng::Ref<InlayItemView>& slot : inlayList)
        if (InlayItemView* v = slot.Get(); v && v->index == starIndex) v->setStoneData(tempItem);
    if (tempHero) RefreshTip(*tempHero);
    if (StarStone* w = StarStone::instance()) w->updateRightList();
}

void StarView::SubSucceed(int32_t starIndex) {
    for (const eng::Ref<InlayItemView>& slot : inlayList)
        if (InlayItemView* v = slot.Get(); v && v->index == starIndex) v->Del();
}

void StarView::RefreshTip(const HeroData& hd) {
    std::string text;
    for (const auto& [t, v] : StarStoneManager::GetAttrListByHeroList(hd))
        text += "[ffc900]" + DevozazTools::GetAttrName(t) + "[-] [ffffff]" + DevozazTools::GetAttrValue(t, v) + "[-]\n";
    // Each line ends in a newline, so the last one is dropped. The test matters because pop_back()
    // on an empty string is undefined. Without attributes the label gets empty text, which removes
    // the former hero's totals.
    if (!text.empty()) text.pop_back();
    if (attrTip) attrTip->SetText(text);
}

void StarView::Open() { gameObject()->SetActive(true); }

void StarView::Close() {
    for (const eng::Ref<InlayItemView>& slot : inlayList)
        if (InlayItemView* v = slot.Get()) v->Stop();
    gameObject()->SetActive(false);
}

void StarView::FreeStar() {
    if (DownloadManager* loader = DownloadManager::existing())
        for (const std::string& name : freeList) loader->Clear(name, true);
    freeList.clear();
}

// ---- StarItemView

void StarItemView::Fill(const std::any& value) {
    // A value of another type, or a null gem, leaves the cell as it was.
    const auto* gem = std::any_cast<std::shared_ptr<ItemData>>(&value);
    if (!gem || !*gem) return;
    data = *gem;
    if (namelabel) namelabel->SetText(data->name);
    if (icon) icon->SetSpriteName(data->icon);
    if (numLabel) numLabel->SetText("\u00d7" + std::to_string(data->num));
    if (attrLabel) attrLabel->SetText(StarStoneManager::BuildAttrs(*data));
    const StarStone* w = StarStone::instance();
    // The mark follows the window's choice by rid, so a cell filled again with another gem does
    // not keep the old gem's mark.
    SetSelect(w && w->IsSelected(data->rid));
}

// The mark object itself holds the state; there is no second flag to keep in step.
bool StarItemView::IsSelect() const { return select && select->activeSelf(); }

void StarItemView::SetSelect(bool on) {
    if (select) select->SetActive(on);
}

void StarItemView::onClickHandle() {
    // Asks the window for the opposite of what is shown; the mark is not switched here.
    if (StarStone* w = StarStone::instance(); w && data) w->SelectStone(data, !IsSelect());
}

} // namespace Devozaz
