// The rankings' template (the tab menu, the list with the own row under it, the selected player's
// name, model anchor and look button) and the row: the rank badge and the content blocks.
#include "src/arena/GameUITopTen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/social/ChatManger.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
// Keys for DevozazTools::GetLanguage. SetData puts the first in place of the number for a rank
// above 2000; the second takes the rank as its argument and is used on tab 7.
constexpr int32_t TextUnranked = -40657, TextTopArenaRank = -41078;
// Indexed by tab number, not by place in the menu: BuildTabs puts tab 8 directly after tab 5, yet
// its name is still the ninth entry here.
constexpr const char* TabNames[GameUITopTen::Tabs] = {"Arena", "Power", "Heroes", "Equipment", "Level",
                                                      "Guilds", "Top arena", "Champions", "World guilds"};
// Rank sprites of the first three places.
constexpr const char* Medals[3] = {"jingjichang_1ST", "jingjichang_2nd", "jingjichang_3rd"};

// The rows are dark: their texts need no outline, which would dim a coloured name.
void LabelAt(B parent, const char* name, float x, float y, int size, int width, const std::string& text = "") {
    // The box is 10 taller than the font size, so a 22 label gets a height of 32.
    parent.Child(name).Pos(x, y).Label(text, size).Size(width, size + 10);
}

void HeadAt(B block, float x) {
    B head = block.Child("Head");
    head.Pos(x, 0).Scale(0.8f);
    // The head builds its parts when it wakes with no children; its star row comes at the first fill.
    head.Add<One_Head>();
}

// The head's star row, made under it once its own parts exist.
One_Star* StarsOf(eng::GameObject& head) {
    // Looked up by name first, because rows are recycled and filled many times: a later fill
    // reuses the star row of the first one instead of stacking another over it.
    if (eng::GameObject* s = head.FindChild("Star")) return s->GetComponent<One_Star>();
    B star = B(&head).Child("Star");
    star.Pos(0, -46);
    return star.Add<One_Star>();
}

// The row's click picks its entry; the own row's picks the own entry.
class TopTenRowClick : public eng::Component {
public:
    // Stays false for rows made from the template; BuildRow sets it to true for the fixed own row
    // alone.
    bool mine = false;
    void OnClick() {
        // Asked for at the click, since the row template is built without a window to point to.
        // With no window the click does nothing.
        GameUITopTen* w = GameUITopTen::instance();
        if (!w) return;
        if (mine) w->ButtonChooseMine();
        else w->ButtonChoose(gameObject());
    }
};

// Builds the template's rows and the own row alike, so SetData can fill both. The child names are
// a contract with SetData, which finds them by paths such as "0/Name" or "2/GuildLv"; a renamed
// child is skipped there without an error.
void BuildRow(B row, bool mine) {
    // Dark enough for the own entry's green name to stand out.
    row.Sprite("box_back").Size(600, 96).Color(eng::Color{0.3f, 0.3f, 0.38f, 1}).Touchable();
    auto* click = row.Add<TopTenRowClick>();
    click->mine = mine;
    row.Button(eng::ui::Callback(click, &TopTenRowClick::OnClick));
    // The highlight is a strip at the row's edge: it lies under none of the row's texts.
    row.Child("Focus").Pos(-296, 0).Sprite("focus_frame").Size(8, 92).Color(eng::Color{1, 0.85f, 0.2f, 1}).Active(false);
    // The medal, the number and the text for high ranks share one spot. SetData has to hide or
    // blank the ones not in use, or they would overlap. The first medal is just the starting
    // sprite.
    row.Child("NumSprite").Pos(-250, 0).Sprite(Medals[0]).Size(56, 56).Active(false);
    LabelAt(row, "NumLabel", -250, 0, 26, 80);
    LabelAt(row, "UnRankedNumLabel", -250, 0, 18, 100);
    // Block "0" serves the player tabs 0 to 3 and the top arena tabs 6 and 7, block "1" the level
    // tab 4, and block "2" the guild tabs 5 and 8. SetData shows at most one of them.
    B power = row.Child("0");
    HeadAt(power, -150);
    LabelAt(power, "Name", 20, 18, 22, 240);
    LabelAt(power, "FightNum", 20, -18, 22, 200);
    // Num is a holder around its label, so the extra value of tab 6 can be switched on and off
    // through the one path "0/Num".
    B num = power.Child("Num");
    num.Pos(220, 0).Active(false);
    LabelAt(num, "Value", 0, 0, 22, 100);
    B level = row.Child("1");
    HeadAt(level, -150);
    LabelAt(level, "Name", 20, 18, 22, 240);
    LabelAt(level, "Lv", 20, -18, 22, 200);
    B guild = row.Child("2");
    LabelAt(guild, "GuildName", -100, 18, 22, 260);
    LabelAt(guild, "GuildLv", -100, -18, 20, 80);
    LabelAt(guild, "GuildNum", 20, -18, 20, 100);
    LabelAt(guild, "GuildN", 150, 18, 20, 100);
    LabelAt(guild, "Name", 150, -18, 20, 160);
    // Sits outside the three blocks, because it appears when SetData shows none of them.
    LabelAt(row, "None", 40, 0, 22, 300, "Not ranked");
}

