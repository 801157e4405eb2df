/*
 * Runs the private chat beside the friends list: it draws the stored conversation with one
 * partner, sends text and voice to him, and lets the player insert shared items and emoticons. The
 * partner in data steers everything; ButtonOpen sets it before drawing and ButtonClose clears it,
 * after which sending and incoming messages are ignored. The bag and the emoticon panel do not
 * send anything: they append to the input line, which ButtonSend filters and sends. Lines and bag
 * cells are pooled, so a refresh refills existing objects, adds missing ones and hides the
 * surplus.
 */
#include "src/social/GameUIFriend_Chat.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "src/social/GameUIFriend.h"
#include "src/social/One_Chat.h"
#include "src/social/One_ChatBag.h"
#include "src/social/RecordManager.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

template <class C>
void ShowPart(const eng::Ref<C>& c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

// Sorts an item under its tab. An Item with smallType 4 shows on tab 3 alone, and one whose
// smallType is not 1, 2 or 4 shows on none. Tab 0 is false for all items because it lists heroes,
// which the caller collects separately.
bool BagTab(const ItemData& item, int32_t tab) {
    switch (tab) {
    case 1: return item.type == ItemType::Equip;
    case 2: return item.type == ItemType::Item && item.smallType == 1;
    case 3: return item.type == ItemType::Item && item.smallType == 4;
    case 4: return item.type == ItemType::Item && item.smallType == 2;
    default: return false;
    }
}

// Finds the chat through the window's instance, so the bag and the emoticons need no pointer back
// to it. It is null when the window or its chat does not exist.
GameUIFriend_Chat* Panel() {
    GameUIFriend* w = GameUIFriend::instance();
    return w ? w->chat.Get() : nullptr;
}

} // namespace

// ---- share bag

void GameUIFriend_Bag::ButtonOpen() {
    gameObject()->SetActive(true);
    // Turning the first toggle on reports a change, and that change fills the bag. If it is
    // already on there is no change to report, so the tab is filled directly; otherwise a bag
    // reopened on tab 0 would show its old contents.
    if (eng::ui::Toggle* t = bagToggleList[0].Get(); t && !t->value())
        t->Set(true);
    else
        ButtonBagChooseToggle(0, true);
}

void GameUIFriend_Bag::ButtonClose() { gameObject()->SetActive(false); }

int32_t GameUIFriend_Bag::GetFocusToggle() const {
    for (int32_t i = 0; i < Tabs; ++i)
        if (bagToggleList[i] && bagToggleList[i]->value()) return i;
    // With no toggle on, the first tab counts as chosen.
    return 0;
}

