/*
 * Lists the goods of a table, lays one page of them out in reused cells and buys the one picked.
 * Opening rebuilds the list and then fills the cells; switching page only refills them. A cell is
 * tied to its good by the name of the item cell inside it, which holds the good's index in the
 * list, so filling and buying must agree on it. A purchase runs from the cell's button through the
 * count box to the request, with the chosen good and count kept in members until the reply takes
 * the tokens.
 */
#include "src/shop/MainHeroShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/config/Table.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStoreParts.h"

namespace Devozaz {

using namespace store;

namespace {

int32_t IntOf(const Row& row, const char* column) { return eng::ParseInt(row.Get(column).value_or("")).value_or(0); }

int32_t OpenDay() {
    const ServerDataManager* server = UserDataManager::Instance().mServerDataManager.get();
    return server ? server->tOpenDay : 0;
}

int32_t BagCount(int32_t templateId) {
    const PlayerData* p = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = p ? p->GetItemByRid(templateId) : nullptr;
    return item ? item->num : 0;
}

// The cell's item cell, named by the good it shows.
eng::GameObject* ItemCellOf(eng::GameObject* cell) {
    // Found by component because SetItem overwrites the child's name. Only direct children are
    // looked at, and a null cell gives null.
    for (int i = 0; cell && i < cell->ChildCount(); ++i)
        if (cell->GetChild(i)->GetComponent<One_Item>()) return cell->GetChild(i);
    return nullptr;
}

} // namespace

void MainHeroShop::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void MainHeroShop::Start() { RootShow(false); }

void MainHeroShop::ButtonOpen() {
    MainHeroShop* w = instance();
    if (!w) {
        eng::Log::Warning("no hero shop window: it does not open");
        return;
    }
    w->SetTittle();
    // The list is rebuilt at each opening, so a new open day takes effect here. SetItem indexes
    // into it and has to run after it.
    w->InitShopList();
    // Shown before the cells are filled: a cell made into a hidden window has not built its item cell.
    w->RootShow(true);
    w->SetItem();
    window::Xuhua(false);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
}

void MainHeroShop::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
}

void MainHeroShop::SetTittle() {
    const std::pair<eng::Ref<eng::ui::Label>*, int32_t> counts[] = {{&tittleRed, RedToken}, {&tittleYel, YellowToken}, {&tittlePur, PurpleToken}};
    for (const auto& [label, token] : counts)
        if (eng::ui::Label* l = label->Get()) l->SetText(std::to_string(BagCount(token)));
}

void MainHeroShop::InitShopList() {
    mHeroShopItemList.clear();
    const Table* table = XmlManager::GetTable(XmlType::heroShopTemplate);
    if (!table) return;
    const int32_t day = OpenDay();
    // Every row is kept, offered or not, since a good's index in this list is its key for the buy
    // button.
    for (const auto& [id, row] : *table) {
        HeroShopItem good;
        good.id = id;
        good.rid = IntOf(row, "Suiid");
        good.price = IntOf(row, "value");
        good.resourceId = IntOf(row, "type_resource");
        // Both tests must hold: with lvScope 7 a good is hidden on day 6 and shown from day 7,
        // provided pro is exactly "1". A missing pro hides it.
        good.iShow = day >= IntOf(row, "lvScope") && row.Get("pro").value_or("") == "1";
        good.page = IntOf(row, "page");
        good.num = IntOf(row, "num");
        mHeroShopItemList.push_back(good);
    }
}

// Cells are made on demand and kept for later pages; used counts the ones filled so far. If the
// list holds goods 0 to 4 and only 1 and 3 belong to this page, the first two cells are filled and
// their item cells are named 1 and 3.
void MainHeroShop::SetItem() {
    size_t used = 0;
    for (size_t i = 0; i < mHeroShopItemList.size(); ++i) {
        const HeroShopItem& good = mHeroShopItemList[i];
        if (!good.iShow || good.page != nowCountry) continue;
        if (used == oneItemList.size()) {
            eng::Ref<eng::GameObject> cell = mGrid ? eng::Templates::Instantiate(CellName, mGrid) : eng::Ref<eng::GameObject>();
            if (!cell) break;
            cell->SetName(std::to_string(oneItemList.size()));
            cell->transform().SetLocalScale(eng::Vec3::One());
            cell->transform().SetLocalPosition({});
            oneItemList.push_back(cell);
        }
        eng::GameObject* cell = oneItemList[used++].Get();
        if (!cell) continue;
        cell->SetActive(true);
        // Named by the good's place in the list, which the buy button reads.
        if (eng::GameObject* o = ItemCellOf(cell)) {
            o->SetName(std::to_string(i));
            if (One_Item* one = o->GetComponent<One_Item>()) one->InitFromItemTempID(good.rid, 1);
        }
        SetText(cell, "price", std::to_string(good.price));
        SetSprite(cell, "icon", ItemData(1, good.resourceId, 1).icon);
    }
    // Cells left over from a fuller page are hidden, not destroyed: after eight goods, a page of
    // three hides cells 3 to 7. The grid is laid out last, once the cells' visibility is settled.
    for (size_t k = used; k < oneItemList.size(); ++k)
        if (oneItemList[k]) oneItemList[k]->SetActive(false);
    if (eng::ui::Grid* g = mGrid ? mGrid->GetComponent<eng::ui::Grid>() : nullptr) g->Reposition();
}

void MainHeroShop::ChangeToggle(eng::ui::Toggle* toggle) {
    // Only a toggle that is now on counts, so the one being switched off cannot bring its own page
    // back. The toggle's name is the page number.
    if (!toggle || !toggle->value()) return;
    nowCountry = eng::ParseInt(toggle->gameObject()->name()).value_or(nowCountry);
    SetItem();
}

