/*
 * Runs the friends window as a loop between tabs, the player record and a small set of reused
 * rows. Choosing a tab leads to RunTab, which clears that tab's notice flag, calls FriendControl
 * for the matching list and redraws; DrawList copies the list into nowShowList, and OnWrapUpdated
 * fills rows from that copy while scrolling. Notice flags live in ChatManger, are set by network
 * replies and window events, and become dots through RefreshRed. The static entry points tolerate
 * a missing window, so other features can call them at any moment. Event handlers are added in
 * Start and taken off in OnDestroy with matching arguments.
 */
#include "src/social/GameUIFriend.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WrapContent.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriend_Chat.h"
#include "src/social/One_Friend.h"

namespace Devozaz {
namespace {

ChatManger* Store() { return ChatManger::instance.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

std::string Lang(int32_t id) { return DevozazTools::GetLanguage(id); }

} // namespace

void GameUIFriend::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
    // The row callback captures a Ref instead of the bare pointer and tests it on every call, so a
    // late callback from the wrap does not touch a window that is gone.
    if (eng::ui::Grid* layout = grid.Get())
        wrapContent = eng::Ref<eng::ui::WrapContent>(DevozazToolsUi::UpGradeGridToWrapContent(
            layout, [self = eng::Ref<GameUIFriend>(this)](eng::GameObject* row, int wrap, int real) {
                if (GameUIFriend* w = self.Get()) w->OnWrapUpdated(row, wrap, real);
            }));
    if (wrapContent) wrapContent->cullContent = false;
}

void GameUIFriend::Start() {
    if (UIManager* ui = UIManager::instance()) {
        ui->AddEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIFriend::CallBack_Chat));
        ui->AddEvent(UIManager::MessageInfo::FriendRed, eng::Handler(this, &GameUIFriend::CallBack_FriendRed));
    }
    // Runs after the handlers are registered, so the window starts hidden yet already receives
    // chat and friend events.
    ButtonClose();
}

void GameUIFriend::OnDestroy() {
    // Each removal has to name the same event and method as its AddEvent in Start. A handler left
    // behind would still point at this destroyed window.
    if (UIManager* ui = UIManager::existing()) {
        ui->RemoveEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIFriend::CallBack_Chat));
        ui->RemoveEvent(UIManager::MessageInfo::FriendRed, eng::Handler(this, &GameUIFriend::CallBack_FriendRed));
    }
}

bool GameUIFriend::IsShow() {
    GameUIFriend* w = instance();
    return w && w->gameObject() && w->gameObject()->activeSelf();
}

