// The guild window's list operations: paging, search, application and founding.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetItemData.h"
#include "src/guild/MeetList.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {
namespace {

// Bytes of the smallest guild entry (empty texts).
constexpr int32_t GuildBytes = 26;

// Null while the guild window or its list page does not exist; callers test the result and skip
// their work on the page.
MeetList* Page() {
    GameUIGrp_Meet* w = GameUIGrp_Meet::instance();
    return w ? w->meetList.Get() : nullptr;
}

GameUIGrp_Meet::GuildMap ReadGuilds(ReceiveParse& rp) {
    GameUIGrp_Meet::GuildMap list;
    // The count is a single byte, so at most 255 entries. The 26 bytes of GuildBytes are 20 bytes
    // of numbers plus three empty texts of 2 bytes each; a field added to the loop below must be
    // added there too.
    const int32_t n = rp.CheckCount(rp.getByte(), GuildBytes);
    for (int32_t i = 0; i < n; ++i) {
        auto g = std::make_shared<MeetItemData>();
        // The reads follow the order of the fields in the message. Moving, adding or dropping one
        // shifts every field after it.
        g->id = rp.getInt();
        g->name = rp.getString();
        g->level = rp.getByte();
        g->peopleCount = rp.getShort();
        g->XuanYan = rp.getString();
        g->playerID = rp.getInt();
        g->playerName = rp.getString();
        g->playerLevel = rp.getShort();
        g->playerStar = rp.getByte();
        g->awakeCount = rp.getByte();
        g->playerTemplateId = rp.getInt();
        g->isJoin = rp.getByte() == 1;
        bool replaced = false;
        // An id that occurs again replaces the earlier entry and keeps its place: ids 5, 7, 5 give
        // two entries, the last 5 first and then 7.
        for (auto& kept : list)
            if (kept->id == g->id) {
                kept = g;
                replaced = true;
            }
        if (!replaced) list.push_back(std::move(g));
    }
    // Tested before the list is handed out, so the caller gets either a whole list or an
    // exception, never a list with entries made from missing bytes.
    if (rp.ReadPastBody()) throw FrameReadError("the list runs past the body");
    return list;
}

// The wait in milliseconds, where an empty list means no wait. The first object must hold exactly
// an int32_t, since any_cast throws on any other type.
int32_t WaitOf(const eng::Objs& objs) { return objs.empty() ? 0 : std::any_cast<int32_t>(objs[0]); }

// The price minus the money: the yes/no box whose yes opens the recharge page.
void ShowShortfall(int32_t price) {
    // With a price of 500 and 320 in hand the box names 180. Both callers come here only when the
    // money is below the price, so the number is above zero.
    const int32_t missing = price - DevozazTools::GetRes(ResType::Money);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {missing}),
                                   [](bool yes) { GameUIGrp_Meet::BuyOpen(yes); });
}

} // namespace

// Entry 0 is the level needed to found a guild and entry 1 the price. The row is read again on
// each call, and a row too short for the index gives 0, which means no level limit or a price of
// nothing.
int32_t GameUIGrp_Meet::CreateValue(size_t index) {
    const std::vector<int32_t> values = TableRead::ConstantList(CreateRow);
    return index < values.size() ? values[index] : 0;
}

void GameUIGrp_Meet::OpenMeetList() {
    MeetList* page = Page();
    if (page) page->Open();
    // CurIndex is -1 once the last page has been received. Then nothing is requested and the page
    // selects its default entry; otherwise the range starting at CurIndex is asked for again.
    if (CurIndex == -1) {
        if (page) page->SelectDefault();
        return;
    }
    GetList(CurIndex, CurIndex + MeetIni::MEET_GAP_COUNT);
}

void GameUIGrp_Meet::GetList(int32_t start, int32_t end) {
    // Paging and searching share one reply id and one handler, so this must be set with each
    // request: Net24000_CallBack uses it to decide where the guilds go.
    ProtocolType = MeetIni::LIST_TYPE_NORMAL;
    SendPackage p(MeetIni::SM_SEND_14000_PROTOCOL);
    // Both ends travel as 16-bit numbers, so positions must stay below 32768.
    p.addShort(static_cast<int16_t>(start));
    p.addShort(static_cast<int16_t>(end));
    p.Send(MeetIni::SM_REC_24000_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24000_CallBack), true);
}

void GameUIGrp_Meet::OpenNextList() {
    // After the last page there is nothing to ask for. Without this test -1 would be moved forward
    // and paging would start again from a wrong position.
    if (CurIndex == -1) return;
    // CurIndex moves before the request, so it names the start of the page being fetched. If the
    // gap were 10, a CurIndex of 20 would become 30 and the range asked for would be 30 to 40.
    CurIndex += MeetIni::MEET_GAP_COUNT;
    GetList(CurIndex, CurIndex + MeetIni::MEET_GAP_COUNT);
}

void GameUIGrp_Meet::SeachMeet(const std::string& str, const eng::Handler& handle) {
    ProtocolType = MeetIni::PROTOCOL_TYPE_SEACH;
    // There is one slot for the handler, so a second search before the reply replaces the handler
    // of the first.
    CallBackSeach = handle;
    SendPackage p(MeetIni::SM_SEND_14006_PROTOCOL);
    p.addString(str);
    p.Send(MeetIni::SM_REC_24000_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24000_CallBack), true);
}

