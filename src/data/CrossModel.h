#pragma once
// The cross server's room as the client mirrors it: the objects standing in it (players and
// items), its teams with their members, join requests and troop, and the room's stage. The cross
// server's snapshot builds a room and its pushes keep it current (CrossDataManager); nothing here
// talks to the network. Objects and teams are shared: a room, a team and a player may each hold
// the same player, and a player refers to its team without owning it.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/data/HeroData.h"

namespace Devozaz {

// Type bits of an object on the wire.
enum class CrossObjectType : int32_t { OBJECT = 1, UNIT = 2, PLAYER = 4, ITEM = 8 };

enum class MoveType : int32_t {
    MOVE_TYPE_CLIENT_RANDOM = 0,
    MOVE_TYPE_PLAYER_CONTROL = 1,
    MOVE_TYPE_FOLLOW_HEADER = 2,
    MOVE_TYPE_STAND = 3,
};

// One step of a player's movement.
struct CrossMovement {
    int64_t time = 0;
    float x = 0, y = 0, z = 0, orientation = 0;
};

class IShowable {
public:
    virtual ~IShowable() = default;
    virtual int32_t GetObjectId() const = 0;
    virtual int32_t GetShowTemplateId() const = 0;
    virtual bool IsNeedShowName() const = 0;
    virtual std::string GetName() const = 0;
    virtual bool IsNeedShowBlood() const = 0;
    virtual void GetHp(int32_t& maxHp, int32_t& nowHp) const = 0;
    virtual float GetX() const = 0;
    virtual float GetY() const = 0;
    virtual float GetZ() const = 0;
    virtual float GetO() const = 0;
};

class IMoveable {
public:
    virtual ~IMoveable() = default;
    virtual MoveType GetMoveType() const = 0;
    virtual void SetX(float v) = 0;
    virtual void SetY(float v) = 0;
    virtual void SetZ(float v) = 0;
    virtual void SetO(float v) = 0;
    virtual std::optional<CrossMovement> GetNextMovement() = 0;
    virtual int32_t GetMovementCount() const = 0;
};

class CrossObject {
public:
    explicit CrossObject(int32_t id) : objectId(id) {}
    virtual ~CrossObject() = default;
    // The class's name, as the room's log lines give it.
    virtual std::string ClassName() const { return "CrossObject"; }

    int32_t objectId = 0;
};

class CrossUnit : public CrossObject, public IShowable {
public:
    using CrossObject::CrossObject;

    std::string name;
    int32_t showTemplateId = 0;
    int32_t maxHp = 0;
    int32_t nowHp = 0;
    float x = 0, y = 0, z = 0, o = 0;

    int32_t GetObjectId() const override { return objectId; }
    int32_t GetShowTemplateId() const override { return showTemplateId; }
    bool IsNeedShowName() const override { return false; }
    std::string GetName() const override { return name; }
    bool IsNeedShowBlood() const override { return false; }
    void GetHp(int32_t& max, int32_t& now) const override {
        max = maxHp;
        now = nowHp;
    }
    float GetX() const override { return x; }
    float GetY() const override { return y; }
    float GetZ() const override { return z; }
    float GetO() const override { return o; }
    void SetName(std::string v) { name = std::move(v); }
    void SetShowTemplateId(int32_t v) { showTemplateId = v; }
    void SetMaxHp(int32_t v) { maxHp = v; }
    void SetNowHp(int32_t v) { nowHp = v; }
    void SetX(float v) { x = v; }
    void SetY(float v) { y = v; }
    void SetZ(float v) { z = v; }
    void SetO(float v) { o = v; }
};

// An object that is shown and does not move.
class CrossItem : public CrossUnit {
public:
    using CrossUnit::CrossUnit;
    std::string ClassName() const override { return "CrossItem"; }
};

class CrossHero : public HeroData {
public:
    CrossHero(int32_t playerId, int32_t rid, int32_t level, uint8_t star, int32_t exp, uint8_t wake)
        : HeroData(rid, level, star, exp, wake), holdPlayerId(playerId) {}

    int32_t holdPlayerId = 0; // the owning player
    bool isMainHero = false;
};

class CrossTeam;

class CrossPlayer : public CrossUnit, public IMoveable {
public:
    // Movements a player keeps: nothing consumes them yet, so the oldest go beyond this.
    static constexpr size_t MovementLimit = 64;

    using CrossUnit::CrossUnit;
    std::string ClassName() const override { return "CrossPlayer"; }

