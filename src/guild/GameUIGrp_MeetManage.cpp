// The guild window's operations of the management view: its tabs' requests, the activity log,
// the applicants' decisions and the quit button.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/FnManager.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetList.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/PlayerInfo.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "src/social/GameUIFriend.h"
#include "src/data/HeroData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// Bytes of the smallest log line: empty name, kind, no fields, time.
constexpr int32_t LineBytes = 11;

// Null while the window or its management view does not exist. Replies can arrive at such a time,
// so callers test the result.
MeetManagerUI* View() {
    GameUIGrp_Meet* w = GameUIGrp_Meet::instance();
    return w ? w->meetManager.Get() : nullptr;
}

std::string Yellow(std::string s) { return GameUIGrp_Meet::ToYellowColor(std::move(s)); }

std::string Text(int32_t id, const std::vector<eng::FormatArg>& args = {}) { return DevozazTools::GetLanguage(id, args); }

// Text -40985 of a promotion (-40019) or a demotion (-40018).
std::string Moved(const std::string& actor, int32_t action, const std::string& target, int32_t post) {
    // The post comes from a byte of the message and can be as high as 255. Only 1 to 4 have names
    // here; the others show the word null instead of being looked up.
    const std::string postName = post >= 1 && post <= 4 ? DevozazTools::GetMeetTypeName(post) : std::string("null");
    return Text(-40985, {actor, Yellow(target) + Text(action), Yellow(postName)});
}

// One line of the log; the actor is already yellow.
std::string ReadLine(ReceiveParse& rp, const std::string& actor, int32_t kind) {
    // Each kind must read exactly its own fields, since the caller reads the time straight after
    // them. A field too many or too few spoils this line and the ones that follow. Kind 0 carries
    // the id of a complete text and does not use the actor.
    switch (kind) {
    case 0: return Text(rp.getInt());
    case 1: return Text(-40987, {actor, Yellow(rp.getString())});
    case 2:
    case 3: {
        // Read into variables, name first, because C++ does not fix the order in which the
        // arguments of one call are evaluated. Reading both inside the call to Moved could swap
        // them.
        std::string target = rp.getString();
        const int32_t post = rp.getByte();
        return Moved(actor, kind == 2 ? -40019 : -40018, target, post);
    }
    case 4: return Text(-40988, {actor, Yellow(rp.getString())});
    case 5: return Text(-40989, {actor, Yellow(rp.getString())});
    case 6: return actor + Text(-40986, {Text(-40147)});
    case 7: return actor + Text(-40986, {Text(-40146)});
    case 8: return Text(-40990, {actor, Yellow(rp.getString())});
    case 10: return Text(-40991, {actor});
    default: return {}; // kind 9 and unknown kinds carry only their time
    }
}

} // namespace

void GameUIGrp_Meet::openManager() {
    if (GameUIGrp_Meet* w = instance()) {
        // The window is shown before the view is opened; one that is already shown is left as it
        // is.
        if (!w->IsShow()) w->RootShow(true);
        if (w->meetManager) w->meetManager->Open();
    }
}

void GameUIGrp_Meet::onExistMeetManager() {
    if (GameUIGrp_Meet* w = instance()) w->ButtonClose();
}

void GameUIGrp_Meet::updateByMeetType(int32_t meetType) {
    switch (meetType) {
    // The member list comes out of the general guild information, while types 1 and 2 have
    // messages of their own. Other types send nothing.
    case 0: GetMeetInfo(eng::Handler(&GameUIGrp_Meet::Callback_updatePlayerList)); break;
    case 1:
        SendPackage(SM_SEND_14009_PROTOCOL).Send(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack), true);
        break;
    case 2:
        SendPackage(MeetIni::SM_SEND_14008_PROTOCOL)
            .Send(MeetIni::SM_REC_24008_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24008_CallBack), true);
        break;
    default: break;
    }
}

