// The formation window's co-op team room: members on the six slots, invitations, kick and leave,
// automatic matching, moves and the start of the co-op battle.
#include "src/battle_view/GameUIFightChange.h"

#include <algorithm>

#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/GameUIInviteFriend.h"
#include "src/update/DownloadManager.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }
// Null both without player data and without a team, so callers can tell "not in a team" with one
// test. The pointer stays owned by the player data and is fetched afresh by each method, since
// leaving a team resets it.
TeamData* Team() { return Player() && Player()->teamData ? Player()->teamData.get() : nullptr; }

// A missing slot or child is skipped silently, so callers can pass any slot's pointer untested.
void Show(eng::GameObject* slot, const char* child, bool on) {
    if (eng::GameObject* c = slot ? slot->FindChild(child) : nullptr) c->SetActive(on);
}

// Colour is written on every call, with white as the default. That is what turns a slot's green
// own-name label white again once someone else stands there or the slot is emptied.
void Text(eng::GameObject* slot, const char* child, const std::string& text, eng::Color colour = eng::Color::White()) {
    if (eng::GameObject* c = slot ? slot->FindChild(child) : nullptr)
        if (auto* l = c->GetComponent<eng::ui::Label>()) {
            l->SetText(text);
            l->SetColor(colour);
        }
}

// A missing row or a value that is not a number gives 0. Both callers test "count <
// Constant(...)", so a 0 hides the invite buttons and lifts the minimum team size for a fight.
int32_t Constant(int32_t row) {
    std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, row, "value", true);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

} // namespace

// Without a team everything is hidden, because leads is false and short-circuits the reads of
// team->isAuto. A leader sees exactly one of the two automatic matching buttons, chosen by isAuto.
void GameUIFightChange::InitPeoplePassButton() {
    const TeamData* team = Team();
    const bool leads = team && team->isLeader;
    for (const Node* b : {&buttonPeoplePassWold, &buttonPeoplePassGuild, &buttonPeoplePassFight})
        if (*b) (*b)->SetActive(leads);
    if (buttonPeoplePassCanelAuto) buttonPeoplePassCanelAuto->SetActive(leads && team->isAuto);
    if (buttonPeoplePassAuto) buttonPeoplePassAuto->SetActive(leads && !team->isAuto);
}

void GameUIFightChange::RefreshPeopleTitle() {
    const TeamData* team = Team();
    // The column holds a language id as text, not the title itself, hence the number parse before
    // GetLanguage. No team or no row for the pass leaves the title empty.
    std::optional<std::string_view> id =
        team ? XmlManager::GetValue(XmlType::teamDuplicateTemplate, team->passID, "name_i18n", true) : std::nullopt;
    if (eng::ui::Label* l = peoplePassTitle.Get())
        l->SetText(id ? DevozazTools::GetLanguage(TableRead::TryInt(*id).value_or(0)) : std::string());
}

// Redraws all six slots from teamList and sets every child in both branches, because the slot
// objects are reused and would otherwise keep what the previous occupant left. Without a team it
// returns early and the old contents stay.
void GameUIFightChange::RefreshPeoplePassInfo() {
    const TeamData* team = Team();
    const PlayerData* player = Player();
    if (!team || !player) return;
    const int32_t count = team->GetCount();
    if (fullLight) fullLight->SetActive(count == 6);
    const int32_t inviteBelow = Constant(66);
    for (size_t i = 0; i < 6; ++i) {
        eng::GameObject* slot = peoplePassNameList[i].Get();
        const auto& m = team->teamList[i];
        if (m && m->data) {
            std::string name = m->data->name;
            // The server suffix appears only for members whose server differs from the player's
            // own.
            if (m->data->serverID != player->serverID) name += "(" + DevozazTools::GetLanguage(-40652, {std::to_string(m->data->serverID)}) + ")";
            Text(slot, "Name", name, m->data->name == player->name ? eng::Color::Green() : eng::Color::White());
            Text(slot, "Fight", std::to_string(m->data->allPower));
            // Kick and leave never show together: the player's own slot offers only leave, even to
            // a leader, and the other members' slots offer kick only to the leader.
            Show(slot, "ButtonOut", m->id != player->id && team->isLeader);
            Show(slot, "ButtonLeave", m->id == player->id);
            Show(slot, "Leader", m->isLeader);
            Show(slot, "Sprite", true);
            Show(slot, "ButtonInvite", false);
            Show(slot, "AutoCheck", false);
        } else {
            Text(slot, "Name", "");
            Text(slot, "Fight", "");
            for (const char* c : {"Leader", "Sprite", "ButtonOut", "ButtonLeave"}) Show(slot, c, false);
            // An empty slot shows the invite button or the matching mark, never both. The limit
            // counts members, not slots: if row 66 held 4, a team of 3 would show invites on its
            // three empty slots, and a team of 4 would show none although two are free.
            Show(slot, "ButtonInvite", count < inviteBelow && !team->isAuto);
            Show(slot, "AutoCheck", team->isAuto);
        }
    }
}