void GameUIFriend::ButtonOpen() {
    GameUIFriend* w = instance();
    if (!w) {
        eng::Log::Warning("no friends window to open");
        return;
    }
    w->Open(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
}

void GameUIFriend::ButtonOpen(int32_t id) {
    GameUIFriend* w = instance();
    PlayerData* player = NetData::playerData.get();
    if (!w || !player) {
        eng::Log::Warning("no friends window to open a private chat in");
        return;
    }
    const std::string key = FriendControl::OldTalkKey();
    const std::string before = SaveManager::ContainString(key) ? SaveManager::LoadString(key) : std::string();
    // The partner is stored before the window opens, because Open(false) leads to tab 0, which
    // asks for the recent partners. With no saved key, the list starts from an empty string.
    SaveManager::Save(key, MessageControl::RecentPartners(before, id));
    w->Open(false);
    // Has to come after Open, which closes the private chat panel on its way; in the reverse order
    // the chat would be shut again at once.
    w->OpenChat(id);
}

void GameUIFriend::Open(bool toFriends) {
    window::Xuhua(false);
    RootShow(true);
    const int32_t tab = toFriends ? 1 : 0;
    // Setting a toggle that is already on brings no change to react to, so in that case, or when
    // the toggle is missing, the tab is run directly. Otherwise the switch itself is left to run
    // it.
    if (eng::ui::Toggle* t = toggleList[tab].Get(); t && !t->value())
        t->Set(true);
    else
        RunTab(tab);
    if (chat) chat->ButtonClose();
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUIFriend::OpenChat(int32_t id) {
    MessageControl* mc = MessageControl::instance();
    std::shared_ptr<ShowData> info = mc ? mc->GetPlayerInfo(id) : nullptr;
    if (info && chat) chat->ButtonOpen(std::move(info));
}

// Counterpart of Open: it reverses the Xuhua and RootShow calls. Rows and lists are kept, and the
// next Open draws them afresh.
void GameUIFriend::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
}

void GameUIFriend::ClearData() {
    for (eng::Ref<One_Friend>& row : list)
        if (row) eng::Object::Destroy(row->gameObject()->Self());
    // Emptying the list makes the next DrawList build its rows again from the template. chooseOne
    // is reset as well because it may refer to one of the rows just destroyed.
    list.clear();
    chooseOne = {};
}

int32_t GameUIFriend::GetFocusToggle() const {
    for (int32_t i = 0; i < Tabs; ++i)
        if (toggleList[i] && toggleList[i]->value()) return i;
    return -1;
}

void GameUIFriend::ButtonChooseToggle0(bool value) {
    // The toggle being left reports false and is ignored, so a tab change runs only the tab being
    // entered. The other three handlers follow the same rule.
    if (value) RunTab(0);
}
void GameUIFriend::ButtonChooseToggle1(bool value) {
    if (value) RunTab(1);
}
void GameUIFriend::ButtonChooseToggle2(bool value) {
    if (value) RunTab(2);
}
void GameUIFriend::ButtonChooseToggle3(bool value) {
    if (value) RunTab(3);
}

// The tab must lie between 0 and 3, since it indexes root and notes without a test. Callers
// holding the result of GetFocusToggle have to rule out -1 first.
void GameUIFriend::RunTab(int32_t tab) {
    ChatManger* store = Store();
    // Opening a tab counts as having seen its news. Recommendations have no flag, and isHasEnergy
    // is left alone here, so the friends tab can keep its dot while gifts wait.
    if (store && tab == 0) store->isOneselfRed = false;
    if (store && tab == 1) store->isFriendRed = false;
    if (store && tab == 3) store->isRequestRed = false;
    for (eng::Ref<eng::GameObject>& r : root)
        if (r) r->SetActive(false);
    switch (tab) {
    case 0: FriendControl::GetOldTalkList(); break;
    case 1: FriendControl::GetFriendList(); break;
    case 2: FriendControl::GetFriendCommonList(); break;
    default: FriendControl::GetFriendAskList(); break;
    }
    if (root[tab]) root[tab]->SetActive(true);
    // A zero means a blank note. Tabs 1 and 3 have zero because DrawList writes a line with a
    // count for them.
    const int32_t notes[Tabs] = {-40787, 0, -40788, 0};
    SetText(msgLabel, notes[tab] ? Lang(notes[tab]) : std::string());
    // Must follow the SetText above, or the blank note would wipe out the count that DrawList
    // writes for tabs 1 and 3.
    RefreshList();
    if (scroll) scroll->ResetPosition();
    // Sent without arguments on purpose of the receiver's logic: CallBack_FriendRed finds no code
    // and refreshes only the dots, so the event does not lead back into RunTab.
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::FriendRed, {});
}

void GameUIFriend::RefreshList() {
    RefreshRed();
    GameUIFriend* w = instance();
    if (w && IsShow()) w->DrawList();
}

