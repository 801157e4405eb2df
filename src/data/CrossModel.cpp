/*
 * Keeps a room's objects, players and teams and the links between them. Objects come and go
 * through the two Event methods, which update the room's lookup maps together. Teams change
 * through the PlayerCreateTeam, PlayerEnterTeam and PlayerLeaveTeam calls, which also set the
 * player's move type. A team owns its members, while a player refers back to its team only weakly,
 * so neither keeps the other alive in a circle.
 */
#include "src/data/CrossModel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Devozaz {

// ---- a player

std::optional<CrossMovement> CrossPlayer::GetNextMovement() {
    if (movementQueue.empty()) return std::nullopt;
    CrossMovement m = movementQueue.front();
    movementQueue.pop_front();
    return m;
}

void CrossPlayer::PushMovement(const CrossMovement& m) {
    // At the limit the oldest step gives way, so a new one is always accepted and the queue stays
    // within MovementLimit.
    if (movementQueue.size() >= MovementLimit) movementQueue.pop_front();
    movementQueue.push_back(m);
}

bool CrossPlayer::IsTeamHeader() const {
    // Gives null once the team is gone, and the player then heads nothing.
    const std::shared_ptr<CrossTeam> t = team.lock();
    return t && t->header && t->header->playerId == playerId;
}

// ---- a team

CrossTeam::CrossTeam(int32_t id, std::shared_ptr<CrossPlayer> head, std::string n, std::string d, std::string i)
    : teamId(id), name(std::move(n)), desc(std::move(d)), icon(std::move(i)), header(std::move(head)) {
    // The header is a member too, so a team created with one does not start empty.
    if (header) _AddMember(header);
}

// A member already present keeps its first pointer; adding it again does nothing.
void CrossTeam::_AddMember(const std::shared_ptr<CrossPlayer>& player) {
    if (player && !players.contains(player->playerId)) players.emplace(player->playerId, player);
}

void CrossTeam::_RemoveMember(int32_t playerId, int32_t newHeaderPlayerId) {
    // Erased first, so the player who leaves cannot be found below and made header again.
    players.erase(playerId);
    // Either 0 or the present header's id means that the lead does not change, and then the
    // pending requests are kept.
    if (newHeaderPlayerId == 0 || (header && header->playerId == newHeaderPlayerId)) return;
    if (auto it = players.find(newHeaderPlayerId); it != players.end()) header = it->second;
    ClearRequestEnterList();
}

bool CrossTeam::CheckPlayerInRequestEnterList(const CrossPlayer& player) const {
    return requestEnterPlayerSet.contains(player.playerId);
}

// The list keeps the order of the requests and the set answers whether an id is in it; both must
// change together, or a player could be listed twice or refused wrongly.
void CrossTeam::AddRequestEnterList(const std::shared_ptr<CrossPlayer>& player) {
    if (!player || CheckPlayerInRequestEnterList(*player)) return;
    requestEnterPlayerList.push_back(player);
    requestEnterPlayerSet.insert(player->playerId);
}

void CrossTeam::RemoveRequestEnterList(const CrossPlayer& player) {
    if (!CheckPlayerInRequestEnterList(player)) return;
    std::erase_if(requestEnterPlayerList, [&](const std::shared_ptr<CrossPlayer>& p) { return p && p->playerId == player.playerId; });
    requestEnterPlayerSet.erase(player.playerId);
}

void CrossTeam::ClearRequestEnterList() {
    requestEnterPlayerList.clear();
    requestEnterPlayerSet.clear();
}

// The heroes are held both in the team's slots and in each member's own list, so both are emptied.
void CrossTeam::ClearTroopHeros() {
    troopHeros.fill(nullptr);
    for (auto& [id, player] : players)
        if (player) player->fightHeros.clear();
}

// ---- the room

std::shared_ptr<CrossObject> CrossRoom::CreateObject(int32_t objectId, int32_t typeValue) {
    // The type is tested by bits, with the player bit first: a value with both bits set makes a
    // player, and one with neither gives null.
    if (typeValue & static_cast<int32_t>(CrossObjectType::PLAYER)) return std::make_shared<CrossPlayer>(objectId);
    if (typeValue & static_cast<int32_t>(CrossObjectType::ITEM)) return std::make_shared<CrossItem>(objectId);
    return nullptr;
}

