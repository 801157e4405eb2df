// The arena's template: the window (backdrop, energy and diamonds, the opponent list with its
// hidden card, the detail pane), the player-info popup kept hidden, and the record window with
// its hidden row.
#include "src/arena/GameUIPvpArena.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/arena/PeopleItem.h"
#include "src/arena/PvpDetail.h"
#include "src/arena/PvpItem.h"
#include "src/arena/PvpWarRecord.h"
#include "src/main/cells/DetailItem.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

// Adds a named label child and returns its component for the caller to bind to a field. Captions
// whose text stays fixed drop the result. The box is 10 higher than the font size, so the default
// 22 gives 32.
eng::Ref<eng::ui::Label> LabelAt(B parent, const char* name, float x, float y, const std::string& text, int size = 22,
                                 int width = 220) {
    B n = parent.Child(name);
    n.Pos(x, y).Label(text, size).Size(width, size + 10).Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The sprite counterpart of LabelAt. The name given here is only a starting picture where a later
// fill sets another.
eng::Ref<eng::ui::Sprite> SpriteAt(B parent, const char* name, float x, float y, const char* sprite, int w, int h) {
    B n = parent.Child(name);
    n.Pos(x, y).Sprite(sprite).Size(w, h);
    return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>());
}

// T is deduced from both the target and the member pointer, so the handler must be a void method
// without arguments on the target's own class. The target component has to exist before its
// buttons are made. The caption is 10 narrower than the button: 130 for the default 140.
template <class T>
B TextButton(B parent, const char* name, float x, float y, const char* text, T* target, void (T::*click)(), int w = 140) {
    B b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 52).Button(eng::ui::Callback(target, click));
    b.Child("Label").Label(text, 20).Size(w - 10, 36).Outline();
    return b;
}

// These names link RegisterTemplate, which registers a builder under each, with Cell, which makes
// copies by name. The card and the record row copy the people cell while they are built, and the
// arena copies all four.
constexpr const char* PeopleTemplate = "PvpPeopleItem";
constexpr const char* CardTemplate = "PvpItem";
constexpr const char* RewardTemplate = "PvpDetailItem";
constexpr const char* RowTemplate = "PvpWarRecordItem";

// A copy of a cell template under parent; hidden when it is the template of a list.
eng::GameObject* Cell(B parent, const char* tmpl, float x, float y, bool shown = true) {
    // An empty result is passed on as null; CellOf and People both accept that.
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(tmpl, parent.ref());
    if (!copy) return nullptr;
    copy->transform().SetLocalPosition({x, y, 0});
    copy->SetActive(shown);
    return copy.Get();
}

