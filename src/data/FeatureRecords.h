#pragma once
// The records of other features that the player record holds. Each feature owns and grows its
// own; the player record needs only the fields written here.
#include "src/data/ChapterData.h"
#include "src/data/Fwd.h"
#include "src/data/IslandRecords.h"
#include "src/data/OrderedMap.h"
#include "src/data/PlayerBase.h"
#include "src/data/QuestionData.h"
#include "src/net/HeroEnums.h"
#include "src/net/ResType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Devozaz {

// One member's fights against the guild pet today: the damage of each.
struct MeetHurtVO {
    int32_t playerId = 0;
    std::vector<int32_t> hurtList;
    std::string playerName;
    int32_t AllHurt = 0; // the stored total, as Init last computed it
    int32_t OneHurt = 0; // the stored best

    int32_t allHurt() const {
        int32_t sum = 0;
        for (int32_t v : hurtList) sum += v;
        return sum;
    }
    int32_t oneHurt() const {
        int32_t best = 0;
        for (size_t i = 0; i < hurtList.size(); ++i)
            if (i == 0 || hurtList[i] > best) best = hurtList[i];
        return best;
    }
    void Init() {
        AllHurt = allHurt();
        OneHurt = oneHurt();
    }
};

// One feeder of the guild pet's feed ranking.
struct MeetRankItemVO {
    std::string playerName;
    int32_t playerId = 0;
    int32_t feedValue = 0;

    // Sorting by it puts the larger feed value first.
    int32_t CompareTo(const MeetRankItemVO& other) const { return other.feedValue - feedValue; }
};

// The role's guild task: redraws and tasks committed today, and the taken task or the three
// cards offered.
struct MeetTaskVO {
    int32_t flushCount = 0;
    int32_t finishCount = 0;
    int32_t currentQuestId = 0; // 0 while no task is taken
    std::vector<int32_t> taskIdList;
    int64_t createTime = 0; // milliseconds since 1970, when the taken task was given

    // The taken task's quest in the role's quest table, or null.
    std::shared_ptr<QuestionData> Question(const OrderedMap<int32_t, std::shared_ptr<QuestionData>>& quests) const {
        const std::shared_ptr<QuestionData>* q = currentQuestId != 0 ? quests.Find(currentQuestId) : nullptr;
        return q ? *q : nullptr;
    }
};

// One hero of a looked-up player's line-up, as a guild member card shows it.
struct FighterItemVO {
    int32_t templateId = 0;
    int32_t level = 0;
    int32_t starLevel = 0;
    int32_t wakeCount = 0;
    int32_t postion = 0;
    int32_t fightNum = 0;
    bool isLeadHero = false;
    CountryType country = CountryType::None;
};

// One member or one applicant of a guild.
struct MeetPlayerItemData {
    int32_t playerId = 0;
    std::string playerName;
    CountryType country = CountryType::None;
    int32_t playerTemplateId = 0; // the main hero's heroBaseTemplate row
    int32_t starLevel = 0;
    int32_t wakeCount = 0;
    int32_t vip = 0;
    int32_t fightPower = 0;
    int32_t Contribut = 0;
    int32_t CumulativeContribut = 0;
    int32_t playerLevel = 0;
    bool online = false;
    int64_t lastOnlineTime = 0; // milliseconds since 1970; meaningful only while offline
    int32_t postLevel = 0; // 1 member ... 4 leader
    std::vector<FighterItemVO> fighterList; // the line-up, filled only from a player lookup

    // The main hero's star from the line-up, kept in starLevel; unchanged without that hero.
    int32_t getStarLevel() {
        for (const FighterItemVO& f : fighterList)
            if (f.templateId == playerTemplateId) return starLevel = f.starLevel;
        return starLevel;
    }
};

struct MeetItemData; // one guild of the guild list (src/guild)