void GameUIFriend_Bag::ButtonBagChooseToggle(int32_t tab, bool value) {
    PlayerData* player = NetData::playerData.get();
    // A switch of tabs is reported by the tab going off as well as by the one going on. Only the
    // latter may fill the grid, so false is ignored.
    if (!value || !player || !bagGrid) return;
    std::vector<std::shared_ptr<HeroData>> heroes;
    std::vector<std::shared_ptr<ItemData>> items;
    if (tab == 0) {
        for (int32_t id : player->GetHaveHeroList(player->unitNormal, 0, true))
            if (std::shared_ptr<HeroData> hero = player->GetHero(id)) heroes.push_back(std::move(hero));
    } else {
        for (int32_t id : player->itemList)
            if (std::shared_ptr<ItemData> item = player->GetItemByFid(id); item && BagTab(*item, tab)) items.push_back(std::move(item));
    }
    const size_t count = tab == 0 ? heroes.size() : items.size();
    // Cells are reused across tabs, and one cell may hold a hero now and an item later. After 10
    // heroes, a tab with 3 equips refills cells 0 to 2 and hides 3 to 9.
    for (size_t i = 0; i < count; ++i) {
        if (i >= bagList.size()) {
            eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(GameUIChat::BagTemplate, bagGrid->gameObject()->Self());
            if (!cell) break;
            cell->SetName(std::to_string(i));
            cell->transform().SetLocalPosition({});
            cell->transform().SetLocalScale(eng::Vec3::One());
            // Stored even if the component is missing, so that positions in bagList keep matching
            // the cells in the grid; the null is skipped below.
            bagList.emplace_back(cell->GetComponent<One_ChatBag>());
        }
        One_ChatBag* cell = bagList[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        if (tab == 0)
            cell->Init(heroes[i]);
        else
            cell->Init(items[i]);
    }
    for (size_t i = count; i < bagList.size(); ++i)
        if (bagList[i]) bagList[i]->gameObject()->SetActive(false);
    // Laid out after the surplus cells are hidden, then scrolled back to the top, because the
    // position of the previous tab means nothing here.
    bagGrid->Reposition();
    if (bagScroll) bagScroll->SetDragAmount(0, 0);
}

// Puts the placeholder at the end of the input line and closes the bag, so each share needs a new
// opening. The emoticon panel stays open instead, so several can be picked in a row.
void GameUIFriend_Bag::ButtonChooseBag(const std::string& placeholder) {
    if (GameUIFriend_Chat* chat = Panel()) chat->AppendInput(placeholder);
    DevozazTools::ShowHead(20151, false);
    ButtonClose();
}

// ---- emoticons

void GameUIFriend_Feel::ButtonOpen() {
    gameObject()->SetActive(true);
    if (fellScroll) fellScroll->SetDragAmount(0, 0);
}

void GameUIFriend_Feel::ButtonClose() { gameObject()->SetActive(false); }

void GameUIFriend_Feel::InitFell() {
    // Children in the grid mean the cells have been made already; they are built once and kept.
    if (!feelGrid || feelGrid->gameObject()->ChildCount() > 0) return;
    const std::vector<std::string> codes = GameUIChat::FeelCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(GameUIFriend::FeelTemplate, feelGrid->gameObject()->Self());
        if (!cell) break;
        // Names count from 1 and the last cell is always "99": three codes give "1", "2" and "99".
        cell->SetName(i + 1 < codes.size() ? std::to_string(i + 1) : "99");
        cell->transform().SetLocalPosition({});
        cell->transform().SetLocalScale(eng::Vec3::One());
        cell->SetActive(true);
        if (auto* label = cell->GetComponent<eng::ui::Label>()) {
            label->SetSupportEncoding(true);
            // FriendFeelCell reads this text back on a click and inserts it, so it has to be the
            // code itself and nothing more.
            label->SetText(codes[i]);
        }
    }
    feelGrid->Reposition();
}

void GameUIFriend_Feel::ButtonChooseFeel(const std::string& code) {
    if (GameUIFriend_Chat* chat = Panel()) chat->AppendInput(code);
    DevozazTools::ShowHead(20151, false);
}

// ---- the panel

void GameUIFriend_Chat::Start() {
    // The panel listens from Start to OnDestroy and not per opening, so CallBack_Chat has to sort
    // out messages that arrive while it is closed.
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIFriend_Chat::CallBack_Chat));
}

void GameUIFriend_Chat::OnDestroy() {
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::Chat, eng::Handler(this, &GameUIFriend_Chat::CallBack_Chat));
}

int32_t GameUIFriend_Chat::PartnerId() const { return data ? data->id : 0; }

bool GameUIFriend_Chat::IsOpenOn(int32_t id) const {
    // Asks for the panel's own switch, so it stays true while a parent is hidden. CallBack_Chat
    // uses activeInHierarchy instead, which also needs the parents to be on.
    return gameObject() && gameObject()->activeSelf() && data && data->id == id;
}

void GameUIFriend_Chat::ButtonOpen(std::shared_ptr<ShowData> partner) {
    // Set before Init, because the lines and the name are both read from data.
    data = std::move(partner);
    gameObject()->SetActive(true);
    Init();
}

