// The stores window's lists, cells and purchases.
#include "src/shop/MainStore.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIMutiWrapContent.h"
#include "src/campaign/QuestControl.h"
#include "src/config/Language.h"
#include "src/config/Table.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStoreParts.h"

namespace Devozaz {

using namespace store;

namespace {

// Bytes of one listed entry: template, count, discount, currency, price, can-buy.
constexpr int32_t ListedEntryBytes = 12;

// The default stands for the guild store, so a further table store needs its own case here and in
// TableCurrency, or it would show the guild's rows at the guild's currency.
XmlType StoreTable(MainStore::ShopType type) {
    switch (type) {
    case MainStore::ShopType::PeakStore: return XmlType::rankShopTemplate;
    case MainStore::ShopType::RunesShop: return XmlType::runeShopTemplate;
    default: return XmlType::guildShopTemplate;
    }
}

ResType TableCurrency(MainStore::ShopType type) {
    switch (type) {
    case MainStore::ShopType::PeakStore: return ResType::TopArena;
    case MainStore::ShopType::RunesShop: return ResType::RunesChip;
    default: return ResType::MeetGongXiang;
    }
}

// A missing column and text that is no number both read as 0, so one bad field does not stop the
// list from being built.
int32_t IntOf(const Row& row, const char* column) { return eng::ParseInt(row.Get(column).value_or("")).value_or(0); }

// Two bought of a limit of five reads "2/5" inside the language text. FillTable and the purchase
// reply share this, so a cell looks the same after a purchase as after a refill.
std::string CountText(const MainStore::ShopItem& e) {
    return DevozazTools::GetLanguage(-20160, {std::to_string(e.buyCount) + "/" + std::to_string(e.allBuyCount)});
}

void EnableButton(eng::GameObject* cell, bool on) {
    eng::GameObject* b = cell ? cell->FindChild("button") : nullptr;
    if (eng::ui::Button* button = b ? b->GetComponent<eng::ui::Button>() : nullptr) button->SetIsEnabled(on);
}

} // namespace

// ---- asking for a list

void MainStore::Refresh() {
    // Asks the server for the current tab's store. The old list is dropped before the request goes
    // out, so until the reply comes OnWrapUpdated leaves cells alone and Held finds nothing to
    // buy.
    UpdateShopData(m_Index);
    shopData.reset();
    // Marks the request as a plain one: CallBack_ShopInfo charges for a refresh when it finds
    // Fresh here.
    m_actionType = ActionType::GetList;
    if (IsListed(m_shopType)) {
        SendPackage p(CM_PROTOCOL_SEND_SHOP);
        p.addByte(static_cast<uint8_t>(m_shopType));
        p.Send(SM_PROTOCOL_REV_SHOPINFO, eng::Handler(this, &MainStore::CallBack_ShopInfo), true);
    } else {
        SendPackage p(CM_MALL_SHOP_INFO);
        p.addByte(static_cast<uint8_t>(TableCode(m_shopType)));
        p.Send(SM_MAIL_SHOP_INFO, eng::Handler(this, &MainStore::CallBack_MailShopInfo), true);
    }
}

void MainStore::RefreshJudge(const eng::Objs&) {
    m_actionType = ActionType::GetList;
    Refresh();
}

// Makes no more cells than the wrap content can cycle through; the rest of the list is reached by
// refilling those cells as it scrolls. With 20 entries and 12 wrap items, 12 cells are shown and
// maxIndex is 19; an empty list gives -1.
void MainStore::ShowList(int32_t n, bool selfReset) {
    // Six entries fill two rows of three. A seventh starts a third row, and three rows of 165 are
    // 495 high against a clip of 440, so the arrow hints at more below.
    if (rightSprite) rightSprite->SetActive(n >= 7);
    UIMutiWrapContent* wrap = wrapContent.Get();
    if (InstanceManager* pool = InstanceManager::instance())
        pool->ShowChild(m_Temp0, m_ItemGrid, std::min(n, wrap ? wrap->GetItemCount() : n));
    if (!wrap) return;
    wrap->maxIndex = n - 1;
    wrap->ReSetScroll(selfReset);
}

// ---- the list replies

void MainStore::CallBack_ShopInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_PROTOCOL_REV_SHOPINFO, eng::Handler(this, &MainStore::CallBack_ShopInfo));
    if (!rp) return;
    auto list = std::make_shared<std::vector<ShopItem>>();
    // The window shares the vector while it is still being filled. It must be in place before
    // ShowList, because the cells are filled from shopData.
    shopData = list;
    // The refresh is charged at the count held before this reply.
    if (m_actionType == ActionType::Fresh) ChargeRefresh();
    m_SheryShopCount = rp->getByte();
    const int32_t n = rp->CheckCount(rp->getByte(), ListedEntryBytes);
    for (int32_t i = 0; i < n; ++i) {
        ShopItem e;
        e.index = i;
        // The reads follow the order of the message, 4 + 1 + 1 + 1 + 4 + 1 bytes. Adding or
        // dropping a field means changing ListedEntryBytes with it.
        e.tempId = rp->getInt();
        e.count = rp->getByte();
        e.discount = rp->getByte();
        e.resourceType = static_cast<ResType>(rp->getByte());
        // The pet store has one fixed currency. The byte sent for it is still read above, as
        // skipping it would shift the reads that follow.
        if (m_shopType == ShopType::PetShop) e.resourceType = ResType::PetSoul;
        // The discount is the percentage still to be paid, and the product is taken before the
        // division: 250 at 85 is 21250 / 100, so 212 with the fraction dropped.
        e.price = rp->getInt();
        // The product wraps in 32 bits, as the server's own arithmetic does, without overflowing here.
        e.realPrice = static_cast<int32_t>(static_cast<uint32_t>(e.price) * static_cast<uint32_t>(e.discount)) / 100;
        e.isCanBuy = rp->getByte() == 1;
        e.parse();
        list->push_back(std::move(e));
    }
    ShowList(n, true);
    RefreshButtonState();
}

