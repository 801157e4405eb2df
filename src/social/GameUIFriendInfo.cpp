/*
 * Shows another player's line-up and offers to befriend, chat with, delete or join him, in a popup
 * and in an embeddable panel that share friendlook::Parts for drawing. Opening by id asks
 * MessageControl for the player; the answer's handler then reads the cached record by the stored
 * id and draws it. Both empty the parts before drawing, because the drawing of heads switches
 * cells on but not off. Add and join requests wait for a reply under NetData::SM_RIGHT, and their
 * handlers take themselves off that event before doing anything else.
 */
#include "src/social/GameUIFriendInfo.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/FriendControl.h"
#include "src/social/GameUIFriend.h"

namespace Devozaz {
namespace friendlook {
namespace {

void Enable(const eng::Ref<eng::ui::Button>& b, bool on) {
    if (b) b->SetIsEnabled(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& s) {
    if (l) l->SetText(s);
}

} // namespace

// Blanks the labels, hides the heads and stars and disables the four buttons. RefreshHeads and
// RefreshButtons build on this state: a cell or button they do not touch stays as it is left here.
void Parts::RefreshEmpty() {
    SetText(nameLabel, "");
    SetText(fightNum, "");
    for (int32_t i = 0; i < Slots; ++i) {
        if (headList[i]) headList[i]->gameObject()->SetActive(false);
        if (starList[i]) starList[i]->gameObject()->SetActive(false);
    }
    // The list holds pointers to the members, so the references are not copied.
    for (auto* b : {&friendBox, &oneselfBox, &deleteBox, &meetBox}) Enable(*b, false);
}

// Draws one hero per cell and leaves unused cells alone, so RefreshEmpty must have run first or
// heads of an earlier, longer line-up stay visible.
void Parts::RefreshHeads(const ShowData& data) {
    SetText(nameLabel, data.name);
    SetText(fightNum, std::to_string(data.allPower));
    if (!data.unit) return;
    // Counting starts at 1 because slot 0 is kept for the main hero even if the line-up has none.
    // For A, main, B the slots are 1, 0 and 2. With six others, the first five take slots 1 to 5
    // and the sixth gets 6, which is past the last cell.
    int32_t next = 1;
    for (const std::shared_ptr<HeroData>& hero : *data.unit) {
        if (!hero) continue;
        // The main hero can appear under his own rid or under that of a suit, and both belong in
        // slot 0.
        const bool main = HeroBase::IsMainHero(hero->rid) || HeroBase::IsMainHeroSuit(hero->rid);
        const int32_t slot = main ? 0 : next++;
        // Heroes beyond the cells are not drawn.
        if (slot >= Slots || !headList[slot]) continue;
        headList[slot]->gameObject()->SetActive(true);
        headList[slot]->InitHeroData(hero);
        if (starList[slot]) {
            starList[slot]->gameObject()->SetActive(true);
            starList[slot]->Init(hero->star);
        }
    }
}

// Without own player data the other counts as a stranger: adding is possible and deleting is not.
// The buttons are enabled or disabled here, not shown or hidden.
void Parts::RefreshButtons(int32_t id, int32_t guildId) {
    const PlayerData* player = NetData::playerData.get();
    const bool isFriend = player && player->IsMyFriend(id);
    Enable(friendBox, !isFriend);
    Enable(deleteBox, isFriend);
    // Absent guild data counts as no guild.
    const bool hasGuild = player && player->meetData && player->meetData->meetId != 0;
    // Joining needs a guild on the other side and none on the player's own. For guildId 0 the
    // button stays off, so a click does not normally send a join for guild 0.
    Enable(meetBox, !hasGuild && guildId != 0);
    Enable(oneselfBox, true);
}

} // namespace friendlook

namespace {

// Reads what MessageControl already holds and asks the server for nothing. Callers must expect
// null.
std::shared_ptr<ShowData> Cached(int32_t id) {
    MessageControl* mc = MessageControl::instance();
    return mc ? mc->GetPlayerInfo(id) : nullptr;
}

// The handler passed in is built anew from the same object and method as the one given to Send, so
// the removal has to match on those two. If it stayed registered, the SM_RIGHT reply to some later
// request would run it again.
void Unlisten(const eng::Handler& h) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(NetData::SM_RIGHT, h);
}

} // namespace

// ---- the popup

void GameUIFriendInfo::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

// Shows the popup as it was last drawn: data, id and callback are left as they are.
void GameUIFriendInfo::ButtonOpen() {
    if (GameUIFriendInfo* w = instance()) w->RootShow(true);
}

void GameUIFriendInfo::ButtonOpen(int32_t id, CallBack callback) {
    GameUIFriendInfo* w = instance();
    if (!w) {
        eng::Log::Warning("no player info popup to open");
        return;
    }
    // The id and callback are stored before the request because Info_CallBack gets no id of its
    // own and looks the player up by this field. The popup becomes visible only in that handler,
    // not here.
    w->id = id;
    w->callback = std::move(callback);
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(w, &GameUIFriendInfo::Info_CallBack), {id});
}

