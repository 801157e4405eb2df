#pragma once
// The readers of the ship replies: the ships under way of 24070 (the dock, the sea lane and the
// player's own ships) and the robbery records of 22102's ship body. Each reader builds fresh
// records; a count the body cannot hold is logged and its list read as empty.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/net/HeroEnums.h"
#include "src/net/ResType.h"

namespace Devozaz {

class ReceiveParse;
class ShowData;

// A transport ship under way: its row of islandTransportTemplate, its cargo as shown after the
// robberies so far, its voyage and its owner with the crew (showData's unit).
struct ShipData {
    using Time = std::chrono::sys_time<std::chrono::milliseconds>;
    int32_t id = 0;
    int32_t rid = 0;
    std::map<ResType, int32_t> resList;
    int32_t getNum = 0;
    bool isFighted = false;
    Time startTime{};
    Time endTime{};
    std::shared_ptr<ShowData> showData;
    bool isPlay = false;
};

// One robbery of a ship as the viewing player sees it; newest first.
struct ShipRecodeData {
    int32_t id = 0;
    bool isWin = false;
    int64_t time = 0;
    std::string name;
    int32_t rid = 0;
    int32_t lv = 0;
    int32_t star = 0;
    std::string defName;
    int32_t defRid = 0;
    int32_t defLv = 0;
    int32_t defStar = 0;
    CountryType countryEnum = CountryType::None;
    std::map<ResType, int32_t> resList;

    // Newest first.
    bool operator<(const ShipRecodeData& o) const { return time > o.time; }
};


// One ship record. Throws FrameReadError on a count the body cannot hold.
std::shared_ptr<ShipData> ReadShipData(ReceiveParse& rp);
// The leading count and its records; a list that does not read is logged under `who` and read
// as empty.
std::vector<std::shared_ptr<ShipData>> ReadShipList(ReceiveParse& rp, std::string_view who);
// 22102's ship robbery records in reply order; a list that does not read is logged and empty.
std::vector<ShipRecodeData> ReadShipRecodeList(ReceiveParse& rp);
// Hours of a grade's voyage ("time" of islandTransportTemplate, single precision); 0 when absent.
float ShipHours(int32_t rid);
// Seconds from the server time to t, truncated toward zero (negative once t has passed).
int64_t SecondsFromNow(ShipData::Time t);
// The server time has reached the ship's arrival.
bool ShipArrived(const ShipData& ship);
// The shown amount of a cargo entry after `robbed` robberies.
int32_t ShipCargo(int32_t amount, int32_t robbed);

} // namespace Devozaz
