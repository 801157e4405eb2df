// The multi-day events window's layout.
#include "src/shop/SomeDayPanel.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "src/shop/SomeDayCells.h"

namespace Devozaz {
namespace {

using eng::ui::Node;

constexpr int FuncGroup = 82;

// The child names are a contract with InitDayBtn, which looks up "icon" and "label" by name to
// fill them.
void BuildDayBtn(eng::GameObject& root) {
    Node b(&root);
    // The template has no window to bind to, so the window is looked up at the click. The button
    // is held as a Ref and passed on, because its name tells which day was meant.
    b.Sprite("tab").Size(130, 110).Button(eng::ui::Callback([button = b.ref()] {
        if (SomeDayPanel* w = SomeDayPanel::instance()) w->ClickDayBtn(button.Get());
    }));
    b.Child("icon").Pos(0, 12).Sprite("main_zuanshi").Size(56, 56);
    b.Child("label").Pos(0, -36).Label("", 20).Size(120, 28).Outline();
    b.Child("Red").Pos(52, 42).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false);
}

void BuildFuncBtn(eng::GameObject& root) {
    oa::BuildTabButton(root, FuncGroup, 60, 22, [](eng::GameObject* button) {
        if (SomeDayPanel* w = SomeDayPanel::instance()) w->ClickFuncBtn(button);
    });
}

} // namespace

void SomeDayPanel::Build(eng::GameObject& root) {
    Node r(&root);
    // Kept inactive while children are added and the window's fields are filled; the last line
    // activates the finished tree.
    r.Active(false);
    r.Panel(46).Widget(1280, 720);
    auto* w = r.Add<SomeDayPanel>();
    r.Child("Frame").Sprite("box_back").Size(1180, 660).Touchable();
    w->back = eng::Ref<eng::ui::Texture>(r.Child("Back").Texture(1180, 660).Get<eng::ui::Texture>());
    w->back2 = eng::Ref<eng::ui::Texture>(r.Child("Back2").Pos(110, -60).Texture(900, 500).Get<eng::ui::Texture>());
    // A cell of 140 leaves 10 between buttons 130 wide, and seven days take 980 of the frame's
    // 1180.
    Node days = r.Child("Days").Pos(-400, 255).Grid(140, 110);
    w->dayGrid = days.ref();
    // Under the chosen day's button, framing it.
    w->focus = r.Child("Focus").Sprite("cell_focus").Size(138, 118).Depth(-1).Active(false).ref();
    Node funcView = r.Child("FuncScroll").Pos(-470, -60);
    funcView.Panel(47).Clip({0, 0}, {190, 480});
    auto* bs = funcView.Add<eng::ui::ScrollView>();
    bs->movement = eng::ui::Movement::Vertical;
    w->btnScroll = eng::Ref<eng::ui::ScrollView>(bs);
    // With rows of 70, six whole buttons fit the clipped height of 480; further ones are reached
    // by scrolling.
    w->funcBtnGrid = funcView.Child("Grid").Pos(0, 200).Grid(180, 70, 0, eng::ui::Arrangement::Vertical).ref();
    w->timeLabel = eng::Ref<eng::ui::Label>(r.Child("Time").Pos(110, 170).Label("", 20).Size(800, 30).Outline().Get<eng::ui::Label>());
    // The window is passed along with the root, since its content grids, main scroll view and rank
    // tab are not assigned in this function.
    oa::BuildContent(root, *w, 48, -110, 380, 120, -80);
    Node close = r.Child("ButtonClose").Pos(555, 250).Sprite("btn").Size(64, 64).Button(eng::ui::Callback(w, &SomeDayPanel::ButtonClose));
    close.Child("Label").Label("X", 22).Outline();
    r.Active(true);
}

// Each Has test makes a repeated call harmless to a template already registered. The two button
// templates must be present before InitDayBtn and InitFuncBtn use them.
void SomeDayPanel::RegisterTemplate() {
    RegisterEventCellTemplates();
    if (!eng::Templates::Has(DayBtnTemplate)) eng::Templates::Register(DayBtnTemplate, &BuildDayBtn);
    if (!eng::Templates::Has(FuncBtnTemplate)) eng::Templates::Register(FuncBtnTemplate, &BuildFuncBtn);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &SomeDayPanel::Build);
}

} // namespace Devozaz