void GameUIGrp_Meet::Net24000_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(MeetIni::SM_REC_24000_PROTOCOL, eng::Handler(&GameUIGrp_Meet::Net24000_CallBack));
    PlayerData* p = NetData::playerData.get();
    if (!rp || !p) return;
    // Reading is finished before any player data or page is touched, which is what lets a refused
    // message leave everything as it was.
    GuildMap list;
    try {
        list = ReadGuilds(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("guild list refused, nothing changed: " + std::string(e.what()));
        return;
    }
    // Done before the two kinds of reply part, so guilds found by a search are recorded just as
    // paged ones are.
    for (const auto& g : list) p->meetData->AddMeetNode(g);
    if (ProtocolType == MeetIni::PROTOCOL_TYPE_SEACH) {
        // The slot is emptied before the call, so a handler that starts another search can store
        // its own without losing it afterwards. It receives one object, a GuildMap, and must cast
        // to exactly that type.
        eng::Handler call = std::exchange(CallBackSeach, eng::Handler());
        call({std::any(std::move(list))});
        return;
    }
    // A page that is not full is the last one. If the gap were 10, 7 guilds would set -1, while
    // exactly 10 would leave CurIndex alone and the next, empty page would end the paging.
    if (static_cast<int32_t>(list.size()) < MeetIni::MEET_GAP_COUNT) CurIndex = -1;
    if (MeetList* page = Page()) page->AddToList(list);
}

void GameUIGrp_Meet::wantToAddMeet(std::shared_ptr<MeetItemData> itemData) {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    if (!itemData) {
        DevozazTools::ShowHead(-20067, false);
    } else if (itemData->id == p->meetData->meetId) {
        DevozazTools::ShowHead(-20065, false);
    } else if (p->meetData->meetId != 0) {
        DevozazTools::ShowHead(-20066, false);
    } else {
        GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_SubTime));
    }
}

void GameUIGrp_Meet::CallBack_SubTime(const eng::Objs& objs) {
    const int32_t wait = WaitOf(objs);
    // Any wait left blocks the application. The text shows whole minutes, rounded down: 150000
    // gives 2.
    if (wait >= 1) DevozazTools::ShowHead(-20070, false, {wait / 60000});
    else onAddMeetHandle(1);
}

void GameUIGrp_Meet::onAddMeetHandle(int32_t state) {
    // The guild applied for is the one held in curMeetSelData when this runs, so a selection must
    // exist by then; without one nothing is sent.
    if (state != 1 || !curMeetSelData) return;
    const int32_t join = static_cast<int32_t>(MeetIni::ApplyActionType::Join);
    SendPackage p(MeetIni::SM_SEND_14002_PROTOCOL);
    p.addInt(curMeetSelData->id);
    p.addByte(static_cast<uint8_t>(join));
    SendAwaitingAck(std::move(p), 0, join, curMeetSelData->id);
}

void GameUIGrp_Meet::RequestCreateMeet() {
    const PlayerData* p = NetData::playerData.get();
    if (!p) return;
    // The level is tested locally first, so a player below it causes no request. The wait and the
    // price are tested when the answer arrives.
    if (p->level < CreateValue(0)) {
        DevozazTools::ShowHead(-10010, false);
        return;
    }
    GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_createMeet));
}

void GameUIGrp_Meet::CallBack_createMeet(const eng::Objs& objs) {
    const int32_t wait = WaitOf(objs);
    if (wait >= 1) {
        DevozazTools::ShowHead(-20110, false, {wait / 60000});
        return;
    }
    const int32_t price = CreateValue(1);
    // Tested after the wait, so a player who must still wait is not sent to the recharge page.
    // Money equal to the price is enough.
    if (DevozazTools::GetRes(ResType::Money) < price) {
        ShowShortfall(price);
        return;
    }
    if (GameUIGrp_Meet* w = instance(); w && w->createMeet) w->createMeet->Show(price);
}

void GameUIGrp_Meet::onCreateCallBack(int32_t value, const std::string& inputStr, int32_t money) {
    // A text that the check hands back changed contains something not allowed and is refused.
    // Without a ChatManger this test is skipped.
    if (const ChatManger* store = ChatManger::instance.get(); store && store->CheckNoSayStr(inputStr) != inputStr) {
        DevozazTools::ShowHead(-10009, false);
        return;
    }
    // Stored before value is tested, so it also changes when the answer is not 1.
    CurMoney = money;
    if (value != 1) return;
    if (inputStr.empty()) {
        DevozazTools::ShowHead(-20060, false);
    } else if (eng::Utf8Length(inputStr) < 2) {
        DevozazTools::ShowHead(-20061, false);
    } else if (inputStr.find(' ') != std::string::npos) {
        DevozazTools::ShowHead(-20109, false);
    } else if (DevozazTools::GetRes(ResType::Money) < money) {
        ShowShortfall(money);
    } else {
        SendPackage p(MeetIni::SM_SEND_14001_PROTOCOL);
        p.addString(inputStr);
        SendAwaitingAck(std::move(p), 0, 0, 0);
    }
}

void GameUIGrp_Meet::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void GameUIGrp_Meet::CallBack_Founded(const eng::Objs& objs) {
    // The third object is the result, and 0 or a shorter list leaves the window open. The size
    // test must come first, as it guards the access to objs[2].
    if (objs.size() < 3 || std::any_cast<int32_t>(objs[2]) == 0) return;
    if (GameUIGrp_Meet* w = instance()) w->ButtonClose();
    RootMeetMain::ButtonOpen();
}

} // namespace Devozaz
