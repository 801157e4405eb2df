// The formation window's template: the four panes, the six sites with their holders, frames and
// drop rectangles, the pet column, the combination pane and the cameras.
#include "src/battle_view/GameUIFightChange.h"

#include "src/battle_view/formation/Drag_Avata.h"
#include "src/battle_view/formation/One_FightChange.h"
#include "src/main/cells/One_Star.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

eng::Ref<eng::ui::Label> LabelOf(const B& n) { return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>()); }

B Button(B parent, const char* name, float x, float y, const char* text, eng::ui::Callback cb) {
    B b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(150, 56).Button(std::move(cb)).Child("Label").Label(text).Outline();
    return b;
}

void Toggles(B parent, int count, int group, GameUIFightChange* w, void (GameUIFightChange::*handler)()) {
    for (int i = 0; i < count; ++i) {
        B t = parent.Child(std::to_string(i));
        t.Pos(-300.0f + 120.0f * static_cast<float>(i), 0).Sprite("tab").Size(110, 44).Toggle(group, i == 0);
        if (auto* toggle = t.Get<eng::ui::Toggle>()) toggle->onChange.Add(eng::ui::Callback(w, handler));
    }
}

// The six sites stand in two rows of three cells (sites 0 to 2 above, 3 to 5 below), each cell
// kCellW x kCellH in the window; a site's model stands on its feet point and rises kBodyH above
// it, its name plate just under its feet. The drop rectangles are the cells, so a model is
// dropped on the site whose cell holds the pointer.
constexpr float kCellW = 200, kCellH = 170, kBodyW = 100, kBodyH = 120;
float CellX(int site) { return -kCellW + kCellW * static_cast<float>(site % 3); }
float CellBottom(int site) { return site < 3 ? 50.0f : 50.0f - kCellH; }
float FeetY(int site) { return CellBottom(site) + 30.0f; }

// The sites' own frame: the fixed layout of the site objects (RootAvata/Hero at (-1060, 1095, z),
// its sites 500 apart) seen at this scale, placed so that site 0 stands on its feet point.
constexpr float kAvataScale = kCellW / 500.0f;
constexpr float kHeroX = -1060, kHeroY = 1095;

// Six name plates under a root, each with "Name" and the combination mark "Sprite", under the
// feet of their site's model.
void NamePlates(B root, std::array<GameUIFightChange::Node, 6>* plates) {
    for (int i = 0; i < 6; ++i) {
        B p = root.Child(std::to_string(i)).Pos(CellX(i), CellBottom(i) + 12.0f);
        p.Child("Name").Label("", 18).Outline();
        p.Child("Sprite").Pos(-70, 0).Sprite("").Size(40, 40);
        if (plates) (*plates)[static_cast<size_t>(i)] = p.ref();
    }
}

// The drop rectangles of one set, centred on the sites' cells.
void DropSet(B parent, const char* name, float w, float h, std::array<eng::Ref<eng::BoxCollider>, 6>& out) {
    B set = parent.Child(name);
    for (int i = 0; i < 6; ++i) {
        B d = set.Child(std::to_string(i)).Pos(CellX(i), CellBottom(i) + kCellH / 2);
        auto* c = d.Add<eng::BoxCollider>();
        c->size = {w, h, 1};
        d.Child("LeftBottom");
        d.Child("RightTop");
        out[static_cast<size_t>(i)] = eng::Ref<eng::BoxCollider>(c);
    }
}

void BuildPetCell(eng::GameObject& root) {
    B n(&root);
    n.Sprite("pet_back").Size(110, 130);
    n.Child("Quality").Sprite("").Size(96, 96);
    n.Child("Icon").Sprite("").Size(90, 90);
    n.Child("Star").Pos(0, -50).Add<One_Star>();
    n.Child("Lv").Pos(0, 50).Label("", 16);
    n.Child("Up").Sprite("card_up").Size(40, 40).Active(false);
    n.Child("Black").Sprite("card_black").Size(110, 130).Active(false);
    n.Button([o = root.Self()]() {
        if (GameUIFightChange* w = GameUIFightChange::instance(); w && o) w->ClickPet(std::stoi(o->name()));
    });
}

} // namespace

