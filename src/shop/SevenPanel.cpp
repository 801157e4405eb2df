/*
 * Keeps the state of the seven-day event and draws its window. The server's state reply fills the
 * current day, the per-day counts and the end time, which are shared with code that runs while the
 * window is hidden or absent. Two days matter throughout: nowDay is how far the event has come,
 * focusDay is the day being looked at. A change of state goes through Refresh, which decides the
 * red dots first and then redraws the window if it shows. Purchases send focusDay to the server
 * and touch the counts only when the result arrives.
 */
#include "src/shop/SevenPanel.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/EventWindowParts.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// The cell lists the day's quests with '@' between tabs and ',' between ids: "11,12@21" is one tab
// with quests 11 and 12 and a second with 21. Empty when the day has no row.
std::optional<std::string_view> QuestArg(int32_t day) {
    return XmlManager::GetValue(XmlType::sevenRewardQuestTemplate, day, "arg", false);
}

std::string Cell(XmlType type, int32_t id, std::string_view column) {
    return std::string(XmlManager::GetValue(type, id, column, false).value_or(""));
}

// A missing cell and one that is not a number both give 0, which FillDrop takes as no drop.
int32_t IntCell(XmlType type, int32_t id, std::string_view column) { return eng::ParseInt(Cell(type, id, column)).value_or(0); }

// The pointer is borrowed from the player's list, which owns the quest, so it must not be used
// after that quest is erased. Null covers no player, an unknown id and an empty entry.
const QuestionData* Quest(int32_t id) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<QuestionData>* q = player ? player->questionList.Find(id) : nullptr;
    return q && *q ? q->get() : nullptr;
}

// Some quest of the day's list (every tab) finished and not claimed.
bool QuestToClaim(std::string_view arg) {
    for (std::string_view tab : TableRead::Split(arg, '@'))
        for (std::string_view id : TableRead::Split(tab, ','))
            if (std::optional<int32_t> quest = TableRead::TryInt(id))
                if (const QuestionData* q = Quest(*quest); q && q->state == 1) return true;
    return false;
}

// A count the state reply has not brought yet counts as nothing left.
int32_t CountOf(const std::vector<int32_t>& counts, int32_t day) {
    // Days count from 1 and the vectors from 0, so day 3 reads counts[2]. Day 0 and days past the
    // end give 0.
    return day >= 1 && day <= static_cast<int32_t>(counts.size()) ? counts[static_cast<size_t>(day - 1)] : 0;
}

// Each day up to the current one (and within the quest table) is lit by something to claim or
// buy; the main screen's dot by any lit day.
void DecideDots() {
    // Cleared first, because the loop below stops at the current day and would leave later days
    // lit from an earlier state.
    SevenPanel::dayRed.fill(false);
    const Table* quests = XmlManager::GetTable(XmlType::sevenRewardQuestTemplate);
    const int32_t days = quests ? static_cast<int32_t>(quests->size()) : 0;
    bool any = false;
    // The smallest of the three limits ends the loop. With nowDay 3 and seven table rows, days 1
    // to 3 are judged; with nowDay 0 none are, and the main screen's dot goes off. The limit of
    // Days keeps the index inside dayRed when nowDay has run past the last day.
    for (int32_t d = 1; d <= SevenPanel::nowDay && d <= days && d <= SevenPanel::Days; ++d) {
        const std::optional<std::string_view> arg = QuestArg(d);
        const bool lit = (arg && QuestToClaim(*arg)) || CountOf(SevenPanel::canBuyNum, d) > 0 || CountOf(SevenPanel::canReceiveNum, d) > 0;
        SevenPanel::dayRed[static_cast<size_t>(d - 1)] = lit;
        any = any || lit;
    }
    GameUIMain* m = GameUIMain::instance();
    if (eng::GameObject* red = m && m->kaiFuHuoDong ? m->kaiFuHuoDong->FindChild("Red") : nullptr) red->SetActive(any);
}

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The drop's items, then its resources, in the placed cells under grid; the rest hidden.
void FillDrop(eng::GameObject* grid, int32_t drop) {
    if (!grid) return;
    std::vector<std::shared_ptr<ItemData>> items;
    OrderedMap<ResType, int32_t> res;
    if (drop > 0) DevozazTools::GetDragBag(drop, items, res);
    // Cells of a hidden page or list have not woken; they are filled when it shows.
    if (!grid->activeInHierarchy()) return;
    int32_t n = 0;
    // Hands out the placed cells in order and gives null once they run out, so rewards beyond the
    // number of cells are not shown. With 5 cells, 4 items and 2 resources, the second resource
    // gets none.
    auto next = [&]() -> One_Item* {
        if (n >= grid->ChildCount()) return nullptr;
        eng::GameObject* cell = grid->GetChild(n++);
        cell->SetActive(true);
        return cell->GetComponent<One_Item>();
    };
    for (const std::shared_ptr<ItemData>& item : items)
        if (One_Item* c = next()) c->InitFromItemData(item), oa::Nameless(c);
    for (const auto& [type, amount] : res)
        if (One_Item* c = next()) c->InitFromRes(type, amount), oa::Nameless(c);
    // n is now the number of cells used; the rest may still show an earlier drop. For a drop of 0
    // this hides them all.
    for (int32_t k = n; k < grid->ChildCount(); ++k) grid->GetChild(k)->SetActive(false);
    if (eng::ui::Grid* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

} // namespace

// ---- the event's state

void SevenPanel::GetSevenInfo() {
    SendPackage p(CM_SEVEN_INFO);
    // The handler is not bound to a window, so the state and the main screen's dot can be brought
    // up to date before any window exists. InfoRefresh takes the handler off again.
    p.Send(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh), true);
}

