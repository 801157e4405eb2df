// The daily challenge hub's template: the backdrop, the diamonds and stamina, three pages of six
// cards in a row that the grid centres one at a time, and the page arrows.
#include "src/arena/DailyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/arena/ArenaBuild.h"

namespace Devozaz {
namespace {

using B = eng::ui::Node;

constexpr int32_t Pages = 3;
// Far enough apart that only the centred page lies on the screen.
constexpr float PageWidth = 1400;

using arena_build::LabelAt;

void BuildCard(B cards, DailyPanel& w, int32_t index) {
    B card = cards.Child(std::to_string(index));
    const float x = static_cast<float>(index % 3) * 350 - 350, y = index < 3 ? 130 : -170;
    eng::GameObject* object = card.go();
    DailyPanel* hub = &w;
    card.Pos(x, y).Sprite("box_back").Size(330, 280).Button(eng::ui::Callback([hub, object] { hub->ChooseDaily(object); }));
    card.Child("Texture").Pos(0, 40).Sprite("").Size(300, 150);
    LabelAt(card, "titleLabel", 0, 110, "", 24, 300);
    LabelAt(card, "aboutLabel", 0, -60, "", 18, 300);
    card.Child("award").Pos(-110, -105).Sprite("").Size(40, 40);
    LabelAt(card, "simpleLabel", 40, -105, "", 20, 220);
    B lock = card.Child("Lock");
    lock.Sprite("lock_back").Size(300, 60).Depth(10).Active(false);
    LabelAt(lock, "lv", 0, 0, "", 22, 280);
}

} // namespace

void DailyPanel::Build(eng::GameObject& object) {
    object.SetActive(false);
    B r(&object);
    r.Panel(24).Widget(1280, 720).Touchable();
    auto* w = r.Add<DailyPanel>();
    // The backdrop fades in each time the window opens.
    auto* fade = r.Child("Texture").Texture(1280, 720).Add<eng::ui::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.3f;
    fade->SetEnabled(false);
    r.Child("Title").Pos(0, 320).Label("Daily challenges", 30).Size(400, 40).Outline();
    r.Child("ButtonClose").Pos(590, 320).Sprite("btn").Size(60, 52).Button(eng::ui::Callback([] { DailyPanel::ButtonClose(); }))
        .Child("Label").Label("X", 20).Size(50, 36).Outline();
    r.Child("MoneyIcon").Pos(-560, 320).Sprite("zuanshi").Size(30, 30);
    w->money = LabelAt(r, "Money", -470, 320, "", 22, 140);
    r.Child("PowerIcon").Pos(-340, 320).Sprite("main_tili").Size(30, 30);
    w->power = LabelAt(r, "Power", -250, 320, "", 22, 140);
    B view = r.Child("View");
    view.Pos(0, -20).Panel(25).Clip({0, 0}, {1100, 620});
    B grid = view.Child("Grid");
    w->grid = grid.ref();
    for (int32_t p = 0; p < Pages; ++p) {
        B page = grid.Child(std::to_string(p));
        page.Pos(static_cast<float>(p) * PageWidth, 0);
        B cards = page.Child("Cards");
        for (int32_t c = 0; c < CardsPerPage; ++c) BuildCard(cards, *w, c);
    }
    B left = r.Child("ButtonLeft");
    left.Pos(-590, -20).Sprite("btn").Size(60, 90).Button(eng::ui::Callback(w, &DailyPanel::ButtonLeft));
    left.Child("Label").Label("<", 28).Size(50, 40).Outline();
    w->buttonLeft = left.ref();
    B right = r.Child("ButtonRight");
    right.Pos(590, -20).Sprite("btn").Size(60, 90).Button(eng::ui::Callback(w, &DailyPanel::ButtonRight));
    right.Child("Label").Label(">", 28).Size(50, 40).Outline();
    w->buttonRight = right.ref();
    // Awake (the instance and its registration), then hidden until opened.
    object.SetActive(true);
    object.SetActive(false);
}

void DailyPanel::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &DailyPanel::Build);
}

} // namespace Devozaz