void MainStore::CallBack_MailShopInfo(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_MAIL_SHOP_INFO, eng::Handler(this, &MainStore::CallBack_MailShopInfo));
    if (!rp) return;
    std::vector<std::pair<int32_t, int32_t>> bought;
    // Each purchase record is two 4-byte integers, the entry's index and the number already
    // bought.
    const int32_t m = rp->CheckCount(rp->getShort(), 8);
    for (int32_t i = 0; i < m; ++i) {
        // The index is read into a local first because C++ does not fix the order in which
        // arguments are evaluated; two getInt calls inside one emplace_back could swap the pair.
        const int32_t index = rp->getInt();
        bought.emplace_back(index, rp->getInt());
    }
    ReadTableStore(bought);
}

void MainStore::ReadTableStore(const std::vector<std::pair<int32_t, int32_t>>& bought) {
    auto list = std::make_shared<std::vector<ShopItem>>();
    shopData = list;
    // Keyed by the zero-based entry index, not by the row id. Records that match no row are
    // ignored, as the lookup goes from the rows to the map.
    const std::map<int32_t, int32_t> made(bought.begin(), bought.end());
    const Table* table = XmlManager::GetTable(StoreTable(m_shopType));
    // Rows are read by id from 1; a gap is logged and every row found keeps index id - 1, which
    // is what its purchase names.
    int32_t rows = 0;
    // This is the highest id, not the number of rows. Ids 1, 2 and 4 give 4, so the loop logs 3 as
    // missing and builds three entries with indexes 0, 1 and 3. Without a table it stays 0 and the
    // loop never touches the null pointer.
    if (table)
        for (const auto& [id, row] : *table) rows = std::max(rows, id);
    const int32_t level = GuildShopLevel();
    std::string missing;
    for (int32_t i = 0; i < rows; ++i) {
        const std::optional<Row> row = table->Get(i + 1);
        if (!row) {
            missing += (missing.empty() ? "" : ",") + std::to_string(i + 1);
            continue;
        }
        ShopItem e;
        e.index = i;
        e.isCanBuy = true;
        // The guild store alone ties its rows to a level; reaching the row's level exactly is
        // enough.
        if (m_shopType == ShopType::MeetShop) {
            e.shopLevel = IntOf(*row, "level");
            e.isCanBuy = level >= e.shopLevel;
        }
        e.tempId = IntOf(*row, "itemId");
        e.count = IntOf(*row, "itemNum");
        e.realPrice = IntOf(*row, "consume");
        e.price = e.realPrice;
        const auto it = made.find(i);
        e.buyCount = it == made.end() ? 0 : it->second;
        e.allBuyCount = IntOf(*row, "buyCount");
        e.resourceType = TableCurrency(m_shopType);
        e.parse();
        list->push_back(std::move(e));
    }
    if (!missing.empty()) eng::Log::Warning("store table without rows " + missing);
    // The list's size is passed, not the highest id, so gaps in the table leave no empty cells at
    // the end.
    ShowList(static_cast<int32_t>(list->size()), false);
}

