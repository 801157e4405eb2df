/*
 * Runs a window of seven shop tabs: opening it, switching tabs, the header with its balances, and
 * paid refreshes of the goods. A tab number selects the table row that gives its shop type, texts
 * and refresh button, and the header code branches on the same number. Choosing a tab sets the
 * shop type, and for some tabs the token, before it calls Refresh; the cost code reads the shop
 * type and the refresh count. A refresh checks the balance and sends the request, while a separate
 * step takes the price.
 */
#include "src/shop/MainStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIMutiWrapContent.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/shop/MainStoreParts.h"
#include "src/shop/MallPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

using namespace store;

namespace {

struct Tab {
    MainStore::ShopType type;
    int32_t title, time;
    int32_t timeRow; // the constant row given to the time text, 0 for none
    bool refresh;
};

// Indexed by tab number, so the order has to match the ButtonToggle handlers, kTabRes and the tab
// branches of UpdateShopData. The rows with refresh set are the four types IsListed accepts.
const Tab kTabs[MainStore::Tabs] = {
    {MainStore::ShopType::SteryShop, -40036, -40345, 75, true},
    {MainStore::ShopType::PvpHonourShop, -40038, -40825, 18, true},
    {MainStore::ShopType::MeetShop, -40888, -40889, 0, false},
    {MainStore::ShopType::PeakStore, -41047, -41081, 0, false},
    {MainStore::ShopType::FarFightShop, -40661, -40776, 75, true},
    {MainStore::ShopType::RunesShop, -41168, -41184, 0, false},
    {MainStore::ShopType::PetShop, -41315, -41316, 0, true},
};

// The resources shown in the header of tabs 1 to 4.
const ResType kTabRes[] = {ResType::None, ResType::Prestige, ResType::MeetGongXiang, ResType::TopArena, ResType::FarFightGold};

} // namespace

void MainStore::ShopItem::parse() { item = std::make_shared<ItemData>(1, tempId, count); }

MainStore::ShopType MainStore::TabShop(int32_t tab) {
    return tab >= 0 && tab < Tabs ? kTabs[tab].type : ShopType::SteryShop;
}

bool MainStore::IsListed(ShopType type) {
    return type == ShopType::SteryShop || type == ShopType::FarFightShop || type == ShopType::PvpHonourShop || type == ShopType::PetShop;
}

// Codes 1 to 3 go to the three shops of the tabs that IsListed rejects; the listed ones get 0.
int32_t MainStore::TableCode(ShopType type) {
    switch (type) {
    case ShopType::MeetShop: return 1;
    case ShopType::PeakStore: return 2;
    case ShopType::RunesShop: return 3;
    default: return 0;
    }
}

// The same figure reads in opposite ways: 85 gives "15 %" in English, the part taken off, and
// "8.5" otherwise, the part still paid in tenths. 80 gives "20 %" and "8", since to_chars writes
// the shortest form.
std::string MainStore::DiscountText(int32_t discount, bool english) {
    if (english) return std::to_string(static_cast<int64_t>(std::round((1.0 - discount / 100.0) * 100.0))) + " %";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, discount / 10.0);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(discount / 10);
}

// The list is indexed by the numeric value of ResType, so 5 gives Prestige, and a value past its
// end comes back as its number. A new resource needs its name at the matching position.
std::string MainStore::ResName(ResType type) {
    static const char* const names[] = {"None",     "Gold",      "Money",         "Physical",  "Energy",    "Prestige", "TeamExp",
                                        "HolyAshy", "HeroExp",   "Soul",          "MeetGongXiang", "MeetZiJin", "Compose",  "Active",
                                        "Star",     "StrengStone", "FarFightGold", "VIPExp",    "TopArena",  "Horn",     "Crystal",
                                        "RunesChip", "PetSoul",   "Stone",         "Wood"};
    const auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : std::to_string(i);
}

// ---- opening and closing

