#pragma once
// StarStoneManager: the rules of star stones (gems). Which gems the bag holds and in what order,
// the three an automatic fill takes, what a synthesis yields and with what chance, where a
// constellation's slots lie, which slot takes which gem, a slot's state for a hero, and what the
// inlaid gems add. It keeps no gem data: it reads the bag, the heroes and the tables.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/data/AttrDic.h"

namespace Devozaz {

class HeroData;
class ItemData;
class InlayItemView;

struct StarStoneIni {
    enum StoneType : int32_t { ALL = 0, RED = 1, GREEN = 2, BLUE = 3, PURPLE = 4 };

    static constexpr int16_t CM_PROTOCOL_STAR = 11100;
    static constexpr int16_t CM_PROTOCOL_MAKE = 11101;
    static constexpr int16_t SM_ITEM_INFO = 21001;
    static constexpr int16_t SM_PROTOCOL_MAKE_REC = 21101;
    static constexpr int32_t TAB_INLAY = 0;
    static constexpr int32_t TAB_MAKE = 1;
    static constexpr int32_t RENDER_Q_01 = 8100;
    static constexpr int32_t RENDER_Q_02 = 10000;
    static constexpr int32_t UNLOCK_HAVE = 1;
    static constexpr int32_t LOCK = 2;
    static constexpr int32_t UNLOCK_EMPTY = 3;

    // Gems of this level or above are not fused; the highest gem level once Init ran.
    static inline int32_t MAX_STAR_LV = 10;
    // Gems one synthesis takes (constant row 59) once Init ran.
    static inline int32_t MakeStoneCount = 0;
};

class StarStoneManager {
public:
    static constexpr const char* SlotTemplate = "InlayItemView";
    static constexpr int32_t MakeCountRow = 59;
    static constexpr int32_t VariationRow = 60;
    static constexpr int32_t LuckStepRow = 61;
    static constexpr int32_t LuckMaxRow = 62;
    static constexpr int32_t LuckStoneRow = 63;

    using CallBackDelegate = std::function<void(const std::shared_ptr<HeroData>& hero, int32_t _pos, int32_t openLevel, int32_t gemType)>;
    using Gems = std::vector<std::shared_ptr<ItemData>>;

    static StarStoneManager& instance();
    static inline std::unique_ptr<StarStoneManager> _instance;

    int32_t _maxLevel = 0;

    void Init();
    // The highest gemTemplate level, computed once and kept.
    int32_t GetMaxLevel();

    // The bag's own gem stacks of a kind and a level (0: any), by kind up, level down,
    // variation first, score down; equal ones keep their bag order.
    static Gems GetItemAllList(int32_t type, int32_t level);
    // Three single gems of the lowest level below the top that holds three of the window's kind
    // filter; empty when none.
    static Gems GetThreeStone();
    static Gems GetThreeStone(int32_t kind);
    static bool IsVariationStone(int32_t id);
    static int32_t variatStoneCount(const std::vector<int32_t>& ids);
    static float parseChangle(int32_t index);
    // The chance in 1/10000 of the variation gem with the luck stones counted in; stoneCount is
    // the luck stones it takes, addPercent what they add.
    static float GetPercent(int32_t varStoneCount, int32_t stoneLV, int32_t& stoneCount, float& addPercent);
    // The luck stone's template id.
    static int32_t LuckStoneId();

    // Over the gems of the synthesis slots in order (null: an empty slot).
    static bool isFullIcon(const Gems& slots);
    static bool IsAnyStoneLevelMax(const Gems& slots);
    static bool IsAllSameStone(const Gems& slots, bool isCheckIsVar);
    // [normal gem of the next level, its variation].
    static std::vector<int32_t> CreareTemplateList(int32_t _templateId);

    // One slot view per position under con, copied from the slot template go holds as "item0";
    // views beyond the positions are hidden.
    static std::vector<eng::Ref<InlayItemView>> DrawStars(eng::GameObject* go, const std::vector<std::pair<int32_t, int32_t>>& pos,
                                                          eng::GameObject* con);
    static void ConstellIsOpenCallBack(const std::shared_ptr<HeroData>& hero, const CallBackDelegate& Callback);
    static std::vector<int32_t> GetPosByGemType(int32_t _id, int32_t _gemType);
    // LOCK below openLevel; UNLOCK_HAVE with gem a new record of the slot's gem; UNLOCK_EMPTY.
    static int32_t GetStarState(const HeroData& hero, int32_t openLevel, int32_t curPos, std::shared_ptr<ItemData>& gem);
    // The frame sprite of a gem type (0 any, 1 to 4); empty for any other.
    static std::string GetIconByLevel(int32_t lv);
    static AttrDic GetAttrListByHeroList(const HeroData& hero);
    static void AttrAdd(AttrDic* targetAttr, const AttrDic* itemAttr);
    // The gem's attribute lines for the gem list.
    static std::string BuildAttrs(const ItemData& item);
    // The gem's name, then its attribute lines, for a slot's tip; empty for none.
    static std::string buildTips(const std::shared_ptr<ItemData>& item);
    static void RegisterTemplate();
};

} // namespace Devozaz