// ---- the cells

void MainStore::OnWrapUpdated(eng::GameObject* cell, int32_t, int32_t realIndex) {
    // realIndex is a position in shopData, not a purchase index. The check covers refills that
    // come while a list is awaited or that reach past its end.
    if (!cell || !shopData || realIndex < 0 || realIndex >= static_cast<int32_t>(shopData->size())) return;
    const ShopItem& e = (*shopData)[static_cast<size_t>(realIndex)];
    // Named by the purchase index, which a table store with a gap keeps apart from the position.
    cell->SetName(std::to_string(e.index));
    if (IsListed(m_shopType)) FillListed(cell, e);
    else FillTable(cell, e);
}

// Cells are reused across tabs and while scrolling, so this also turns off what FillTable may have
// left on. A mark added to one fill method has to be reset in the other.
void MainStore::FillListed(eng::GameObject* cell, const ShopItem& e) {
    if (eng::GameObject* o = cell->FindChild("OneItem"))
        if (One_Item* one = o->GetComponent<One_Item>()) {
            one->InitFromItemTempID(e.tempId, e.count);
            one->isShow = true;
        }
    SetSprite(cell, "OneItem/MoneyIcon", DevozazTools::GetResString(e.resourceType));
    SetText(cell, "OneItem/MoneyLabel", ValueTool::CutNum(e.realPrice));
    Show(cell, "OneItem/SaleFinish", !e.isCanBuy);
    Show(cell, "OneItem/CanLabel", false);
    Show(cell, "OneItem/Lock", false);
    // Undoes the disabling that a locked guild entry may have left on this cell.
    EnableButton(cell, true);
    // At 100 the full price is due and no tag is shown. At 80 the English text gets 20, the
    // reduction, and other languages get 8, the tenths paid.
    const bool tag = e.discount < 100;
    Show(cell, "OneItem/Dazhe", tag);
    Show(cell, "OneItem/Dazhe/DazheNum", tag);
    if (tag)
        SetText(cell, "OneItem/Dazhe/DazheNum",
                DevozazTools::GetLanguage(-41006, {DiscountText(e.discount, Language::Current() == LanguageEnum::English)}));
}

void MainStore::FillTable(eng::GameObject* cell, const ShopItem& e) {
    Show(cell, "OneItem/Lock", false);
    Show(cell, "OneItem/Lock/LockLabel", false);
    EnableButton(cell, true);
    // The level is asked for again rather than taken from isCanBuy, so a cell filled after the
    // guild's level has changed follows the new level.
    if (m_shopType == ShopType::MeetShop && GuildShopLevel() < e.shopLevel) {
        Show(cell, "OneItem/Lock", true);
        Show(cell, "OneItem/Lock/LockLabel", true);
        SetText(cell, "OneItem/Lock/LockLabel", DevozazTools::GetLanguage(-40844, {e.shopLevel}));
        EnableButton(cell, false);
    }
    SetSprite(cell, "OneItem/MoneyIcon", DevozazTools::GetResString(e.resourceType));
    if (eng::GameObject* o = cell->FindChild("OneItem"))
        if (One_Item* one = o->GetComponent<One_Item>()) {
            one->isShow = true;
            one->InitFromItemTempID(e.tempId, e.count);
        }
    SetText(cell, "OneItem/MoneyLabel", std::to_string(e.realPrice));
    Show(cell, "OneItem/CanLabel", true);
    SetText(cell, "OneItem/CanLabel", CountText(e));
    Show(cell, "OneItem/Dazhe", false);
    // Sold out means the limit is reached, as in 5/5. A row with a limit of 0 is therefore marked
    // from the start.
    Show(cell, "OneItem/SaleFinish", e.buyCount == e.allBuyCount);
}