void MainStore::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    eng::GameObject* g = m_ItemGrid.Get();
    auto* layout = g ? g->GetComponent<eng::ui::Grid>() : nullptr;
    if (!layout) return;
    // The callback holds a handle instead of the bare this, so a cell updated after the window is
    // gone does nothing.
    wrapContent = eng::Ref<UIMutiWrapContent>(DevozazToolsUi::UpGradeGridToMutiWrapContent(
        layout, [self = eng::Ref<MainStore>(this)](eng::GameObject* cell, int32_t wrap, int32_t real) {
            if (MainStore* w = self.Get()) w->OnWrapUpdated(cell, wrap, real);
        }));
    const eng::Vec3 p = g->transform().localPosition();
    g->transform().SetLocalPosition({-146.0f, p.y, p.z});
}

void MainStore::Start() { RootShow(false); }

void MainStore::ButtonOpen(int32_t index) {
    lastIndex = index;
    MainStore* w = instance();
    if (!w) {
        eng::Log::Warning("no stores window: it does not open");
        return;
    }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    w->Init();
    w->Xuhua(false);
    w->RootShow(true);
    // Runs after Init, which resets the shop type to the mystery shop and would undo the choice.
    // An index outside 0 to 6 opens the window without choosing a tab.
    if (index >= 0 && index < Tabs) w->ChooseTab(index);
    DevozazToolsUi::PlayAnimator_Scale(w->gameObject());
}

void MainStore::Init() {
    m_actionType = ActionType::GetList;
    m_shopType = ShopType::SteryShop;
    SetToken(TokenRow);
    // Both ids must be read before UpdateShopData, which looks in the bag with them for tabs 5 and
    // 6.
    runesChipId = FirstValue(RunesChipRow);
    petsoulId = FirstValue(PetSoulRow);
    RefreshButtonState();
    UpdateShopData(m_Index);
}

// An id of 0 leaves the name empty; PriceCount then reports 0 and the header looks up no icon.
void MainStore::SetToken(int32_t row) {
    priceTemplateId = FirstValue(row);
    TemplateName = priceTemplateId ? ItemData(0, priceTemplateId, 0).name : std::string();
}

void MainStore::ButtonClose() {
    // Opened from the guild hall's keeper: the hall comes back to its overview.
    if (RootMeetMain::IsShow()) RootMeetMain::Back();
    Xuhua(true);
    RootShow(false);
}

// The first child is kept and the others go from the end. Removal has to be immediate: the loop
// runs until the child count falls to 1, and a deferred destroy would keep it spinning.
void MainStore::ClearData() {
    if (!m_ItemGrid) return;
    while (m_ItemGrid->ChildCount() > 1) eng::Object::DestroyImmediate(m_ItemGrid->GetChild(m_ItemGrid->ChildCount() - 1));
}

// ---- the tabs

void MainStore::ButtonToggle0(bool on) { if (on) ChooseTab(0); }
void MainStore::ButtonToggle1(bool on) { if (on) ChooseTab(1); }
void MainStore::ButtonToggle2(bool on) { if (on) ChooseTab(2); }
void MainStore::ButtonToggle3(bool on) { if (on) ChooseTab(3); }
void MainStore::ButtonToggle4(bool on) { if (on) ChooseTab(4); }
void MainStore::ButtonToggle5(bool on) { if (on) ChooseTab(5); }
void MainStore::ButtonToggle6(bool on) { if (on) ChooseTab(6); }

int32_t MainStore::GuildShopLevel() const {
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData ? p->meetData->shopBuildLevel : 0;
}

