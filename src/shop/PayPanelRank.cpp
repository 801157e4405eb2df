// The recharge-events window's spending ranking, group buy and exchange: the first two ask the
// server each time they are drawn; the exchange draws from its counts and the bag.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/PayPanel.h"
#include "src/shop/PayPanelDraw.h"

namespace Devozaz {

using namespace paydraw;

namespace {

// Rows 0 to 2 of the ranking are the layout's top three; copies start from row 3.
constexpr int TopRows = 3;
// An exchange row has this many slots in the layout: one for the item received and four for its
// costs. Further pairs in the table are neither drawn nor taken from the bag.
constexpr int ExchangeSlots = 5;

// Lets the reply handlers read the event's table row, since they are not handed the TabRows a draw
// gets. It looks the mode up anew each time, and a mode that is no longer running reads as empty
// text, as does a missing value.
std::string EventColumn(int32_t mode, std::string_view column) {
    auto it = PayPanel::allMode.find(mode);
    if (it == PayPanel::allMode.end()) return {};
    return std::string(XmlManager::GetValue(XmlType::rechargeTemplate, it->second, column, false).value_or(""));
}

// The common start of the reply handlers here. The handler is removed at once, so one request is
// answered once; self must be built from the same object and method as the one given to Send. Null
// means there is no network manager or no reply, and the callers then leave the page as it is.
std::shared_ptr<ReceiveParse> Reply(int16_t id, const eng::Handler& self) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return nullptr;
    net->RemoveEvent(id, self);
    return net->GetReceive();
}

} // namespace

// ---- the spending ranking

void PayPanel::DrawRank(const TabRows& t) {
    // The text is set with its placeholder still in it. RefreshRank reads it back from the label
    // and fills in the time, so this has to run before each reply: formatting a text already
    // filled would find no placeholder.
    SetText(Find(7, "/About"), DevozazTools::GetLanguage(Number(t.header->Get("info_i18n").value_or(""))));
    SendPackage p(CM_RANK);
    p.Send(SM_RANK, eng::Handler(this, &PayPanel::RefreshRank), true);
}

void PayPanel::RefreshRank(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_RANK, eng::Handler(this, &PayPanel::RefreshRank));
    if (!rp) return;
    eng::GameObject* about = Find(7, "/About");
    SetText(about, eng::Format(Text(about), progress.XFPH_time));
    // Each entry is at least a text's length and an amount.
    const int32_t n = rp->CheckCount(rp->getByte(), 6);
    // The player's own entry comes first and is part of the count, which is why the loop starts at
    // 1. A count of 4 means the own entry and three ranked ones.
    const std::string ownName = rp->getString();
    const int32_t ownAmount = rp->getInt();
    std::vector<std::pair<std::string, int32_t>> ranking;
    for (int32_t i = 1; i < n; ++i) {
        // The name is read into a variable first, because the order in which two reads inside one
        // call's arguments run is not fixed, and the amount follows the name in the message.
        std::string name = rp->getString();
        ranking.emplace_back(std::move(name), rp->getInt());
    }
    const std::string me = NetData::playerData ? NetData::playerData->name : std::string();
    // Places count from 1, so 0 is free to mean that the player is not in the list, and a text is
    // shown instead of a number. The own entry read above is not part of this search.
    int32_t rank = 0;
    for (size_t i = 0; i < ranking.size(); ++i)
        if (ranking[i].first == me) rank = static_cast<int32_t>(i) + 1;
    SetText(Find(7, "/Cost"), std::to_string(ownAmount));
    SetText(Find(7, "/Rank"), rank == 0 ? DevozazTools::GetLanguage(-40657) : std::to_string(rank));
    // The reward table sets how many places are shown, not the number of ranked players. With ten
    // drops and four names, rows 5 to 10 still show their rewards with name and amount blank.
    const std::vector<int32_t> drops = Numbers(EventColumn(7, "dropBag"), ',');
    eng::GameObject* grid = Find(7, "/Panel/Grid");
    Rows(grid, std::max(static_cast<int32_t>(drops.size()), 0), "PayRow7");
    Dot(7, NewDay(7));
    for (size_t i = 0; grid && i < drops.size() && static_cast<int>(i) < grid->ChildCount(); ++i) {
        eng::GameObject* row = grid->GetChild(static_cast<int>(i));
        const bool has = i < ranking.size();
        SetText(row->FindChild("Name"), has ? ranking[i].first : std::string());
        SetText(row->FindChild("Cost"), has ? std::to_string(ranking[i].second) : std::string());
        if (static_cast<int>(i) >= TopRows) SetText(row->FindChild("Num"), std::to_string(i + 1));
        FillReward(row, "Grid/", 5, drops[i]);
    }
    Lay(grid);
}

