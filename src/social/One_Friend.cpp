/*
 * Draws one friend row from a shared FriendData record and sends the requests behind its buttons.
 * Init stores the record and Refresh redraws it, including the unread dot and the buttons for the
 * tab currently shown. Add, give and take each send a request whose SM_RIGHT reply runs a
 * callback, which first removes its own handler and then updates the row. Taking also changes the
 * player's remaining count and energy, so it raises the friend red event for the rest of the
 * interface.
 */
#include "src/social/One_Friend.h"

#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ResType.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriend.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/social/GameUIFriend_Chat.h"

namespace Devozaz {
namespace {

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void RaiseFriendRed() {
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::FriendRed, {});
}

// SM_RIGHT is shared by several requests, so each callback has to remove itself or it would run
// again on the next confirmation. The row and method must be the same pair that was given to Send.
void Unlisten(eng::Component* self, void (One_Friend::*m)(const eng::Objs&)) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(NetData::SM_RIGHT, eng::Handler(static_cast<One_Friend*>(self), m));
}

int32_t ShownTab() {
    GameUIFriend* w = GameUIFriend::instance();
    // Without a window the result is -1, which RefreshButton handles in its default branch.
    return w ? w->GetFocusToggle() : -1;
}

} // namespace

void One_Friend::Init(std::shared_ptr<FriendData> data) {
    fb = std::move(data);
    Refresh();
}

void One_Friend::Refresh() {
    if (!fb) return;
    if (One_Head* h = head.Get()) {
        h->InitHero(fb->rid(), fb->level, 0);
        h->InitCountry(fb->country);
        // An offline player's icon is tinted half grey; white restores it when the row is reused
        // for someone online.
        if (h->icon) h->icon->SetColor(fb->isOnline ? eng::Color::White() : eng::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
    SetText(fight, std::to_string(fb->allPower));
    SetText(lv, "[F0A400]Lv.[-]" + std::to_string(fb->level));
    if (fb->isOnline) {
        SetText(nameLabel, fb->name + " [00FF00]【" + DevozazTools::GetLanguage(-40289) + "】[-]");
        if (lastOnlineTime) lastOnlineTime->gameObject()->SetActive(false);
    } else {
        SetText(nameLabel, "[AAAAAA]" + fb->name + " 【" + DevozazTools::GetLanguage(-40290) + "】");
        if (lastOnlineTime) {
            lastOnlineTime->gameObject()->SetActive(true);
            TimeManager* time = TimeManager::instance();
            // A lastTime of 0 means no time is known, and the label is emptied so it does not keep
            // the text of an earlier player.
            SetText(lastOnlineTime, fb->lastTime == 0 || !time
                                        ? std::string()
                                        : DevozazTools::GetLanguage(-41136, {time->DateStringFromNow(fb->lastTime)}));
        }
    }
    RefreshRed();
    RefreshButton();
}

void One_Friend::RefreshRed() {
    // Hidden first, so the dot stays off when there is no store, no record or no conversation with
    // this player.
    Show(red, false);
    ChatManger* store = ChatManger::instance.get();
    if (!store || !fb) return;
    for (ChatManger::Oneself& talk : store->oneselfList) {
        if (!talk.key || talk.key->id != fb->id) continue;
        GameUIFriend* w = GameUIFriend::instance();
        if (w && w->chat && w->chat->IsOpenOn(fb->id))
            talk.key->isRed = false;
        else
            Show(red, talk.key->isRed);
        return;
    }
}

// All four are hidden first and at most one is shown again, which is why add, give and take can
// share one place in the layout.
void One_Friend::RefreshButton() {
    for (auto* b : {&buttonAddFriend, &buttonAgree, &buttonPut, &buttonGet}) Show(*b, false);
    if (!fb) return;
    const PlayerData* player = NetData::playerData.get();
    switch (ShownTab()) {
    case 1:
        // Taking has priority over giving. With getNum 5 the take button shows; once Get_CallBack
        // sets getNum to 0, the give button follows if nothing was given yet.
        if (fb->isGet && fb->getNum > 0)
            Show(buttonGet, true);
        else if (!fb->isPut)
            Show(buttonPut, true);
        break;
    case 3: Show(buttonAgree, true); break;
    default: // the recent partners and the recommendations
        if (player && !player->IsMyFriend(fb->id)) Show(buttonAddFriend, true);
        break;
    }
}

void One_Friend::ButtonChoose() {
    if (GameUIFriend* w = GameUIFriend::instance()) w->ButtonChoose(this);
    // Runs after the choice so that, if the conversation is now open on this player, the unread
    // flag is cleared before the event makes others look at it.
    RefreshRed();
    RaiseFriendRed();
}

void One_Friend::ButtonInfo() {
    if (!fb) return;
    // The callback captures nothing from the row, because the list refresh or the closing of the
    // window may destroy the row before it runs.
    GameUIFriendInfo::ButtonOpen(fb->id, [] {
        if (GameUIFriend::instance()) GameUIFriend::RefreshList();
    });
}

void One_Friend::ButtonAddFriend() {
    const PlayerData* player = NetData::playerData.get();
    // Checked again at the click, since the player may have become a friend after the button was
    // drawn.
    if (!fb || !player || player->IsMyFriend(fb->id)) return;
    SendPackage p(FriendControl::CM_FRIEND_ADD_REQUEST);
    p.addInt(fb->id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &One_Friend::AddFriend_CallBack), true);
}

void One_Friend::AddFriend_CallBack(const eng::Objs&) {
    Unlisten(this, &One_Friend::AddFriend_CallBack);
    Show(buttonAddFriend, false);
}

void One_Friend::ButtonAgree() {
    if (!fb) return;
    GameUIFriend* w = GameUIFriend::instance();
    // Set before the request, so that this answer counts for one player and not for the whole
    // list.
    if (w) w->isAll = false;
    FriendControl::AddFriend({fb}, true);
    if (w) w->ButtonChooseToggle3(true);
}

void One_Friend::ButtonUnAgree() {
    if (!fb) return;
    if (GameUIFriend* w = GameUIFriend::instance()) w->isAll = false;
    FriendControl::AddFriend({fb}, false);
}

void One_Friend::ButtonPut() {
    if (!fb) return;
    SendPackage p(FriendControl::CM_FRIEND_SEND);
    p.addInt(fb->id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &One_Friend::Put_CallBack), true);
}

