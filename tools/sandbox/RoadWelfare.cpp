/*
 * Keeps the welfare state and turns each known request into one reply. State, Fund and Pool only
 * describe that state, while the claim methods test it, change it and then build the award from
 * the scenario's values. A refusal names the reply the request would otherwise have had. Wishes
 * and collection work together: a wish adds to the winnings, and a collection hands them out and
 * empties them.
 */
#include "tools/sandbox/RoadWelfare.h"

#include <algorithm>
#include <string>

#include "tools/sandbox/RoadShop.h"
#include "tools/sandbox/RoadWatcher.h"

namespace sandbox {
namespace {

constexpr int16_t StateReply = 26000, Reward = 26001, FundState = 26010, Bought = 30001, ItemResult = 21003, PoolState = 26700,
                  WishResult = 26701;

std::vector<int32_t> At(const nlohmann::json& o, const char* key) { return ShopBytes::Ints(o, key); }

// Lets the scenario shorten its lists, since a missing place takes the fallback. A "login" of [3]
// means day 3, not claimed, of 7 days.
int32_t Pick(const std::vector<int32_t>& v, size_t i, int32_t fallback) { return i < v.size() ? v[i] : fallback; }

std::vector<std::pair<int32_t, int32_t>> Pairs(const nlohmann::json& o, const char* key) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& r : ShopBytes::Rows(o, key, 2)) out.emplace_back(r[0], r[1]);
    return out;
}

nlohmann::json Member(const nlohmann::json& o, const char* key) {
    return o.is_object() && o.contains(key) && o[key].is_object() ? o[key] : nlohmann::json::object();
}

// One drop block of items, as the wish pool's winnings and its collection carry them.
nlohmann::json Items(const std::vector<std::pair<int32_t, int32_t>>& items) {
    nlohmann::json list = nlohmann::json::array();
    // The entries have the same three places as the hero shop's drop, which puts an item id first;
    // the winnings carry 0 there.
    for (const auto& [item, amount] : items) list.push_back({0, item, amount});
    return {{"items", list}};
}

} // namespace

RoadWelfare::RoadWelfare(const nlohmann::json& s) {
    // A section that is not an object counts as an empty one, so every field gets its fallback.
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    const std::vector<int32_t> daily = At(section, "daily"), login = At(section, "login"), online = At(section, "online");
    day = Pick(daily, 0, 1), dayClaimed = Pick(daily, 1, 0) == 1;
    loginDay = Pick(login, 0, 1), loginClaimed = Pick(login, 1, 0) == 1, loginDays = Pick(login, 2, 7);
    step = Pick(online, 0, 1), steps = Pick(online, 1, 3), wait = Pick(online, 2, 30);
    mealTaken = RoadWatcher::IntOf(section, "meal") == 1;
    awards = Member(section, "awards");
    const nlohmann::json fund = Member(section, "fund");
    bought = RoadWatcher::IntOf(fund, "bought") == 1;
    fundRows = Pairs(fund, "rows");
    fundClaimed = At(fund, "claimed");
    const std::vector<int32_t> cards = At(section, "cards");
    monthStatus = Pick(cards, 0, 0), monthDays = Pick(cards, 1, 0), yearStatus = Pick(cards, 2, 0);
    cardAward = Member(section, "cardAward");
    const nlohmann::json wish = Member(section, "wish");
    tokens = RoadWatcher::IntOf(wish, "tokens");
    bonus = RoadWatcher::IntOf(wish, "bonus");
    collectable = RoadWatcher::IntOf(wish, "collectable") == 1;
    collectAfter = RoadWatcher::IntOf(wish, "collectAfter", 1);
    pool = Pairs(wish, "pool");
}

// Appends to a body the caller has begun. CardClaim writes the same fields, so a card claimed
// today shows as 2 from the next call on.
void RoadWelfare::Cards(std::vector<uint8_t>& b) const {
    b.push_back(static_cast<uint8_t>(monthStatus));
    FrameBytes::Short(b, static_cast<int16_t>(monthDays));
    b.push_back(static_cast<uint8_t>(yearStatus));
}

