// The recharge-events window's tier tabs: the repeating recharge reward, the daily single
// recharge, the cumulative recharge and spending, the recharge bonus tiers, the consecutive-day
// recharge, and their claims.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/items/ItemControl.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/PayPanel.h"
#include "src/shop/PayPanelDraw.h"

namespace Devozaz {

using namespace paydraw;

namespace {

// A missing row and a missing value both read as empty text, so the draw methods need no checks of
// their own.
std::string Column(const PayPanel::TabRows& t, std::string_view column) {
    return t.row ? std::string(t.row->Get(column).value_or("")) : std::string();
}

// Only the modes drawn from a tier template are listed. The names must match those registered in
// the layout, where each template carries its own claim method.
const char* RowTemplate(int32_t mode) {
    switch (mode) {
    case 2: return "PayRow2";
    case 3: return "PayRow3";
    case 10: return "PayRow10";
    default: return "";
    }
}

} // namespace

void PayPanel::DrawCZHK(const TabRows& t) {
    SetText(Find(1, "/About"), t.About(progress.CZHK_time));
    SetText(Find(1, "/About2"), DevozazTools::GetLanguage(-40131, {Column(t, "money")}));
    // Any waiting reward shows the claim button, none shows the recharge button in the same place.
    Show(Find(1, "/Get"), progress.CZHK_num != 0);
    Show(Find(1, "/GoPay"), progress.CZHK_num == 0);
    // Two lines in one label: a sum of 250 with 2 rewards waiting gives "250", and below it "2" in
    // green.
    SetText(Find(1, "/Money"), std::to_string(progress.CZHK_sumMoney) + "\n[11EE11]" + std::to_string(progress.CZHK_num));
    FillDrop(Find(1, "/Item"), Number(Column(t, "dropBag")));
    Dot(1, t.newToday || progress.CZHK_num != 0);
}

void PayPanel::DrawMRDC(const TabRows& t) {
    SetText(Find(2, "/About"), t.About(progress.MRDC_time));
    // The three columns are parallel lists split at "@", and money decides the number of rows. A
    // tier beyond the end of num or dropBag gets 0 instead of reading past the list.
    const std::vector<std::string> money = Parts(Column(t, "money"), '@');
    const std::vector<int32_t> num = Numbers(Column(t, "num"), '@'), drops = Numbers(Column(t, "dropBag"), '@');
    eng::GameObject* grid = Find(2, "/Panel/Grid");
    Rows(grid, static_cast<int32_t>(money.size()), RowTemplate(2));
    // One reader serves both server lists, so if both are too short a draw still logs a single
    // warning. It lives for this draw only.
    TierList read("daily single recharge progress");
    bool any = false;
    for (size_t i = 0; grid && i < money.size(); ++i) {
        eng::GameObject* row = grid->GetChild(static_cast<int>(i));
        const bool can = read(progress.MRDC_canGet, i);
        const int32_t got = read(progress.MRDC_getNum, i);
        const int32_t limit = i < num.size() ? num[i] : 0;
        any = any || can;
        SetText(row->FindChild("title"), DevozazTools::GetLanguage(-40132, {money[i]}));
        SetText(row->FindChild("GetLabel"), DevozazTools::GetLanguage(-40133, {got, limit}));
        // One of the three shows: a waiting claim comes first, then the stamp once the limit is
        // used up, else the recharge button. With a limit of 3 and nothing waiting, 2 claims show
        // the button and 3 show the stamp.
        Show(row, "Get1", can);
        Show(row, "Get", !can && got == limit);
        Show(row, "Get2", !can && got != limit);
        FillDrop(row->FindChild("Grid"), i < drops.size() ? drops[i] : 0);
    }
    Dot(2, t.newToday || any);
    Lay(grid);
}

void PayPanel::DrawLJ(const TabRows& t, int32_t mode) {
    const bool spent = mode == 10;
    // Taken by reference, so the server's list is not copied; everything else that differs between
    // the two modes is picked by the same flag.
    const std::vector<uint8_t>& states = spent ? progress.LJXF_canGet : progress.LJCZ_canGet;
    SetText(Find(mode, "/About"), t.About(spent ? progress.LJXF_time : progress.LJCZ_time));
    SetText(Find(mode, "/Total"), DevozazTools::GetLanguage(spent ? -41007 : -41008, {spent ? progress.LJXF_all : progress.LJCZ_all}));
    const std::vector<std::string> money = Parts(Column(t, "money"), '@');
    const std::vector<int32_t> drops = Numbers(Column(t, "dropBag"), '@');
    eng::GameObject* grid = Find(mode, "/Panel/Grid");
    Rows(grid, static_cast<int32_t>(money.size()), RowTemplate(mode));
    TierList read(spent ? "cumulative spending progress" : "cumulative recharge progress");
    bool any = false;
    for (size_t i = 0; grid && i < money.size(); ++i) {
        eng::GameObject* row = grid->GetChild(static_cast<int>(i));
        // The states are 0 for not reached, 1 for claimable and 2 for claimed. A missing one reads
        // as 0, so a short list can never offer a claim.
        const uint8_t s = read(states, i);
        any = any || s == 1;
        SetText(row->FindChild("Label"), DevozazTools::GetLanguage(spent ? -40543 : -40448, {money[i]}));
        Show(row, "Get1", s == 1);
        Show(row, "Get", s == 2);
        Show(row, "Get2", s == 0);
        FillDrop(row->FindChild("Grid"), i < drops.size() ? drops[i] : 0);
    }
    Dot(mode, t.newToday || any);
    Lay(grid);
}

void PayPanel::DrawCZSB(const TabRows& t) {
    SetText(Find(4, "/About"), t.About(progress.CZSB_time));
    const std::vector<std::string> tiers = Parts(Column(t, "money"), '@');
    eng::GameObject* rows = Find(4, "/Back");
    TierList read("recharge bonus marks");
    // The rows are the layout's fixed ones, so this loop runs over them and not over the tiers.
    // Each row is switched on or off on every draw, as the table may have changed since the last
    // one.
    for (int i = 0; rows && i < rows->ChildCount(); ++i) {
        eng::GameObject* row = rows->GetChild(i);
        const bool used = static_cast<size_t>(i) < tiers.size();
        row->SetActive(used);
        if (!used) continue;
        // A tier is a pair such as "100,20": the first part goes into the label's text and the
        // second is shown as the value. A missing part leaves its place blank.
        const std::vector<std::string> ab = Parts(tiers[static_cast<size_t>(i)], ',');
        SetText(row->FindChild("Label"), DevozazTools::GetLanguage(-40142, {ab.empty() ? std::string() : ab[0]}));
        SetText(row->FindChild("Value"), ab.size() > 1 ? ab[1] : std::string());
        Show(row, "Get", read(progress.CZSB_canGet, static_cast<size_t>(i)));
    }
    Dot(4, t.newToday);
}

void PayPanel::DrawLXCZ(const TabRows& t) {
    SetText(Find(13, "/About"), t.About(progress.LXCZ_time));
    std::vector<int32_t> daily;
    std::vector<std::pair<int32_t, int32_t>> cumulative; // day number, drop
    const std::vector<std::string> days = Parts(Column(t, "dropBag"), '@');
    for (size_t i = 0; i < days.size(); ++i) {
        const std::vector<int32_t> n = Numbers(days[i], ',');
        // A day without a reward still adds a 0, so that an index in daily stays the day number
        // less one and matches the server's states. For "11@12,90@13" daily is 11, 12, 13 and
        // cumulative holds the one pair of day 2 and drop 90.
        daily.push_back(n.empty() ? 0 : n[0]);
        if (n.size() > 1) cumulative.emplace_back(static_cast<int32_t>(i) + 1, n[1]);
    }
    TierList read("consecutive-day recharge days");
    int32_t recharged = 0;
    bool ready = false;
    for (size_t i = 0; i < daily.size(); ++i) {
        const int32_t s = read(progress.LXCZ_state, i);
        // States 2 and 3, claimable and claimed, both count as recharged days. States 3, 3, 2, 1,
        // 0 give 3, so the cumulative rewards for up to three days get their stamp below. The
        // count needs all the days, hence a pass of its own before any row is drawn.
        recharged += s == 2 || s == 3;
        ready = ready || s == 2;
    }
    Dot(13, ready || t.newToday);
    eng::GameObject* sums = Find(13, "/Panel1/Grid");
    eng::GameObject* list = Find(13, "/Panel2/Grid");
    Rows(sums, static_cast<int32_t>(cumulative.size()), "PayRow13Sum");
    Rows(list, static_cast<int32_t>(daily.size()), "PayRow13Day");
    for (size_t i = 0; list && i < daily.size(); ++i) {
        eng::GameObject* row = list->GetChild(static_cast<int>(i));
        const int32_t s = read(progress.LXCZ_state, i);
        FillReward(row, "Grid/", 3, daily[i]);
        SetText(row->FindChild("Day"), DevozazTools::GetLanguage(-41148, {static_cast<int32_t>(i) + 1}));
        // The four states exclude each other, so a day shows one marker. A day missing from the
        // list reads as 0 and shows "Not yet".
        Show(row, "Get", s == 3);
        Show(row, "Get1", s == 2);
        Show(row, "Get2", s == 1);
        Show(row, "Get3", s == 0);
    }
    for (size_t j = 0; sums && j < cumulative.size(); ++j) {
        eng::GameObject* row = sums->GetChild(static_cast<int>(j));
        const auto [day, drop] = cumulative[j];
        SetText(row->FindChild("Label"), day == 1 ? DevozazTools::GetLanguage(-41149) : DevozazTools::GetLanguage(-41146, {day}));
        // The cumulative rows have a stamp but no button: whether they are reached follows from
        // the day count alone.
        Show(row, "Get", recharged >= day);
        FillCell(row->FindChild("0"), drop);
        // Shades every second row: odd rows keep their back opaque, and even rows fade it to 0.01.
        if (eng::GameObject* back = row->FindChild("Back"))
            if (eng::ui::Sprite* s = back->GetComponent<eng::ui::Sprite>()) s->SetColor(eng::Color(1, 1, 1, j % 2 == 1 ? 1.0f : 0.01f));
    }
    Lay(sums);
    Lay(list);
}

// ---- claims

void PayPanel::Claim(int32_t mode, const char* event, const eng::Handler& reply, uint8_t* keep) {
    eng::Analytics::Event(event);
    // The mode is looked up at the press, because the message needs the id of the event now
    // running under it. Without one, nothing is sent and no handler is registered.
    auto it = allMode.find(mode);
    if (it == allMode.end()) {
        eng::Log::Warning("no recharge event of mode " + std::to_string(mode) + " runs: nothing to claim");
        return;
    }
    // Mode 1 has a single button outside any row, so its index is fixed at 0; the others take it
    // from the pressed row's name. It travels as one byte, so row numbers have to stay within 0 to
    // 255.
    const uint8_t index = mode == 1 ? 0 : static_cast<uint8_t>(PressedRow());
    // Stored before sending, so the index is in place when the reply handler reads it.
    if (keep) *keep = index;
    SendPackage p(CM_CLAIM);
    p.addInt(it->second);
    p.addByte(index);
    p.Send(ItemControl::SM_ITEM_MESSAGE, reply, true);
}

// The reply handler is bound to no window, so these four claims need none when the answer comes.
// The streak claim below is bound to this one and keeps its index, since its handler changes that
// day's state.
void PayPanel::GetCZHK() { Claim(1, "getCZHK", eng::Handler(&PayPanel::GetReward)); }
void PayPanel::GetMRDC() { Claim(2, "getMRDC", eng::Handler(&PayPanel::GetReward)); }
void PayPanel::GetLJCZ() { Claim(3, "getLJCZ", eng::Handler(&PayPanel::GetReward)); }
void PayPanel::GetLJXF() { Claim(10, "getLJXF", eng::Handler(&PayPanel::GetReward)); }
void PayPanel::LXCZGet() { Claim(13, "getLXCZ", eng::Handler(this, &PayPanel::GetLXCZReward), &lxczIndex); }

void PayPanel::GetReward(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The handler given here has to equal the one Claim registered, so it is built from the method
    // alone, without an object.
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(&PayPanel::GetReward));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    GetVipInfo();
}

void PayPanel::GetLXCZReward(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &PayPanel::GetLXCZReward));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    // Moves the claimed day to state 3 locally, so the row can change from button to stamp. The
    // day counts as recharged in both states, so the cumulative total stays the same. The index is
    // checked because the list may be shorter than the table's rows.
    if (lxczIndex < progress.LXCZ_state.size()) progress.LXCZ_state[lxczIndex] = 3;
    Refresh(13);
}

} // namespace Devozaz