void One_Friend::Put_CallBack(const eng::Objs&) {
    Unlisten(this, &One_Friend::Put_CallBack);
    // The flag is set only on confirmation; the Refresh after it then no longer offers the give
    // button.
    if (fb) fb->isPut = true;
    Refresh();
}

void One_Friend::ButtonGet() {
    PlayerData* player = NetData::playerData.get();
    if (!fb || !player) return;
    // The limit is tested locally, so with nothing left to take a message appears and no request
    // is sent.
    if (player->friendGetNum <= 0) {
        DevozazTools::ShowHead(20051, false);
        return;
    }
    SendPackage p(FriendControl::CM_FRIEND_RECEIVE);
    p.addInt(fb->id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &One_Friend::Get_CallBack), true);
    RaiseFriendRed();
}

// Applies a confirmed take. With friendGetNum 3 and getNum 5, the count becomes 2 and energy rises
// by 5.
void One_Friend::Get_CallBack(const eng::Objs&) {
    Unlisten(this, &One_Friend::Get_CallBack);
    PlayerData* player = NetData::playerData.get();
    if (!fb || !player) return;
    player->friendGetNum -= 1;
    GameUIFriend::RefreshHaveNum();
    // Must come before getNum is zeroed below, as it is the amount added.
    DevozazTools::ChangeRes(ResType::Energy, fb->getNum, false);
    fb->isGet = true;
    fb->getNum = 0;
    Refresh();
    RaiseFriendRed();
}

// ---- layout

namespace {

// The handler type is a template parameter so that any One_Friend method can be bound. The
// returned Ref lets RefreshButton switch the button, and callers may ignore it.
template <class M>
eng::Ref<eng::GameObject> RowButton(eng::ui::Node parent, const char* name, float x, const std::string& text, One_Friend* c, M m) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, 0).Sprite("btn").Size(90, 44).Button(eng::ui::Callback(c, m));
    b.Child("Label").Label(text, 18).Outline();
    return b.ref();
}

eng::Ref<eng::ui::Label> RowText(eng::ui::Node parent, const char* name, float x, float y, int size, int width) {
    eng::ui::Node n = parent.Child(name);
    // Plain ink: an outline's dark rim would blur small text on the dark rows.
    n.Pos(x, y).Label("", size).Size(width, 28);
    if (auto* l = n.Get<eng::ui::Label>()) l->SetPivot(eng::ui::Pivot::Left);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

} // namespace

// Builds the row template and wires its parts into the component's fields.
void One_Friend::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Sprite("box_back").Size(580, 100);
    auto* c = r.Add<One_Friend>();
    Node h = r.Child("Head");
    h.Pos(-240, 0).Scale(0.8f).Button(eng::ui::Callback(c, &One_Friend::ButtonInfo));
    c->head = eng::Ref<One_Head>(h.Add<One_Head>());
    // The row names the player itself; the head's own hero name stays hidden.
    if (One_Head* cell = c->head.Get())
        if (eng::ui::Label* own = cell->nameLabel.Get()) own->gameObject()->SetActive(false);
    c->nameLabel = RowText(r, "Name", -180, 24, 20, 180);
    c->lv = RowText(r, "Lv", -180, -8, 18, 80);
    c->fight = RowText(r, "Fight", -95, -8, 18, 85);
    c->lastOnlineTime = RowText(r, "LastTime", -180, -38, 16, 250);
    c->red = r.Child("Red").Pos(-275, 36).Sprite("red_dot").Size(20, 20).Color(eng::Color::Red()).Active(false).ref();
    Node buttons = r.Child("Buttons");
    buttons.Pos(120, 0);
    RowButton(buttons, "Chat", -80, "Chat", c, &One_Friend::ButtonChoose);
    // Add, give and take sit at the same x because only one of them is ever visible.
    c->buttonAddFriend = RowButton(buttons, "Add", 30, "Add", c, &One_Friend::ButtonAddFriend);
    c->buttonPut = RowButton(buttons, "Put", 30, "Give", c, &One_Friend::ButtonPut);
    c->buttonGet = RowButton(buttons, "Get", 30, "Take", c, &One_Friend::ButtonGet);
    // Yes and No hang under one parent, so a single SetActive on buttonAgree switches both.
    Node agree = buttons.Child("Agree");
    RowButton(agree, "Yes", 30, "Yes", c, &One_Friend::ButtonAgree);
    RowButton(agree, "No", 125, "No", c, &One_Friend::ButtonUnAgree);
    c->buttonAgree = agree.ref();
    // Nothing is offered until RefreshButton has a record and a tab to decide by.
    for (auto* b : {&c->buttonAddFriend, &c->buttonAgree, &c->buttonPut, &c->buttonGet})
        if (*b) (*b)->SetActive(false);
}

} // namespace Devozaz