void GameUIFriend::DrawList() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // When no toggle is on the result is -1, and the default case below shows the recent partners.
    const int32_t tab = GetFocusToggle();
    switch (tab) {
    case 1: nowShowList = player->friendList; break;
    case 2: nowShowList = player->friendRecommendList; break;
    case 3: nowShowList = player->friendRequestList; break;
    default: nowShowList = player->friendOldTalkList; break;
    }
    if (tab == 1) {
        RefreshHaveNum();
        std::optional<std::string_view> limit = XmlManager::GetValue(XmlType::vipTemplate, player->vip, "friendCount", false);
        // With 42 friends and a limit of 50 the line ends in "42/50". If the table has no limit
        // for this vip level, nothing follows the slash.
        SetText(msgLabel, Lang(-40792) + " " + std::to_string(nowShowList.size()) + "/" + (limit ? std::string(*limit) : std::string()));
    } else if (tab == 3) {
        SetText(msgLabel, Lang(-40790) + " " + std::to_string(nowShowList.size()));
    }
    // Sorting works on the copy, so the order of the list in the player record does not change.
    // The stable sort keeps entries that compare equal in their received order.
    std::stable_sort(nowShowList.begin(), nowShowList.end(), &FriendData::CompareTo);
    eng::ui::WrapContent* wrap = wrapContent.Get();
    const int32_t count = static_cast<int32_t>(nowShowList.size());
    // The highest valid index: 29 for 30 entries, and -1 for an empty list.
    if (wrap) wrap->maxIndex = count - 1;
    // Only as many row objects as the wrap cycles through are needed. With 30 friends and an item
    // count of 8, 8 rows serve the whole list; with 3 friends, 3 rows do.
    const int32_t rows = std::min(count, wrap ? wrap->GetItemCount() : count);
    eng::GameObject* g = grid ? grid->gameObject() : nullptr;
    // Rows are added up to the needed number and kept afterwards; the loop further down hides the
    // surplus when a shorter list is shown.
    for (int32_t i = 0; g && static_cast<int32_t>(list.size()) < rows; ++i) {
        eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(RowTemplate, g->Self());
        if (!row) break;
        row->SetName(std::to_string(list.size()));
        row->transform().SetLocalPosition({});
        row->transform().SetLocalScale(eng::Vec3::One());
        list.emplace_back(row->GetComponent<One_Friend>());
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->gameObject()->SetActive(static_cast<int32_t>(i) < rows);
    // Comes last, when nowShowList, maxIndex and the active rows already agree. The rows get no
    // data in this method; that happens in OnWrapUpdated.
    if (wrap) wrap->ResetScroll();
}

void GameUIFriend::OnWrapUpdated(eng::GameObject* row, int32_t, int32_t realIndex) {
    if (!row) return;
    // The index refers to the whole list, not to the row. With 3 entries, index 2 shows the last
    // one, while 3 or -1 hides the row, so a stale index cannot read outside the list.
    const bool inList = realIndex >= 0 && static_cast<size_t>(realIndex) < nowShowList.size();
    row->SetActive(inList);
    if (!inList) return;
    if (auto* one = row->GetComponent<One_Friend>()) one->Init(nowShowList[static_cast<size_t>(realIndex)]);
}

int32_t GameUIFriend::GetFriendSend() {
    PlayerData* player = NetData::playerData.get();
    ChatManger* store = Store();
    int32_t waiting = 0;
    if (player)
        for (const auto& f : player->friendList)
            if (f && f->isGet && f->getNum > 0) ++waiting;
    // The flag needs both a waiting gift and at least one collection left. With 4 gifts waiting
    // and friendGetNum at 0, the method returns 4 but the flag is false.
    if (store) store->isHasEnergy = waiting > 0 && player && player->friendGetNum >= 1;
    return waiting;
}

void GameUIFriend::RefreshRed() {
    // Called for its side effect: it updates isHasEnergy, which RefreshRedDots reads next, so this
    // order matters. The count it returns is not used here.
    GetFriendSend();
    if (GameUIFriend* w = instance()) w->RefreshRedDots();
    GameUIMain::FriendTip();
}

void GameUIFriend::RefreshRedDots() {
    ChatManger* store = Store();
    // Entries follow the tab order. The friends tab lights up for either of two reasons, friend
    // news or a gift that can be collected, and the recommendations tab stays dark.
    const bool on[Tabs] = {store && store->isOneselfRed, store && (store->isFriendRed || store->isHasEnergy), false,
                           store && store->isRequestRed};
    for (int32_t i = 0; i < Tabs; ++i)
        if (redList[i]) redList[i]->SetActive(on[i]);
}

void GameUIFriend::RefreshHaveNum() {
    GameUIFriend* w = instance();
    PlayerData* player = NetData::playerData.get();
    if (w && player) SetText(w->haveNumLabel, Lang(-40789) + "[00FF00]" + std::to_string(player->friendGetNum));
}

void GameUIFriend::ClosePrivateChatOn(int32_t id) {
    GameUIFriend* w = instance();
    if (w && IsShow() && w->chat && w->chat->IsOpenOn(id)) w->chat->ButtonClose();
}

// ---- entering the world

void GameUIFriend::GetInfo() {
    FriendControl::GetFriendList();
    // The reply to this second request is treated as a single flag byte. Its handler is static, so
    // it can arrive without a friends window.
    SendPackage p(FriendControl::CM_FRIEND_LIST);
    p.addByte(1);
    p.Send(FriendControl::SM_FRIEND_COMMON_LIST, eng::Handler(&GameUIFriend::Net24501_CallBack), true);
}

