/*
 * Runs a shop window with a hot page and a limited page whose goods come from server replies.
 * Opening the window or switching to the limited page sends a request; the reply fills reused
 * cells and stores each good in sellItems under its fid. A cell carries that fid as its object
 * name, which leads a touch back to the good. Buying goes from BuyItem through the count box to
 * BuyItem_CallBack and, when the item message arrives, to BuySuccess, with sellItemFid and
 * buyCount carrying the choice between the steps. The builders at the end create the child names
 * that the fill code looks up.
 */
#include "src/shop/MallPanel.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/Language.h"
#include "src/config/ValueTool.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

constexpr const char* HotCell = "MallHotCell";
constexpr const char* LimitCell = "MallLimitCell";

// A path that is not found is skipped silently, so a child renamed in the cell builders below
// simply stops being filled.
void SetText(eng::GameObject* cell, const char* path, const std::string& text) {
    eng::GameObject* o = cell ? cell->FindChild(path) : nullptr;
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

// The grid's child at index, or a new copy of its cell template under it.
eng::GameObject* CellAt(const eng::Ref<eng::GameObject>& grid, int32_t index, const char* cellTemplate) {
    if (!grid) return nullptr;
    // Cells are reused in place. A new one goes to the end, so indexes have to be asked for in
    // rising order without gaps.
    if (index < grid->ChildCount()) return grid->GetChild(index);
    eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(cellTemplate, grid);
    if (!cell) return nullptr;
    cell->transform().SetLocalPosition({});
    cell->transform().SetLocalScale(eng::Vec3::One());
    return cell.Get();
}

// What every cell shows of its good.
eng::GameObject* FillCell(eng::GameObject* cell, int32_t fid, int32_t rid, int32_t count, ResType currency, int32_t price) {
    if (!cell) return nullptr;
    // Shown first: a cell that never woke has not made its item cell yet.
    cell->SetActive(true);
    // BuyItem reads the fid back from this name, so it has to stay a plain number.
    cell->SetName(std::to_string(fid));
    if (eng::GameObject* item = cell->FindChild("Item")) {
        if (One_Item* one = item->GetComponent<One_Item>()) {
            one->InitFromItemTempID(rid, count);
            one->isShow = true;
        }
    }
    eng::GameObject* res = cell->FindChild("Res");
    if (eng::ui::Sprite* s = res ? res->GetComponent<eng::ui::Sprite>() : nullptr) s->SetSpriteName(DevozazTools::GetResString(currency));
    SetText(cell, "Money", std::to_string(price));
    return cell;
}

void Relayout(const eng::Ref<eng::GameObject>& grid) {
    if (eng::ui::Grid* g = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

// Removes cells from the last one down and keeps the first. The loop relies on DestroyImmediate
// lowering ChildCount at once; with a deferred destroy it would not end.
void ClearCells(const eng::Ref<eng::GameObject>& grid) {
    if (!grid) return;
    while (grid->ChildCount() > 1) eng::Object::DestroyImmediate(grid->GetChild(grid->ChildCount() - 1));
}

int32_t Now() { return TimeManager::GetEpochSyn(); }

// What every entry of the page lists starts with: its ids, count and currency.
MallPanel::MallItem EntryHead(ReceiveParse& rp) {
    MallPanel::MallItem item;
    item.fid = rp.getInt();
    item.rid = rp.getInt();
    item.num = rp.getShort();
    item.type = static_cast<ResType>(rp.getByte());
    return item;
}

} // namespace

// ---- opening and closing

void MallPanel::Start() { RootShow(false); }

void MallPanel::OnEnable() {
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &MallPanel::CallBack_UpdateRes));
}

void MallPanel::OnDisable() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &MallPanel::CallBack_UpdateRes));
}

void MallPanel::ButtonOpen() {
    Xuhua(false);
    // Hides the cells of the last visit before the request goes out, so old goods are not on show
    // while the reply is under way.
    InitUI();
    if (eng::GameObject* o = gameObject()) {
        eng::GameObject* one = o->FindChild("RootToggle/1");
        eng::GameObject* two = o->FindChild("RootToggle/2");
        // Tab 2 goes off before tab 1 goes on, so the window opens on the hot page whatever was
        // selected last.
        if (eng::ui::Toggle* t = two ? two->GetComponent<eng::ui::Toggle>() : nullptr) t->Set(false);
        if (eng::ui::Toggle* t = one ? one->GetComponent<eng::ui::Toggle>() : nullptr) t->Set(true);
    }
    GetMallInfo();
    SaveManager::AnalyticsDayEvent("mallOpen");
}

