// The rune altar's layout: the background, the resource labels, five altars with their heads,
// prices, locks and effects, three lamps, the temporary bag's ten cells, the flying item, the
// rune-bag and shop buttons, and the summon, lighting, pick-up and decompose buttons.
#include "src/items/GameUIRunes.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using Node = eng::ui::Node;

// Makes an empty outlined label and hands back a reference, so the window can fill in the text
// later. The height follows the font size: size 20 gives 28.
eng::Ref<eng::ui::Label> Text(Node parent, const std::string& name, float x, float y, int size = 20, int width = 140) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Outline().Size(width, size + 8).Depth(8);
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

// The caption is a child named "Label", a name BuildSides relies on to find the auto button's text
// again.
Node Button(Node parent, const std::string& name, float x, float y, int width, const std::string& text, eng::ui::Callback click) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Depth(6).Button(std::move(click));
    b.Child("Label").Label(text, 20).Outline().Depth(7);
    return b;
}

// Built hidden, to be switched on through the returned reference. Depth 4 puts it above an altar's
// frame at 3 and below its head at 5.
eng::Ref<eng::GameObject> Effect(Node parent, const std::string& name, const char* sprite, int size) {
    Node e = parent.Child(name);
    e.Sprite(sprite).Size(size, size).Depth(4).Active(false);
    return e.ref();
}

void BuildTop(Node r, GameUIRunes& w) {
    Node top = r.Child("Top");
    top.Pos(0, 320);
    top.Child("Title").Pos(0, 0).Label("Rune altar", 28).Outline().Size(300, 36).Depth(8);
    const char* icons[4] = {"res_Gold", "res_Crystal", "zuanshi", "runes_chip"};
    const char* names[4] = {"gold", "crystalLabel", "money", "runesChip"};
    // The three arrays run in step: entry i gives the icon, the node name and the window field
    // that receives the label.
    eng::Ref<eng::ui::Label>* labels[4] = {&w.gold, &w.crystalLabel, &w.money, &w.runesChip};
    for (int32_t i = 0; i < 4; ++i) {
        // The last two are pushed 470 further right to leave the middle free for the title: the
        // icons stand at -560, -390, 250 and 420, each with its label 80 to the right.
        const float x = -560.0f + 170.0f * static_cast<float>(i) + (i > 1 ? 470.0f : 0.0f);
        top.Child(std::string(names[i]) + "Icon").Pos(x, -40).Sprite(icons[i]).Size(32, 32).Depth(8);
        *labels[i] = Text(top, names[i], x + 80, -40, 20, 120);
    }
}

// Each pass appends exactly one entry to every altar list of the window, so index k means the same
// altar in all of them and is also the number passed to oneClick.
void BuildAltars(Node r, GameUIRunes& w) {
    Node altars = r.Child("Altars");
    altars.Pos(0, 150);
    for (int32_t k = 0; k < GameUIRunes::AltarCount; ++k) {
        // The click holds a reference that can be tested rather than a bare pointer, so it does
        // nothing once the window is gone.
        eng::Ref<GameUIRunes> self(&w);
        Node b = altars.Child(std::to_string(k));
        // Steps of 220 from -440 centre the row: the five altars stand at -440, -220, 0, 220 and
        // 440.
        b.Pos(-440.0f + 220.0f * static_cast<float>(k), 0).Sprite("jitankuang_1").Size(170, 170).Depth(3);
        b.Button(eng::ui::Callback([self, k] {
            if (self) self->oneClick(k);
        }));
        b.Get<eng::ui::Button>()->disabledSprite = "jitankuang_2";
        Node head = b.Child("Head");
        head.Pos(0, 18).Sprite("").Size(100, 100).Depth(5);
        b.Child("Lock").Pos(0, 18).Sprite("lock").Size(60, 60).Depth(7);
        // The price stands inside the altar, as its caption.
        Node icon = b.Child("PriceIcon");
        icon.Pos(-40, -62).Sprite("").Size(28, 28).Depth(8);
        w.callButton.emplace_back(b.Get<eng::ui::Button>());
        w.callHeadSprite.emplace_back(head.Get<eng::ui::Sprite>());
        w.callPriceSprite.emplace_back(icon.Get<eng::ui::Sprite>());
        w.price.push_back(Text(b, "Price", 25, -62, 20, 90));
        w.effectShow.push_back(Effect(b, "EffectShow", "glow", 190));
        w.effectClick.push_back(Effect(b, "EffectClick", "jiesuan_guang", 210));
        w.effectCall.push_back(Effect(b, "EffectCall", "glow", 150));
    }
    Node lamps = r.Child("Lamps");
    lamps.Pos(330, 5);
    for (int32_t i = 0; i < GameUIRunes::LampCount; ++i) {
        Node lamp = lamps.Child(std::to_string(i));
        lamp.Pos(50.0f * static_cast<float>(i), 0).Sprite("jitankuang_3").Size(44, 44).Depth(5);
        // red and effectRed grow together, so a lamp and its glow share an index.
        w.red.emplace_back(lamp.Get<eng::ui::Sprite>());
        w.effectRed.push_back(Effect(lamp, "Effect", "glow", 60));
    }
}

// Serves both as the pooled template and as the builder of the window's own flying item, so a
// change here reaches both.
void BuildShowItem(eng::GameObject& o) {
    Node show(&o);
    show.Widget(90, 90, 80);
    show.Child("Icon").Sprite("glow").Size(90, 90).Depth(80);
    show.Child("Effect_ui_shouhun05").Sprite("jiesuan_guang").Size(120, 120).Depth(81).Active(false);
}