// Searches by purchase index, since a gap in a table makes it differ from the position. The
// pointer leads into the vector and dies with it, so the buying steps carry sellItemFid from one
// callback to the next and look the entry up again.
MainStore::ShopItem* MainStore::Held(int32_t index) {
    if (!shopData) return nullptr;
    for (ShopItem& e : *shopData)
        if (e.index == index) return &e;
    return nullptr;
}

// Works through the names given by OnWrapUpdated. An entry scrolled out of view may have no cell,
// so the result can be null while Held still finds the entry.
eng::GameObject* MainStore::CellOf(int32_t index) const {
    return m_ItemGrid ? m_ItemGrid->FindChild(std::to_string(index)) : nullptr;
}

// ---- buying

void MainStore::ButtonBuy() {
    // Goes from the pressed button to its parent cell and reads the index from the cell's name. A
    // name that is no number, or that is not found in this window's grid, ends the purchase here.
    eng::ui::Button* b = eng::ui::Button::current();
    eng::GameObject* cell = b && b->gameObject()->transform().parent() ? b->gameObject()->transform().parent()->gameObject() : nullptr;
    const std::optional<int32_t> index = cell ? eng::ParseInt(cell->name()) : std::nullopt;
    if (!index || !CellOf(*index)) return;
    sellItemFid = *index;
    const ShopItem* e = Held(sellItemFid);
    if (!e) return;
    // The box can outlive the window, so its callback holds a ref and does nothing once the window
    // has gone.
    const eng::Ref<MainStore> self(this);
    GameUIMessageBox::ShowTipsBox(e->item, e->resourceType, e->realPrice, true, [self](bool confirmed) {
        if (MainStore* w = self.Get()) w->ButtonBuy_CallBack(confirmed);
    });
}

void MainStore::ButtonBuy_CallBack(bool confirmed) {
    // A refusal and an entry that has vanished while the box was open end the same way, with
    // nothing sent.
    const ShopItem* e = confirmed ? Held(sellItemFid) : nullptr;
    if (!e) return;
    const int32_t held = DevozazTools::GetRes(e->resourceType);
    // The balance is read at confirmation, not when the box opened, and an exact match is enough:
    // 200 held buys at 200. Nothing is deducted yet; that waits for the reply.
    if (held >= e->realPrice) {
        if (IsListed(m_shopType)) {
            SendPackage p(CM_PROTOCOL_SEND_BUY);
            p.addByte(static_cast<uint8_t>(m_shopType));
            // One byte is enough for the index here because the list's count also arrives in one
            // byte. Table stores send a full integer below.
            p.addByte(static_cast<uint8_t>(sellItemFid));
            p.Send(SM_PROTOCOL_REV_SHOPITRM, eng::Handler(this, &MainStore::CallBack_revShopItem), true);
        } else {
            SendPackage p(CM_MALL_SHOP_BUY);
            p.addByte(static_cast<uint8_t>(TableCode(m_shopType)));
            p.addInt(sellItemFid);
            // Both kinds of purchase are answered by the same message, so the handler given with
            // the request decides how the reply is applied.
            p.Send(SM_PROTOCOL_REV_SHOPITRM, eng::Handler(this, &MainStore::CallBack_MailShopItem), true);
        }
        return;
    }
    if (e->resourceType != ResType::Money) {
        DevozazTools::ShowHead(-20123, false, {DevozazTools::GetResLanguage(e->resourceType)});
        return;
    }
    const eng::Ref<MainStore> self(this);
    // The box names the shortfall: with 120 held and a price of 200 it asks about 80. Other
    // currencies end above with a notice and no offer.
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {e->realPrice - held}), [self](bool yes) {
        if (MainStore* w = self.Get()) w->BuyOpen(yes);
    });
}

