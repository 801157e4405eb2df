/*
 * Builds the shop's state from its scenario section, then answers client requests from it and
 * books completed payments. Frames from the watcher enter through Handle, which leaves the
 * scenario's own ids alone and replies from the VIP, gift and mall code here or passes the body to
 * the recharge, welfare or stores part. Complete is the second way in, so both take the same mutex
 * before they touch the state. The body writers take no lock themselves, since Handle calls them
 * with it held. The ShopBytes helpers turn JSON into integer lists and drop blocks, giving empty
 * lists where a key is missing.
 */
#include "tools/sandbox/RoadShop.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace sandbox {
namespace {

constexpr int16_t AskVip = 17200, AskGift = 17201, AskHot = 18200, AskLimited = 18201, AskBuy = 18202;
constexpr int16_t VipData = 27200, ItemResult = 21003, HotPage = 28200, LimitedPage = 28201;
constexpr int16_t PaySuccess = 27300, PayStat = 27213;

} // namespace

// Entries that are not integers are skipped, which moves the later ones forward. That matters for
// "levels", where the position in the list is the VIP level.
std::vector<int32_t> ShopBytes::Ints(const nlohmann::json& o, const char* key) {
    std::vector<int32_t> out;
    if (o.contains(key) && o[key].is_array())
        for (const auto& v : o[key])
            if (v.is_number_integer()) out.push_back(v.get<int32_t>());
    return out;
}

namespace {

int32_t NowSeconds() {
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

} // namespace

// A cell that is not an integer becomes 0 instead of being skipped, so the columns keep their
// places and callers may index up to width - 1 unchecked.
std::vector<std::vector<int32_t>> ShopBytes::Rows(const nlohmann::json& o, const char* key, size_t width) {
    std::vector<std::vector<int32_t>> out;
    if (!o.is_object() || !o.contains(key) || !o[key].is_array()) return out;
    for (const auto& row : o[key]) {
        if (!row.is_array() || row.size() != width) continue;
        std::vector<int32_t> r;
        for (const auto& v : row) r.push_back(v.is_number_integer() ? v.get<int32_t>() : 0);
        out.push_back(std::move(r));
    }
    return out;
}

// Each list is led by a one-byte count, so a drop can carry at most 255 resources and 255 items.
// An item's count goes out as a 16-bit value.
void ShopBytes::Drop(std::vector<uint8_t>& b, const nlohmann::json& drop) {
    const auto res = Rows(drop, "res", 2);
    b.push_back(static_cast<uint8_t>(res.size()));
    for (const auto& r : res) {
        b.push_back(static_cast<uint8_t>(r[0]));
        FrameBytes::Int(b, r[1]);
    }
    const auto items = Rows(drop, "items", 3);
    b.push_back(static_cast<uint8_t>(items.size()));
    for (const auto& i : items) {
        FrameBytes::Int(b, i[0]);
        FrameBytes::Int(b, i[1]);
        FrameBytes::Short(b, static_cast<int16_t>(i[2]));
    }
    b.push_back(0);
}

// An empty drop still makes a well-formed award: the bytes 0, 1 and then three zeros for no
// resources, no items and the closing byte.
std::vector<uint8_t> ShopBytes::Award(const nlohmann::json& drop) {
    std::vector<uint8_t> b{0, 1};
    Drop(b, drop);
    return b;
}

namespace {

using ShopBytes::Award;
using ShopBytes::Drop;
using ShopBytes::Ints;
using ShopBytes::Rows;

std::string Text(const nlohmann::json& o, const char* key, const char* fallback) {
    return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : fallback;
}

} // namespace

RoadShop::RoadShop(GameServer& g, const nlohmann::json& s, const GameScenario& scenario)
    : game(g), recharge(s.is_object() && s.contains("recharge") ? s["recharge"] : nlohmann::json::object()),
      welfare(s.is_object() && s.contains("welfare") ? s["welfare"] : nlohmann::json::object()),
      stores(s.is_object() && s.contains("stores") ? s["stores"] : nlohmann::json::object()), watcher(g, [this](const ReceivedFrame& f) { Handle(f); }) {
    std::vector<int16_t> ids = {AskVip, AskGift, AskHot, AskLimited, AskBuy};
    ids.insert(ids.end(), std::begin(RoadRecharge::Requests), std::end(RoadRecharge::Requests));
    ids.insert(ids.end(), std::begin(RoadWelfare::Requests), std::end(RoadWelfare::Requests));
    ids.insert(ids.end(), std::begin(RoadStores::Requests), std::end(RoadStores::Requests));
    // Each id gets exactly one answerer: those the scenario replies to are remembered so that
    // Handle skips them, the others are announced to the game server as answered here.
    for (int16_t id : ids) {
        if (scenario.replies.contains(id) || scenario.turns.contains(id))
            answered.push_back(id);
        else
            game.AnswersToo(id);
    }
    const nlohmann::json section = s.is_object() ? s : nlohmann::json::object();
    // The level is taken as given and not derived from the experience; Level runs only when a
    // payment completes.
    vip = RoadWatcher::IntOf(section, "vip");
    exp = RoadWatcher::IntOf(section, "exp");
    taken = Ints(section, "taken");
    bought = Ints(section, "bought");
    levels = Ints(section, "levels");
    products = section.contains("products") && section["products"].is_object() ? section["products"] : nlohmann::json::object();
    gifts = section.contains("gifts") && section["gifts"].is_object() ? section["gifts"] : nlohmann::json::object();
    // A hot row has one price, which fills both the full and the current price, and no stock, so
    // left is 0. The flag in column 5 is moved to the end to fit the field order of Good.
    for (const auto& r : Rows(section, "hot", 7))
        hot.push_back({r[0], r[1], r[2], r[3], r[4], r[4], r[6], 0, r[5] == 1});
    const nlohmann::json lim = section.contains("limited") ? section["limited"] : nlohmann::json::object();
    // The sale's end is fixed when the shop is built, so the time runs even before Start.
    limitedEnd = NowSeconds() + RoadWatcher::IntOf(lim, "seconds");
    for (const auto& r : Rows(lim, "goods", 8)) limited.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], false});
}

