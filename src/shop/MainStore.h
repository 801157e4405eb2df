#pragma once
// MainStore: the stores window "StorePanel", seven tabs, each a store in which one currency buys
// items. Four stores are listed by the server (its discounts, sold-out marks and the paid refresh
// of the list); three show fixed table lists of which the server reports only the purchases made.
// Each tab asks for its store's state; a purchase is confirmed in the shared item tips box, tested
// against the currency, sent, and its item and charge are applied when the reply arrives. Other
// windows open it on a tab with ButtonOpen(index).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;
class UIMutiWrapContent;

class MainStore : public UIBase<MainStore> {
public:
    static constexpr const char* WindowName = "StorePanel";
    static constexpr const char* CellName = "StoreCell";
    static constexpr int32_t Tabs = 7;

    enum class ShopType : int32_t {
        SteryShop = 1,
        FarFightShop = 2,
        PvpHonourShop = 3,
        PeakStore = 4,
        MeetShop = 5,
        RunesShop = 6,
        PetShop = 7,
    };
    enum class ActionType : int32_t { GetList = 1, Fresh = 2 };

    struct ShopItem {
        int32_t index = 0;
        int32_t tempId = 0;
        int32_t count = 0;
        int32_t price = 0;
        int32_t realPrice = 0;
        bool isCanBuy = false;
        ResType resourceType = ResType::None;
        std::shared_ptr<ItemData> item;
        int32_t shopLevel = 0;
        int32_t discount = 100;
        int32_t allBuyCount = 0;
        int32_t buyCount = 0;
        void parse();
    };

    static constexpr int16_t CM_PROTOCOL_SEND_SHOP = 16500;
    static constexpr int16_t CM_PROTOCOL_SEND_BUY = 16501;
    static constexpr int16_t CM_PROTOCOL_SEND_FLUSH = 16510;
    static constexpr int16_t CM_MALL_SHOP_INFO = 16520;
    static constexpr int16_t CM_MALL_SHOP_BUY = 16521;
    static constexpr int16_t SM_PROTOCOL_REV_SHOPINFO = 26500;
    static constexpr int16_t SM_PROTOCOL_REV_SHOPITRM = 26501;
    static constexpr int16_t SM_MAIL_SHOP_INFO = 26520;

    eng::Ref<eng::GameObject> m_Root;
    std::vector<eng::Ref<eng::ui::Toggle>> m_ToggleList;
    eng::Ref<eng::GameObject> m_MoneyIcon, m_FreeLabel, m_RefreshLabel;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> m_ItemGrid, m_Temp0, rightSprite;
    int32_t m_SheryShopCount = 0;
    int32_t priceTemplateId = 0;
    int32_t runesChipId = 0, petsoulId = 0;
    ActionType m_actionType = ActionType::GetList;
    ShopType m_shopType = ShopType::SteryShop;
    eng::Ref<UIMutiWrapContent> wrapContent;
    // None while a list request is open.
    std::shared_ptr<std::vector<ShopItem>> shopData;
    int32_t m_Index = 0;
    std::string TemplateName;
    eng::Ref<eng::ui::Button> refreshBtn;
    int32_t sellItemFid = 0;

    // Opens the window on a tab; any other index opens it without choosing one.
    static void ButtonOpen(int32_t index);
    // The tab last asked for; -1 before any opening.
    static inline int32_t lastIndex = -1;
    void ButtonOpen() override { ButtonOpen(0); }
    void ButtonClose() override;
    void ClearData() override;
    void ButtonToggle0(bool on);
    void ButtonToggle1(bool on);
    void ButtonToggle2(bool on);
    void ButtonToggle3(bool on);
    void ButtonToggle4(bool on);
    void ButtonToggle5(bool on);
    void ButtonToggle6(bool on);
    void Init();
    void Refresh();
    void RefreshJudge(const eng::Objs& objs);
    void RefreshButton();
    void StartFresh(int32_t type);
    int32_t GetUsePay(int32_t k) const;
    bool IsCanFresh(int32_t k) const;
    int32_t PriceCount() const;
    void RefreshButtonState();
    void UpdateShopData(int32_t tab);
    void OnWrapUpdated(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex);
    void ButtonBuy();
    void ButtonBuy_CallBack(bool confirmed);
    void CallBack_ShopInfo(const eng::Objs& objs);
    void CallBack_MailShopInfo(const eng::Objs& objs);
    void CallBack_revShopItem(const eng::Objs& objs);
    void CallBack_MailShopItem(const eng::Objs& objs);
    void BuyOpen(bool yes);
    void MallOpen(bool yes);

    // The store of a tab, and whether it is a listed store.
    static ShopType TabShop(int32_t tab);
    static bool IsListed(ShopType type);
    // The table-shop code named to the server: 1 guild, 2 peak arena, 3 runes; 0 for a listed store.
    static int32_t TableCode(ShopType type);
    // The discount tag's number: in English the reduction as a whole percentage, otherwise the
    // tenths paid in their shortest form.
    static std::string DiscountText(int32_t discount, bool english);
    // The member name of a currency, as the coin-loss report names it.
    static std::string ResName(ResType type);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void ChooseTab(int32_t tab);
    void SetToken(int32_t row);
    void ChargeRefresh();
    void ReadTableStore(const std::vector<std::pair<int32_t, int32_t>>& bought);
    void FillListed(eng::GameObject* cell, const ShopItem& entry);
    void FillTable(eng::GameObject* cell, const ShopItem& entry);
    void ShowList(int32_t n, bool selfReset);
    ShopItem* Held(int32_t index);
    eng::GameObject* CellOf(int32_t index) const;
    void TakePrice(const ShopItem& entry, bool tableStore);
    void ReportLoss(const ShopItem& entry) const;
    int32_t GuildShopLevel() const;
};

} // namespace Devozaz