void GameUIGrp_Meet::Callback_updatePlayerList(const eng::Objs& objs) {
    // The members are the second object, and a shorter list carries none. The cast by reference
    // avoids copying the vector, but needs the object to hold exactly that type.
    if (objs.size() < 2) return;
    if (MeetManagerUI* v = View()) {
        v->UpdateMembers(std::any_cast<const std::vector<MeetPlayerItemData>&>(objs[1]));
        v->updateLeftView();
    }
}

void GameUIGrp_Meet::Net24008_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(MeetIni::SM_REC_24008_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24008_CallBack));
    if (!rp) return;
    std::vector<MeetDynamicItemVO> lines;
    try {
        // The count is one byte, so at most 255 lines. The smallest line has 2 bytes for an empty
        // name, 1 for the kind and 8 for the time, which gives the 11 of LineBytes.
        lines.resize(static_cast<size_t>(rp->CheckCount(rp->getByte(), LineBytes)));
        for (MeetDynamicItemVO& line : lines) {
            std::string actor = rp->getString();
            // A line without an actor gets a standard text in place of the name. It is replaced
            // before colouring, so it appears in yellow as a name would.
            if (actor.empty()) actor = Text(-40980);
            const int32_t kind = rp->getByte();
            line.desc = ReadLine(*rp, Yellow(actor), kind);
            // The time follows the fields of the kind, so it can be read only after ReadLine has
            // consumed them.
            line.time = rp->getLong();
        }
        // Tested once after the loop. The lines are still local at this point, so a message that
        // is too short never reaches the view.
        if (rp->ReadPastBody()) throw FrameReadError("the log runs past the body");
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild log refused, nothing changed: " + std::string(e.what()));
        return;
    }
    if (MeetManagerUI* v = View()) v->UpdateDynamic(lines);
}

void GameUIGrp_Meet::ApplyMeet(int32_t st, const MeetPlayerItemData& data) {
    curPlayerId = data.playerId;
    // Only 1 accepts the applicant; every other value refuses.
    const auto action = st == 1 ? MeetIni::ClientActionType::CheckApply_OK : MeetIni::ClientActionType::CheckApply_NO;
    SendPackage p(MeetIni::SM_SEND_14004_PROTOCOL);
    p.addInt(static_cast<int32_t>(action));
    p.addInt(data.playerId);
    // The action and the player go along with the packet, because the acknowledgement is handled
    // later and apart from this call.
    SendAwaitingAck(std::move(p), static_cast<int32_t>(action), 0, data.playerId);
}

void GameUIGrp_Meet::batAgree(bool isAgree) {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // The view and the stored list are both emptied at once, without waiting for the server's
    // answers.
    if (MeetManagerUI* v = View()) v->DeleteApplyAll();
    std::vector<int32_t> ids;
    // The ids are copied out first because the list is cleared before the packets are built.
    for (const MeetPlayerItemData& a : player->meetData->applyInfolist) ids.push_back(a.playerId);
    player->meetData->applyInfolist.clear();
    const auto action = isAgree ? MeetIni::ClientActionType::CheckApply_OK : MeetIni::ClientActionType::CheckApply_NO;
    // Each applicant gets a packet and an acknowledgement of their own: three applicants make
    // three packets. With an empty list nothing is sent.
    for (int32_t id : ids) {
        SendPackage p(MeetIni::SM_SEND_14004_PROTOCOL);
        p.addInt(static_cast<int32_t>(action));
        p.addInt(id);
        SendAwaitingAck(std::move(p), static_cast<int32_t>(action), 0, id);
    }
}

void GameUIGrp_Meet::onExistMeet() {
    GameUIGrp_Meet* w = instance();
    const PlayerData* p = NetData::playerData.get();
    if (!w || !p || !w->exitMeet) return;
    // Disbanding is handled first and returns, so the test for the leader below applies only to
    // leaving.
    if (curExistTpye == MeetIni::ExistType::KillMeet) {
        w->exitMeet->Exit(1);
        return;
    }
    const MeetPlayerItemData* boss = p->meetData->getBoss();
    // The leader cannot simply leave and gets a message instead. If no leader is found in the
    // list, the exit box opens as for an ordinary member.
    if (boss && boss->playerId == p->id) DevozazTools::ShowHead(-20063, false);
    else w->exitMeet->Exit(0);
}