// The first byte is the number of blocks that follow. Each block starts with its kind and a flag,
// and a block that is over ends there, so a reader has to test the flag to find where the next
// block begins.
std::vector<uint8_t> RoadWelfare::State() const {
    std::vector<uint8_t> b{4};
    auto days = [&b](uint8_t kind, int32_t at, bool claimed, bool over) {
        b.push_back(kind);
        b.push_back(over ? 1 : 0);
        if (over) return;
        b.push_back(static_cast<uint8_t>(at));
        b.push_back(claimed ? 1 : 0);
    };
    days(1, day, dayClaimed, false);
    b.push_back(2);
    b.push_back(step > steps ? 1 : 0);
    // With 3 steps, step 4 means that all gifts are taken, and neither step nor wait is sent. The
    // wait is kept in seconds and sent in milliseconds: 30 becomes 30000.
    if (step <= steps) {
        b.push_back(static_cast<uint8_t>(step));
        FrameBytes::Int(b, wait * 1000);
    }
    // Reaching the last day is not enough to end the block: day 7 of 7 is still sent while it is
    // unclaimed.
    days(3, loginDay, loginClaimed, loginDay >= loginDays && loginClaimed);
    b.push_back(4);
    b.push_back(mealTaken ? 1 : 0);
    return b;
}

// Before the purchase the body is a single 0, and claimed levels are left out even if the scenario
// lists some.
std::vector<uint8_t> RoadWelfare::Fund() const {
    std::vector<uint8_t> b{static_cast<uint8_t>(bought ? 1 : 0)};
    if (!bought) return b;
    b.push_back(static_cast<uint8_t>(fundClaimed.size()));
    for (int32_t level : fundClaimed) FrameBytes::Short(b, static_cast<int16_t>(level));
    return b;
}

// An item's place in this list is the slot that Wish expects, so both must keep the same order.
std::vector<uint8_t> RoadWelfare::Pool() const {
    std::vector<uint8_t> b{static_cast<uint8_t>(pool.size())};
    for (const auto& [item, amount] : pool) {
        FrameBytes::Int(b, item);
        b.push_back(static_cast<uint8_t>(amount));
    }
    b.push_back(collectable ? 1 : 0);
    ShopBytes::Drop(b, Items(winnings));
    return b;
}

std::vector<Step> RoadWelfare::Answer(int16_t request, const std::vector<uint8_t>& body) {
    uint8_t byte = 0;
    // Read once for the three requests that start with a byte. They refuse a body without it,
    // because 0 is a card and a slot in its own right.
    const bool hasByte = RoadWatcher::ReadByte(body, 0, byte);
    switch (request) {
    case 16000: return {RoadWatcher::Write(StateReply, State())};
    case 16001: return hasByte ? Claim(byte) : std::vector<Step>{RoadWatcher::Refusal(Reward)};
    case 16010: return {RoadWatcher::Write(FundState, Fund())};
    case 16011:
        if (bought) return {RoadWatcher::Refusal(Bought)};
        bought = true;
        return {RoadWatcher::Write(Bought, {})};
    case 16012: return FundClaim(body);
    case 17220: return hasByte ? CardClaim(byte) : std::vector<Step>{RoadWatcher::Refusal(ItemResult)};
    case 16700: return {RoadWatcher::Write(PoolState, Pool())};
    case 16701: return hasByte ? Wish(byte) : std::vector<Step>{RoadWatcher::Refusal(WishResult)};
    case 16702: return Collect();
    default: return {};
    }
}

