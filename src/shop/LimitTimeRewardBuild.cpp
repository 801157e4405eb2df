// The limited-time events window's layout.
#include "src/shop/LimitTimeReward.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/main/boxes/One_MutiBuyBox.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/SomeDayCells.h"
#include "src/shop/SomeDayFour.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

constexpr int TabGroup = 81;

eng::Ref<eng::ui::Label> LabelAt(Node parent, const char* name, float x, float y, int w, int size) {
    return eng::Ref<eng::ui::Label>(parent.Child(name).Pos(x, y).Label("", size).Size(w, size + 10).Outline().Get<eng::ui::Label>());
}

void BuildFuncBtn(eng::GameObject& root) {
    Node b(&root);
    b.Sprite("tab").Size(180, 64).Toggle(TabGroup, false);
    b.Child("Label").Label("", 20).Size(170, 28).Outline();
    b.Child("Red").Pos(78, 24).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false);
    auto* toggle = b.Get<eng::ui::Toggle>();
    toggle->onChange.Add([button = b.ref(), t = eng::Ref<eng::ui::Toggle>(toggle)] {
        if (!t || !t->value()) return;
        if (LimitTimeReward* w = LimitTimeReward::instance()) w->ClickFuncBtn(button.Get());
    });
}

eng::Ref<eng::GameObject> ListGrid(Node view, const char* name) {
    return view.Child(name).Pos(0, 115).Grid(780, 126, 0, eng::ui::Arrangement::Vertical).Active(false).ref();
}

} // namespace

void LimitTimeReward::Build(eng::GameObject& root) {
    Node r(&root);
    r.Active(false);
    r.Panel(44).Widget(1280, 720);
    auto* w = r.Add<LimitTimeReward>();
    r.Child("Back").Sprite("box_back").Size(1180, 660).Touchable();
    w->back2 = eng::Ref<eng::ui::Texture>(r.Child("Back2").Pos(110, 0).Texture(900, 620).Get<eng::ui::Texture>());
    Node tabs = r.Child("FuncBtns").Pos(-470, 230).Grid(180, 72, 0, eng::ui::Arrangement::Vertical);
    w->funcBtnGrid = tabs.ref();
    w->img = eng::Ref<eng::ui::Texture>(r.Child("Img").Pos(110, 240).Texture(860, 110).Get<eng::ui::Texture>());
    w->tittleLabel = LabelAt(r, "Title", 110, 268, 800, 26);
    w->timeLabel = LabelAt(r, "Time", 110, 226, 800, 20);
    Node strip = r.Child("Tittle").Pos(110, 150);
    w->tittleObj = strip.ref();
    Node sg = strip.Child("Grid").Pos(-330, 0).Grid(105, 84);
    w->tittleGrid = sg.ref();
    for (int k = 0; k < 5; ++k) w->tittleList.emplace_back(sg.Child(std::to_string(k)).Widget(90, 90).Scale(0.8f).Add<One_Item>());
    w->tittleGold = LabelAt(strip, "Gold", 260, 0, 300, 22);
    Node view = r.Child("Scroll").Pos(110, -130);
    view.Panel(45).Clip({0, 0}, {800, 360});
    auto* sv = view.Add<eng::ui::ScrollView>();
    sv->movement = eng::ui::Movement::Vertical;
    w->mScrollView = eng::Ref<eng::ui::ScrollView>(sv);
    w->funcGridOne = ListGrid(view, "GridOne");
    w->funcGridTwo = ListGrid(view, "GridTwo");
    w->funcGridThree = ListGrid(view, "GridThree");
    Node content = r.Child("Content").Pos(110, -100);
    w->someDayFour = eng::Ref<SomeDayFour>(SomeDayFour::Build(*content.go()));
    Node close = r.Child("ButtonClose").Pos(555, 250).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &LimitTimeReward::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    One_OaMutibuyBox* box = One_OaMutibuyBox::Build(r);
    // Over the window's own panels (its lists and the podium's).
    if (eng::ui::Panel* p = box->gameObject()->GetComponent<eng::ui::Panel>()) p->SetDepth(60);
    w->mutiBuyBox = eng::Ref<One_OaMutibuyBox>(box);
    r.Active(true);
}

void LimitTimeReward::RegisterTemplate() {
    RegisterEventCellTemplates();
    if (!eng::Templates::Has(FuncBtnTemplate)) eng::Templates::Register(FuncBtnTemplate, &BuildFuncBtn);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &LimitTimeReward::Build);
}

} // namespace Devozaz