void MallPanel::InitUI() {
    RootShow(true);
    for (const eng::Ref<eng::GameObject>* grid : {&hotSellRoot, &limitRoot})
        if (*grid)
            for (int i = 0; i < (*grid)->ChildCount(); ++i) (*grid)->GetChild(i)->SetActive(false);
    RefreshMoney();
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The download may finish after the window is gone, so the callback keeps a Ref and checks
        // it instead of using this.
        eng::Ref<MallPanel> self(this);
        loader->AddDown(BACKGIRL, [self](const std::any&) {
            MallPanel* w = self.Get();
            DownloadManager* d = DownloadManager::existing();
            eng::ui::Texture* t = w && w->back ? w->back->GetComponent<eng::ui::Texture>() : nullptr;
            if (!d || !t) return;
            std::any got = d->GetDownloadedTexture(BACKGIRL);
            if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) t->SetMainTexture(*tex);
        });
    }
}

void MallPanel::ButtonClose() {
    Xuhua(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACKGIRL, true);
    // Otherwise the countdown would go on ticking for a closed window until the sale ends.
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MallPanel::TimeFlow));
}

void MallPanel::ClearData() {
    ClearCells(hotSellRoot);
    ClearCells(limitRoot);
}

// Both tabs report here, and current() tells which one changed. The toggle's name is also its
// page's name under Root, so tab "2" going off hides Root/2 and tab "1" going on shows Root/1.
void MallPanel::ChangeToggle() {
    eng::ui::Toggle* toggle = eng::ui::Toggle::current();
    eng::GameObject* o = gameObject();
    if (!toggle || !o) return;
    const std::string name = toggle->gameObject()->name();
    if (eng::GameObject* page = o->FindChild("Root/" + name)) page->SetActive(toggle->value());
    if (name == "2" && toggle->value()) GetLimitInfo();
}

// ---- the pages

void MallPanel::GetMallInfo() {
    SendPackage p(CM_MALL_INFO);
    p.Send(SM_MALL_INFO, eng::Handler(this, &MallPanel::RefreshMall), true);
}

void MallPanel::GetLimitInfo() {
    SendPackage p(CM_MALL_FLUSH);
    p.Send(SM_MALL_FLUSH, eng::Handler(this, &MallPanel::RefreshLimit), true);
}

// The page replies stay on as listeners: a later reply refills the cells even while closed.
void MallPanel::RefreshMall(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    // One entry takes 18 bytes: the 11 of EntryHead, then price 2, hot flag 1 and limit 4. A
    // change to the fields read has to change this number too.
    const int32_t n = rp->CheckCount(rp->getShort(), 18);
    int32_t hot = 0;
    for (int32_t i = 0; i < n; ++i) {
        MallItem item = EntryHead(*rp);
        item.price = rp->getShort();
        const bool isHot = rp->getByte() == 1;
        item.limit = rp->getInt();
        // Only hot goods get a cell, and hot counts those alone: flags 1, 0, 1 fill cells 0 and 1
        // without a gap. The others are still kept in sellItems.
        if (isHot) AddHot(hot++, item.fid, item.rid, item.num, item.type, item.price, item.limit);
        sellItems[item.fid] = item;
    }
    Relayout(hotSellRoot);
}

void MallPanel::AddHot(int32_t index, int32_t fid, int32_t rid, int32_t count, ResType currency, int32_t price, int32_t limit) {
    eng::GameObject* cell = FillCell(CellAt(hotSellRoot, index, HotCell), fid, rid, count, currency, price);
    if (!cell) return;
    SetText(cell, "CountLimitLabel", DevozazTools::GetLanguage(-41304, {limit}));
    cell->SetActive(true);
}

