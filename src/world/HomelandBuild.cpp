// The homeland's window templates: the map with its point slots, tools panel and bars; the zoom;
// and the registration of the homeland's windows.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "engine/input/Touches.h"
#include "engine/render/Screen.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"
#include "src/world/GameUIBuildCreate.h"
#include "src/world/GameUIBuildInfo.h"
#include "src/world/GameUIHeroSelectBuild.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/One_BuildingElem.h"

namespace Devozaz {
namespace {

// The map picture and where each point's slot stands on it (slot k holds point k + 1).
constexpr int MapWidth = 2560, MapHeight = 1440;
// The order is the numbering: entry 5, at (-840, 0), is the slot of point 6. Moving an entry
// within the table moves the building of that point to another place on the map.
constexpr float SlotPlaces[][2] = {{0, 0},      {-420, 160},  {420, 160},  {-420, -220}, {420, -220}, {-840, 0},
                                   {840, 0},    {0, 380},     {0, -420},   {-840, 380},  {840, 380},  {-840, -400},
                                   {840, -400}, {-1100, 100}, {1100, 100}, {-1100, -200}};

using Node = eng::ui::Node;

// The node is returned so that a caller can keep a ref to the button and switch it on and off
// later.
Node Button(Node parent, const char* name, float x, float y, const std::string& text, eng::ui::Callback cb, int width = 160) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(width, 56).Button(std::move(cb));
    b.Child("Label").Label(text, 20).Outline();
    return b;
}

eng::Ref<eng::ui::Label> Label(Node parent, const char* name, float x, float y) {
    Node n = parent.Child(name);
    n.Pos(x, y).Label("", 22).Outline();
    return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
}

void BuildTools(Node& r, GameUIHomeland* w) {
    Node tools = r.Child("ToolsPanel");
    // The panel starts at scale 0, so it exists and can be referenced but is not seen until it is
    // scaled up. Its three children are alternative sets of buttons; removing is offered in the
    // first two and speeding up in the third.
    tools.Scale(0).Widget(10, 10);
    w->toolsPanel = tools.ref();
    Node one = tools.Child("1");
    Button(one, "DelBtn", -90, -110, "Remove", eng::ui::Callback(w, &GameUIHomeland::OnDeleteBtn), 140);
    Button(one, "InfoBtn", 90, -110, "Details", eng::ui::Callback(w, &GameUIHomeland::OnShowInfoBtn), 140);
    Node two = tools.Child("2");
    Button(two, "DelBtn", 0, -110, "Remove", eng::ui::Callback(w, &GameUIHomeland::OnDeleteBtn), 140);
    Node three = tools.Child("3");
    w->speedUpBtn = Button(three, "SpeedUpBtn", 0, -110, "Speed up", eng::ui::Callback(w, &GameUIHomeland::OnClickSpeedUp), 140).ref();
}

} // namespace

void GameUIHomeland::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(31).Widget(1280, 720);
    // The window component is added early because the callbacks and refs below are bound to it.
    auto* w = r.Add<GameUIHomeland>();
    // Below the window's own panel, so the bars and buttons stand over the map.
    Node view = r.Child("Scroll").Panel(30).Clip({0, 0}, {1280, 720});
    auto* sv = view.Add<eng::ui::ScrollView>();
    // The map is larger than the view both ways, 2560 by 1440 against 1280 by 720, so it can be
    // dragged in any direction.
    sv->movement = eng::ui::Movement::Unrestricted;
    Node content = view.Child("Content");
    Node bg = content.Child("Bg");
    bg.Texture(MapWidth, MapHeight).Touchable();
    // The picture takes the touches and passes drags on to the scroll view, so the map can be
    // pulled anywhere on its surface.
    bg.Add<eng::ui::DragScrollView>()->scrollView = eng::Ref<eng::ui::ScrollView>(sv);
    w->bgTex = eng::Ref<eng::ui::Texture>(bg.Get<eng::ui::Texture>());
    Node points = content.Child("BuildRoot");
    // Each slot is named by its index, "0" to "15", in table order; they sit beside the picture
    // under Content, so they scroll and scale with it.
    for (size_t k = 0; k < std::size(SlotPlaces); ++k) points.Child(std::to_string(k)).Pos(SlotPlaces[k][0], SlotPlaces[k][1]);
    w->buildRoot = points.ref();
    // The zoom sits on Content because it scales its own transform, which carries picture and
    // slots together and leaves the bars and buttons of the window at their size.
    auto* zoom = content.Add<HomelandScale>();
    zoom->view = eng::Ref<eng::ui::ScrollView>(sv);
    zoom->bg = eng::Ref<eng::ui::Widget>(bg.Get<eng::ui::Texture>());
    // A touchable cover of the full window, off until two fingers are down. It hangs on the root,
    // not on Content, so the zoom does not change its size.
    zoom->mask = r.Child("Mask").Widget(1280, 720).Touchable().Active(false).ref();
    BuildTools(r, w);

    Node bar = r.Child("Top");
    bar.Pos(0, 320);
    bar.Child("GoldIcon").Pos(-380, 0).Sprite("icon_money").Size(36, 36);
    w->goldLabel = Label(bar, "Gold", -320, 0);
    bar.Child("WoodIcon").Pos(-200, 0).Sprite("mutou").Size(36, 36);
    w->mutouLabel = Label(bar, "Wood", -140, 0);
    bar.Child("StoneIcon").Pos(-20, 0).Sprite("shitou").Size(36, 36);
    w->shitouLabel = Label(bar, "Stone", 40, 0);
    w->cishuLabel = Label(bar, "Queue", 220, 0);

    Node normal = r.Child("NoEquip");
    w->noEquipPart = normal.ref();
    w->autoGetBtn = Button(normal, "AutoGetBtn", 520, -300, "Collect all", eng::ui::Callback(w, &GameUIHomeland::AutoGetBtn)).ref();
    // Collecting, the building choice and its Back button start hidden, so the window begins in
    // its normal state.
    w->autoGetBtn->SetActive(false);
    w->showHeroSelect = Button(normal, "HeroBtn", -520, -300, "Heroes", eng::ui::Callback(w, &GameUIHomeland::OnShowHeroSelect)).ref();
    Button(normal, "WhyBtn", -560, 250, "?", eng::ui::Callback(w, &GameUIHomeland::OpenWhy), 60);
    Node equip = r.Child("Equip");
    equip.Child("Label").Pos(0, 250).Label("Choose a building", 24).Outline();
    w->equipPart = equip.ref();
    w->equipPart->SetActive(false);
    // Back takes the same place as Collect all, but hangs on the root, so hiding the NoEquip part
    // does not hide it as well.
    w->quitEquipBtn = Button(r, "QuitEquipBtn", 520, -300, "Back", eng::ui::Callback(w, &GameUIHomeland::QuitEquip)).ref();
    w->quitEquipBtn->SetActive(false);
    w->closeBtn = Button(r, "CloseBtn", 560, 320, "X", eng::ui::Callback(w, &GameUIHomeland::ButtonClose), 60).ref();
    root.SetActive(true);
}

