#include "src/config/XmlType.h"

namespace Devozaz {

std::optional<XmlType> XmlTypeFromName(std::string_view name) {
    // Ninety short names: a linear scan over the table beats building an index.
    for (size_t i = 0; i < kXmlTypeNames.size(); ++i) {
        if (kXmlTypeNames[i] == name) {
            return static_cast<XmlType>(i);
        }
    }
    return std::nullopt;
}

} // namespace Devozaz
