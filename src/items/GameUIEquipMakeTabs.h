#pragma once
// The workshop's four tab panels. Each gets Init(piece) from the frame whenever it becomes the shown
// tab, the chosen piece changes while it is shown, and at every opening. Strengthen raises the
// piece's level by one or up to ten (11004, reply 21004); star-up raises its star (11009, reply
// 21008); the wash and rune tabs have headers of their own.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/items/GameUIEquipMake_Runes.h"
#include "src/items/GameUIEquipMake_Wash.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ItemData;
class One_Item;
class ReceiveParse;

// Reply 21004, the strengthen result of both the tab's 11004 and the hero screen's 11006: the level
// entries, the bonus levels and the resources spent.
struct StrengthReply {
    std::vector<std::pair<int32_t, int32_t>> levels; // piece instance id, new strengthen level
    int16_t bonus = 0;
    std::vector<std::pair<ResType, int32_t>> spent;
};

class GameUIEquipMake_Strength : public eng::Component {
public:
    static constexpr int16_t CM_EQUIP_STRENGTH = 11004; // [i32 piece][u8 1 for ten levels]
    static constexpr int16_t SM_EQUIP_STRENGTH = 21004;
    static constexpr float FightUpDelay = 0.5f;

    eng::Ref<One_Item> oldItem;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> arr;
    eng::Ref<eng::ui::Label> newStrength;
    eng::Ref<eng::ui::Label> fight;
    std::array<eng::Ref<eng::ui::Label>, 2> oldAttr;
    eng::Ref<eng::ui::Label> pay, payStone, payAshy;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<eng::GameObject> rootPay, rootMax;
    std::shared_ptr<ItemData> item;
    eng::Ref<eng::ui::Label> lvLabel;

    void Init(std::shared_ptr<ItemData> item);
    void Refresh();
    // Both strengthen buttons: the one named "ButtonStrengthTen" asks for ten levels.
    void ButtonStrength(eng::GameObject* button);
    void Net21004_CallBack(const eng::Objs& objs);
    void ShowFightUp();
    // The whole reply, read before anything is applied; none (logged) when it does not read.
    static std::optional<StrengthReply> ReadReply(ReceiveParse& rp);

private:
    void FillCosts();
};

class GameUIEquipMake_StarUp : public eng::Component {
public:
    eng::Ref<One_Item> oneItem;
    eng::Ref<eng::GameObject> starUpTable;
    eng::Ref<eng::ui::Label> curLvLabel, nextLvLabel;
    eng::Ref<eng::GameObject> attrGrid;
    eng::Ref<eng::GameObject> starDescTabel;
    eng::Ref<eng::ui::Label> cheepCountLabel, cailiaoCountLabel;
    eng::Ref<eng::ui::Label> needLvLabel;
    eng::Ref<eng::GameObject> starUpBtn;
    eng::Ref<One_Item> costItemSprite, costCailSprite;
    std::shared_ptr<ItemData> item;
    eng::Ref<eng::GameObject> effect;
    int32_t starCostId = 0, starCostNeedCount = 0;
    int32_t starCailiaoItemId = 0, starCailiaoNeedCount = 0;

    // A null piece is ignored: the tab neither shows itself nor changes.
    void Init(std::shared_ptr<ItemData> item);
    void Refresh();
    void OnClickStarUp();
    void OnEquipStarUpCallBack(const eng::Objs& objs);
    eng::Routine WaitRefreshTable();

    // "[00FF00]owned[-]/needed", red when short; an item the bag lacks counts 0.
    static std::string CountText(int32_t rid, int32_t need);

private:
    void FillAttributes(int32_t key, int32_t star, int32_t next);
    void FillDescriptions(const std::string& desc, int32_t star);
};

} // namespace Devozaz
