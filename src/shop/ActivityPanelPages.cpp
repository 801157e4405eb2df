// The welfare window's first five pages: the daily sign-in, the login days, the meals, the growth
// fund and the month and year cards, with the main screen's online icon; their static contents
// from the tables, their redraws from the welfare state and their claims.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/ActivityPanelParts.h"
#include "src/shop/PayPanelDraw.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

using namespace paydraw;

// ---- the shared pieces

double welfare::Now() { return eng::Time::realtimeSinceStartupAsDouble(); }
// Rounds down to whole seconds, so 12.9 gives 12. It runs on the clock that timeOnline is measured
// against; mixing in wall-clock time would break the online countdown.
int32_t welfare::WholeNow() { return static_cast<int32_t>(std::floor(Now())); }

// The begin and end lists are parallel and filled by BuildEat. With no TimeManager the answer is
// {-1, 0}.
std::array<int32_t, 2> welfare::EatWindow() {
    const TimeManager* clock = TimeManager::instance();
    return clock ? clock->GetNearTime(ActivityPanel::beginEatTime, ActivityPanel::endEatTime) : std::array<int32_t, 2>{-1, 0};
}

// Counts the cells the layout built, hidden ones included, and not the days of the month; 0 when
// the window or its grid is absent.
int32_t welfare::DayCells(int32_t page) {
    ActivityPanel* w = ActivityPanel::instance();
    eng::GameObject* grid = w ? w->Find(page, "Panel/Grid") : nullptr;
    return grid ? grid->ChildCount() : 0;
}

// Pairs each fund level with its drop bag, in table order. That order ties a row to its cell, so
// drawing and claiming must both take it from here. A missing table gives an empty list.
std::vector<std::pair<int32_t, int32_t>> welfare::FundRows() {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (const Table* rows = XmlManager::GetTable(XmlType::fundTemplate))
        for (const auto& [level, row] : *rows) out.emplace_back(level, Number(row.Get("dropBag").value_or("")));
    return out;
}

// Returns whether the cell could be drawn, so that a caller can try again later, as RefreshOnline
// does.
bool welfare::ShowDropIn(eng::GameObject* cell, int32_t dropId) {
    // A cell builds its parts as it is first shown: one never shown yet is drawn later.
    One_Item* item = cell ? cell->GetComponent<One_Item>() : nullptr;
    if (!item || !item->icon) return false;
    std::vector<std::shared_ptr<ItemData>> items;
    OrderedMap<ResType, int32_t> res;
    DevozazTools::GetDragBag(dropId, items, res);
    // The whole bag goes into the same cell, items first and resources after them.
    for (const auto& i : items) item->InitFromItemData(i);
    for (const auto& [type, value] : res) item->InitFromRes(type, value);
    return true;
}

using namespace welfare;

namespace {

// Gives null when the window is not open or the path is not found, so results are checked before
// being dereferenced.
eng::GameObject* At(int32_t page, std::string_view path) {
    ActivityPanel* w = ActivityPanel::instance();
    return w ? w->Find(page, path) : nullptr;
}

void TabRed(int32_t tab, bool on) {
    ActivityPanel* w = ActivityPanel::instance();
    if (w && w->tableGrid) Show(w->tableGrid.Get(), std::to_string(tab) + "/Red", on);
}

void Colour(eng::GameObject* o, eng::Color c) {
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetColor(c);
}

// The list may be shorter than a caller expects, so each caller checks the size before indexing.
std::vector<std::string> Values(int32_t constantRow) {
    return Parts(XmlManager::GetValue(XmlType::constantTemplate, constantRow, "value", true).value_or(""), ',');
}

// Looks at the bag's Money alone; items and other resources are not counted, and a bag without
// Money gives 0.
int32_t MoneyOf(int32_t dropId) {
    RewardData reward;
    reward.AnalysisDrop(dropId);
    const int32_t* money = reward.resultRes.Find(ResType::Money);
    return money ? *money : 0;
}

const PlayerData* Player() { return NetData::playerData.get(); }

// The meal configuration: two texts' arguments, one value not read, then pairs of start and end.
void BuildEat() {
    const std::vector<std::string> v = Values(86);
    // Cleared first because the loop appends: a second run would otherwise list each window twice.
    ActivityPanel::beginEatTime.clear();
    ActivityPanel::endEatTime.clear();
    std::string windows;
    // Needs both ends of a pair. With 7 values, k = 0 reads v[3] and v[4], k = 2 reads v[5] and
    // v[6], and k = 4 stops. With 6 values v[5] has no partner and is left out.
    for (size_t k = 0; k + 4 < v.size(); k += 2) {
        // A time that cannot be parsed is stored as 0 and not skipped, which keeps the begin and
        // end lists the same length.
        ActivityPanel::beginEatTime.push_back(TimeManager::ClockSeconds(v[k + 3]).value_or(0));
        ActivityPanel::endEatTime.push_back(TimeManager::ClockSeconds(v[k + 4]).value_or(0));
        if (!windows.empty()) windows += "\n";
        windows += v[k + 3] + " - " + v[k + 4];
    }
    SetText(At(2, "tili"), DevozazTools::GetLanguage(-40363, {v.size() > 0 ? v[0] : std::string()}));
    SetText(At(2, "guild"), DevozazTools::GetLanguage(-40364, {v.size() > 1 ? v[1] : std::string()}));
    SetText(At(2, "time"), windows);
}

// Takes the month, 1 to 12, from the server's date, so a wrong device clock does not pick another
// month's rewards.
int32_t ServerMonth() {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(DevozazTools::ServerNow())};
    return static_cast<int32_t>(static_cast<unsigned>(ymd.month()));
}

