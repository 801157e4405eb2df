// The cross server's room: the snapshot that builds it and the pushes that keep it current. Each
// message is read whole before the room changes; one that breaks its layout is logged and changes
// nothing. A player or team id the room does not hold leaves that step unchanged.
#include "src/data/FeatureDataManagers.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/data/CrossModel.h"
#include "src/data/HolderNetwork.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// Bytes of the smallest object (id and type bits), of an own hero and of a troop hero.
constexpr int32_t ObjectBytes = 8, OwnHeroBytes = 13, TroopHeroBytes = 1 + 4 + 1 + 4 + 2 + 4 + 1 + 4;
// Bytes of the smallest team: id, three empty strings, header and member count.
constexpr int32_t TeamBytes = 4 + 2 + 2 + 2 + 4 + 4;

// Gives 0 while no player data is loaded, so callers need no null check of their own.
int32_t OwnId() {
    const PlayerData* p = NetData::playerData.get();
    return p ? p->id : 0;
}

// A team as the snapshot lists it, with header and members as bare player ids. They can be turned
// into players only once every object has been added to the room.
struct TeamRead {
    int32_t id = 0;
    std::string name, desc, icon;
    int32_t header = 0;
    std::vector<int32_t> members;
};

} // namespace

// The type bits choose the class through CreateObject, and that choice decides how many more
// fields are read. With bits 1, 2 and 4 set (7) a player is made and both blocks below are read;
// with 1, 2 and 8 (11) an item is made and the four player ints are not expected. With neither the
// player nor the item bit the result is null and only the id and type have been consumed.
std::shared_ptr<CrossObject> CrossDataManager::ReadObject(ReceiveParse& rp) {
    const int32_t objectId = rp.getInt();
    const int32_t type = rp.getInt();
    std::shared_ptr<CrossObject> obj = CrossRoom::CreateObject(objectId, type);
    auto unit = std::dynamic_pointer_cast<CrossUnit>(obj);
    if (!unit) return obj;
    unit->SetName(rp.getString());
    unit->SetShowTemplateId(rp.getInt());
    unit->SetMaxHp(rp.getInt());
    unit->SetNowHp(rp.getInt());
    unit->SetX(rp.getFloat());
    unit->SetY(rp.getFloat());
    unit->SetZ(rp.getFloat());
    unit->SetO(rp.getFloat());
    if (auto player = std::dynamic_pointer_cast<CrossPlayer>(obj)) {
        player->SetPlayerId(rp.getInt());
        player->level = rp.getInt();
        player->fightPower = rp.getInt();
        // This sets the player's own field, which hides the unit's field of the same name. The
        // earlier SetShowTemplateId call went to the unit's field, and GetShowTemplateId still
        // returns that one.
        player->showTemplateId = rp.getInt();
    }
    return obj;
}

