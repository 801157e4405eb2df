#pragma once
// The number of an enumeration member, for any enumeration.
#include <type_traits>

namespace Devozaz {

// The number of an enumeration member, as it stands in tables and messages.
template <class E>
    requires std::is_enum_v<E>
constexpr auto EnumValue(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

} // namespace Devozaz
