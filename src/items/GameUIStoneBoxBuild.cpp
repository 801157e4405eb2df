// The lottery's layout: the background picture, the resource bar, the choose view's four price
// groups with their free-draw titles and dots, and the result view's two card grids, its buttons
// and the extra-reward cell.
#include "src/items/GameUIStoneBox.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/items/One_StoneBox.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using itemui::Button;
using itemui::Text;

// One kind's group of the choose view: its card, caption, draw button and price.
Node Group(Node parent, const char* name, float x, const char* caption, const char* costSprite, StoneBoxPrice& price,
           eng::ui::Callback click) {
    // The caption is used twice, above the card and on the draw button. The Refs written into
    // price are the ones InitData and RefreshRes fill later, so a group built without them would
    // stay blank.
    Node g = parent.Child(name);
    g.Pos(x, 10);
    g.Child("Back").Sprite("card_up").Size(270, 400);
    g.Child("Caption").Pos(0, 160).Label(caption, 24).Outline().Size(240, 32);
    Node icon = g.Child("Icon");
    icon.Pos(-40, -40).Sprite(costSprite).Size(40, 40);
    price.icon = eng::Ref<eng::ui::Sprite>(icon.Get<eng::ui::Sprite>());
    price.label = Text(g, "Label", 20, -40, 22, 120);
    price.jin = Text(g, "Jin", 0, -8, 18, 240);
    // The note stays hidden until RefreshRes finds a draw limit, writes its text and turns it on.
    price.jin->gameObject()->SetActive(false);
    price.sm = Text(g, "Sm", 0, 110, 18, 240);
    Button(g, "Button", 0, -100, 200, caption, std::move(click));
    return g;
}

// The dot starts inactive; FreeTitle switches it through leftRed or rightRed whenever the
// free-draw state is refreshed.
eng::Ref<eng::GameObject> Dot(Node parent) {
    return parent.Child("Red").Pos(105, -75).Sprite("red_dot").Size(24, 24).Depth(5).Active(false).ref();
}

// The cell's name goes below its count, which stands in the icon's lower corner.
void UnderTheCount(One_Item& cell) {
    if (cell.nameLabel) cell.nameLabel->gameObject()->transform().SetLocalPosition({0, -72, 0});
}

// A card: back, face cell and highlight, flying in from below the grid to its slot.
void Card(Node grid, int32_t i, float x, float y) {
    // The child's name is the card's index, because Cards() looks for "0", "1" and so on and stops
    // at the first name it can't find. A gap in the names would cut off the cards after it.
    Node c = grid.Child(std::to_string(i));
    c.Pos(x, y).Widget(150, 190);
    auto* card = c.Add<One_StoneBox>();
    Node back = c.Child("Bg");
    back.Sprite("card_back").Size(150, 190).Depth(2);
    card->bg = eng::Ref<eng::ui::Sprite>(back.Get<eng::ui::Sprite>());
    Node face = c.Child("Item");
    face.Pos(0, 20);
    card->oneItem = eng::Ref<One_Item>(face.Add<One_Item>());
    UnderTheCount(*card->oneItem);
    card->effect = c.Child("Effect").Sprite("glow").Size(180, 180).Depth(1).Active(false).ref();
    auto* move = c.Add<eng::ui::TweenPosition>();
    // Positions are local to the grid. Each card leaves from the same point below the centre and
    // spreads out to its own slot, so the end point has to repeat the x and y given to Pos above.
    move->from = eng::Vec3{0, -330, 0};
    move->to = eng::Vec3{x, y, 0};
    auto* grow = c.Add<eng::ui::TweenScale>();
    grow->from = eng::Vec3{0.2f, 0.2f, 1};
    grow->to = eng::Vec3::One();
    auto* turn = c.Add<eng::ui::TweenRotation>();
    card->tp = eng::Ref<eng::ui::TweenPosition>(move);
    card->ts = eng::Ref<eng::ui::TweenScale>(grow);
    card->tr = eng::Ref<eng::ui::TweenRotation>(turn);
    // The card itself hears when its turn is over, so the reveal routine needs no link to this
    // tween.
    turn->onFinished.Add(eng::ui::Callback(card, &One_StoneBox::PlayShowEnd));
    // All three tweens are switched off here so that a card does not fly, grow or turn merely
    // because its grid becomes active.
    for (eng::ui::Tweener* t : {static_cast<eng::ui::Tweener*>(move), static_cast<eng::ui::Tweener*>(grow),
                                static_cast<eng::ui::Tweener*>(turn)})
        t->SetEnabled(false);
}