void BuildRowTemplate(eng::GameObject& object) { BuildRow(B(&object), false); }

// Makes the menu and stores its grid and toggles in the window. The two lambdas only create
// children; the order in which they are called below sets the order of the menu.
void BuildTabs(B body, GameUITopTen& w) {
    B tabs = body.Child("Toggles");
    tabs.Pos(-520, 260).Grid(160, 58, 1);
    w.toggleGrid = eng::Ref<eng::ui::Grid>(tabs.Get<eng::ui::Grid>());
    // The static handlers take nothing but the on state, so the tab number lies in which function
    // is called. Entry i must therefore be the handler of tab i.
    void (*handlers[GameUITopTen::Tabs])(bool) = {
        &GameUITopTen::ButtonToggle0, &GameUITopTen::ButtonToggle1, &GameUITopTen::ButtonToggle2,
        &GameUITopTen::ButtonToggle3, &GameUITopTen::ButtonToggle4, &GameUITopTen::ButtonToggle5,
        &GameUITopTen::ButtonToggle6, &GameUITopTen::ButtonToggle7, &GameUITopTen::ButtonToggle8};
    auto header = [&](const char* name, const char* text, void (GameUITopTen::*open)()) {
        B b = tabs.Child(name);
        b.Sprite("tab").Size(150, 52).Button(eng::ui::Callback(&w, open));
        b.Child("Label").Label(text, 20).Outline();
    };
    auto toggle = [&](int32_t i) {
        B t = tabs.Child(std::to_string(i));
        t.Sprite("tab").Size(150, 52).Toggle(91, false);
        t.Child("Label").Label(TabNames[i], 20).Outline();
        t.Child("Focus").Sprite("tab_focus").Size(150, 52).Alpha(0);
        auto* tg = t.Get<eng::ui::Toggle>();
        // The tab that is on shows its mark, a strip at its edge.
        B mark = t.Child("Checkmark");
        mark.Pos(-70, 0).Sprite("focus_frame").Size(8, 44).Color(eng::Color{1, 0.85f, 0.2f, 1});
        tg->activeSprite = eng::Ref<eng::ui::Widget>(mark.Get<eng::ui::Widget>());
        // The callback outlives this function, so it captures copies of the handler and of a Ref
        // to the toggle, not the locals by reference. The Ref is tested before use in case the
        // toggle is gone.
        tg->onChange.Add([handler = handlers[i], tg = eng::Ref<eng::ui::Toggle>(tg)] {
            if (tg) handler(tg->value());
        });
        // Stored by tab number whatever the order of creation: tab 8 is made before 6 and 7 but
        // still lands in slot 8.
        w.toggleList[i] = eng::Ref<eng::ui::Toggle>(tg);
        // The groups' tabs start closed.
        if (i != 0 && i != 4) t.Active(false);
    };
    // Children are made in the order 0, Page, 1, 2, 3, 4, Page3, 5, 8, Page2, 6, 7, so that each
    // header stands directly before the tabs of its group.
    toggle(0);
    header("Page", "Rankings", &GameUITopTen::ButtonShowPage);
    for (int32_t i : {1, 2, 3}) toggle(i);
    toggle(4);
    header("Page3", "Guilds", &GameUITopTen::ButtonShowPage3);
    for (int32_t i : {5, 8}) toggle(i);
    header("Page2", "Top arena", &GameUITopTen::ButtonShowPage2);
    for (int32_t i : {6, 7}) toggle(i);
    // Runs after the last child is made. Of the twelve children five are active at this point:
    // tabs 0 and 4 and the three headers.
    w.toggleGrid->Reposition();
}

