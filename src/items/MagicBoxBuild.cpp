// The magic box's layout: the background, the box with its model and four effects, the six reward
// icons' parent, the heroes on show, and the bottom panel with the price, the holdings and the
// draw, OK and again buttons.
#include "src/items/MagicBox.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/items/IconItem.h"
#include "src/items/WindowParts.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;
using itemui::Button;
using itemui::Text;

// Creates the child nodes that MagicEffect::Init later looks up under Effect, and stores the
// Effect and ItemList refs in the window.
void BuildBox(Node r, MagicBox& w) {
    // The slots and the centre are local to the box, whose left edge stands left of the screen centre.
    Node box = r.Child("Box");
    box.Pos(-420, 130);
    Node effect = box.Child("Effect");
    // The same x and y as MagicBoxManager::center, so the model stands at the point the slot table
    // treats as the middle of the box. Move one and the other has to follow.
    effect.Pos(207.2f, -40.8f);
    w.effect = effect.ref();
    Node model = effect.Child(MagicBoxIni::BOX_MODEL);
    model.Sprite("main_mofang").Size(200, 200).Depth(3);
    // MagicEffect::Play and Stop fetch this Animator from the model; without it they would only
    // switch the object off and on.
    model.Add<eng::Animator>();
    // MagicEffect::Init finds these children by exactly these names, and a renamed one would leave
    // its ref empty and that state without an effect.
    const char* effects[4] = {"Effect_ui_mofang01", "Effect_ui_mofang02", "Effect_ui_mofang03", "Effect_ui_mofang04"};
    const float sizes[4] = {260, 300, 340, 380};
    // The first effect, the idle one, starts active and the other three hidden, which matches the
    // one-at-a-time rule MagicEffect keeps afterwards.
    for (int32_t i = 0; i < 4; ++i)
        effect.Child(effects[i]).Sprite(i == 3 ? "jiesuan_guang" : "glow").Size(static_cast<int>(sizes[i]), static_cast<int>(sizes[i])).Depth(1).Active(i == 0);
    // Left at the box's own origin, so positions local to this list are also positions local to
    // the box.
    Node list = box.Child("ItemList");
    list.Widget(1, 1, 10);
    w.ItemList = list.ref();
}

void BuildHeroes(Node r, MagicBox& w) {
    Node heroes = r.Child("Heroes");
    heroes.Pos(340, 120);
    heroes.Child("Caption").Pos(80, 130).Label("On show", 22).Outline().Size(200, 30);
    // Three columns and two rows, filled left to right: slot 4 has column 1 and row 1, so it lands
    // at (110, -110).
    for (int32_t i = 0; i < MagicBoxIni::MAX_ITEM_COUNT; ++i) {
        Node h = heroes.Child("Hero" + std::to_string(i));
        h.Pos(110.0f * static_cast<float>(i % 3), -110.0f * static_cast<float>(i / 3)).Sprite("").Size(96, 96).Depth(4);
        // After this, all six slots share one name and can no longer be found as Hero0 to Hero5;
        // IconList is what tells them apart.
        h.go()->SetName("none");
        h.Child("quality").Sprite("").Size(100, 100).Depth(5);
        // The callback keeps a ref to the slot and looks the window up at the moment of the tap,
        // so a tap with no window instance does nothing.
        h.Button(eng::ui::Callback([go = h.ref()] {
            if (MagicBox* box = MagicBox::instance()) box->ShowHeroInfo(go.Get());
        }));
        // Pushed in slot order, so the index in IconList is the slot number used for the grid
        // position.
        w.IconList.emplace_back(h.Get<eng::ui::Sprite>());
    }
}