void BuildDays() {
    eng::GameObject* grid = At(0, "Panel/Grid");
    if (!grid) return;
    const int32_t month = ServerMonth();
    // Both columns are '@' lists in day order: entry 0 is day 1 and belongs to cell "0".
    const std::vector<std::string> drops = Parts(XmlManager::GetValue(XmlType::everyDayRewardTemplate, month, "dropBagId", true).value_or(""), '@');
    const std::vector<std::string> vips = Parts(XmlManager::GetValue(XmlType::everyDayRewardTemplate, month, "vipLevel", true).value_or(""), '@');
    if (vips.size() < drops.size())
        eng::Log::Warning("the daily rewards of month " + std::to_string(month) + " name fewer VIP levels than days: the others read as 0");
    const int32_t days = static_cast<int32_t>(drops.size());
    for (int32_t i = 0; i < grid->ChildCount(); ++i) {
        eng::GameObject* cell = grid->FindChild(std::to_string(i));
        if (!cell) continue;
        // With 30 rewards listed, cells "0" to "29" show and "30" hides. The grid is laid out
        // again after the loop because visibility has changed.
        cell->SetActive(i < days);
        if (i >= days) continue;
        ShowDropIn(cell->FindChild("Item"), Number(drops[static_cast<size_t>(i)]));
        // A day without a listed VIP level reads as "0", which hides its marker.
        const std::string vip = static_cast<size_t>(i) < vips.size() ? std::string(eng::Trim(vips[static_cast<size_t>(i)])) : "0";
        SetText(cell->FindChild("Vip/Vip"), "V" + vip);
        Show(cell->FindChild("Vip"), vip != "0");
    }
    Lay(grid);
}

void BuildLogin() {
    eng::GameObject* grid = At(1, "Panel/Grid");
    if (!grid) return;
    for (int32_t i = 0; i < grid->ChildCount(); ++i) {
        eng::GameObject* cell = grid->GetChild(i);
        // The row's node name, "1" to "7", is the table key, so renaming the rows in the layout
        // would change which rewards they show.
        const int32_t drop = Number(XmlManager::GetValue(XmlType::openServerRewardTemplate, Number(cell->name()), "dropBagId", true).value_or(""));
        FillDrop(cell->FindChild("Grid"), drop);
    }
}

void BuildFund() {
    const std::vector<std::pair<int32_t, int32_t>> rows = FundRows();
    for (size_t n = 0; n < rows.size(); ++n) {
        // Table rows count from 0 and cells from 1, hence n + 1; a row without a cell is skipped.
        eng::GameObject* cell = At(3, "Panel/Grid/" + std::to_string(n + 1));
        if (!cell) continue;
        SetText(cell->FindChild("level"), DevozazTools::GetLanguage(-40948, {rows[n].first}));
        SetText(cell->FindChild("num"), "x" + std::to_string(MoneyOf(rows[n].second)));
    }
    const std::vector<std::string> v = Values(114);
    // ClickBuyFund checks against these two numbers, so this must have run before a purchase. A
    // missing entry leaves its number at 0.
    ActivityPanel::fundVip = v.size() > 0 ? Number(v[0]) : 0;
    ActivityPanel::fundPrice = v.size() > 1 ? Number(v[1]) : 0;
    SetText(At(3, "Back/num"), v.size() > 1 ? v[1] : std::string());
}