void GameUIFightChange::PeoplePassTempHide(int32_t slot) {
    // The range is checked here because HideMemberButtons indexes the slot array directly. The
    // hiding lasts until the next RefreshPeoplePassInfo, which sets these three buttons again.
    if (GameUIFightChange* w = instance(); w && slot >= 0 && slot < 6) w->HideMemberButtons(slot);
}

void GameUIFightChange::HideMemberButtons(int32_t index) {
    for (const char* c : {"ButtonInvite", "ButtonOut", "ButtonLeave"}) Show(peoplePassNameList[static_cast<size_t>(index)].Get(), c, false);
}

// Places the model in each slot whose member's hero uses that prefab. The loop does not stop at
// the first match, so two members with the same hero both get a copy.
void GameUIFightChange::DownHandlerTeamMemebr(const std::string& model) {
    const TeamData* team = Team();
    if (!team || !IsShow() || !IsCoop()) return;
    for (size_t i = 0; i < 6; ++i) {
        const auto& m = team->teamList[i];
        eng::GameObject* holder = avataMyList[i].Get();
        if (!m || !m->data || m->data->rid() == 0 || !holder) continue;
        std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::heroBaseTemplate, m->data->rid(), "prefab", false);
        // A holder that already has a child is skipped, so a repeated call for the same model does
        // not stack a second copy in the slot.
        if (!prefab || *prefab != model || holder->ChildCount() > 0) continue;
        eng::Ref<eng::GameObject> copy = eng::Templates::Has(model) ? eng::Templates::Instantiate(model, holder->Self())
                                                                    : eng::GameObject::Create(model, holder->Self());
        copy->SetName(model);
        copy->transform().SetLocalPosition({0, 0, 0});
        const float s = 240.0f;
        copy->transform().SetLocalScale({s, s, s});
        m->data->mod = copy;
        m->data->Avatar();
    }
}

void GameUIFightChange::ButtonOut(int32_t slot) {
    const TeamData* team = Team();
    if (!team || slot < 0 || slot >= 6 || !team->teamList[static_cast<size_t>(slot)]) return;
    // The reply handler reads no id, so the member to remove is remembered here. An id is kept
    // rather than the slot, as members may change slots before the reply comes.
    leaveID = team->teamList[static_cast<size_t>(slot)]->id;
    SendPackage p(CM_TEAM_OUT);
    p.addInt(leaveID);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_CallBack_ButtonOut), true);
}

void GameUIFightChange::Net30001_CallBack_ButtonOut(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_CallBack_ButtonOut));
    // The local list changes only on the reply, not when the request is sent.
    if (TeamData* team = Team()) team->DeletePerson(leaveID);
}

// Sends the same message as a kick, but with the player's own id. It needs its own reply handler
// because leaving drops the whole team instead of one member.
void GameUIFightChange::ButtonLeave() {
    const PlayerData* player = Player();
    if (!player || !player->teamData) return;
    SendPackage p(CM_TEAM_OUT);
    p.addInt(player->id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_CallBack_ButtonLeave), true);
}

void GameUIFightChange::Net30001_CallBack_ButtonLeave(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_CallBack_ButtonLeave));
    DevozazTools::ShowHead(-20037, false);
    // The team goes before ButtonExit, so anything that calls Team() from then on gets null.
    if (PlayerData* player = Player()) player->teamData.reset();
    ButtonExit();
}

void GameUIFightChange::ButtonFriend() {
    eng::Ref<GameUIFightChange> self(this);
    GameUIInviteFriend::callBack = [self](const FriendData& f) {
        // The friend is picked some time after this method returns, so the window is looked up
        // again then and the pick is ignored if it has gone.
        if (GameUIFightChange* w = self.Get()) w->ButtonFriend_CallBack(f.id);
    };
    GameUIInviteFriend::ButtonOpen();
}

void GameUIFightChange::ButtonFriend_CallBack(int32_t friendId) {
    SendPackage p(CM_TEAM_INVITE);
    p.addInt(friendId);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_12101CallBack), true);
}

void GameUIFightChange::Net30001_12101CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_12101CallBack));
    DevozazTools::ShowHead(-20104, false);
}

void GameUIFightChange::ButtonGuild() {
    const PlayerData* player = Player();
    // A meetId of 0 counts as having no guild, just like missing guild data.
    if (!player || !player->meetData || player->meetData->meetId == 0) {
        DevozazTools::ShowHead(-20038, false);
        return;
    }
    eng::Ref<GameUIFightChange> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::Guild, DevozazTools::GetLanguage(-40783), [self](bool yes, std::string text) {
        if (GameUIFightChange* w = self.Get()) w->ChatInvite(2, yes, text);
    });
}

void GameUIFightChange::ButtonWorld() {
    eng::Ref<GameUIFightChange> self(this);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::World, DevozazTools::GetLanguage(-40783), [self](bool yes, std::string text) {
        if (GameUIFightChange* w = self.Get()) w->ChatInvite(1, yes, text);
    });
}