// The role's guild; meetId 0 while the role has none.
struct MeetData {
    // Members in display order; none until the first guild info arrives.
    std::optional<std::vector<MeetPlayerItemData>> playerlist;
    std::vector<MeetPlayerItemData> applyInfolist; // pending applicants
    int32_t meetId = 0;
    int32_t meetBuildLevel = 0;
    std::string GongGao; // the notice
    std::string Xuanyan; // the declaration
    int32_t shopBuildLevel = 0;
    int32_t petBuildLevel = 0;
    int32_t taskBuildLevel = 0;
    std::optional<std::string> name; // reads as empty text while there is no guild
    bool levelLimit = false;
    bool powerLimit = false;
    int32_t levlLimitValue = 0;
    int32_t powerLimitValue = 0;
    int32_t BuildingMaxLevel = 0;
    int32_t ShopMaxLevel = 0;
    int32_t TaskMaxLevel = 0;
    int32_t PetMaxLevel = 0;
    bool isPray = false;
    std::vector<MeetHurtVO> hurtPlayerList;
    int32_t lastOne_Island = 0; // the island cell the player used last
    int32_t petId = 0; // the guild pet's level, which is also its guildBossTemplate row; 0: no pet
    std::string petName;
    int32_t currentFeedValue = 0;
    int32_t maxFeedValue = 0;
    int32_t myFeedCount = 0;
    int32_t myFightCount = 0;
    bool isCanFight = false;
    int64_t fightEndTime = 0; // milliseconds since 1970
    int32_t currentHP = 0;
    int32_t allTopHurt = 0;
    int32_t onceTopHurt = 0;
    int32_t petFightSubSecond = 0;
    std::vector<MeetRankItemVO> petRankList; // the feed ranking, largest feed first
    MeetTaskVO meetTaskVO;
    // Guild list entries by guild id, as the list replies gave them; never cleared by a reply.
    std::map<int32_t, std::shared_ptr<MeetItemData>> _meetVOList;

    // The member with that id, or null (also while the list is absent).
    const MeetPlayerItemData* seachByPlayerId(int32_t id) const {
        if (playerlist)
            for (const MeetPlayerItemData& m : *playerlist)
                if (m.playerId == id) return &m;
        return nullptr;
    }
    MeetPlayerItemData* seachByPlayerId(int32_t id) {
        return const_cast<MeetPlayerItemData*>(std::as_const(*this).seachByPlayerId(id));
    }
    // The first member whose post is the leader's, or null.
    const MeetPlayerItemData* getBoss() const {
        if (playerlist)
            for (const MeetPlayerItemData& m : *playerlist)
                if (m.postLevel == 4) return &m;
        return nullptr;
    }
    // Replaces the member of the same id, moving it to the end.
    void addPlayerToList(MeetPlayerItemData data) {
        delPlayerById(data.playerId);
        if (!playerlist) playerlist.emplace();
        playerlist->push_back(std::move(data));
    }
    // The member with its new post, or null.
    MeetPlayerItemData* ChangeJobByPlayerId(int32_t playerId, int32_t postLevel) {
        MeetPlayerItemData* m = seachByPlayerId(playerId);
        if (m) m->postLevel = postLevel;
        return m;
    }
    void delPlayerById(int32_t playerId) {
        if (playerlist) EraseFirst(*playerlist, playerId);
    }
    void delByApplyId(int32_t playerId) { EraseFirst(applyInfolist, playerId); }
    // Defined with the guild list entry (src/guild/MeetItemData.cpp).
    void AddMeetNode(std::shared_ptr<MeetItemData> item);
    void ClearMeetList() { _meetVOList.clear(); }
    std::shared_ptr<MeetItemData> GetMeetItemDataById(int32_t id) const {
        auto it = _meetVOList.find(id);
        return it == _meetVOList.end() ? nullptr : it->second;
    }
    // The own guild's list entry takes the declaration and the notice.
    void UpdateMeetList(const MeetData& md);
    // Entries of that player in hurtPlayerList: the fights made today.
    int32_t GetHurtCount(int32_t id) const {
        for (const MeetHurtVO& h : hurtPlayerList)
            if (h.playerId == id) return static_cast<int32_t>(h.hurtList.size());
        return 0;
    }

private:
    static void EraseFirst(std::vector<MeetPlayerItemData>& list, int32_t playerId) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->playerId == playerId) {
                list.erase(it);
                return;
            }
    }
};

// One member of a co-op team.
struct TeamPersonData {
    int32_t id = 0; // player id
    std::shared_ptr<ShowData> data;
    bool isLeader = false;
};

// The co-op team: its stage (a teamDuplicateTemplate row) and six slots, empty or a member.
struct TeamData {
    static constexpr int32_t TEAM_MAX = 5;
    static constexpr int32_t FIGHTPOSITION_MAX = 6;

