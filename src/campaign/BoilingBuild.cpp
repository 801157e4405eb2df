// The hero seats window's layout: four seat views in a row, the rule and energy texts, the
// selected seat's reward, the three seat buttons at one spot (one shows at a time) and the hero
// picker over them.
#include "src/campaign/Boiling.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Head.h"

namespace Devozaz {

namespace {

// A tap on a picker cell seats the hero the cell shows.
class BoilingHeroCell : public eng::Component {
public:
    // The pointer form of any_cast gives null on an empty or different content instead of
    // throwing, so a tap on a cell without a hero is ignored.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        One_Head* head = gameObject()->GetComponent<One_Head>();
        const auto* hero = head ? std::any_cast<std::shared_ptr<HeroData>>(&head->a) : nullptr;
        Boiling* w = Boiling::instance();
        if (hero && *hero && w && w->boilingMyHeros) w->boilingMyHeros->SelectBtn(*hero);
    }
};

} // namespace

void Boiling::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(30).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    Node middle = r.Child("middle");
    middle.Child("Back").Sprite("box_back").Size(1180, 660).Touchable();
    // Starts hidden until the background's download is done. DownBack finds it by the path
    // "middle/Texture", so both names must stay as they are.
    middle.Child("Texture").Texture(1160, 300).Pos(0, 120).Active(false);
    // Added before the controls, because the help button binds to w and the parts made below are
    // stored in it.
    auto* w = r.Add<Boiling>();
    auto label = [](Node parent, const char* name, float x, float y, int size = 22, int width = 240) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline().Size(width, size + 8);
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    auto button = [](Node parent, const char* name, float x, float y, int width, const std::string& text) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(width, 64).Button();
        b.Child("Label").Label(text, 22).Outline();
        return b;
    };
    r.Child("Title").Pos(0, 300).Label(DevozazTools::GetLanguage(-41261), 28).Outline().Size(600, 36);
    button(r, "ButtonClose", 540, 300, 64, "X").Get<eng::ui::Button>()->onClick.Add(eng::ui::Callback([] { Boiling::ButtonClose(); }));
    button(r, "ButtonHelp", -540, 300, 64, "?").Get<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &Boiling::OpenWhy));
    w->jlLabel = label(r, "Energy", 440, 300);

    Node seats = r.Child("Seats");
    seats.Pos(0, 110);
    for (int32_t i = 0; i < Seats; ++i) {
        Node s = seats.Child(std::to_string(i + 1));
        // The centres lie 270 apart around the middle: -405, -135, 135 and 405 for i from 0 to 3.
        s.Pos(-405.0f + 270.0f * static_cast<float>(i), 0).Sprite("cell_back").Size(250, 280).Touchable();
        auto* seat = s.Add<Devozaz::BoilingHero>();
        // dex counts from 0 to match the seat list and the VIP group, while the node names count
        // from 1.
        seat->dex = i;
        seat->fouce = s.Child("Fouce").Sprite("cell_focus").Size(256, 286).Active(false).ref();
        seat->avatar = s.Child("Avatar").Pos(0, -40).ref();
        seat->yinzi = s.Child("Yinzi").Pos(0, 20).Sprite("glow").Size(64, 64).Active(false).ref();
        seat->tishi = label(s, "Tishi", 0, -110, 20, 240);
        // The order matters: the front entry is the seat Open selects.
        w->bHeroList.emplace_back(seat);
    }

    w->smLabel = label(r, "Rule", 0, -60, 22, 1100);
    Node grid = r.Child("ItemGrid");
    grid.Pos(-380, -170).Grid(110, 110, 0, eng::ui::Arrangement::Horizontal);
    w->itemGrid = grid.ref();
    // These three get no click handler here, unlike the close and help buttons; Open adds them and
    // Close takes them off.
    w->selectBtn = button(r, "SelectBtn", 420, -170, 200, "Seat").ref();
    w->getBtn = button(r, "GetBtn", 420, -170, 200, "Collect").ref();
    w->stopBtn = button(r, "StopBtn", 420, -170, 200, "Take out").ref();

    Node picker = r.Child("MyHeros");
    itemui::Masked(picker, 31, 760, 460);
    auto* heroes = picker.Add<BoilingMyHeros>();
    Node heroGrid = picker.Child("Grid");
    // RefreshList fills this grid on demand, so no cells are made here.
    heroGrid.Pos(-280, 120).Grid(140, 140, 5, eng::ui::Arrangement::Horizontal);
    heroes->grid = heroGrid.ref();
    button(picker, "CloseBtn", 350, 200, 64, "X").Get<eng::ui::Button>()->onClick.Add(eng::ui::Callback(heroes, &BoilingMyHeros::CloseBtn));
    // Hidden only after its parts are built; the window's SelectBtn brings it up.
    picker.Active(false);
    w->boilingMyHeros = eng::Ref<BoilingMyHeros>(heroes);
    root.SetActive(true);
}

// May be called repeatedly, as each name is registered only if it is absent. The picker's cell
// needs its own template because RefreshList instantiates it by name.
void Boiling::RegisterTemplate() {
    if (!eng::Templates::Has(HeroCellTemplate))
        eng::Templates::Register(HeroCellTemplate, [](eng::GameObject& o) {
            eng::ui::Node cell(&o);
            cell.Widget(120, 120).Touchable();
            // Both components must sit on the same object: the tap handler looks up One_Head on
            // its own object to learn which hero was tapped.
            cell.Add<One_Head>();
            cell.Add<BoilingHeroCell>();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &Boiling::Build);
}

} // namespace Devozaz
