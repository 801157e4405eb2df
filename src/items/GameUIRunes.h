#pragma once
// GameUIRunes ("RunesPanel"): the rune altar. Five altars summon one item each (as a rule a rune)
// into a temporary bag of ten slots kept by the server; altar 0 is always lit, a summon at altar
// k may light k+1, three lucky summons at altar 3 light the lamps that open altar 4, and a VIP
// player may pay diamonds to light altar 3. Auto-summon repeats at the highest lit altar until
// the bag is full or the price cannot be paid. From the temporary bag the items are picked up
// into the bag, one slot or all, or decomposed up to the rune tab's quality (GameUIRunesBag.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;
class RewardData;

class GameUIRunes : public StaticWindow<GameUIRunes> {
public:
    static constexpr const char* TemplateName = "RunesPanel";
    static constexpr const char* ShowItemTemplate = "RunesShowItem";
    static constexpr const char* FlyCellTemplate = "RunesFlyCell";
    static constexpr int16_t CM_RUNE_INFO = 17500;
    static constexpr int16_t SM_RUNE_STATUS = 27500;
    static constexpr int16_t CM_RUNE_ALTAR = 17501;
    static constexpr int16_t SM_RUNE_GET = 27501;
    static constexpr int16_t CM_RUNE_LIGHT = 17506;
    static constexpr int16_t CM_RUNE_GET = 17505;
    static constexpr int16_t CM_RUNE_SALE = 17504;
    static constexpr int16_t SM_SUCCESS = 30001;
    static constexpr int16_t SM_ITEM_MESSAGE = 21003;
    static constexpr float FLYTIME = 0.8f;
    static constexpr int32_t runesMaxNum = 10;
    static constexpr const char* BACK = "Icon_b9";
    static constexpr int32_t PriceRow = 178;
    static constexpr int32_t RuneRow = 180;
    static constexpr int32_t AltarCount = 5;
    static constexpr int32_t LampCount = 3;

    std::vector<std::pair<int32_t, int32_t>> stoneList; // slot: (template id, count), 0 = empty
    std::vector<int32_t> moveList;
    std::vector<int32_t> saveAutoClick;
    int32_t callLightCount = 0;
    int32_t finalRed = 0;
    int32_t nowClick = 0;
    int32_t MAXBAG = 0;
    int32_t CHIPID = 0;
    int32_t vipLightCostNum = 0;
    std::string putid;
    bool isAutoCall = false;
    std::vector<std::string> headList;

    eng::Ref<eng::ui::Label> gold, crystalLabel, money, runesChip, autoLabel;
    std::vector<eng::Ref<eng::ui::Button>> callButton;
    std::vector<eng::Ref<eng::ui::Sprite>> callHeadSprite, callPriceSprite;
    std::vector<eng::Ref<eng::ui::Label>> price;
    std::vector<eng::Ref<eng::GameObject>> effectShow, effectClick, effectCall;
    std::vector<eng::Ref<eng::ui::Sprite>> red;
    std::vector<eng::Ref<eng::GameObject>> effectRed;
    eng::Ref<eng::GameObject> m_itemGrid, ShowItem, runesBag, runesBagRed;
    eng::Ref<eng::ui::Texture> texture;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}

    void oneClick(int32_t altar);
    void AutoCallClick();
    void VipCall();
    void ButtonHelp();
    void RunesBag();
    void RunesShop();

    void Init();
    void RefreshRes();
    // Head, price sprite and price of each altar the price row describes.
    void RefreshPrices();
    void RefreshRed(int32_t num);
    void RefreshBag();
    void refreshAttr(eng::GameObject* cell, const ItemData& data);
    bool isFull() const;
    bool CanCall();
    void AutoCall();
    void LightBox(bool b);
    void BuyVipOpen(bool b);
    // Whether altar k's button is enabled.
    bool IsLit(int32_t k) const;
    void Light(int32_t k, bool on);

    void Net27500_CallBack(const eng::Objs& objs);
    void Net27501_CallBack(const eng::Objs& objs);
    void Net30001_CallBack_VipLight(const eng::Objs& objs);

    // Pick-up and decompose (GameUIRunesBag.cpp).
    void putInBag(const std::string& id);
    void ButtonAutoPickUp();
    void AutoDecompose();
    void AutoClick();
    void Net21003_CallBack_GetOne(const eng::Objs& objs);
    void Net21003_CallBack_GetAll(const eng::Objs& objs);
    void Net21003_CallBack_DecomposeAll(const eng::Objs& objs);
    // A refused pick-up: the queue behind it is dropped, so no stale slot is sent later.
    void Net21003_Refused(const eng::Objs& objs);
    // The rune bag's red mark: free runes at capacity or beyond.
    void RefreshBagRed();
    // Free runes (not inlaid) in the bag.
    static int32_t FreeRunes();
    // quality colour + name + "[-]" of a template.
    static std::string ColoredName(const ItemData& item);
    // The temporary bag's cell of a slot 0-9.
    eng::GameObject* Cell(int32_t slot) const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    // Price type and amount of altar k (constant 178), none past the row.
    static std::pair<ResType, int32_t> Price(int32_t k);
    static int32_t PricedAltars();
    void ReadRuneRow();
    void StartFlight(int32_t slot);
    void StopAuto();
    static eng::Routine OneCall(eng::Ref<GameUIRunes> self, int32_t templateId, int32_t num, int32_t move, int32_t altar, bool fast);
    static eng::Routine setBag(eng::Ref<GameUIRunes> self, std::string putid);
    static eng::Routine DecomposeAllAction(eng::Ref<GameUIRunes> self, std::shared_ptr<RewardData> rd, std::vector<int32_t> list);
};

} // namespace Devozaz
