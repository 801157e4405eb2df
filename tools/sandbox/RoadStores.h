#pragma once
// The stores of the road's game server: the four listed stores with their stock, can-buy flags and
// paid refreshes, the three table stores with the purchases made of each entry, and the hero
// shop. It answers a list (16500), a paid refresh (16510), a table store's state (16520), a
// purchase in a listed store (16501) or a table store (16521) and a hero-shop purchase (16511, the
// item result), and refuses with 20000 what the state does not allow (an entry sold out or at its
// cap, an unknown store or entry). The road shop holds it and calls it under its own lock.
//
// Member "stores" of the scenario's "shop" section:
//   {"listed": {"TYPE": {"refreshes": N, "goods": [[item, count, discount, currency, price, can buy], ...]}, ...},
//    "tables": {"CODE": {"goods": [[item, count, cap] of entry 0, ...], "bought": [[entry, bought], ...]}, ...},
//    "hero": {"ROW": [item, count], ...},
//    "firstId": N   (the item id given to the first purchase, counting up)}
// A refresh sells the same goods again, every one of them buyable.
#include <cstdint>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/GameServer.h"

namespace sandbox {

class RoadStores {
public:
    explicit RoadStores(const nlohmann::json& section);

    static constexpr int16_t Requests[] = {16500, 16510, 16520, 16501, 16521, 16511};

    std::vector<Step> Answer(int16_t request, const std::vector<uint8_t>& body);

private:
    struct Good {
        int32_t item = 0, count = 0, discount = 100, currency = 0, price = 0;
        bool canBuy = true;
    };
    struct Listed {
        int32_t refreshes = 0;
        std::vector<Good> goods;
    };
    struct TableStore {
        std::vector<std::vector<int32_t>> goods; // item, count, cap
        std::map<int32_t, int32_t> bought;
    };
    std::vector<uint8_t> List(const Listed& store) const;
    std::vector<Step> Buy(const std::vector<uint8_t>& body);
    std::vector<Step> BuyTable(const std::vector<uint8_t>& body);
    std::vector<Step> BuyHero(const std::vector<uint8_t>& body);
    std::vector<uint8_t> Bought(int32_t item, int32_t count);

    std::map<int32_t, Listed> listed;
    std::map<int32_t, TableStore> tables;
    nlohmann::json hero;
    int32_t nextId = 9550;
};

} // namespace sandbox
