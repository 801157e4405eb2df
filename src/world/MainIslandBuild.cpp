// The templates of the main-island battle view with its two sub-panels and the team cell, and
// the battle stage.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/world/GameUIGuildMainIsland.h"
#include "src/world/One_IslandPeople.h"
#include "src/world/SeaBuild.h"

namespace Devozaz {

using namespace seabuild;

namespace {

// The labels and the Dead group get no stored references here, so their child names are the only
// handle this builder leaves on them. Renaming a child means changing whatever looks it up.
void BuildTeamCell(eng::GameObject& o) {
    Node r(&o);
    r.Sprite("cell_back").Size(740, 130);
    LabelAt(r, "TeamNum", -295, 40, 20, 110);
    LabelAt(r, "Fight", -295, 0, 20, 110);
    // Six heads at a smaller size, their names clear of each other.
    Node heads = r.Child("Grid");
    // Places are 80 apart, so the six heads span 400 units between the first and last centres. The
    // 0.8 scale on each place also shrinks the star under it.
    heads.Pos(-185, 0).Grid(80, 100);
    for (int k = 0; k < 6; ++k) {
        Node place = heads.Child(std::to_string(k));
        place.Scale(0.8f);
        place.Add<One_Head>();
        place.Child("Star").Pos(0, -40).Add<One_Star>();
    }
    LabelAt(r, "Wait", 305, 0, 20, 120)->SetText("Waiting");
    Node dead = r.Child("Dead");
    // The revive group sits on the same spot as the "Waiting" label. It starts inactive so that
    // the two do not overlap in a new cell.
    dead.Pos(305, 0).Active(false);
    eng::GameObject* cell = &o;
    // A template builder receives only its own object, so the owning panel is looked up at click
    // time by walking up from the cell. The callback keeps a Ref, and a click does nothing when
    // the Ref is empty or no panel is found above the cell.
    dead.Sprite("btn").Size(120, 52).Button(eng::ui::Callback([at = eng::Ref<eng::GameObject>(cell)] {
        auto* panel = at ? at->GetComponentInParent<GameUIGuildMainIslandMyTeam>() : nullptr;
        if (panel) panel->ButtonLife(at.Get());
    }));
    LabelAt(dead, "Caption", 0, 12, 18, 110)->SetText("Revive");
    Node res = dead.Child("Res");
    res.Sprite("icon_money").Size(22, 22).Pos(-24, -12);
    LabelAt(res, "Label", 40, 0, 16, 60);
}

void BuildMyTeam(Node parent, GameUIGuildMainIsland* w) {
    Node r = parent.Child("MyTeam");
    r.Panel(40).Sprite("popup_back").Size(800, 560).Touchable();
    auto* panel = r.Add<GameUIGuildMainIslandMyTeam>();
    // The main view reaches the sub-panel through this reference, which is why the view's
    // component must exist before this function runs.
    w->islandMyTeam = eng::Ref<GameUIGuildMainIslandMyTeam>(panel);
    Node grid = ListAt(r, "Scroll", 0, -20, 740, 440, 41, 140, panel->scroll);
    panel->grid = eng::Ref<eng::ui::Grid>(grid.Get<eng::ui::Grid>());
    Node templates = r.Child("Templates");
    // The inactive parent keeps the model cell out of sight whatever the cell's own active state
    // is.
    templates.Active(false);
    panel->one = Hidden(templates, GameUIGuildMainIslandMyTeam::CellTemplate);
    ButtonAt(r, "ButtonClose", 370, 250, "X", Call(panel, &GameUIGuildMainIslandMyTeam::ButtonExit), 52);
    // The panel is switched off only after its list, model cell and close button are wired, and it
    // stays closed until something activates it.
    r.Active(false);
}

// Built like the team panel and at the same depth, 40, one above the view's 39. Its content is one
// label 640 wide instead of a list, so it needs no model cell.
void BuildRecode(Node parent, GameUIGuildMainIsland* w) {
    Node r = parent.Child("Recode");
    r.Panel(40).Sprite("popup_back").Size(700, 500).Touchable();
    auto* panel = r.Add<GameUIGuildMainIslandRecode>();
    w->islandRecode = eng::Ref<GameUIGuildMainIslandRecode>(panel);
    panel->label = LabelAt(r, "Label", 0, 0, 20, 640);
    ButtonAt(r, "ButtonClose", 320, 220, "X", Call(panel, &GameUIGuildMainIslandRecode::ButtonExit), 52);
    r.Active(false);
}

} // namespace

// The component is added first because the labels, the button callbacks and both sub-panel
// builders need its pointer. Activation comes last, when those references are filled in.
void GameUIGuildMainIsland::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(39).Widget(1280, 720);
    auto* w = r.Add<GameUIGuildMainIsland>();
    w->timeLabel = LabelAt(r, "Time", 0, 300, 30, 200);
    w->leftGuildName = LabelAt(r, "LeftName", -400, 300, 24, 300);
    w->rightGuildName = LabelAt(r, "RightName", 400, 300, 24, 300);
    w->leftNumLabel = LabelAt(r, "LeftNum", -400, 260, 20, 300);
    w->rightNumLabel = LabelAt(r, "RightNum", 400, 260, 20, 300);
    // On the right, clear of the chat bar along the bottom.
    w->buttonMyTeam = ButtonAt(r, "ButtonMyTeam", 540, 200, "My teams", Call(w, &GameUIGuildMainIsland::ButtonMyTeam), 160).ref();
    ButtonAt(r, "ButtonRecode", 540, 130, "Battle log", Call(w, &GameUIGuildMainIsland::ButtonRecode), 160);
    ButtonAt(r, "ButtonExit", 590, 320, "X", Call(w, &GameUIGuildMainIsland::ButtonExit), 60);
    BuildMyTeam(r, w);
    BuildRecode(r, w);
    root.SetActive(true);
}

// Builds the stage as an object tree of its own, outside the view's root. No reference is stored,
// so the names "Island", "Left", "Right" and the digits identify the places. Each call creates
// another tree.
void GameUIGuildMainIsland::BuildStage() {
    Node island(eng::GameObject::Create("Island").Get());
    island.Child("Site").Pos(0, 12, -22).Euler({30, 0, 0});
    for (const char* sideName : {"Left", "Right"}) {
        const float sign = std::string(sideName) == "Left" ? -1.0f : 1.0f;
        Node side = island.Child(sideName);
        for (int x = 0; x < 3; ++x) {
            Node line = side.Child(std::to_string(x));
            line.Pos(0, 0, 6.0f * static_cast<float>(1 - x));
            // Places run outwards from the middle: y = 0, 1, 2 gives 2, 5 and 8, negated on the
            // left side. "Out" lies at 16, beyond the last place.
            for (int y = 0; y < 3; ++y) line.Child(std::to_string(y)).Pos(sign * (2.0f + 3.0f * static_cast<float>(y)), 0).Add<One_IslandPeople>();
            line.Child("Out").Pos(sign * 16.0f, 0);
        }
    }
}

// The Has checks make repeated calls harmless. The cell is entered before the view, whose Build
// asks for it by name.
void GameUIGuildMainIsland::RegisterTemplate() {
    if (!eng::Templates::Has(GameUIGuildMainIslandMyTeam::CellTemplate))
        eng::Templates::Register(GameUIGuildMainIslandMyTeam::CellTemplate, &BuildTeamCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIGuildMainIsland::Build);
}

} // namespace Devozaz
