// The lottery's views: the choose view's prices, counts and free-draw titles, the result view's
// buttons and extra reward, and the reveal over the drawn cards.
#include "src/items/GameUIStoneBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/HeroResult.h"
#include "src/items/One_StoneBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/shop/PayPanel.h"

namespace Devozaz {
namespace {

// Pacing of the reveal. ReadySeconds separates the cards as they fly in and ReadyPause follows the
// last one, so ten cards take 10 x 0.1 + 0.15 = 1.15 seconds before the first turn. TurnWait is
// the time each card gets to turn before its reward is looked at.
constexpr float ReadySeconds = 0.1f;
constexpr float ReadyPause = 0.15f;
constexpr float TurnWait = 0.5f;

// A null Ref is skipped here and in SetText, so the refresh methods can run on a layout that lacks
// some of the nodes.
void Shown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, std::string text) {
    if (l) l->SetText(std::move(text));
}

// The enum's number is the row id in lotteryTemplate, so the values of StoneBoxType can't be
// renumbered without the table. An empty text means the kind has no such cost, which LabelAgain
// relies on.
std::string Column(StoneBoxType kind, const char* column) {
    return TableRead::TextOr(XmlManager::GetRow(XmlType::lotteryTemplate, static_cast<int32_t>(kind), false), column);
}

// The draw item's template and count of a "consumeItem" text ("id,count").
std::pair<int32_t, std::string> ItemCost(StoneBoxType kind) {
    // A text of "7,10" gives template 7 and the count "10". The count stays text because it is
    // only displayed; with no comma it is empty, and an id that is not a number becomes 0.
    const std::string v = Column(kind, "consumeItem");
    const std::vector<std::string_view> parts = TableRead::Split(v, ',');
    return {TableRead::TryInt(parts[0]).value_or(0), parts.size() > 1 ? std::string(parts[1]) : std::string()};
}

std::string ItemIcon(int32_t tid) {
    return TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, tid, false), "icon");
}

// A null root, an unknown path and a missing component all end in nullptr, so callers need a
// single test. SpriteAt works the same way.
eng::ui::Label* LabelAt(eng::GameObject* root, const char* path) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    return o ? o->GetComponent<eng::ui::Label>() : nullptr;
}

eng::ui::Sprite* SpriteAt(eng::GameObject* root, const char* path) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    return o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
}

// The free-draw title and dot of one single kind.
void FreeTitle(StoneBoxType kind, const eng::Ref<eng::ui::Label>& title, const eng::Ref<eng::GameObject>& red) {
    const auto& data = GameUIStoneBox::saveData;
    auto it = data.find(kind);
    TimeManager* time = TimeManager::existing();
    const DateTime now = time ? time->serverTime() : DateTime{};
    // There are three states: no free draw left (red text, no dot), one that is due (green text
    // and dot), and one still waiting (a countdown, no dot). A kind the login's reply did not list
    // counts as having none left.
    if (it == data.end() || it->second.freeNum < 1) {
        SetText(title, "[E04040]" + DevozazTools::GetLanguage(-40664));
        Shown(red, false);
    } else if (it->second.nextFreeTime <= now) {
        SetText(title, "[40FF40]" + DevozazTools::GetLanguage(-40662));
        Shown(red, true);
    } else {
        // The cast drops fractions of a second: 59.9 seconds left are shown as 59.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(it->second.nextFreeTime - now).count();
        SetText(title, DevozazTools::GetLanguage(-40663, {ValueTool::GetFormatTimeBig(static_cast<int32_t>(left))}));
        Shown(red, false);
    }
}

} // namespace

// Also serves as the handler for the tables' done event, and removes itself first so that it fills
// the prices once per subscription. It writes plain icons and bare prices, so it has to run before
// RefreshRes, which replaces both when a draw limit is set.
void GameUIStoneBox::InitData(const eng::Objs&) {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIStoneBox::InitData));
    const auto [oneItem, oneCount] = ItemCost(StoneBoxType::StoneOne);
    const auto [tenItem, tenCount] = ItemCost(StoneBoxType::StoneTen);
    if (one.icon) one.icon->SetSpriteName(ItemIcon(oneItem));
    if (ten.icon) ten.icon->SetSpriteName(ItemIcon(tenItem));
    SetText(one.label, oneCount);
    SetText(ten.label, tenCount);
    SetText(oneMoney.label, Column(StoneBoxType::MoneyOne, "consumeMoney"));
    SetText(tenMoney.label, Column(StoneBoxType::MoneyTen, "consumeMoney"));
}

void GameUIStoneBox::Init() {
    RefreshRes();
    RefreshTime();
    RefreshMainRed();
}

// The resource bar goes with the choose view and is hidden with it, so OpenChoose and OpenResult
// must switch the same three objects in opposite ways.
void GameUIStoneBox::OpenChoose() {
    Shown(choose, true);
    Shown(topLeft, true);
    Shown(result, false);
}