// Builds the holdings, the price and two sets of buttons: the draw button, visible from the start,
// and the OK and again pair, hidden at first.
void BuildBottom(Node r, MagicBox& w) {
    Node bottom = r.Child("BottomWindow");
    bottom.Pos(0, -202);
    w.BottomWindow = bottom.ref();
    bottom.Child("Back").Sprite("panel_back").Size(1100, 150);
    bottom.Child("MoneyIcon").Pos(-480, 30).Sprite("zuanshi").Size(36, 36);
    w.MoneyLabel = Text(bottom, "Money", -400, 30, 22, 120);
    bottom.Child("GoldIcon").Pos(-480, -30).Sprite("res_Gold").Size(36, 36);
    w.GoldLabel = Text(bottom, "Gold", -400, -30, 22, 120);
    bottom.Child("UseIcon").Pos(-60, 45).Sprite("zuanshi").Size(32, 32);
    w.UseMoneyLabel = Text(bottom, "UseMoney", 10, 45, 22, 120);
    w.ChoujiangBtn = Button(bottom, "ButtonDraw", 0, -20, 200, "Draw", eng::ui::Callback(&w, &MagicBox::StartMake)).ref();
    // OK and Again share one parent, so switching that single object shows or hides both. Again
    // runs the same StartMake as the draw button.
    Node again = bottom.Child("AgainBtns");
    again.Active(false);
    w.AgainBtns = again.ref();
    Button(again, "ButtonOk", -120, -20, 200, "OK", eng::ui::Callback(&w, &MagicBox::OnOkHandle));
    Button(again, "ButtonAgain", 120, -20, 200, "Again", eng::ui::Callback(&w, &MagicBox::OnAgainHandle));
}

} // namespace

void MagicBox::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(25).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    // The component has to exist before the parts are built, because the helpers below write their
    // refs into it and bind their buttons to its methods.
    auto* w = r.Add<MagicBox>();
    Node tex = r.Child("Texture");
    tex.Texture(1280, 720);
    w->texture = eng::Ref<eng::ui::Texture>(tex.Get<eng::ui::Texture>());
    r.Child("Title").Pos(0, 320).Label("Magic box", 28).Outline().Size(400, 36);
    BuildBox(r, *w);
    BuildHeroes(r, *w);
    BuildBottom(r, *w);
    w->closeBtn = Button(r, "ButtonClose", 590, 320, 64, "X", eng::ui::Callback(w, &MagicBox::ButtonClose)).ref();
    Button(r, "ButtonHelp", -590, 320, 64, "?", eng::ui::Callback(w, &MagicBox::ShowHelp));
    root.SetActive(true);
}

// Registers the glow, the reward icon and the window itself. Each is guarded by its own Has check,
// so calling this again registers nothing twice.
void MagicBox::RegisterTemplate() {
    if (!eng::Templates::Has(GlowTemplate))
        eng::Templates::Register(GlowTemplate, [](eng::GameObject& o) { Node(&o).Sprite("glow").Size(130, 130).Depth(11); });
    if (!eng::Templates::Has("MagicBoxIcon"))
        eng::Templates::Register("MagicBoxIcon", [](eng::GameObject& o) {
            Node n(&o);
            n.Widget(100, 100, 12);
            n.Child("Quality").Sprite("").Size(100, 100).Depth(13);
            n.Child("Icon").Sprite("").Size(84, 84).Depth(12);
            n.Child("Count").Pos(20, -34).Label("", 18).Outline().Depth(14).Size(90, 24);
            n.Child("Sui").Pos(34, 34).Sprite("sui").Size(30, 30).Depth(14).Active(false);
            auto* icon = n.Add<IconItem>();
            // The lookups are used without a null test, so the four children must be created
            // above, under these very names, before this point.
            icon->quitly = eng::Ref<eng::ui::Sprite>(o.FindChild("Quality")->GetComponent<eng::ui::Sprite>());
            icon->Icon = eng::Ref<eng::ui::Sprite>(o.FindChild("Icon")->GetComponent<eng::ui::Sprite>());
            icon->Count = eng::Ref<eng::ui::Label>(o.FindChild("Count")->GetComponent<eng::ui::Label>());
            icon->Sui = o.FindChild("Sui")->Self();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MagicBox::Build);
}

} // namespace Devozaz
