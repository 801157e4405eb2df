/*
 * Reads guild replies and pushes into the player's MeetData and brings the open views in line with
 * it. A reply is parsed completely into a local value before any stored field changes, so a broken
 * frame leaves the old state standing. Opening asks for the guild info first, and the stored
 * callback then chooses between the guild list and the hall. Requests answered by the common
 * acknowledgement run as routines that remember their own protocol id, action and target, while
 * the new post, the texts and the price come from static fields that must still hold the sent
 * values when the answer arrives.
 */
#include "src/guild/GameUIGrp_Meet.h"

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/FnManager.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetList.h"
#include "src/guild/MeetManagerUI.h"
#include "src/guild/PlayerInfo.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Bytes of the smallest member entry (online, empty name) and of the smallest applicant.
constexpr int32_t MemberBytes = 25;
// Three ints (12) and four single bytes (vip, level, online, country) make 16; the other 2 are
// what an empty name takes. A field added to ReadApplicants must be added here too.
constexpr int32_t ApplicantBytes = 18;

// What a guild info reply carries; id 0: only the wait.
struct GuildInfo {
    int32_t id = 0;
    int32_t wait = 0;
    std::string name;
    int32_t level = 0;
    std::string notice;
    std::string declaration;
    int32_t shopLevel = 0;
    int32_t petLevel = 0;
    int32_t taskLevel = 0;
    int32_t funds = 0;
    bool prayed = false;
    std::vector<MeetPlayerItemData> members;
    bool levelLimit = false;
    int32_t levelValue = 0;
    bool powerLimit = false;
    int32_t powerValue = 0;
};

// The statements follow the order of the fields in the frame; moving one shifts every value read
// after it.
MeetPlayerItemData ReadMember(ReceiveParse& rp) {
    MeetPlayerItemData m;
    m.playerId = rp.getInt();
    m.vip = rp.getByte();
    m.playerName = rp.getString();
    m.playerLevel = rp.getByte();
    m.starLevel = rp.getByte();
    m.wakeCount = rp.getByte();
    m.playerTemplateId = rp.getInt();
    m.postLevel = rp.getByte();
    m.online = rp.getByte() == 1;
    // Present for offline members only. Reading it for an online one would swallow the
    // contribution fields that follow.
    if (!m.online) m.lastOnlineTime = rp.getLong();
    m.Contribut = rp.getInt();
    m.CumulativeContribut = rp.getInt();
    m.country = static_cast<CountryType>(rp.getByte());
    return m;
}

// The reply has two shapes: a zero id is followed by the wait alone, any other id by the full
// guild record.
GuildInfo ReadGuild(ReceiveParse& rp) {
    GuildInfo g;
    g.id = rp.getInt();
    if (g.id == 0) {
        g.wait = rp.getInt();
    } else {
        g.name = rp.getString();
        g.level = rp.getByte();
        g.notice = rp.getString();
        g.declaration = rp.getString();
        g.shopLevel = rp.getByte();
        g.petLevel = rp.getByte();
        g.taskLevel = rp.getByte();
        g.funds = rp.getInt();
        g.prayed = rp.getByte() == 1;
        g.members.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), MemberBytes)));
        for (MeetPlayerItemData& m : g.members) m = ReadMember(rp);
        g.levelLimit = rp.getByte() == 1;
        g.levelValue = rp.getInt();
        g.powerLimit = rp.getByte() == 1;
        g.powerValue = rp.getInt();
    }
    // The frame's zero tail would read as a guild-less role or as empty fields.
    if (rp.ReadPastBody()) throw FrameReadError("the reply runs past the body");
    return g;
}

// Online first, then the most recently seen, the higher post, the higher level; ties keep the
// reply's order.
void SortMembers(std::vector<MeetPlayerItemData>& members) {
    // Compared with > for descending order, so an online post 1 member stands before an offline
    // leader. Online members had no last-seen time read and tie on it, which leaves post and then
    // level to order them.
    auto key = [](const MeetPlayerItemData& m) {
        return std::make_tuple(m.online, m.lastOnlineTime, m.postLevel, m.playerLevel);
    };
    std::stable_sort(members.begin(), members.end(),
                     [&](const MeetPlayerItemData& a, const MeetPlayerItemData& b) { return key(a) > key(b); });
}

