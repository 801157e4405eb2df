// The requests of the cross server's room. Those answered by the bare acknowledgement wait for it
// only to clear the waiting indicator; a header's requests go only from the team's header.
#include "src/data/FeatureDataManagers.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/CrossModel.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Sends with no handler of its own, because results arrive as separate pushes; a created team, for
// instance, comes through CreateTeam_bak. The package must be complete before this call.
void Acknowledged(SendPackage& sp) { sp.Send(CrossDataManager::SM_ACK, {}, true); }

// For requests whose body is a single int. Msg_EnterTeam passes a team id through the same
// parameter.
void WithPlayer(int16_t id, int32_t playerId) {
    SendPackage sp(id);
    sp.addInt(playerId);
    Acknowledged(sp);
}

} // namespace

// Gate for the header's requests: on false the caller sends nothing, and the reason is logged. The
// team is tested first, which also covers a missing own player and keeps the two log messages
// apart.
bool CrossDataManager::TryUseTeamHeaderPower() const {
    if (!selfPlayer || !selfPlayer->GetTeam()) {
        eng::Log::Info("没有队伍，不能执行这个操作");
        return false;
    }
    if (!selfPlayer->IsTeamHeader()) {
        eng::Log::Info("不是队长，不能执行这个操作");
        return false;
    }
    return true;
}

void CrossDataManager::Msg_LeaveCross() {
    SendPackage sp(CM_CROSS_LEAVE);
    Acknowledged(sp);
}

void CrossDataManager::Msg_CreateTeam(const std::string& name, const std::string& desc, const std::string& icon) {
    SendPackage sp(CM_CROSS_TEAM_CREATE);
    sp.addString(name);
    sp.addString(desc);
    sp.addString(icon);
    Acknowledged(sp);
}

void CrossDataManager::Msg_EnterTeam(int32_t teamId) { WithPlayer(CM_CROSS_TEAM_ENTER_REQUEST, teamId); }

// Without an argument this sends the team leave request, with an empty body.
void CrossDataManager::Msg_EnterTeam() {
    SendPackage sp(CM_CROSS_TEAM_LEAVE);
    Acknowledged(sp);
}

void CrossDataManager::Msg_KickOutPlayer(int32_t playerId) {
    if (TryUseTeamHeaderPower()) WithPlayer(CM_CROSS_TEAM_KICK_OUT, playerId);
}

void CrossDataManager::Msg_AgreeEnter(int32_t playerId) {
    if (!TryUseTeamHeaderPower()) return;
    SendPackage sp(CM_CROSS_TEAM_ENTER_AGREE);
    sp.addInt(playerId);
    // The answer needs a handler here, since it names the player whose pending request
    // AgreeEnter_bak must drop. That handler unregisters itself when it runs.
    sp.Send(SM_CROSS_TEAM_ENTER_AGREE, eng::Handler(this, &CrossDataManager::AgreeEnter_bak), true);
}

void CrossDataManager::Msg_RefuseEnter(int32_t playerId) {
    if (!TryUseTeamHeaderPower()) return;
    SendPackage sp(CM_CROSS_TEAM_ENTER_REFUSE);
    sp.addInt(playerId);
    sp.Send(SM_CROSS_TEAM_ENTER_REFUSE, eng::Handler(this, &CrossDataManager::RefuseEnter_bak), true);
}

void CrossDataManager::Msg_InvitationPlayerEnterTeam(int32_t playerId) {
    if (TryUseTeamHeaderPower()) WithPlayer(CM_CROSS_TEAM_INVITATION, playerId);
}

// Needs no header check, as the invited player is the one answering. InvitationTeamAnswer_bak
// reads 1 as accepted and 0 as refused.
void CrossDataManager::Msg_InvitationPlayerEnterTeam_Answer(int32_t playerId, int32_t answerType) {
    SendPackage sp(CM_CROSS_TEAM_INVITATION_ANSWER);
    sp.addInt(playerId);
    sp.addInt(answerType);
    Acknowledged(sp);
}

void CrossDataManager::Msg_Move(const CrossMovement& movement) {
    SendPackage sp(CM_CROSS_MOVEMENT_UPDATE);
    sp.addLong(movement.time);
    sp.addFloat(movement.x);
    sp.addFloat(movement.y);
    sp.addFloat(movement.z);
    sp.addFloat(movement.orientation);
    // Sent without an answer id, handler or waiting flag, unlike the other requests.
    sp.Send();
}

// The count is one byte: a longer list is cut to what it can count, so the ints sent match it.
void CrossDataManager::Msg_SetFightHero(const std::vector<int32_t>& list) {
    size_t n = list.size();
    if (n > MaxFightHeroes) {
        eng::Log::Warning("fight heroes cut from " + std::to_string(n) + " to " + std::to_string(MaxFightHeroes));
        n = MaxFightHeroes;
    }
    SendPackage sp(CM_CROSS_SET_FIGHT_HERO);
    sp.addByte(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) sp.addInt(list[i]);
    Acknowledged(sp);
}

void CrossDataManager::Msg_SetTroop(const std::array<std::shared_ptr<CrossHero>, 6>& troop) {
    // The count goes ahead of the entries, so filled slots are counted in a first pass.
    uint8_t filled = 0;
    for (const auto& hero : troop)
        if (hero) ++filled;
    SendPackage sp(CM_CROSS_SET_TROOP);
    sp.addByte(filled);
    for (size_t i = 0; i < troop.size(); ++i) {
        if (!troop[i]) continue;
        sp.addInt(troop[i]->holdPlayerId);
        sp.addInt(troop[i]->rid);
        // The slot is sent counting from 1, so gaps survive: heroes at index 0 and 3 give a count
        // of 2 with positions 1 and 4. UpdateTeamTroop_bak subtracts the 1 again.
        sp.addByte(static_cast<uint8_t>(i + 1));
    }
    Acknowledged(sp);
}

} // namespace Devozaz