std::vector<int32_t> GameUIGrp_Meet::createTabList(int32_t myPostLevel) {
    // The order here is the order of the tabs. The applicants' tab stands between the other two
    // and only for a post allowed to decide on applications, so a tab's position does not tell its
    // type; use the stored value.
    std::vector<int32_t> tabs{static_cast<int32_t>(MeetIni::EnumMeetType::Member)};
    if (fman().isCanDo(myPostLevel, static_cast<int32_t>(MeetIni::WatchType::CheckApply)))
        tabs.push_back(static_cast<int32_t>(MeetIni::EnumMeetType::Apply));
    tabs.push_back(static_cast<int32_t>(MeetIni::EnumMeetType::Dynamic));
    return tabs;
}

std::vector<int32_t> GameUIGrp_Meet::getFns(int32_t targetPlayerId, int32_t tPostid) {
    return fman().getFnList_By_targetPostlevel(targetPlayerId, tPostid);
}

void GameUIGrp_Meet::getPlayerInfo(const MeetPlayerItemData& data) {
    // Kept because CallBackFind ignores its arguments and looks the player up by this id. If
    // another player is chosen before the answer arrives, the later one counts.
    curPlayerId = data.playerId;
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(&GameUIGrp_Meet::CallBackFind), {data.playerId});
}

void GameUIGrp_Meet::CallBackFind(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    MessageControl* mc = MessageControl::instance();
    std::shared_ptr<ShowData> shown = mc ? mc->GetPlayerInfo(curPlayerId) : nullptr;
    // The card joins two sources: name, level, power and heroes come from the fetched player,
    // while post and contributions exist only in the guild's own list. Both are needed.
    const MeetPlayerItemData* current = p ? p->meetData->seachByPlayerId(curPlayerId) : nullptr;
    if (!shown || !current) return; // no longer a member: no card
    MeetPlayerItemData record;
    record.vip = shown->vip;
    record.playerId = current->playerId;
    record.playerName = shown->name;
    record.playerLevel = shown->level;
    record.fightPower = shown->allPower;
    record.playerTemplateId = shown->rid();
    record.online = shown->online;
    record.postLevel = current->postLevel;
    record.Contribut = current->Contribut;
    record.CumulativeContribut = current->CumulativeContribut;
    record.starLevel = shown->star;
    // A player without a unit gets a card with no fighters.
    if (shown->unit)
        for (size_t k = 0; k < shown->unit->size(); ++k) {
            const std::shared_ptr<HeroData>& h = (*shown->unit)[k];
            // Empty slots are skipped but still counted, because postion is the slot and not the
            // place in fighterList: heroes in slots 0 and 2 keep 0 and 2.
            if (!h) continue;
            FighterItemVO f;
            f.templateId = h->rid;
            f.starLevel = h->star;
            f.wakeCount = h->wakeLv;
            f.level = h->level;
            f.postion = static_cast<int32_t>(k);
            f.fightNum = h->fightNum;
            f.country = h->country;
            // The lead hero is recognised by its template, which equals the player's own.
            f.isLeadHero = h->rid == shown->rid();
            record.fighterList.push_back(f);
        }
    record.getStarLevel();
    record.country = shown->country;
    // Stored only when the record is complete. The pointer current was found in this same guild
    // data and is not used after this call, which may change the list behind it.
    p->meetData->addPlayerToList(record);
    if (GameUIGrp_Meet* w = instance(); w && w->playInfo) w->playInfo->Open(record);
}

// Turns a button's name into the number that onClickByType switches on, so the two must be changed
// together. An unknown name gives 0, which does nothing there.
int32_t GameUIGrp_Meet::getFnByType(const std::string& name) {
    if (name == "chat") return 1;
    if (name == "exit") return 2;
    if (name == "friend") return 8;
    if (name == "level") return 9;
    if (name == "low") return 10;
    if (name == "give") return 11;
    return 0;
}

