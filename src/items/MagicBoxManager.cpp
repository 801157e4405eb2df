/*
 * Reads the three settings from one constant row when a getter first needs them, and answers from
 * memory afterwards.
 */
#include "src/items/MagicBoxManager.h"

#include <vector>

#include "src/data/TableRead.h"

namespace Devozaz {

MagicBoxManager& MagicBoxManager::instance() {
    if (!_instance) _instance = std::make_unique<MagicBoxManager>();
    return *_instance;
}

void MagicBoxManager::Read() {
    const std::vector<int32_t> v = TableRead::ConstantList(81);
    // A short row gives 0 for what it lacks: {5, 8} yields levels 5 and 8 and price 0.
    auto at = [&v](size_t i) { return i < v.size() ? v[i] : 0; };
    _canWatchVipLevel = at(0);
    _canUseLevel = at(1);
    _useMoney = at(2);
    moneyRead = true;
}

int32_t MagicBoxManager::CanWatchVipLevel() {
    MagicBoxManager& m = instance();
    // -1 marks a level not read yet; one Read fills both levels and the price.
    if (m._canWatchVipLevel < 0) m.Read();
    return m._canWatchVipLevel;
}

int32_t MagicBoxManager::CanUseVipLevel() {
    MagicBoxManager& m = instance();
    if (m._canUseLevel < 0) m.Read();
    return m._canUseLevel;
}

int32_t MagicBoxManager::UseMoney() {
    if (!moneyRead) instance().Read();
    return _useMoney;
}

} // namespace Devozaz