// The four groups stand 310 apart and centred, at -465, -155, 155 and 465. The item kinds take the
// left half and the diamond kinds the right, and each button is bound to its own draw method of w.
void BuildChoose(Node r, GameUIStoneBox& w) {
    Node choose = r.Child("Choose");
    w.choose = choose.ref();
    Node one = Group(choose, "One", -465, "Summon", "item200002", w.one, eng::ui::Callback(&w, &GameUIStoneBox::ButtonOne));
    // Only the two single kinds get a title and a dot, since they are the ones RefreshTime passes
    // to FreeTitle.
    w.leftTitle = Text(one, "Title", 0, -155, 20, 260);
    w.leftRed = Dot(one);
    w.oneBuyCount1 = Text(one, "BuyCount", 0, 130, 18, 260);
    Node ten = Group(choose, "Ten", -155, "Summon x10", "item200002", w.ten, eng::ui::Callback(&w, &GameUIStoneBox::ButtonTen));
    w.tenBuyCount1 = Text(ten, "BuyCount", 0, 130, 18, 260);
    Node money = Group(choose, "MoneyOne", 155, "Wish", "zuanshi", w.oneMoney, eng::ui::Callback(&w, &GameUIStoneBox::ButtonMoneyOne));
    w.rightTitle = Text(money, "Title", 0, -155, 20, 260);
    w.rightRed = Dot(money);
    w.oneBuyCount2 = Text(money, "BuyCount", 0, 130, 18, 260);
    Node moneyTen = Group(choose, "MoneyTen", 465, "Wish x10", "zuanshi", w.tenMoney, eng::ui::Callback(&w, &GameUIStoneBox::ButtonMeneyTen));
    w.zhe = moneyTen.Child("zhe").Pos(95, 170).Sprite("tab_focus").Size(70, 40).Active(false).ref();
    w.tenBuyCount2 = Text(moneyTen, "BuyCount", 0, 130, 18, 260);
    w.rightCount = Text(choose, "RightCount", 0, -265, 20, 600);
    w.rightCount->SetSize(600, 60);
    // The counts appear only once RefreshRes reads a draw limit other than zero.
    for (const auto* l : {&w.oneBuyCount1, &w.tenBuyCount1, &w.oneBuyCount2, &w.tenBuyCount2}) (*l)->gameObject()->SetActive(false);
    Button(choose, "ButtonRecommend", -520, -290, 200, "Line-ups", eng::ui::Callback(&w, &GameUIStoneBox::RecommendTeamBtn));
    Button(choose, "ButtonClose", 590, 320, 64, "X", eng::ui::Callback(&w, &GameUIStoneBox::ButtonClose));
}

// Both card grids are built once and kept. RefreshResult picks one by the number of rewards, one
// card for a single draw and ten otherwise.
void BuildResult(Node r, GameUIStoneBox& w) {
    Node result = r.Child("Result");
    w.result = result.ref();
    Node single = result.Child("RootOne");
    w.rootOne = single.ref();
    Card(single.Child("Grid"), 0, 0, 40);
    Node ten = result.Child("RootTen");
    w.rootTen = ten.ref();
    ten.Child("Effect_UI07").Sprite("jiesuan_guang").Size(900, 420).Depth(0);
    Node grid = ten.Child("Grid");
    // Five columns 200 apart in two rows. Card 7, for example, is in column 2 of the second row,
    // so it lands at x 0, y -80.
    for (int32_t i = 0; i < 10; ++i)
        Card(grid, i, -400.0f + 200.0f * static_cast<float>(i % 5), i < 5 ? 140.0f : -80.0f);
    Node buttons = result.Child("RootButton");
    // PlayHero repositions this grid when it shows the buttons, which is after RefreshResult has
    // decided whether the draw-again button is on.
    buttons.Pos(-110, -290).Grid(220, 60, 0, eng::ui::Arrangement::Horizontal);
    w.rootButton = buttons.ref();
    Node again = Button(buttons, "ButtonAgain", 0, 0, 200, "", eng::ui::Callback(&w, &GameUIStoneBox::ButtonAgain));
    w.buttonAgain = again.ref();
    // The label sits on the outer node and the icon on a child of the same name, giving the paths
    // "Pay/Pay" and "PayMoney/PayMoney" that LabelAgain looks up. A renamed node is skipped there
    // without any message, leaving the price or icon unset.
    Node pay = again.Child("Pay");
    pay.Pos(20, 0).Label("", 22).Outline().Size(120, 30);
    pay.Child("Pay").Pos(-60, 0).Sprite("item200002").Size(36, 36);
    Node payMoney = again.Child("PayMoney");
    payMoney.Pos(20, 0).Label("", 22).Outline().Size(120, 30);
    payMoney.Child("PayMoney").Pos(-60, 0).Sprite("zuanshi").Size(36, 36);
    w.zhe2 = again.Child("zhe2").Pos(80, 30).Sprite("tab_focus").Size(60, 34).Active(false).ref();
    Button(buttons, "ButtonExit", 220, 0, 200, "Back", eng::ui::Callback(&w, &GameUIStoneBox::ButtonExit));
    Node other = result.Child("OtherReward");
    other.Pos(440, -262);
    w.otherReward = eng::Ref<One_Item>(other.Add<One_Item>());
    UnderTheCount(*w.otherReward);
    w.jizhi = result.Child("jizhi").Pos(440, -198).Label("Bonus", 20).Outline().Size(120, 28).ref();
}

} // namespace

void GameUIStoneBox::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(25).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    // The component must exist before BuildChoose and BuildResult run, since they store their Refs
    // in it and bind the buttons to it.
    auto* w = r.Add<GameUIStoneBox>();
    Node tex = r.Child("Texture");
    tex.Texture(1280, 720);
    // This tween is not switched off like those of the cards, so the background picture fades in
    // over half a second.
    auto* fade = tex.Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    w->texture = eng::Ref<eng::ui::Texture>(tex.Get<eng::ui::Texture>());
    Node top = r.Child("TopLeft");
    top.Pos(-440, 320);
    w->topLeft = top.ref();
    top.Child("StoneIcon").Pos(-60, 0).Sprite("item200002").Size(36, 36);
    w->stoneLabel = Text(top, "Stone", 10, 0, 22, 100);
    top.Child("MoneyIcon").Pos(120, 0).Sprite("zuanshi").Size(36, 36);
    w->moneyLabel = Text(top, "Money", 190, 0, 22, 100);
    BuildChoose(r, *w);
    BuildResult(r, *w);
    // Activation is left to the end, when the window's Refs are filled and its buttons bound.
    root.SetActive(true);
}

// The Has test makes a repeated call do nothing, so the first registration stays in place.
void GameUIStoneBox::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIStoneBox::Build);
}

} // namespace Devozaz