    int32_t teamID = 0;
    int32_t passID = 0;
    std::vector<std::shared_ptr<TeamPersonData>> teamList = std::vector<std::shared_ptr<TeamPersonData>>(FIGHTPOSITION_MAX);
    bool isLeader = false;
    bool isAuto = false;

    TeamData() = default;
    // The team as the server formed it: tip -20029 for its leader, -20030 for a member.
    TeamData(int32_t teamID, int32_t passID, bool isLeader, bool isAuto, std::vector<std::shared_ptr<TeamPersonData>> teamList);
    TeamData(bool isLeader, std::vector<std::shared_ptr<TeamPersonData>> teamList);

    int32_t GetCount() const;
    // Puts the member into the first empty slot (none free: not added); raises RefreshTeam.
    void AddPerson(std::shared_ptr<TeamPersonData> tpd);
    // Empties the slot of that player (tip -20032 with his name); a leader leaving hands the lead to
    // the first remaining member of the player's server. Raises RefreshTeam.
    void DeletePerson(int32_t id);
};

// A friend: a player record whose id is the friend's player id.
class ReceiveParse;

// One friend, friend request, recommended player or recent private-talk partner.
class FriendData : public PlayerBase {
public:
    bool isOnline = false;
    bool isPut = false;   // the player has given energy to this friend
    bool isGet = false;   // this friend has given the player energy
    int32_t getNum = 0;   // energy waiting to be taken; 0 once taken
    int64_t lastTime = 0; // last time online, ms since 1970; 0 when not sent

    // One entry as the friend replies carry it (id, name, level, look hero, star, wake, VIP,
    // power, online, country); the look comes from the hero table, the country sent last
    // replaces the table's. The last time online is the caller's: only some replies carry it.
    static std::shared_ptr<FriendData> Parse(ReceiveParse& rp);
    // List order: online before offline, then the higher level first.
    static bool CompareTo(const std::shared_ptr<FriendData>& a, const std::shared_ptr<FriendData>& b);
};

// One chat or notice line.
struct ChatData {
    int32_t id = 0;
    int32_t rid = 0;
    int32_t type = 0;
    int32_t cycleCount = 0;
    std::string name;
    uint8_t lv = 0;
    std::string icon;
    std::string say;
    int32_t yyid = 0;
    int32_t time = 0;
    bool isRed = false;
    CountryType country = CountryType::None;
};

class ReceiveParse;

// An expedition stage's opponent: its record id and the opponent as shown, with its line-up.
struct FarFighterData {
    FarFighterData() = default;
    // Reads the opponent from the reply being handled; correct scales the four strength
    // attributes (hit points, attack, both defences) of every hero.
    explicit FarFighterData(float correct);
    FarFighterData(ReceiveParse& rp, float correct);

    int32_t farID = 0;
    std::shared_ptr<ShowData> playerData;
};

// One expedition stage.
struct FarData {
    int32_t passID = 0;
    uint8_t state = 0;
    int32_t defaultID = 0;
    std::shared_ptr<FarFighterData> fighterData;
};

// One suit of the player's, as the server reported it. Its costs come from suitTemplate "cost":
// entry 0 the chips that combine it, entry k + 1 the items that raise it from star k.
struct SuitData {
    int32_t id = 0; // suitTemplate row; 0 the player's own look
    int32_t starLv = 0;
    bool isDress = false;
    bool isCombine = false; // combined: owned

    // The combine cost as a new item record (instance id 0); always a record.
    std::shared_ptr<ItemData> GetCombineCost() const;
    // The cost of raising from starLv (-1: the suit's own), or none at the highest star.
    std::shared_ptr<ItemData> GetStarUpCost(int32_t starLv) const;
    // Not combined, and the bag's first item of the chips' template holds the count.
    bool IsCanCombine() const;
    // Combined, below the highest star, and the bag holds the next star's items.
    bool IsCanStarUp() const;
};

enum class BuildPointEnum : int32_t {
    statusNone = 0,
    statusBuildIng = 1,
    statusRemove = 2,
    statusFinish = 3,
    statusLvUp = 4,
};

// One building spot of the homeland.
struct BuildPoint {
    int32_t pointId = 0;
    int32_t buildId = 0; // BuildingExpTemplate row, 0 = empty
    int32_t lv = 1;
    BuildPointEnum status = BuildPointEnum::statusNone;
    int32_t makeCd = 0; // server second the running operation ends, 0 when none runs
    int32_t gainCd = 0; // server second the current output cycle counts from
};

} // namespace Devozaz