void SevenPanel::InfoRefresh(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_SEVEN_INFO, eng::Handler(&SevenPanel::InfoRefresh));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // Everything is read before anything is kept: a cut reply changes nothing.
    const int32_t day = rp->getByte();
    std::vector<int32_t> buy, receive;
    for (int32_t d = 0; d < Days; ++d) {
        buy.push_back(rp->getByte());
        receive.push_back(rp->getByte());
    }
    const int64_t end = rp->getLong();
    // The frame's storage runs on past its body (a zeroed tail), so a read there does not fail.
    if (rp->ReadPastBody()) {
        eng::Log::Error("seven-day state reply cut short: the event's state stays as it was");
        return;
    }
    nowDay = day;
    // A day outside 1 to Days, 0 included, focuses the last day, so focusDay always leaves here as
    // a valid day number.
    focusDay = day >= 1 && day <= Days ? day : Days;
    canBuyNum = std::move(buy);
    canReceiveNum = std::move(receive);
    saveTime = end;
    // Day 0 means no event: the entry on the main screen is hidden and nothing is redrawn.
    if (GameUIMain* m = GameUIMain::instance())
        if (m->kaiFuHuoDong) m->kaiFuHuoDong->SetActive(nowDay != 0);
    if (nowDay != 0) Refresh();
    if (SevenPanel* w = instance()) w->MoveFocus();
}

bool SevenPanel::IsShow() {
    SevenPanel* w = instance();
    // The base is named on purpose: this method hides the base's of the same name, and a plain
    // w->IsShow() would call itself without end.
    return w && w->WindowSteps::IsShow();
}

void SevenPanel::Refresh() {
    // Must come before Draw, which only shows what dayRed holds. It runs for a hidden window too,
    // because the main screen's dot depends on it.
    RefreshRed();
    // A hidden window's pages are drawn when it shows: their item cells are made as they wake.
    if (SevenPanel* w = instance(); w && w->WindowSteps::IsShow()) w->Draw();
}

void SevenPanel::RefreshRed() {
    DecideDots();
    if (SevenPanel* w = instance()) w->DrawDots();
}

void SevenPanel::RefreshOneDay(const eng::Objs&) {
    PlayerData* player = NetData::playerData.get();
    // Day 0 has no event to move on, and a day past Days is already over. The step from the last
    // day is still taken, after which further day changes are ignored.
    if (!player || nowDay < 1 || nowDay > Days) return;
    // The day's quests still in progress end with it.
    if (const std::optional<std::string_view> arg = QuestArg(nowDay))
        for (std::string_view tab : TableRead::Split(*arg, '@'))
            for (std::string_view id : TableRead::Split(tab, ','))
                if (std::optional<int32_t> quest = TableRead::TryInt(id))
                    if (const QuestionData* q = Quest(*quest); q && q->state == 0) player->questionList.Erase(*quest);
    // The focus follows the new day only up to day 7: from 6 both become 7, while from 7 nowDay
    // becomes 8 and focusDay stays. Quests finished but not claimed were kept above, so they can
    // still light their day.
    const int32_t old = nowDay++;
    if (old <= 6) focusDay = nowDay;
    Refresh();
}

// ---- opening and closing

void SevenPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    // Saved: the day goes on across reconnects.
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &SevenPanel::RefreshOneDay), true);
}

