/*
 * Fills the member card in two steps. Open stores the member and asks for that member's data, and
 * the reply handler draws the heroes, the texts and the buttons allowed on the member. The card
 * then takes its height and position from how many heroes and buttons it shows, so both must be
 * placed before the layout is chosen. Buttons are never created or destroyed after the build: they
 * move between the visible grid and an inactive holder. A button's object name ties the template,
 * the action codes and the click handler together.
 */
#include "src/guild/PlayerInfo.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// Background height and panel y by the number of buttons, for two heroes or more and for fewer.
struct Layout {
    int height;
    float panelY;
};

// A count of buttons outside 1 to 6, in practice none, keeps the base size of its hero group. The
// grid holds three buttons to a row and the height steps at 1, 3 and 5. For example 3 heroes with
// 4 buttons give height 460 and y -60, while 1 hero with no button gives 185 and -200.
Layout LayoutFor(size_t heroes, size_t buttons) {
    const bool many = heroes >= 2;
    Layout l = many ? Layout{300, -120} : Layout{185, -200};
    if (buttons == 1 || buttons == 2) l = many ? Layout{385, -80} : Layout{270, -160};
    else if (buttons == 3 || buttons == 4) l = many ? Layout{460, -60} : Layout{345, -140};
    else if (buttons == 5 || buttons == 6) l = many ? Layout{550, -10} : Layout{435, -90};
    return l;
}

// Moves only the height and keeps x and z as the template set them. A missing object is skipped.
void SetY(const eng::Ref<eng::GameObject>& o, float y) {
    if (!o) return;
    eng::Vec3 p = o->transform().localPosition();
    p.y = y;
    o->transform().SetLocalPosition(p);
}

} // namespace

void PlayerInfo::Open(const MeetPlayerItemData& data) {
    gameObject()->SetActive(true);
    // Stored before the request, because the handler reads the member from here and not from the
    // reply's arguments. The card is already visible by then and shows its earlier contents until
    // the reply comes.
    meetPlayerData = data;
    if (MessageControl* mc = MessageControl::instance())
        mc->FindPlayerInfo(eng::Handler(this, &PlayerInfo::FindPlayerInfo_CallBack), {data.playerId});
}

void PlayerInfo::onCloseHandle() { gameObject()->SetActive(false); }

void PlayerInfo::FindPlayerInfo_CallBack(const eng::Objs&) {
    MessageControl* mc = MessageControl::instance();
    // Null without a message control, and then no head is shown, but the texts and buttons below
    // are still filled from meetPlayerData.
    std::shared_ptr<ShowData> shown = mc ? mc->GetPlayerInfo(meetPlayerData.playerId) : nullptr;
    // All heads go off first, so a member with fewer heroes does not keep heads of the one shown
    // before.
    for (const auto& h : headList)
        if (h) h->gameObject()->SetActive(false);
    // Head 0 is kept for the main hero wherever it stands in the list, and the others fill from 1.
    // The list "A, main, B" puts main at 0, A at 1 and B at 2.
    size_t heroes = 0, next = 1;
    if (shown && shown->unit)
        for (const std::shared_ptr<HeroData>& hero : *shown->unit) {
            if (!hero) continue;
            const bool main = HeroData::IsMainHero(hero->rid) || HeroData::IsMainHeroSuit(hero->rid);
            const size_t at = main ? 0 : next++;
            // Heroes past the last head are dropped and not counted, so the layout follows what is
            // really drawn.
            if (at >= Heads || !headList[at]) continue;
            headList[at]->gameObject()->SetActive(true);
            headList[at]->InitHeroData(hero);
            if (starList[at]) starList[at]->Init(hero->star);
            ++heroes;
        }
    if (FightLabel) FightLabel->SetText(std::to_string(meetPlayerData.fightPower));
    if (NameLabel) NameLabel->SetText(meetPlayerData.playerName);
    if (GongXiangLabel) GongXiangLabel->SetText(std::to_string(meetPlayerData.Contribut));
    createBtns(meetPlayerData);
    // Counted from the grid itself, so createBtns must have run just before. Counting earlier
    // would give the previous member's buttons.
    const size_t buttons = Offered().size();
    SetY(btnGrid, heroes >= 2 ? -50.0f : 70.0f);
    const Layout l = LayoutFor(heroes, buttons);
    if (bg) bg->SetHeight(l.height);
    SetY(p_ui, l.panelY);
    const PlayerData* p = NetData::playerData.get();
    // Set in both directions at each reply, since onClickHandle leaves the button disabled and the
    // next member may not be a friend yet.
    if (buttonFriend)
        if (auto* b = buttonFriend->GetComponent<eng::ui::Button>()) b->SetIsEnabled(!(p && p->IsMyFriend(meetPlayerData.playerId)));
}

// The result follows Order, not the input, and holds a code once even if the input repeats it.
// Codes outside Order are dropped: {2, 8, 99} gives {8, 2}.
std::vector<int32_t> PlayerInfo::Sort(const std::vector<int32_t>& targetList) {
    std::vector<int32_t> out;
    for (int32_t fn : Order)
        if (std::find(targetList.begin(), targetList.end(), fn) != targetList.end()) out.push_back(fn);
    return out;
}

