#pragma once
// GameUIShipInfo: the window of one transport ship; a stand-in until the sea map is built. Its
// data is the ship shown, the target of a ship attack.
#include <memory>

#include "src/data/FeatureRecords.h"

namespace Devozaz {

class GameUIShipInfo {
public:
    static inline std::shared_ptr<ShipData> data;
};

// GameUIMyShip: the player's ships under way, as last received; a stand-in until the sea map is built.
class GameUIMyShip {
public:
    static inline std::vector<std::shared_ptr<ShipData>> dataList;
};

} // namespace Devozaz