void GameUIFightChange::Build(eng::GameObject& root) {
    B r(&root);
    // Above the sea windows that open it (the dock, the ship window), below the boxes.
    r.Panel(47).Widget(1280, 720).Touchable();
    root.SetActive(false);
    auto* w = r.Add<GameUIFightChange>();
    w->back = r.Child("Back").Texture(1280, 720).Active(false).ref();
    // The models' camera sees the window as the interface camera does, so a model shows where its
    // holder takes touches, and a dragged one (placed through this camera) under the pointer.
    auto* camera3d = r.Child("Camera3D").Add<eng::Camera>();
    camera3d->orthographic = true;
    camera3d->orthographicSize = eng::ui::EventSystem::manualHeight() * 0.5f;

    // Sites: holder "Avata" (dragged) and frame "Kuang" under "RootAvata/Hero/i". The layout moves
    // only Hero and its sites 0 to 2; sites 3 to 5 stand a row lower.
    B avata = r.Child("RootAvata").Scale(kAvataScale);
    avata.Pos(CellX(0) - kAvataScale * kHeroX, FeetY(0) - kAvataScale * kHeroY);
    B heroRoot = avata.Child("Hero");
    for (int i = 0; i < 6; ++i) {
        B site = heroRoot.Child(std::to_string(i));
        if (i >= 3) site.Pos(500.0f * static_cast<float>(i - 3), (FeetY(i) - FeetY(0)) / kAvataScale);
        // The holder takes touches over the model standing on it; the template binds the start and
        // the end of a drag to the drag component.
        B holder = site.Child("Avata");
        holder.Widget(static_cast<int>(kBodyW / kAvataScale), static_cast<int>(kBodyH / kAvataScale))
            .Pivot(eng::ui::Pivot::Bottom)
            .Touchable();
        eng::Ref<Drag_Avata> drag(holder.Add<Drag_Avata>());
        eng::ui::EventListener* touch = eng::ui::EventListener::Get(holder.go());
        touch->onDragStart = [drag](eng::GameObject*) {
            if (Drag_Avata* d = drag.Get()) d->OnDragPress();
        };
        touch->onDragEnd = [drag](eng::GameObject*) {
            if (Drag_Avata* d = drag.Get()) d->OnDragRelease();
        };
        w->avataMyList[static_cast<size_t>(i)] = holder.ref();
        B kuang = site.Child("Kuang");
        B effects = kuang.Child("Effect_Site");
        for (const char* m : {"Effect_Site02", "Effect_Site03", "Effect_Site04"})
            effects.Child(m).Sprite(m).Size(static_cast<int>(120 / kAvataScale), static_cast<int>(60 / kAvataScale)).Active(false);
        w->kuangMyList[static_cast<size_t>(i)] = eng::Ref<One_FightEnemy>(kuang.Add<One_FightEnemy>());
    }
    w->petAvata = avata.Child("Pet").ref();
    DropSet(r, "RootDrag", kCellW - 40, kCellH - 30, w->dragColliderList);
    DropSet(r, "RootDragBig", kCellW, kCellH, w->dragBigColliderList);

    B msg = r.Child("Msg").Pos(0, 300);
    // As wide as the line it shows, so that no word breaks.
    w->msgLabel = LabelOf(msg.Child("Label").Label("", 22).Size(800, 30).Outline());

    // Normal pane.
    B normal = r.Child("RootNormal");
    w->rootNormal = normal.ref();
    B down = normal.Child("Down").Pos(0, -250);
    Toggles(down.Child("Grid").Pos(0, 100), 4, 41, w, &GameUIFightChange::ButtonToggle);
    B scroll = down.Child("RootScroll").Child("Scroll").Widget(1000, 150);
    scroll.Add<eng::ui::ScrollView>();
    w->grid = scroll.Child("Grid").Grid(120, 140).ref();
    B pets = scroll.Child("PetGrid").Grid(120, 140);
    w->petGrid = pets.ref();
    if (eng::Ref<eng::GameObject> cell = eng::Templates::Instantiate(PetCellTemplate, pets.ref())) cell->SetActive(false);
    B left = normal.Child("Left").Pos(-560, 100).Active(false);
    for (int i = 0; i < 3; ++i) {
        B t = left.Child(std::to_string(i)).Pos(0, -60.0f * static_cast<float>(i)).Sprite("tab").Size(100, 50).Toggle(42, i == 0);
        t.Button([i]() {
            if (GameUIFightChange* win = instance()) win->ChangeIndex(i);
        });
    }
    NamePlates(normal.Child("RootName"), &w->nameList);
    B heroCard = normal.Child("Hero").Pos(-560, -250);
    w->hero = eng::Ref<One_FightChange>(One_FightChange::Build(*heroCard.go()));
    w->allFightLabel = LabelOf(normal.Child("AllFight").Pos(0, 240).Label("0", 24).Outline());
    w->buttonFight = Button(normal, "ButtonFight", 540, -180, "Fight", eng::ui::Callback(w, &GameUIFightChange::ButtonFight)).ref();
    w->buttonSave = Button(normal, "ButtonSave", 540, -180, "Save", eng::ui::Callback(w, &GameUIFightChange::ButtonSave)).ref();

    // Co-op room.
    B coop = r.Child("RootPeoplePass").Active(false);
    w->rootPeoplePass = coop.ref();
    w->peoplePassTitle = LabelOf(coop.Child("Title").Pos(0, 300).Label("", 26).Outline());
    B slots = coop.Child("Slots");
    for (int i = 0; i < 6; ++i) {
        B s = slots.Child(std::to_string(i)).Pos(-450.0f + 180.0f * static_cast<float>(i), -200);
        s.Child("Name").Label("", 18);
        s.Child("Fight").Pos(0, -24).Label("", 16);
        s.Child("Leader").Pos(0, 30).Sprite("leader").Size(30, 30).Active(false);
        s.Child("Sprite").Sprite("slot").Size(150, 90).Active(false);
        s.Child("AutoCheck").Sprite("searching").Size(60, 60).Active(false);
        Button(s, "ButtonInvite", 0, -60, "+", eng::ui::Callback(w, &GameUIFightChange::ButtonFriend)).Active(false);
        Button(s, "ButtonOut", 0, -60, "Kick", [i]() {
            if (GameUIFightChange* win = instance()) win->ButtonOut(i);
        }).Active(false);
        Button(s, "ButtonLeave", 0, -60, "Leave", eng::ui::Callback(w, &GameUIFightChange::ButtonLeave)).Active(false);
        w->peoplePassNameList[static_cast<size_t>(i)] = s.ref();
    }
    w->fullLight = coop.Child("FullLight").Sprite("full").Size(200, 40).Active(false).ref();
    w->buttonPeoplePassWold = Button(coop, "ButtonWorld", -400, -300, "World", eng::ui::Callback(w, &GameUIFightChange::ButtonWorld)).ref();
    w->buttonPeoplePassGuild = Button(coop, "ButtonGuild", -200, -300, "Guild", eng::ui::Callback(w, &GameUIFightChange::ButtonGuild)).ref();
    w->buttonPeoplePassAuto = Button(coop, "ButtonAuto", 0, -300, "Auto", eng::ui::Callback(w, &GameUIFightChange::ButtonAuto)).ref();
    w->buttonPeoplePassCanelAuto =
        Button(coop, "ButtonCanelAuto", 0, -300, "Stop", eng::ui::Callback(w, &GameUIFightChange::ButtonCanelAuto)).ref();
    w->buttonPeoplePassFight =
        Button(coop, "ButtonFight", 400, -300, "Fight", eng::ui::Callback(w, &GameUIFightChange::ButtonPeoplePassFight)).ref();

    // Islands and ships.
    B ship = r.Child("RootDefault").Active(false);
    w->rootShip = ship.ref();
    w->islandTitleLabel = LabelOf(ship.Child("Title").Pos(0, 300).Label("", 26).Outline());
    w->islandAllFightLabel = LabelOf(ship.Child("AllFight").Pos(0, 240).Label("0", 24));
    NamePlates(ship.Child("RootName"), &w->islandNameList);
    B filters = ship.Child("Toggles").Pos(0, -150);
    Toggles(filters, 3, 43, w, &GameUIFightChange::ButtonIslandToggle);
    for (int i = 0; i < 3; ++i)
        w->islandToggleList[static_cast<size_t>(i)] =
            eng::Ref<eng::ui::Toggle>(filters.go()->FindChild(std::to_string(i))->GetComponent<eng::ui::Toggle>());
    B islandScroll = ship.Child("Scroll").Pos(0, -250).Widget(1000, 150);
    islandScroll.Add<eng::ui::ScrollView>();
    w->islandGrid = islandScroll.Child("Grid").Grid(120, 140).ref();
    B own = ship.Child("RootIslandDefaultShip").Pos(450, 100).Active(false);
    w->rootIslandDefaultShip = own.ref();
    w->islandShipPeople = LabelOf(own.Child("People").Label("", 18));
    w->islandShipResAdd = LabelOf(own.Child("Add").Pos(0, -30).Label("", 18));
    for (size_t i = 0; i < 4; ++i) {
        B res = own.Child("Res" + std::to_string(i)).Pos(0, -60.0f - 30.0f * static_cast<float>(i));
        w->islandShipResSprite[i] = eng::Ref<eng::ui::Sprite>(res.Sprite("").Size(28, 28).Get<eng::ui::Sprite>());
        w->islandShipResLabel[i] = LabelOf(res.Child("Label").Pos(60, 0).Label("", 16));
    }
    B robbed = ship.Child("RootIslandFightShip").Pos(450, 100).Active(false);
    w->rootIslandFightShip = robbed.ref();
    w->islandFightShipPeople = LabelOf(robbed.Child("People").Label("", 18));
    for (size_t i = 0; i < 2; ++i) {
        B res = robbed.Child("Res" + std::to_string(i)).Pos(0, -40.0f - 30.0f * static_cast<float>(i));
        w->islandFightShipResSprite[i] = eng::Ref<eng::ui::Sprite>(res.Sprite("").Size(28, 28).Get<eng::ui::Sprite>());
        w->islandFightShipResLabel[i] = LabelOf(res.Child("Label").Pos(60, 0).Label("", 16));
    }
    w->buttonIsland = Button(ship, "ButtonIsland", 540, -180, "Save", eng::ui::Callback(w, &GameUIFightChange::ButtonIslandSave)).ref();
    w->buttonDeaultShip = Button(ship, "ButtonDefaultShip", 540, -180, "Sail", eng::ui::Callback(w, &GameUIFightChange::ButtonDefaultShip)).ref();
    w->buttonFightShip = Button(ship, "ButtonFightShip", 540, -180, "Rob", eng::ui::Callback(w, &GameUIFightChange::ButtonFightShip)).ref();

    // Far fight.
    B far = r.Child("RootFarFight").Active(false);
    w->rootFarFight = far.ref();
    B farDown = far.Child("Down").Pos(0, -250);
    Toggles(farDown.Child("Grid").Pos(0, 100), 3, 44, w, &GameUIFightChange::ButtonFarToggle);
    B farScroll = farDown.Child("Scroll").Widget(1000, 150);
    farScroll.Add<eng::ui::ScrollView>();
    w->farGrid = farScroll.Child("Grid").Grid(120, 140).ref();
    NamePlates(far.Child("RootName"), &w->farNameList);
    w->farFightAllFightLabel = LabelOf(far.Child("AllFight").Pos(0, 240).Label("0", 24));
    Button(far, "ButtonFight", 540, -180, "Fight", eng::ui::Callback(w, &GameUIFightChange::ButtonFarFight));

    // Pet column.
    B pet = r.Child("RootPet").Pos(-560, 0).Active(false);
    w->rootPet = pet.ref();
    pet.Child("Effect_Array01").Child("Effect_Site").Child("Effect_Site04").Sprite("pet_empty").Size(100, 100);
    B petMain = pet.Child("Main").Active(false);
    petMain.Child("Name").Pos(0, 60).Label("", 18);
    petMain.Child("Lv").Pos(0, 36).Label("", 16);
    petMain.Child("Attr").Pos(0, -40).Label("", 16).Size(220, 100);

    // Combinations.
    w->aoyiObj = Button(r, "ButtonAoyi", 540, 250, "Combos", eng::ui::Callback(w, &GameUIFightChange::CloseAoyiBtn)).ref();
    w->aoyiNumLabel = LabelOf(r.Child("ButtonAoyi").Child("Num").Pos(60, 20).Label("", 18));
    B aoyiPanel = r.Child("AoyiPanel").Pos(300, 100).Active(false);
    w->aoyiPanel = aoyiPanel.ref();
    w->aoyiLabel = LabelOf(aoyiPanel.Child("Label").Label("", 18).Size(400, 300));
    B effect = r.Child("AoyiEffect1").Active(false);
    effect.Child("aoyibiaozhi").Sprite("").Size(80, 80);
    w->aoyiEffect1 = effect.ref();

    // The close box keeps to the top-right corner on any screen.
    Button(r, "ButtonExit", 580, 320, "X", eng::ui::Callback(w, &GameUIFightChange::ButtonExit)).Anchor({1, 1}, {-80, -40});
    // Awake (instance, drop rectangles, cameras), then hidden until a feature opens it.
    root.SetActive(true);
    root.SetActive(false);
}

void RegisterFightChangeTemplate() {
    eng::Templates::Register(GameUIFightChange::HeroCardTemplate, [](eng::GameObject& root) { One_FightChange::Build(root); });
    eng::Templates::Register(GameUIFightChange::PetCellTemplate, &BuildPetCell);
    eng::Templates::Register(GameUIFightChange::TemplateName, &GameUIFightChange::Build);
}

} // namespace Devozaz
