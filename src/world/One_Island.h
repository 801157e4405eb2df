#pragma once
// One_Island: a city cell of the sea map; a stand-in until the sea map is built.
#include <cstdint>

namespace Devozaz {

class One_Island {
public:
    // Enters the city of the cell.
    static void ButtonClick(int32_t islandId);
};

} // namespace Devozaz