void GameUIGrp_Meet::ClickBtn(const std::string& name) {
    const PlayerData* p = NetData::playerData.get();
    // The player is looked up at the moment of the press, so a button on the card of someone who
    // has left the guild does nothing.
    const MeetPlayerItemData* target = p ? p->meetData->seachByPlayerId(curPlayerId) : nullptr;
    if (target) onClickByType(*target, getFnByType(name));
}

namespace {

// The action is sent to the server and also handed to the wait for the acknowledgement, so both
// must be the same value.
void SendAction(MeetIni::ClientActionType action, int32_t playerId) {
    SendPackage p(MeetIni::SM_SEND_14004_PROTOCOL);
    p.addInt(static_cast<int32_t>(action));
    p.addInt(playerId);
    GameUIGrp_Meet::SendAwaitingAck(std::move(p), static_cast<int32_t>(action), 0, playerId);
}

void CloseCard() {
    if (GameUIGrp_Meet* w = GameUIGrp_Meet::instance(); w && w->playInfo) w->playInfo->onCloseHandle();
}

} // namespace

void GameUIGrp_Meet::onClickByType(const MeetPlayerItemData& data, int32_t watchType) {
    curPlayerId = data.playerId;
    // The boxes below answer after this method has returned, when data may no longer exist. Their
    // callbacks therefore capture this copy and not the reference.
    const int32_t id = data.playerId;
    const PlayerData* p = NetData::playerData.get();
    switch (watchType) {
    case 1: GameUIFriend::ButtonOpen(id); break;
    case 2:
        GameUIMessageBox::ShowYesNoBox(Text(-40304), Text(-40992, {Yellow(data.playerName)}), [id](bool yes) {
            if (yes) SendAction(MeetIni::ClientActionType::KillPlayer, id);
        });
        break;
    // A friend request has its own message and is no guild action, hence the action of 0 for the
    // acknowledgement.
    case 8: {
        SendPackage f(MeetIni::SM_SEND_14501_PROTOCOL);
        f.addInt(id);
        SendAwaitingAck(std::move(f), 0, 0, id);
        break;
    }
    case 9:
    case 10:
        // Post 3 cannot be raised and post 1 cannot be lowered by these buttons; both show the
        // same message. Post 2 passes in either direction.
        if (data.postLevel == (watchType == 9 ? 3 : 1)) {
            DevozazTools::ShowHead(-20062, false);
            break;
        }
        // The post aimed at is worked out and stored before the packet leaves, as the packet
        // itself carries only the action and the player.
        tempPostlevel = watchType == 9 ? FnManager::getNextJob(data.postLevel) : FnManager::getPreJob(data.postLevel);
        SendAction(watchType == 9 ? MeetIni::ClientActionType::LevelUpJob : MeetIni::ClientActionType::SubLowJob, id);
        break;
    case 11: {
        // Without player data or a guild name the box shows an empty name.
        const std::string guild = p ? p->meetData->name.value_or("") : std::string();
        GameUIMessageBox::ShowYesNoBox(Text(-40305), Text(-40987, {Yellow(guild), Yellow(data.playerName)}), [id](bool yes) {
            if (!yes) return;
            SendAction(MeetIni::ClientActionType::ConvertBoss, id);
            // The card closes as soon as the packet is sent, whatever the server answers. On a no
            // it stays open.
            CloseCard();
        });
        break;
    }
    default: break;
    }
}

void GameUIGrp_Meet::view_delMemItemByPlayerId(int32_t playerId) {
    if (MeetManagerUI* v = View()) v->delPlayerByid(playerId);
}

void GameUIGrp_Meet::view_updateMemberListView(int32_t playerId) {
    const PlayerData* p = NetData::playerData.get();
    // Looks the member up in the stored list, so that list must be updated before this is called
    // or the view gets the old values.
    if (MeetManagerUI* v = View(); v && p) v->updateMember(p->meetData->seachByPlayerId(playerId));
}

} // namespace Devozaz