void GameUIFriend_Chat::ButtonClose() {
    // The inner panels are closed one by one, since their own switches would otherwise stay on and
    // show them again at the next opening.
    if (bag) bag->ButtonClose();
    if (feel) feel->ButtonClose();
    Show(rootYYInfo, false);
    Show(rootSecond, false);
    gameObject()->SetActive(false);
    data = nullptr;
}

void GameUIFriend_Chat::Init() {
    // The draft is dropped on opening, so text begun for one partner is not sent to the next.
    if (input) input->SetValue("", false);
    if (bag) bag->ButtonClose();
    if (feel) feel->ButtonClose();
    Show(rootYYInfo, false);
    Show(rootSecond, false);
    RefreshYYList();
    RefreshName();
    if (yyScroll) yyScroll->SetDragAmount(0, 1);
}

void GameUIFriend_Chat::RefreshName() {
    if (nameLabel && data) nameLabel->SetText(data->name + " [FFFF00]Lv." + std::to_string(data->level));
}

void GameUIFriend_Chat::RefreshYYList() {
    ChatManger* store = ChatManger::instance.get();
    // Without a store, partner or history, lines is null and the count 0, so the loop makes
    // nothing and all pooled lines are hidden.
    const ChatManger::Lines* lines = store && data ? store->GetHistory(ChatManger::ChatType::Oneself, data->id) : nullptr;
    const size_t count = lines ? lines->size() : 0;
    const int32_t me = NetData::playerData ? NetData::playerData->id : 0;
    for (size_t i = 0; i < count && yyTable; ++i) {
        if (i >= yyList.size()) {
            eng::Ref<eng::GameObject> line = eng::Templates::Instantiate(GameUIFriend::LineTemplate, yyTable->gameObject()->Self());
            if (!line) break;
            line->SetName(std::to_string(i));
            // A new line waits far below the clipped area until Reposition gives it its place, so
            // it does not flash at the origin.
            line->transform().SetLocalPosition(eng::Vec3{0, -1000, 0});
            line->transform().SetLocalScale(eng::Vec3::One());
            yyList.push_back(line);
        }
        eng::GameObject* line = yyList[i].Get();
        if (!line) continue;
        const std::shared_ptr<ChatData>& said = (*lines)[i];
        const bool mine = said && said->id == me;
        eng::GameObject* you = line->FindChild("you");
        eng::GameObject* my = line->FindChild("my");
        if (you) you->SetActive(mine);
        if (my) my->SetActive(!mine);
        line->SetActive(true);
        if (eng::GameObject* shown = mine ? you : my)
            if (auto* cell = shown->GetComponent<One_Chat>()) cell->Init(said);
    }
    for (size_t i = count; i < yyList.size(); ++i) Show(yyList[i], false);
    Reposition();
    // The layout runs a second time 0.1 seconds later, which picks up line heights that changed
    // after the first pass. The captured reference makes it harmless if the panel is destroyed in
    // between.
    Invoke("Reposition", [self = eng::Ref<GameUIFriend_Chat>(this)] {
        if (GameUIFriend_Chat* c = self.Get()) c->Reposition();
    }, 0.1f);
}

void GameUIFriend_Chat::Reposition() {
    if (yyTable) yyTable->Reposition();
    if (yyScroll) yyScroll->SetDragAmount(0, 1);
}

void GameUIFriend_Chat::AppendInput(const std::string& text) {
    if (input) input->SetValue(input->value() + text);
}

void GameUIFriend_Chat::ButtonSend() {
    ChatManger* store = ChatManger::instance.get();
    if (!data || !input || !store) return;
    // An offline partner gets no packet; the player sees a message and his draft stays in the
    // input line.
    if (!data->online) {
        DevozazTools::ShowHead(20152, false);
        return;
    }
    // The emptiness test comes after both filters, so text they reduce to nothing is not sent
    // either.
    const std::string text = store->FixStr(store->CheckNoSayStr(input->value()));
    if (text.empty()) return;
    SaveManager::AnalyticsDayEvent("talkPrivate");
    // The order is the channel byte, the partner's id and then the text; the receiver reads by
    // position. The line is not added to the list here: the list is drawn from ChatManger's
    // history alone.
    SendPackage sp(CM_CHAT);
    sp.addByte(Private);
    sp.addInt(data->id);
    sp.addString(text);
    sp.Send();
    input->SetValue("", false);
}

