#pragma once
// A hero's class and country.
// Their numbers are part of the protocol and of the table format: they never change. src/net/Enums.h
// gathers every wire enumeration.
#include <cstdint>

namespace Devozaz {

// Hero class.
enum class OCType : int32_t {
    None = 0,
    ZhanShi = 1,
    QiShi = 2,
    FaShi = 3,
    SheShou = 4,
    MuShi = 5,
};

// One byte in messages.
enum class CountryType : int32_t {
    None = 0,
    Wei = 1,
    Shu = 2,
    Wu = 3,
    Qun = 4,
};

} // namespace Devozaz
