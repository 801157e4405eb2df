#include "src/items/MagicBoxManager.h"

#include "src/data/TableRead.h"

namespace Devozaz {

int32_t MagicBoxManager::CanWatchVipLevel() {
    if (!cached) {
        std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, 81, "value", true);
        std::optional<int32_t> level;
        if (v) level = TableRead::TryInt(TableRead::Split(*v, ',').front());
        cached = level.value_or(0);
    }
    return *cached;
}

} // namespace Devozaz
