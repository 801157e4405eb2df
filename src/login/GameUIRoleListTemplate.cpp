// The role window's layout: four role slots and four create slots, the select view with its
// right-hand role panel and the create view with hero buttons, country toggles, name, suit
// arrows and the parts hidden while the camera moves; and the touch surface over the stage.
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/RoleScene.h"

namespace Devozaz {
namespace {

// A path that finds no object, or an object without a Button, is passed over in silence. A child
// renamed in Build but not in its Bind call therefore gives a button that does nothing, with no
// error.
void Bind(eng::GameObject& root, const std::string& path, eng::ui::Callback cb) {
    if (eng::GameObject* o = root.FindChild(path))
        if (auto* b = o->GetComponent<eng::ui::Button>()) b->onClick.Add(std::move(cb));
}

// Also fixes AlongLeftEdge: -640 + 16 + 90 = -534 is the button's centre, which puts its left side
// at -624, 16 inside the window. The sum is done in whole numbers before it becomes a float, so an
// odd width would lose half a unit.
constexpr int ButtonWidth = 180;
// A button along the window's left edge stands a margin inside it, whatever its width.
constexpr float AlongLeftEdge = -1280 / 2 + 16 + ButtonWidth / 2;

eng::ui::Node Button(eng::ui::Node parent, const std::string& name, float x, float y, const std::string& text) {
    eng::ui::Node b = parent.Child(name).Pos(x, y).Sprite("btn").Size(ButtonWidth, 64).Button();
    b.Child("Label").Label(text, 22);
    return b;
}

} // namespace

// Works in three passes: it creates the nodes, adds the window component and fills its references
// by path, then binds the buttons and toggles to it. The later passes look up names given in the
// first, so a node must exist before it is referenced, and a rename has to be made in all passes.
void GameUIRoleList::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(15).Widget(1280, 720);
    r.Child("Drag").Widget(1280, 720).Touchable().With([](eng::ui::Node& n) { n.Add<RoleList_Drag>(); });

    eng::ui::Node slots = r.Child("Grid");
    eng::ui::Node creatSlots = r.Child("CreatAvataGrid");
    // The children are named by their index, "0" to "3", and the paths further down are put
    // together from the same numbers.
    for (int i = 0; i < MaxRoles; ++i) {
        const std::string n = std::to_string(i);
        slots.Child(n).With([](eng::ui::Node& s) {
            s.Child("Name").Label("", 20);
            s.Add<One_RoleList>();
        });
        // A create slot has no Name child, and the loop that hands out nameLabel below covers the
        // Grid slots alone.
        creatSlots.Child(n).With([](eng::ui::Node& s) { s.Add<One_RoleList>(); });
    }

    // Both views start inactive, so neither is seen until one of them is switched on.
    eng::ui::Node select = r.Child("Select").Active(false);
    eng::ui::Node right = select.Child("Right").Pos(480, 160);
    for (int i = 0; i < MaxRoles; ++i) {
        // Cells are 90 high and 100 apart, which leaves a gap of 10. The last one is centred at
        // 160 - 300 = -140 and ends at -185, just above the Create button, whose top is at -220 +
        // 32 = -188. A fifth cell would lie over that button.
        eng::ui::Node cell = right.Child(std::to_string(i)).Pos(0, static_cast<float>(-100 * i)).Sprite("role_cell").Size(260, 90).Button();
        eng::ui::Node head = cell.Child("Head");
        // The role's head, name and level stay above the selection highlight.
        head.Child("Icon").Pos(-90, 0).Sprite("").Size(72, 72).Depth(2);
        head.Child("Name").Pos(30, 16).Label("", 20).Depth(2);
        head.Child("Level").Pos(30, -16).Label("", 18).Depth(2);
        cell.Child("Add").Sprite("role_add").Size(64, 64);
        cell.Child("effect").Sprite("role_focus").Size(270, 100).Active(false);
    }
    Button(select, "ButtonEnter", 480, -300, "Enter");
    Button(select, "ButtonExit", AlongLeftEdge, 320, "Back");
    Button(select, "ButtonCreate", 480, -220, "Create");
    Button(select, "ButtonLeft", AlongLeftEdge, 0, "<");
    Button(select, "ButtonRight", 240, 0, ">");