// Takes its own registration off before reading, unlike the handlers InitNetWork registers, so the
// handler has to be registered again for each snapshot it is to receive. The reading half fills
// only locals; the second half, after WithinBody, swaps the room in and fills it with objects
// first and teams second.
void CrossDataManager::EnterCross_bak(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_CROSS_ENTER, eng::Handler(this, &CrossDataManager::EnterCross_bak));
    holder::WithReceive(SM_CROSS_ENTER, [this](ReceiveParse& rp) {
        const int32_t self = OwnId();
        auto room = std::make_shared<CrossRoom>();
        room->beginTime = rp.getLong();
        // The stage is one byte here but a full int in the stage change push, so the two reads
        // can't be shared.
        room->stage = rp.getByte();
        room->nextStageTime = rp.getLong();
        // Keyed by template id, because the fight list that follows names heroes by that id. If an
        // id comes twice, the later hero replaces the earlier one.
        std::map<int32_t, std::shared_ptr<CrossHero>> heroes;
        // The smallest entry size handed to CheckCount has to match the reads in the loop: 4 + 4 +
        // 1 + 4 = 13 bytes. Change both together.
        for (int32_t n = rp.CheckCount(rp.getByte(), OwnHeroBytes); n > 0; --n) {
            const int32_t rid = rp.getInt();
            const int32_t level = rp.getInt();
            const uint8_t star = rp.getByte();
            // Still has to be read, or every later field of the message would be taken from the
            // wrong offset.
            rp.getInt(); // not used
            heroes[rid] = std::make_shared<CrossHero>(self, rid, level, star, 0, 0);
        }
        std::vector<std::shared_ptr<CrossHero>> fighting;
        // The id is read in the condition itself, so its four bytes are consumed even when no own
        // hero matches and the entry is dropped.
        for (int32_t n = rp.CheckCount(rp.getByte(), 4); n > 0; --n)
            if (auto it = heroes.find(rp.getInt()); it != heroes.end()) fighting.push_back(it->second);
        std::vector<std::shared_ptr<CrossObject>> objects;
        // An object of neither known type comes back null and is left out of the list.
        for (int32_t n = rp.CheckCount(rp.getInt(), ObjectBytes); n > 0; --n)
            if (std::shared_ptr<CrossObject> obj = ReadObject(rp)) objects.push_back(std::move(obj));
        std::vector<TeamRead> teams;
        for (int32_t n = rp.CheckCount(rp.getInt(), TeamBytes); n > 0; --n) {
            TeamRead t;
            t.id = rp.getInt();
            t.name = rp.getString();
            t.desc = rp.getString();
            t.icon = rp.getString();
            t.header = rp.getInt();
            for (int32_t m = rp.CheckCount(rp.getInt(), 4); m > 0; --m) t.members.push_back(rp.getInt());
            teams.push_back(std::move(t));
        }
        // The boundary between reading and applying: nothing above it touches selfRoom or
        // selfPlayer, so a message that breaks its layout leaves the last room in place. New
        // fields must be read above this call.
        holder::WithinBody(rp);
        // Read whole: the new room replaces the last.
        selfRoom = room;
        // The old pointer belongs to the room just replaced. It stays null if no player in the
        // snapshot carries the own id, and the team handlers then act as if there were no own
        // team.
        selfPlayer = nullptr;
        for (const std::shared_ptr<CrossObject>& obj : objects) {
            if (auto player = std::dynamic_pointer_cast<CrossPlayer>(obj); player && player->playerId == self) {
                selfPlayer = player;
                // The hero map and the fight list point to the same CrossHero objects, so a change
                // made through one is seen through the other.
                for (const auto& [rid, hero] : heroes) player->herosDic[rid] = hero;
                player->fightHeros.insert(player->fightHeros.end(), fighting.begin(), fighting.end());
            }
            eng::Log::Info("进入跨服服务器 objectId=" + std::to_string(obj->objectId) + " type=" + obj->ClassName());
            room->Event_AddNewObject(obj);
        }
        // Runs after the object loop because header and members are looked up among the room's
        // players.
        for (TeamRead& t : teams) {
            std::shared_ptr<CrossPlayer> header = room->GetPlayer(t.header);
            // A team can't be created without its header, so the whole team is passed over,
            // members included.
            if (!header) continue;
            room->PlayerCreateTeam(header, t.id, std::move(t.name), std::move(t.desc), std::move(t.icon));
            const std::shared_ptr<CrossTeam> team = room->GetTeam(t.id);
            // The header came in through PlayerCreateTeam and must not be entered a second time.
            // With header 7, members 7, 9 and 12, and 12 absent from the room, only 9 reaches
            // PlayerEnterTeam.
            for (int32_t member : t.members)
                if (std::shared_ptr<CrossPlayer> p = room->GetPlayer(member); p && member != t.header) room->PlayerEnterTeam(p, team);
        }
    });
}

// Registers the pushes that can come at any time. EnterCross_bak, AgreeEnter_bak and
// RefuseEnter_bak are left out because they remove themselves when they run; the last two are
// registered by the requests they answer.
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

// Drops a pending join request from the own team, and does nothing without one.
// RemoveRequestEnterList wants a player, so a temporary one with object id 0 and just the player
// id stands in. That lets a request be dropped even when the room no longer holds the player, but
// ties the removal to matching by player id.
void CrossDataManager::ForgetRequest(int32_t playerId) {
    const std::shared_ptr<CrossTeam> own = selfPlayer ? selfPlayer->GetTeam() : nullptr;
    if (!own) return;
    CrossPlayer probe(0);
    probe.playerId = playerId;
    own->RemoveRequestEnterList(probe);
}

void CrossDataManager::LeaveCross_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_LEAVE, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        holder::WithinBody(rp);
        eng::Log::Info("@@@@@@ 玩家离开跨服服务器 playerId=" + std::to_string(id));
        // Comes before the room lookup and doesn't depend on it, so the request goes even if the
        // room doesn't know the player.
        ForgetRequest(id);
        if (selfRoom)
            if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(id)) selfRoom->Event_RemoveNewObject(p);
        eng::Log::Info("玩家离开跨服服务器 playerId=" + std::to_string(id));
    });
}

