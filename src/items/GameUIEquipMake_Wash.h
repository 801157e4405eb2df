#pragma once
// The workshop's wash tab: the piece's wash attributes with their current and highest values, the
// values the server offers after a wash (11020, reply 21020) beside them, and the keep (11021,
// acknowledged by 30001). Three wash types of their own costs; a wash count of one, five or ten
// chosen on the chooser panel by VIP level.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/net/AttributeType.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class ItemData;
class One_Item;
class ReceiveParse;

class GameUIEquipMake_ChooseWash : public eng::Component {
public:
    int32_t washIndex = 0; // 0 one wash, 1 five, 2 ten
    eng::Ref<eng::ui::Label> oneLabel, fiveLabel, tenLabel;
    eng::Ref<eng::GameObject> gou0, gou1, gou2;

    void Init();
    void ButtonOne() { Choose(0); }
    void ButtonFive() { Choose(1); }
    void ButtonTen() { Choose(2); }
    void ButtonExit();
    void SetGou();
    // 1, 5 or 10 for washIndex 0, 1 or 2.
    int32_t Count() const;
    // The VIP level each choice needs (constant 137), 0 where the row says nothing.
    static int32_t VipNeeded(int32_t index);

private:
    void Choose(int32_t index);
};

class GameUIEquipMake_Wash : public eng::Component {
public:
    static constexpr int16_t CM_EQUIP_WASH = 11020;  // [i32 piece][u8 wash type 1-3][u8 washIndex + 1]
    static constexpr int16_t SM_EQUIP_WASH = 21020;  // [u8 k][k x i32 offered value]
    static constexpr int16_t CM_WASH_KEEP = 11021;   // [i32 piece][u8 1]
    static constexpr int16_t SM_SUCCESS = 30001;
    static constexpr int32_t CostRow = 136, VipRow = 137;

    eng::Ref<GameUIEquipMake_ChooseWash> chooseWash;
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> itemAttr;
    eng::Ref<eng::ui::Sprite> iconSprite;
    eng::Ref<eng::ui::Label> iconNum;
    eng::Ref<eng::ui::Label> washTime;
    eng::Ref<eng::ui::Sprite> pay0Sprite0;
    eng::Ref<eng::ui::Label> pay0Label0;
    eng::Ref<eng::ui::Sprite> pay1Sprite0;
    eng::Ref<eng::ui::Label> pay1Label0, pay1Label1;
    eng::Ref<eng::ui::Sprite> pay2Sprite0;
    eng::Ref<eng::ui::Label> pay2Label0, pay2Label1;
    std::array<eng::Ref<eng::ui::Toggle>, 3> toggle;
    eng::Ref<eng::GameObject> buttonGrid;
    eng::Ref<eng::GameObject> buttonWash, buttonOk;
    eng::Ref<eng::GameObject> buttonUp;
    eng::Ref<eng::ui::Label> lvLabel;
    std::shared_ptr<ItemData> item;
    std::vector<int32_t> addValueList;

    void Init(std::shared_ptr<ItemData> item);
    void Refresh();
    void ButtonChooseWash();
    void ButtonGet();
    void ButtonOk();
    void BuyOpen(bool b);
    void Net21020_CallBack(const eng::Objs& objs);
    void Net30001_CallBack(const eng::Objs& objs);
    // The workshop's opening: one wash, the first choice ticked, the first wash type on.
    void ResetChoice();

    static int32_t GetWashTypeValue(QualityType quality, AttributeType type);
    // Stones, gold and diamonds of one wash of quality and wash type t (0..2); zeros outside the row.
    static std::array<int32_t, 3> Cost(QualityType quality, int32_t t);
    // The stone item of the wash (constant 136 position 0), 0 without the row.
    static int32_t StoneTemplate();
    // The offered values of 21020: k values read to the end, the first count of them kept (a
    // server's longer list never reaches past the piece's attributes). None when the body is cut.
    static std::optional<std::vector<int32_t>> ReadOffer(ReceiveParse& rp, size_t count);

protected:
    void Start() override;

private:
    // The index of the first wash-type toggle that is on, 0 when none is.
    int32_t WashType() const;
    bool FillRows();
    void FillButtons(bool decrease);
    void FillCosts();
    int32_t sentType = 0, sentCount = 1;
};

} // namespace Devozaz