std::vector<MeetPlayerItemData> ReadApplicants(ReceiveParse& rp) {
    std::vector<MeetPlayerItemData> list(static_cast<size_t>(rp.CheckCount(rp.getShort(), ApplicantBytes)));
    for (MeetPlayerItemData& a : list) {
        a.playerId = rp.getInt();
        a.vip = rp.getByte();
        a.playerName = rp.getString();
        a.playerLevel = rp.getByte();
        a.playerTemplateId = rp.getInt();
        a.online = rp.getByte() == 1;
        a.fightPower = rp.getInt();
        a.country = static_cast<CountryType>(rp.getByte());
    }
    if (rp.ReadPastBody()) throw FrameReadError("the list runs past the body");
    return list;
}

// The role is one of the members and its post holds the right.
bool OwnPostMay(const PlayerData& p, MeetIni::WatchType right) {
    // Needs meetData to be set. The post is checked against 1 to 4 before the cast, so a role
    // missing from the list or holding an unknown post has no rights.
    const MeetPlayerItemData* self = p.meetData->seachByPlayerId(p.id);
    if (!self || self->postLevel < 1 || self->postLevel > 4) return false;
    return DevozazTools::IsGuildFunctionOpen(static_cast<MeetIni::MeetPlayerType>(self->postLevel), right);
}


PlayerData* Player() { return NetData::playerData.get(); }

// The post of the role among its guild's members, 0 when it is none of them.
int32_t OwnPost() {
    const PlayerData* p = Player();
    const MeetPlayerItemData* self = p ? p->meetData->seachByPlayerId(p->id) : nullptr;
    return self ? self->postLevel : 0;
}

// A post outside 1 to 4 yields the literal word "null" instead of a name lookup.
std::string PostName(int32_t post) {
    return post >= 1 && post <= 4 ? DevozazTools::GetMeetTypeName(post) : std::string("null");
}

// Text -40985: the leader, the target followed by the action, the post.
std::string BuildMsg(const std::string& leader, int32_t action, const std::string& target, int32_t postLevel) {
    // The action is itself a text id, looked up here and glued to the target's name, so the outer
    // text receives three arguments, not four.
    return DevozazTools::GetLanguage(-40985, {GameUIGrp_Meet::ToYellowColor(leader),
                                              GameUIGrp_Meet::ToYellowColor(target) + DevozazTools::GetLanguage(action),
                                              GameUIGrp_Meet::ToYellowColor(PostName(postLevel))});
}

void ShowMainScreen() {
    if (GameUIMain* m = GameUIMain::instance()) m->ButtonOpen();
}

} // namespace

// ---- the window

void GameUIGrp_Meet::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
    InitNetWork();
}

// The window begins hidden; CallBack_Open or Open shows it.
void GameUIGrp_Meet::Start() { RootShow(false); }

void GameUIGrp_Meet::InitNetWork() {
    // Kept across a reconnect or a cross-server switch: the guild hears its pushes for the run.
    if (NetWorkManager* net = NetWorkManager::instance())
        net->AddEvent(NetData::SM_NOTICTION, eng::Handler(&GameUIGrp_Meet::Net30000_CallBack), true);
}

void GameUIGrp_Meet::ButtonOpen() {
    MeetManager::Init();
    // Back to the first page, in case the reply leads to the guild list.
    CurIndex = 1;
    GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_Open));
}

// Receives what Net24003_CallBack passes on: wait, members, guild id. Index 2 decides, and 0 means
// the role has no guild.
void GameUIGrp_Meet::CallBack_Open(const eng::Objs& objs) {
    GameUIGrp_Meet* w = instance();
    if (!w || objs.size() < 3) return;
    if (!w->IsShow()) w->RootShow(true);
    if (std::any_cast<int32_t>(objs[2]) == 0) {
        OpenMeetList();
        return;
    }
    const int32_t post = OwnPost();
    // A post that can't decide applications loses any red dot left over; a role not found among
    // the members (post 0) leaves it as it is.
    if (post >= 1 && post <= 4 &&
        !DevozazTools::IsGuildFunctionOpen(static_cast<MeetIni::MeetPlayerType>(post), MeetIni::WatchType::CheckApply))
        MeetManager::RedPoint = false;
    // The guild window gives way before the hall opens, even if it was shown only a moment earlier
    // above.
    w->ButtonClose();
    RootMeetMain::ButtonOpen();
}

void GameUIGrp_Meet::ButtonClose() {
    closeAllScreen();
    RootShow(false);
}

void GameUIGrp_Meet::Open(MeetIni::WinType type) {
    GameUIGrp_Meet* w = instance();
    if (!w) return;
    if (type == MeetIni::WinType::list) {
        CurIndex = 1;
        if (!w->IsShow()) w->RootShow(true);
        OpenMeetList();
    } else if (type == MeetIni::WinType::manager) {
        // Opens the management view without touching CurIndex or the window's visibility.
        openManager();
    }
}

