// The city war's pushes. The war window is kept: the main screen and the city-war views ask
// whether the war is on. The cities, fields, rankings and the battle-record log wait for the sea
// map and the city panel, which will keep them; until then they are read whole, so that a push
// that breaks its layout is told in the log as it will be once they are kept.
#include "src/data/FeatureDataManagers.h"

#include <algorithm>

#include "src/data/HolderNetwork.h"

namespace Devozaz {
namespace {

using holder::WithinBody;

// The least bytes of one entry of each list, for the count checks.
constexpr int32_t CityBytes = 4 + 2 + 4 + 1 + 4 + 4 + 1;
constexpr int32_t FieldBytes = 4 + 1 + 4 + 4 + 1;
constexpr int32_t ScoreBytes = 4 + 2 + 4 + 4;
constexpr int32_t RecordBytes = 4 * 4 + 2 + 2 + 1;

// Attacks left, attack cool-down, the defended city and the one defended last.
void ReadWarState(ReceiveParse& rp) {
    rp.getByte();
    rp.getInt();
    rp.getInt();
    rp.getInt();
}

// An int count of the rankings and the log: a negative one counts no entry.
int32_t ListCount(ReceiveParse& rp, int32_t entryBytes) { return rp.CheckCount(std::max(rp.getInt(), 0), entryBytes); }

void ReadScoreRows(ReceiveParse& rp) {
    for (int32_t n = ListCount(rp, ScoreBytes); n > 0; --n) {
        rp.getInt();        // guild id
        rp.getStringView(); // guild name
        rp.getInt();        // score
        rp.getInt();        // rank
    }
    WithinBody(rp);
}

} // namespace

void CityDataManager::InitNetWork() {
    holder::Register(SM_CITY_WAR_DATA_NEW, this, &CityDataManager::SmCityWarData);
    holder::Register(SM_CITY_WAR_FIELD_DATA_NEW, this, &CityDataManager::SmCityWarFieldData);
    holder::Register(SM_CITY_GUILD_SCORE_RANK, this, &CityDataManager::SmCityGuildScoreRank);
    holder::Register(SM_CITY_PLAYER_SCORE_RANK, this, &CityDataManager::SmCityPlayerScoreRank);
    holder::Register(SM_CITY_WAR_TIME, this, &CityDataManager::SmCityWarTime);
    holder::Register(SM_CITY_BATTLE_RECORD_INIT, this, &CityDataManager::SmCityBattleRecordInit);
}

void CityDataManager::SmCityWarData(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_DATA_NEW, [this](ReceiveParse& rp) {
        for (int32_t n = rp.CheckCount(rp.getByte(), CityBytes); n > 0; --n) {
            rp.getInt();        // owning guild
            rp.getStringView(); // its name
            rp.getInt();        // cityTemplate row
            rp.getByte();       // main reward ready
            rp.getInt();        // main reward from
            rp.getInt();        // score
            rp.getByte();       // reward box shown
        }
        const int32_t start = rp.getInt(), end = rp.getInt();
        ReadWarState(rp);
        WithinBody(rp);
        tCityWarStartTime = start;
        tCityWarEndTime = end;
    });
}

void CityDataManager::SmCityWarFieldData(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_FIELD_DATA_NEW, [](ReceiveParse& rp) {
        for (int32_t n = rp.CheckCount(rp.getByte(), FieldBytes); n > 0; --n) {
            rp.getInt();  // fieldTemplate row
            rp.getByte(); // reward ready
            rp.getInt();  // next reward from
            rp.getInt();  // rewards taken
            if (rp.getByte() != 1) continue;
            // The holder: player and guild ids, guild and player names, head, level, fight
            // power, the time the field was taken, then total and remaining hit points.
            rp.getInt();
            rp.getInt();
            rp.getStringView();
            rp.getStringView();
            for (int k = 0; k < 6; ++k) rp.getInt();
        }
        ReadWarState(rp);
        WithinBody(rp);
    });
}

void CityDataManager::SmCityGuildScoreRank(const eng::Objs&) {
    holder::WithReceive(SM_CITY_GUILD_SCORE_RANK, ReadScoreRows);
}

void CityDataManager::SmCityPlayerScoreRank(const eng::Objs&) {
    holder::WithReceive(SM_CITY_PLAYER_SCORE_RANK, ReadScoreRows);
}

void CityDataManager::SmCityWarTime(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_TIME, [this](ReceiveParse& rp) {
        const int32_t start = rp.getInt(), end = rp.getInt();
        WithinBody(rp);
        tCityWarStartTime = start;
        tCityWarEndTime = end;
    });
}

void CityDataManager::SmCityBattleRecordInit(const eng::Objs&) {
    holder::WithReceive(SM_CITY_BATTLE_RECORD_INIT, [](ReceiveParse& rp) {
        for (int32_t n = ListCount(rp, RecordBytes); n > 0; --n) {
            // Id, language id, time, placeholder count, kind, sub-kind, then the values.
            for (int k = 0; k < 4; ++k) rp.getInt();
            rp.getStringView();
            rp.getStringView();
            for (int32_t v = rp.CheckCount(rp.getByte(), 2); v > 0; --v) rp.getStringView();
        }
        WithinBody(rp);
    });
}

} // namespace Devozaz
