// The limited-time events window's layout.
#include "src/shop/LimitTimeReward.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Texture.h"
#include "src/main/boxes/One_MutiBuyBox.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/SomeDayCells.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

constexpr int TabGroup = 81;

eng::Ref<eng::ui::Label> LabelAt(Node parent, const char* name, float x, float y, int w, int size) {
    return eng::Ref<eng::ui::Label>(parent.Child(name).Pos(x, y).Label("", size).Size(w, size + 10).Outline().Get<eng::ui::Label>());
}

// The window is looked up at the click, not when the button is built, so the template is not tied
// to one window object and a click without a window does nothing.
void BuildFuncBtn(eng::GameObject& root) {
    oa::BuildTabButton(root, TabGroup, 64, 24, [](eng::GameObject* button) {
        if (LimitTimeReward* w = LimitTimeReward::instance()) w->ClickFuncBtn(button);
    });
}

} // namespace

void LimitTimeReward::Build(eng::GameObject& root) {
    Node r(&root);
    // The root stays inactive until the last line of Build(), so that the tree is complete before
    // it is switched on. Awake() reads the grid members to set up the recycling lists.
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
    // The prize grid and the gold label are children of this node, so InitTittleInfo() hides both
    // by switching off tittleObj alone.
    w->tittleObj = strip.ref();
    Node sg = strip.Child("Grid").Pos(-330, 0).Grid(105, 84);
    w->tittleGrid = sg.ref();
    // These five cells are the strip's limit: InitTittleInfo() makes no more, and a sixth prize is
    // not shown.
    for (int k = 0; k < 5; ++k) w->tittleList.emplace_back(sg.Child(std::to_string(k)).Widget(90, 90).Scale(0.8f).Add<One_Item>());
    w->tittleGold = LabelAt(strip, "Gold", 260, 0, 300, 22);
    oa::BuildContent(root, *w, 45, -130, 360, 115, -100);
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
    // The Has() checks let this be called repeatedly without registering a name twice. Tabs and
    // list cells are created by template name, so registration has to come before the first
    // opening.
    if (!eng::Templates::Has(FuncBtnTemplate)) eng::Templates::Register(FuncBtnTemplate, &BuildFuncBtn);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &LimitTimeReward::Build);
}

} // namespace Devozaz