void BuildCards() {
    const std::vector<std::string> v = Values(144);
    // Entry 0 is the month card's daily drop bag and entry 1 the year card's; the labels show the
    // Money each bag contains.
    SetText(At(4, "Mouth/Money2"), std::to_string(v.size() > 0 ? MoneyOf(Number(v[0])) : 0));
    SetText(At(4, "Year/Money1"), std::to_string(v.size() > 1 ? MoneyOf(Number(v[1])) : 0));
    const Table* shop = XmlManager::GetTable(XmlType::vipShopTemplate);
    // Without row 2 in the shop table the year card is not offered: its panel hides and the month
    // card moves up from y = 120 to y = 200.
    if (!shop || !shop->contains(2)) {
        Show(At(4, "Year"), false);
        if (eng::GameObject* mouth = At(4, "Mouth")) mouth->transform().SetLocalPosition(eng::Vec3(0, 200, 0));
    }
    if (!shop) return;
    for (const auto& [id, row] : *shop) {
        const std::string type(row.Get("type").value_or(""));
        const std::string reward = "x" + std::string(row.Get("reward").value_or(""));
        // Rows are matched to a card by their type column, not by id, so if several rows share a
        // type the last one sets the label.
        if (type == "1") SetText(At(4, "Mouth/GMoney2"), reward);
        if (type == "2") SetText(At(4, "Year/GMoney1"), reward);
    }
}

} // namespace

// Fills what depends on tables and not on the player's progress. The window must already exist,
// since nodes are found through its instance, and EatWindow and ClickBuyFund rely on values set
// here.
void ActivityPanel::InitUI() {
    BuildEat();
    BuildDays();
    BuildLogin();
    BuildFund();
    BuildCards();
}

// Redraws from the state already held. Each part can also run alone after its own state changes,
// as RefreshMonthVIP does after a card claim.
void ActivityPanel::Refresh() {
    RefreshOnline();
    RefreshEat();
    RefreshDay();
    RefreshLogin();
    RefreshFund();
    RefreshMonthVIP();
}

// ---- daily and login

void ActivityPanel::RefreshDay() {
    // The red mark means today's reward is still open: the sign-in is running and not yet claimed.
    TabRed(0, hasDay && !getDay);
    RefreshRed();
    for (int32_t i = 0; i < 31; ++i) {
        eng::GameObject* get = At(0, "Panel/Grid/" + std::to_string(i) + "/Get");
        const int32_t d = i + 1;
        // With indexDay 5, days 1 to 4 are stamped, and day 5 joins them once getDay is true.
        // Later days stay unstamped.
        Show(get, d < indexDay || (d == indexDay && getDay));
    }
}

void ActivityPanel::GetDay() {
    SaveManager::AnalyticsDayEvent("receiveMonth");
    if (getDay) {
        DevozazTools::ShowHead(-40442, false);
        return;
    }
    // awardIndex records which reward is being claimed, so it is set before the request: 1 for
    // sign-in, 3 for login days, 4 for meals, 5 for the fund.
    awardIndex = 1;
    GetAward();
}

void ActivityPanel::RefreshLogin() {
    TabRed(1, hasLogin && !getLogin);
    if (eng::GameObject* grid = At(1, "Panel/Grid")) {
        for (int32_t i = 0; i < grid->ChildCount(); ++i) {
            eng::GameObject* cell = grid->GetChild(i);
            const int32_t d = i + 1;
            // With no login event running, every row is shown as already claimed.
            if (!hasLogin) {
                Show(cell, "Get", true);
                Show(cell, "Get1", false);
                Show(cell, "Get2", false);
                continue;
            }
            // With indexLogin 3 and nothing claimed today, rows 1 and 2 show the stamp, row 3 the
            // claim button, and rows 4 to 7 "Not yet". After the claim row 3 turns to the stamp.
            Show(cell, "Get", d == indexLogin ? getLogin : d < indexLogin);
            Show(cell, "Get1", d == indexLogin && !getLogin);
            Show(cell, "Get2", i >= indexLogin);
        }
    }
    RefreshRed();
}

// Takes no day number: the button calling it shows on the current day's row alone.
void ActivityPanel::GetLogin() {
    SaveManager::AnalyticsDayEvent("receiveSeven");
    awardIndex = 3;
    GetAward();
}

// ---- meals

void ActivityPanel::RefreshEat() {
    // hasEat drives the red mark, the button and the choice of text together, so the three cannot
    // disagree.
    TabRed(2, hasEat);
    Show(At(2, "Eat"), hasEat);
    SetText(At(2, "eat"), DevozazTools::GetLanguage(hasEat ? -40361 : -40947));
    RefreshRed();
}