// ---- the group buy

void PayPanel::DrawGroup(const TabRows& t) {
    SetText(Find(8, "/About"), t.About(progress.TG_time));
    SendPackage p(CM_GROUP_STATE);
    p.Send(SM_GROUP_STATE, eng::Handler(this, &PayPanel::RefreshAllBuy), true);
}

void PayPanel::RefreshAllBuy(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(SM_GROUP_STATE, eng::Handler(this, &PayPanel::RefreshAllBuy));
    if (!rp) return;
    Dot(8, NewDay(8));
    // Kept in the window rather than in a local, and set before the tiers are drawn, because each
    // tier compares its need with it.
    groupTotal = rp->getInt();
    // The reads follow the message's order: total bought, own purchases, then the tier states, a
    // byte each, after their count. Moving one shifts all that come after it.
    const int32_t own = rp->getByte();
    const int32_t e = rp->CheckCount(rp->getByte(), 1);
    std::vector<int32_t> states;
    for (int32_t i = 0; i < e; ++i) states.push_back(rp->getByte());
    const int32_t allowed = Number(EventColumn(8, "num"));
    SetText(Find(8, "/Num"), DevozazTools::GetLanguage(-41031, {groupTotal}));
    // Shows what is left of the allowance, red once it is used up. With 5 allowed and 2 bought it
    // reads "[FFFFFF]3[-]/5"; with 5 bought, "[FF0000]0[-]/5", and the buy button is disabled as
    // well.
    SetText(Find(8, "/V3"), std::string(own == allowed ? "[FF0000]" : "[FFFFFF]") + std::to_string(allowed - own) + "[-]/" + std::to_string(allowed));
    if (eng::GameObject* buy = Find(8, "/Buy"))
        if (eng::ui::Button* b = buy->GetComponent<eng::ui::Button>()) b->SetIsEnabled(own != allowed);
    const std::vector<int32_t> numbers = Numbers(EventColumn(8, "dropBag"), ',');
    FillCell(Find(8, "/Item"), numbers.empty() ? 0 : numbers[0]);
    SetText(Find(8, "/V1"), std::to_string(Number(EventColumn(8, "money"))));
    SetText(Find(8, "/V2"), std::to_string(Number(EventColumn(8, "moneyGold"))));
    // The column holds the purchase's drop and then pairs of needed total and drop. For
    // "900,10,901,50,902" that is (5 - 1) / 2 = 2 tiers: 10 gives drop 901 and 50 gives drop 902.
    // An unpaired last number is dropped by the division, and an empty column is caught first
    // because size() - 1 would wrap.
    const int32_t tiers = numbers.empty() ? 0 : static_cast<int32_t>(numbers.size() - 1) / 2;
    eng::GameObject* grid = Find(8, "/Panel/Grid");
    Rows(grid, tiers, "PayRow8");
    TierList read("group buy tier states");
    for (int32_t i = 0; grid && i < tiers; ++i) {
        eng::GameObject* row = grid->GetChild(i);
        const int32_t need = numbers[static_cast<size_t>(2 * i + 1)];
        SetText(row->FindChild("Label"), DevozazTools::GetLanguage(-41032) + (need > groupTotal ? "[00F000]" : "") + std::to_string(need));
        FillReward(row, "Grid/", 4, numbers[static_cast<size_t>(2 * i + 2)]);
        // A state missing from the server's list reads as 0, so the tier counts as unclaimed. The
        // three conditions below exclude each other, so one marker is visible whatever the state.
        const bool claimed = read(states, static_cast<size_t>(i)) == 1;
        Show(row, "Get", claimed);
        Show(row, "Get1", !claimed && groupTotal >= need);
        Show(row, "Get2", !claimed && groupTotal < need);
    }
    Lay(grid);
}

void PayPanel::TGBuy() {
    SendPackage p(CM_GROUP_BUY);
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &PayPanel::GetTGBuyReward), true);
}

void PayPanel::GetTGBuyReward(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &PayPanel::GetTGBuyReward));
    if (!rp) return;
    // The price is taken off the local balance here, once the reply has come and not at the press.
    // It is read from the same column that "V2" shows.
    DevozazTools::ChangeRes(ResType::Money, -Number(EventColumn(8, "moneyGold")), true);
    ItemControl::NetGetItem(*rp, {});
    Refresh(8);
}

void PayPanel::TGGet() { Claim(8, "getTGJL", eng::Handler(this, &PayPanel::GetTGReward)); }

