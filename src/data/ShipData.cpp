/*
 * Reads transport ships and robbery records from messages and answers time questions about a ship.
 * ReadShipList and ReadShipRecodeList check the count, read record after record and give back an
 * empty list when the data does not fit. ReadShipData builds one ship, reducing its cargo through
 * ShipCargo and deriving its arrival from the departure and ShipHours. The records are read by
 * position, so the order of the reads is the message format.
 */
#include "src/data/ShipData.h"

#include <string>

#include "engine/core/Log.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/BattleRecordSides.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// The fixed part of one ship record: ids, two empty names, the counts, power and departure.
constexpr int32_t ShipBytes = 4 + 4 + 2 + 4 + 2 + 4 + 1 + 1 + 1 + 1 + 4 + 8;
// One robbery record with no participant and no resource.
constexpr int32_t RecodeBytes = 4 + 1 + 2 + 8 + 1 + 1 + 1;

// 0 stands for no logged-in player.
int32_t OwnLook() {
    const PlayerData* p = NetData::playerData.get();
    return p ? p->rid() : 0;
}

} // namespace

// A missing row or an unreadable time gives 0 hours, which makes endTime equal startTime.
float ShipHours(int32_t rid) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::islandTransportTemplate, rid, "time", false);
    return v ? TableRead::TryFloat(*v).value_or(0.0f) : 0.0f;
}

// Negative once t has passed. The cast cuts toward zero, so 1.9 s gives 1 and -0.5 s gives 0.
// Without a clock the count starts from the default DateTime.
int64_t SecondsFromNow(ShipData::Time t) {
    const TimeManager* clock = TimeManager::existing();
    const DateTime now = clock ? clock->serverTime() : DateTime{};
    return std::chrono::duration_cast<std::chrono::seconds>(t - now).count();
}

// The moment of arrival itself counts as arrived.
bool ShipArrived(const ShipData& ship) {
    const TimeManager* clock = TimeManager::existing();
    return (clock ? clock->serverTime() : DateTime{}) >= ship.endTime;
}

// Each robbery takes a tenth of the original amount, and the fraction is cut: 1000 robbed 3 times
// leaves 700, 15 robbed once leaves 13.
int32_t ShipCargo(int32_t amount, int32_t robbed) {
    const float a = static_cast<float>(amount);
    const float shown = a + a * -0.1f * static_cast<float>(robbed);
    return static_cast<int32_t>(shown);
}

std::shared_ptr<ShipData> ReadShipData(ReceiveParse& rp) {
    auto ship = std::make_shared<ShipData>();
    ship->id = rp.getInt();
    const int32_t owner = rp.getInt();
    std::string name = rp.getString();
    ship->showData = std::make_shared<ShowData>(owner, OwnLook(), 1, 0, std::move(name), 0, 0, nullptr);
    ship->showData->guildID = rp.getInt();
    ship->showData->guildName = rp.getString();
    ship->rid = rp.getInt();
    // Must be known before the cargo loop, which passes it to ShipCargo.
    ship->getNum = rp.getByte();
    ship->isFighted = rp.getByte() == 1;
    // 5 bytes are one cargo entry, a type byte and an int; the 7 below are an int and three bytes.
    const int32_t cargo = rp.CheckCount(rp.getByte(), 5);
    for (int32_t i = 0; i < cargo; ++i) {
        const auto type = static_cast<ResType>(rp.getByte());
        const int32_t amount = rp.getInt();
        ship->resList.emplace(type, ShipCargo(amount, ship->getNum));
    }
    const int32_t crew = rp.CheckCount(rp.getByte(), 7);
    std::vector<std::shared_ptr<HeroData>> unit;
    for (int32_t i = 0; i < crew; ++i) {
        const int32_t rid = rp.getInt();
        const uint8_t level = rp.getByte();
        const uint8_t star = rp.getByte();
        const uint8_t wake = rp.getByte();
        unit.push_back(std::make_shared<HeroData>(rid, level, star, 0, wake));
    }
    ship->showData->unit = std::move(unit);
    ship->showData->allPower = rp.getInt();
    ship->startTime = ShipData::Time(std::chrono::milliseconds(rp.getLong()));
    const double hours = static_cast<double>(ShipHours(ship->rid));
    // 1.5 hours become 5400000 ms; the 64-bit cast keeps long trips from overflowing.
    ship->endTime = ship->startTime + std::chrono::milliseconds(static_cast<int64_t>(hours * 3600000.0));
    ship->isPlay = false;
    return ship;
}

// One bad record drops the whole list, since records carry no length from which to find the next
// one. who names the caller in the log.
std::vector<std::shared_ptr<ShipData>> ReadShipList(ReceiveParse& rp, std::string_view who) {
    std::vector<std::shared_ptr<ShipData>> out;
    try {
        const int32_t n = rp.CheckCount(rp.getByte(), ShipBytes);
        for (int32_t i = 0; i < n; ++i) out.push_back(ReadShipData(rp));
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string(who) + ": the ship list does not read and is skipped: " + e.what());
        out.clear();
    }
    return out;
}

std::vector<ShipRecodeData> ReadShipRecodeList(ReceiveParse& rp) {
    std::vector<ShipRecodeData> out;
    try {
        const int32_t n = rp.CheckCount(rp.getByte(), RecodeBytes);
        for (int32_t i = 0; i < n; ++i) {
            ShipRecodeData r;
            r.id = rp.getInt();
            r.isWin = rp.getByte() == 1;
            // Two bytes are read and dropped to reach the time.
            rp.getShort();
            r.time = rp.getLong();
            r.countryEnum = static_cast<CountryType>(rp.getByte());
            // Reads the participants from the same stream, so it has to stay between the country
            // and the resources.
            ReadRecordSides(rp, r);
            const int32_t k = rp.CheckCount(rp.getByte(), 5);
            for (int32_t j = 0; j < k; ++j) {
                const auto type = static_cast<ResType>(rp.getByte());
                const int32_t amount = rp.getInt();
                // A repeated type is logged, and the record is still kept.
                if (!r.resList.emplace(type, amount).second) eng::Log::Error("same ResType");
            }
            out.push_back(std::move(r));
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("ship records: the list does not read and is skipped: ") + e.what());
        out.clear();
    }
    return out;
}

} // namespace Devozaz
