#pragma once
// MainHeroShop ("HeroShopPanel"): the hero shop, the goods of heroShopTemplate that the server's
// open day offers, paid with token items of the bag and sorted into pages. A purchase is chosen in
// the multi-buy box priced in its token, sent as 16511 and answered by the item result; the tokens
// are taken when the result arrives. The page last chosen survives closing.
#include <cstdint>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class MainHeroShop : public StaticWindow<MainHeroShop> {
public:
    static constexpr const char* TemplateName = "HeroShopPanel";
    static constexpr const char* CellName = "HeroShopCell";
    // The tokens counted in the title: red, yellow, purple.
    static constexpr int32_t RedToken = 223081, YellowToken = 223080, PurpleToken = 223079;

    struct HeroShopItem {
        int32_t id = 0;
        int32_t rid = 0;
        int32_t price = 0;
        int32_t resourceId = 0;
        bool iShow = false;
        int32_t page = 0;
        int32_t num = 0;
    };

    eng::Ref<eng::GameObject> headPrefab, mGrid;
    std::vector<HeroShopItem> mHeroShopItemList;
    std::vector<eng::Ref<eng::GameObject>> oneItemList;
    int32_t nowCountry = 1;
    HeroShopItem nowHeroItem;
    int32_t buyCount = 0;
    eng::Ref<eng::ui::Label> tittleRed, tittleYel, tittlePur;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    void SetTittle();
    void InitShopList();
    void SetItem();
    void ChangeToggle(eng::ui::Toggle* toggle);
    void ClickGetBtn(eng::GameObject* cell);
    void ClickGetBack(bool buy, int32_t count);
    void BuySuccess(const eng::Objs& objs);
    void DownBack(const std::any&) {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Devozaz