void GameUIGrp_Meet::closeAllScreen() {
    if (meetList) meetList->Close();
    if (createMeet) createMeet->onCloseHandle();
    if (meetManager) meetManager->Close();
    if (exitMeet) exitMeet->close();
    if (playInfo) playInfo->onCloseHandle();
}

// Counts only the list and the management view; the founding, leaving and player panels don't make
// the window count as open. The push for sub-code 2 relies on this.
bool GameUIGrp_Meet::IsAnyWindowOpen() const {
    return (meetList && meetList->gameObject()->activeSelf()) || (meetManager && meetManager->gameObject()->activeSelf());
}

void GameUIGrp_Meet::onExistPlayerList() {
    if (GameUIGrp_Meet* w = instance()) w->ButtonClose();
    const PlayerData* p = Player();
    if (p && p->meetData->meetId == 0) ShowMainScreen();
}

std::string GameUIGrp_Meet::ToYellowColor(const std::optional<std::string>& text) {
    // Only an absent text gives an empty result; an empty string still comes back wrapped in its
    // colour tags.
    return text ? "[f5a707]" + *text + "[-]" : std::string();
}

// Init runs once, at first use, so the same filled table serves all later calls.
FnManager& GameUIGrp_Meet::fman() {
    if (!rights) {
        rights = std::make_shared<FnManager>();
        rights->Init();
    }
    return *rights;
}

// ---- guild info and applicants

void GameUIGrp_Meet::GetMeetInfo(const eng::Handler& call) {
    // Stored before sending, so the slot is filled when the reply handler looks for it.
    callBack_getInfo = call;
    SendPackage(SM_SEND_14003_PROTOCOL).Send(SM_REC_24003_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24003_CallBack), true);
}
void GameUIGrp_Meet::Net24003_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_REC_24003_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24003_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    GuildInfo g;
    // Parsing into g keeps the stored guild intact when the frame turns out to be short or
    // malformed.
    try {
        g = ReadGuild(*rp);
    } catch (const FrameReadError& e) {
        // The stored call waits for the next reply that reads.
        eng::Log::Error("guild info refused, nothing changed: " + std::string(e.what()));
        return;
    }
    MeetData& meet = *p->meetData;
    // With id 0 this is the only guild field that changes; name, members and levels keep their
    // earlier values, so test meetId before using them.
    meet.meetId = g.id;
    if (g.id != 0) {
        meet.meetBuildLevel = g.level;
        meet.GongGao = std::move(g.notice);
        meet.Xuanyan = std::move(g.declaration);
        meet.isPray = g.prayed;
        meet.shopBuildLevel = g.shopLevel;
        meet.petBuildLevel = g.petLevel;
        meet.taskBuildLevel = g.taskLevel;
        // The funds live among the player's resources, not in MeetData.
        DevozazTools::SetRes(ResType::MeetZiJin, g.funds, true);
        meet.levelLimit = g.levelLimit;
        meet.levlLimitValue = g.levelValue;
        meet.powerLimit = g.powerLimit;
        meet.powerLimitValue = g.powerValue;
        meet.name = std::move(g.name);
        // Sorted before the copy, so the stored list and the one handed to the callback share an
        // order.
        SortMembers(g.members);
        meet.playerlist = g.members;
    }
    // The slot is emptied before the call, so a callback that asks for the info again keeps its
    // newly stored handler.
    eng::Handler call = std::exchange(callBack_getInfo, eng::Handler());
    // Receivers must any_cast to exactly these types, int32_t, vector of members, int32_t; another
    // type throws.
    call({std::any(g.wait), std::any(std::move(g.members)), std::any(g.id)});
}

void GameUIGrp_Meet::CallBack_GetData(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    // Without the CheckApply right nothing is sent, and the stored applicants stay as they are.
    if (!p || !OwnPostMay(*p, MeetIni::WatchType::CheckApply)) return;
    SendPackage(SM_SEND_14009_PROTOCOL).Send(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack), true);
}

void GameUIGrp_Meet::Net24004_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    try {
        // The assignment happens only after ReadApplicants has returned, so a throw keeps the
        // previous list.
        p->meetData->applyInfolist = ReadApplicants(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild applicants refused, nothing changed: " + std::string(e.what()));
        return;
    }
    UpdateRedPoint();
}