void GameUIFriend::Net24501_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The handler takes itself off before reading, so it answers once per GetInfo call, even when
    // the reply turns out unusable.
    net->RemoveEvent(FriendControl::SM_FRIEND_COMMON_LIST, eng::Handler(&GameUIFriend::Net24501_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // The zero tail would read as "nothing waiting".
    if (rp->BodyRemaining() < 1) {
        eng::Log::Error("friend request flag refused: the reply has no body");
        return;
    }
    // A zero byte leaves the flag as it was. Within this class, clearing it is the job of RunTab
    // when the requests tab opens.
    if (rp->getByte() != 0)
        if (ChatManger* store = Store()) store->isRequestRed = true;
    GameUIMain::FriendTip();
}

// ---- rows and buttons

void GameUIFriend::ButtonChoose(One_Friend* one) {
    if (!one || !one->fb) return;
    // Remembers the choice across the wait for the player's information; ChooseInfo_CallBack takes
    // the id from this row and opens the chat. The Ref is tested there, as the row may be gone by
    // then.
    chooseOne = eng::Ref<One_Friend>(one);
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(this, &GameUIFriend::ChooseInfo_CallBack), {one->fb->id});
}

void GameUIFriend::ChooseInfo_CallBack(const eng::Objs&) {
    if (One_Friend* one = chooseOne.Get(); one && one->fb) OpenChat(one->fb->id);
}

void GameUIFriend::ButtonRemove(One_Friend* one) {
    if (one && one->fb) FriendControl::RemoveFriend(one->fb->id);
}

void GameUIFriend::ButtonAgreeAll() {
    PlayerData* player = NetData::playerData.get();
    // An empty list sends nothing.
    if (!player || player->friendRequestList.empty()) return;
    isAll = true;
    FriendControl::AddFriend(player->friendRequestList, true);
}

void GameUIFriend::ButtonUnAgreeAll() {
    PlayerData* player = NetData::playerData.get();
    if (!player || player->friendRequestList.empty()) return;
    isAll = true;
    // AddFriend needs the list while it is still full, so the clear comes afterwards. Refused
    // requests leave the screen at once, whereas ButtonAgreeAll does not clear the list itself.
    FriendControl::AddFriend(player->friendRequestList, false);
    player->friendRequestList.clear();
    RefreshList();
}

void GameUIFriend::ButtonFind() {
    const std::string name = searchInput ? searchInput->value() : std::string();
    if (name.empty()) return;
    SendPackage p(CM_FIND_PLAYER);
    p.addString(name);
    p.Send(SM_FIND_PLAYER, eng::Handler(this, &GameUIFriend::Net23002_CallBack), true);
}

void GameUIFriend::Net23002_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    PlayerData* player = NetData::playerData.get();
    if (!net || !player) return;
    net->RemoveEvent(SM_FIND_PLAYER, eng::Handler(this, &GameUIFriend::Net23002_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    auto f = std::make_shared<FriendData>();
    // The reads follow the reply's byte layout, so their order is fixed, and the first byte is
    // consumed but not used. All values go into a new record; if the reply is too short, the
    // exception leaves before the player's lists are touched and the old recommendations stay.
    try {
        rp->getByte();
        f->id = rp->getInt();
        f->name = rp->getString();
        f->level = rp->getByte();
        f->SetRid(rp->getInt());
        // Depends on SetRid just before it, because the lookup uses rid(). Without a matching
        // entry the icon name is empty.
        std::optional<std::string_view> head = XmlManager::GetValue(XmlType::heroBaseTemplate, f->rid(), "headImg", false);
        f->icon = head ? std::string(*head) : std::string();
        f->vip = rp->getByte();
        f->allPower = rp->getInt();
        f->isOnline = rp->getByte() == 1;
        f->country = static_cast<CountryType>(rp->getByte());
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("player search refused: ") + e.what());
        return;
    }
    // A search result takes the place of the recommendations, so it appears in tab 2. Finding
    // oneself leaves that list empty, which keeps players from being offered themselves.
    player->friendRecommendList.clear();
    if (f->id != player->id) player->friendRecommendList.push_back(std::move(f));
    RefreshList();
}