void ActivityPanel::Eat() {
    awardIndex = 4;
    GetAward();
    SaveManager::AnalyticsDayEvent("receivePhysical");
}

// ---- the online gift

void ActivityPanel::RefreshOnline() {
    // The icon belongs to the main screen, not to this window, so nothing is drawn when that
    // screen or its icon is absent.
    GameUIMain* m = GameUIMain::instance();
    if (!m || !m->zaixianlibao) return;
    eng::GameObject& icon = *m->zaixianlibao;
    std::optional<Row> row = hasOnline ? XmlManager::GetRow(XmlType::onlineRewardTemplate, indexOnline, false) : std::nullopt;
    if (hasOnline && !row) eng::Log::Warning("online step " + std::to_string(indexOnline) + " is no online reward row: the icon hides");
    // Hidden when no online gift is pending, and also when the step has no table row. The menu is
    // refreshed afterwards because one of its icons has gone.
    icon.SetActive(hasOnline && row);
    if (!hasOnline || !row) {
        GameUIMain::RefreshMenu();
        return;
    }
    // The step is remembered only once its reward was really drawn. If the cell has not built its
    // parts yet, ShowDropIn returns false and the next refresh tries again; afterwards the same
    // step is not redrawn each time.
    if (indexOnline != nowIndexOnline && ShowDropIn(icon.FindChild("Item"), Number(row->Get("dropBagId").value_or(""))))
        nowIndexOnline = indexOnline;
    // timeOnline is the moment the gift is ready. At 100 with the clock at 40, 60 seconds are
    // shown; from 100 on, left is below 1, so the red mark and the ready text appear.
    const int32_t left = timeOnline - WholeNow();
    Show(icon.FindChild("Red"), left < 1);
    SetText(icon.FindChild("Back/Time"), left < 1 ? DevozazTools::GetLanguage(-40173) : ValueTool::GetFormatTimeBig(left));
}

// ---- the growth fund

void ActivityPanel::FundLevelUP() {
    // Recomputes just the getMoney flag, leaving the cells alone, and stops at the first reached
    // level that has not been claimed.
    getMoney = false;
    const PlayerData* player = Player();
    if (hasBuy && player)
        for (const auto& [level, drop] : FundRows())
            if (level <= player->level && std::find(fundReceiveLevelList.begin(), fundReceiveLevelList.end(), level) == fundReceiveLevelList.end()) {
                getMoney = true;
                break;
            }
    RefreshRed();
}

void ActivityPanel::RefreshFund() {
    if (eng::GameObject* buy = At(3, "Buy")) {
        if (auto* b = buy->GetComponent<eng::ui::Button>()) b->SetIsEnabled(!hasBuy);
        if (hasBuy) SetText(buy->FindChild("Label"), DevozazTools::GetLanguage(-40380));
    }
    const PlayerData* player = Player();
    const int32_t level = player ? player->level : 0;
    getMoney = false;
    const std::vector<std::pair<int32_t, int32_t>> rows = FundRows();
    for (size_t n = 0; n < rows.size(); ++n) {
        const int32_t L = rows[n].first;
        eng::GameObject* cell = At(3, "Panel/Grid/" + std::to_string(n + 1));
        // Before the purchase every level counts as locked, whatever the player's level.
        const bool locked = level < L || !hasBuy;
        // For a buyer at level 20 who has claimed 10: level 10 is green with the stamp, 20 is
        // white with the claim button, 30 is red and locked.
        const bool got = !locked && std::find(fundReceiveLevelList.begin(), fundReceiveLevelList.end(), L) != fundReceiveLevelList.end();
        if (!locked && !got) getMoney = true;
        if (!cell) continue;
        Colour(cell->FindChild("level"), locked ? eng::Color(1, 0, 0) : got ? eng::Color(0, 1, 0) : eng::Color(1, 1, 1));
        Show(cell, "Get", got);
        Show(cell, "Get1", !locked && !got);
        Show(cell, "Get2", locked);
    }
    // The purchase is invited from VIP 3 on, whatever the fund's own VIP level.
    if (!getMoney && !hasBuy && player && player->vip >= 3) getMoney = true;
    TabRed(3, getMoney);
    RefreshRed();
}