void CrossRoom::Event_AddNewObject(const std::shared_ptr<CrossObject>& obj) {
    if (!obj) return;
    objectDic[obj->objectId] = obj;
    auto player = std::dynamic_pointer_cast<CrossPlayer>(obj);
    if (player) playerDic[player->playerId] = player;
    eng::Log::Info("新增战场对象 objectId=" + std::to_string(obj->objectId) + " type=" + obj->ClassName());
    // A player is filed as movable. Another CrossUnit goes to noMoveUnit unless its id is already
    // filed as movable, and an object that is no CrossUnit stays in objectDic alone.
    if (player) {
        if (!canMoveUnit.contains(obj->objectId)) canMoveUnit.emplace(obj->objectId, player);
    } else if (auto shown = std::dynamic_pointer_cast<CrossUnit>(obj); shown && !canMoveUnit.contains(obj->objectId)) {
        noMoveUnit.emplace(obj->objectId, shown);
    }
}

// Undoes the filing by the same tests. playerDic is keyed by player id and the other maps by
// object id, so each is erased with its own key.
void CrossRoom::Event_RemoveNewObject(const std::shared_ptr<CrossObject>& obj) {
    if (!obj) return;
    objectDic.erase(obj->objectId);
    auto player = std::dynamic_pointer_cast<CrossPlayer>(obj);
    if (player) playerDic.erase(player->playerId);
    eng::Log::Info("删除战场对象 objectId=" + std::to_string(obj->objectId) + " type=" + obj->ClassName());
    if (player)
        canMoveUnit.erase(obj->objectId);
    else if (!canMoveUnit.contains(obj->objectId))
        noMoveUnit.erase(obj->objectId);
}

std::shared_ptr<CrossPlayer> CrossRoom::GetPlayer(int32_t playerId) const {
    auto it = playerDic.find(playerId);
    return it == playerDic.end() ? nullptr : it->second;
}

std::shared_ptr<CrossTeam> CrossRoom::GetTeam(int32_t teamId) const {
    auto it = teamMap.find(teamId);
    return it == teamMap.end() ? nullptr : it->second;
}

void CrossRoom::PlayerCreateTeam(const std::shared_ptr<CrossPlayer>& player, int32_t teamId, std::string name, std::string desc,
                                 std::string icon) {
    if (!player) return;
    auto team = std::make_shared<CrossTeam>(teamId, player, std::move(name), std::move(desc), std::move(icon));
    // The map's pointer is what keeps the team alive after this function, as the player's link to
    // it is weak.
    teamMap[teamId] = team;
    player->SetMoveType(MoveType::MOVE_TYPE_PLAYER_CONTROL);
    player->SetTeam(team);
}

void CrossRoom::PlayerEnterTeam(const std::shared_ptr<CrossPlayer>& player, const std::shared_ptr<CrossTeam>& team) {
    if (!player || !team) return;
    team->_AddMember(player);
    player->SetMoveType(MoveType::MOVE_TYPE_FOLLOW_HEADER);
    player->SetTeam(team);
}

void CrossRoom::PlayerLeaveTeam(const std::shared_ptr<CrossPlayer>& player, int32_t newHeaderPlayerId, bool isSelf) {
    // This strong pointer keeps the team alive past its removal from teamMap, so its id can still
    // be logged.
    std::shared_ptr<CrossTeam> team = player ? player->GetTeam() : nullptr;
    if (!team) return;
    team->_RemoveMember(player->playerId, newHeaderPlayerId);
    if (team->Count() == 0) {
        teamMap.erase(team->teamId);
        eng::Log::Info("删除队伍 id=" + std::to_string(team->teamId));
    }
    // Cleared only after the team was fetched through the player and updated; clearing it earlier
    // would lose the way to the team.
    player->SetTeam(nullptr);
    player->SetMoveType(isSelf ? MoveType::MOVE_TYPE_PLAYER_CONTROL : MoveType::MOVE_TYPE_CLIENT_RANDOM);
}

} // namespace Devozaz
