// The title window's layout: the title cells on the left with the focus and worn markers, the
// focused title's icon, texts and skill on the right, the wear and take-off buttons below.
#include "src/heroes/TitlePanel.h"

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/heroes/HeroCells.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// A tap on a title cell focuses its title.
class TitleCellClick : public eng::Component {
public:
    // Hands over the cell itself, because FocusIt reads the title id from its name.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (TitlePanel* w = TitlePanel::instance()) w->FocusIt(gameObject());
    }
};

// Refresh finds Icon and Back by these names. Back, at depth 4, lies over the frame and the icon
// and is the cover that darkens a title.
void BuildCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(220, 80).Touchable().With([](Node& n) { n.Add<TitleCellClick>(); });
    cell.Child("Frame").Sprite("box_back").Size(216, 76);
    cell.Child("Icon").Sprite("ikuang").Size(160, 60).Depth(2);
    cell.Child("Back").Sprite("mask_black").Size(216, 76).Alpha(0.55f).Depth(4);
}

} // namespace

void TitlePanel::Build(eng::GameObject& root) {
    Node r(&root);
    // The root is off while it is being built and goes on in the last line, so the window does not
    // start with half its references.
    r.Active(false);
    r.Panel(44).Widget(1000, 600);
    // Both this full-size mask and the box below take touches, which keeps them from reaching what
    // lies behind the window.
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.6f).Touchable();
    auto* w = r.Add<TitlePanel>();
    r.Child("Back").Sprite("box_back").Size(1000, 600).Touchable();
    Node list = r.Child("List").Pos(-360, 220);
    w->grid = list.Child("Grid").Grid(230, 90, 2).ref();
    // The markers start on the root and are moved into cells by RefreshInfo. At 224 by 84 the
    // focus frame stands out 4 units on each side of the 216 by 76 cell frame.
    w->focus = r.Child("Focus").Sprite("cell_focus").Size(224, 84).Depth(6).ref();
    w->use = r.Child("Use").Label("Worn", 18).Size(60, 24).Outline().Depth(7).Active(false).ref();
    // This node and the texts below are not stored; RefreshInfo looks them up by name, so the
    // names must match there.
    r.Child("Icon").Pos(250, 220).Sprite("ikuang").Size(160, 60);
    r.Child("About").Pos(250, 150).Label("", 20).Size(400, 56).Outline();
    r.Child("Pre").Pos(250, 100).Label("", 20).Size(400, 30).Outline();
    r.Child("SkillIcon").Pos(100, 20).Sprite("ikuang").Size(72, 72);
    Text(r, "SkillName", 300, 40, 22, 300);
    r.Child("SkillAbout").Pos(280, -50).Label("", 18).Size(380, 90).Outline();
    // Both buttons share one spot, as RefreshInfo shows only one of them at a time.
    Button(r, "Button1", 250, -220, 180, "Wear", eng::ui::Callback(w, &TitlePanel::EquipTitle));
    Button(r, "Button2", 250, -220, 180, "Take off", eng::ui::Callback(w, &TitlePanel::CanelTitle));
    Button(r, "ButtonClose", 440, 260, 90, "Close", eng::ui::Callback(w, &TitlePanel::ButtonClose));
    r.Active(true);
}

void TitlePanel::RegisterTemplate() {
    if (!eng::Templates::Has(CellTemplate)) eng::Templates::Register(CellTemplate, &BuildCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &TitlePanel::Build);
}

} // namespace Devozaz
