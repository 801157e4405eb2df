// The alchemy window's layout: the background, the furnace with its rotation tween, the coin
// effects, the counts and price labels, the hint, and the once, five times and exit buttons.
#include "src/items/MainAlchemy.h"

#include <string>
#include <utility>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/items/WindowParts.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

using itemui::Text;

// A button that shows the plain back sprite while it is disabled.
eng::Ref<eng::ui::Button> Button(Node parent, const std::string& name, float x, float y, int width, const std::string& text,
                                 eng::ui::Callback click) {
    // The button component is fetched from the shared helper's node so that its disabled sprite
    // can be set here; click is moved on because nothing uses it afterwards.
    auto* b = itemui::Button(parent, name, x, y, width, text, std::move(click)).Get<eng::ui::Button>();
    b->disabledSprite = "btn_back";
    return eng::Ref<eng::ui::Button>(b);
}

} // namespace

// Builds the tree from the root down and stores on the component those parts that later code has
// to reach. The captions, the icons and the exit button are not kept.
void MainAlchemy::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(25).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    // The component has to exist before the fields and button callbacks below, since they all go
    // through w.
    auto* w = r.Add<MainAlchemy>();
    Node win = r.Child("Window");
    win.Child("Back").Sprite("popup_back").Size(760, 520);
    Node tex = win.Child("Texture");
    tex.Texture(740, 500);
    w->texture = eng::Ref<eng::ui::Texture>(tex.Get<eng::ui::Texture>());
    win.Child("Title").Pos(0, 225).Label("Alchemy", 28).Outline().Size(300, 36);
    Node furnace = win.Child("luzi");
    furnace.Pos(0, 60).Sprite("main_lianjin").Size(200, 200).Depth(3);
    // Added switched off, so the furnace stands still until something enables the tween.
    furnace.Add<eng::ui::TweenRotation>()->SetEnabled(false);
    w->luzi = furnace.ref();
    Node coins = win.Child("Effect_ui_lianjin");
    coins.Pos(0, 60);
    // Both effects start inactive, and the component keeps just their parent, so a user of the
    // effects has to find them by child name.
    coins.Child("Effect_coinDrop").Sprite("glow").Size(240, 240).Depth(4).Active(false);
    coins.Child("Effect_coinDrop2").Sprite("jiesuan_guang").Size(280, 280).Depth(4).Active(false);
    w->Effect_ui_lianjin = coins.ref();
    win.Child("UseCaption").Pos(-250, -80).Label("Today", 20).Outline().Size(120, 28);
    w->UseLabel = Text(win, "UseLabel", -130, -80, 22, 200);
    win.Child("MoneyIcon").Pos(40, -80).Sprite("zuanshi").Size(34, 34);
    w->MoneyLabel = Text(win, "MoneyLabel", 110, -80, 22, 100);
    win.Child("GoldIcon").Pos(190, -80).Sprite("res_Gold").Size(34, 34);
    w->GoldLabel = Text(win, "GoldLabel", 270, -80, 22, 100);
    w->msgLabel = Text(win, "msgLabel", 0, -130, 20, 680);
    w->OneBtn = Button(win, "OneBtn", -150, -200, 200, "Once", eng::ui::Callback(w, &MainAlchemy::ButtonGetOne));
    w->MulBtn = Button(win, "MulBtn", 150, -200, 200, "Five times", eng::ui::Callback(w, &MainAlchemy::ButtonGetFive));
    Button(win, "ButtonExit", 350, 225, 64, "X", eng::ui::Callback(w, &MainAlchemy::ButtonExit));
    // Activation comes last, when the fields assigned above are filled and the buttons have their
    // callbacks.
    root.SetActive(true);
}

void MainAlchemy::RegisterTemplate() {
    // The check makes repeated calls harmless: the second finds TemplateName registered and does
    // nothing.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MainAlchemy::Build);
}

} // namespace Devozaz