std::vector<Step> RoadWelfare::Claim(uint8_t kind) {
    bool allowed = true;
    switch (kind) {
    // The left side of the comma runs first, so allowed keeps what the flag said before this claim
    // set it. Kinds 3 and 4 work the same way.
    case 1: allowed = !dayClaimed, dayClaimed = true; break;
    case 2:
        // With 3 steps, the claims at steps 1, 2 and 3 pass and leave step at 4, where it stays
        // and State reports the gift as over.
        allowed = step <= steps;
        step += allowed ? 1 : 0;
        break;
    case 3: allowed = !loginClaimed, loginClaimed = true; break;
    case 4: allowed = !mealTaken, mealTaken = true; break;
    case 10: break; // the first recharge's reward: the VIP data says whether it may be claimed
    default: allowed = false; break;
    }
    if (!allowed) return {RoadWatcher::Refusal(Reward)};
    // A kind's award is one drop, or a list of drops shown one after the other.
    const std::string key = std::to_string(kind);
    // A kind that is allowed but has no award in the scenario still succeeds, with one empty drop.
    const nlohmann::json award = awards.contains(key) ? awards[key] : nlohmann::json::object();
    const nlohmann::json drops = award.is_array() ? award : nlohmann::json::array({award});
    std::vector<uint8_t> b{static_cast<uint8_t>(drops.size())};
    for (const auto& drop : drops) ShopBytes::Drop(b, drop);
    return {RoadWatcher::Write(Reward, b)};
}

std::vector<Step> RoadWelfare::FundClaim(const std::vector<uint8_t>& body) {
    uint8_t hi = 0, lo = 0;
    const bool read = RoadWatcher::ReadByte(body, 0, hi) && RoadWatcher::ReadByte(body, 1, lo);
    // Two big-endian bytes make a signed level: 00 1E is 30. Both start at 0, so this can be
    // computed before the test below looks at whether the read worked.
    const int32_t level = static_cast<int16_t>(static_cast<uint16_t>(hi << 8 | lo));
    auto row = std::find_if(fundRows.begin(), fundRows.end(), [level](const auto& r) { return r.first == level; });
    // A level must be listed in the fund's rows and can be claimed once, after the fund is bought.
    if (!read || !bought || row == fundRows.end() || std::count(fundClaimed.begin(), fundClaimed.end(), level) > 0)
        return {RoadWatcher::Refusal(Reward)};
    fundClaimed.push_back(level);
    std::vector<uint8_t> b{1};
    ShopBytes::Drop(b, {{"res", {{2, row->second}}}});
    return {RoadWatcher::Write(Reward, b)};
}

std::vector<Step> RoadWelfare::CardClaim(uint8_t card) {
    // Card 0 is the month card and 1 the year card; another number has no status and is refused.
    // Only status 1 may claim, so a card not owned and one already claimed are both turned away.
    int32_t* status = card == 0 ? &monthStatus : card == 1 ? &yearStatus : nullptr;
    if (!status || *status != 1) return {RoadWatcher::Refusal(ItemResult)};
    *status = 2;
    return {RoadWatcher::Write(ItemResult, ShopBytes::Award(cardAward))};
}

std::vector<Step> RoadWelfare::Wish(uint8_t slot) {
    // A wish needs a token, no collection waiting and fewer than 10 winnings. The slot test also
    // guards the pool lookups below.
    if (tokens <= 0 || collectable || winnings.size() >= 10 || slot >= pool.size()) return {RoadWatcher::Refusal(WishResult)};
    --tokens;
    // The requested slot decides the winning; nothing is drawn at random, so a scenario plays the
    // same each time.
    winnings.push_back(pool[slot]);
    // With collectAfter at 3, the first two wishes leave this false and the third sets it, which
    // blocks further wishes until Collect clears it.
    collectable = static_cast<int32_t>(winnings.size()) >= collectAfter;
    std::vector<uint8_t> b;
    FrameBytes::Int(b, pool[slot].first);
    b.push_back(static_cast<uint8_t>(pool[slot].second));
    b.push_back(static_cast<uint8_t>(bonus));
    return {RoadWatcher::Write(WishResult, b)};
}

std::vector<Step> RoadWelfare::Collect() {
    if (winnings.empty()) return {RoadWatcher::Refusal(ItemResult)};
    // The drop must be built before the winnings are cleared, as it is made from them.
    const nlohmann::json drop = Items(winnings);
    winnings.clear();
    collectable = false;
    return {RoadWatcher::Write(ItemResult, ShopBytes::Award(drop))};
}

} // namespace sandbox