void GameUIStoneBox::OpenResult() {
    Shown(choose, false);
    Shown(topLeft, false);
    Shown(result, true);
}

void GameUIStoneBox::RefreshRes(const eng::Objs&) {
    // The stock shown is that of the item the single draw costs, so it follows the lottery table.
    // Without a player or without the item the label shows 0.
    const std::shared_ptr<ItemData> stones = [] {
        const PlayerData* p = NetData::playerData.get();
        return p ? p->GetItemByRid(ItemCost(StoneBoxType::StoneOne).first) : nullptr;
    }();
    SetText(stoneLabel, std::to_string(stones ? stones->num : 0));
    SetText(moneyLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    // Positions 2 and 3 of this list are the limits for item draws and diamond draws; ExtraReward
    // reads positions 0, 1, 4 and 5 of the same row. A position beyond the end of a shorter list
    // reads as 0.
    const std::vector<int32_t> rush = TableRead::ConstantList(RushRow);
    auto at = [&rush](size_t i) { return i < rush.size() ? rush[i] : 0; };
    const PlayerDataManager* counts = UserDataManager::Instance().mPlayerDataManager.get();
    const std::string head = DevozazTools::GetLanguage(-41673);
    // With 3 draws made and a limit of 50 the label ends in "(3/50)".
    auto count = [&](const eng::Ref<eng::ui::Label>& l, int32_t made, int32_t limit) {
        SetText(l, eng::Format("{0}({1}/{2})", head, made, limit));
    };
    count(oneBuyCount1, counts ? counts->luckyBoxZhaoHuanLingNum : 0, at(2));
    count(tenBuyCount1, counts ? counts->luckyBoxZhaoHuanLingTen : 0, at(2));
    count(oneBuyCount2, counts ? counts->luckyBoxRmbNum : 0, at(3));
    count(tenBuyCount2, counts ? counts->luckyBoxRmbTen : 0, at(3));
    // A zero limit for item draws keeps the plain layout: the counts stay hidden and the prices
    // remain as InitData wrote them. The diamond limit is not consulted for this.
    if (at(2) == 0) return;
    // LabelAgain reads this flag to use the same wording on the draw-again button. It is not
    // cleared here, so the layout stays once it has been switched.
    isRusk = true;
    for (const auto* l : {&oneBuyCount1, &tenBuyCount1, &oneBuyCount2, &tenBuyCount2})
        if (*l) (*l)->gameObject()->SetActive(true);
    struct Group {
        StoneBoxPrice* price;
        bool item;
        StoneBoxType kind;
        int32_t note;
    };
    const Group groups[] = {{&one, true, StoneBoxType::StoneOne, -41664}, {&ten, true, StoneBoxType::StoneTen, -41665},
                            {&oneMoney, false, StoneBoxType::MoneyOne, -41666}, {&tenMoney, false, StoneBoxType::MoneyTen, -41667}};
    for (const Group& g : groups) {
        // The cost is now spelled out in the label, as a word, "x" and the number, so the icon is
        // blanked and the label shrunk and moved to make room for the longer text.
        if (g.price->icon) g.price->icon->SetSpriteName("");
        if (eng::ui::Label* l = g.price->label.Get()) {
            l->gameObject()->transform().SetLocalScale({0.7f, 0.7f, 1});
            l->gameObject()->transform().SetLocalPosition({-88, 43, 0});
            l->SetText(g.item ? DevozazTools::GetLanguage(-41671) + "x" + ItemCost(g.kind).second
                              : DevozazTools::GetLanguage(-41672) + "x" + Column(g.kind, "consumeMoney"));
        }
        if (eng::ui::Label* jin = g.price->jin.Get()) {
            jin->SetText(DevozazTools::GetLanguage(g.note));
            jin->gameObject()->SetActive(true);
        }
        if (g.price->sm) g.price->sm->SetFontSize(20);
    }
}

void GameUIStoneBox::RefreshTime(const eng::Objs&) {
    FreeTitle(StoneBoxType::StoneOne, leftTitle, leftRed);
    FreeTitle(StoneBoxType::MoneyOne, rightTitle, rightRed);
    auto single = saveData.find(StoneBoxType::MoneyOne);
    const int32_t bought = single == saveData.end() ? 0 : single->second.buyNum;
    // Draws left until the next multiple of ten, from 1 to 10. After 13 draws it is 10 - 3 = 7,
    // and after exactly 20 it is 10, not 0. Adding 10 before the second remainder keeps a negative
    // count in range.
    const int32_t c = 10 - ((bought % 10 + 10) % 10);
    // The lower bound of 1 protects the remainder below from a division by zero.
    const int32_t cycle = std::max(1, TableRead::ConstantInt(CycleRow, 10));
    const PlayerData* p = NetData::playerData.get();
    const int32_t luck = p ? p->luck : 0;
    // The same countdown for the luck counter, from 1 to cycle. With a cycle of 10 and a luck of 4
    // it gives 6.
    const int32_t d = cycle - ((luck % cycle + cycle) % cycle);
    // When both countdowns meet at the same draw, one line says it all and the first is dropped.
    SetText(rightCount, c != d ? DevozazTools::GetLanguage(-40669, {c}) + "\n" + DevozazTools::GetLanguage(-40670, {d})
                               : DevozazTools::GetLanguage(-40670, {c}));
}

// An item cost takes precedence over a diamond price, and the branch that applies turns the other
// price node off. A kind with neither leaves the button as it was.
void GameUIStoneBox::LabelAgain() {
    eng::GameObject* again = buttonAgain.Get();
    eng::GameObject* pay = again ? again->FindChild("Pay") : nullptr;
    eng::GameObject* payMoney = again ? again->FindChild("PayMoney") : nullptr;
    if (!Column(nowUse, "consumeItem").empty()) {
        if (pay) pay->SetActive(true);
        if (payMoney) payMoney->SetActive(false);
        const auto [tid, count] = ItemCost(nowUse);
        if (eng::ui::Sprite* s = SpriteAt(again, "Pay/Pay")) s->SetSpriteName(isRusk ? "" : ItemIcon(tid));
        if (eng::ui::Label* l = LabelAt(again, "Pay")) l->SetText(isRusk ? DevozazTools::GetLanguage(-41671) + count : count);
        Shown(zhe2, false);
    } else if (const std::string price = Column(nowUse, "consumeMoney"); !price.empty()) {
        // The tag belongs to the ten-draw for diamonds alone, and only while recharge mode 12 is
        // on. The item branch hides it because the button is reused for all kinds.
        Shown(zhe2, nowUse == StoneBoxType::MoneyTen && PayPanel::haveMode(RechargeMode));
        if (pay) pay->SetActive(false);
        if (payMoney) payMoney->SetActive(true);
        if (eng::ui::Sprite* s = SpriteAt(again, "PayMoney/PayMoney")) s->SetSpriteName(isRusk ? "" : "zuanshi");
        if (eng::ui::Label* l = LabelAt(again, "PayMoney")) l->SetText(isRusk ? DevozazTools::GetLanguage(-41672) + price : price);
    }
}

// Besides filling the bonus cell this passes the amount on to ChangeRes, so it is more than
// drawing: running it, or RefreshResult, twice for one reply would count the bonus twice.
void GameUIStoneBox::ExtraReward() {
    const std::vector<int32_t> rush = TableRead::ConstantList(RushRow);
    auto at = [&rush](size_t i) { return i < rush.size() ? rush[i] : 0; };
    const bool single = getReward.size() < 2;
    // The number of rewards decides between single and ten, and nowUse between items and diamonds.
    // StoneOne reads position 0, MoneyOne 1, StoneTen 4 and MoneyTen 5; a zero there means no
    // bonus.
    const int32_t drop = single ? at(nowUse == StoneBoxType::MoneyOne ? 1 : 0) : at(nowUse == StoneBoxType::MoneyTen ? 5 : 4);
    if (drop != 0) {
        const std::string res = TableRead::TextOr(XmlManager::GetRow(XmlType::dropFixedTemplate, drop), "resource");
        const std::vector<std::string_view> parts = TableRead::Split(res, '|');
        // A resource text of "3|200" gives resource type 3 and amount 200. Texts with fewer than
        // two parts are ignored.
        if (!res.empty() && parts.size() >= 2) {
            const auto type = static_cast<ResType>(TableRead::TryInt(parts[0]).value_or(0));
            const int32_t amount = TableRead::TryInt(parts[1]).value_or(0);
            if (otherReward) otherReward->InitFromRes(type, amount);
            DevozazTools::ChangeRes(type, amount, false);
        }
    }
    Shown(jizhi, drop != 0);
}

// Prepares the result view with everything hidden. Play then shows the grid that fits, and
// PlayHero brings the buttons back after the last card.
void GameUIStoneBox::RefreshResult() {
    Shown(rootButton, false);
    Shown(rootOne, false);
    Shown(rootTen, false);
    // Check judges nowUse, the kind just drawn, without telling the player why another draw is
    // refused. It also sets isFree anew.
    const bool again = Check(false);
    Shown(buttonAgain, again);
    if (again) LabelAgain();
    ExtraReward();
    const std::vector<One_StoneBox*> cards = Cards(getReward.size() < 2 ? rootOne.Get() : rootTen.Get());
    // Cards without a reward are given nullptr, which clears what an earlier, larger draw left in
    // them.
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->Init(i < getReward.size() ? getReward[i] : nullptr);
}

// The pointers are borrowed from the grid and are not kept alive by this list, so they should not
// be held across a wait. Play wraps them in Refs for that reason.
std::vector<One_StoneBox*> GameUIStoneBox::Cards(eng::GameObject* root) {
    std::vector<One_StoneBox*> out;
    eng::GameObject* grid = root ? root->FindChild("Grid") : nullptr;
    for (size_t i = 0; grid; ++i) {
        eng::GameObject* card = grid->FindChild(std::to_string(i));
        One_StoneBox* c = card ? card->GetComponent<One_StoneBox>() : nullptr;
        if (!c) break;
        out.push_back(c);
    }
    return out;
}

// A static routine holding a Ref rather than a member using this, because the window can be
// destroyed during a wait. Hence self is tested again after every pause before it is touched.
eng::Routine GameUIStoneBox::Play(eng::Ref<GameUIStoneBox> self) {
    if (!self) co_return;
    const bool ten = self->getReward.size() >= 2;
    eng::GameObject* root = ten ? self->rootTen.Get() : self->rootOne.Get();
    if (!root) co_return;
    root->SetActive(true);
    if (eng::GameObject* effect = ten ? root->FindChild("Effect_UI07") : nullptr) {
        // Switching the effect off and on again restarts it when it is still active from an
        // earlier draw.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Cards beyond the drawn rewards stay hidden: only as many fly in as there are rewards.
    std::vector<One_StoneBox*> cards = Cards(root);
    const size_t shown = std::min(cards.size(), self->getReward.size());
    std::vector<eng::Ref<One_StoneBox>> refs;
    for (size_t i = 0; i < shown; ++i) refs.emplace_back(cards[i]);
    for (const auto& card : refs) {
        if (card) card->PlayReady();
        co_await eng::WaitSeconds(ReadySeconds);
        if (!self) co_return;
    }
    co_await eng::WaitSeconds(ReadyPause);
    if (!self) co_return;
    // PlayHero starts from these two fields, so they are reset for each reveal; a leftover index
    // would skip cards.
    self->index = 0;
    self->isContinue = true;
    co_await PlayHero(self);
}

eng::Routine GameUIStoneBox::PlayHero(eng::Ref<GameUIStoneBox> self) {
    while (self) {
        const bool ten = self->getReward.size() >= 2;
        std::vector<One_StoneBox*> cards = Cards(ten ? self->rootTen.Get() : self->rootOne.Get());
        const int32_t count = static_cast<int32_t>(std::min(cards.size(), self->getReward.size()));
        // The buttons return only here, so the player can't start another draw from them while
        // cards are still turning.
        if (self->index >= count) {
            Shown(self->rootButton, true);
            if (self->rootButton)
                if (auto* grid = self->rootButton->GetComponent<eng::ui::Grid>()) grid->Reposition();
            co_return;
        }
        while (self && !self->isContinue) co_await eng::NextFrame();
        if (!self) co_return;
        eng::Ref<One_StoneBox> card(cards[static_cast<size_t>(self->index)]);
        card->PlayShow();
        co_await eng::WaitSeconds(TurnWait);
        if (!self) co_return;
        // The card is tested again because it, too, may have gone during the wait.
        const std::shared_ptr<RewardData> data = card ? card->data : nullptr;
        eng::Ref<GameUIStoneBox> window = self;
        if (data && !data->resultHero.empty()) {
            self->isContinue = false;
            // The callback holds a Ref of its own, so closing the hero view after the window is
            // gone does nothing. In this case PlayCallBack advances index, whereas a plain reward
            // advances it in the last branch.
            HeroResult::Show(data->resultHero.front(), false, 1, [window] {
                if (window) window->PlayCallBack();
            });
        } else if (data && !data->resultPieceHero.empty() && data->resultPieceHero.front()) {
            const std::shared_ptr<ItemData>& piece = data->resultPieceHero.front();
            self->isContinue = false;
            // A piece names its hero in effectArg, read as a number with 0 when it is not one, and
            // its own count is passed on instead of 1.
            HeroResult::Show(TableRead::TryInt(piece->effectArg).value_or(0), true, piece->num, [window] {
                if (window) window->PlayCallBack();
            });
        } else {
            ++self->index;
        }
        co_await eng::NextFrame();
    }
}

// With several rewards the backdrop effect is restarted after the hero view closes. Index is
// advanced here because the routine leaves it alone for hero and piece cards.
void GameUIStoneBox::PlayCallBack() {
    if (getReward.size() > 1)
        if (eng::GameObject* effect = rootTen ? rootTen->FindChild("Effect_UI07") : nullptr) {
            effect->SetActive(false);
            effect->SetActive(true);
        }
    isContinue = true;
    ++index;
}

} // namespace Devozaz