    eng::ui::Node creat = r.Child("Creat").Active(false);
    eng::ui::Node gridRoot = creat.Child("GridRoot").Pos(-520, 200);
    eng::ui::Node heroes = gridRoot.Child("CreatGrid");
    for (int i = 0; i < MaxRoles; ++i) {
        // The step of 110 equals the height of the focus frame, so the frames of two neighbours
        // meet without overlapping, while the buttons themselves stand 10 apart.
        eng::ui::Node b = heroes.Child(std::to_string(i)).Pos(0, static_cast<float>(-110 * i)).Sprite("hero_cell").Size(100, 100).Button();
        b.Child("Focus").Sprite("hero_focus").Size(110, 110).Active(false);
        b.Child("Icon").Sprite("").Size(88, 88);
        b.Child("Oc").Pos(0, -44).Child("Label").Label("", 16);
    }
    eng::ui::Node country = creat.Child("Country").Pos(420, 200);
    eng::ui::Node tips = creat.Child("Tips").Pos(480, 200);
    // This order ties three things together: the toggle named names[i], the tip child named i and,
    // further down, entry i of countryToggle. For example, "wu" is toggle 2 and has tip 2.
    // Reordering the array moves them all.
    const char* names[] = {"wei", "shu", "wu", "qun"};
    for (int i = 0; i < 4; ++i) {
        // The last argument is true for i == 1 alone, so shu is the country that starts switched
        // on. The tips use the same step of 80, which keeps each one level with its toggle.
        eng::ui::Node t = country.Child(names[i]).Pos(0, static_cast<float>(-80 * i)).Sprite("country_" + std::string(names[i])).Size(72, 72).Toggle(1, i == 1);
        t.Child("Effect_Skill_UI6").Active(false);
        tips.Child(std::to_string(i)).Pos(0, static_cast<float>(-80 * i)).Sprite("country_tip").Active(false);
    }
    creat.Child("RewardTips").Pos(420, -140).Label("", 18);
    eng::ui::Node nameRoot = creat.Child("RootName").Pos(0, -250);
    nameRoot.Child("Name").Sprite("name_back").Size(320, 56).Label("", 24).Outline().Input("", 0);
    // The outer node carries the position and the button sits at 0, 0 inside it. The window keeps
    // a reference to the outer node, so switching that off hides the button with its caption.
    eng::ui::Node random = creat.Child("RootButtonRandom").Pos(200, -250);
    Button(random, "ButtonRandom", 0, 0, "?");
    eng::ui::Node create = creat.Child("RootButtonCreat").Pos(480, -300);
    Button(create, "ButtonCreat", 0, 0, "Create");
    // InfoRoot holds the place on screen and RootInfo the content. The window refers to the inner
    // node, which can be moved or hidden without losing the offset of -280, 200.
    eng::ui::Node info = creat.Child("InfoRoot").Pos(-280, 200).Child("RootInfo");
    info.Child("OcName").Label("", 24);
    info.Child("OcInfo").Pos(0, -40).Label("", 18).Size(360, 120);
    info.Child("OcSprite").Pos(-140, 0).Sprite("");
    info.Child("OcStarSprite").Pos(140, 0).Sprite("");
    creat.Child("RootLine").Sprite("role_line");
    eng::ui::Node suit = creat.Child("Suit").Pos(0, -180);
    suit.Child("SuitName").Label("", 20);
    suit.Child("SuitLeft").Pos(-160, 0).Sprite("arrow_left").Size(48, 48).Button();
    suit.Child("SuitRight").Pos(160, 0).Sprite("arrow_right").Size(48, 48).Button();
    Button(creat, "ButtonBack", AlongLeftEdge, 320, "Back");
    Button(creat, "ButtonCreatLeft", -160, 0, "<");
    Button(creat, "ButtonCreatRight", 160, 0, ">");