void GameUIFriend_Chat::ButtonYYPress() {
    if (!data) return;
    if (!data->online) {
        DevozazTools::ShowHead(20152, false);
        return;
    }
    Show(rootYYInfo, true);
    if (RecordManager* rm = RecordManager::instance())
        rm->StartRecord(eng::Handler(this, &GameUIFriend_Chat::RecordCallBack), RecordManager::ChannelPayloadMax - 4); // the partner's id rides along
}

// Stopping does not send anything itself; the result comes through RecordCallBack. This also runs
// after a press that was refused, so StopRecord may be called without a recording.
void GameUIFriend_Chat::ButtonYYRelease() {
    Show(rootYYInfo, false);
    if (RecordManager* rm = RecordManager::instance()) rm->StopRecord();
}

void GameUIFriend_Chat::RecordCallBack(const eng::Objs& objs) {
    Show(rootYYInfo, false);
    // Expects the length in seconds as int32_t first and the bytes as std::vector<uint8_t> second.
    // any_cast needs the exact types; any other leaves a null pointer and ends in the message
    // below.
    const int32_t* seconds = objs.size() > 0 ? std::any_cast<int32_t>(&objs[0]) : nullptr;
    const auto* bytes = objs.size() > 1 ? std::any_cast<std::vector<uint8_t>>(&objs[1]) : nullptr;
    // A recording under one second is refused, and so is one that finishes after the panel was
    // closed, since there is no partner left to address.
    if (!seconds || *seconds < 1 || !bytes || !data) {
        DevozazTools::ShowHead(20153, false);
        return;
    }
    // The byte count goes ahead of the sound so the reader knows where it ends. A clip of 3
    // seconds and 1000 bytes is written as channel, partner id, 3, 1000 and then the 1000 bytes.
    SendPackage sp(CM_YY);
    sp.addByte(Private);
    sp.addInt(data->id);
    sp.addByte(static_cast<uint8_t>(*seconds));
    sp.addInt(static_cast<int32_t>(bytes->size()));
    for (uint8_t b : *bytes) sp.addByte(b);
    sp.Send();
}

void GameUIFriend_Chat::ButtonSecondOpen() { Show(rootSecond, true); }
void GameUIFriend_Chat::ButtonSecondClose() { Show(rootSecond, false); }

// The bag lies in the same place as the emoticons, so it is closed before they open; ButtonUp does
// the reverse.
void GameUIFriend_Chat::ButtonSmile() {
    Show(rootSecond, false);
    if (bag) bag->ButtonClose();
    if (feel) feel->ButtonOpen();
}

void GameUIFriend_Chat::ButtonUp() {
    Show(rootSecond, false);
    if (feel) feel->ButtonClose();
    if (bag) bag->ButtonOpen();
}

void GameUIFriend_Chat::CallBack_Chat(const eng::Objs& objs) {
    // A message that comes while the panel is hidden is not lost to it: Init reads the whole
    // history again at the next opening.
    if (!gameObject()->activeInHierarchy() || objs.size() < 2 || !data) return;
    const int32_t* channel = std::any_cast<int32_t>(&objs[0]);
    const auto* partner = std::any_cast<std::shared_ptr<ChatData>>(&objs[1]);
    // Messages of other channels or about another player do not touch the list shown. The channel
    // must have been put in as int32_t, as another integer type would give null here.
    if (!channel || *channel != Private || !partner || !*partner || (*partner)->id != data->id) return;
    const bool atBottom = yyScroll && yyScroll->verticalDragAmount() > 0.98f;
    RefreshYYList();
    if (atBottom) yyScroll->SetDragAmount(0, 1);
}

} // namespace Devozaz
