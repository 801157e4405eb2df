#pragma once
// The guild islands' records: one island (IslandData), one fighter standing on an island in the
// main-island battle (IslandPeopleData) and one island battle of the battle log (IslandRecodeData),
// with the readers of the replies that fill them and the local updates that follow the
// acknowledgements of a declaration and of a placed team.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/data/OrderedMap.h"
#include "src/net/ResType.h"

namespace Devozaz {

class HeroData;
class PlayerData;
class ReceiveParse;

// A guild island: its row of guildIslandTemplate (0 in the player's own guild-island record), the
// owning guild (0: monsters hold it), the line-ups the player placed on it by slot, the guilds
// that declared on it with their team counts, and the resources it holds.
struct IslandData {
    int32_t id = 0;
    int32_t guildID = 0;
    std::string guildName;
    int32_t defaultNum = 0;
    std::map<int32_t, std::vector<std::shared_ptr<HeroData>>> myList;
    OrderedMap<int32_t, std::pair<std::string, int32_t>> joinGuildInfo;
    std::map<ResType, int32_t> res;
};

// One fighter of the main-island battle: a monster (monsterTemplate row) or a player's hero
// (heroBaseTemplate row).
class IslandPeopleData {
public:
    int32_t rid = 0;
    bool isLife = true;
    int32_t lifeNum = 0, winNum = 0, fightNum = 0;
    std::string prefab;
    std::string name;

    IslandPeopleData(int32_t rid, bool isMonster);
};

// One island battle: the first side is the attacker as the server lists it, the second the last
// further participant. The reply carries no stars.
class IslandRecodeData {
public:
    int32_t id = 0;
    bool isWin = false;
    int64_t time = 0;
    std::string name;
    int32_t rid = 0, lv = 0, star = 0;
    std::string defName;
    int32_t defRid = 0, defLv = 0, defStar = 0;

    // Newest first: negative when this record is newer than other.
    int32_t CompareTo(const IslandRecodeData& other) const {
        return time > other.time ? -1 : time < other.time ? 1 : 0;
    }
};

namespace island {

constexpr int32_t FirstSlot = 1, LastSlot = 499;

// 24042: every island's myList is emptied, then refilled by slot. An island not yet held gets its
// entry (its guild comes with its 24044); a hero id the player does not hold is an empty
// position. Returns the ids of the islands it added. Throws FrameReadError on a bad count, before
// anything changes.
std::vector<int32_t> ReadTeams(ReceiveParse& rp, PlayerData& player);
// 24044: the owner, resources, defence teams and declared guilds of the island shown; its id
// stays. Throws FrameReadError on a bad count, before anything changes.
void ReadInfo(ReceiveParse& rp, IslandData& data);
// The island body of 22102 (the answer to 14055), newest first. Throws FrameReadError on a bad count.
std::vector<IslandRecodeData> ReadRecodes(ReceiveParse& rp);

// The player's guild declared on the island (14040 acknowledged).
void Declared(IslandData& data, int32_t guildId, const std::string& guildName);
// A team was placed (14041 acknowledged): the defence count of the guild's own island or the
// guild's team count on another's grows, and the line-up takes the smallest free slot from 1 to
// 499 (none free: not kept). Returns the slot, or 0.
int32_t TeamPlaced(IslandData& data, int32_t guildId, const std::string& guildName,
                   std::vector<std::shared_ptr<HeroData>> team);

} // namespace island

} // namespace Devozaz