void MallPanel::RefreshLimit(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    // The reply gives the seconds left, kept here as an end time: 3600 received at 1000 is stored
    // as 4600, and at 1600 TimeFlow works out 3000.
    lastTimeNum = rp->getInt() + Now();
    // One entry takes 19 bytes: the 11 of EntryHead and four shorts.
    const int32_t n = rp->CheckCount(rp->getShort(), 19);
    for (int32_t i = 0; i < n; ++i) {
        MallItem item = EntryHead(*rp);
        const int32_t full = rp->getShort();
        item.price = rp->getShort();
        item.limit = rp->getShort();
        item.count = rp->getShort();
        // Both pages share sellItems; this flag is what makes LimitOk check a good's limit and
        // stock.
        item.isLimit = true;
        AddLimit(i, item.fid, item.rid, item.num, item.type, full, item.price, item.limit, item.count);
        sellItems[item.fid] = item;
    }
    Relayout(limitRoot);
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MallPanel::TimeFlow));
}

void MallPanel::AddLimit(int32_t index, int32_t fid, int32_t rid, int32_t count, ResType currency, int32_t full, int32_t price,
                         int32_t limit, int32_t left) {
    eng::GameObject* cell = FillCell(CellAt(limitRoot, index, LimitCell), fid, rid, count, currency, price);
    if (!cell) return;
    SetText(cell, "Hot/Label", DevozazTools::GetLanguage(-41309, {DiscountText(price, full, Language::Current() == LanguageEnum::English)}));
    SetText(cell, "CountLastLabel", DevozazTools::GetLanguage(-41308, {left}));
    SetText(cell, "LimitLabel", limit < 1 ? DevozazTools::GetLanguage(-40887) : DevozazTools::GetLanguage(-40886, {limit}));
    cell->SetActive(true);
}

// A price of 30 against 40 gives "25 %" in English and "7.5" otherwise; an undiscounted good gives
// "0 %" and "10". Both forms divide by full, so it has to be above 0.
std::string MallPanel::DiscountText(int32_t current, int32_t full, bool english) {
    const float part = static_cast<float>(current) / static_cast<float>(full);
    if (english) return std::to_string(static_cast<int64_t>(std::round((1.0f - part) * 100.0f))) + " %";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(current) * 10.0f / static_cast<float>(full));
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // A zero right after the point is cut off with all that follows it: 201 of 250 gives "8.04",
    // which becomes "8".
    if (text.size() >= 4 && text[2] == '0') text = text.substr(0, 1);
    return text;
}

void MallPanel::TimeFlow(const eng::Objs&) {
    const int32_t left = lastTimeNum - Now();
    // Set before the end test so that the last tick still updates the label; a tick that comes
    // late shows 0 and not a negative time.
    if (lastTimeLabel) lastTimeLabel->SetText(ValueTool::GetFormatTimeBig(left < 0 ? 0 : left));
    if (left > 0) return;
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &MallPanel::TimeFlow));
    if (limitRoot)
        for (int i = 0; i < limitRoot->ChildCount(); ++i) limitRoot->GetChild(i)->SetActive(false);
}

// ---- buying

bool MallPanel::LimitOk(const MallItem& item) {
    if (!item.isLimit) return true;
    // The limit is tested before the stock, so a good with both at 0 gives the tip for the limit.
    if (item.limit == 0) {
        DevozazTools::ShowHead(-40885, false);
        return false;
    }
    if (item.count == 0) {
        DevozazTools::ShowHead(-10031, false);
        return false;
    }
    return true;
}