void GameUIFriend::ButtonChange() { FriendControl::GetFriendCommonNewList(); }

void GameUIFriend::ButtonAutoPutAndGet() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // There is something to do when a friend has not been sent a gift yet, or has one waiting with
    // getNum above 0. An empty friend list gives false, so the player gets a message and no
    // request is made.
    const bool something = std::any_of(player->friendList.begin(), player->friendList.end(), [](const auto& f) {
        return f && (!f->isPut || (f->isGet && f->getNum > 0));
    });
    if (!something) {
        DevozazTools::ShowHead(-40791, false);
        return;
    }
    if (player->friendGetNum >= 1) {
        FriendControl::AutoPutAndGet();
        return;
    }
    DevozazTools::ShowHead(20051, false);
    DevozazTools::ShowHead(-40791, false);
}

void GameUIFriend::ButtonCleanNearList() {
    const std::string key = FriendControl::OldTalkKey();
    if (SaveManager::ContainString(key)) eng::Settings::Current().DeleteKey(key);
    const int32_t tab = GetFocusToggle();
    // Running the tab again fetches and redraws its list after the key is gone. The test is needed
    // because GetFocusToggle can return -1, which RunTab would use as an index.
    if (tab >= 0) RunTab(tab);
}

// ---- window events

void GameUIFriend::CallBack_FriendRed(const eng::Objs& args) {
    // An event without a code, such as the one RunTab sends, skips the switch and goes straight to
    // RefreshRed at the end.
    const int32_t* code = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
    const int32_t tab = GetFocusToggle();
    if (code) switch (*code) {
        case 101:
            SaveManager::AnalyticsDayEvent("addFriends");
            if (tab == 3) {
                if (isAll)
                    if (PlayerData* player = NetData::playerData.get()) player->friendRequestList.clear();
                RefreshList();
            }
            break;
        case 102:
            // The friend list is redrawn only while its tab is chosen; other tabs pick up the
            // change when they are next opened.
            if (tab == 1) RefreshList();
            break;
        case 103:
            SaveManager::AnalyticsDayEvent("sendFriends");
            // The gift's friend is updated already: the friends tab's rows redraw their buttons.
            if (tab == 1 && IsShow())
                for (eng::Ref<One_Friend>& row : list)
                    if (row && row->gameObject()->activeSelf()) row->RefreshButton();
            break;
        case 105:
            SaveManager::AnalyticsDayEvent("addFriends");
            // Reruns the whole tab instead of just redrawing, so the friend list is requested
            // again. The event this raises carries no code, so the nested call ends after the
            // dots.
            if (tab == 1 && IsShow()) ButtonChooseToggle1(true);
            break;
        case 106:
            SaveManager::AnalyticsDayEvent("sendFriends");
            if (IsShow()) ButtonChooseToggle1(true);
            break;
        default: break;
        }
    RefreshRed();
}

// Expects the channel, the chat partner and the mine marker, in that order. Fewer arguments, wrong
// types, a null partner or a channel other than Private are ignored.
void GameUIFriend::CallBack_Chat(const eng::Objs& args) {
    if (args.size() < 3) return;
    const int32_t* channel = std::any_cast<int32_t>(&args[0]);
    const auto* partner = std::any_cast<std::shared_ptr<ChatData>>(&args[1]);
    const int32_t* mine = std::any_cast<int32_t>(&args[2]);
    if (!channel || *channel != GameUIFriend_Chat::Private || !partner || !*partner || !mine) return;
    const int32_t id = (*partner)->id;
    const bool shown = IsShow();
    // No dot is needed when the private chat is already open on this partner, or when mine is 1
    // and the window is shown. With mine at 0 and the chat open on someone else, the dot goes to
    // the friends tab for a friend and to the recent tab for anyone else.
    if ((*mine != 1 || !shown) && !(chat && chat->IsOpenOn(id)))
        if (ChatManger* store = Store()) {
            PlayerData* player = NetData::playerData.get();
            if (player && player->IsMyFriend(id))
                store->isFriendRed = true;
            else
                store->isOneselfRed = true;
        }
    if (!shown) return;
    for (eng::Ref<One_Friend>& row : list)
        if (row && row->gameObject()->activeSelf() && row->fb && row->fb->id == id) {
            row->RefreshRed();
            break;
        }
}

} // namespace Devozaz