void SevenPanel::OnDestroy() {
    // The handler is bound to this window and would be called on a destroyed object if it stayed
    // registered.
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &SevenPanel::RefreshOneDay));
}

void SevenPanel::Start() { ButtonClose(); }

void SevenPanel::ButtonOpen() {
    DownloadManager* loader = DownloadManager::instance();
    if (loader) loader->AddDown(BACK);
    InitDayInfo();
    // Set before RefreshTexture can be called, since that returns at once unless an opening is
    // pending. The window is not shown here but when the background's download finishes, or
    // directly if there is no loader.
    opening = true;
    if (!loader) {
        RefreshTexture();
        return;
    }
    // The download may finish after the window is gone, so the callback holds a reference it can
    // check rather than a bare this.
    eng::Ref<SevenPanel> self(this);
    loader->AddFinishEvent([self] {
        if (SevenPanel* w = self.Get()) w->RefreshTexture();
    });
}

void SevenPanel::RefreshTexture() {
    // ButtonClose clears the flag, so a download that finishes after closing does not bring the
    // window back. Two openings in a row also show it only once.
    if (!opening) return;
    opening = false;
    oa::ShowTexture(back, BACK);
    Xuhua(false);
    // Must come before Refresh, which draws only a window that shows; FillDrop likewise skips
    // grids that are not active.
    RootShow(true);
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void SevenPanel::ButtonClose() {
    opening = false;
    Xuhua(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
}

// ---- drawing

eng::GameObject* SevenPanel::Find(const std::string& path) const {
    return gameObject() ? gameObject()->FindChild(path) : nullptr;
}

void SevenPanel::MoveFocus() {
    eng::GameObject* day = Find("Function/" + std::to_string(focusDay));
    if (!focus || !day) return;
    focus->transform().SetParent(&day->transform(), false);
    // Set after the parent, because the position is relative to it: the marker lands on the day
    // button's origin.
    focus->transform().SetLocalPosition({});
}

// Icons, names and day numbers come from the tables and not from the event's state, so they are
// set once per opening instead of in each Draw.
void SevenPanel::InitDayInfo() {
    for (int32_t d = 1; d <= Days; ++d) {
        const size_t k = static_cast<size_t>(d - 1);
        if (dayIcons[k]) dayIcons[k]->SetSpriteName(Cell(XmlType::sevenRewardShopTemplate, d, "icon"));
        if (dayNames[k]) dayNames[k]->SetText(DevozazTools::GetLanguage(IntCell(XmlType::sevenRewardShopTemplate, d, "name_i18n")));
        oa::SetText(gameObject(), "Function/" + std::to_string(d) + "/tian", DevozazTools::GetLanguage(-41585, {d}));
    }
}

void SevenPanel::DrawDots() {
    for (int32_t d = 1; d <= Days; ++d) Show(Find("Function/" + std::to_string(d) + "/Red"), dayRed[static_cast<size_t>(d - 1)]);
}

void SevenPanel::Draw() {
    DrawDots();
    oa::SetText(gameObject(), "Back/LastTime", DevozazTools::GetDateTimeLast(static_cast<double>(saveTime)));
    MoveFocus();
    // One name id per tab, split by '@' like the quest list, so name k belongs to toggle k. Each
    // toggle has two labels, which get the same text.
    const std::vector<std::string_view> names =
        TableRead::Split(XmlManager::GetValue(XmlType::sevenRewardQuestTemplate, focusDay, "name_i18n", false).value_or(""), '@');
    for (size_t k = 0; k < names.size() && k < openToggles.size(); ++k) {
        const std::string text = DevozazTools::GetLanguage(eng::ParseInt(names[k]).value_or(0));
        oa::SetText(openToggles[k].Get(), "Focus/Label", text);
        oa::SetText(openToggles[k].Get(), "Sprite/Label", text);
    }
    ShowQuestInfo();
    ShowRewardShopInfo();
    ShowFreeInfo();
}

void SevenPanel::ShowQuestInfo() {
    const std::vector<std::string_view> tabs = TableRead::Split(QuestArg(focusDay).value_or(""), '@');
    // A day still to come is only previewed: its quests are listed, but none can be claimed and no
    // tab dot is lit.
    const bool later = focusDay > nowDay;
    for (size_t k = 0; k < grids.size(); ++k) {
        // One pass per state puts claimable quests first, then those in progress, finished and
        // failed, keeping the table's order within each. Quests 11, 12, 13 and 14 in states 0, 1,
        // 2 and 1 come out as 12, 14, 11, 13. A tab without a list gets no rows.
        std::vector<std::pair<int32_t, const QuestionData*>> order;
        if (k < tabs.size())
            for (int32_t state : {1, 0, 2, 3})
                for (std::string_view id : TableRead::Split(tabs[k], ','))
                    if (std::optional<int32_t> quest = TableRead::TryInt(id))
                        if (const QuestionData* q = Quest(*quest); q && q->state == state) order.emplace_back(*quest, q);
        std::vector<eng::Ref<eng::GameObject>> rows;
        eng::GameObject* grid = grids[k].Get();
        for (int i = 0; grid && i < grid->ChildCount(); ++i) rows.push_back(grid->GetChild(i)->Self());
        bool claimable = false;
        // Only the quests the player's list holds are placed; the tab shows one row for each.
        oa::Rows(rows, grids[k], QuestRowTemplate, order.size(), [&](eng::GameObject& row, size_t i) {
            const auto [id, q] = order[i];
            eng::GameObject* receive = row.FindChild("Receive");
            // The quest's id travels as the name of this child; FinishQuest reads it back from
            // there, so the two must change together.
            if (receive && receive->ChildCount() > 0) receive->GetChild(0)->SetName(std::to_string(id));
            oa::SetText(&row, "title", DevozazTools::GetLanguage(IntCell(XmlType::questTemplate, id, "description_i18n")));
            FillDrop(row.FindChild("Grid"), IntCell(XmlType::questTemplate, id, "dropBagId"));
            // Rows are reused between days and quests, so all marks go off before one is shown.
            for (const char* mark : {"Fail", "Receive", "Finish", "Work"}) Show(row.FindChild(mark), false);
            if (later) {
                Show(row.FindChild("Work"), true);
                oa::SetText(&row, "Work/Label", "");
                return;
            }
            // Indexed by the quest's state, 0 to 3, so the order matters; the check on the next
            // line keeps any other value from reading outside the array.
            const char* marks[] = {"Work", "Receive", "Finish", "Fail"};
            if (q->state >= 0 && q->state <= 3) Show(row.FindChild(marks[q->state]), true);
            if (q->state == 0) oa::SetText(&row, "Work/Label", DevozazTools::GetLanguage(-40264));
            claimable = claimable || q->state == 1;
        });
        if (k < openToggles.size()) Show(openToggles[k] ? openToggles[k]->FindChild("Red") : nullptr, claimable && !later);
    }
}

void SevenPanel::ShowRewardShopInfo() {
    eng::GameObject* page = B.Get();
    if (!page) return;
    const int32_t n = CountOf(canBuyNum, focusDay);
    oa::SetText(page, "last", std::to_string(n) + "/" + Cell(XmlType::sevenRewardShopTemplate, focusDay, "buyCount"));
    oa::SetText(page, "Money", Cell(XmlType::sevenRewardShopTemplate, focusDay, "showPrice"));
    oa::SetText(page, "Money2", Cell(XmlType::sevenRewardShopTemplate, focusDay, "price"));
    // Past days can still be bought while their count lasts; days ahead cannot.
    const bool can = nowDay >= focusDay && n > 0;
    eng::GameObject* get = page->FindChild("Get");
    if (eng::ui::Button* b = get ? get->GetComponent<eng::ui::Button>() : nullptr) b->SetIsEnabled(can);
    Show(Find("Function/B/Red"), can);
    FillDrop(page->FindChild("Item"), IntCell(XmlType::sevenRewardShopTemplate, focusDay, "dropBag"));
}

void SevenPanel::ShowFreeInfo() {
    eng::GameObject* page = D.Get();
    if (!page) return;
    const int32_t g = CountOf(canReceiveNum, focusDay);
    const bool come = nowDay >= focusDay;
    // Three cases: a gift left on a day that has come shows Get, none left shows Recieve, and a
    // day still to come shows neither.
    Show(page->FindChild("Get"), g > 0 && come);
    Show(Find("Function/D/Red"), g > 0 && come);
    Show(page->FindChild("Recieve"), come && g < 1);
    const std::vector<std::string_view> drops =
        TableRead::Split(XmlManager::GetValue(XmlType::constantTemplate, 172, "value", false).value_or(""), ',');
    // The list holds one drop per day, so day 2 reads drops[1]. Were focusDay 0, the cast would
    // wrap to a huge number and fail the bound check, giving no drop.
    const size_t at = static_cast<size_t>(focusDay - 1);
    FillDrop(page->FindChild("Item"), at < drops.size() ? eng::ParseInt(drops[at]).value_or(0) : 0);
}

// ---- the player's choices

void SevenPanel::ChooseDay(eng::GameObject* dayButton) {
    // The button's name is the day number; any other name is ignored. Days ahead may be chosen,
    // and are drawn as a preview.
    const std::optional<int32_t> day = dayButton ? eng::ParseInt(dayButton->name()) : std::nullopt;
    if (!day || *day < 1 || *day > Days) return;
    focusDay = *day;
    Refresh();
    for (const eng::Ref<eng::GameObject>& grid : grids) {
        eng::GameObject* view = grid ? grid->parent() : nullptr;
        if (eng::ui::ScrollView* sv = view ? view->GetComponent<eng::ui::ScrollView>() : nullptr) sv->ResetPosition();
    }
}

void SevenPanel::ChooseAB(eng::GameObject* tab) {
    if (!tab || tab->name() == nowAB) return;
    nowAB = tab->name();
    eng::GameObject* pages = Find("FunctionS");
    if (!pages) return;
    for (int i = 0; i < pages->ChildCount(); ++i) pages->GetChild(i)->SetActive(false);
    eng::GameObject* page = pages->FindChild(nowAB);
    Show(page, true);
    // Drawn only once the page is active, since FillDrop leaves the cells of a hidden page
    // unfilled.
    if (page) Draw();
    eng::GameObject* panel = page ? page->FindChild("Panel") : nullptr;
    if (eng::ui::ScrollView* sv = panel ? panel->GetComponent<eng::ui::ScrollView>() : nullptr) sv->ResetPosition();
}

void SevenPanel::FinishQuest(eng::GameObject* tf) {
    if (!tf || tf->ChildCount() == 0) return;
    // Expects the row's Receive object, whose first child ShowQuestInfo named after the quest.
    // Only state 1 is sent to the server; other states get a message on screen.
    const std::optional<int32_t> id = eng::ParseInt(tf->GetChild(0)->name());
    if (!id) return;
    if (nowDay < focusDay) {
        DevozazTools::ShowHead(-10193, false);
        return;
    }
    const QuestionData* q = Quest(*id);
    if (!q) return;
    if (q->state == 1) QuestControl::AskFinishQuest(*id);
    else DevozazTools::ShowHead(-10050, false);
}

// The request is the focused day and then the kind, 0 for a purchase and 1 for the free gift. Both
// kinds are answered by the same message id, so each caller passes its own result handler.
void SevenPanel::SendBuy(uint8_t kind, void (SevenPanel::*result)(const eng::Objs&)) {
    SendPackage p(CM_SEVEN_BUY_SHOP);
    p.addByte(static_cast<uint8_t>(focusDay));
    p.addByte(kind);
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, result), eng::Handler(this, &SevenPanel::BuyRefused), true);
}

