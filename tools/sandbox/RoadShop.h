#pragma once
// The VIP state and the mall of the road's game server: it keeps the VIP experience and level, the
// level gifts taken, the products bought and the mall's stock, answers the VIP data request (17200),
// the recharge events' requests (RoadRecharge), a level gift (17201) and
// the mall's pages and purchases (18200, 18201, 18202) from them, and completes a payment the
// account SDK server reports (Complete): the pay-success push with the product's goods (27300),
// then the payment statistics (27213), the experience raised by the product's "money". A request
// the state does not allow is refused with 20000 naming the awaited reply. An id the scenario
// answers itself stays the scenario's.
//
// Section "shop" of the scenario:
//   {"vip": N, "exp": N, "taken": [level, ...], "bought": [product, ...],
//    "levels": [money of level 0, money of level 1, ...]   (the experience that reaches the next level)
//    "products": {"ROW": {"money": N, "price": "0.99", "currency": "USD", "drop": DROP}, ...},
//    "gifts": {"LEVEL": DROP, ...},
//    "hot": [[fid, item, count, currency, price, hot, limit], ...],
//    "limited": {"seconds": N, "goods": [[fid, item, count, currency, full, price, limit, left], ...]},
//    "recharge": {...}   (the recharge events, RoadRecharge.h),
//    "welfare": {...}    (the welfare rewards and the cards' states, RoadWelfare.h),
//    "stores": {...}     (the stores and the hero shop, RoadStores.h)}
// where DROP is {"res": [[type, amount], ...], "items": [[id, item, count], ...]}.
#include "tools/sandbox/GameServer.h"
#include "tools/sandbox/RoadRecharge.h"
#include "tools/sandbox/RoadStores.h"
#include "tools/sandbox/RoadWatcher.h"
#include "tools/sandbox/RoadWelfare.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sandbox {

// The small pieces of the shop's bodies, shared by its answerers.
namespace ShopBytes {
std::vector<int32_t> Ints(const nlohmann::json& o, const char* key);
// A list of integer rows of the given width; rows of another width are left out.
std::vector<std::vector<int32_t>> Rows(const nlohmann::json& o, const char* key, size_t width);
// One drop block: resources, items, no heroes.
void Drop(std::vector<uint8_t>& b, const nlohmann::json& drop);
// The item result of one award.
std::vector<uint8_t> Award(const nlohmann::json& drop);
} // namespace ShopBytes

class RoadShop {
public:
    RoadShop(GameServer& game, const nlohmann::json& section, const GameScenario& scenario);
    RoadShop(const RoadShop&) = delete;
    RoadShop& operator=(const RoadShop&) = delete;

    void Start() { watcher.Start(); }
    void Stop() { watcher.Stop(); }

    // A completed order, named by its callback text "<server id>t<player id>t<row>".
    void Complete(const std::string& extra);

    // The VIP data reply as the state now stands.
    std::vector<uint8_t> VipBody() const;
    int32_t Vip() const;
    int32_t Exp() const;

private:
    struct Good {
        int32_t fid = 0, item = 0, count = 0, currency = 0, full = 0, price = 0, limit = 0, left = 0;
        bool hot = false;
    };
    void Handle(const ReceivedFrame& frame);
    void Gift(const std::vector<uint8_t>& body);
    void Buy(const std::vector<uint8_t>& body);
    std::vector<uint8_t> HotBody() const;
    std::vector<uint8_t> LimitBody() const;
    void Level();

    GameServer& game;
    std::vector<int16_t> answered; // request ids the scenario answers itself
    int32_t vip = 0, exp = 0;
    std::vector<int32_t> taken, bought, levels;
    nlohmann::json products, gifts;
    std::vector<Good> hot, limited;
    int32_t limitedEnd = 0;
    RoadRecharge recharge;
    RoadWelfare welfare;
    RoadStores stores;

    mutable std::mutex mutex;
    RoadWatcher watcher; // last: it stops before the state it reads goes
};

} // namespace sandbox