namespace {

// What a purchase reply gives: the item goes to the bag and counts for the quests.
void AddBought(ReceiveParse& rp) {
    // The order and widths are those of the reply: two integers, then a short. Both purchase
    // handlers read it through here.
    const int32_t id = rp.getInt();
    const int32_t tid = rp.getInt();
    const int32_t count = rp.getShort();
    ItemControl::AddItem(id, tid, count, true);
    ItemControl::GetItemInfo();
    QuestControl::SetQuest(QuestionFinishType::GetItemMore);
    GameUIMain::BagRed();
}

} // namespace

void MainStore::CallBack_revShopItem(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_PROTOCOL_REV_SHOPITRM, eng::Handler(this, &MainStore::CallBack_revShopItem));
    if (!rp) return;
    // Done before the entry is looked up, so the bought item reaches the bag even if the list has
    // been replaced since the request.
    AddBought(*rp);
    if (ShopItem* e = Held(sellItemFid)) {
        Show(CellOf(sellItemFid), "OneItem/SaleFinish", true);
        // Changing the cell is not enough: once it scrolls away and back, FillListed sets the
        // sold-out mark from this flag.
        e->isCanBuy = false;
        TakePrice(*e, false);
    }
    UpdateShopData(m_Index);
}

void MainStore::CallBack_MailShopItem(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_PROTOCOL_REV_SHOPITRM, eng::Handler(this, &MainStore::CallBack_MailShopItem));
    if (!rp) return;
    ShopItem* e = Held(sellItemFid);
    if (e) {
        // The count is raised here because the reply is read for the item alone. With a limit of
        // 5, going from 4 to 5 shows "5/5" and the sold-out mark at once, and later refills read
        // the same entry.
        ++e->buyCount;
        eng::GameObject* cell = CellOf(sellItemFid);
        SetText(cell, "OneItem/CanLabel", CountText(*e));
        Show(cell, "OneItem/SaleFinish", e->buyCount == e->allBuyCount);
        e->isCanBuy = e->buyCount != e->allBuyCount;
    }
    AddBought(*rp);
    if (e) TakePrice(*e, true);
    UpdateShopData(m_Index);
}

void MainStore::TakePrice(const ShopItem& e, bool tableStore) {
    // The rune chip and the pet soul are bag stacks: lowered in place, kept at 0.
    const bool chip = tableStore && e.resourceType == ResType::RunesChip;
    // The store kind matters as well as the currency: rune chips spent in a listed store go
    // through ChangeRes like any other resource.
    const bool soul = !tableStore && e.resourceType == ResType::PetSoul;
    if (chip || soul) {
        const PlayerData* p = NetData::playerData.get();
        // A price of 30 against a stack of 20 leaves 0, not -10. If the player data or the stack
        // is missing, nothing is lowered.
        if (std::shared_ptr<ItemData> stack = p ? p->GetItemByRid(chip ? runesChipId : petsoulId) : nullptr)
            stack->num = std::max(0, stack->num - e.realPrice);
        // A chip purchase ends without a loss report, while a pet soul purchase goes on to it.
        if (chip) return;
    } else {
        DevozazTools::ChangeRes(e.resourceType, -e.realPrice, false);
    }
    ReportLoss(e);
}

void MainStore::ReportLoss(const ShopItem& e) const {
    // The amount is reported as a negative number, together with the numeric value of the store
    // type, so renumbering ShopType would change what is reported.
    eng::Analytics::CoinSpent("MainStore", ResName(e.resourceType), -e.realPrice, static_cast<int32_t>(m_shopType));
}

} // namespace Devozaz
