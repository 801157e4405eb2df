// The campaign window's template: the strips of normal and elite pages, the top bar with the
// title and counters, the arrows, the star progress and chests of the normal view, the view
// buttons, the auto-fight and collect-all buttons, the lock overlay and the click blocker.
#include "src/campaign/GameUIChoosePass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/campaign/GameUIPassField.h"
#include "src/campaign/GameUIPassInfo.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/campaign/map/One_Chapter.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
using W = GameUIChoosePass;

// Keeps a reference to the node's label so that the window can change its text later, as
// RefreshRes and RefreshTitle do.
eng::Ref<eng::ui::Label> LabelOf(const B& n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); }
eng::Ref<eng::ui::Sprite> SpriteOf(const B& n) { return eng::Ref<eng::ui::Sprite>(n.Get<eng::ui::Sprite>()); }

// Returns the button's own node and not its "Label" child, where the chain ends, so that callers
// hide, move or extend the whole button. The height is fixed at 56 and only the width can be
// chosen.
B TextButton(B parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb, int w = 150) {
    B b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 56).Button(std::move(cb)).Child("Label").Label(text).Outline();
    return b;
}

} // namespace

// Builds the node tree and fills the window's fields with references into it. Which nodes start
// hidden matters: the window reads some of them back as its state, and the hidden "ButtonPT" means
// that the normal view is showing.
void GameUIChoosePass::Build(eng::GameObject& root) {
    B r(&root);
    r.Panel(20).Widget(1280, 720).Touchable();
    // The root is inactive before the component is added, so Awake waits for the activation at the
    // end of Build, when the fields are filled.
    root.SetActive(false);
    auto* w = r.Add<GameUIChoosePass>();
    r.Child("Back").Sprite("panel_back").Size(1280, 720);
    B pages = r.Child("Pages");
    w->chapterGrid = pages.Child("ChapterGrid").ref();
    w->heroChapterGrid = pages.Child("HeroChapterGrid").Active(false).ref();

    B top = r.Child("Top").Pos(0, 320);
    top.Child("Back").Sprite("title_back").Size(1280, 80);
    w->title = LabelOf(top.Child("Title").Label("", 28).Size(600, 40).Outline());
    B phy = top.Child("Phy").Pos(-400, 0);
    phy.Child("Icon").Pos(-70, 0).Sprite("icon_tili").Size(36, 36);
    w->phyLabel = LabelOf(phy.Child("Label").Label("", 22).Outline());
    B star = top.Child("Star").Pos(360, 0);
    star.Child("Icon").Pos(-70, 0).Sprite("xingxing").Size(36, 36);
    w->starLabel = LabelOf(star.Child("Label").Label("", 22).Outline());
    // ButtonBack is static and takes no window, so it is wrapped in a lambda, while the other
    // buttons are bound to w.
    TextButton(top, "ButtonBack", 580, 0, "X", eng::ui::Callback([] { GameUIChoosePass::ButtonBack(); }), 70);

    w->buttonLeft = r.Child("ButtonLeft").Pos(-590, 0).Sprite("arrow_left").Size(60, 100).Button(eng::ui::Callback(w, &W::ButtonLeft)).ref();
    // The red dot is a child of its arrow, so it disappears with the arrow when there is no page
    // on that side.
    w->leftArrayRed = B(w->buttonLeft.Get()).Child("Red").Pos(22, 40).Sprite("red_dot").Size(20, 20).Color(eng::Color::Red()).Active(false).ref();
    w->buttonRight = r.Child("ButtonRight").Pos(590, 0).Sprite("arrow_right").Size(60, 100).Button(eng::ui::Callback(w, &W::ButtonRight)).ref();
    w->rightArrayRed = B(w->buttonRight.Get()).Child("Red").Pos(22, 40).Sprite("red_dot").Size(20, 20).Color(eng::Color::Red()).Active(false).ref();

    // The normal view's chapter progress and chests.
    B pt = r.Child("RootPT").Pos(0, -300);
    w->rootPT = pt.ref();
    B bar = pt.Child("Slider").Pos(-200, 0).Sprite("bar_back").Size(400, 24);
    B fill = bar.Child("Fill").Sprite("bar_fill").Size(400, 24);
    // The filled type lets RefreshBox crop the bar with SetFillAmount from 0 to 1 instead of
    // resizing it.
    if (auto* s = fill.Get<eng::ui::Sprite>()) s->SetType(eng::ui::SpriteType::Filled);
    w->passSliderSprite = SpriteOf(fill);
    w->passSlider = LabelOf(bar.Child("Label").Label("0%", 18).Size(120, 30).Outline());
    // The three arrays share one order, which is also the chest number used by RefreshBox, Taken
    // and ClaimAt: 0 goes with isTongFinish, 1 with isYinFinish and 2 with isJinFinish. Reorder
    // them only together.
    constexpr const char* chestNames[3] = {"Tong", "Yin", "Jin"};
    constexpr const char* chestSprites[3] = {"baoxiang1", "baoxiang3", "baoxiang5"};
    void (W::*chests[3])() = {&W::ButtonTong, &W::ButtonYin, &W::ButtonJin};
    for (int i = 0; i < 3; ++i) {
        // The chests stand at x = 60, 155 and 250, to the right of the progress bar.
        B b = pt.Child(std::string("Button") + chestNames[i]).Pos(60.0f + 95.0f * static_cast<float>(i), 10);
        b.Widget(70, 70).Button(eng::ui::Callback(w, chests[i]));
        B icon = b.Child("Icon").Sprite(chestSprites[i]).Size(64, 64);
        // The glow must stay the icon's first child, because RefreshBox switches it through
        // GetChild(0).
        icon.Child("Glow").Sprite("glow").Size(80, 80).Active(false);
        w->boxSprite[static_cast<size_t>(i)] = SpriteOf(icon);
        w->boxButton[static_cast<size_t>(i)] = b.ref();
    }
    // Both view buttons stand on the same spot, and SetJYButton shows at most one of them. The
    // active flag of rootButtonPT is also the window's record of the view: active means elite, so
    // it has to start inactive.
    w->rootButtonJY = TextButton(r, "ButtonJY", 520, -300, "Elite", eng::ui::Callback(w, &W::ButtonJY), 140).ref();
    w->rootButtonPT = TextButton(r, "ButtonPT", 520, -300, "Normal", eng::ui::Callback(w, &W::ButtonPT), 140).Active(false).ref();
    // The auto-fight button sits under a parent of its own, and that parent is what InitLock hides
    // and shows.
    B autoParent = r.Child("AutoFight").Pos(360, -300);
    w->autoFightBtnParent = autoParent.ref();
    w->autoFightBtn = TextButton(autoParent, "Button", 0, 0, "Auto", eng::ui::Callback(w, &W::AutoFightClick), 140).ref();
    w->buttonAutoGetAll = TextButton(r, "ButtonAutoGetAll", -520, -300, "Collect all", eng::ui::Callback(w, &W::ButtonAutoGetField), 170).Active(false).ref();

    // The lock overlay of a locked chapter; the window moves it onto the page it covers.
    B lock = r.Child("LockEffect").Active(false);
    // InitLock and StartLock find the overlay's children by name or path, such as "01",
    // "DownLabel" and "Title/StarLabel". A renamed child is skipped without an error, since
    // ShowChild ignores a path that it can't find.
    w->lockEffect = lock.ref();
    lock.Child("Texture").Sprite("lock_back").Size(600, 300);
    lock.Child("01").Sprite("lock_effect1").Size(200, 200).Active(false);
    lock.Child("02").Sprite("lock_effect2").Size(200, 200).Active(false);
    B open = TextButton(lock, "ButtonOpenLock", 0, 0, "Unlock", eng::ui::Callback(w, &W::ButtonOpenLock), 160);
    // InitLock switches this collider on and off with the player's star count. Its 160 x 56
    // matches the size that TextButton gives the button.
    open.Add<eng::BoxCollider>()->size = {160, 56, 1};
    lock.Child("DownLabel").Pos(0, -60).Label("Unlock the chapter with stars", 20).Outline();
    B lockTitle = lock.Child("Title").Pos(0, 80);
    lockTitle.Child("StarLabel").Pos(0, 30).Label("", 24).Outline();
    lockTitle.Child("Label").Label("", 20).Outline();
    // StartLock shows this full-screen touch area while the unlock animation plays, and InitLock
    // hides it again.
    w->dontClick = r.Child("DontClick").Widget(1280, 720).Touchable().Active(false).ref();
    // Awake (the instance and its registration), then hidden until opened.
    root.SetActive(true);
    root.SetActive(false);
}

// Windows and pages are made by template name, so this has to run before the first Instantiate.
// InitBase, for example, creates its pages through One_Chapter::TemplateName and stops making them
// when it gets nothing back.
void RegisterCampaignTemplates() {
    eng::Templates::Register(One_Chapter::TemplateName, &One_Chapter::Build);
    eng::Templates::Register(GameUIChoosePass::TemplateName, &GameUIChoosePass::Build);
    eng::Templates::Register(GameUIPassInfo::PanelName, &GameUIPassInfo::Build);
    eng::Templates::Register(GameUIQuickFight::TemplateName, &GameUIQuickFight::Build);
    eng::Templates::Register(GameUIPassField::TemplateName, &GameUIPassField::Build);
}

} // namespace Devozaz