void GameUIGrp_Meet::UpdateRedPoint() {
    PlayerData* p = NetData::playerData.get();
    // Derived from the stored list, so change applyInfolist before calling this. Without player
    // data the dot goes out.
    MeetManager::RedPoint = p && !p->meetData->applyInfolist.empty();
    RootMeetMain::RefreshRed();
    GameUIGrp_Meet* w = instance();
    // The hall's dot is refreshed even without a management view; only the rest needs that panel.
    if (!w || !w->meetManager || !p) return;
    if (w->meetManager->ApplyRed) w->meetManager->ApplyRed->SetActive(MeetManager::RedPoint);
    w->meetManager->UpdateApplicants(p->meetData->applyInfolist);
}

bool GameUIGrp_Meet::GetCanLevelUpBuilding() {
    const PlayerData* p = NetData::playerData.get();
    return p && OwnPostMay(*p, MeetIni::WatchType::LevelUpMeet);
}

bool GameUIGrp_Meet::HaveFunction(MeetIni::WatchType type) {
    const PlayerData* p = NetData::playerData.get();
    return p && OwnPostMay(*p, type);
}

// The leading short selects the notice, and each case then reads its own fields from the shared
// receive buffer.
void GameUIGrp_Meet::Net30000_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* p = Player();
    if (!net || !p) return;
    ReceiveParse& rp = *net->GetReceive();
    MeetData& meet = *p->meetData;
    try {
        switch (rp.getShort()) {
        case 1: {
            const int32_t id = rp.getInt();
            meet.delPlayerById(id);
            view_delMemItemByPlayerId(id);
            break;
        }
        case 2:
            // The id is read and dropped; the guild info is asked for afresh instead.
            rp.getInt();
            // Ignored while the stored guild id is set. Otherwise an open list or management view
            // restarts through ButtonOpen, and a closed one only raises the red dot on the main
            // screen.
            if (meet.meetId != 0) break;
            if (GameUIGrp_Meet* w = instance(); w && w->IsAnyWindowOpen()) {
                ButtonOpen();
            } else {
                MeetManager::RedPoint = true;
                GameUIMain::MeetRed();
            }
            break;
        case 3: {
            const int32_t id = rp.getInt();
            meet.delPlayerById(id);
            view_delMemItemByPlayerId(id);
            // When the removed member is the player, the hall is left as well.
            if (id == p->id && RootMeetMain::IsShow()) RootMeetMain::onBackHandle();
            break;
        }
        case 4: {
            // Read in a statement of its own: two reads as arguments of one call would have no
            // fixed order, and id and post could swap.
            const int32_t id = rp.getInt();
            meet.ChangeJobByPlayerId(id, rp.getByte());
            view_updateMemberListView(id);
            break;
        }
        case 5:
            meet.meetBuildLevel = rp.getByte();
            DevozazTools::SetRes(ResType::MeetGongXiang, rp.getByte(), true);
            RootMeetMain::UpdateView();
            break;
        case 6:
            // No applicant is taken from the push; the whole list is requested, and its reply
            // updates the red dot.
            SendPackage(SM_SEND_14009_PROTOCOL).Send(SM_REC_24004_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24004_CallBack), true);
            break;
        case 7:
            meet.Xuanyan = rp.getString();
            RootMeetMain::UpdateView();
            break;
        case 8:
            meet.GongGao = rp.getString();
            RootMeetMain::UpdateView();
            break;
        default: break; // other subsystems' notices
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild notice refused: " + std::string(e.what()));
    }
}

// ---- acknowledgements

void GameUIGrp_Meet::SendAwaitingAck(SendPackage request, int32_t fnc, int32_t applyType, int32_t target) {
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) return;
    // On the connection's own object: the routine outlives the window's closing.
    net->StartRoutine(AwaitAck(std::move(request), fnc, applyType, target));
}

// The parameters are taken by value so that they live in the coroutine's frame across the wait; a
// reference to the caller's request would dangle.
eng::Routine GameUIGrp_Meet::AwaitAck(SendPackage request, int32_t fnc, int32_t applyType, int32_t target) {
    const int16_t id = request.protocolID;
    RequestResult r = co_await request.Request(MeetIni::SM_REC_30001_PROTOCOL, true);
    // Without an answer nothing changes locally, as no field was altered in advance.
    if (r.answered()) ClientParse30001(id, fnc, applyType, target);
}

