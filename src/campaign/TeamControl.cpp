/*
 * Keeps the player's co-op team in step with the server. A full team message (22050) rebuilds
 * PlayerData::teamData from scratch, and notices (30000) edit it in between: a member added or
 * removed, or the player's own exit, which clears it. Create and Join send requests and set no
 * team themselves; that waits for 22050. InitNetWork has to run before either message can reach
 * its handler.
 */
#include "src/campaign/TeamControl.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

#include "engine/core/Log.h"

namespace Devozaz {
namespace {

void Raise(UIManager::MessageInfo id) {
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(id);
}

// Bytes of the smallest member of 22050 and of 502 (an empty name, no looks).
constexpr int32_t MemberBytes = 19;

// One member's fields after the position (22050) or from the start (502).
std::shared_ptr<TeamPersonData> ReadMember(ReceiveParse& rp, int16_t server, int32_t id, std::string name) {
    auto m = std::make_shared<TeamPersonData>();
    m->id = id;
    // Both messages share this field order, so the reads must not be rearranged. isLeader is not
    // set here; the 22050 handler fills it in afterwards.
    const uint8_t level = rp.getByte();
    const int32_t rid = rp.getInt();
    const int32_t power = rp.getInt();
    // The count is checked at 4 bytes per look before it sizes the vector.
    const int32_t n = rp.CheckCount(rp.getByte(), 4);
    std::vector<int32_t> looks(static_cast<size_t>(n));
    for (int32_t& v : looks) v = rp.getInt();
    m->data = std::make_shared<ShowData>(m->id, rid, level, 0, std::move(name), 0, 0, &looks);
    m->data->serverID = server;
    m->data->allPower = power;
    return m;
}

} // namespace

void TeamControl::InitNetWork() {
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) return;
    // These two handlers stay registered, unlike CreateRoomBack, which removes itself after its
    // reply.
    net->AddEvent(SM_TEAM_INFO, eng::Handler(&TeamControl::Net22050_CallBack), true);
    net->AddEvent(NetData::SM_NOTICTION, eng::Handler(&TeamControl::Net30000_CallBack), true);
}

void TeamControl::Create(int32_t passID) {
    SendPackage p(CM_TEAM_CREATE);
    p.addInt(passID);
    p.Send(SM_TEAM_CREATE_BACK, eng::Handler(&TeamControl::CreateRoomBack), true);
}

void TeamControl::CreateRoomBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_TEAM_CREATE_BACK, eng::Handler(&TeamControl::CreateRoomBack));
}

void TeamControl::Join(int32_t teamID) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::HelpFight);
    SendPackage p(CM_TEAM_RESPONSE_JOIN);
    p.addInt(teamID);
    p.Send();
}

void TeamControl::Net22050_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    ReceiveParse& rp = *net->GetReceive();
    // Read whole first: a cut message leaves the team as it was.
    std::vector<std::shared_ptr<TeamPersonData>> slots(TeamData::FIGHTPOSITION_MAX);
    const int32_t teamID = rp.getInt();
    const int32_t passID = rp.getInt();
    const bool matching = rp.getByte() == 1;
    const int32_t leader = rp.getInt();
    // The fixed fields of an entry come to 17 bytes (2 + 4 + 1 + 1 + 4 + 4 + 1), which leaves 2 of
    // the 19 for an empty name.
    const int32_t n = rp.CheckCount(rp.getByte(), MemberBytes);
    for (int32_t i = 0; i < n; ++i) {
        const int16_t server = rp.getShort();
        const int32_t id = rp.getInt();
        std::string name = rp.getString();
        const uint8_t position = rp.getByte();
        std::shared_ptr<TeamPersonData> m = ReadMember(rp, server, id, std::move(name));
        m->isLeader = id == leader;
        // Tested after the whole member has been read, so skipping one leaves the stream at the
        // start of the next.
        if (position < 1 || position > TeamData::FIGHTPOSITION_MAX) {
            eng::Log::Warning("co-op team " + std::to_string(teamID) + ": member " + std::to_string(id) + " at position " +
                              std::to_string(position) + ", which has no slot; skipped");
            continue;
        }
        // Positions start at 1, so position 1 goes to slots[0]. Slots nobody fills stay null, and
        // a repeated position keeps the later member.
        slots[position - 1u] = std::move(m);
    }
    // The object is replaced, not edited, so a raw pointer to the old team must not be kept across
    // this message.
    player->teamData = std::make_shared<TeamData>(teamID, passID, leader == player->id, matching, std::move(slots));
    if (GameUIPeoplePass* window = GameUIPeoplePass::instance(); window && window->IsShow()) {
        window->CloseAllAuto();
        window->Refresh();
    }
    GameUIFightChange::ButtonOpen(BattleType::Multiplayer, {}, nullptr, {});
}

void TeamControl::Net30000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    ReceiveParse& rp = *net->GetReceive();
    const int16_t code = rp.getShort();
    TeamData* team = player->teamData.get();
    switch (code) {
    case 501: {
        // An invitation is shown in the Main state to a player without a team; otherwise it is
        // dropped with its fields unread.
        if (GameData::gameState != GameState::Main || team) break;
        const int32_t friendId = rp.getInt(), passID = rp.getInt(), teamID = rp.getInt();
        GameUIMessageBox::ShowInviteBox(friendId, passID, teamID, nullptr);
        break;
    }
    case 502: {
        if (!team) break;
        // Laid out like a 22050 entry without the position byte, so ReadMember starts right after
        // the name.
        const int16_t server = rp.getShort();
        const int32_t id = rp.getInt();
        std::string name = rp.getString();
        team->AddPerson(ReadMember(rp, server, id, std::move(name)));
        break;
    }
    case 503: {
        const int32_t id = rp.getInt();
        if (id == player->id) {
            // The raw pointer team dangles once this has run; the else branch keeps it out of use.
            // The event follows the reset, so its listeners find no team.
            player->teamData.reset();
            Raise(UIManager::MessageInfo::LeaveTeam);
        } else if (team) {
            team->DeletePerson(id);
        }
        break;
    }
    case 504: Raise(UIManager::MessageInfo::AutoCheckStart); break;
    case 505: {
        if (!team) break;
        const int32_t id = rp.getInt();
        // Slots may be null, and a member without data is shown with an empty name. AutoCheckEnd
        // is raised even when the id matches nobody.
        for (const auto& m : team->teamList)
            if (m && m->id == id) {
                DevozazTools::ShowHead(-20078, true, {m->data ? m->data->name : std::string()});
                break;
            }
        Raise(UIManager::MessageInfo::AutoCheckEnd);
        break;
    }
    default: break;
    }
}

} // namespace Devozaz