void GameUIFriendInfo::Info_CallBack(const eng::Objs&) {
    // If the cache has no record, data becomes null and the popup opens with empty parts and
    // disabled buttons.
    data = Cached(id);
    Show();
}

void GameUIFriendInfo::ButtonOpen(std::shared_ptr<ShowData> shown, CallBack callback) {
    GameUIFriendInfo* w = instance();
    if (!w) return;
    w->data = std::move(shown);
    // This overload asks the server for nothing, so the id has to come from the record. With a
    // null record it is 0, and Refresh then leaves the parts empty.
    w->id = w->data ? w->data->id : 0;
    w->callback = std::move(callback);
    w->Show();
}

void GameUIFriendInfo::Show() {
    RootShow(true);
    Refresh();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void GameUIFriendInfo::Close() {
    if (GameUIFriendInfo* w = instance()) w->ButtonClose();
}

// Hides the root and keeps id, data and callback. ButtonOneself relies on that, since
// Chat_CallBack reads the id after the popup has closed. A plain close does not run the callback.
void GameUIFriendInfo::ButtonClose() { RootShow(false); }

void GameUIFriendInfo::Refresh() {
    parts.RefreshEmpty();
    if (!data) return;
    parts.RefreshHeads(*data);
    const PlayerData* player = NetData::playerData.get();
    // For the player himself, or an id below 1, the buttons keep the disabled state from
    // RefreshEmpty, so he cannot befriend or delete himself.
    if (id < 1 || (player && id == player->id)) return;
    parts.RefreshButtons(id, data->guildID);
}

void GameUIFriendInfo::CallOnce() {
    if (!callback) return;
    // The callback is moved out and the member cleared before the call, so it cannot run twice,
    // and a callback that sets a new one does not have it wiped afterwards. The explicit nullptr
    // is needed because a moved-from std::function is not guaranteed to be empty.
    CallBack run = std::move(callback);
    callback = nullptr;
    run();
}

// Nothing changes on screen until the reply arrives; AddFriend_CallBack then disables the button,
// runs the callback and closes.
void GameUIFriendInfo::ButtonAddFriend() {
    SendPackage p(CM_FRIEND_ADD_REQUEST);
    p.addInt(id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFriendInfo::AddFriend_CallBack), true);
}

void GameUIFriendInfo::AddFriend_CallBack(const eng::Objs&) {
    Unlisten(eng::Handler(this, &GameUIFriendInfo::AddFriend_CallBack));
    DevozazTools::ShowHead(20052, false);
    if (parts.friendBox) parts.friendBox->SetIsEnabled(false);
    CallOnce();
    ButtonClose();
}

// With the record cached, the friends window can open on the player at once. Otherwise it is
// fetched first and Chat_CallBack opens the window when it is there.
void GameUIFriendInfo::ButtonOneself() {
    CallOnce();
    ButtonClose();
    if (Cached(id)) {
        GameUIFriend::ButtonOpen(id);
        return;
    }
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(this, &GameUIFriendInfo::Chat_CallBack), {id});
}