void PayPanel::GetTGReward(const eng::Objs&) {
    // Buying, claiming and exchanging are all answered by the same message id. Removing this
    // handler on arrival keeps it from taking the reply of a later action as its own.
    std::shared_ptr<ReceiveParse> rp = Reply(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &PayPanel::GetTGReward));
    if (!rp) return;
    ItemControl::NetGetItem(*rp, {});
    Refresh(8);
}

void PayPanel::TGAbout() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41108), DevozazTools::GetLanguage(-41116), nullptr);
}

// ---- the exchange

void PayPanel::DrawExchange(const TabRows& t) {
    SetText(Find(9, "/About"), t.About(progress.DH_time));
    // Each "@" part is one exchange, a list of item id and amount pairs: "501,1,601,10,602,5"
    // gives one of 501 for ten of 601 and five of 602.
    const std::vector<std::string> parts = Parts(t.row->Get("dropBag").value_or(""), '@');
    eng::GameObject* grid = Find(9, "/Panel/Grid");
    Rows(grid, static_cast<int32_t>(parts.size()), "PayRow9");
    PlayerData* p = NetData::playerData.get();
    TierList read("exchanges left");
    bool any = false;
    for (size_t i = 0; grid && i < parts.size(); ++i) {
        eng::GameObject* row = grid->GetChild(static_cast<int>(i));
        const std::vector<int32_t> n = Numbers(parts[i], ',');
        const int pairs = std::min(static_cast<int>(n.size() / 2), ExchangeSlots);
        bool affordable = true;
        for (int j = 0; j < pairs; ++j) {
            const int32_t tid = n[static_cast<size_t>(2 * j)], need = n[static_cast<size_t>(2 * j + 1)];
            std::shared_ptr<ItemData> item = p ? p->GetItemByRid(tid) : nullptr;
            // An item the bag does not hold is built from its template id, so that the cell still
            // has something to draw.
            if (!item) item = std::make_shared<ItemData>(0, tid, 0);
            eng::GameObject* slot = row->FindChild(std::to_string(j));
            Show(slot, true);
            if (eng::GameObject* cell = slot ? slot->FindChild("Item") : nullptr)
                if (One_Item* c = cell->GetComponent<One_Item>()) c->InitFromItemData(item);
            // Pair 0 is what the player receives, so only its amount is shown and it takes no part
            // in the check of what can be paid.
            if (j == 0) {
                SetText(row->FindChild("0/Num"), std::to_string(need));
                continue;
            }
            // The costs compare the bag with the need, for example "[F00000]3/10" when seven are
            // lacking; one short item is enough to make the exchange unaffordable.
            const bool short_ = item->num < need;
            affordable = affordable && !short_;
            SetText(row->FindChild(std::to_string(j) + "/Num"),
                    std::string(short_ ? "[F00000]" : "[00F000]") + std::to_string(item->num) + "/" + std::to_string(need));
        }
        // Rows are reused between draws, so slots past this exchange's pairs have to be hidden
        // explicitly; the loop above shows the used ones again.
        for (int j = pairs; j < ExchangeSlots; ++j) Show(row, std::to_string(j), false);
        any = any || affordable;
        // A count missing from the list reads as 0 and shows "None left" rather than a button.
        const int32_t left = read(progress.DH_count, i);
        Show(row, "Get", left != 0);
        Show(row, "GetAll", left == 0);
        SetText(row->FindChild("Get/Num"), DevozazTools::GetLanguage(-41038, {left}));
    }
    Dot(9, t.newToday || any);
    Lay(grid);
}

// The pressed index is kept in getDHIndex, because the reply handler runs after the press is over
// and still has to know which exchange to settle.
void PayPanel::GetDH() { Claim(9, "getDH", eng::Handler(this, &PayPanel::DHResult), &getDHIndex); }

void PayPanel::DHResult(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = Reply(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &PayPanel::DHResult));
    if (!rp) return;
    ItemControl::NetGetItem(*rp, {});
    const std::vector<std::string> parts = Parts(EventColumn(9, "dropBag"), '@');
    if (getDHIndex < parts.size()) {
        const std::vector<int32_t> n = Numbers(parts[getDHIndex], ',');
        // Starts at 1 to skip the received item, which NetGetItem has handled from the reply. For
        // "501,1,601,10,602,5" it removes ten of 601 and five of 602. The limit is the same as in
        // DrawExchange, so what is removed is what was shown.
        for (size_t j = 1; j < std::min<size_t>(n.size() / 2, ExchangeSlots); ++j) DevozazTools::DeleteItemNumByTempID(n[2 * j], n[2 * j + 1]);
    }
    if (getDHIndex < progress.DH_count.size()) --progress.DH_count[getDHIndex];
    Refresh(9);
}

} // namespace Devozaz