// The tab must be 0 to 6, since it indexes kTabs directly. Tab 2 without a guild shop shows a
// message but is still chosen.
void MainStore::ChooseTab(int32_t tab) {
    if (tab == 2 && GuildShopLevel() == 0) DevozazTools::ShowHead(-20159, false);
    m_Index = tab;
    // The toggle is set without its handler: this is the handler's own work.
    if (static_cast<size_t>(tab) < m_ToggleList.size())
        if (eng::ui::Toggle* t = m_ToggleList[static_cast<size_t>(tab)].Get(); t && !t->value()) t->Set(true, false);
    m_shopType = kTabs[tab].type;
    // Tab 0 restores the ordinary token because tab 6 replaces it below. Tabs 1 to 5 leave it
    // alone, as their header has no token line.
    if (tab == 0) SetToken(TokenRow);
    if (m_Root) {
        if (eng::GameObject* b = m_Root->FindChild("RefreshBtn")) b->SetActive(kTabs[tab].refresh);
        SetText(m_Root.Get(), "StoreName", DevozazTools::GetLanguage(kTabs[tab].title));
        const std::string value = kTabs[tab].timeRow ? ConstantText(kTabs[tab].timeRow) : std::string();
        SetText(m_Root.Get(), "TimeLabel", DevozazTools::GetLanguage(kTabs[tab].time, {value}));
    }
    if (tab == 6) SetToken(PetTokenRow);
    Refresh();
}

// ---- the header

void MainStore::UpdateShopData(int32_t tab) {
    eng::GameObject* root = m_Root.Get();
    if (!root) return;
    auto tokenLine = [&] {
        Show(root, "RefreshItemLabel", true);
        const std::string icon = priceTemplateId ? std::string(XmlManager::GetValue(XmlType::itemTemplate, priceTemplateId, "icon", false).value_or("")) : "";
        SetSprite(root, "RefreshItemLabel/RefreshSprite", icon);
        SetText(root, "RefreshItemLabel", TemplateName + "：" + std::to_string(PriceCount()));
    };
    auto resLine = [&](ResType res) {
        Show(root, "ItemSprite", true);
        Show(root, "ItemLabel", true);
        SetSprite(root, "ItemSprite", DevozazTools::GetResString(res));
        SetText(root, "ItemLabel", "[FEE000]" + DevozazTools::GetResLanguage(res) + "[-]：" + std::to_string(DevozazTools::GetRes(res)));
    };
    if (tab == 0) {
        tokenLine();
        Show(root, "ItemSprite", false);
        Show(root, "ItemLabel", false);
    } else if (tab >= 1 && tab <= 4) {
        Show(root, "RefreshItemLabel", false);
        resLine(kTabRes[tab]);
    } else if (tab == 5) {
        const std::shared_ptr<ItemData> chip = BagItem(runesChipId);
        const int32_t count = chip ? chip->num : 0;
        DevozazTools::SetRes(ResType::RunesChip, count, true);
        Show(root, "RefreshItemLabel", false);
        Show(root, "ItemSprite", true);
        Show(root, "ItemLabel", true);
        SetSprite(root, "ItemSprite", chip ? chip->icon : "");
        SetText(root, "ItemLabel", "[FEE000]" + (chip ? chip->name : "") + "[-]：" + std::to_string(count));
    } else if (tab == 6) {
        const std::shared_ptr<ItemData> soul = BagItem(petsoulId);
        // Stored first because resLine reads the amount back through GetRes. This tab shows both
        // lines, its resource and its refresh token.
        DevozazTools::SetRes(ResType::PetSoul, soul ? soul->num : 0, true);
        resLine(ResType::PetSoul);
        tokenLine();
    }
}

int32_t MainStore::PriceCount() const {
    const PlayerData* p = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = p && priceTemplateId ? p->GetItemByRid(priceTemplateId) : nullptr;
    return item ? item->num : 0;
}

// ---- refreshing

int32_t MainStore::GetUsePay(int32_t k) const {
    int32_t row = 0;
    switch (m_shopType) {
    case ShopType::SteryShop:
    case ShopType::PetShop: row = TokenRow; break;
    case ShopType::FarFightShop: row = FarFightLadderRow; break;
    case ShopType::PvpHonourShop: row = HonourLadderRow; break;
    default: return 0;
    }
    const std::vector<std::string> ladder = ConstantValues(row);
    // Position 0 holds no cost (the mystery shop's token in its row).
    if (ladder.size() < 2) return 0;
    // Steps past the end stay at the last price: with the values 7, 10, 20, 40, a k of 1 costs 10,
    // 3 costs 40 and 9 still costs 40. A k below 1 is raised to 1, so position 0 is not taken for
    // a price.
    const size_t at = static_cast<size_t>(std::clamp<int64_t>(k, 1, static_cast<int64_t>(ladder.size()) - 1));
    return eng::ParseInt(ladder[at]).value_or(0);
}

