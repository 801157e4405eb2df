/*
 * Builds three kinds of event cell, fills them from an OAData entry and passes their claim clicks
 * to the window the entry belongs to. Init stores the entry, Refresh then sets the button and
 * texts, and InitReward fills the icons; Refresh alone leaves the icons as they are. Cells hold no
 * window: Claim finds it from the entry's tEnterPannel at the click. Since a cell can be given
 * another entry, each fill also hides the icons that the new entry does not need.
 */
#include "src/shop/SomeDayCells.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/config/Language.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/shop/EventWindowParts.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OAData.h"
#include "src/shop/SomeDayPanel.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

// An empty Ref is skipped, so callers need not check whether a part of the cell exists.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// Switches the component's whole object, so a button goes together with its caption and not just
// its own behaviour.
template <class C>
void ShowOf(const eng::Ref<C>& c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
// To be called after icons were shown or hidden, so that the grid lays out the present set.
void Reposition(const eng::Ref<eng::GameObject>& grid) {
    if (eng::ui::Grid* g = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

// Entries of a later day than the multi-day window shows are looked at, never claimed.
bool LaterDay(const OAData& e) {
    // Entries of other windows have no day to wait for, so they never count as later.
    if (e.tEnterPannel != static_cast<int32_t>(EnterPannel::EnterPannelDay7)) return false;
    SomeDayPanel* w = SomeDayPanel::instance();
    // Without the window the shown day counts as 1. With day 3 shown, an entry of day 4 is later
    // and one of day 3 is not.
    return (w ? w->lastShowDay : 1) < e.tDay7Show;
}

// Claims allowed less claims made: 5 allowed and 2 made leave 3.
int32_t Left(const OAData& e) { return e.tCanGetRewardNum - e.tClickGetRewardNum; }

// The rewards in their order: heroes, items, resources, into the placed icons while they last.
int32_t FillPlaced(const RewardData* reward, const std::vector<eng::Ref<One_Item>>& icons, int32_t from = 0) {
    int32_t n = from;
    // Hands out the next icon, made visible again in case an earlier entry had hidden it. An empty
    // slot is still counted, so the rewards after it keep their places; past the last icon it
    // returns null and the reward is dropped.
    auto next = [&]() -> One_Item* {
        if (n >= static_cast<int32_t>(icons.size())) return nullptr;
        One_Item* icon = icons[static_cast<size_t>(n)].Get();
        ++n;
        if (icon) icon->gameObject()->SetActive(true);
        return icon;
    };
    if (reward) {
        // The comma keeps both calls under the one if, where the icon is known to exist, and runs
        // Nameless after the fill.
        for (int32_t hero : reward->resultHero)
            if (One_Item* i = next()) i->InitFromHeroTempID(hero), oa::Nameless(i);
        for (const std::shared_ptr<ItemData>& item : reward->resultItem)
            if (One_Item* i = next()) i->InitFromItemData(item), oa::Nameless(i);
        for (const auto& [type, amount] : reward->resultRes)
            if (One_Item* i = next()) i->InitFromRes(type, amount), oa::Nameless(i);
    }
    // Icons from here on are hidden. Two rewards in three icons hide the last and return 2; five
    // rewards fill all three and return 3. Without a reward, everything from the starting slot on
    // is hidden.
    const int32_t used = std::min(n, static_cast<int32_t>(icons.size()));
    for (size_t k = static_cast<size_t>(used); k < icons.size(); ++k) ShowOf(icons[k], false);
    return used;
}

// Does nothing when the entry is null or its window does not exist. firstPay says whether the
// calling cell may claim first-recharge entries; only SomeDayOne passes true.
void Claim(const std::shared_ptr<OAData>& e, bool firstPay) {
    if (!e) return;
    switch (static_cast<EnterPannel>(e->tEnterPannel)) {
    case EnterPannel::EnterPannelNormal:
        if (LimitTimeReward* w = LimitTimeReward::instance()) w->ClickGetReward(e);
        break;
    case EnterPannel::EnterPannelDay7:
        if (SomeDayPanel* w = SomeDayPanel::instance()) w->ClickGetReward(e->tIndex, e->tSubIndex);
        break;
    case EnterPannel::EnterPannelFirstPay:
        if (FirstPayPanel* w = firstPay ? FirstPayPanel::instance() : nullptr) w->ClickGetReward(e->tIndex, e->tSubIndex);
        break;
    default: break;
    }
}

// The exchange and discount cells' button and count: hidden for a later day, else claimable
// only while waiting for its claim.
void CountedButton(const OAData& e, const eng::Ref<eng::ui::Button>& button, const eng::Ref<eng::ui::Label>& count) {
    // A later day's button is hidden, not just disabled. Since both parts are set on every call,
    // they come back on the first refresh after that day is shown.
    const bool later = LaterDay(e);
    ShowOf(button, !later);
    ShowOf(count, !later);
    if (!later && button) button->SetIsEnabled(e.tOABottonStatus == OABottonStatus::WaitGetReward);
}

std::string CostCount(int32_t have, int32_t need) {
    // The bracketed codes colour the text and "[-]" ends the colour. Holding 3 of 5 gives
    // "[ff0000]3/5[-]" in red; holding 5 of 5 turns it green.
    return eng::Format("{0}{1}/{2}[-]", {have < need ? "[ff0000]" : "[00ff00]", have, need});
}

eng::Ref<eng::ui::Button> ClaimButton(Node& cell, float x, float y, eng::ui::Callback click) {
    Node b = cell.Child("ButtonGet").Pos(x, y).Sprite("btn").Size(140, 52).Button(std::move(click));
    b.Child("Label").Label("Claim", 20).Size(130, 30).Outline();
    return eng::Ref<eng::ui::Button>(b.Get<eng::ui::Button>());
}

// The number of icons is fixed here, as the cells using them add none later. It therefore caps how
// many costs or rewards can be seen.
std::vector<eng::Ref<One_Item>> PlaceIcons(Node grid, int32_t count) {
    std::vector<eng::Ref<One_Item>> icons;
    for (int32_t k = 0; k < count; ++k) {
        Node icon = grid.Child(std::to_string(k)).Widget(90, 90).Scale(0.8f);
        icons.emplace_back(icon.Add<One_Item>());
    }
    return icons;
}

} // namespace

// ---- SomeDayOne

void SomeDayOne::Init(std::shared_ptr<OAData> entry) {
    // The entry has to be stored first, because both calls below read it from oaData. A null entry
    // is allowed: the markers and icons are then hidden.
    oaData = std::move(entry);
    Refresh();
    InitReward();
}

void SomeDayOne::Refresh() {
    InitBtn();
    // A first-recharge entry leaves the title label as it is.
    if (oaData && oaData->tEnterPannel != static_cast<int32_t>(EnterPannel::EnterPannelFirstPay) && titleLabel)
        titleLabel->SetText(eng::Format("{0}{1}", {oaData->tTitle, oaData->tFinishStr}));
}

void SomeDayOne::InitBtn() {
    // All five markers stand at the same place, so they are hidden first and at most one is shown
    // afterwards. This also clears what a former entry left behind.
    Show(goBtn, false);
    Show(failObj, false);
    ShowOf(receiveBtn, false);
    Show(finishObj, false);
    ShowOf(workLabel, false);
    // With no entry, a later day's entry or an arena rank entry, the place stays empty.
    if (!oaData || LaterDay(*oaData) || oaData->tType == OATypeEnum::OAType_Arena_Rank) return;
    switch (oaData->tOABottonStatus) {
    case OABottonStatus::NotFinish:
        // An unfinished entry with somewhere to jump offers the Go button. Without a jump it shows
        // the claim button disabled, so the player sees that a claim will follow.
        if (oaData->tJump != OAJumpEnum::NoJump) {
            Show(goBtn, true);
        } else {
            ShowOf(receiveBtn, true);
            if (receiveBtn) receiveBtn->SetIsEnabled(false);
        }
        break;
    case OABottonStatus::WaitGetReward:
        ShowOf(receiveBtn, true);
        if (receiveBtn) receiveBtn->SetIsEnabled(true);
        break;
    case OABottonStatus::HasGetReward: Show(finishObj, true); break;
    case OABottonStatus::Hide:
        ShowOf(workLabel, true);
        if (workLabel) workLabel->SetText("");
        break;
    }
}

// Makes icons up to the wanted position when there are too few: position 3 with two icons present
// creates "2" and "3". Returns null when there is no grid to put them in. An icon that InitReward
// had hidden is shown again.
One_Item* SomeDayOne::GetItem(int32_t position) {
    while (static_cast<int32_t>(itemList.size()) <= position) {
        if (!itemGrid) return nullptr;
        eng::Ref<eng::GameObject> copy = eng::GameObject::Create(std::to_string(itemList.size()), itemGrid);
        copy->SetLayer(itemGrid->layer());
        copy->AddComponent<eng::ui::Widget>()->SetSize(90, 90);
        copy->transform().SetLocalPosition({});
        copy->transform().SetLocalScale(eng::Vec3{0.85f, 0.85f, 0.85f});
        itemList.emplace_back(copy->AddComponent<One_Item>());
    }
    One_Item* icon = itemList[static_cast<size_t>(position)].Get();
    if (icon) icon->gameObject()->SetActive(true);
    return icon;
}

void SomeDayOne::InitReward() {
    // Without a reward the icons are hidden, so that no other entry's rewards show under it.
    const RewardData* reward = oaData ? oaData->tRewardData.get() : nullptr;
    // Counts the rewards over all three kinds, so heroes, items and resources follow each other
    // without gaps. GetItem makes icons as needed, so no reward is cut off as it is in the cells
    // with placed icons.
    int32_t n = 0;
    if (reward) {
        for (int32_t hero : reward->resultHero)
            if (One_Item* i = GetItem(n++)) i->InitFromHeroTempID(hero), oa::Nameless(i);
        for (const std::shared_ptr<ItemData>& item : reward->resultItem)
            if (One_Item* i = GetItem(n++)) i->InitFromItemData(item), oa::Nameless(i);
        for (const auto& [type, amount] : reward->resultRes)
            if (One_Item* i = GetItem(n++)) i->InitFromRes(type, amount), oa::Nameless(i);
    }
    // Icons left from an entry with more rewards are hidden and kept for reuse.
    for (size_t k = static_cast<size_t>(n); k < itemList.size(); ++k) ShowOf(itemList[k], false);
    Reposition(itemGrid);
}

void SomeDayOne::ClickGetBtn() { Claim(oaData, true); }

// No icons are made here: itemList starts empty and GetItem fills it under itemGrid, which
// therefore has to be set.
void SomeDayOne::Build(eng::GameObject& root) {
    Node cell(&root);
    cell.Sprite("cell_back").Size(760, 120);
    auto* c = cell.Add<SomeDayOne>();
    c->titleLabel = eng::Ref<eng::ui::Label>(cell.Child("Title").Pos(-150, 36).Label("", 20).Size(440, 28).Outline().Get<eng::ui::Label>());
    Node grid = cell.Child("Grid").Pos(-330, -18).Grid(105, 80);
    c->itemGrid = grid.ref();
    c->receiveBtn = ClaimButton(cell, 290, 0, eng::ui::Callback(c, &SomeDayOne::ClickGetBtn));
    Node go = cell.Child("ButtonGo").Pos(290, 0).Sprite("btn").Size(140, 52).Button(eng::ui::Callback(c, &SomeDayOne::ClickGoBtn));
    go.Child("Label").Label("Go", 20).Size(130, 30).Outline();
    c->goBtn = go.ref();
    c->finishObj = cell.Child("Finish").Pos(290, 0).Label("Claimed", 22).Size(140, 40).Outline().ref();
    c->failObj = cell.Child("Fail").Pos(290, 0).Label("Failed", 22).Size(140, 40).Outline().Active(false).ref();
    c->workLabel = eng::Ref<eng::ui::Label>(cell.Child("Work").Pos(290, 0).Label("", 20).Size(140, 40).Outline().Get<eng::ui::Label>());
}

// ---- SomeDayTwo

void SomeDayTwo::Init(std::shared_ptr<OAData> entry) {
    oaData = std::move(entry);
    Refresh();
    InitReward();
}

void SomeDayTwo::Refresh() {
    InitBtn();
    if (oaData && numLabel) numLabel->SetText(DevozazTools::GetLanguage(-41403, {Left(*oaData)}));
}

// Unlike SomeDayOne's, this leaves the button and count untouched when there is no entry.
void SomeDayTwo::InitBtn() {
    if (oaData) CountedButton(*oaData, receiveBtn, numLabel);
}

// The cost goes into the left icons with held and needed amounts, the reward into the right ones.
// The held amounts are read at this moment, so they stay as drawn until this runs again.
void SomeDayTwo::InitReward() {
    const RewardData* cost = oaData ? oaData->tCostData.get() : nullptr;
    const PlayerData* player = NetData::playerData.get();
    size_t n = 0;
    // Counts every cost, even when no icon is left for it, so n can pass the end of the list.
    auto next = [&]() -> One_Item* {
        One_Item* icon = n < lItemList.size() ? lItemList[n].Get() : nullptr;
        ++n;
        if (icon) icon->gameObject()->SetActive(true);
        return icon;
    };
    // Called after the icon's fill, so that the held and needed amounts are what numLabel ends up
    // showing.
    auto count = [](One_Item* icon, int32_t have, int32_t need) {
        if (icon->numLabel) icon->numLabel->SetText(CostCount(have, need));
    };
    if (cost) {
        for (int32_t hero : cost->resultHero)
            if (One_Item* i = next()) i->InitFromHeroTempID(hero), oa::Nameless(i);
        for (const std::shared_ptr<ItemData>& item : cost->resultItem) {
            One_Item* i = next();
            if (!i || !item) continue;
            i->InitFromItemData(item);
            oa::Nameless(i);
            // Without player data, or when the item is not held, the count is 0: a need of 5 then
            // reads 0/5 in red.
            const std::shared_ptr<ItemData> held = player ? player->GetItemByRid(item->rid) : nullptr;
            count(i, held ? held->num : 0, item->num);
        }
        for (const auto& [type, amount] : cost->resultRes) {
            One_Item* i = next();
            if (!i) continue;
            i->InitFromRes(type, amount);
            oa::Nameless(i);
            count(i, DevozazTools::GetRes(type), amount);
        }
    }
    // Four costs on three icons leave n at 4; the minimum brings it back to 3 and nothing is
    // hidden. One cost hides icons 1 and 2.
    for (size_t k = std::min(n, lItemList.size()); k < lItemList.size(); ++k) ShowOf(lItemList[k], false);
    Reposition(lGrid);
    FillPlaced(oaData ? oaData->tRewardData.get() : nullptr, rItemList);
    Reposition(rGrid);
}

void SomeDayTwo::ClickGetBtn() { Claim(oaData, false); }

void SomeDayTwo::Build(eng::GameObject& root) {
    Node cell(&root);
    cell.Sprite("cell_back").Size(760, 120);
    auto* c = cell.Add<SomeDayTwo>();
    Node l = cell.Child("Cost").Pos(-340, 0).Grid(100, 80);
    c->lGrid = l.ref();
    c->lItemList = PlaceIcons(l, 3);
    cell.Child("Arrow").Pos(-85, 0).Sprite("arrow_right").Size(40, 40);
    Node r = cell.Child("Reward").Pos(-30, 0).Grid(100, 80);
    c->rGrid = r.ref();
    c->rItemList = PlaceIcons(r, 3);
    c->receiveBtn = ClaimButton(cell, 290, 10, eng::ui::Callback(c, &SomeDayTwo::ClickGetBtn));
    c->numLabel = eng::Ref<eng::ui::Label>(cell.Child("Num").Pos(290, -40).Label("", 18).Size(160, 24).Outline().Get<eng::ui::Label>());
}

// ---- SomeDayThree

void SomeDayThree::Init(std::shared_ptr<OAData> entry) {
    // The discount label is set only here, not in Refresh, so a changed price or language shows
    // after the next Init. An empty discount clears the label instead of wrapping the language
    // text around nothing.
    oaData = std::move(entry);
    Refresh();
    InitReward();
    if (zheLabel && oaData) {
        const std::string discount = DiscountText(oaData->tOAValue, Language::Current() == LanguageEnum::English);
        zheLabel->SetText(discount.empty() ? std::string() : DevozazTools::GetLanguage(-41404, {discount}));
    }
}

void SomeDayThree::Refresh() {
    InitBtn();
    // Gives the text both numbers: 5 allowed with 2 claimed passes 3 and 5.
    if (oaData && numLabel) numLabel->SetText(DevozazTools::GetLanguage(-41405, {Left(*oaData), oaData->tCanGetRewardNum}));
}

void SomeDayThree::InitBtn() {
    if (oaData) CountedButton(*oaData, receiveBtn, numLabel);
}

void SomeDayThree::InitReward() {
    if (lItem && oaData) {
        // The second value is the price to pay; the first, the full price, is used only for the
        // discount. A missing or unreadable price is shown as 0.
        const std::optional<int32_t> price = oaData->tOAValue.size() > 1 ? eng::ParseInt(oaData->tOAValue[1]) : std::nullopt;
        lItem->InitFromRes(ResType::Money, price.value_or(0));
        oa::Nameless(lItem.Get());
    }
    FillPlaced(oaData ? oaData->tRewardData.get() : nullptr, rItemList);
    Reposition(rGrid);
}

void SomeDayThree::ClickGetBtn() { Claim(oaData, false); }

std::string SomeDayThree::DiscountText(const std::vector<std::string>& values, bool english) {
    const std::optional<float> full = values.empty() ? std::nullopt : eng::ParseFloat(values[0]);
    const std::optional<float> price = values.size() > 1 ? eng::ParseFloat(values[1]) : std::nullopt;
    // Written as a negated comparison so that NaN is refused along with zero and negatives. It
    // also keeps the divisions below from dividing by zero.
    if (!full || !price || !(*full > 0.0f)) {
        eng::Log::Warning("discount without a full price: its label stays empty");
        return {};
    }
    if (english) {
        // A full price of 200 and a price of 150 give 1 - 0.75 = 0.25, shown as "25%". A price
        // above the full one gives a negative percentage.
        const float off = 1.0f - *price / *full;
        return std::to_string(static_cast<int64_t>(std::lround(off * 100.0f))) + "%";
    }
    const float tenths = *price * 10.0f / *full;
    // The text is cut, not rounded: 200 of 300 gives 6.666667 and shows "6.6", while 150 of 200
    // gives "7.5".
    std::string text = eng::FormatFloat(tenths, eng::FloatStyle::General, 7);
    if (text.size() > 3) text.resize(3);
    return text;
}

void SomeDayThree::Build(eng::GameObject& root) {
    Node cell(&root);
    cell.Sprite("cell_back").Size(760, 120);
    auto* c = cell.Add<SomeDayThree>();
    Node price = cell.Child("Price").Pos(-320, 0).Widget(90, 90).Scale(0.8f);
    c->lItem = eng::Ref<One_Item>(price.Add<One_Item>());
    c->zheLabel = eng::Ref<eng::ui::Label>(cell.Child("Zhe").Pos(-320, 44).Label("", 18).Size(150, 24).Outline().Get<eng::ui::Label>());
    Node r = cell.Child("Reward").Pos(-200, 0).Grid(95, 80);
    c->rGrid = r.ref();
    c->rItemList = PlaceIcons(r, PlacedIcons);
    c->receiveBtn = ClaimButton(cell, 290, 10, eng::ui::Callback(c, &SomeDayThree::ClickGetBtn));
    c->numLabel = eng::Ref<eng::ui::Label>(cell.Child("Num").Pos(290, -40).Label("", 18).Size(160, 24).Outline().Get<eng::ui::Label>());
}

// Has to run before a window instantiates these cells by name. Calling it again is harmless, since
// names already present are skipped.
void RegisterEventCellTemplates() {
    if (!eng::Templates::Has(SomeDayOne::TemplateName)) eng::Templates::Register(SomeDayOne::TemplateName, &SomeDayOne::Build);
    if (!eng::Templates::Has(SomeDayTwo::TemplateName)) eng::Templates::Register(SomeDayTwo::TemplateName, &SomeDayTwo::Build);
    if (!eng::Templates::Has(SomeDayThree::TemplateName))
        eng::Templates::Register(SomeDayThree::TemplateName, &SomeDayThree::Build);
}

} // namespace Devozaz
