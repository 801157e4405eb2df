#pragma once
// ComposeData: one entry of the smelting shop (a row of smeltShopTemplate).
#include <cstdint>

namespace Devozaz {

struct ComposeData {
    int32_t id = 0;       // row id
    int32_t tempID = 0;   // item sold
    int32_t num = 0;      // items per unit
    int32_t lv = 0;       // smelting level needed
    int32_t pay = 0;      // price of a unit in the smelting currency
    int32_t buyCount = 0; // purchases left
};

} // namespace Devozaz
