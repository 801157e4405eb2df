// The stage popup's template: the info panel under "Root" (title, cost, attempts, rewards, the
// difficulty toggles with their locks, stars, drops, the elite view, the sweep and reset controls)
// and the developer's stage list under "List".
#include "src/campaign/GameUIPassInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
using W = GameUIPassInfo;

eng::Ref<eng::ui::Label> LabelOf(const B& n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); }

// The sprite, size and callback go on the button before the chain moves to its "Label" child. It
// returns b, not the end of the chain, so a caller's ref() or Active() acts on the whole button.
B TextButton(B parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb, int w = 150) {
    B b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 56).Button(std::move(cb)).Child("Label").Label(text).Outline();
    return b;
}

// A caption and its value label.
eng::Ref<eng::ui::Label> Field(B parent, const char* name, float x, float y, const char* caption) {
    // The caption is fixed text 60 to the left; only the empty label 50 to the right is returned,
    // for the window to fill in later.
    B f = parent.Child(name).Pos(x, y);
    f.Child("Caption").Pos(-60, 0).Label(caption, 20).Outline();
    return LabelOf(f.Child("Label").Pos(50, 0).Label("", 20).Outline());
}

eng::Ref<One_Item> Cell(B parent, const std::string& name, float x, float y) {
    B c = parent.Child(name).Pos(x, y);
    return eng::Ref<One_Item>(c.Add<One_Item>());
}

} // namespace

void GameUIPassInfo::Build(eng::GameObject& object) {
    B r(&object);
    r.Panel(25).Widget(1280, 720).Touchable();
    // Switched off before the component is added, so that Awake waits for the activation at the
    // end, when the widget references are in place.
    object.SetActive(false);
    auto* w = r.Add<GameUIPassInfo>();
    w->list = r.Child("List").Grid(200, 60, 5).Active(false).ref();

    B root = r.Child("Root");
    w->root = root.ref();
    root.Child("Back").Sprite("popup_back").Size(860, 560);
    w->title = LabelOf(root.Child("Title").Pos(0, 240).Label("", 28).Size(600, 40).Outline());
    TextButton(root, "ButtonClose", 390, 240, "X", eng::ui::Callback([] { GameUIPassInfo::ButtonClose(); }), 60);
    w->avataPostion = root.Child("Avata").Pos(-260, 40).ref();
    w->tiLi = Field(root, "TiLi", 120, 170, "Stamina");
    w->inNum = Field(root, "InNum", 320, 170, "Runs");
    w->mainHeroExp = Field(root, "MainHeroExp", 120, 120, "Team exp");
    w->heroExp = Field(root, "HeroExp", 320, 120, "Hero exp");

    B pt = root.Child("RootPT");
    w->rootPT = pt.ref();
    // Names, handlers and tabs go together by index: the order here must match the order of
    // toggles and of diffToggleList.
    constexpr const char* toggleNames[3] = {"Normal", "Hard", "Hell"};
    void (*toggles[3])() = {&W::ButtonToggle0, &W::ButtonToggle1, &W::ButtonToggle2};
    B diff = pt.Child("Difficulty").Pos(0, 60);
    for (int i = 0; i < 3; ++i) {
        // The tabs stand at -20, 120 and 260.
        B t = diff.Child(std::to_string(i)).Pos(-20.0f + 140.0f * static_cast<float>(i), 0);
        t.Sprite("tab").Size(130, 44).Button(eng::ui::Callback(toggles[i]));
        t.Child("Label").Label(toggleNames[i], 20).Outline();
        t.Child("Focus").Sprite("tab_focus").Size(130, 6).Pos(0, -24).Active(false);
        w->diffToggleList[static_cast<size_t>(i)] = t.ref();
    }
    // The locks go by the difficulty before the one they cover: this one, at 175, sits on the
    // "Hard" tab centred at 120, and HardLock, at 315, sits on "Hell" at 260.
    w->normalLock = diff.Child("NormalLock").Pos(175, 16).Sprite("lock").Size(24, 24).ref();
    w->hardLock = diff.Child("HardLock").Pos(315, 16).Sprite("lock").Size(24, 24).ref();
    B stars = pt.Child("Star").Pos(-260, -120);
    // Six stars from -75 to 75 in steps of 30, centred on their parent and all dark at first.
    for (int i = 0; i < 6; ++i)
        w->star[static_cast<size_t>(i)] = eng::Ref<eng::ui::Sprite>(
            stars.Child(std::to_string(i)).Pos(-75.0f + 30.0f * static_cast<float>(i), 0).Sprite(StarDark).Size(26, 26).Get<eng::ui::Sprite>());
    B drops = pt.Child("Drop").Pos(60, -30);
    drops.Child("Caption").Pos(-120, 0).Label("Drops", 20).Outline();
    for (int i = 0; i < 3; ++i) w->drop.push_back(Cell(drops, std::to_string(i), -20.0f + 140.0f * static_cast<float>(i), 0));

    // Starts hidden, while RootPT starts visible; the two views share the area under the title.
    B jy = root.Child("RootJY").Active(false);
    w->rootJY = jy.ref();
    w->dropHero = Cell(jy, "DropHero", 0, 40);
    // The cells follow the hero's at 140, 280 and 420 on the same line.
    for (int i = 0; i < 3; ++i) w->jyDrop.push_back(Cell(jy, "Drop" + std::to_string(i), 140.0f * static_cast<float>(i) + 140, 40));
    w->finghtLabel = LabelOf(jy.Child("Fight").Pos(100, -40).Label("", 20).Outline());

    B saodang = root.Child("Saodang").Pos(0, -200);
    w->saodang = saodang.ref();
    w->quickPass = TextButton(saodang, "ButtonQuickPass", -120, 0, "Sweep", eng::ui::Callback(&W::ButtonQuickFight)).ref();
    w->quickPassTen = TextButton(saodang, "ButtonQuickPassTen", 50, 0, "Sweep x10", eng::ui::Callback(&W::ButtonQuickFightTen), 160).ref();
    w->quickPassItem = Field(saodang, "Item", -300, 0, "Tickets");
    // Hangs on the root, not on the sweep group, so it can be shown while that group is hidden. It
    // starts hidden because it lies over the sweep button: it spans -185 to -15, the sweep button
    // -195 to -45.
    w->resetCountButton = TextButton(root, "ResetCountButton", -100, -200, "Reset runs", eng::ui::Callback(&W::ButtonAdd), 170).Active(false).ref();
    TextButton(root, "ButtonEnter", 290, -200, "Fight", eng::ui::Callback(&W::ButtonEnter));
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

} // namespace Devozaz