void GameUIFriendInfo::Chat_CallBack(const eng::Objs&) { GameUIFriend::ButtonOpen(id); }

void GameUIFriendInfo::ButtonDeleteFriend() {
    // Disabled at once and not on a reply, so a second click cannot send the removal again.
    if (parts.deleteBox) parts.deleteBox->SetIsEnabled(false);
    FriendControl::RemoveFriend(id);
}

void GameUIFriendInfo::ButtonAddGuild() {
    // If this feature is still closed to the player he gets a message and no request goes out.
    if (!DevozazTools::isSystemOpen(6)) {
        DevozazTools::ShowHead(21066, false);
        return;
    }
    SendPackage p(CM_GUILD_JOIN);
    p.addInt(data ? data->guildID : 0);
    p.addByte(1);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &GameUIFriendInfo::AddGuild_CallBack), true);
}

void GameUIFriendInfo::AddGuild_CallBack(const eng::Objs&) {
    Unlisten(eng::Handler(this, &GameUIFriendInfo::AddGuild_CallBack));
    DevozazTools::ShowHead(20054, false);
    if (parts.meetBox) parts.meetBox->SetIsEnabled(false);
    CallOnce();
    ButtonClose();
}

// ---- the look panel

void One_Friend_Look::Init(int32_t playerId) {
    // The id is set first because the answer is looked up by it, and the guild is reset so that
    // the previous player's guild is not used while waiting. The panel is emptied before the
    // request: done afterwards, it could wipe an answer that came at once.
    id = playerId;
    guildid = 0;
    ButtonOpen();
    RefreshEmpty();
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(this, &One_Friend_Look::Info_CallBack), {id});
}

void One_Friend_Look::Info_CallBack(const eng::Objs&) { Refresh(); }

void One_Friend_Look::ButtonOpen() { gameObject()->SetActive(true); }
void One_Friend_Look::ButtonClose() { gameObject()->SetActive(false); }

void One_Friend_Look::RefreshEmpty() {
    parts.RefreshEmpty();
    if (lv) lv->SetText("");
}

void One_Friend_Look::Refresh() {
    std::shared_ptr<ShowData> info = Cached(id);
    // If the current player's record is not there yet, the panel stays empty until an answer
    // brings it.
    if (!info) return;
    parts.RefreshHeads(*info);
    // The colour tag covers only the prefix: level 12 becomes "[FFBE00]Lv.[-]12", with the number
    // in the label's own colour.
    if (lv) lv->SetText("[FFBE00]Lv.[-]" + std::to_string(info->level));
    guildid = info->guildID;
    parts.RefreshButtons(id, guildid);
}

void One_Friend_Look::ButtonAddFriend() {
    SendPackage p(CM_FRIEND_ADD_REQUEST);
    p.addInt(id);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &One_Friend_Look::AddFriend_CallBack), true);
}

// Unlike the popup, the panel stays open after a success and has no callback to run; the button
// stays off until the next Refresh.
void One_Friend_Look::AddFriend_CallBack(const eng::Objs&) {
    Unlisten(eng::Handler(this, &One_Friend_Look::AddFriend_CallBack));
    DevozazTools::ShowHead(20052, false);
    if (parts.friendBox) parts.friendBox->SetIsEnabled(false);
}

void One_Friend_Look::ButtonDeleteFriend() {
    if (parts.deleteBox) parts.deleteBox->SetIsEnabled(false);
    FriendControl::RemoveFriend(id);
}

void One_Friend_Look::ButtonAddGuild() {
    SendPackage p(CM_GUILD_JOIN);
    p.addInt(guildid);
    p.addByte(1);
    p.Send(NetData::SM_RIGHT, eng::Handler(this, &One_Friend_Look::AddGuild_CallBack), true);
}

