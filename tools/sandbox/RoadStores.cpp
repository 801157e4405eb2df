/*
 * Answers store requests from state that the constructor reads out of the scenario. Answer picks
 * the path by request id, and each path gives one step: the reply, or a refusal naming the reply
 * that was awaited. Lists, refreshes and purchases work on the same maps, so a purchase shows in
 * the next list or table state. Prices are only sent, and no purchase here tests or charges them.
 * The three kinds of purchase draw their item ids from one counter.
 */
#include "tools/sandbox/RoadStores.h"

#include <string>

#include "tools/sandbox/RoadShop.h"
#include "tools/sandbox/RoadWatcher.h"

namespace sandbox {
namespace {

constexpr int16_t ListReply = 26500, BuyReply = 26501, TableReply = 26520, ItemResult = 21003;

// Gives an empty object when the key is absent or holds another type, so callers can loop over the
// result or look into it without testing it first.
nlohmann::json Member(const nlohmann::json& o, const char* key) {
    return o.is_object() && o.contains(key) && o[key].is_object() ? o[key] : nlohmann::json::object();
}

// Text without a leading number, or with one out of range, becomes -1. Requests look stores up by
// an unsigned byte, so such a store is never found.
int32_t Key(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

RoadStores::RoadStores(const nlohmann::json& s) {
    // Named copies, because items() only refers to its object: called on a temporary, it would
    // leave the loops reading a destroyed one.
    const nlohmann::json listedSection = Member(s, "listed"), tableSection = Member(s, "tables");
    for (const auto& [key, store] : listedSection.items()) {
        Listed l;
        l.refreshes = RoadWatcher::IntOf(store, "refreshes");
        for (const auto& r : ShopBytes::Rows(store, "goods", 6)) l.goods.push_back({r[0], r[1], r[2], r[3], r[4], r[5] == 1});
        listed[Key(key)] = l;
    }
    for (const auto& [key, store] : tableSection.items()) {
        TableStore t;
        t.goods = ShopBytes::Rows(store, "goods", 3);
        for (const auto& r : ShopBytes::Rows(store, "bought", 2)) t.bought[r[0]] = r[1];
        tables[Key(key)] = t;
    }
    hero = Member(s, "hero");
    // The counter itself is the fallback, so a section without "firstId" keeps the header's
    // starting value.
    nextId = RoadWatcher::IntOf(s, "firstId", nextId);
}

std::vector<uint8_t> RoadStores::List(const Listed& store) const {
    std::vector<uint8_t> b{static_cast<uint8_t>(store.refreshes), static_cast<uint8_t>(store.goods.size())};
    for (const Good& g : store.goods) {
        FrameBytes::Int(b, g.item);
        b.push_back(static_cast<uint8_t>(g.count));
        b.push_back(static_cast<uint8_t>(g.discount));
        b.push_back(static_cast<uint8_t>(g.currency));
        FrameBytes::Int(b, g.price);
        b.push_back(g.canBuy ? 1 : 0);
    }
    return b;
}

// Uses up an id on every call, so it belongs after the last test of a purchase. From the default
// start, two purchases get 9550 and 9551.
std::vector<uint8_t> RoadStores::Bought(int32_t item, int32_t count) {
    std::vector<uint8_t> b;
    FrameBytes::Int(b, nextId++);
    FrameBytes::Int(b, item);
    FrameBytes::Short(b, static_cast<int16_t>(count));
    return b;
}

std::vector<Step> RoadStores::Answer(int16_t request, const std::vector<uint8_t>& body) {
    uint8_t kind = 0;
    const bool hasKind = RoadWatcher::ReadByte(body, 0, kind);
    switch (request) {
    case 16500:
    case 16510: {
        // An empty body goes to the end iterator and is refused, instead of being taken for store
        // 0.
        auto it = hasKind ? listed.find(kind) : listed.end();
        if (it == listed.end()) return {RoadWatcher::Refusal(ListReply)};
        // The refresh changes the stock before the shared list reply is built, so the reply
        // already shows the raised count and every good buyable.
        if (request == 16510) {
            ++it->second.refreshes;
            for (Good& g : it->second.goods) g.canBuy = true;
        }
        return {RoadWatcher::Write(ListReply, List(it->second))};
    }
    case 16520: {
        auto it = hasKind ? tables.find(kind) : tables.end();
        if (it == tables.end()) return {RoadWatcher::Refusal(TableReply)};
        std::vector<uint8_t> b;
        FrameBytes::Short(b, static_cast<int16_t>(it->second.bought.size()));
        for (const auto& [entry, made] : it->second.bought) {
            FrameBytes::Int(b, entry);
            FrameBytes::Int(b, made);
        }
        return {RoadWatcher::Write(TableReply, b)};
    }
    case 16501: return Buy(body);
    case 16521: return BuyTable(body);
    case 16511: return BuyHero(body);
    default: return {};
    }
}

std::vector<Step> RoadStores::Buy(const std::vector<uint8_t>& body) {
    uint8_t type = 0, index = 0;
    if (!RoadWatcher::ReadByte(body, 0, type) || !RoadWatcher::ReadByte(body, 1, index)) return {RoadWatcher::Refusal(BuyReply)};
    auto it = listed.find(type);
    // The tests run left to right: the store must be found before its goods are counted, and the
    // index must be in range before the flag is read. A good sells once, then waits for a refresh.
    if (it == listed.end() || index >= it->second.goods.size() || !it->second.goods[index].canBuy) return {RoadWatcher::Refusal(BuyReply)};
    Good& g = it->second.goods[index];
    g.canBuy = false;
    return {RoadWatcher::Write(BuyReply, Bought(g.item, g.count))};
}

std::vector<Step> RoadStores::BuyTable(const std::vector<uint8_t>& body) {
    uint8_t code = 0;
    int32_t index = 0;
    if (!RoadWatcher::ReadByte(body, 0, code) || !RoadWatcher::ReadInt(body, 1, index)) return {RoadWatcher::Refusal(BuyReply)};
    auto it = tables.find(code);
    if (it == tables.end() || index < 0 || static_cast<size_t>(index) >= it->second.goods.size()) return {RoadWatcher::Refusal(BuyReply)};
    const std::vector<int32_t>& good = it->second.goods[static_cast<size_t>(index)];
    // A reference into the map: an entry without a count starts at 0, and the increment below is
    // stored directly. With a cap of 2, counts 0 and 1 pass and the third purchase is refused.
    int32_t& made = it->second.bought[index];
    if (made >= good[2]) return {RoadWatcher::Refusal(BuyReply)};
    ++made;
    return {RoadWatcher::Write(BuyReply, Bought(good[0], good[1]))};
}

std::vector<Step> RoadStores::BuyHero(const std::vector<uint8_t>& body) {
    int32_t row = 0, count = 0;
    const std::string key = RoadWatcher::ReadInt(body, 0, row) ? std::to_string(row) : "";
    // A body too short for the row is also too short for the count at offset 4, so this read
    // refuses both cases.
    if (!RoadWatcher::ReadInt(body, 4, count) || count < 1 || !hero.contains(key) || !hero[key].is_array() || hero[key].size() != 2)
        return {RoadWatcher::Refusal(ItemResult)};
    const int32_t item = hero[key][0].get<int32_t>(), each = hero[key][1].get<int32_t>();
    // The whole purchase is one entry under one id: a row of [item, 5] bought with count 3 gives
    // 15.
    const nlohmann::json drop = {{"items", {{nextId++, item, each * count}}}};
    return {RoadWatcher::Write(ItemResult, ShopBytes::Award(drop))};
}

} // namespace sandbox