void CrossDataManager::CreateTeam_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_CREATE, [this](ReceiveParse& rp) {
        const int32_t header = rp.getInt();
        const int32_t teamId = rp.getInt();
        // Declarators in one statement are initialised left to right, so the strings are read in
        // wire order. Moving the three reads into a call's argument list would lose that
        // guarantee.
        std::string name = rp.getString(), desc = rp.getString(), icon = rp.getString();
        holder::WithinBody(rp);
        if (selfRoom)
            if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(header))
                selfRoom->PlayerCreateTeam(p, teamId, std::move(name), std::move(desc), std::move(icon));
        eng::Log::Info("创建队伍成功 playerId=" + std::to_string(header) + " teamId=" + std::to_string(teamId));
    });
}

void CrossDataManager::RequestEnterTeam_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_ENTER_REQUEST, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        holder::WithinBody(rp);
        // The request is aimed at the own team, so without one it is only logged. The list
        // receives the room's own player object, not a copy.
        const std::shared_ptr<CrossTeam> own = selfPlayer ? selfPlayer->GetTeam() : nullptr;
        if (own && selfRoom)
            if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(id)) own->AddRequestEnterList(p);
        eng::Log::Info("玩家申请加入自己的队伍 playerId=" + std::to_string(id));
    });
}

void CrossDataManager::LeaveTeam_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_LEAVE, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        const int32_t newHeader = rp.getInt();
        holder::WithinBody(rp);
        // Whether the own player is leaving is decided by comparing pointers, which works because
        // selfPlayer is the very object the snapshot put in the room. A null selfPlayer never
        // matches, since p is not null here.
        if (selfRoom)
            if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(id)) selfRoom->PlayerLeaveTeam(p, newHeader, p == selfPlayer);
        eng::Log::Info("离开队伍成功 playerId=" + std::to_string(id));
    });
}

// Answers Msg_AgreeEnter and removes itself, as each such request registers it anew. It clears
// only the pending request; the new member is added by the team enter push in EnterTeam_bak.
void CrossDataManager::AgreeEnter_bak(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_CROSS_TEAM_ENTER_AGREE, eng::Handler(this, &CrossDataManager::AgreeEnter_bak));
    holder::WithReceive(SM_CROSS_TEAM_ENTER_AGREE, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        holder::WithinBody(rp);
        ForgetRequest(id);
        eng::Log::Info("成功同意玩家加入 playerId=" + std::to_string(id));
    });
}

// The counterpart for Msg_RefuseEnter, registered and removed in the same way. The team's members
// stay as they are.
void CrossDataManager::RefuseEnter_bak(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_CROSS_TEAM_ENTER_REFUSE, eng::Handler(this, &CrossDataManager::RefuseEnter_bak));
    holder::WithReceive(SM_CROSS_TEAM_ENTER_REFUSE, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        holder::WithinBody(rp);
        ForgetRequest(id);
        eng::Log::Info("成功拒绝玩家加入 playerId=" + std::to_string(id));
    });
}

void CrossDataManager::EnterTeam_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_ENTER, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        const int32_t teamId = rp.getInt();
        holder::WithinBody(rp);
        // Both lookups are passed on without a check here, so an unknown id reaches
        // PlayerEnterTeam as a null pointer and has to be dealt with there.
        if (selfRoom) selfRoom->PlayerEnterTeam(selfRoom->GetPlayer(id), selfRoom->GetTeam(teamId));
        eng::Log::Info("玩家加入队伍 playerId=" + std::to_string(id) + " teamId=" + std::to_string(teamId));
    });
}

void CrossDataManager::InvitationTeam_bak(const eng::Objs&) {
    // Captures nothing because an invitation changes no state: it is only logged.
    holder::WithReceive(SM_CROSS_TEAM_INVITATION, [](ReceiveParse& rp) {
        const int32_t inviter = rp.getInt();
        holder::WithinBody(rp);
        eng::Log::Info(std::to_string(inviter) + " 邀请你加入他的队伍");
    });
}

void CrossDataManager::InvitationTeamAnswer_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_INVITATION_ANSWER, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        const int32_t answer = rp.getInt();
        holder::WithinBody(rp);
        // 1 means accepted and 0 refused; another value does nothing. Accepting also drops a join
        // request the same player may have had pending. Membership is left to the team enter push.
        if (answer == 1) {
            ForgetRequest(id);
            eng::Log::Info(std::to_string(id) + " 同意了你的邀请，并加入了队伍");
        } else if (answer == 0) {
            eng::Log::Info(std::to_string(id) + " 拒绝了你的邀请");
        }
    });
}

