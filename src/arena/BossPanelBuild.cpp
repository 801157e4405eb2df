// The world boss's template: the name, the two hit-point bars, the portrait, rank and damage, the
// damage rows, the fight controls (cooldown and cheer groups, fight button), the end state with
// the killer's head, the cheer effect, the time left, the auto button and panel, and the buttons.
#include "src/arena/BossPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "src/arena/ArenaBuild.h"
#include "src/main/cells/RoleIconPrefab.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;
// RefreshPlayerInfo walks the grid's children rather than this number, so a change here also
// changes how many entries of the damage list show. Entries beyond the last row are not drawn.
constexpr int HurtRows = 5;
constexpr const char* Medals[3] = {"jingjichang_1ST", "jingjichang_2nd", "jingjichang_3rd"};

using arena_build::LabelAt;

using arena_build::TextButton;

// A head cell filled from key and value texts (RoleIconPrefab's children).
eng::Ref<RoleIconPrefab> Head(B cell, bool withLabel) {
    // The child names below are the keys of the key and value list given to Refresh, as in "name",
    // "icon" or "lv". Renaming a child here breaks the pairing with the lists made in
    // BossPanelWindow.cpp.
    auto* role = cell.Add<RoleIconPrefab>();
    cell.Child("quality").Sprite("").Size(80, 80);
    cell.Child("icon").Sprite("").Size(70, 70);
    cell.Child("oc").Pos(-30, 30).Sprite("").Size(24, 24);
    cell.Child("star").Pos(0, -40).Label("", 16).Size(80, 20);
    cell.Child("lv").Pos(30, -30).Label("", 16).Size(60, 20).Outline();
    cell.Child("name").Pos(110, 16).Label("", 20).Size(160, 26).Outline();
    cell.Child("power").Pos(110, -14).Label("", 18).Size(160, 24).Outline();
    // The "label" text is the damage in the rows and the caption beside the hero. The killer's
    // head is built without it, because PlayerCell makes no "label" pair.
    if (withLabel) cell.Child("label").Pos(230, 0).Label("", 20).Size(120, 26).Outline();
    return eng::Ref<RoleIconPrefab>(role);
}

// A hit-point bar: its filled foreground shows the share left.
B Bar(B parent, const char* name, float x, float y, int w, eng::Color colour) {
    // The returned node carries the ProgressBar, and the callers fetch that component from it. The
    // bar starts full: at a value of 0.25 a 520 wide foreground shows 130 of its width.
    B bar = parent.Child(name);
    bar.Pos(x, y).Sprite("bar_back").Size(w, 24);
    auto* fill = bar.Child("Foreground").Sprite("bar").Size(w, 24).Color(colour).Get<eng::ui::Sprite>();
    fill->SetType(eng::ui::SpriteType::Filled);
    fill->SetFillDirection(eng::ui::FillDirection::Horizontal);
    bar.Progress(1);
    return bar;
}

void BuildTop(B body, BossPanel& w) {
    w.bossNameLabel = LabelAt(body, "BossName", 0, 300, "", 30, 400);
    B blood = Bar(body, "Blood", 0, 260, 520, eng::Color{0.85f, 0.15f, 0.15f, 1});
    w.bloodBar = eng::Ref<eng::ui::ProgressBar>(blood.Get<eng::ui::ProgressBar>());
    w.bloodLabel = LabelAt(blood, "Label", 0, 0, "", 20, 200);
    // The percentage lies on top of the bar, so it gets a depth of its own above the bar's
    // sprites.
    w.bloodLabel->SetDepth(10);
    // Mind the names: the local blood is the first bar, kept as w.bloodBar, while the member
    // w.blood is this second one. Refresh_BossHurt sets the first and Refresh the second, both
    // from bossHp and bossMaxHp.
    w.blood = eng::Ref<eng::ui::ProgressBar>(Bar(body, "Blood2", 0, 230, 520, eng::Color{0.95f, 0.6f, 0.1f, 1}).Get<eng::ui::ProgressBar>());
    w.leftHeroIcon = Head(body.Child("LeftHeroIcon").Pos(-520, 120), true);
    body.Child("RankTitle").Pos(-480, -20).Label("Rank", 22).Size(120, 30).Outline();
    w.rankLabel = LabelAt(body, "RankLabel", -360, -20, "", 22, 140);
    body.Child("HurtTitle").Pos(-480, -60).Label("Damage", 22).Size(120, 30).Outline();
    w.hurtLabel = LabelAt(body, "HurtLabel", -360, -60, "", 22, 140);
}

// Give the grid no children other than rows. RefreshPlayerInfo pairs child i with entry i of the
// damage list, so an extra child would shift or swallow an entry.
void BuildRows(B body, BossPanel& w) {
    B grid = body.Child("Grid");
    grid.Pos(300, 150);
    for (int i = 0; i < HurtRows; ++i) {
        B row = grid.Child(std::to_string(i));
        // Rows go downward in steps of 80, so row 4 sits at -320 below the grid's origin.
        row.Pos(0, -80.0f * static_cast<float>(i));
        // The head and the place mark start hidden, and RefreshPlayerInfo shows them per row by
        // the names "RoleIconPrefab" and "sh".
        Head(row.Child("RoleIconPrefab"), true).Get()->gameObject()->SetActive(false);
        // The place mark of the first three.
        row.Child("sh").Pos(-60, 0).Sprite(i < 3 ? Medals[i] : "").Size(40, 40).Active(false);
    }
    w.grid = grid.ref();
}