void One_Friend_Look::AddGuild_CallBack(const eng::Objs&) {
    Unlisten(eng::Handler(this, &One_Friend_Look::AddGuild_CallBack));
    DevozazTools::ShowHead(20054, false);
    if (parts.meetBox) parts.meetBox->SetIsEnabled(false);
}

// ---- layouts

namespace {

using Node = eng::ui::Node;

template <class C, class M>
eng::Ref<eng::ui::Button> Action(Node parent, const char* name, float x, const char* text, C* c, M m) {
    Node b = parent.Child(name);
    b.Pos(x, 0).Sprite("btn").Size(140, 56).Button(eng::ui::Callback(c, m));
    b.Child("Label").Label(text, 20).Outline();
    return eng::Ref<eng::ui::Button>(b.Get<eng::ui::Button>());
}

// A template because the popup and the look panel are unrelated types; C must offer
// ButtonAddFriend, ButtonOneself, ButtonDeleteFriend and ButtonAddGuild under exactly these names.
template <class C>
void BuildParts(Node r, friendlook::Parts& p, C* c) {
    p.nameLabel = eng::Ref<eng::ui::Label>(r.Child("Name").Pos(-100, 150).Label("", 26).Size(360, 34).Outline().Get<eng::ui::Label>());
    p.fightNum = eng::Ref<eng::ui::Label>(r.Child("Fight").Pos(160, 150).Label("", 22).Size(200, 30).Outline().Get<eng::ui::Label>());
    Node heads = r.Child("Heads");
    heads.Pos(-250, 40);
    for (int32_t i = 0; i < friendlook::Parts::Slots; ++i) {
        // The head cell builds its parts only on an object without children: the stars stand
        // beside it.
        Node slot = heads.Child(std::to_string(i));
        // Six cells 100 apart from -250 run to 250, centred on the panel, and each star row sits
        // 50 below its head.
        slot.Pos(100.0f * static_cast<float>(i), 0).Scale(0.8f);
        p.headList[i] = eng::Ref<One_Head>(slot.Add<One_Head>());
        Node star = heads.Child("Star" + std::to_string(i));
        star.Pos(100.0f * static_cast<float>(i), -50);
        p.starList[i] = eng::Ref<One_Star>(star.Add<One_Star>());
    }
    Node buttons = r.Child("Buttons");
    buttons.Pos(0, -120);
    // The buttons are 140 wide and 160 apart, which leaves gaps of 20 and centres the row.
    p.friendBox = Action(buttons, "friendBox", -240, "Add", c, &C::ButtonAddFriend);
    p.oneselfBox = Action(buttons, "oneselfBox", -80, "Chat", c, &C::ButtonOneself);
    p.deleteBox = Action(buttons, "deleteBox", 80, "Delete", c, &C::ButtonDeleteFriend);
    p.meetBox = Action(buttons, "meetBox", 240, "Join guild", c, &C::ButtonAddGuild);
}

} // namespace

// The root is off while the parts are made and goes on last. Start then closes the window, so the
// popup is hidden until something opens it.
void GameUIFriendInfo::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(80).Widget(1280, 720);
    auto* w = r.Add<GameUIFriendInfo>();
    r.Child("Back").Sprite("popup_back").Size(700, 420).Touchable();
    BuildParts(r, w->parts, w);
    Node close = r.Child("ButtonClose");
    close.Pos(320, 180).Sprite("btn").Size(56, 56).Button(eng::ui::Callback(w, &GameUIFriendInfo::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

void One_Friend_Look::Build(eng::GameObject& root) {
    Node r(&root);
    r.Sprite("popup_back").Size(700, 420);
    auto* c = r.Add<One_Friend_Look>();
    BuildParts(r, c->parts, c);
    c->lv = eng::Ref<eng::ui::Label>(r.Child("Lv").Pos(-100, 110).Label("", 20).Size(200, 28).Outline().Get<eng::ui::Label>());
}

// The check lets this be called repeatedly without registering the template twice.
void GameUIFriendInfo::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIFriendInfo::Build);
}

} // namespace Devozaz