void MallPanel::BuyItem() {
    // The cell is the grid's child on the way up from what the touch hit.
    eng::GameObject* hit = eng::ui::EventSystem::lastTouchedObject();
    // The touch may land on a child of the cell, so the climb stops at the object whose parent is
    // one of the two grids: from Label to ButtonBuy to the cell. Without such a parent it ends at
    // null.
    auto inGrid = [this](eng::GameObject* o) {
        eng::GameObject* parent = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr;
        return parent && (parent == hotSellRoot.Get() || parent == limitRoot.Get());
    };
    while (hit && !inGrid(hit)) hit = hit->transform().parent() ? hit->transform().parent()->gameObject() : nullptr;
    // The name is the fid FillCell wrote, so cell "205" leads to good 205. A name that is no
    // number, or a fid that no reply has listed, ends the purchase quietly.
    std::optional<int32_t> fid = hit ? eng::ParseInt(hit->name()) : std::nullopt;
    if (!fid || !sellItems.count(*fid)) return;
    // Only the fid is kept while the box is open. The callback looks the good up again, since a
    // page reply may have replaced its data by then.
    sellItemFid = *fid;
    const MallItem& item = sellItems.at(sellItemFid);
    if (!LimitOk(item)) return;
    eng::Ref<MallPanel> self(this);
    GameUIMessageBox::ShowMutiBuyBox(item.rid, item.num, item.limit, item.type, item.price, [self](bool buy, int32_t count) {
        if (MallPanel* w = self.Get()) w->BuyItem_CallBack(buy, count);
    });
}

void MallPanel::BuyItem_CallBack(bool buy, int32_t count) {
    if (!buy || !sellItems.count(sellItemFid)) return;
    const MallItem& item = sellItems.at(sellItemFid);
    // Three at 120 come to 360; with 300 held, the box names the missing 60 and a yes leads to the
    // recharge page.
    const int32_t total = count * item.price;
    const int32_t held = DevozazTools::GetRes(item.type);
    if (held < total) {
        eng::Ref<MallPanel> self(this);
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {total - held}), [self](bool yes) {
            if (MallPanel* w = self.Get()) w->BuyOpen(yes);
        });
        return;
    }
    // Checked a second time, because limit and stock may have changed while the count box was
    // open.
    if (!LimitOk(item)) return;
    // BuySuccess works out the charge from this count, so it is set before the request is sent.
    buyCount = count;
    SendPackage p(CM_MALL_BUY);
    p.addInt(item.fid);
    p.addInt(count);
    p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MallPanel::BuySuccess), true);
}

void MallPanel::BuySuccess(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // Taken off before any early return: left on, the next item message of another origin would be
    // charged as one more purchase.
    net->RemoveEvent(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MallPanel::BuySuccess));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp || !sellItems.count(sellItemFid)) return;
    const MallItem item = sellItems.at(sellItemFid);
    ItemControl::NetGetItem(*rp, {});
    eng::Analytics::CoinSpent("mallPay", "2", item.price, DevozazTools::GetRes(ResType::Money));
    // The charge is worked out here and not read from the reply: 3 bought at 120 change the held
    // amount by -360.
    DevozazTools::ChangeRes(item.type, -item.price * buyCount, false);
    RefreshMoney();
    if (item.isLimit) {
        GetLimitInfo();
    } else {
        GetMallInfo();
    }
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::UpdateRes);
}

void MallPanel::BuyOpen(bool yes) {
    if (yes) OpenPay();
}

void MallPanel::OpenPay() { VIPPanel::ButtonOpen(false); }

void MallPanel::RefreshMoney() {
    if (moneyLabel) moneyLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    if (goldLabel) goldLabel->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
}

void MallPanel::CallBack_UpdateRes(const eng::Objs&) { RefreshMoney(); }

} // namespace Devozaz

// ---- layout

namespace Devozaz {

namespace {

using eng::ui::Node;

Node LabelAt(Node parent, const char* name, float x, float y, int w, int size = 20) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(w, size + 12).Outline();
    return n;
}

void BuildCellBody(Node cell) {
    cell.Sprite("cell_back").Size(250, 150);
    cell.Child("Item").Pos(-70, 15).Widget(90, 90).Add<One_Item>();
    cell.Child("Res").Pos(20, -45).Sprite("zuanshi").Size(28, 28);
    LabelAt(cell, "Money", 70, -45, 80);
    LabelAt(cell, "CountLimitLabel", 50, 50, 130, 16);
    Node buy = cell.Child("ButtonBuy");
    // The cell template knows no window, so the callback finds it through instance() when pressed.
    // It passes no good along; BuyItem works that out from the touch.
    buy.Pos(60, 5).Sprite("btn").Size(110, 44).Button(eng::ui::Callback([] {
        if (MallPanel* w = MallPanel::instance()) w->BuyItem();
    }));
    buy.Child("Label").Label("Buy", 20).Outline();
}

void BuildHotCell(eng::GameObject& root) { BuildCellBody(Node(&root)); }

void BuildLimitCell(eng::GameObject& root) {
    Node cell(&root);
    BuildCellBody(cell);
    Node hot = cell.Child("Hot");
    hot.Pos(-95, 55).Sprite("server_hot").Size(56, 32).Depth(3);
    LabelAt(hot, "Label", 0, 0, 56, 14);
    LabelAt(cell, "CountLastLabel", -60, -60, 120, 14);
    LabelAt(cell, "LimitLabel", 50, 30, 130, 14);
}

// The grid starts with one cell, which CellAt hands out for index 0 and ClearCells leaves in
// place. Its name "0" lasts until FillCell writes a fid.
Node Grid(Node page, const char* cellTemplate) {
    Node grid = page.Child("Grid");
    grid.Pos(-390, 150).Grid(260, 160, 4);
    if (eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(cellTemplate, grid.ref())) cell->SetName("0");
    return grid;
}

} // namespace