// The own row hangs on the body and not in the scroll view, so it neither scrolls nor is clipped
// with the list. The clip is 466 high and a cell 100, which leaves a little over four and a half
// rows in view.
void BuildList(B body, GameUITopTen& w) {
    B holder = body.Child("ListRoot");
    B view = holder.Child("Scroll");
    view.Pos(-40, 40).Panel(31).Clip({0, 0}, {610, 466});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w.scroll = eng::Ref<eng::ui::ScrollView>(sv);
    // The clip reaches 233 above its centre. A row 96 high centred at 185 has its top edge at 185
    // + 48 = 233, flush with the clip.
    w.grid = eng::Ref<eng::ui::Grid>(view.Child("Grid").Pos(0, 185).Grid(600, 100, 0, eng::ui::Arrangement::Vertical).Get<eng::ui::Grid>());
    B mine = body.Child("Mine");
    mine.Pos(-40, -260);
    BuildRow(mine, true);
    w.rootMine = mine.ref();
}

} // namespace

// Rows are reused for other entries and tabs, so each call first resets what an earlier fill may
// have left. No data leaves the row without badge or block, a rank below 1 shows the None text, a
// missing record shows the badge alone, and otherwise one block is filled.
void GameUITopTen::SetData(eng::GameObject* row, const std::shared_ptr<TopTenData>& data, int32_t tab) {
    if (!row) return;
    auto child = [row](const char* path) { return row->FindChild(path); };
    auto text = [&](const char* path, const std::string& s) {
        if (eng::GameObject* o = child(path))
            if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(s);
    };
    auto show = [&](const char* path, bool on) {
        if (eng::GameObject* o = child(path)) o->SetActive(on);
    };
    show("UnRankedNumLabel", false);
    const int32_t rank = data ? data->rank : 0;
    show("NumSprite", rank >= 1 && rank <= 3);
    // Rank 2 shows the second medal and an empty number, rank 57 shows "57", and rank 2001 hides
    // the number and gets the language text below. A rank below 1 also ends with an empty number.
    show("NumLabel", rank <= 2000);
    text("NumLabel", rank >= 4 && rank <= 2000 ? std::to_string(rank) : "");
    if (rank >= 1 && rank <= 3)
        if (eng::GameObject* s = child("NumSprite")) s->GetComponent<eng::ui::Sprite>()->SetSpriteName(Medals[rank - 1]);
    if (rank > 2000) {
        show("UnRankedNumLabel", true);
        text("UnRankedNumLabel", DevozazTools::GetLanguage(TextUnranked));
    }
    // Hiding all three blocks before one is shown clears the block of the tab this row served
    // before.
    const char* block = tab == 4 ? "1" : tab == 5 || tab == 8 ? "2" : "0";
    for (const char* b : {"0", "1", "2"}) show(b, false);
    show("None", data && rank < 1);
    const std::shared_ptr<ShowData>& d = data ? data->showData : nullptr;
    // An entry of rank 1 or more without a record (a guildless own row of the cross-server guilds)
    // shows its badge alone.
    if (!data || rank < 1 || !d) return;
    show(block, true);
    const PlayerData* p = NetData::playerData.get();
    // Compares player ids. On tab 5 the record is the guild leader's, so a green name there means
    // that the player leads the guild, not merely belongs to it.
    const bool own = p && d->id == p->id;
    const std::string at = std::string(block) + "/";
    // Block "2" has no Head child, so the hero, country and star steps apply to the other two.
    if (std::string_view(block) != "2") {
        if (eng::GameObject* h = child((at + "Head").c_str()))
            if (auto* head = h->GetComponent<One_Head>()) {
                head->InitHero(d->rid(), d->level, d->wake);
                head->InitCountry(d->country);
                if (One_Star* stars = StarsOf(*h)) stars->Init(d->star);
            }
    }
    if (tab <= 3 || tab == 6 || tab == 7) {
        // The suffix opens its own colour, so a green name must be closed with "[-]" before it.
        // The name Ann from server 12 becomes "Ann [FFD000]S.12".
        const std::string server = " [FFD000]S." + std::to_string(d->serverID);
        if (tab <= 3) text("0/Name", own ? "[00FF00]" + d->name : d->name);
        else text("0/Name", own ? "[00FF00]" + d->name + "[-]" + server : d->name + server);
        text("0/FightNum", std::to_string(d->allPower));
        show("0/Num", tab == 6);
        if (tab == 6) text("0/Num/Value", std::to_string(data->guildCurNum));
        // Replaces the badge chosen further up, so it must come after it: a rank of 2 has already
        // switched the medal on, and here it goes off again and the rank moves into the text. The
        // next fill for another tab starts from the general rule again.
        if (tab == 7) {
            show("NumLabel", false);
            show("NumSprite", false);
            show("UnRankedNumLabel", true);
            text("UnRankedNumLabel", DevozazTools::GetLanguage(TextTopArenaRank, {std::to_string(rank)}));
        }
    } else if (tab == 4) {
        text("1/Name", own ? "[00FF00]" + d->name + "[-]" : d->name);
        text("1/Lv", std::string(ChatManger::color_strength) + "Lv." + std::to_string(d->level) + "[-]");
    } else {
        // The member limit comes from the guildTemplate row of the guild's level. With 30 members
        // and a limit of 50 the text is "30/50"; without a value for the level it is "30/".
        const std::optional<std::string_view> cap = XmlManager::GetValue(XmlType::guildTemplate, data->guildLv, "maxNum", false);
        text("2/GuildName", d->guildName);
        text("2/GuildLv", std::to_string(data->guildLv));
        text("2/GuildNum", std::to_string(data->guildCurNum) + "/" + std::string(cap.value_or("")));
        text("2/GuildN", std::to_string(data->guildNum));
        text("2/Name", own ? "[00FF00]" + d->name + "[-]" : d->name);
    }
}

