#pragma once
// Equality comparers for maps keyed by the game's enumerations. Each is stateless and serves as both
// the hasher and the key equality of an unordered map:
//   std::unordered_map<AttributeType, float, AttributeTypeComparer, AttributeTypeComparer>
// Keys compare by number, so a value outside the enumeration's members is still a valid key, and
// the hash of a key is its number.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Devozaz {

template <class Tag>
struct EnumKeyComparer {
    template <class E>
        requires std::is_enum_v<E>
    bool Equals(E x, E y) const {
        return static_cast<std::underlying_type_t<E>>(x) == static_cast<std::underlying_type_t<E>>(y);
    }

    template <class E>
        requires std::is_enum_v<E>
    int32_t GetHashCode(E key) const {
        return static_cast<int32_t>(static_cast<std::underlying_type_t<E>>(key));
    }

    template <class E>
        requires std::is_enum_v<E>
    size_t operator()(E key) const {
        return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(key)));
    }

    template <class E>
        requires std::is_enum_v<E>
    bool operator()(E x, E y) const {
        return Equals(x, y);
    }
};

// One name per kind of map, so a map's declaration says which enumeration keys it.
struct XmlTypeComparer : EnumKeyComparer<XmlTypeComparer> {};
struct AttributeTypeComparer : EnumKeyComparer<AttributeTypeComparer> {};
struct ResTypeComparer : EnumKeyComparer<ResTypeComparer> {};
struct EquipPartComparer : EnumKeyComparer<EquipPartComparer> {};
struct QualityTypeComparer : EnumKeyComparer<QualityTypeComparer> {};
struct StoneBoxTypeComparer : EnumKeyComparer<StoneBoxTypeComparer> {};
struct GuideTypeComparer : EnumKeyComparer<GuideTypeComparer> {};

} // namespace Devozaz