int32_t RoadShop::Vip() const {
    std::lock_guard lock(mutex);
    return vip;
}

int32_t RoadShop::Exp() const {
    std::lock_guard lock(mutex);
    return exp;
}

// levels[vip] is the total experience that leads from vip to vip + 1; experience is not used up.
// The top level is levels.size() - 1, so the last entry is never compared. With levels {10, 30,
// 60}, level 0 and 35 experience, the loop passes 10 and 30 and stops at level 2.
void RoadShop::Level() {
    while (vip + 1 < static_cast<int32_t>(levels.size()) && exp >= levels[static_cast<size_t>(vip)]) ++vip;
}

// Takes no lock because Handle already holds the mutex, which is not recursive; locking here would
// deadlock.
std::vector<uint8_t> RoadShop::VipBody() const {
    std::vector<uint8_t> b;
    b.push_back(static_cast<uint8_t>(vip));
    FrameBytes::Int(b, exp);
    recharge.Events(b);
    b.push_back(static_cast<uint8_t>(taken.size()));
    for (int32_t l : taken) b.push_back(static_cast<uint8_t>(l));
    b.push_back(bought.empty() ? 0 : 1); // the first recharge's state
    b.push_back(static_cast<uint8_t>(bought.size()));
    for (int32_t p : bought) FrameBytes::Int(b, p);
    welfare.Cards(b); // the month card, its days, the king card
    b.push_back(0);
    return b;
}

std::vector<uint8_t> RoadShop::HotBody() const {
    std::vector<uint8_t> b;
    FrameBytes::Short(b, static_cast<int16_t>(hot.size()));
    for (const Good& g : hot) {
        FrameBytes::Int(b, g.fid);
        FrameBytes::Int(b, g.item);
        FrameBytes::Short(b, static_cast<int16_t>(g.count));
        b.push_back(static_cast<uint8_t>(g.currency));
        FrameBytes::Short(b, static_cast<int16_t>(g.price));
        b.push_back(g.hot ? 1 : 0);
        FrameBytes::Int(b, g.limit);
    }
    return b;
}

std::vector<uint8_t> RoadShop::LimitBody() const {
    std::vector<uint8_t> b;
    // After the end the page reports 0 seconds instead of a negative number; the goods stay
    // listed, and Buy refuses them.
    FrameBytes::Int(b, std::max(0, limitedEnd - NowSeconds()));
    FrameBytes::Short(b, static_cast<int16_t>(limited.size()));
    for (const Good& g : limited) {
        FrameBytes::Int(b, g.fid);
        FrameBytes::Int(b, g.item);
        FrameBytes::Short(b, static_cast<int16_t>(g.count));
        b.push_back(static_cast<uint8_t>(g.currency));
        for (int32_t v : {g.full, g.price, g.limit, g.left}) FrameBytes::Short(b, static_cast<int16_t>(v));
    }
    return b;
}