void GameUIHomeland::RegisterTemplate() {
    auto reg = [](const char* name, void (*build)(eng::GameObject&)) {
        // A name that is already registered is left alone, so this can be called repeatedly and an
        // earlier builder for the name stays in force.
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
    };
    reg(One_BuildingElem::TemplateName, &One_BuildingElem::Build);
    reg(One_BuildCreateElem::TemplateName, &One_BuildCreateElem::Build);
    reg(One_HeroBuild::TemplateName, &One_HeroBuild::Build);
    reg(TemplateName, &GameUIHomeland::Build);
    reg(GameUIBuildCreate::TemplateName, &GameUIBuildCreate::Build);
    reg(GameUIBuildInfo::TemplateName, &GameUIBuildInfo::Build);
    reg(GameUIHeroSelectBuild::TemplateName, &GameUIHeroSelectBuild::Build);
    reg(GameUIBuildEquip::TemplateName, &GameUIBuildEquip::Build);
}

// ---- the zoom

void HomelandScale::Start() {
    const eng::ui::Panel* panel = view ? view->panel() : nullptr;
    if (!panel || !bg || bg->width() <= 0 || bg->height() <= 0) return;
    const eng::Rect clip = panel->baseClipRegion();
    // The larger ratio wins so that the map still covers the view on both axes. A 1280 by 720 view
    // gives 0.5 both ways; at 1280 by 960 the height would give 0.67, and 0.5 would leave bare
    // strips. If the panel or picture is missing, minSize keeps its earlier value.
    minSize = std::max(clip.width / static_cast<float>(bg->width()), clip.height / static_cast<float>(bg->height()));
}

void HomelandScale::Apply() {
    // std::clamp requires minSize to be no greater than maxSize, so a change to either limit has
    // to keep that order.
    curSize = std::clamp(curSize, minSize, maxSize);
    transform().SetLocalScale(eng::Vec3{curSize, curSize, curSize});
}

// The desktop's wheel arrives as a pinch of two fingers, so the pinch is the one zoom path.
void HomelandScale::LateUpdate() {
    // The size is read back from the transform each frame, so a scale set elsewhere is the base of
    // the next pinch and not overwritten by an old value.
    curSize = transform().localScale().x;
    const std::vector<eng::Touch> touches = eng::Touches::All();
    const auto momentum = [this] {
        // The drag's momentum grows in a straight line with the zoom: 20 at size 1, 27.5 halfway
        // to maxSize and 35 at maxSize. Below size 1 it drops under 20. maxSize must differ from
        // 1, as the range is divided by.
        if (view) view->momentumAmount = 20.0f + (35.0f - 20.0f) * (curSize - 1) / (maxSize - 1);
    };
    if (touches.size() >= 2) {
        const eng::Vec2 d2 = touches[0].position - touches[1].position;
        const float d = std::sqrt(d2.x * d2.x + d2.y * d2.y);
        // A lastDelta of 0 means that the pinch has just begun: this frame only notes the
        // distance, since comparing it with 0 would make the map jump.
        if (lastDelta != 0) {
            const int width = eng::Screen::width() > 0 ? eng::Screen::width() : 1280;
            // The change is relative to the screen's width and the current size. Fingers moving
            // 128 pixels further apart on a width of 1280 take size 1 to 1.12; the same move at
            // size 2 gives 2.24 before clamping.
            curSize += curSize * (d - lastDelta) / static_cast<float>(width) * 1.2f;
            Apply();
        }
        lastDelta = d;
        if (view) {
            // Dragging is off during the pinch so that the two fingers do not also scroll the map,
            // and the bounds are applied again because the new size may have moved an edge into
            // view.
            view->SetEnabled(false);
            view->RestrictWithinBounds(true);
        }
        if (mask) mask->SetActive(true);
        return;
    }
    // With fewer than two fingers the pinch is over; clearing the distance lets the next one start
    // afresh, and dragging is given back.
    lastDelta = 0;
    if (view) view->SetEnabled(true);
    if (mask) mask->SetActive(false);
    momentum();
}

} // namespace Devozaz
