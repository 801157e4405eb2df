/*
 * Draws the player's VIP state and the product list from two config tables, and carries both kinds
 * of purchase through to their replies. The static ButtonOpen picks a page, then shows the window
 * and redraws the header. A level gift goes from GetReward to the game server and is booked in
 * Net21003CallBack, while a product goes from Buy to the SDK and comes back later through
 * BuySuccess, which asks for fresh VIP data and redraws in RefreshVipInfo. The refresh methods
 * find many labels and cells by child name, so the names given in the layout part at the end must
 * match the ones looked up here.
 */
#include "src/shop/VIPPanel.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/ItemControl.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/shop/PayPanel.h"

namespace Devozaz {

namespace {

std::optional<std::string_view> Cell(XmlType type, int32_t id, std::string_view column) {
    return XmlManager::GetValue(type, id, column, false);
}

// A missing cell and one that does not parse both come back as 0, so callers cannot tell either
// from a real 0.
int32_t IntCell(XmlType type, int32_t id, std::string_view column) {
    std::optional<std::string_view> v = Cell(type, id, column);
    return v ? eng::ParseInt(*v).value_or(0) : 0;
}

// The column holds a language id, not the text itself.
std::string Text(XmlType type, int32_t id, std::string_view column) {
    return DevozazTools::GetLanguage(IntCell(type, id, column));
}

// Levels start at 0, so the highest one is the row count minus 1: 11 rows mean levels 0 to 10. A
// missing table counts as 0 rows.
int32_t VipRows() {
    const Table* t = XmlManager::GetTable(XmlType::vipTemplate);
    return t ? static_cast<int32_t>(t->size()) : 0;
}

// Takes a FindChild result as it comes: a null object, or one without a label, is skipped. A
// misspelt child name therefore shows up as an empty label, not as a crash.
void SetText(eng::GameObject* o, const std::string& text) {
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void Reposition(eng::GameObject* o) {
    if (eng::ui::Grid* g = o ? o->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

PlayerData* Player() { return NetData::playerData.get(); }

// Declared ahead because RefreshPay calls it, while its body stands with the layout code that
// knows the cell template.
void ShowCells(eng::GameObject& grid, int count);

} // namespace

// ---- opening and closing

void VIPPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    // Saved: a purchase is confirmed whenever the server says so, across reconnects.
    if (NetWorkManager* net = NetWorkManager::instance()) net->AddEvent(SM_VIP_BUY, eng::Handler(this, &VIPPanel::BuySuccess), true);
}

void VIPPanel::Start() { RootShow(false); }

// The request is counted before the window is looked up, so opened and lastOpened change even when
// there is no window to show. The page is filled first and the window shown after it.
void VIPPanel::ButtonOpen(bool vip) {
    ++opened;
    lastOpened = vip ? 1 : 0;
    VIPPanel* window = instance();
    if (!window) {
        eng::Log::Warning("no VIP window: the page does not open");
        return;
    }
    if (vip) {
        window->OpenVip();
    } else {
        window->OpenPay();
    }
    window->ButtonOpen();
}

// Xuhua(false) here is paired with Xuhua(true) in ButtonClose; a new way to open or close the
// window has to keep the pair. The header is redrawn on each opening, since VIP level and
// experience can change while the window is hidden.
void VIPPanel::ButtonOpen() {
    Xuhua(false);
    RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void VIPPanel::ButtonClose() {
    Xuhua(true);
    RootShow(false);
}

void VIPPanel::ClearData() {
    // At once, not at the end of the frame: the next drawing counts the children left.
    eng::GameObject* grid = payGrid.Get();
    // Cells are taken from the front until one is left, and the next RefreshPay has ShowCells add
    // the missing ones.
    if (!grid) return;
    while (grid->transform().childCount() > 1) eng::Object::DestroyImmediate(grid->transform().GetChild(0)->gameObject());
}

// ---- the header

void VIPPanel::Refresh() {
    PlayerData* p = Player();
    if (!p) return;
    SetText(nowVip, std::to_string(p->vip));
    const int32_t rows = VipRows();
    // At the last level there is no next one to pay towards, so the whole progress block goes
    // away. An empty table ends here too, since rows - 1 is then -1.
    if (p->vip >= rows - 1) {
        Show(nextVip, false);
        return;
    }
    Show(nextVip, true);
    eng::GameObject* next = nextVip.Get();
    // The target for the next level stands in the row of the current one. With 150 of 600 the
    // label reads "150/600", the bar fills to 0.25 and 450 is shown as still missing.
    const int32_t have = DevozazTools::GetRes(ResType::VIPExp);
    const int32_t need = IntCell(XmlType::vipTemplate, p->vip, "money");
    SetText(next->FindChild("Vip2"), std::to_string(p->vip + 1));
    SetText(next->FindChild("Exp"), std::to_string(have) + "/" + std::to_string(need));
    // A row without a target shows a full bar and nothing left to pay, not a division by zero.
    if (eng::ui::Sprite* bar = next->FindChild("Tiao") ? next->FindChild("Tiao")->GetComponent<eng::ui::Sprite>() : nullptr)
        bar->SetFillAmount(need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
    SetText(next->FindChild("ZS"), std::to_string(need > 0 ? need - have : 0));
}

// ---- the VIP page

void VIPPanel::OpenVip() {
    // The two pages are siblings under the root, and OpenVip and OpenPay each show one and hide
    // the other, so switching never needs the window reopened.
    if (eng::GameObject* o = gameObject()) {
        if (eng::GameObject* v = o->FindChild("Vip")) v->SetActive(true);
        if (eng::GameObject* pay = o->FindChild("Pay")) pay->SetActive(false);
    }
    // Browsing starts again at the player's own level, whatever level was on view before.
    if (PlayerData* p = Player()) vipIndex = p->vip;
    RefreshVip();
}

// The index is not checked here or in ReduceVip. RefreshVip brings it back into range and hides
// the arrow that would lead past an end.
void VIPPanel::AddVip() {
    ++vipIndex;
    RefreshVip();
}

void VIPPanel::ReduceVip() {
    --vipIndex;
    RefreshVip();
}

void VIPPanel::RefreshVip() {
    PlayerData* p = Player();
    if (!p) return;
    const int32_t rows = VipRows();
    int32_t level = vipIndex;
    const std::string vipL = "VIP" + std::to_string(level) + " ";
    SetText(leftVipTitle, vipL + DevozazTools::GetLanguage(-40352));
    SetText(rightVipTitle, vipL + DevozazTools::GetLanguage(-40353));
    // The inner max keeps the upper bound at 0 for an empty table, because std::clamp needs its
    // low bound not to exceed its high one. The result is written back to vipIndex, which
    // GetReward later uses as the level to buy.
    level = std::clamp(level, 0, std::max(rows - 1, 0));
    vipIndex = level;
    const std::string next = "\n" + DevozazTools::GetLanguage(-40354);
    // With 11 rows, level 0 hides the left arrow and level 10 the right one.
    Show(reduceVip, level >= 1);
    if (reduceVip) SetText(reduceVip->FindChild("Label"), "VIP" + std::to_string(level - 1) + next);
    Show(addVip, level < rows - 1);
    if (addVip) SetText(addVip->FindChild("Label"), "VIP" + std::to_string(level + 1) + next);
    SetText(aboutVip, Text(XmlType::vipTemplate, level, "info_i18n"));

    std::vector<std::shared_ptr<ItemData>> items;
    OrderedMap<ResType, int32_t> res;
    // The reward cell is an id that GetDragBag turns into items and resources. A row without that
    // cell leaves both lists empty, and every gift cell below is then hidden.
    if (std::optional<std::string_view> reward = Cell(XmlType::vipTemplate, level, "reward")) {
        DevozazTools::GetDragBag(eng::ParseInt(*reward).value_or(0), items, res);
        const std::string price(Cell(XmlType::vipTemplate, level, "price").value_or(""));
        const std::string shown(Cell(XmlType::vipTemplate, level, "showPrice").value_or(""));
        SetText(gameObject()->FindChild("Vip/Right/Sell/Money"), shown + "\n[FFBB00]" + price);
    }
    // Three cases follow for a player at level 5. Level 3 not yet in vipLevelReward shows the
    // button, level 3 already in it shows the bought mark, and level 6 shows neither. GetReward
    // relies on this and does not check them again.
    const bool reached = p->vip >= level;
    const bool taken = std::find(p->vipLevelReward.begin(), p->vipLevelReward.end(), level) != p->vipLevelReward.end();
    Show(getVipReward, reached && taken);
    Show(vipRewardButton, reached && !taken);

    eng::GameObject* grid = gridVip.Get();
    if (!grid) return;
    // Copied to a vector because the cells below pick a resource by position.
    std::vector<std::pair<ResType, int32_t>> resources(res.begin(), res.end());
    // Cells are found by their names "1", "2" and so on, and the first missing number ends the
    // loop. Items come first, resources after them: with 2 items and 1 resource, cell 3 takes
    // resources[0] and cells 4 to 6 are hidden. Gifts beyond the last cell are not drawn.
    for (int32_t k = 1;; ++k) {
        eng::GameObject* cell = grid->FindChild(std::to_string(k));
        if (!cell) break;
        One_Item* item = cell->GetComponent<One_Item>();
        const size_t i = static_cast<size_t>(k - 1);
        const bool used = i < items.size() + resources.size();
        cell->SetActive(used);
        if (!used || !item) continue;
        if (i < items.size()) {
            item->InitFromItemData(items[i]);
        } else {
            item->InitFromRes(resources[i - items.size()].first, resources[i - items.size()].second);
        }
    }
    Reposition(grid);
}

// ---- the recharge page

void VIPPanel::OpenPay() {
    if (eng::GameObject* o = gameObject()) {
        if (eng::GameObject* v = o->FindChild("Vip")) v->SetActive(false);
        if (eng::GameObject* pay = o->FindChild("Pay")) pay->SetActive(true);
    }
    RefreshPay();
}

void VIPPanel::RefreshPay() {
    const Table* table = XmlManager::GetTable(XmlType::vipShopTemplate);
    eng::GameObject* grid = payGrid.Get();
    if (!table || !grid) return;
    // Has to come before the loop, which walks table rows and grid children in step and expects a
    // cell for each row.
    ShowCells(*grid, static_cast<int>(table->size()));
    PlayerData* p = Player();
    int32_t i = 0;
    for (const auto& entry : *table) {
        const auto& [id, row] = entry;
        eng::GameObject* cell = grid->transform().GetChild(i++)->gameObject();
        // The column holds a language id; a missing or unreadable one asks for text 0.
        auto text = [&r = entry.second](std::string_view column) {
            return DevozazTools::GetLanguage(eng::ParseInt(r.Get(column).value_or("0")).value_or(0));
        };
        // The name carries the product id. Buy reads it back from the touched cell, so it must
        // stay a plain number.
        cell->SetName(std::to_string(id));
        // The column only has to be present; its value is not looked at.
        if (eng::GameObject* tj = cell->FindChild("TJ")) tj->SetActive(row.contains("recommend"));
        SetText(cell->FindChild("Cost"), DevozazTools::GetLanguage(-40355, {std::string(row.Get("price").value_or(""))}));
        SetText(cell->FindChild("Get"), std::string(row.Get("reward").value_or("")));
        SetText(cell->FindChild("Name"), text("name_i18n"));
        if (eng::ui::Sprite* icon = cell->FindChild("Icon") ? cell->FindChild("Icon")->GetComponent<eng::ui::Sprite>() : nullptr)
            icon->SetSpriteName(std::string(row.Get("iconid").value_or("")));
        const bool bought = p && std::find(p->vipBuyList.begin(), p->vipBuyList.end(), id) != p->vipBuyList.end();
        // Type "0" is a product with a first-purchase mark, which goes away once its id is in
        // vipBuyList. Without a player the product counts as not bought.
        const bool firstMark = !bought && row.Get("type").value_or("") == "0";
        if (eng::GameObject* sb = cell->FindChild("SB")) sb->SetActive(firstMark);
        // While the mark shows, the text is info_i18n. Otherwise info1_i18n takes over if the row
        // has it: a type "0" product changes its text after the first purchase, while other types
        // use info1_i18n from the start.
        SetText(cell->FindChild("PS"), !firstMark && row.contains("info1_i18n") ? text("info1_i18n") : text("info_i18n"));
    }
    Reposition(grid);
}

void VIPPanel::Buy() {
    // The cell is the child of the grid on the way up from what the touch hit.
    eng::GameObject* hit = eng::ui::EventSystem::lastTouchedObject();
    while (hit && hit->transform().parent() && hit->transform().parent()->gameObject() != payGrid.Get())
        hit = hit->transform().parent()->gameObject();
    // A touch that did not land in a cell ends the climb at some other object, and a name that is
    // not a number stops the purchase.
    std::optional<int32_t> id = hit ? eng::ParseInt(hit->name()) : std::nullopt;
    PlayerData* p = Player();
    // nowBuy is a single byte, so a wider id would be cut to a different product: 300 would turn
    // into 44.
    if (!id || *id < 0 || *id > 255 || !p) return;
    nowBuy = static_cast<uint8_t>(*id);
    const std::string type(Cell(XmlType::vipShopTemplate, nowBuy, "type").value_or(""));
    // These two types are turned away with a message while the player's current one still runs.
    // The limits differ: vipKingStatus blocks from 1 on, but vipMonthDay from 2 on, so a value of
    // 1 still lets the player buy.
    if (type == "2" && p->vipKingStatus >= 1) {
        DevozazTools::ShowHead(20165, false);
        return;
    }
    if (type == "1" && p->vipMonthDay >= 2) {
        DevozazTools::ShowHead(20126, false);
        return;
    }
    SDKManagerAdapter* sdk = SDKManagerAdapter::Current();
    if (!sdk) {
        eng::Log::Error("no account SDK: product " + std::to_string(nowBuy) + " is not bought");
        return;
    }
    const float price = eng::ParseFloat(Cell(XmlType::vipShopTemplate, nowBuy, "price").value_or("0")).value_or(0.0f);
    // Nothing is booked at this point. The player's data changes after the server's push reaches
    // BuySuccess, which may be long after this call or not at all.
    sdk->PayPrepare(nowBuy, price, Text(XmlType::vipShopTemplate, nowBuy, "name_i18n"), DevozazTools::GetRes(ResType::Money));
}

// ---- the server's answers

void VIPPanel::BuySuccess(const eng::Objs&) {
    // Runs for a hidden window as well, since the handler is registered in Awake and not on
    // opening. The reward is read from this packet before GetVipInfo sends the next request.
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisNewDrop(*rp);
    MessageJumpPanel::ShowAward(reward, true);
    // The redraw belongs to this request: it runs once its reply has been applied, never on a refusal.
    PayPanel::GetVipInfo(eng::Handler(this, &VIPPanel::RefreshVipInfo));
    eng::Analytics::CustomEvent("paySuccess");
}

void VIPPanel::RefreshVipInfo(const eng::Objs&) {
    // The handler comes off before ApplyVipData can end the method, so a reply that fails to apply
    // does not leave it registered.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(PayPanel::SM_VIP_INFO, eng::Handler(this, &VIPPanel::RefreshVipInfo));
    if (!PayPanel::ApplyVipData()) return;
    Refresh();
    // The product list is redrawn because the new data can add ids to vipBuyList and so change
    // marks and texts.
    RefreshPay();
    GameUIMain::RefreshMoFang();
}

void VIPPanel::GetReward() {
    PlayerData* p = Player();
    if (!p) return;
    // The price is read again from the table for the level on view, and the local balance is
    // checked before anything is sent.
    const int32_t price = IntCell(XmlType::vipTemplate, vipIndex, "price");
    if (DevozazTools::GetRes(ResType::Money) < price) {
        DevozazTools::ShowHead(-10013, false);
        return;
    }
    // Kept apart from vipIndex because the arrows still work while the reply is on its way. A
    // player who buys level 3 and moves on to level 4 must still have level 3 booked.
    buyingLevel = vipIndex;
    buyingPrice = price;
    SendPackage pkg(CM_VIP_LEVEL_REWARD);
    pkg.addByte(static_cast<uint8_t>(vipIndex));
    pkg.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &VIPPanel::Net21003CallBack), true);
}

void VIPPanel::Net21003CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The message belongs to ItemControl and is not special to this window. If the handler stayed,
    // a later item message could book the same level a second time.
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &VIPPanel::Net21003CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    PlayerData* p = Player();
    if (!rp || !p) return;
    // Has to come before the red dot and RefreshVip, which both read this list.
    p->vipLevelReward.push_back(buyingLevel);
    GameUIMain* main = GameUIMain::instance();
    // Levels 0 to vip make vip + 1 gifts, so the dot stays while fewer than that are taken. At
    // level 3 there are four gifts: 3 taken keeps it on, 4 taken turns it off.
    if (eng::GameObject* red = main && main->gameObject() ? main->gameObject()->FindChild("RootTopLeft/Vip/Button/Red") : nullptr)
        red->SetActive(static_cast<size_t>(p->vip) >= p->vipLevelReward.size());
    DevozazTools::ChangeRes(ResType::Money, -buyingPrice, true);
    ItemControl::NetGetItem(*rp, {});
    RefreshVip();
    // The balance is read here, after ChangeRes and NetGetItem have run, and the level comes from
    // buyingLevel, since vipIndex may have moved.
    eng::Analytics::CoinSpent("vipBuy" + std::to_string(buyingLevel), "2", buyingPrice, DevozazTools::GetRes(ResType::Money));
}


// ---- layout

namespace {

using eng::ui::Node;

// BuildPayPage and ShowCells both make cells under this name, so RegisterTemplate has to register
// it before a window is built.
constexpr const char* PayCell = "VipPayCell";

// Height grows with the line count: size 20 with 8 lines gives 32 * 8 = 256. Depth 5 is higher
// than the 2 of the bar and the 3 of the cell marks.
eng::Ref<eng::ui::Label> LabelAt(Node parent, const char* name, float x, float y, int w, int size = 22, int lines = 1) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(w, (size + 12) * lines).Outline().Depth(5);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

Node ButtonAt(Node parent, const char* name, float x, float y, const char* sprite, int w, int h, eng::ui::Callback click) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite(sprite).Size(w, h).Button(std::move(click));
    return b;
}

// Refresh looks up "Vip2", "Exp", "Tiao" and "ZS" under NextVip by name, and a renamed child would
// silently stay blank.
void BuildHeader(Node r, VIPPanel* w) {
    Node head = r.Child("Head");
    head.Pos(0, 250);
    head.Child("Icon").Pos(-400, 0).Sprite("main_vip").Size(96, 48);
    w->nowVip = LabelAt(head, "NowVip", -320, 0, 60, 30);
    Node next = head.Child("NextVip");
    w->nextVip = next.ref();
    LabelAt(next, "Tip", -160, 20, 120, 18)->SetText("VIP");
    LabelAt(next, "Vip2", -90, 20, 50, 22);
    next.Child("Back").Pos(0, -14).Sprite("bar_back").Size(300, 20);
    Node bar = next.Child("Tiao");
    bar.Pos(0, -14).Sprite("bar_fill").Size(296, 16).Depth(2);
    // Refresh sets a fill amount on this sprite, which needs the filled type.
    bar.Get<eng::ui::Sprite>()->SetType(eng::ui::SpriteType::Filled);
    LabelAt(next, "Exp", 0, -14, 280, 18);
    next.Child("ZSIcon").Pos(200, 20).Sprite("main_zuanshi").Size(32, 32);
    LabelAt(next, "ZS", 270, 20, 100, 20);
    ButtonAt(r, "ButtonClose", 470, 270, "btn_close", 64, 64, eng::ui::Callback(w, &VIPPanel::ButtonClose));
    ButtonAt(r, "ButtonPay", 360, -275, "btn", 160, 56, eng::ui::Callback(w, &VIPPanel::OpenPay)).Child("Label").Label("Recharge", 22).Outline();
    ButtonAt(r, "ButtonVip", 180, -275, "btn", 160, 56, eng::ui::Callback(w, &VIPPanel::OpenVip)).Child("Label").Label("VIP", 22).Outline();
}

// The page name "Vip" and the path "Vip/Right/Sell/Money" are used by OpenVip, OpenPay and
// RefreshVip.
void BuildVipPage(Node r, VIPPanel* w) {
    Node page = r.Child("Vip");
    Node left = page.Child("Left");
    left.Pos(-220, -20);
    left.Child("Back").Sprite("cell_back").Size(480, 400);
    w->leftVipTitle = LabelAt(left, "Title", 0, 170, 440, 24);
    w->aboutVip = LabelAt(left, "About", 0, 0, 440, 20, 8);
    Node right = page.Child("Right");
    right.Pos(250, -20);
    right.Child("Back").Sprite("cell_back").Size(420, 400);
    w->rightVipTitle = LabelAt(right, "Title", 0, 170, 380, 24);
    Node grid = right.Child("Grid");
    grid.Pos(-150, 80).Grid(100, 100, 3);
    w->gridVip = grid.ref();
    // Numbered from 1 without a gap, because RefreshVip stops at the first number it does not
    // find.
    for (int k = 1; k <= 6; ++k) grid.Child(std::to_string(k)).Widget(90, 90).Add<One_Item>();
    Node sell = right.Child("Sell");
    sell.Pos(0, -110);
    LabelAt(sell, "Money", 0, 0, 360, 20, 2);
    // The bought mark and the buy button share one place; RefreshVip never shows both at once.
    Node got = right.Child("Got");
    got.Pos(0, -170).Label("Bought", 22).Size(200, 40).Outline().Active(false);
    w->getVipReward = got.ref();
    Node buy = ButtonAt(right, "ButtonGet", 0, -170, "btn", 180, 56, eng::ui::Callback(w, &VIPPanel::GetReward));
    w->vipRewardButton = buy.ref();
    buy.Child("Label").Label("Buy", 22).Outline();
    // Each arrow: the button, its picture and the level it leads to under it.
    auto arrow = [&page](const char* name, float x, const char* sprite, eng::ui::Callback click) {
        // The returned object is what RefreshVip shows or hides, and its "Label" child receives
        // the target level.
        Node a = page.Child(name);
        a.Pos(x, -20).Widget(100, 100).Touchable().Button(std::move(click));
        a.Child("Arrow").Sprite(sprite).Size(64, 64);
        a.Child("Label").Pos(0, -80).Label("", 18).Size(160, 72).Outline();
        return a.ref();
    };
    w->reduceVip = arrow("ReduceVip", -520, "arrow_left", eng::ui::Callback(w, &VIPPanel::ReduceVip));
    w->addVip = arrow("AddVip", 520, "arrow_right", eng::ui::Callback(w, &VIPPanel::AddVip));
}

// A product cell: a template of its own, so that the list makes as many as the table has rows.
void BuildPayCell(eng::GameObject& root) {
    Node cell(&root);
    // The template is built without a window at hand, so the window is looked up at the click. The
    // callback passes no cell either, which is why Buy starts from the touched object.
    cell.Sprite("cell_back").Size(210, 220).Button(eng::ui::Callback([] {
        if (VIPPanel* w = VIPPanel::instance()) w->Buy();
    }));
    cell.Child("Icon").Pos(0, 40).Sprite("main_zuanshi").Size(72, 72);
    LabelAt(cell, "Name", 0, 90, 190, 20);
    LabelAt(cell, "Get", 0, -15, 190, 18);
    LabelAt(cell, "PS", 0, -50, 196, 15, 2);
    LabelAt(cell, "Cost", 0, -92, 190, 20);
    cell.Child("TJ").Pos(-80, 90).Sprite("server_hot").Size(40, 40).Depth(3).Active(false);
    cell.Child("SB").Pos(80, 90).Sprite("main_red").Size(30, 30).Depth(3).Active(false);
}

// The grid starts with a single cell. Its name "0" lasts until RefreshPay puts a product id there.
void BuildPayPage(Node r, VIPPanel* w) {
    Node page = r.Child("Pay");
    Node grid = page.Child("Grid");
    grid.Pos(-330, 90).Grid(220, 230, 4);
    w->payGrid = grid.ref();
    if (eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(PayCell, grid.ref())) cell->SetName("0");
}

// The grid holds one shown cell per row, copies of the cell template, and hides the rest.
void ShowCells(eng::GameObject& grid, int count) {
    // Cells are added but not removed here. If the template yields nothing the loop has to break,
    // as the child count would never reach count.
    while (grid.ChildCount() < count) {
        eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(PayCell, grid.Self());
        if (!cell) break;
        cell->transform().SetLocalPosition({});
        cell->transform().SetLocalScale(eng::Vec3::One());
    }
    // With 8 cells and 6 rows, cells 6 and 7 are hidden and kept for a longer list.
    for (int i = 0; i < grid.ChildCount(); ++i) grid.GetChild(i)->SetActive(i < count);
}

} // namespace

void VIPPanel::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive while header and pages are put together and goes active as the last
    // step, with the Refs set.
    r.Active(false);
    r.Panel(42).Widget(1280, 720);
    auto* w = r.Add<VIPPanel>();
    r.Child("Back").Sprite("box_back").Size(1160, 640).Touchable();
    BuildHeader(r, w);
    BuildVipPage(r, w);
    BuildPayPage(r, w);
    r.Active(true);
}

void VIPPanel::RegisterTemplate() {
    // Each name is checked on its own, so repeated calls add nothing.
    if (!eng::Templates::Has(PayCell)) eng::Templates::Register(PayCell, &BuildPayCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &VIPPanel::Build);
}

} // namespace Devozaz