template <class T>
eng::Ref<T> CellOf(eng::GameObject* o) {
    // A failed copy becomes an empty Ref here, so a builder can go on and the code using the field
    // tests the Ref instead.
    return eng::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

eng::Ref<PeopleItem> People(B parent, const char* name, float x, float y) {
    eng::GameObject* o = Cell(parent, PeopleTemplate, x, y);
    // The name is set on the copy, so the object is found under the caller's name and not the
    // template's.
    if (o) o->SetName(name);
    return CellOf<PeopleItem>(o);
}

// The opponent card: the main hero, name, power, rank, the other heroes and the rank-up diamonds.
void BuildCard(eng::GameObject& object) {
    B card(&object);
    card.Sprite("box_back").Size(640, 130);
    // The component is added before the children because its fields receive their references and
    // the fight button needs it as target.
    auto* item = card.Add<PvpItem>();
    item->head = People(card, "Head", -260, 0);
    item->nameLabel = LabelAt(card, "Name", -110, 38, "");
    item->fightLabel = LabelAt(card, "Fight", -110, 6, "");
    item->rankLabel = LabelAt(card, "Rank", 120, 38, "");
    B grid = card.Child("Grid");
    // The cells keep their 90 spacing inside the grid, and the 0.6 scale brings that to 54 on the
    // card.
    grid.Pos(-170, -28).Grid(90, 90).Scale(0.6f);
    item->Grid = grid.ref();
    // Hidden model for the other heroes: updateList hands it to FillGrid. It hangs on the card and
    // not in the grid, so it is not one of the grid's entries.
    item->peopleItem = CellOf<PeopleItem>(Cell(card, PeopleTemplate, 0, 0, false));
    // Icon and number share this parent so that PvpItem::setValue can show or hide the whole
    // reward with one call.
    B reward = card.Child("JiangLi");
    reward.Pos(120, 0);
    item->JiangLi = reward.ref();
    reward.Child("Icon").Pos(-40, 0).Sprite("zuanshi").Size(28, 28);
    item->QiangJingJiangli = LabelAt(reward, "QiangJingJiangli", 30, 0, "", 20, 100);
    TextButton(card, "ButtonFight", 240, -20, "Fight", item, &PvpItem::onFightHandle, 120);
}

// The cell for one reward of the detail pane. It only binds the DetailItem fields; the entries
// come from PvpDetail::FillList.
void BuildReward(eng::GameObject& object) {
    B cell(&object);
    auto* detail = cell.Add<DetailItem>();
    detail->quitly = SpriteAt(cell, "Quality", 0, 0, "ikuang", 80, 80);
    detail->icon = SpriteAt(cell, "Icon", 0, 0, "", 70, 70);
    detail->count = LabelAt(cell, "Count", 0, -30, "", 18, 80);
}

// The pane must already carry d, since labels, grids and buttons are all bound to it here. The
// three captions are not kept because their text does not change.
void BuildDetail(B pane, PvpDetail& d) {
    pane.Sprite("box_back").Size(460, 600);
    LabelAt(pane, "RankCaption", -110, 260, "Rank", 22, 140);
    d.rankLabel = LabelAt(pane, "Rank", 80, 260, "", 24);
    LabelAt(pane, "FightCaption", -110, 225, "Power", 22, 140);
    d.fightLabel = LabelAt(pane, "Fight", 80, 225, "");
    LabelAt(pane, "RongyuCaption", -110, 190, "Prestige", 22, 140);
    d.rongyuLabel = LabelAt(pane, "Rongyu", 80, 190, "");
    d.curJiangLiLabel = LabelAt(pane, "CurJiangLi", 0, 150, "", 20, 420);
    B items = pane.Child("ItemGrid");
    items.Pos(-150, 100).Grid(90, 90);
    d.ItemGrid = items.ref();
    // Model for the reward grid above. PvpDetail::Awake hides it again, so it stays out of view
    // even if it was left active.
    d.detailItem = CellOf<DetailItem>(Cell(pane, RewardTemplate, 0, 0, false));
    d.Head = People(pane, "Head", -160, -30);
    B heroes = pane.Child("HeroList");
    heroes.Pos(-70, -30).Grid(90, 90);
    d.HeroList = heroes.ref();
    // Stands at the place of the hero list; FillHeroList shows it when the line-up holds nobody
    // besides the player's own hero.
    d.HeroListEmpty = LabelAt(pane, "HeroListEmpty", 60, -30, "No other heroes", 20, 240);
    d.peo = CellOf<PeopleItem>(Cell(pane, PeopleTemplate, 0, 0, false));
    TextButton(pane, "ButtonModify", -110, -130, "Defence", &d, &PvpDetail::onModiftyHandle);
    // Refresh, records and ranking only pass the click on to the GameUIPvpArena instance; the
    // defence and shop buttons are handled in PvpDetail itself.
    TextButton(pane, "ButtonUpdate", 110, -130, "Refresh", &d, &PvpDetail::onUpdateGroup);
    TextButton(pane, "ButtonRecord", -150, -220, "Records", &d, &PvpDetail::onFightList, 120);
    TextButton(pane, "ButtonRank", 0, -220, "Ranking", &d, &PvpDetail::onRank, 120);
    TextButton(pane, "ButtonShop", 150, -220, "Shop", &d, &PvpDetail::onShopHandle, 120);
}

void BuildRecordRow(eng::GameObject& object) {
    B row(&object);
    row.Sprite("box_back").Size(700, 110);
    auto* r = row.Add<PvpWarRecordItem>();
    // The victory sprite and the green arrow are starting pictures. PvpWarRecordItem::setValue
    // picks both again from the battle's result.
    r->succeed = SpriteAt(row, "Succeed", -300, 0, "jingjichang_shengli", 70, 70);
    r->Head = People(row, "Head", -200, 0);
    r->nameLabel = LabelAt(row, "Name", -40, 25, "");
    r->fightLabel = LabelAt(row, "Fight", -40, -15, "");
    r->arrow = SpriteAt(row, "Arrow", 90, 0, "jiantou_lvshang", 30, 40);
    r->arrowLabel = LabelAt(row, "ArrowLabel", 140, 0, "", 22, 80);
    r->timeLabel = LabelAt(row, "Time", -40, -40, "", 18);
    TextButton(row, "ButtonShare", 230, 22, "Share", r, &PvpWarRecordItem::onFengXiangHandle, 110);
    TextButton(row, "ButtonReplay", 230, -28, "Replay", r, &PvpWarRecordItem::onHuiFangHandle, 110);
}

// The window is built as a child of the arena's root, beside the main body, and handed to w so
// that the arena can open it.
void BuildRecords(B r, GameUIPvpArena& w) {
    B win = r.Child("Records");
    win.Panel(32).Widget(1280, 720).Touchable();
    auto* records = win.Add<PvpWarRecordWindow>();
    w.pvpWarRecordWindow = eng::Ref<PvpWarRecordWindow>(records);
    // Everything visible sits under this node, so the opening animation can move it while the
    // window object around it stays in place.
    B ui = win.Child("P_ui");
    records->p_ui = ui.ref();
    ui.Child("Back").Sprite("popup_back").Size(780, 600);
    ui.Child("Title").Pos(0, 260).Label("Records", 28).Outline();
    TextButton(ui, "ButtonClose", 360, 260, "X", records, &PvpWarRecordWindow::onCloseHandle, 60);
    B view = ui.Child("Scroll");
    // The clip is 480 high and a row takes 120, so four rows show at once. The grid begins at 180,
    // half a row below the clip's upper edge at 240.
    view.Pos(0, -30).Panel(33).Clip({0, 0}, {740, 480});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    records->scrollView = eng::Ref<eng::ui::ScrollView>(sv);
    records->grid = view.Child("Grid").Pos(0, 180).Grid(720, 120, 0, eng::ui::Arrangement::Vertical).ref();
    // The row template is a child of ui and not of the grid, because openAndSet destroys all
    // children of the grid before it adds the new rows.
    records->item = CellOf<PvpWarRecordItem>(Cell(ui, RowTemplate, 0, 0, false));
    // Starts hidden; openAndSet reads this state to decide whether to play the opening animation.
    win.Active(false);
}

} // namespace

