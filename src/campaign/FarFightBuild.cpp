// The expedition's templates: the map window (backdrop, resource labels, runs, the page strip,
// arrows and buttons, the stage popup inside it), a page (background, grid, four clouds) and the
// object that serves both as a stage marker and as a box.
#include "src/campaign/GameUIFarFight.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/campaign/DailyTrialPanel.h"
#include "src/campaign/GameUIFarFightInfo.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
using W = GameUIFarFight;
using I = GameUIFarFightInfo;

// Works on a node that has just been given its label, so the window can fill in the text later.
eng::Ref<eng::ui::Label> LabelOf(const B& n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); }

// Makes a sprite button 56 high with a centred caption 10 narrower than itself, and returns the
// button's node, not the caption's, so callers can add a panel or take a reference.
B TextButton(B parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb, int w = 150) {
    B b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 56).Button(std::move(cb)).Child("Label").Label(text).Size(w - 10, 40).Outline();
    return b;
}

// The method is a template argument, so the callback stores nothing but a Ref to the window. The
// Ref is tested on each click, which makes a late click on a destroyed window do nothing.
template <void (W::*M)()>
eng::ui::Callback Press(W* w) {
    eng::Ref<W> self(w);
    return eng::ui::Callback([self] {
        if (W* x = self.Get()) (x->*M)();
    });
}

// The same wrapper for the stage popup, whose methods belong to another class.
template <void (I::*M)()>
eng::ui::Callback PressInfo(I* w) {
    eng::Ref<I> self(w);
    return eng::ui::Callback([self] {
        if (I* x = self.Get()) (x->*M)();
    });
}

// Lays a coloured sprite over a background of equal size. The filled type lets the bar be
// shortened from one side by its fill amount, without resizing the sprite.
void Bar(B cell, const char* name, float y, eng::Color c) {
    B bar = cell.Child(name).Pos(0, y);
    bar.Sprite("bar_back").Size(100, 10);
    auto* s = bar.Child("Sprite").Sprite("bar").Size(100, 10).Color(c).Get<eng::ui::Sprite>();
    s->SetType(eng::ui::SpriteType::Filled);
    s->SetFillDirection(eng::ui::FillDirection::Horizontal);
}

// Builds the stage popup as a child of the map window and links it through w.info, so the map
// component must exist before this is called. Panel 30 puts it above the map's own panels, 20 to
// 22.
void BuildInfo(B map, W& w) {
    B r = map.Child("Info").Panel(30).Widget(1280, 720).Touchable();
    auto* info = r.Add<GameUIFarFightInfo>();
    w.info = eng::Ref<GameUIFarFightInfo>(info);
    r.Child("Back").Sprite("popup_back").Size(900, 520);
    B head = r.Child("Head").Pos(-330, 180);
    info->head = eng::Ref<One_Head>(head.Add<One_Head>());
    info->star = eng::Ref<One_Star>(r.Child("Star").Pos(-180, 180).Add<One_Star>());
    info->info = LabelOf(r.Child("Info").Pos(100, 200).Label("", 26).Size(500, 40).Outline());
    B team = r.Child("Team").Pos(0, -20);
    for (int i = 0; i < 6; ++i) {
        // Six slots 120 apart, centred on the team node: slot 0 sits at -300, slot 5 at 300. They
        // are added to teamList in the same order, so a list index is also the slot's name and
        // position.
        B cell = team.Child(std::to_string(i)).Pos(-300.0f + 120.0f * static_cast<float>(i), 0);
        cell.Child("Head").Pos(0, 50).Add<One_Head>();
        cell.Child("Star").Pos(0, -45).Add<One_Star>();
        // The dark cover has the place and size for lying over the head, and starts hidden.
        cell.Child("Black").Pos(0, 50).Sprite("black_cover").Size(100, 100).Color(eng::Color{0, 0, 0, 0.6f}).Active(false);
        Bar(cell, "Life", -105, eng::Color{0.2f, 0.85f, 0.2f, 1});
        Bar(cell, "Power", -122, eng::Color{0.95f, 0.8f, 0.1f, 1});
        info->teamList.push_back(cell.ref());
    }
    info->buttonFight = TextButton(r, "ButtonFight", 300, -200, "Fight", PressInfo<&I::ButtonFight>(info)).ref();
    TextButton(r, "ButtonExit", 420, 230, "X", PressInfo<&I::ButtonExit>(info), 60);
    // The popup starts hidden, so showing the map does not show it too.
    r.Active(false);
}

} // namespace

