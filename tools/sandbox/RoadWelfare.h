#pragma once
// The welfare rewards of the road's game server: the daily sign-in, the login days, the online
// gift's steps, the meal, the growth fund, the month and year cards and the wish pool. It answers
// the welfare state (16000), a claim (16001, also the first recharge's kind 10), the fund's state,
// purchase and level claims (16010, 16011, 16012), a card's daily reward (17220) and the wish
// pool's state, wishes and collection (16700, 16701, 16702), and refuses with 20000 what the
// state does not allow. The road shop holds it, calls it under its own lock and writes its card
// states into the VIP data reply.
//
// Member "welfare" of the scenario's "shop" section:
//   {"daily": [day, claimed], "login": [day, claimed, days], "online": [step, steps, wait seconds],
//    "meal": taken (0 or 1), "awards": {"KIND": DROP or [DROP, ...], ...}   (what each claim kind gives),
//    "fund": {"bought": 0 or 1, "rows": [[level, diamonds], ...], "claimed": [level, ...]},
//    "cards": [month status, month days, year status], "cardAward": DROP,
//    "wish": {"tokens": N, "pool": [[item, amount], ...], "bonus": N, "collectable": 0 or 1,
//             "collectAfter": N (the winnings become collectable after N wishes, 1 when absent)}}
// with the statuses of the cards 0 not owned, 1 owned and not claimed today, 2 claimed.
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/GameServer.h"

namespace sandbox {

class RoadWelfare {
public:
    explicit RoadWelfare(const nlohmann::json& section);

    static constexpr int16_t Requests[] = {16000, 16001, 16010, 16011, 16012, 17220, 16700, 16701, 16702};

    std::vector<Step> Answer(int16_t request, const std::vector<uint8_t>& body);
    // The card states of the VIP data reply: month status, its days, year status.
    void Cards(std::vector<uint8_t>& b) const;

private:
    std::vector<Step> Claim(uint8_t kind);
    std::vector<Step> FundClaim(const std::vector<uint8_t>& body);
    std::vector<Step> CardClaim(uint8_t card);
    std::vector<Step> Wish(uint8_t slot);
    std::vector<Step> Collect();
    std::vector<uint8_t> State() const;
    std::vector<uint8_t> Fund() const;
    std::vector<uint8_t> Pool() const;

    int32_t day = 1, loginDay = 1, loginDays = 7, step = 1, steps = 3, wait = 30;
    bool dayClaimed = false, loginClaimed = false, mealTaken = false;
    nlohmann::json awards, cardAward;
    bool bought = false;
    std::vector<std::pair<int32_t, int32_t>> fundRows;
    std::vector<int32_t> fundClaimed;
    int32_t monthStatus = 0, monthDays = 0, yearStatus = 0;
    int32_t tokens = 0, bonus = 0, collectAfter = 1;
    bool collectable = false;
    std::vector<std::pair<int32_t, int32_t>> pool, winnings;
};

} // namespace sandbox
