#pragma once
// The summon boxes: a stand-in until the items are built. It keeps each kind's draw state from
// the login's lottery state reply and sets the main screen's summon dot from it.
#include <cstdint>
#include <map>

#include "engine/core/Handler.h"
#include "src/app/TimeManager.h"

namespace Devozaz {

enum class StoneBoxType : int32_t {
    None = 0,
    StoneOne = 1, // one draw paid with draw items
    MoneyOne = 2, // one draw paid with diamonds
    MoneyTen = 3,
    StoneTen = 4,
};

// One kind's draw state.
struct StoneBoxData {
    StoneBoxType id = StoneBoxType::None;
    int32_t freeNum = 0;      // free draws still available
    DateTime nextFreeTime{};  // server time of the next free draw
    int32_t buyNum = 0;       // draws made so far
};

class GameUIStoneBox {
public:
    static constexpr int16_t CM_LOTTERY_INFO = 14100;
    static constexpr int16_t SM_LOTTERY_INFO = 24100;

    // Asks for the draw state (14100, reply 24100).
    static void GetInfo();
    // The draw state: the luck counter and one entry per kind.
    static void Net24100_CallBack(const eng::Objs& objs);
    // Shows the main screen's summon dot exactly when some kind has a free draw that is due.
    static void RefreshMainRed();
    static void ButtonOpen();

    static inline std::map<StoneBoxType, StoneBoxData> saveData;
};

} // namespace Devozaz
