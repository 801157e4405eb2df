/*
 * Turns island replies into records and applies the local changes that follow an acknowledgement.
 * The readers decode a whole message into locals before they touch shared state, so a
 * FrameReadError thrown midway leaves the player's islands unchanged. ReadTeams and TeamPlaced
 * both write myList, whose line-ups hold the player's own HeroData objects by shared pointer.
 * ReadInfo replaces the declared guilds, which Declared and TeamPlaced then update in place until
 * the next reply.
 */
#include "src/data/IslandRecords.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/config/XmlManager.h"
#include "src/data/BattleRecordSides.h"
#include "src/data/DataTools.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// The least bytes of one entry of each list, for the count checks.
constexpr int32_t TeamBytes = 4 + 2 + 6 * 4;
constexpr int32_t ResBytes = 1 + 4;
constexpr int32_t GuildBytes = 4 + 2 + 2;
// Id, win flag, an unused short, the time, and at least one byte for the sides: 16 bytes.
constexpr int32_t RecodeBytes = 4 + 1 + 2 + 8 + 1;

struct Team {
    int32_t island = 0;
    int16_t slot = 0;
    int32_t heroes[6] = {};
};

// Id 0 is an empty position and passes silently; a hero the player lacks is logged. Both give
// null, so the caller can keep the position.
std::shared_ptr<HeroData> Held(const PlayerData& player, int32_t heroId, int32_t island) {
    if (heroId == 0) return nullptr;
    std::shared_ptr<HeroData> h = player.GetHero(heroId);
    if (!h || !h->have)
        eng::Log::Warning("island " + std::to_string(island) + ": hero " + std::to_string(heroId) +
                          " is not the player's; its position stays empty");
    return h && h->have ? h : nullptr;
}

std::string_view Column(XmlType type, int32_t id, std::string_view column) {
    return XmlManager::GetValue(type, id, column, false).value_or(std::string_view());
}

} // namespace

IslandPeopleData::IslandPeopleData(int32_t rid, bool isMonster) : rid(rid) {
    const XmlType type = isMonster ? XmlType::monsterTemplate : XmlType::heroBaseTemplate;
    prefab = std::string(Column(type, rid, "prefab"));
    if (isMonster) name = DataTools::GetLanguage(TableRead::TryInt(Column(type, rid, "name_i18n")).value_or(0));
}

namespace island {

std::vector<int32_t> ReadTeams(ReceiveParse& rp, PlayerData& player) {
    std::vector<Team> teams;
    for (int32_t n = rp.CheckCount(rp.getByte(), TeamBytes); n > 0; --n) {
        Team t;
        t.island = rp.getInt();
        t.slot = rp.getShort();
        for (int32_t& h : t.heroes) h = rp.getInt();
        // Teams are collected first because the loop below clears the existing line-ups, which
        // must not happen for a message that fails to read.
        teams.push_back(t);
    }
    for (auto& [id, data] : player.islandList)
        if (data) data->myList.clear();
    std::vector<int32_t> added;
    for (const Team& t : teams) {
        // The lookup inserts a null entry for an unknown island, so it has to be filled before
        // data is used.
        std::shared_ptr<IslandData>& data = player.islandList[t.island];
        if (!data) {
            data = std::make_shared<IslandData>();
            data->id = t.island;
            added.push_back(t.island);
        }
        std::vector<std::shared_ptr<HeroData>> line;
        // Nulls are pushed too, so a line keeps six entries and a hero's index stays its position.
        for (int32_t h : t.heroes) line.push_back(Held(player, h, t.island));
        data->myList[t.slot] = std::move(line);
    }
    return added;
}

void ReadInfo(ReceiveParse& rp, IslandData& data) {
    const int32_t guild = rp.getInt();
    // The name is on the wire only when a guild owns the island; reading it for guild 0 would
    // shift the fields after it.
    std::string name = guild != 0 ? rp.getString() : std::string();
    std::map<ResType, int32_t> res;
    for (int32_t n = rp.CheckCount(rp.getByte(), ResBytes); n > 0; --n) {
        const auto type = static_cast<ResType>(rp.getByte());
        res[type] = rp.getInt();
    }
    const int16_t teams = rp.getShort();
    OrderedMap<int32_t, std::pair<std::string, int32_t>> joined;
    for (int32_t m = rp.CheckCount(rp.getByte(), GuildBytes); m > 0; --m) {
        const int32_t id = rp.getInt();
        std::string guildName = rp.getString();
        const int16_t count = rp.getShort();
        joined.Set(id, {std::move(guildName), count});
    }
    // Reading is finished here, so the assignments replace the old state together; id and myList
    // are left alone.
    data.guildID = guild;
    data.guildName = std::move(name);
    data.res = std::move(res);
    data.defaultNum = teams;
    data.joinGuildInfo = std::move(joined);
}

std::vector<IslandRecodeData> ReadRecodes(ReceiveParse& rp) {
    std::vector<IslandRecodeData> list;
    for (int32_t n = rp.CheckCount(rp.getByte(), RecodeBytes); n > 0; --n) {
        IslandRecodeData r;
        r.id = rp.getInt();
        r.isWin = rp.getByte() == 1;
        // Read only to move past the field; the time follows it.
        rp.getShort();
        r.time = rp.getLong();
        ReadRecordSides(rp, r);
        list.push_back(std::move(r));
    }
    // Stable, so records with equal times keep the order of the reply.
    std::stable_sort(list.begin(), list.end(),
                     [](const IslandRecodeData& a, const IslandRecodeData& b) { return a.CompareTo(b) < 0; });
    return list;
}

void Declared(IslandData& data, int32_t guildId, const std::string& guildName) { data.joinGuildInfo.Set(guildId, {guildName, 0}); }

int32_t TeamPlaced(IslandData& data, int32_t guildId, const std::string& guildName, std::vector<std::shared_ptr<HeroData>> team) {
    // Id 0 marks the player's own guild-island record, which counts as own ground whatever its
    // guildID.
    if (data.id == 0 || data.guildID == guildId) {
        ++data.defaultNum;
    } else {
        std::pair<std::string, int32_t>& entry = data.joinGuildInfo[guildId];
        entry.first = guildName;
        ++entry.second;
    }
    // With slots 1, 2 and 4 taken, the team gets 3. The count above has grown even when no slot is
    // free.
    for (int32_t slot = FirstSlot; slot <= LastSlot; ++slot)
        if (!data.myList.contains(slot)) {
            data.myList[slot] = std::move(team);
            return slot;
        }
    eng::Log::Warning("island " + std::to_string(data.id) + " has no free slot for the team");
    return 0;
}

} // namespace island

} // namespace Devozaz