void GameUIFarFight::Build(eng::GameObject& object) {
    B r(&object);
    r.Panel(20).Widget(1280, 720).Touchable();
    // The component is added to an inactive object, so Awake waits until its references are set.
    object.SetActive(false);
    auto* w = r.Add<GameUIFarFight>();
    B fade = r.Child("Texture").Texture(1280, 720);
    w->bgTexture = fade.ref();
    auto* tween = fade.Add<eng::ui::TweenAlpha>();
    // The backdrop fades from clear to opaque in 0.3 seconds. The tween is disabled here so that
    // it does not play while the window is being built.
    tween->from = 0;
    tween->to = 1;
    tween->duration = 0.3f;
    tween->SetEnabled(false);

    // Pages lie on panel 21, between the window's own 20 and the controls on 22.
    B pages = r.Child("Pages").Panel(21);
    w->grid = pages.ref();

    // The map's own controls draw above its pages, whose pictures fill the screen.
    B top = r.Child("Top").Pos(0, 320).Panel(22);
    w->moneyLabel = LabelOf(top.Child("Money").Pos(-200, 0).Label("0", 22).Outline());
    w->goldLabel = LabelOf(top.Child("Gold").Pos(0, 0).Label("0", 22).Outline());
    w->farFightLabel = LabelOf(top.Child("FarFightGold").Pos(200, 0).Label("0", 22).Outline());
    w->numLabel = LabelOf(r.Child("Num").Pos(-420, -320).Panel(22).Label("", 22).Size(400, 30).Outline());
    // Hangs from the root and not from Top, so it needs a panel 22 of its own to stay above the
    // pages. The same goes for the other buttons and the runs label.
    w->buttonLeft = TextButton(r, "ButtonLeft", -590, 0, "<", Press<&W::ButtonLeft>(w), 60).Panel(22).ref();
    w->buttonRight = TextButton(r, "ButtonRight", 590, 0, ">", Press<&W::ButtonRight>(w), 60).Panel(22).ref();
    TextButton(r, "ButtonExit", 580, 320, "X", Press<&W::ButtonExit>(w), 60).Panel(22);
    TextButton(r, "ButtonHelp", 480, 320, "?", Press<&W::ButtonHelp>(w), 60).Panel(22);
    TextButton(r, "ButtonShop", 380, -320, "Shop", Press<&W::ButtonShop>(w), 120).Panel(22);
    TextButton(r, "ButtonSweep", 520, -320, "Sweep", Press<&W::ButtonSweep>(w), 120).Panel(22);
    // Built hidden, unlike the buttons before it; the stored reference is what lets the window
    // show it.
    w->autoFightBtn =
        TextButton(r, "AutoFight", 240, -320, "Auto", Press<&W::AutoFightClick>(w), 120).Panel(22).Active(false).ref();
    BuildInfo(r, *w);
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

// The trial window is registered before the guard, because it has its own: a return for an
// existing expedition template must not skip it.
void RegisterExpeditionTemplates() {
    DailyTrialPanel::RegisterTemplate();
    if (eng::Templates::Has(GameUIFarFight::TemplateName)) return;
    eng::Templates::Register(GameUIFarFight::TemplateName, &GameUIFarFight::Build);
    eng::Templates::Register("FarFightPage", [](eng::GameObject& object) {
        B r(&object);
        r.Child("Texture").Texture(1280, 720);
        // With the origin in the middle of a 1280 by 720 page, this is the top left corner, so
        // positions inside the grid count from there.
        r.Child("Grid").Pos(-640, 360);
        B clouds = r.Child("Yun");
        for (int c = 0; c < GameUIFarFight::PageStages; ++c) {
            // Clouds stand 320 apart from -480 on: cloud 0 at -480, cloud 1 at -160. At 300 wide
            // they leave gaps of 20. The name is the stage's place on the page.
            B cloud = clouds.Child(std::to_string(c)).Pos(-480.0f + 320.0f * static_cast<float>(c), 0);
            cloud.Sprite("yun").Size(300, 600).Color(eng::Color{0.85f, 0.88f, 0.95f, 1});
            // The cloud over a stage fades away when that stage becomes current.
            auto* fade = cloud.Add<eng::ui::TweenAlpha>();
            fade->from = 1;
            fade->to = 0;
            fade->duration = 1.0f;
            // Disabled so that the cloud stays opaque until its stage's turn comes; left enabled,
            // the fade would play by itself.
            fade->SetEnabled(false);
        }
    });
    eng::Templates::Register("FarFightOne", [](eng::GameObject& object) {
        B r(&object);
        r.Widget(120, 120).Button();
        r.Child("Sprite").Sprite("");
        // No size is fixed here, because the same object serves as stage marker and as box. The
        // arrow below starts hidden.
        r.Child("Array").Pos(0, 80).Sprite("arrow").Size(40, 40).Active(false);
    });
}

} // namespace Devozaz