void GameUIPvpArena::Build(eng::GameObject& object) {
    // The object stays inactive until all fields are bound, because Awake runs with the activation
    // at the end. PvpDetail::Awake, for one, reads detailItem, which is bound only in BuildDetail.
    object.SetActive(false);
    B r(&object);
    r.Panel(24).Widget(1280, 720).Touchable();
    auto* w = r.Add<GameUIPvpArena>();
    r.Child("bg01").Texture(1280, 720);
    B body = r.Child("Window");
    w->window = body.ref();
    body.Child("Title").Pos(0, 320).Label("Arena", 30).Outline();
    TextButton(body, "ButtonClose", 590, 320, "X", w, &GameUIPvpArena::onCloseHandle, 60);
    TextButton(body, "ButtonHelp", 510, 320, "?", w, &GameUIPvpArena::onHelpHandle, 60);
    body.Child("EnergyIcon").Pos(-560, 320).Sprite("main_jingli").Size(30, 30);
    w->haveLabel = LabelAt(body, "HaveLabel", -470, 320, "", 22, 140);
    TextButton(body, "ButtonJingLi", -370, 320, "+", w, &GameUIPvpArena::OnJingLi, 50);
    body.Child("UseIcon").Pos(-560, 280).Sprite("main_jingli").Size(24, 24);
    w->useLabel = LabelAt(body, "UseLabel", -490, 280, "", 20, 100);
    body.Child("MoneyIcon").Pos(-280, 320).Sprite("zuanshi").Size(30, 30);
    w->moneyLabel = LabelAt(body, "MoneyLabel", -200, 320, "", 22, 140);

    B view = body.Child("Scroll");
    // Same arrangement as the record list: 580 high with cards of 140, so four whole cards fit,
    // and the grid starts at 220, half a card below the edge at 290.
    view.Pos(-250, -30).Panel(25).Clip({0, 0}, {680, 580});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->scrollView = eng::Ref<eng::ui::ScrollView>(sv);
    w->grid = view.Child("Grid").Pos(0, 220).Grid(660, 140, 0, eng::ui::Arrangement::Vertical).ref();
    // The card template hangs on the window body, outside the scrolled grid, and stays hidden as a
    // model for copies.
    w->pvpItem = CellOf<PvpItem>(Cell(body, CardTemplate, 0, 0, false));

    B pane = body.Child("Detail");
    pane.Pos(380, -30);
    auto* detail = pane.Add<PvpDetail>();
    w->pvpDetail = eng::Ref<PvpDetail>(detail);
    // The component has to be on the pane first, because BuildDetail writes its fields and binds
    // five buttons to it.
    BuildDetail(pane, *detail);

    // Only the frame is built here. The arena keeps the reference so that the popup can be
    // switched on later.
    B info = r.Child("PvpInfoWindow");
    info.Panel(32).Widget(600, 400);
    info.Child("Back").Sprite("popup_back").Size(600, 400);
    w->pvpInfoWindow = info.ref();
    info.Active(false);
    BuildRecords(r, *w);
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

void GameUIPvpArena::RegisterTemplate() {
    // The arena's own name is tested first and registered last, so finding it means the four cell
    // templates are registered too. A repeated call changes nothing. A new cell template belongs
    // above that last registration.
    if (eng::Templates::Has(TemplateName)) return;
    // The lambda drops the pointer PeopleItem::Build returns, which gives this builder the same
    // void form as the others.
    eng::Templates::Register(PeopleTemplate, [](eng::GameObject& o) { PeopleItem::Build(o); });
    eng::Templates::Register(CardTemplate, &BuildCard);
    eng::Templates::Register(RewardTemplate, &BuildReward);
    eng::Templates::Register(RowTemplate, &BuildRecordRow);
    eng::Templates::Register(TemplateName, &GameUIPvpArena::Build);
}

} // namespace Devozaz