void MainHeroShop::ClickGetBtn(eng::GameObject* cell) {
    eng::GameObject* one = ItemCellOf(cell);
    const std::optional<int32_t> at = one ? eng::ParseInt(one->name()) : std::nullopt;
    // An item cell that was never filled is still named OneItem, which parses to nothing and ends
    // here; so does an index beyond the list.
    if (!at || *at < 0 || *at >= static_cast<int32_t>(mHeroShopItemList.size())) return;
    // Copied, so the box and the reply keep working on this good even if reopening rebuilds the
    // list.
    nowHeroItem = mHeroShopItemList[static_cast<size_t>(*at)];
    const eng::Ref<MainHeroShop> self(this);
    GameUIMessageBox::ShowMutiBuyBox(nowHeroItem.rid, nowHeroItem.resourceId, 1, -1, nowHeroItem.price, [self](bool buy, int32_t count) {
        if (MainHeroShop* w = self.Get()) w->ClickGetBack(buy, count);
    });
}

void MainHeroShop::ClickGetBack(bool buy, int32_t count) {
    if (!buy) return;
    buyCount = count;
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> held = player ? player->GetItemByRid(nowHeroItem.resourceId) : nullptr;
    // The bag is checked before anything is sent: at price 30, a count of 4 needs 120 of the
    // token. Holding no stack counts as too few and leads to the message below.
    if (held && held->num >= count * nowHeroItem.price) {
        SendPackage p(ShopDataManager::CM_HERO_SHOP_BUY);
        p.addInt(nowHeroItem.id);
        p.addInt(count);
        p.Send(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MainHeroShop::BuySuccess), true);
        return;
    }
    const std::shared_ptr<ItemData> token = BagItem(nowHeroItem.resourceId);
    DevozazTools::ShowHead(-40964, true, {token ? token->name : std::string()});
}

void MainHeroShop::BuySuccess(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(ItemControl::SM_ITEM_MESSAGE, eng::Handler(this, &MainHeroShop::BuySuccess));
    if (!rp) return;
    ItemControl::NetGetItem(*rp, {});
    // Uses the good and count stored at the time of buying, and comes before SetTittle so that the
    // title counts the reduced bag.
    DevozazTools::DeleteItemNumByTempID(nowHeroItem.resourceId, nowHeroItem.price * buyCount);
    SetTittle();
}

// ---- layout

namespace {

using eng::ui::Node;

// Toggle groups reach across windows: the pages take a group of their own.
constexpr int PageGroup = 86;

void BuildCell(eng::GameObject& root) {
    Node cell(&root);
    cell.Sprite("cell_back").Size(200, 230);
    cell.Child("OneItem").Pos(0, 40).Widget(90, 90).Add<One_Item>();
    cell.Child("icon").Pos(-30, -50).Sprite("").Size(32, 32);
    cell.Child("price").Pos(30, -50).Label("", 20).Size(80, 30).Outline();
    Node buy = cell.Child("ButtonGet");
    buy.Pos(0, -92).Sprite("btn").Size(120, 44).Button(eng::ui::Callback([cell = root.Self()] {
        if (MainHeroShop* w = MainHeroShop::instance()) w->ClickGetBtn(cell.Get());
    }));
    buy.Child("Label").Label("Buy", 20).Outline();
}

} // namespace

void MainHeroShop::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive until the last line, so the labels, the grid and the buttons are
    // wired before it is switched on.
    r.Active(false);
    r.Panel(44).Widget(1280, 720);
    auto* w = r.Add<MainHeroShop>();
    r.Child("Back").Sprite("box_back").Size(1100, 620).Touchable();
    Node title = r.Child("Tittle");
    title.Pos(150, 270);
    const char* const names[] = {"Red", "Yel", "Pur"};
    eng::Ref<eng::ui::Label>* labels[] = {&w->tittleRed, &w->tittleYel, &w->tittlePur};
    for (int i = 0; i < 3; ++i) {
        Node t = title.Child(names[i]);
        t.Pos(130.0f * static_cast<float>(i), 0).Label("0", 20).Size(100, 30).Outline();
        *labels[i] = eng::Ref<eng::ui::Label>(t.Get<eng::ui::Label>());
    }
    Node pages = r.Child("Pages");
    pages.Pos(-440, 270);
    // The names 1 to 3 are parsed by ChangeToggle and must equal the page values of the table.
    // Page 1 starts on to match the initial nowCountry.
    for (int page = 1; page <= 3; ++page) {
        Node t = pages.Child(std::to_string(page));
        t.Pos(170.0f * static_cast<float>(page - 1), 0).Sprite("tab").Size(150, 50).Toggle(PageGroup, page == 1);
        auto* toggle = t.Get<eng::ui::Toggle>();
        toggle->onChange.Add(eng::ui::Callback([self = eng::Ref<MainHeroShop>(w), on = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (MainHeroShop* m = self.Get()) m->ChangeToggle(on.Get());
        }));
        t.Child("Label").Label("Page " + std::to_string(page), 20).Outline();
    }
    w->mGrid = r.Child("Grid").Pos(-400, 110).Grid(210, 240, 5).ref();
    w->headPrefab = r.Child(CellName).Active(false).ref();
    r.Child("ButtonClose").Pos(530, 290).Sprite("btn_close").Size(64, 64).Button(eng::ui::Callback(w, &MainHeroShop::ButtonClose));
    r.Active(true);
}

void MainHeroShop::RegisterTemplate() {
    if (!eng::Templates::Has(CellName)) eng::Templates::Register(CellName, &BuildCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MainHeroShop::Build);
}

} // namespace Devozaz
