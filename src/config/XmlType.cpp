#include "src/config/XmlType.h"

#include <array>
#include <cstdint>

namespace Devozaz {

namespace {

// The names, hashed into a table of twice their count and more: every stored table asks once, and
// a scan compared the name with most of the ninety before finding it.
constexpr size_t kNameSlots = 256;
static_assert(kNameSlots >= 2 * kXmlTypeCount && kXmlTypeCount < 255);

constexpr size_t NameSlot(std::string_view name) {
    uint32_t h = static_cast<uint32_t>(name.size());
    for (char c : name) {
        h = h * 31 + static_cast<uint8_t>(c);
    }
    return (h ^ (h >> 11)) & (kNameSlots - 1);
}

// Kind + 1 by slot, 0 for a free slot; collisions go to the next slot.
constexpr std::array<uint8_t, kNameSlots> kNameIndex = [] {
    std::array<uint8_t, kNameSlots> index{};
    for (size_t i = 0; i < kXmlTypeNames.size(); ++i) {
        size_t s = NameSlot(kXmlTypeNames[i]);
        while (index[s] != 0) {
            s = (s + 1) & (kNameSlots - 1);
        }
        index[s] = static_cast<uint8_t>(i + 1);
    }
    return index;
}();

} // namespace

std::optional<XmlType> XmlTypeFromName(std::string_view name) {
    for (size_t s = NameSlot(name); kNameIndex[s] != 0; s = (s + 1) & (kNameSlots - 1)) {
        if (kXmlTypeNames[kNameIndex[s] - 1] == name) {
            return static_cast<XmlType>(kNameIndex[s] - 1);
        }
    }
    return std::nullopt;
}

} // namespace Devozaz