    int32_t playerId = 0;
    int32_t level = 0;
    int32_t fightPower = 0;
    int32_t showTemplateId = 0; // the player's own, as sent (the unit's is CrossUnit::showTemplateId)
    std::map<int32_t, std::shared_ptr<CrossHero>> herosDic; // by hero template id
    std::vector<std::shared_ptr<CrossHero>> fightHeros;
    std::weak_ptr<CrossTeam> team;
    std::deque<CrossMovement> movementQueue;
    MoveType _moveType = MoveType::MOVE_TYPE_CLIENT_RANDOM;

    MoveType GetMoveType() const override { return _moveType; }
    void SetX(float v) override { x = v; }
    void SetY(float v) override { y = v; }
    void SetZ(float v) override { z = v; }
    void SetO(float v) override { o = v; }
    std::optional<CrossMovement> GetNextMovement() override;
    int32_t GetMovementCount() const override { return static_cast<int32_t>(movementQueue.size()); }
    void PushMovement(const CrossMovement& m);
    void ClearMovement() { movementQueue.clear(); }
    std::shared_ptr<CrossTeam> GetTeam() const { return team.lock(); }
    void SetTeam(const std::shared_ptr<CrossTeam>& t) { team = t; }
    int32_t GetPlayerId() const { return playerId; }
    void SetPlayerId(int32_t v) { playerId = v; }
    void SetMoveType(MoveType t) { _moveType = t; }
    bool IsTeamHeader() const;
};

class CrossTeam {
public:
    CrossTeam(int32_t teamId, std::shared_ptr<CrossPlayer> header, std::string name, std::string desc, std::string icon);

    int32_t teamId = 0;
    std::string name, desc, icon;
    std::shared_ptr<CrossPlayer> header;
    std::map<int32_t, std::shared_ptr<CrossPlayer>> players;
    std::vector<std::shared_ptr<CrossPlayer>> requestEnterPlayerList;
    std::set<int32_t> requestEnterPlayerSet;
    std::array<std::shared_ptr<CrossHero>, 6> troopHeros{};

    void _AddMember(const std::shared_ptr<CrossPlayer>& player);
    // The member leaves; a new header other than the current one takes the lead and the join
    // requests are cleared.
    void _RemoveMember(int32_t playerId, int32_t newHeaderPlayerId);
    int32_t Count() const { return static_cast<int32_t>(players.size()); }
    int32_t size() const { return Count(); }
    const std::shared_ptr<CrossPlayer>& getHeader() const { return header; }
    int32_t getTeamId() const { return teamId; }
    std::array<std::shared_ptr<CrossHero>, 6>& GetTroopHeros() { return troopHeros; }
    bool CheckPlayerInRequestEnterList(const CrossPlayer& player) const;
    void AddRequestEnterList(const std::shared_ptr<CrossPlayer>& player);
    void RemoveRequestEnterList(const CrossPlayer& player);
    void ClearRequestEnterList();
    void ClearTroopHeros();
};

class CrossRoom {
public:
    int64_t beginTime = 0;
    int32_t stage = 0;
    int64_t nextStageTime = 0;
    std::map<int32_t, std::shared_ptr<CrossObject>> objectDic;
    std::map<int32_t, std::shared_ptr<CrossPlayer>> playerDic;
    std::map<int32_t, std::shared_ptr<CrossTeam>> teamMap;
    std::map<int32_t, std::shared_ptr<IMoveable>> canMoveUnit;
    std::map<int32_t, std::shared_ptr<IShowable>> noMoveUnit;

    // A player for the PLAYER bit, else an item for the ITEM bit, else none.
    static std::shared_ptr<CrossObject> CreateObject(int32_t objectId, int32_t typeValue);
    void Event_AddNewObject(const std::shared_ptr<CrossObject>& obj);
    void Event_RemoveNewObject(const std::shared_ptr<CrossObject>& obj);
    std::shared_ptr<CrossPlayer> GetPlayer(int32_t playerId) const;
    std::shared_ptr<CrossTeam> GetTeam(int32_t teamId) const;
    const std::map<int32_t, std::shared_ptr<CrossTeam>>& GetAllTeam() const { return teamMap; }
    void PlayerCreateTeam(const std::shared_ptr<CrossPlayer>& player, int32_t teamId, std::string name, std::string desc,
                          std::string icon);
    void PlayerEnterTeam(const std::shared_ptr<CrossPlayer>& player, const std::shared_ptr<CrossTeam>& team);
    // isSelf: the player is the own player, who takes control again; others move at random.
    void PlayerLeaveTeam(const std::shared_ptr<CrossPlayer>& player, int32_t newHeaderPlayerId, bool isSelf);
};

} // namespace Devozaz