void SevenPanel::Buy() { SendBuy(0, &SevenPanel::BuyResult); }

void SevenPanel::FreeBuy() { SendBuy(1, &SevenPanel::FreeBuyResult); }

void SevenPanel::BuyResult(const eng::Objs&) {
    oa::Taken(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &SevenPanel::BuyResult));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    // The price is taken off as a negative change and the day's count drops by one, say from 3 to
    // 2, so the window is right without asking for the state again.
    DevozazTools::ChangeRes(ResType::Money, -IntCell(XmlType::sevenRewardShopTemplate, focusDay, "price"), true);
    if (rp) ItemControl::NetGetItem(*rp, {});
    if (focusDay >= 1 && focusDay <= static_cast<int32_t>(canBuyNum.size())) --canBuyNum[static_cast<size_t>(focusDay - 1)];
    Refresh();
}

void SevenPanel::FreeBuyResult(const eng::Objs&) {
    oa::Taken(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &SevenPanel::FreeBuyResult));
    NetWorkManager* net = NetWorkManager::existing();
    if (std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr) ItemControl::NetGetItem(*rp, {});
    // Set to 0 rather than lowered by one: a claimed day has nothing left, and the redraw turns
    // Get into Recieve.
    if (focusDay >= 1 && focusDay <= static_cast<int32_t>(canReceiveNum.size())) canReceiveNum[static_cast<size_t>(focusDay - 1)] = 0;
    Refresh();
}

void SevenPanel::BuyRefused(const eng::Objs&) { eng::Log::Warning("seven-day purchase refused: the counts stay as they were"); }

} // namespace Devozaz