void BuildDown(B body, BossPanel& w) {
    B down = body.Child("Down");
    down.Pos(0, -240);
    B cdGroup = down.Child("CD");
    cdGroup.Pos(-110, 0);
    // RefreshCD reaches the cooldown group as the parent of this label, and the cheer group as the
    // parent of powerLabel. Both labels must therefore stay direct children of their groups.
    w.cdLabel = LabelAt(cdGroup, "CDLabel", 0, 30, "", 22, 120);
    w.cdCostLabel = LabelAt(cdGroup, "CDCost", 0, 0, "", 20, 120);
    BossPanel* self = &w;
    TextButton(cdGroup, "ButtonResetCD", 0, -40, "Reset", [self] { self->ResetCD(); }, 120);
    B power = down.Child("Power");
    // This is the place beside the cooldown group and must agree with PowerBesideCd. RefreshCD
    // moves the group to 0 when the cooldown group is hidden and back to 110 when it returns.
    power.Pos(110, 0);
    w.powerLabel = LabelAt(power, "PowerLabel", 0, 30, "", 22, 120);
    w.powerCostLabel = LabelAt(power, "PowerCost", 0, 0, "", 20, 120);
    TextButton(power, "ButtonAddPower", 0, -40, "Cheer", [self] { self->AddPower(); }, 120);
    TextButton(down, "ButtonPlay", 320, -20, "Fight", [self] { self->Play(); }, 160);
    w.Down = down.ref();
    B down2 = body.Child("Down2");
    // Down2 takes the same place as Down. Refresh_BossHurt shows Down while the boss has hit
    // points and Down2 once it has none.
    down2.Pos(0, -240).Active(false);
    down2.Child("Title").Pos(0, 60).Label("Killed by", 24).Size(200, 30).Outline();
    w.killerHead = Head(down2.Child("End").Child("Head"), false);
    w.Down2 = down2.ref();
    B effect = body.Child("Effect");
    effect.Pos(110, -160).Active(false);
    // RefreshPower finds these four by the names "0" to "3": the first is switched off and on at
    // each refresh, the others depend on the number of cheers.
    for (int i = 0; i < 4; ++i) effect.Child(std::to_string(i)).Pos(20.0f * static_cast<float>(i), 0).Sprite("star").Size(18, 18);
    w.powerEffect = effect.ref();
}

void BuildButtons(B body, BossPanel& w) {
    BossPanel* self = &w;
    w.timeLabel = LabelAt(body, "TimeLabel", 360, 300, "", 22, 160);
    w.buttonAuto = TextButton(body, "ButtonAuto", 480, -320, "Auto", [self] { self->BeginAuto(); }, 140).ref();
    B autoPanel = body.Child("AutoPanel");
    autoPanel.Pos(480, -250).Sprite("box_back").Size(200, 80).Active(false);
    autoPanel.Child("Label").Pos(0, 20).Label("Auto fighting", 20).Size(180, 26).Outline();
    // EndAuto is static, so this button needs no pointer to the window, unlike the others.
    TextButton(autoPanel, "ButtonEndAuto", 0, -16, "Stop", [] { BossPanel::EndAuto(); }, 120);
    w.autoPanel = autoPanel.ref();
    TextButton(body, "ButtonBack", 590, 320, "X", [self] { self->Back(); }, 60);
    TextButton(body, "ButtonAbout", 520, 320, "?", [self] { self->OpenAbout(); }, 60);
    // Above the chat window's corner: the panel puts the chat on top.
    TextButton(body, "ButtonHero", -560, -220, "Heroes", [self] { self->OpenHero(); }, 120);
    TextButton(body, "ButtonEquip", -430, -220, "Workshop", [self] { self->OpenEquip(); }, 120);
    TextButton(body, "ButtonPet", -300, -220, "Pets", [self] { self->OpenPet(); }, 120);
}

} // namespace

// The object stays inactive while the tree is built, so that Awake comes after the widget
// references are filled in.
void BossPanel::Build(eng::GameObject& object) {
    object.SetActive(false);
    B r(&object);
    r.Panel(22).Widget(1280, 720).Touchable();
    auto* w = r.Add<BossPanel>();
    B body = r.Child("Window");
    BuildTop(body, *w);
    BuildRows(body, *w);
    BuildDown(body, *w);
    BuildButtons(body, *w);
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

// A repeated call leaves the first registration in place.
void BossPanel::RegisterTemplate() {
    if (eng::Templates::Has(TemplateName)) return;
    eng::Templates::Register(TemplateName, &BossPanel::Build);
}

} // namespace Devozaz