// These must equal the object names given in BuildPlayerInfo. An unknown code gives an empty name,
// which matches no button there.
std::string PlayerInfo::getStringByType(int32_t watchType) {
    switch (watchType) {
    case 1: return "chat";
    case 2: return "exit";
    case 8: return "friend";
    case 9: return "level";
    case 10: return "low";
    case 11: return "give";
    default: return {};
    }
}

void PlayerInfo::createBtns(const MeetPlayerItemData& data) {
    // The full set is gathered once, while all buttons still hang in the grid. Later calls work
    // from this list, because by then some buttons sit under tmp.
    if (btnlist.empty() && btnGrid)
        for (int i = 0; i < btnGrid->ChildCount(); ++i) btnlist.push_back(btnGrid->GetChild(i)->Self());
    // Every button leaves the grid first, and the allowed ones return in Sort's order. This sets
    // both which buttons show and their sequence, as tmp is inactive and hides the rest.
    for (const auto& b : btnlist)
        if (b) b->SetParent(tmp, false);
    for (int32_t fn : Sort(GameUIGrp_Meet::getFns(data.playerId, data.postLevel)))
        for (const auto& b : btnlist)
            if (b && b->name() == getStringByType(fn)) b->SetParent(btnGrid, false);
    if (btnGrid)
        if (auto* g = btnGrid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

std::vector<std::string> PlayerInfo::Offered() const {
    std::vector<std::string> out;
    if (btnGrid)
        for (int i = 0; i < btnGrid->ChildCount(); ++i) out.push_back(btnGrid->GetChild(i)->name());
    return out;
}

void PlayerInfo::onClickHandle(eng::GameObject* go) {
    if (!go) return;
    // Disabled at the click, so a second click cannot repeat the friend request while the card
    // stays as it is.
    if (go->name() == "friend")
        if (auto* b = go->GetComponent<eng::ui::Button>()) b->SetIsEnabled(false);
    GameUIGrp_Meet::ClickBtn(go->name());
}

// ---- the template

void BuildPlayerInfo(eng::ui::Node card, GameUIGrp_Meet* window) {
    using Node = eng::ui::Node;
    card.Panel(46).Widget(1280, 720).Touchable();
    auto* info = card.Add<PlayerInfo>();
    window->playInfo = eng::Ref<PlayerInfo>(info);
    Node ui = card.Child("p_ui");
    ui.Pos(0, -120);
    info->p_ui = ui.ref();
    Node bg = ui.Child("bg");
    bg.Sprite("popup_back").Size(620, 300).Pivot(eng::ui::Pivot::Bottom);
    info->bg = eng::Ref<eng::ui::Sprite>(bg.Get<eng::ui::Sprite>());
    auto label = [&](const char* name, float x, float y) {
        Node n = ui.Child(name);
        n.Pos(x, y).Label("", 20).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    info->NameLabel = label("NameLabel", -150, 260);
    info->FightLabel = label("FightLabel", 50, 260);
    info->GongXiangLabel = label("GongXiangLabel", 220, 260);
    Node heads = ui.Child("grid");
    heads.Pos(-250, 190).Grid(100, 110, 0, eng::ui::Arrangement::Horizontal);
    info->grid = heads.ref();
    for (size_t i = 0; i < PlayerInfo::Heads; ++i) {
        Node cell = heads.Child("Head" + std::to_string(i));
        info->headList[i] = eng::Ref<One_Head>(cell.Add<One_Head>());
        info->starList[i] = eng::Ref<One_Star>(cell.Child("Star").Pos(0, -46).Add<One_Star>());
    }
    Node buttons = ui.Child("btnGrid");
    buttons.Pos(-200, 70).Grid(200, 60, 3, eng::ui::Arrangement::Horizontal);
    info->btnGrid = buttons.ref();
    info->tmp = ui.Child("tmp").Active(false).ref();
    eng::Ref<PlayerInfo> self(info);
    // Paired with captions by index, so both arrays must change together.
    const char* names[] = {"friend", "chat", "level", "low", "exit", "give"};
    const char* captions[] = {"Friend", "Chat", "Promote", "Demote", "Expel", "Hand over"};
    for (int i = 0; i < 6; ++i) {
        Node b = buttons.Child(names[i]);
        eng::Ref<eng::GameObject> go = b.ref();
        // The callback holds references to the card and the button and tests the card before use.
        b.Sprite("btn").Size(180, 52).Button(eng::ui::Callback([self, go] {
            if (self) self->onClickHandle(go.Get());
        }));
        b.Child("Label").Label(captions[i], 20).Outline();
        if (i == 0) info->buttonFriend = go;
    }
    Node close = ui.Child("Close");
    close.Pos(290, 270).Sprite("btn").Size(52, 52).Button(eng::ui::Callback([self] {
        if (self) self->onCloseHandle();
    }));
    close.Child("Label").Label("X", 20).Outline();
    card.Active(false);
}

} // namespace Devozaz
