// The pushes of the cross server's room. The room (its players, teams and their troops) is not
// built, so no push has anything to change: each is read whole by its layout, a body cut short is
// logged, and the first of each kind says that its handler is not built.
#include "src/data/FeatureDataManagers.h"

#include <string>
#include <string_view>

#include "src/app/NotBuilt.h"
#include "src/data/HolderNetwork.h"

namespace Devozaz {
namespace {

// Object type bits that carry a unit's fields, and a player's on top of them.
constexpr int32_t PlayerBit = 4;
constexpr int32_t ItemBit = 8;
constexpr int32_t TroopHeroBytes = 1 + 4 + 1 + 4 + 2 + 4 + 1 + 4;

// Reads fields by a layout of letters: b byte, i int, l 64-bit, f float, s string.
void ReadFields(ReceiveParse& rp, std::string_view layout) {
    for (char c : layout) {
        switch (c) {
        case 'b': rp.getByte(); break;
        case 'i': rp.getInt(); break;
        case 'l': rp.getLong(); break;
        case 'f': rp.getFloat(); break;
        case 's': rp.getStringView(); break;
        default: break;
        }
    }
}

// Reads a push of a fixed layout whole, then says its handler is not built.
void ReadPush(int16_t id, std::string_view layout, std::string_view handler) {
    holder::WithReceive(id, [layout, handler](ReceiveParse& rp) {
        ReadFields(rp, layout);
        holder::WithinBody(rp);
        NotBuilt(std::string("CrossDataManager.") + std::string(handler));
    });
}

} // namespace

void CrossDataManager::InitNetWork() {
    holder::Register(SM_CROSS_LEAVE, this, &CrossDataManager::LeaveCross_bak);
    holder::Register(SM_CROSS_TEAM_CREATE, this, &CrossDataManager::CreateTeam_bak);
    holder::Register(SM_CROSS_TEAM_ENTER_REQUEST, this, &CrossDataManager::RequestEnterTeam_bak);
    holder::Register(SM_CROSS_TEAM_LEAVE, this, &CrossDataManager::LeaveTeam_bak);
    holder::Register(SM_CROSS_TEAM_ENTER, this, &CrossDataManager::EnterTeam_bak);
    holder::Register(SM_CROSS_TEAM_INVITATION, this, &CrossDataManager::InvitationTeam_bak);
    holder::Register(SM_CROSS_TEAM_INVITATION_ANSWER, this, &CrossDataManager::InvitationTeamAnswer_bak);
    holder::Register(SM_CROSS_MOVEMENT_UPDATE, this, &CrossDataManager::UpdateMovement_bak);
    holder::Register(SM_CROSS_TEAM_INFO_UPDATE, this, &CrossDataManager::UpdateTeamTroop_bak);
    holder::Register(SM_CROSS_STAGE_CHANGE, this, &CrossDataManager::StageChange_bak);
    holder::Register(SM_CROSS_NEW_PLAYER_ENTER, this, &CrossDataManager::NewPlayerEnter_bak);
}

// The player who left.
void CrossDataManager::LeaveCross_bak(const eng::Objs&) { ReadPush(SM_CROSS_LEAVE, "i", "LeaveCross_bak"); }

// Header player, team id, name, description, icon.
void CrossDataManager::CreateTeam_bak(const eng::Objs&) { ReadPush(SM_CROSS_TEAM_CREATE, "iisss", "CreateTeam_bak"); }

// The player asking to join the own team.
void CrossDataManager::RequestEnterTeam_bak(const eng::Objs&) {
    ReadPush(SM_CROSS_TEAM_ENTER_REQUEST, "i", "RequestEnterTeam_bak");
}

// The player who left and the new header (0: unchanged).
void CrossDataManager::LeaveTeam_bak(const eng::Objs&) { ReadPush(SM_CROSS_TEAM_LEAVE, "ii", "LeaveTeam_bak"); }

// Player and team.
void CrossDataManager::EnterTeam_bak(const eng::Objs&) { ReadPush(SM_CROSS_TEAM_ENTER, "ii", "EnterTeam_bak"); }

// The inviter.
void CrossDataManager::InvitationTeam_bak(const eng::Objs&) {
    ReadPush(SM_CROSS_TEAM_INVITATION, "i", "InvitationTeam_bak");
}

// Player and answer.
void CrossDataManager::InvitationTeamAnswer_bak(const eng::Objs&) {
    ReadPush(SM_CROSS_TEAM_INVITATION_ANSWER, "ii", "InvitationTeamAnswer_bak");
}

// Player, time, x, y, z, orientation.
void CrossDataManager::UpdateMovement_bak(const eng::Objs&) {
    ReadPush(SM_CROSS_MOVEMENT_UPDATE, "ilffff", "UpdateMovement_bak");
}

// Stage and the time of the next one.
void CrossDataManager::StageChange_bak(const eng::Objs&) { ReadPush(SM_CROSS_STAGE_CHANGE, "il", "StageChange_bak"); }

void CrossDataManager::UpdateTeamTroop_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_INFO_UPDATE, [](ReceiveParse& rp) {
        // Per hero: slot, owner, main-hero flag, template, name, level, star, an unread int.
        for (int32_t n = rp.CheckCount(rp.getByte(), TroopHeroBytes); n > 0; --n) ReadFields(rp, "bibisibi");
        holder::WithinBody(rp);
        NotBuilt("CrossDataManager.UpdateTeamTroop_bak");
    });
}

void CrossDataManager::NewPlayerEnter_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_NEW_PLAYER_ENTER, [](ReceiveParse& rp) {
        rp.getInt(); // object id
        const int32_t type = rp.getInt();
        // A unit: name, shown template, hit points, position; a player adds id, level, fight
        // power and its own shown template. Other types carry nothing more.
        if (type & (PlayerBit | ItemBit)) ReadFields(rp, "siiiffff");
        if (type & PlayerBit) ReadFields(rp, "iiii");
        holder::WithinBody(rp);
        NotBuilt("CrossDataManager.NewPlayerEnter_bak");
    });
}

} // namespace Devozaz