void RoadShop::Handle(const ReceivedFrame& frame) {
    // Read without the lock, as the list is filled only in the constructor.
    if (std::find(answered.begin(), answered.end(), frame.id) != answered.end()) return;
    const std::vector<uint8_t> body = frame.Body();
    std::lock_guard lock(mutex);
    switch (frame.id) {
    case AskVip: game.Push(RoadWatcher::Write(VipData, VipBody())); break;
    case AskGift: Gift(body); break;
    case AskHot: game.Push(RoadWatcher::Write(HotPage, HotBody())); break;
    case AskLimited: game.Push(RoadWatcher::Write(LimitedPage, LimitBody())); break;
    case AskBuy: Buy(body); break;
    // The three parts have no lock of their own here: their answers run under the shop's mutex, as
    // do the calls VipBody makes into them. An id in none of the lists is ignored.
    default:
        if (std::find(std::begin(RoadRecharge::Requests), std::end(RoadRecharge::Requests), frame.id) != std::end(RoadRecharge::Requests))
            game.Push(recharge.Answer(frame.id, body));
        if (std::find(std::begin(RoadWelfare::Requests), std::end(RoadWelfare::Requests), frame.id) != std::end(RoadWelfare::Requests))
            game.Push(welfare.Answer(frame.id, body));
        if (std::find(std::begin(RoadStores::Requests), std::end(RoadStores::Requests), frame.id) != std::end(RoadStores::Requests))
            game.Push(stores.Answer(frame.id, body));
        break;
    }
}

void RoadShop::Gift(const std::vector<uint8_t>& body) {
    uint8_t level = 0;
    // At VIP level 3 the gifts 0 to 3 can be taken, each once.
    if (!RoadWatcher::ReadByte(body, 0, level) || level > vip || std::count(taken.begin(), taken.end(), level) > 0) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    taken.push_back(level);
    const std::string key = std::to_string(level);
    // A level without a configured gift is still marked as taken and gets an empty award.
    game.Push(RoadWatcher::Write(ItemResult, Award(gifts.contains(key) ? gifts[key] : nlohmann::json::object())));
}

void RoadShop::Buy(const std::vector<uint8_t>& body) {
    int32_t fid = 0, count = 0;
    if (!RoadWatcher::ReadInt(body, 0, fid) || !RoadWatcher::ReadInt(body, 4, count) || count < 1) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    auto find = [fid](std::vector<Good>& goods) {
        auto it = std::find_if(goods.begin(), goods.end(), [fid](const Good& g) { return g.fid == fid; });
        return it == goods.end() ? nullptr : &*it;
    };
    // Hot goods are searched first, so an fid listed in both stocks is bought as a hot one.
    Good* good = find(hot);
    if (!good) {
        good = find(limited);
        const bool ended = NowSeconds() >= limitedEnd;
        // For limited goods a limit of 0 means none may be bought, while for hot goods below it
        // means no limit. Both counters must cover the whole count; there is no partial purchase.
        if (!good || ended || good->left < count || good->limit < count) {
            game.Push(RoadWatcher::Refusal(ItemResult));
            return;
        }
        good->left -= count;
        good->limit -= count;
    } else if (good->limit > 0 && good->limit < count) {
        game.Push(RoadWatcher::Refusal(ItemResult));
        return;
    }
    // The row's count is pieces per unit times units: 3 units of a good of 5 pieces give 15.
    const nlohmann::json drop = {{"items", {{0, good->item, good->count * count}}}};
    game.Push(RoadWatcher::Write(ItemResult, Award(drop)));
}

// With "1t2002t5" the last "t" is at index 6, so the row is 5. A text without a usable number, or
// with a row that has no product, is dropped without a push.
void RoadShop::Complete(const std::string& extra) {
    // "<server id>t<player id>t<row>": the row is what follows the last "t".
    const size_t cut = extra.rfind('t');
    std::optional<int32_t> row;
    if (cut != std::string::npos && cut + 1 < extra.size()) {
        try {
            row = std::stoi(extra.substr(cut + 1));
        } catch (const std::exception&) {
        }
    }
    std::lock_guard lock(mutex);
    // The number is written back as text, so a row sent as "05" finds the product "5".
    const std::string key = row ? std::to_string(*row) : "";
    if (!row || !products.contains(key)) return;
    const nlohmann::json& product = products[key];
    std::vector<uint8_t> goods;
    Drop(goods, product.contains("drop") ? product["drop"] : nlohmann::json::object());
    std::vector<uint8_t> stat;
    FrameBytes::String(stat, Text(product, "currency", "USD"));
    FrameBytes::String(stat, Text(product, "price", "0.99"));
    FrameBytes::Int(stat, *row);
    exp += RoadWatcher::IntOf(product, "money");
    Level();
    // A repeated payment for the same row brings goods and experience again but is listed once.
    // The VIP data is not pushed here; the client sees the new level when it next asks.
    if (std::count(bought.begin(), bought.end(), *row) == 0) bought.push_back(*row);
    game.Push({RoadWatcher::Write(PaySuccess, goods), RoadWatcher::Write(PayStat, stat)});
}

} // namespace sandbox