// The checks run in order: VIP level, already bought, enough money. Each failure ends with its own
// message, so the request goes out only when all three pass.
void ActivityPanel::ClickBuyFund() {
    const PlayerData* player = Player();
    if ((player ? player->vip : 0) < fundVip) {
        DevozazTools::ShowHead(-10019, false);
        return;
    }
    if (hasBuy) {
        DevozazTools::ShowHead(-20121, false);
        return;
    }
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (money < fundPrice) {
        // Shows the missing amount, for example 600 with a price of 1000 and 400 in hand.
        // Answering yes leads to the VIP window through BuyOpen.
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {fundPrice - money}),
                                       [](bool yes) { BuyOpen(yes); });
        return;
    }
    // The purchase's own 30001: a refusal naming it charges nothing.
    SendPackage(CM_FUND_BUY).Send(FundBought, eng::Handler(&ActivityPanel::BuyFundCallBack), false);
}

void ActivityPanel::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

void ActivityPanel::BuyFundCallBack(const eng::Objs&) {
    // The handler is registered anew with each purchase, so it is taken off as soon as its reply
    // arrives.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(FundBought, eng::Handler(&ActivityPanel::BuyFundCallBack));
    hasBuy = true;
    // Subtracts the price from the local balance, using the same fundPrice that ClickBuyFund
    // compared with.
    DevozazTools::ChangeRes(ResType::Money, -fundPrice, true);
    GetActivity();
}

void ActivityPanel::GetFund(eng::GameObject* cell) {
    awardIndex = 5;
    fundClickLevel = 0;
    const int32_t n = cell ? Number(cell->name()) : 0;
    const std::vector<std::pair<int32_t, int32_t>> rows = FundRows();
    // Cell names count from 1, so cell "3" claims rows[2]. The bounds check keeps a name that is
    // no valid row from indexing outside the list.
    if (n >= 1 && static_cast<size_t>(n) <= rows.size()) fundClickLevel = rows[static_cast<size_t>(n) - 1].first;
    SendPackage p(CM_FUND_RECEIVE);
    p.addShort(static_cast<int16_t>(fundClickLevel));
    // Sends its own request but shares the award reply handler, which is why awardIndex is set
    // above.
    p.Send(SM_EVENT_REWARD, eng::Handler(&ActivityPanel::GetAwardCallBack), true);
}

// ---- the month and year cards

void ActivityPanel::RefreshMonthVIP() {
    const PlayerData* player = Player();
    // Status 0 shows the buy button, 1 the claim button and 2 the claimed stamp. With no player
    // data both cards read as 0, not bought.
    const int32_t month = player ? player->vipMonthStatus : 0, king = player ? player->vipKingStatus : 0;
    TabRed(4, month == 1 || king == 1);
    Show(At(4, "Year/Buy1"), king == 0);
    Show(At(4, "Mouth/Buy2"), month == 0);
    Show(At(4, "Mouth/0"), month == 1);
    Show(At(4, "Year/1"), king == 1);
    Show(At(4, "Year/Get1"), king == 2);
    Show(At(4, "Mouth/Get2"), month == 2);
    Show(At(4, "Mouth/Day"), month != 0);
    SetText(At(4, "Mouth/Day"), DevozazTools::GetLanguage(-40413, {"[FF0000]" + std::to_string(player ? player->vipMonthDay : 0) + "[-]"}));
    RefreshRed();
}

void ActivityPanel::ButtonReceiveMonthReward(const std::string& card) {
    // Kept in the panel because the reply handler uses it to tell which card was claimed: 1 is the
    // year card, other values the month card.
    mouthRewardType = static_cast<uint8_t>(Number(card));
    SaveManager::AnalyticsDayEvent("GetMouth");
    SendPackage p(CM_MONTH_VIP_RECEIVE);
    p.addByte(mouthRewardType);
    p.Send(ItemResult, eng::Handler(&ActivityPanel::GetMonthRewardCallBack), true);
}

void ActivityPanel::GetMonthRewardCallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(ItemResult, eng::Handler(&ActivityPanel::GetMonthRewardCallBack));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    const bool year = mouthRewardType == 1;
    QuestControl::SetQuest(year ? QuestionFinishType::YEAR_CARD_REWARD : QuestionFinishType::MONTH_CARD_REWARD);
    // The conditional picks the status field itself, not a copy, so the assignment marks that card
    // as claimed. It must come before the redraw, which reads the same field.
    if (PlayerData* player = NetData::playerData.get()) (year ? player->vipKingStatus : player->vipMonthStatus) = 2;
    RefreshMonthVIP();
}

void ActivityPanel::ButtonOpenVIP() {
    SaveManager::AnalyticsDayEvent("MouthtoPay");
    // Closes this window first, so the VIP window does not open on top of it.
    if (ActivityPanel* w = instance()) w->ButtonClose();
    VIPPanel::ButtonOpen(false);
}

} // namespace Devozaz