// Queues the step on the player and leaves the player's x, y, z and o alone. After the player id
// the fields come in the order Msg_Move writes them.
void CrossDataManager::UpdateMovement_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_MOVEMENT_UPDATE, [this](ReceiveParse& rp) {
        const int32_t id = rp.getInt();
        CrossMovement m;
        m.time = rp.getLong();
        m.x = rp.getFloat();
        m.y = rp.getFloat();
        m.z = rp.getFloat();
        m.orientation = rp.getFloat();
        holder::WithinBody(rp);
        if (selfRoom)
            if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(id)) p->PushMovement(m);
    });
}

void CrossDataManager::UpdateTeamTroop_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_TEAM_INFO_UPDATE, [this](ReceiveParse& rp) {
        // Holds one entry until the whole message has been checked, so that a broken one leaves
        // the old troop standing.
        struct Read {
            int32_t pos, owner, rid, level;
            bool main;
            std::string name;
            uint8_t star;
        };
        std::vector<Read> heroes;
        // The smallest entry is 21 bytes: position 1, owner 4, main flag 1, template id 4, empty
        // name 2, level 4, star 1 and the unused int 4.
        for (int32_t n = rp.CheckCount(rp.getByte(), TroopHeroBytes); n > 0; --n) {
            Read r{};
            r.pos = rp.getByte();
            r.owner = rp.getInt();
            r.main = rp.getByte() != 0;
            r.rid = rp.getInt();
            r.name = rp.getString();
            r.level = rp.getInt();
            r.star = rp.getByte();
            rp.getInt(); // not used
            heroes.push_back(std::move(r));
        }
        holder::WithinBody(rp);
        const std::shared_ptr<CrossTeam> own = selfPlayer ? selfPlayer->GetTeam() : nullptr;
        // The message carries the full troop, so a position it doesn't name ends up empty.
        if (own) own->ClearTroopHeros();
        eng::Log::Info("#### 刷新队伍阵容");
        for (const Read& r : heroes) {
            auto hero = std::make_shared<CrossHero>(r.owner, r.rid, r.level, r.star, 0, 0);
            hero->isMainHero = r.main;
            hero->name = r.name;
            // Positions count from 1 on the wire: 1 goes to index 0 and 6 to index 5, while 0 or 7
            // fills no slot. If two entries share a position, the later one stays. The slot and
            // the owner's fight list below share one hero object.
            if (own && r.pos >= 1 && r.pos <= 6) own->troopHeros[static_cast<size_t>(r.pos - 1)] = hero;
            if (selfRoom)
                if (std::shared_ptr<CrossPlayer> p = selfRoom->GetPlayer(r.owner)) p->fightHeros.push_back(hero);
            eng::Log::Info("pos=" + std::to_string(r.pos) + " heroTemplateId=" + std::to_string(r.rid) + " playerId=" +
                           std::to_string(r.owner) + " name=" + r.name);
        }
    });
}

void CrossDataManager::StageChange_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_STAGE_CHANGE, [this](ReceiveParse& rp) {
        const int32_t stage = rp.getInt();
        const int64_t next = rp.getLong();
        holder::WithinBody(rp);
        // Stage and time are set together after the check, so the room never pairs a new stage
        // with the old time.
        if (selfRoom) {
            selfRoom->stage = stage;
            selfRoom->nextStageTime = next;
        }
        eng::Log::Info("阶段改变，当前阶段:" + std::to_string(stage) + " 下一阶段的时间:" + std::to_string(next));
    });
}

void CrossDataManager::NewPlayerEnter_bak(const eng::Objs&) {
    holder::WithReceive(SM_CROSS_NEW_PLAYER_ENTER, [this](ReceiveParse& rp) {
        std::shared_ptr<CrossObject> obj = ReadObject(rp);
        holder::WithinBody(rp);
        // Tested after WithinBody, so the layout is checked even for an object that is then
        // ignored. Items are added here too, as ReadObject accepts both types.
        if (!obj) return;
        if (selfRoom) selfRoom->Event_AddNewObject(obj);
        eng::Log::Info("进入跨服服务器 objectId=" + std::to_string(obj->objectId) + " type=" + obj->ClassName());
    });
}

} // namespace Devozaz
