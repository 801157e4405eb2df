#pragma once
// StarStoneManager: what the constellation's slots share: a slot's state for a hero, the frame of
// a gem type, a gem's tooltip, and the slot views of a constellation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class HeroData;
class ItemData;
class InlayItemView;

struct StarStoneIni {
    static constexpr int32_t UNLOCK_HAVE = 1;
    static constexpr int32_t LOCK = 2;
    static constexpr int32_t UNLOCK_EMPTY = 3;
    static constexpr int32_t RENDER_Q_02 = 10000;
};

class StarStoneManager {
public:
    static constexpr const char* SlotTemplate = "InlayItemView";

    // LOCK below openLevel; UNLOCK_HAVE with gem a new record of the slot's gem; UNLOCK_EMPTY.
    static int32_t GetStarState(const HeroData& hero, int32_t openLevel, int32_t curPos, std::shared_ptr<ItemData>& gem);
    // The frame sprite of a gem type (0 any, 1 to 4); empty for any other.
    static std::string GetIconByLevel(int32_t lv);
    // The gem's name in white, then its attribute lines in green.
    static std::string buildTips(const ItemData& item);
    // count slot views under parent, made from the slot template or reused, numbered in order;
    // surplus ones are hidden.
    static std::vector<eng::Ref<InlayItemView>> DrawStars(const eng::Ref<eng::GameObject>& parent, int32_t count);
    static void RegisterTemplate();
};

} // namespace Devozaz