// Shared end of both chat invitations; channel is the byte sent, 1 from ButtonWorld and 2 from
// ButtonGuild. The team is fetched here, not when the box opens, since it may have ended while the
// player was typing.
void GameUIFightChange::ChatInvite(int32_t channel, bool yes, const std::string& text) {
    const TeamData* team = Team();
    if (!yes || !team) return;
    ChatManger* chat = ChatManger::instance.get();
    if (!chat) return;
    // What is sent comes from saveKey, not from text, so SavePass, which receives the text, the
    // pass and the team, has to run first.
    chat->SavePass(text, team->passID, team->teamID);
    SendPackage p(CM_CHAT);
    p.addByte(static_cast<uint8_t>(channel));
    p.addString(chat->FixStr(chat->saveKey));
    p.Send();
    DevozazTools::ShowHead(-40748, false);
}

// Only sends the request. isAuto changes in CallBack_AutoCheckStart, so the buttons keep their
// state until then.
void GameUIFightChange::ButtonAuto() {
    if (const TeamData* team = Team()) {
        SendPackage p(CM_TEAM_AUTO);
        p.addInt(team->passID);
        p.Send();
    }
}

void GameUIFightChange::ButtonCanelAuto() {
    if (const TeamData* team = Team()) {
        SendPackage p(CM_TEAM_AUTO_STOP);
        p.addInt(team->passID);
        p.Send();
    }
}

void GameUIFightChange::ButtonPeoplePassFight() {
    const TeamData* team = Team();
    if (!team || !team->isLeader) return;
    // With a minimum of 3, a team of 2 gets the message and stops here, while a team of 3 goes on.
    if (team->GetCount() < Constant(102)) {
        DevozazTools::ShowHead(-20102, false);
        return;
    }
    SendPackage p(CM_TEAM_FIGHT);
    p.Send();
    if (NetWorkManager* net = NetWorkManager::existing()) net->AddPool({}, {}, {SM_TEAM_FIGHT});
}

// Swaps two slots, so it serves both an empty and an occupied target. Moving a player from slot 1
// to slot 4 puts whoever was in 4, or nobody, into 1, and records old site 1 and new site 4. An
// unknown player or a target outside 0 to 5 changes nothing.
void GameUIFightChange::MoveMember(int32_t playerId, int32_t target) {
    TeamData* team = Team();
    if (!team || target < 0 || target >= 6) return;
    auto& slots = team->teamList;
    auto from = std::find_if(slots.begin(), slots.end(), [playerId](const auto& m) { return m && m->id == playerId; });
    // Already there (the push and the acknowledgement of one move both arrive): nothing to undo.
    if (from == slots.end() || from - slots.begin() == target) return;
    peoplePassOldSite = static_cast<int32_t>(from - slots.begin());
    peoplePassNewSite = target;
    std::swap(*from, slots[static_cast<size_t>(target)]);
    ChangeRefresh();
}

void GameUIFightChange::Net30001_12121CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUIFightChange::Net30001_12121CallBack));
    // The acknowledgement is not read for the move itself; player and target come from the pending
    // fields, which must be set before the request goes out.
    MoveMember(pendingMovePlayer, pendingMoveSite);
}

void GameUIFightChange::Net22052_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    ReceiveParse& rp = *net->GetReceive();
    const int32_t id = rp.getInt();
    // Sites arrive counted from 1 while teamList counts from 0, so 1 becomes 0 and 6 becomes 5. A
    // 0 becomes -1, which MoveMember rejects. The id must be read before the site.
    const int32_t site = rp.getByte() - 1;
    MoveMember(id, site);
}

void GameUIFightChange::Net22053_CallBack(const eng::Objs&) {
    const TeamData* team = Team();
    const int32_t passID = team ? team->passID : 0;
    GameData::gameLastState = GameState::Main;
    QuestControl::SetQuest(QuestionFinishType::PeoplePassNum);
    NetWorkManager* net = NetWorkManager::existing();
    // The received message is passed on with nothing read from it here. Without a team the pass id
    // is 0.
    BattleManager::GoFight(passID, BattleType::Multiplayer, 0, net ? net->GetReceive() : nullptr);
}

void GameUIFightChange::CallBack_RefreshTeam(const eng::Objs&) {
    if (!IsCoop()) return;
    ChangeRefresh();
    InitPeoplePassButton();
}

void GameUIFightChange::CallBack_LeaveTeam(const eng::Objs&) {
    if (!IsCoop()) return;
    DevozazTools::ShowHead(-20103, false);
    ButtonExit();
}

void GameUIFightChange::CallBack_AutoCheckStart(const eng::Objs&) {
    if (TeamData* team = Team(); team && IsCoop()) {
        // The flag has to change before the two refreshes, as both read it: empty slots swap the
        // invite button for the matching mark, and the leader's start button gives way to the
        // cancel button.
        team->isAuto = true;
        RefreshPeoplePassInfo();
        InitPeoplePassButton();
    }
}

void GameUIFightChange::CallBack_AutoCheckEnd(const eng::Objs&) {
    if (TeamData* team = Team(); team && IsCoop()) {
        // Set first for the same reason; invite buttons then return on empty slots if the member
        // count is below the limit.
        team->isAuto = false;
        RefreshPeoplePassInfo();
        InitPeoplePassButton();
    }
}

} // namespace Devozaz