bool MainStore::IsCanFresh(int32_t k) const { return PriceCount() >= GetUsePay(k); }

void MainStore::RefreshButtonState() {
    if (!IsListed(m_shopType)) return;
    // The count plus one is the refresh about to be bought, so with none done yet the first step
    // of the ladder is shown.
    const int32_t cost = GetUsePay(m_SheryShopCount + 1);
    const bool token = m_shopType == ShopType::SteryShop || m_shopType == ShopType::PetShop;
    // A free refresh is never a token one, so of the token label, the money icon and the free
    // label exactly one is switched on. A cost of 0 counts as free only in the honour shop.
    const bool free = m_shopType == ShopType::PvpHonourShop && cost == 0;
    if (m_RefreshLabel) m_RefreshLabel->SetActive(token);
    if (m_MoneyIcon) {
        m_MoneyIcon->SetActive(!token && !free);
        SetText(m_MoneyIcon.Get(), "MoneyLabel", std::to_string(cost));
    }
    if (m_FreeLabel) m_FreeLabel->SetActive(free);
    if (eng::ui::Button* b = refreshBtn.Get()) {
        b->normalSprite = free ? "anniu_huang" : "anniu2";
        if (auto* s = b->gameObject()->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(b->normalSprite);
    }
}

// Nothing is deducted here: a sufficient balance only sends the request, and ChargeRefresh takes
// the price. With 50 money and a cost of 80 the box is given the missing 30; a free refresh passes
// because its cost is 0.
void MainStore::RefreshButton() {
    const int32_t cost = GetUsePay(m_SheryShopCount + 1);
    const eng::Ref<MainStore> self(this);
    if (m_shopType == ShopType::PvpHonourShop || m_shopType == ShopType::FarFightShop) {
        const int32_t money = DevozazTools::GetRes(ResType::Money);
        if (money >= cost) {
            StartFresh(static_cast<int32_t>(m_shopType));
            return;
        }
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {cost - money}), [self](bool yes) {
            if (MainStore* w = self.Get()) w->BuyOpen(yes);
        });
    } else if (m_shopType == ShopType::SteryShop || m_shopType == ShopType::PetShop) {
        if (PriceCount() >= cost) {
            StartFresh(static_cast<int32_t>(m_shopType));
            return;
        }
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-20155, {TemplateName}), [self](bool yes) {
            if (MainStore* w = self.Get()) w->MallOpen(yes);
        });
    }
}

void MainStore::StartFresh(int32_t type) {
    m_actionType = ActionType::Fresh;
    SendPackage p(CM_PROTOCOL_SEND_FLUSH);
    p.addByte(static_cast<uint8_t>(type));
    p.Send(SM_PROTOCOL_REV_SHOPINFO, eng::Handler(this, &MainStore::CallBack_ShopInfo), true);
}

// Must run before m_SheryShopCount is raised, since it works out the price afresh. With steps 10
// and 20 the first refresh takes 10; raising the count first would take 20.
void MainStore::ChargeRefresh() {
    const int32_t cost = GetUsePay(m_SheryShopCount + 1);
    if (m_shopType == ShopType::PvpHonourShop || m_shopType == ShopType::FarFightShop) {
        DevozazTools::ChangeRes(ResType::Money, -cost, false);
    } else if (m_shopType == ShopType::SteryShop || m_shopType == ShopType::PetShop) {
        DevozazTools::DeleteItemNumByTempID(priceTemplateId, cost);
        UpdateShopData(m_Index);
    }
}

void MainStore::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

void MainStore::MallOpen(bool yes) {
    if (!yes) return;
    // The stores close first, which also sends an open guild hall back to its overview; the mall
    // then opens if its window exists.
    ButtonClose();
    if (MallPanel* mall = MallPanel::instance()) mall->ButtonOpen();
}

} // namespace Devozaz
