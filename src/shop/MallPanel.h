#pragma once
// MallPanel: the diamond mall "MallPanel": a hot-sale page and a limited-sale page with a
// countdown, each good an item bundle priced in one currency and sold by the server. The window
// checks the currency before it asks, charges the price when the item result arrives and asks for
// the page again; a shortage offers the recharge page.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ResType.h"

namespace Devozaz {

class MallPanel : public UIBase<MallPanel> {
public:
    static constexpr const char* TemplateName = "MallPanel";
    static constexpr const char* BACKGIRL = "Icon_n101";
    static constexpr int16_t CM_MALL_INFO = 18200;
    static constexpr int16_t CM_MALL_FLUSH = 18201;
    static constexpr int16_t CM_MALL_BUY = 18202;
    static constexpr int16_t SM_MALL_INFO = 28200;
    static constexpr int16_t SM_MALL_FLUSH = 28201;

    struct MallItem {
        int32_t fid = 0;
        int32_t rid = 0;
        int32_t price = 0;
        ResType type = ResType::None;
        int32_t num = 0;
        bool isLimit = false;
        int32_t count = 0;
        int32_t limit = 0;
    };

    eng::Ref<eng::GameObject> hotSellRoot, limitRoot, fashionRoot, back;
    int32_t buyCount = 0;
    std::map<int32_t, MallItem> sellItems;
    // The limited sale's end in server epoch seconds, so that a sale across midnight ends on time.
    int32_t lastTimeNum = 0;
    int32_t sellItemFid = 0;
    eng::Ref<eng::ui::Label> lastTimeLabel, moneyLabel, goldLabel;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void InitUI();
    void ChangeToggle();
    void GetMallInfo();
    void GetLimitInfo();
    void RefreshMall(const eng::Objs& objs);
    void RefreshLimit(const eng::Objs& objs);
    void AddHot(int32_t index, int32_t fid, int32_t rid, int32_t count, ResType currency, int32_t price, int32_t limit);
    void AddLimit(int32_t index, int32_t fid, int32_t rid, int32_t count, ResType currency, int32_t full, int32_t price,
                  int32_t limit, int32_t left);
    void AddStar(int32_t, int32_t, int32_t, int32_t, ResType, int32_t, int32_t, int32_t) {}
    void TimeFlow(const eng::Objs& objs);
    void BuyItem();
    void BuyItem_CallBack(bool buy, int32_t count);
    void BuySuccess(const eng::Objs& objs);
    void BuyOpen(bool yes);
    void OpenPay();
    void RefreshMoney();
    void CallBack_UpdateRes(const eng::Objs& objs);

    // The limited cell's discount: in English the reduction as a whole percentage, otherwise the
    // price in tenths of the full price in its shortest form.
    static std::string DiscountText(int32_t current, int32_t full, bool english);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether a limited good may still be bought; tips why not.
    static bool LimitOk(const MallItem& item);
};

} // namespace Devozaz