void MallPanel::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive until the last line, so the window does not come alive before the
    // Refs below are set.
    r.Active(false);
    r.Panel(43).Widget(1280, 720);
    auto* w = r.Add<MallPanel>();
    Node back = r.Child("Back");
    back.Texture(1160, 640).Touchable();
    w->back = back.ref();
    r.Child("Frame").Sprite("box_back").Size(1160, 640);
    Node toggles = r.Child("RootToggle");
    toggles.Pos(-450, 270);
    // The names "1" and "2" have to match the children of Root below, as ChangeToggle joins them
    // into a path. The first tab starts on, which is why page 2 is built inactive.
    for (int i = 1; i <= 2; ++i) {
        Node t = toggles.Child(std::to_string(i));
        t.Pos(200.0f * static_cast<float>(i - 1), 0).Sprite("btn").Size(180, 50).Toggle(1, i == 1);
        t.Get<eng::ui::Toggle>()->onChange.Add(eng::ui::Callback(w, &MallPanel::ChangeToggle));
        t.Child("Label").Label(i == 1 ? "Hot" : "Limited", 22).Outline();
    }
    Node pages = r.Child("Root");
    Node hot = pages.Child("1");
    w->hotSellRoot = Grid(hot, HotCell).ref();
    Node limit = pages.Child("2");
    limit.Active(false);
    w->limitRoot = Grid(limit, LimitCell).ref();
    w->lastTimeLabel = eng::Ref<eng::ui::Label>(LabelAt(limit, "Time", 300, 240, 200, 22).Get<eng::ui::Label>());
    Node fashion = pages.Child("3");
    fashion.Active(false);
    w->fashionRoot = fashion.ref();
    Node res = r.Child("Res");
    res.Pos(150, 270);
    res.Child("MoneyIcon").Pos(0, 0).Sprite("main_zuanshi").Size(36, 36);
    w->moneyLabel = eng::Ref<eng::ui::Label>(LabelAt(res, "Money", 70, 0, 100).Get<eng::ui::Label>());
    res.Child("GoldIcon").Pos(150, 0).Sprite("jingbi").Size(36, 36);
    w->goldLabel = eng::Ref<eng::ui::Label>(LabelAt(res, "Gold", 220, 0, 100).Get<eng::ui::Label>());
    Node pay = r.Child("ButtonPay");
    pay.Pos(340, -280).Sprite("btn").Size(160, 50).Button(eng::ui::Callback(w, &MallPanel::OpenPay));
    pay.Child("Label").Label("Recharge", 22).Outline();
    r.Child("ButtonClose").Pos(540, 280).Sprite("btn_close").Size(64, 64).Button(eng::ui::Callback(w, &MallPanel::ButtonClose));
    r.Active(true);
}

// Build instantiates both cell templates, so they have to be registered before a window is built.
// The Has tests make a repeated call harmless.
void MallPanel::RegisterTemplate() {
    if (!eng::Templates::Has(HotCell)) eng::Templates::Register(HotCell, &BuildHotCell);
    if (!eng::Templates::Has(LimitCell)) eng::Templates::Register(LimitCell, &BuildLimitCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MallPanel::Build);
}

} // namespace Devozaz
