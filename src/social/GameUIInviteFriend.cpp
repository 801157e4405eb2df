/*
 * Fills a scrolling list with one row per friend of the player and hands the picked friend to a
 * callback held in a static member. Opening stores the callback, shows the window and refills the
 * rows from the player data; a press on a row takes the callback out, closes the window and then
 * runs it. Rows are pooled: they are created as the friend list grows and hidden when it shrinks.
 * The templates must be registered first, since rows are instantiated by template name.
 */
#include "src/social/GameUIInviteFriend.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Head.h"
#include "src/net/NetData.h"

namespace Devozaz {

// A null record still replaces the old one, so a later press cannot report the previous friend;
// the labels keep their last text.
void One_InviteFriend::Init(std::shared_ptr<FriendData> data) {
    fd = std::move(data);
    if (!fd) return;
    if (lvLabel) lvLabel->SetText("[FFBE00]Lv.[-]" + std::to_string(fd->level));
    if (head) head->InitHero(fd->rid(), fd->level, 0);
    if (nameLabel) nameLabel->SetText(fd->name);
    if (fightLabel) fightLabel->SetText(std::to_string(fd->allPower));
}

void One_InviteFriend::ButtonInvite() {
    GameUIInviteFriend::CallBack run = std::move(GameUIInviteFriend::callBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly. Taking it
    // out before the call also lets the callback open the list again with a new callback that is
    // not wiped afterwards.
    GameUIInviteFriend::callBack = nullptr;
    // This second owner keeps the record alive while the callback runs, even if the row is
    // refilled or destroyed meanwhile.
    std::shared_ptr<FriendData> picked = fd;
    if (GameUIInviteFriend* w = GameUIInviteFriend::instance()) w->ButtonClose();
    if (run && picked) run(*picked);
}

void GameUIInviteFriend::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIInviteFriend::ButtonOpen(CallBack cb) {
    callBack = std::move(cb);
    ButtonOpen();
}

void GameUIInviteFriend::ButtonOpen() {
    GameUIInviteFriend* w = instance();
    if (!w) {
        eng::Log::Warning("no friend invitation list to open");
        return;
    }
    w->RootShow(true);
    w->Init();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    DevozazToolsUi::PlayAnimator_Scale(w->gameObject());
}

// The stored callback survives a close without a pick, so the overload without arguments can open
// the list with it again.
void GameUIInviteFriend::ButtonClose() { RootShow(false); }

void GameUIInviteFriend::ClearData() {
    for (eng::Ref<One_InviteFriend>& row : list)
        if (row) eng::Object::Destroy(row->gameObject()->Self());
    list.clear();
}

// Row i shows friend i. With 3 rows and 5 friends, rows 0 to 2 are reused and 3 and 4 created; if
// 2 friends remain later, rows 2 to 4 are hidden.
void GameUIInviteFriend::Init() {
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* g = grid ? grid->gameObject() : nullptr;
    if (!player || !g) return;
    const auto& friends = player->friendList;
    for (size_t i = 0; i < friends.size(); ++i) {
        if (i >= list.size()) {
            eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(RowTemplate, g->Self());
            if (!row) break;
            row->SetName(std::to_string(i));
            row->transform().SetLocalPosition({});
            row->transform().SetLocalScale(eng::Vec3::One());
            // Appended even if the component is not found, so that list indexes stay in step with
            // friend indexes; the uses below therefore check for null.
            list.emplace_back(row->GetComponent<One_InviteFriend>());
        }
        if (One_InviteFriend* row = list[i].Get()) {
            row->gameObject()->SetActive(true);
            row->Init(friends[i]);
        }
    }
    for (size_t i = friends.size(); i < list.size(); ++i)
        if (list[i]) list[i]->gameObject()->SetActive(false);
    grid->Reposition();
    if (scroll) scroll->SetDragAmount(0, 0);
}

// ---- layout

void One_InviteFriend::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Sprite("box_back").Size(560, 100);
    auto* c = r.Add<One_InviteFriend>();
    Node h = r.Child("Head");
    h.Pos(-220, 0).Scale(0.8f);
    c->head = eng::Ref<One_Head>(h.Add<One_Head>());
    // The row has a name label of its own, so the one inside the head cell is hidden.
    if (One_Head* cell = c->head.Get())
        if (eng::ui::Label* own = cell->nameLabel.Get()) own->gameObject()->SetActive(false);
    c->nameLabel = eng::Ref<eng::ui::Label>(r.Child("Name").Pos(-60, 20).Label("", 22).Size(220, 30).Outline().Get<eng::ui::Label>());
    c->lvLabel = eng::Ref<eng::ui::Label>(r.Child("Lv").Pos(-100, -16).Label("", 18).Size(120, 26).Outline().Get<eng::ui::Label>());
    c->fightLabel = eng::Ref<eng::ui::Label>(r.Child("Fight").Pos(20, -16).Label("", 18).Size(120, 26).Outline().Get<eng::ui::Label>());
    Node b = r.Child("ButtonInvite");
    b.Pos(200, 0).Sprite("btn").Size(120, 56).Button(eng::ui::Callback(c, &One_InviteFriend::ButtonInvite));
    b.Child("Label").Label("Invite", 20).Outline();
}

void GameUIInviteFriend::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // The root stays inactive until the scroll view and grid references are set, and is activated
    // last.
    r.Active(false);
    r.Panel(82).Widget(1280, 720);
    auto* w = r.Add<GameUIInviteFriend>();
    r.Child("Back").Sprite("popup_back").Size(640, 600).Touchable();
    r.Child("Title").Pos(0, 260).Label("Invite a friend", 26).Outline();
    Node view = r.Child("Scroll");
    view.Pos(0, -20).Panel(83).Clip({0, 0}, {580, 480});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scroll = eng::Ref<eng::ui::ScrollView>(sv);
    // The first 100-high row is centred at 190, so its top is at 240, the upper edge of the
    // 480-high clip; the 104 step leaves a gap of 4.
    w->grid = eng::Ref<eng::ui::Grid>(view.Child("Grid").Pos(0, 190).Grid(560, 104, 0, eng::ui::Arrangement::Vertical).Get<eng::ui::Grid>());
    Node close = r.Child("ButtonClose");
    close.Pos(290, 270).Sprite("btn").Size(56, 56).Button(eng::ui::Callback(w, &GameUIInviteFriend::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

void GameUIInviteFriend::RegisterTemplate() {
    // Each name is checked first, so repeated calls register nothing twice.
    if (!eng::Templates::Has(RowTemplate)) eng::Templates::Register(RowTemplate, &One_InviteFriend::Build);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIInviteFriend::Build);
}

} // namespace Devozaz