    // The references are taken by path from the root, so every string below repeats the names
    // given above, including the parents. Nesting a node differently breaks its path just as a
    // rename does.
    auto* w = r.Add<GameUIRoleList>();
    w->grid = eng::ChildAt(&root, "Grid");
    w->creatAvataGrid = eng::ChildAt(&root, "CreatAvataGrid");
    w->rootSelect = eng::ChildAt(&root, "Select");
    w->rootCreat = eng::ChildAt(&root, "Creat");
    w->rootSelectRight = eng::ChildAt(&root, "Select/Right");
    w->creatGrid = eng::ChildAt(&root, "Creat/GridRoot/CreatGrid");
    for (const char* n : names) w->countryToggle.push_back(eng::ComponentAt<eng::ui::Toggle>(&root, std::string("Creat/Country/") + n));
    w->tipParent = eng::ChildAt(&root, "Creat/Tips");
    w->rewardTipsLabel = eng::ComponentAt<eng::ui::Label>(&root, "Creat/RewardTips");
    // Despite its name this refers to the InputField, which shares its node with the Label that
    // shows the text.
    w->nameLabel = eng::ComponentAt<eng::ui::InputField>(&root, "Creat/RootName/Name");
    w->ocNameLabel = eng::ComponentAt<eng::ui::Label>(&root, "Creat/InfoRoot/RootInfo/OcName");
    w->ocInfo = eng::ComponentAt<eng::ui::Label>(&root, "Creat/InfoRoot/RootInfo/OcInfo");
    w->ocSprite = eng::ComponentAt<eng::ui::Sprite>(&root, "Creat/InfoRoot/RootInfo/OcSprite");
    w->ocStarSprite = eng::ComponentAt<eng::ui::Sprite>(&root, "Creat/InfoRoot/RootInfo/OcStarSprite");
    w->suitNameLabel = eng::ComponentAt<eng::ui::Label>(&root, "Creat/Suit/SuitName");
    w->suitLeftBtn = eng::ChildAt(&root, "Creat/Suit/SuitLeft");
    w->suitRightBtn = eng::ChildAt(&root, "Creat/Suit/SuitRight");
    // The parent of the suit name and both arrows, so hiding it hides all three at once.
    w->suitCtrlRoot = eng::ChildAt(&root, "Creat/Suit");
    w->RootName = eng::ChildAt(&root, "Creat/RootName");
    w->RootButtonRandom = eng::ChildAt(&root, "Creat/RootButtonRandom");
    w->RootButtonCreat = eng::ChildAt(&root, "Creat/RootButtonCreat");
    w->RootInfo = eng::ChildAt(&root, "Creat/InfoRoot/RootInfo");
    // The same object as creatGrid above: switching it off through one reference also hides it for
    // code that uses the other.
    w->RootCreatGrid = eng::ChildAt(&root, "Creat/GridRoot/CreatGrid");
    w->RootLine = eng::ChildAt(&root, "Creat/RootLine");
    // One_RoleList sits on the slot itself and its label on the child called Name, so the link is
    // made here, where both are known to the layout.
    for (int i = 0; i < MaxRoles; ++i)
        if (auto slot = eng::ComponentAt<One_RoleList>(&root, "Grid/" + std::to_string(i)))
            slot->nameLabel = eng::ComponentAt<eng::ui::Label>(&root, "Grid/" + std::to_string(i) + "/Name");

    Bind(root, "Select/ButtonEnter", eng::ui::Callback(w, &GameUIRoleList::ButtonSelect));
    Bind(root, "Select/ButtonExit", eng::ui::Callback(w, &GameUIRoleList::ButtonSelectExit));
    Bind(root, "Select/ButtonCreate", eng::ui::Callback(w, &GameUIRoleList::ButtonOpenCreatView));
    Bind(root, "Select/ButtonLeft", eng::ui::Callback(w, &GameUIRoleList::ButtonSelectLeft));
    Bind(root, "Select/ButtonRight", eng::ui::Callback(w, &GameUIRoleList::ButtonSelectRight));
    for (int i = 0; i < MaxRoles; ++i) {
        Bind(root, "Select/Right/" + std::to_string(i), eng::ui::Callback(w, &GameUIRoleList::OnSelectSlot));
        Bind(root, "Creat/GridRoot/CreatGrid/" + std::to_string(i), eng::ui::Callback(w, &GameUIRoleList::OnHeroButton));
    }
    Bind(root, "Creat/RootButtonRandom/ButtonRandom", eng::ui::Callback(w, &GameUIRoleList::InitCreatName));
    Bind(root, "Creat/RootButtonCreat/ButtonCreat", eng::ui::Callback(w, &GameUIRoleList::ButtonCreat));
    // These are paths from the root, as in the Bind calls, and have to follow any renaming of the
    // two buttons. One belongs to the create view and the other to the select view.
    eng::ui::KeyboardFocus::SetDefaultButtons(root, {"Creat/RootButtonCreat/ButtonCreat", "Select/ButtonEnter"});
    Bind(root, "Creat/ButtonBack", eng::ui::Callback(w, &GameUIRoleList::ButtonCreatExit));
    Bind(root, "Creat/ButtonCreatLeft", eng::ui::Callback(w, &GameUIRoleList::ButtonCreatLeft));
    Bind(root, "Creat/ButtonCreatRight", eng::ui::Callback(w, &GameUIRoleList::ButtonCreatRight));
    Bind(root, "Creat/Suit/SuitLeft", eng::ui::Callback(w, &GameUIRoleList::OnSuitLeftBtn));
    Bind(root, "Creat/Suit/SuitRight", eng::ui::Callback(w, &GameUIRoleList::OnSuitRightBtn));
    // Bound after the toggles got their starting state, so switching shu on during the layout does
    // not call OnSelectCountry.
    for (auto& t : w->countryToggle)
        if (t) t->onChange.Add(eng::ui::Callback(w, &GameUIRoleList::OnSelectCountry));
    // The window hides itself when it starts (after it has asked for the tables-loaded event).
}

// Only stores the builder under the template name. The layout is made when that template is
// instantiated, so this has to run before the window is first opened.
void RegisterRoleListTemplate() { eng::Templates::Register(GameUIRoleList::TemplateName, &GameUIRoleList::Build); }

} // namespace Devozaz
