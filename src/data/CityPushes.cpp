// The city war's pushes, each read whole into a new list before it replaces the kept one.
#include "src/data/FeatureDataManagers.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/HolderNetwork.h"
#include "src/data/TableRead.h"

namespace Devozaz {
namespace {

using holder::WithinBody;

// The least bytes of one entry of each list, for the count checks.
constexpr int32_t CityBytes = 4 + 2 + 4 + 1 + 4 + 4 + 1;
// The least is a field without a holder, 4 + 1 + 4 + 4 + 1 = 14 bytes, as the holder's block
// follows only when the last byte is 1.
constexpr int32_t FieldBytes = 4 + 1 + 4 + 4 + 1;
// Guild id, empty name, score and rank: 4 + 2 + 4 + 4 = 14 bytes.
constexpr int32_t ScoreBytes = 4 + 2 + 4 + 4;
// Four ints, two empty strings and the byte that counts the values: 16 + 2 + 2 + 1 = 21.
constexpr int32_t RecordBytes = 4 * 4 + 2 + 2 + 1;

// The block that ends both the city push and the field push. It is held here until the body has
// been checked, and only then copied to the manager by Keep.
struct WarState {
    uint8_t atkNum = 0;
    int32_t atkCd = 0, defend = 0, lastDefend = 0;
};

WarState ReadWarState(ReceiveParse& rp) {
    WarState s;
    s.atkNum = rp.getByte();
    s.atkCd = rp.getInt();
    s.defend = rp.getInt();
    s.lastDefend = rp.getInt();
    return s;
}

// The city push and the field push write the same four members, so whichever arrived last stands.
void Keep(CityDataManager& m, const WarState& s) {
    m.tAtkNum = s.atkNum;
    m.tAtkCd = s.atkCd;
    m.tDefendCityId = s.defend;
    m.tLastDefendCityId = s.lastDefend;
}

// An int count of the rankings and the log: a negative one counts no entry.
int32_t ListCount(ReceiveParse& rp, int32_t entryBytes) { return rp.CheckCount(std::max(rp.getInt(), 0), entryBytes); }

// The two rankings share one wire layout but name their score differently, so the caller passes a
// pointer to the score member. Rows keep the order of the message.
template <class Row, class Score>
std::vector<Row> ReadScoreRows(ReceiveParse& rp, Score score) {
    std::vector<Row> rows;
    for (int32_t n = ListCount(rp, ScoreBytes); n > 0; --n) {
        Row r;
        r.tGuildId = rp.getInt();
        r.tGuildName = rp.getString();
        r.*score = rp.getInt();
        r.tRank = rp.getInt();
        rows.push_back(std::move(r));
    }
    // Checked before the rows are returned, so the caller's assignment happens only after this
    // call has come back.
    WithinBody(rp);
    return rows;
}

// The reads follow the wire order, not the order of the members; swapping two of them would put
// values into the wrong members without an error.
FieldDefence ReadHolder(ReceiveParse& rp) {
    FieldDefence d;
    d.tUserId = rp.getInt();
    d.tGuildId = rp.getInt();
    d.tGuildName = rp.getString();
    d.tNickName = rp.getString();
    d.tHeroTemplateId = rp.getInt();
    d.tLv = rp.getInt();
    d.tBattleEffect = rp.getInt();
    // The time the field was taken comes before the hit points on the wire.
    d.tDefenceTime = rp.getInt();
    d.tTotleHp = rp.getInt();
    d.tNowHp = rp.getInt();
    return d;
}

// Value 0 of a "guildRecord" names a cityTemplate row; it becomes that city's name.
void NameTheCity(CityWarBattleRecord& r) {
    if (r.tValueVec.empty()) return;
    // A chain of three lookups: the text gives a row id, the row gives a language id, and that
    // gives the name. A failure at one step passes on as an empty optional, so the single check
    // below covers them all.
    const std::optional<int32_t> city = TableRead::TryInt(r.tValueVec[0]);
    const std::optional<std::string_view> name =
        city ? XmlManager::GetValue(XmlType::cityTemplate, *city, "name_i18n", false) : std::nullopt;
    const std::optional<int32_t> lang = name ? TableRead::TryInt(*name) : std::nullopt;
    if (!lang) {
        // The value stays as it was sent, so the record can still be shown.
        eng::Log::Warning("city record " + std::to_string(r.tId) + ": \"" + r.tValueVec[0] + "\" names no city");
        return;
    }
    r.tValueVec[0] = DevozazTools::GetLanguage(*lang);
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

// The body is a byte count, the cities, the start and end of the war, and then the war state.
void CityDataManager::SmCityWarData(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_DATA_NEW, [this](ReceiveParse& rp) {
        std::vector<City> cities;
        for (int32_t n = rp.CheckCount(rp.getByte(), CityBytes); n > 0; --n) {
            City c;
            c.tGuildId = rp.getInt();
            c.tGuildName = rp.getString();
            c.tCityTemplateId = rp.getInt();
            c.tIsCanGetReward = rp.getByte() == 1;
            c.tGetRewardCd = rp.getInt();
            c.tScore = rp.getInt();
            c.tRed = rp.getByte() == 1;
            cities.push_back(std::move(c));
        }
        // Declarators are initialised from left to right, so start is read from the wire before
        // end.
        const int32_t start = rp.getInt(), end = rp.getInt();
        const WarState state = ReadWarState(rp);
        WithinBody(rp);
        mCityList = std::move(cities);
        tCityWarStartTime = start;
        tCityWarEndTime = end;
        Keep(*this, state);
    });
}

// Besides the fields, this push refreshes the war state, but it carries no war times and leaves
// those as they are.
void CityDataManager::SmCityWarFieldData(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_FIELD_DATA_NEW, [this](ReceiveParse& rp) {
        std::vector<Field> fields;
        for (int32_t n = rp.CheckCount(rp.getByte(), FieldBytes); n > 0; --n) {
            Field f;
            f.tFieldTemplateId = rp.getInt();
            f.tIsCanGetReward = rp.getByte() == 1;
            f.tGetRewardCd = rp.getInt();
            f.tGetRewardNum = rp.getInt();
            // Without the flag no holder bytes follow: fieldDefence stays empty and the next field
            // begins right here.
            if (rp.getByte() == 1) f.fieldDefence = ReadHolder(rp);
            fields.push_back(std::move(f));
        }
        const WarState state = ReadWarState(rp);
        WithinBody(rp);
        mFieldList = std::move(fields);
        Keep(*this, state);
    });
}

// The kept list is assigned only from the finished result of ReadScoreRows, so a read that fails
// midway leaves the old ranking.
void CityDataManager::SmCityGuildScoreRank(const eng::Objs&) {
    holder::WithReceive(SM_CITY_GUILD_SCORE_RANK,
                        [this](ReceiveParse& rp) { mCityScoreList = ReadScoreRows<CityScore>(rp, &CityScore::tGuildScore); });
}

void CityDataManager::SmCityPlayerScoreRank(const eng::Objs&) {
    holder::WithReceive(SM_CITY_PLAYER_SCORE_RANK, [this](ReceiveParse& rp) {
        mCityPlayerScoreList = ReadScoreRows<CityPlayerScore>(rp, &CityPlayerScore::tScore);
    });
}

// Moves only the start and end of the war; the cities and the war state are untouched.
void CityDataManager::SmCityWarTime(const eng::Objs&) {
    holder::WithReceive(SM_CITY_WAR_TIME, [this](ReceiveParse& rp) {
        const int32_t start = rp.getInt(), end = rp.getInt();
        WithinBody(rp);
        tCityWarStartTime = start;
        tCityWarEndTime = end;
    });
}

void CityDataManager::SmCityBattleRecordInit(const eng::Objs&) {
    holder::WithReceive(SM_CITY_BATTLE_RECORD_INIT, [this](ReceiveParse& rp) {
        std::vector<CityWarBattleRecord> records;
        for (int32_t n = ListCount(rp, RecordBytes); n > 0; --n) records.push_back(ReadBattleRecord(rp));
        WithinBody(rp);
        mCityWarBattleRecordList = std::move(records);
    });
}

CityWarBattleRecord CityDataManager::ReadBattleRecord(ReceiveParse& rp) {
    CityWarBattleRecord r;
    r.tId = rp.getInt();
    // The language id comes before the time on the wire.
    r.tLanguageId = rp.getInt();
    r.tTime = rp.getInt();
    r.tArgsNum = rp.getInt();
    r.tType = rp.getString();
    r.tSubType = rp.getString();
    // The number of values has its own byte and does not depend on tArgsNum, so the two may
    // differ; Text() stops at the smaller.
    for (int32_t v = rp.CheckCount(rp.getByte(), 2); v > 0; --v) r.tValueVec.push_back(rp.getString());
    // Has to follow the loop, since it replaces value 0. Doing it on arrival lets Text() insert
    // the value as it is.
    if (r.tType == "guildRecord") NameTheCity(r);
    return r;
}

} // namespace Devozaz
