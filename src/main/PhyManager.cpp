/*
 * Looks up phy and energy amounts, limits and purchase prices in the configuration tables at each
 * call, without caching them. Fields parses a constant row, First takes its leading number, and
 * PayMoney treats the numbers after it as a price ladder from which GetTime picks.
 */
#include "src/main/PhyManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

constexpr int32_t RowEnergy = 39;
constexpr int32_t RowPhy = 40;
constexpr int32_t RowMaxPhy = 22;
constexpr int32_t RowMaxEnergy = 28;

// The fields of a constant row's value split at ",", each as an integer; a field that is not a
// number ends the list there, logged.
std::vector<int32_t> Fields(int32_t row) {
    std::vector<int32_t> out;
    std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, row, "value");
    if (!value) return out;
    // "50, 20,40" gives 50, 20 and 40, while "50,x,40" gives only 50.
    for (const std::string& piece : eng::Split(*value, ',')) {
        std::optional<int32_t> n = eng::ParseInt(eng::Trim(piece));
        if (!n) {
            eng::Log::Error("constant row " + std::to_string(row) + " holds \"" + std::string(*value) +
                            "\": not a list of numbers");
            break;
        }
        out.push_back(*n);
    }
    return out;
}

int32_t First(int32_t row) {
    std::vector<int32_t> f = Fields(row);
    // A missing row and a row starting with 0 both return 0.
    return f.empty() ? 0 : f.front();
}

} // namespace

PhyManager& PhyManager::instance() {
    static PhyManager book;
    return book;
}

int32_t PhyManager::PhyValue() { return First(RowPhy); }
int32_t PhyManager::EnergyValue() { return First(RowEnergy); }
int32_t PhyManager::MaxPhy() { return First(RowMaxPhy); }
int32_t PhyManager::MaxEnergy() { return First(RowMaxEnergy); }

int32_t PhyManager::VipCount(int32_t type) {
    // Without player data the row of VIP 0 is read; a missing or unreadable count becomes 0.
    const int32_t vip = NetData::playerData ? NetData::playerData->vip : 0;
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::vipTemplate, vip, type == 1 ? "phy" : "enery");
    std::optional<int32_t> n = v ? eng::ParseInt(*v) : std::nullopt;
    return n ? *n : 0;
}

std::optional<int32_t> PhyManager::PayMoney(int32_t type, int32_t time) {
    const int32_t row = type == 1 ? RowPhy : RowEnergy;
    std::vector<int32_t> ladder = Fields(row);
    // The first field is the amount, not a price, so a usable row needs at least two. The empty
    // result keeps "no purchase" distinct from a price of 0.
    if (ladder.size() < 2) {
        eng::Log::Error("constant row " + std::to_string(row) + " names no price: no purchase");
        return std::nullopt;
    }
    // With "120,50,100" the ladder is 50, 100: purchase 1 costs 50, purchase 2 costs 100, and so
    // does every later one.
    ladder.erase(ladder.begin());
    return GetTime(time, ladder);
}

int32_t PhyManager::GetTime(int32_t time, const std::vector<int32_t>& _arr) {
    if (_arr.empty()) return 0;
    if (time > static_cast<int32_t>(_arr.size())) return _arr.back();
    // time counts from 1; anything lower returns 0 before it can become a negative index.
    if (time < 1) return 0;
    return _arr[static_cast<size_t>(time - 1)];
}

} // namespace Devozaz