// The object is inactive while it is put together, so that Awake, set off by the activation at the
// end, finds the window's references already filled in.
void GameUITopTen::Build(eng::GameObject& object) {
    object.SetActive(false);
    B r(&object);
    r.Panel(30).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUITopTen>();
    B body = r.Child("Window");
    body.Sprite("box_back").Size(1240, 680);
    body.Child("Title").Pos(0, 310).Label("Rankings", 30).Size(400, 40).Outline();
    BuildTabs(body, *w);
    BuildList(body, *w);
    B side = body.Child("Side");
    side.Pos(420, 0);
    // Starts empty, as no row has been picked when the window is built.
    w->nameLabel = eng::Ref<eng::ui::Label>(side.Child("NameLabel").Pos(0, 240).Label("", 24).Size(260, 34).Outline().Get<eng::ui::Label>());
    w->avataPostion = side.Child("Avata").Pos(0, -40).ref();
    B look = side.Child("ButtonLook");
    look.Pos(0, -260).Sprite("btn").Size(160, 56).Button(eng::ui::Callback(w, &GameUITopTen::ButtonLook));
    look.Child("Label").Label("Look", 22).Outline();
    w->buttonLook = look.ref();
    B exit = body.Child("ButtonExit");
    exit.Pos(590, 310).Sprite("btn").Size(60, 52).Button(eng::ui::Callback(w, &GameUITopTen::ButtonExit));
    exit.Child("Label").Label("X", 22).Outline();
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

// Repeated calls do nothing. The guard tests the window's template, which is registered last, so
// once it is found the row template is there too.
void GameUITopTen::RegisterTemplate() {
    if (eng::Templates::Has(TemplateName)) return;
    eng::Templates::Register(RowTemplate, &BuildRowTemplate);
    eng::Templates::Register(TemplateName, &GameUITopTen::Build);
}

} // namespace Devozaz