// A copy of a bag cell that flies to the rune-bag button: its item cell makes its own parts.
void BuildFlyCell(eng::GameObject& o) {
    // Same size as a bag cell, with One_Item under the same name and offset, so setBag can find it
    // and the copy starts out exactly over the cell it replaces. Depth 75 keeps it above the
    // cells.
    Node cell(&o);
    cell.Widget(180, 150, 75);
    cell.Child("One_Item").Pos(0, 20).Add<One_Item>();
}

// Cells are named by their slot number. The names matter: the click passes one to putInBag, which
// parses it back into an index.
void BuildBag(Node r, GameUIRunes& w) {
    Node grid = r.Child("Grid");
    grid.Pos(0, -150);
    w.m_itemGrid = grid.ref();
    for (int32_t s = 0; s < GameUIRunes::runesMaxNum; ++s) {
        Node cell = grid.Child(std::to_string(s));
        // Two rows of five: slot 7 is column 2 of the lower row, at x 0 and y -120. A cell starts
        // hidden because its slot has no item yet.
        cell.Pos(-400.0f + 200.0f * static_cast<float>(s % 5), s < 5 ? 40.0f : -120.0f).Widget(180, 150, 5).Active(false);
        eng::Ref<GameUIRunes> self(&w);
        const std::string id = std::to_string(s);
        // id is captured by copy, since the loop's variable is gone by the time of the click.
        cell.Touchable().Button(eng::ui::Callback([self, id] {
            if (self) self->putInBag(id);
        }));
        Node item = cell.Child("One_Item");
        item.Pos(0, 20).Add<One_Item>();
        // DecomposeAllAction looks this glow up by name and switches it on when the slot's item is
        // decomposed.
        cell.Child("Decompose").Pos(0, 20).Sprite("jiesuan_guang").Size(140, 140).Depth(70).Active(false);
    }
    // The flying item and the picked-up cell's copy are pooled by their template names.
    Node show = r.Child(GameUIRunes::ShowItemTemplate);
    BuildShowItem(*show.go());
    show.Active(false);
    w.ShowItem = show.ref();
}

void BuildSides(Node r, GameUIRunes& w) {
    Node left = r.Child("Left");
    Node bag = Button(left, "RunesBag", -560, -110, 120, "Rune bag", eng::ui::Callback(&w, &GameUIRunes::RunesBag));
    // setBag uses this button as the end of the flight, and returns without any flight or message
    // when it is not set.
    w.runesBag = bag.ref();
    Node dot = bag.Child("Red");
    dot.Pos(50, 22).Sprite("red").Size(24, 24).Depth(9).Active(false);
    w.runesBagRed = dot.ref();
    Button(left, "RunesShop", -560, -190, 120, "Rune shop", eng::ui::Callback(&w, &GameUIRunes::RunesShop));
    Node right = r.Child("Right");
    Node autoButton = Button(right, "AutoSummon", 560, 60, 140, "Auto", eng::ui::Callback(&w, &GameUIRunes::AutoCallClick));
    // Button returns the node alone, so the caption is fetched through its child; the window keeps
    // it to change the text later.
    w.autoLabel = eng::Ref<eng::ui::Label>(autoButton.go()->FindChild("Label")->GetComponent<eng::ui::Label>());
    Button(right, "VipCall", 560, -20, 140, "VIP light", eng::ui::Callback(&w, &GameUIRunes::VipCall));
    Button(right, "PickUpAll", 560, -110, 140, "Pick up all", eng::ui::Callback(&w, &GameUIRunes::ButtonAutoPickUp));
    Button(right, "Decompose", 560, -190, 140, "Decompose", eng::ui::Callback(&w, &GameUIRunes::AutoDecompose));
}

} // namespace

// Fills an empty root with the whole window. The window component is added ahead of the parts
// because the builders store references in it and bind their clicks to it.
void GameUIRunes::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(25).Widget(1280, 720);
    // Covers the full 1280 by 720 and takes touches, so a tap beside the buttons lands on the
    // mask.
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    auto* w = r.Add<GameUIRunes>();
    Node tex = r.Child("Texture");
    tex.Texture(1280, 720);
    auto* fade = tex.Add<eng::ui::TweenAlpha>();
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    // The fade from clear to opaque is only prepared here; it stays off until something enables
    // it.
    fade->SetEnabled(false);
    w->texture = eng::Ref<eng::ui::Texture>(tex.Get<eng::ui::Texture>());
    BuildTop(r, *w);
    BuildAltars(r, *w);
    BuildBag(r, *w);
    BuildSides(r, *w);
    Button(r, "ButtonClose", 590, 320, 64, "X", eng::ui::Callback(w, &GameUIRunes::ButtonClose));
    Button(r, "ButtonHelp", -590, 320, 64, "?", eng::ui::Callback(w, &GameUIRunes::ButtonHelp));
    // Switched on last, when the parts exist and the window's references to them are set.
    root.SetActive(true);
}

// Only ties names to builder functions; nothing is built yet. The Has tests make repeated calls
// harmless. FlyCellTemplate is the name setBag asks the pool for.
void GameUIRunes::RegisterTemplate() {
    if (!eng::Templates::Has(ShowItemTemplate)) eng::Templates::Register(ShowItemTemplate, &BuildShowItem);
    if (!eng::Templates::Has(FlyCellTemplate)) eng::Templates::Register(FlyCellTemplate, &BuildFlyCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIRunes::Build);
}

} // namespace Devozaz