void GameUIGrp_Meet::ClientParse30001(int16_t id, int32_t fnc, int32_t applyType, int32_t target) {
    PlayerData* p = Player();
    if (!p) return;
    MeetData& meet = *p->meetData;
    switch (id) {
    case MeetIni::SM_SEND_14001_PROTOCOL:
        // The price is deducted here from CurMoney, not read from the answer. The new guild's id
        // isn't known yet either, hence the info request that follows.
        DevozazTools::ChangeRes(ResType::Money, -CurMoney, true);
        GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_Founded));
        break;
    case MeetIni::SM_SEND_14002_PROTOCOL:
        // Other apply actions need no local change.
        if (applyType != static_cast<int32_t>(MeetIni::ApplyActionType::Join)) break;
        // A guild no longer in the list skips the marking, but the player still gets the message
        // below.
        if (std::shared_ptr<MeetItemData> entry = meet.GetMeetItemDataById(target)) {
            entry->isJoin = true;
            if (GameUIGrp_Meet* w = instance(); w && w->meetList) {
                w->meetList->UpdateMeetItem(*entry);
                w->meetList->SetApplyEnabled(false);
            }
        }
        DevozazTools::ShowHead(-20068, false);
        break;
    case MeetIni::SM_SEND_14004_PROTOCOL: Parse14004(meet, *p, fnc, target); break;
    case MeetIni::SM_SEND_14005_PROTOCOL:
        // Cleared for both ways of leaving; only ExistMeet also takes the role out of the member
        // list and its view.
        meet.meetId = 0;
        if (curExistTpye == MeetIni::ExistType::ExistMeet) {
            meet.delPlayerById(p->id);
            view_delMemItemByPlayerId(p->id);
        }
        RootMeetMain::onBackHandle();
        break;
    default: break;
    }
}

void GameUIGrp_Meet::Parse14004(MeetData& meet, const PlayerData& p, int32_t fnc, int32_t target) {
    using A = MeetIni::ClientActionType;
    switch (static_cast<A>(fnc)) {
    case A::ConvertBoss:
        // The old leader drops straight to post 1, not to deputy. Both rows are refreshed because
        // both posts changed.
        meet.ChangeJobByPlayerId(target, 4);
        meet.ChangeJobByPlayerId(p.id, 1);
        view_updateMemberListView(target);
        view_updateMemberListView(p.id);
        break;
    case A::LevelUpJob:
    case A::SubLowJob: {
        const MeetPlayerItemData* m = meet.seachByPlayerId(target);
        if (!m) break;
        // LevelUpJob picks text -40019, a demotion -40018. tempPostlevel is the new post: raising
        // a post 2 member needs 3 here.
        DevozazTools::ShowHead(BuildMsg(p.name, fnc == static_cast<int32_t>(A::LevelUpJob) ? -40019 : -40018, m->playerName,
                                        tempPostlevel),
                               false);
        meet.ChangeJobByPlayerId(target, tempPostlevel);
        curPlayerId = target;
        // Looked up again after the change, so the card shows the new post and m isn't relied on
        // past the update.
        if (const MeetPlayerItemData* moved = meet.seachByPlayerId(target)) getPlayerInfo(*moved);
        view_updateMemberListView(target);
        break;
    }
    case A::CheckApply_OK:
    case A::CheckApply_NO:
        // The data goes first: UpdateRedPoint judges by the list, and with the last applicant
        // still in it the dot would stay lit.
        meet.delByApplyId(target);
        if (GameUIGrp_Meet* w = instance(); w && w->meetManager) w->meetManager->DelApplyByPlayerId(target);
        UpdateRedPoint();
        // Only an acceptance reopens the management view; a refusal just removes the row.
        if (fnc == static_cast<int32_t>(A::CheckApply_OK))
            if (GameUIGrp_Meet* w = instance(); w && w->meetManager) w->meetManager->Open();
        break;
    case A::ModShow:
        // The acknowledgement brings no text, so tmpStr must still hold what was sent.
        meet.Xuanyan = MeetManager::tmpStr;
        meet.UpdateMeetList(meet);
        RootMeetMain::UpdateView();
        break;
    case A::ModNotice:
        meet.GongGao = MeetManager::tmpStr;
        meet.UpdateMeetList(meet);
        RootMeetMain::UpdateView();
        break;
    case A::KillPlayer: // the list itself changes with the guild's push
        // Removes the row at once. The push later runs the same view removal, which then meets a
        // row already gone.
        view_delMemItemByPlayerId(target);
        if (GameUIGrp_Meet* w = instance(); w && w->playInfo) w->playInfo->onCloseHandle();
        break;
    default: break;
    }
}

} // namespace Devozaz
