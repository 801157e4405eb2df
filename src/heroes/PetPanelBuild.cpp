// The pet screen's layout: the list of pets on the left with the chosen pet's name, model and
// bound hero, the three tab toggles, the head and guard block, the star-up and feeding areas and
// the passive rows and food grid on the right, and the small steps the window writes them with.
#include "src/heroes/PetPanel.h"
#include "src/heroes/PetPanelParts.h"

#include <charconv>
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/net/AttributeType.h"

namespace Devozaz {
namespace pets {

// A player who holds none of the item may have no ItemData for it, which counts as 0.
int32_t Fragments(const PlayerData& player, const PetData& pet) {
    const std::shared_ptr<ItemData> item = player.GetItemByRid(pet.partID);
    return item ? item->num : 0;
}

// The test for 0 keeps a pet with no further step from counting as ready, since 0 >= 0 would hold.
// Ownership is not looked at, so a locked pet with enough fragments is ready too: 30 of 30 passes,
// 29 does not.
bool Ready(const PlayerData& player, const PetData& pet) { return pet.needPartNum != 0 && Fragments(player, pet) >= pet.needPartNum; }

std::optional<int32_t> ParseId(std::string_view text) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be a number within int32_t: 12 gives 12, while 12a, an empty text or a
    // value out of range gives nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string GuardLines(const AttrDic& attrs) {
    std::string out;
    for (const auto& [type, value] : attrs)
        out += "[F2D200]" + DevozazTools::GetAttrName(type) + "[-] + " + DevozazTools::GetAttrValue(type, value) + "\n";
    if (attrs.size() <= 2) out += "[F2D200]????[-]\n";
    if (attrs.size() <= 1) out += "[F2D200]????[-]\n";
    // Every line ends in a line break; the last one goes, so the text does not end in an empty
    // line.
    if (!out.empty()) out.pop_back();
    return out;
}

void SetText(eng::ui::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Like the helpers below, does nothing when the root, the child or the component it needs is
// missing. A renamed child therefore fails silently, so the paths used by the window and the names
// in the build functions have to change together.
void SetText(eng::GameObject* root, const char* path, const std::string& text) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr) SetText(o->GetComponent<eng::ui::Label>(), text);
}

void SetSprite(eng::GameObject* root, const char* path, const std::string& sprite) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr)
        if (auto* s = o->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(sprite);
}

void Show(eng::GameObject* root, const char* path, bool on) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr) o->SetActive(on);
}

void Enable(eng::GameObject* root, const char* path, bool on) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr)
        if (auto* b = o->GetComponent<eng::ui::Button>()) b->SetIsEnabled(on);
}

void SetStars(eng::GameObject* root, const char* path, int32_t n) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr)
        if (auto* s = o->GetComponent<One_Star>()) s->Init(n);
}

namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::RedMark;
using heroui::Text;

// A tap on a list cell chooses its pet.
class PetCellClick : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (PetPanel* w = PetPanel::instance()) w->ClickOnePet(gameObject()->name());
    }
};

// Pressing a food cell feeds it, holding it repeats, letting go stops.
class FoodCellPress : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any& arg) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so
        // messages with a different argument are passed over below. The bool is true on press and
        // false on release.
        const auto* down = std::any_cast<bool>(&arg);
        PetPanel* w = PetPanel::instance();
        if (name != "OnPress" || !down || !w) return;
        if (*down) w->EatPress(gameObject());
        else w->EatRelease();
    }
};

// Child names here are the paths RefreshPet writes through; the icon, quality frame and level text
// set here are only starting values.
void BuildListCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(110, 110).Touchable().With([](Node& n) { n.Add<PetCellClick>(); });
    cell.Child("Quality").Sprite("ikuang").Size(100, 100);
    cell.Child("Icon").Sprite("ikuang").Size(88, 88).Depth(2);
    cell.Child("lv").Pos(0, -40).Label("", 16).Size(96, 22).Outline().Depth(4);
    cell.Child("Star").Pos(0, 38).Add<One_Star>();
    Node lock = cell.Child("Lock").Pos(0, -40);
    lock.Child("Back").Sprite("xuetiao_di").Size(90, 12).Depth(3);
    // The bar has to be of the Filled type for SetFillAmount to cut it to the share of fragments
    // held.
    lock.Child("Value").Sprite("xuetiao_huang").Size(90, 12).Depth(4).With([](Node& n) {
        n.Get<eng::ui::Sprite>()->SetType(eng::ui::SpriteType::Filled);
    });
    RedMark(cell, 46, 46);
}

void BuildFoodCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(100, 100).Touchable().With([](Node& n) { n.Add<FoodCellPress>(); });
    KitIcon(cell);
    cell.Child("Black").Sprite("mask_black").Size(96, 96).Alpha(0.6f).Depth(40).Active(false);
    cell.Child("addExp").Pos(0, -66).Label("", 16).Size(110, 22).Outline();
}

void BuildMaterialCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(100, 100);
    KitIcon(cell);
}

} // namespace

// Each template is tested on its own, so a repeated call registers nothing twice.
void RegisterCells() {
    if (!eng::Templates::Has(PetPanel::PetCellTemplate)) eng::Templates::Register(PetPanel::PetCellTemplate, &BuildListCell);
    if (!eng::Templates::Has(PetPanel::FoodCellTemplate)) eng::Templates::Register(PetPanel::FoodCellTemplate, &BuildFoodCell);
    if (!eng::Templates::Has(PetPanel::MaterialCellTemplate))
        eng::Templates::Register(PetPanel::MaterialCellTemplate, &BuildMaterialCell);
}

} // namespace pets

namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::Text;

// Builds a banner that starts hidden and stores it in slot, a field of the window, so that it can
// be switched on later. Its label grows from half to full size in 0.3 seconds while it fades out
// over 1 second, so the growth is over well before the label is gone.
void Effect(eng::Ref<eng::GameObject>& slot, Node parent, const char* name, float y) {
    Node e = parent.Child(name).Pos(0, y).Active(false);
    Node l = e.Child("Label").Sprite("tupochenggong").Size(240, 80).Depth(60);
    auto* grow = l.Add<eng::ui::TweenScale>();
    grow->from = {0.5f, 0.5f, 1};
    grow->to = {1, 1, 1};
    grow->duration = 0.3f;
    auto* fade = l.Add<eng::ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 1.0f;
    slot = e.ref();
}

void BuildLeft(PetPanel* w, Node r) {
    Node list = r.Child("List").Pos(-560, 230);
    w->petGrid = list.Child("Grid").Grid(110, 120, 1).ref();
    Node left = r.Child("Left").Pos(-280, 0);
    left.Child("Name").Pos(0, 270).Label("", 26).Size(320, 36).Outline();
    // Kept outside the grid, whose children RefreshPet counts and matches to the pets by index.
    left.Child("Focus").Sprite("cell_focus").Size(112, 112).Depth(30);
    w->petAvatar = left.Child("Avatar").Pos(0, -60).ref();
    Node bind = left.Child("Bind").Pos(0, -250);
    bind.Child("None").Label("No hero bound", 20).Size(240, 30).Outline();
    Node head = bind.Child("Head").Widget(100, 100);
    KitHead(head);
    head.Child("Star").Pos(0, -62).Add<One_Star>();
}

void BuildTop(PetPanel* w, Node right) {
    Node toggles = right.Child("Toggle").Pos(-250, 300);
    const char* captions[] = {"Attributes", "Feeding", "Soul"};
    for (int i = 0; i < 3; ++i) {
        // The names 0, 1 and 2 are what ChangeToggle compares, and tab 0 starts on, matching the
        // toggle PetPanel::Init picks as lastToggle.
        Node t = toggles.Child(std::to_string(i)).Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(140, 52).Toggle(70, i == 0);
        t.Child("Label").Label(captions[i], 20).Size(130, 28).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // Window and toggle are captured as references that can be tested, so a change reported
        // after either is gone does nothing.
        toggle->onChange.Add([self = eng::Ref<PetPanel>(w), toggle = eng::Ref<eng::ui::Toggle>(toggle)] {
            if (PetPanel* p = self.Get(); p && toggle) p->ChangeToggle(toggle.Get());
        });
    }
    Node head = right.Child("Head").Pos(-200, 180);
    head.Child("Quality").Sprite("ikuang").Size(100, 100);
    head.Child("Icon").Sprite("ikuang").Size(88, 88).Depth(2);
    head.Child("lv").Pos(-30, 36).Label("", 18).Size(40, 24).Outline().Depth(4);
    head.Child("Star").Pos(0, -62).Add<One_Star>();
    w->headRoot = head.ref();
    Node guard = right.Child("Guard").Pos(60, 180);
    Text(guard, "Name", -60, 50, 20, 200);
    guard.Child("Attr").Pos(-60, -20).Label("", 18).Size(220, 84).Outline();
    Node cells = guard.Child("Grid");
    for (int p = 1; p <= 6; ++p) {
        // Two ranks of three, front rank first, as the line-up stands.
        const float x = 110.0f + 34.0f * static_cast<float>((p - 1) / 2), y = (p - 1) % 2 == 0 ? 34.0f : 0.0f;
        // For p from 1 to 6, x runs 110, 110, 144, 144, 178, 178 by integer division and y
        // alternates between 34 and 0, so place 4 lies at (144, 0). The name p is the path
        // RefrehGuard uses.
        cells.Child(std::to_string(p)).Pos(x, y).Sprite("chongwu_zhengxing_an").Size(30, 30);
    }
    w->guardRoot = guard.ref();
}

// Up holds parts of two tabs, so it is in neither group itself; its children are put into attrShow
// or eatShow one by one.
void BuildUp(PetPanel* w, Node right) {
    Node up = right.Child("Up").Pos(0, 30);
    w->attrShow.push_back(Text(up, "Sui", -150, 20, 22, 200)->gameObject()->Self());
    // Get, UpS and Full occupy the same spot, and RefreshAttr decides what is seen there. Both
    // buttons call UpPet, and RefreshAttr enables both by the same fragment count.
    w->attrShow.push_back(Button(up, "Get", 100, 20, 160, "Unlock", eng::ui::Callback(w, &PetPanel::UpPet)).ref());
    w->attrShow.push_back(Button(up, "UpS", 100, 20, 160, "Star up", eng::ui::Callback(w, &PetPanel::UpPet)).ref());
    eng::Ref<eng::ui::Label> full = Text(up, "Full", 100, 20, 22, 160);
    full->SetText("Full");
    w->attrShow.push_back(full->gameObject()->Self());
    Node lv = up.Child("LevelUp").Pos(-150, 40);
    lv.Child("Label").Pos(-40, 0).Label("Next Lv.", 20).Size(100, 28).Outline();
    Text(lv, "lv2", 40, 0, 22, 60);
    Node exp = up.Child("EXP").Pos(60, 40);
    exp.Child("Back").Sprite("xuetiao_di").Size(240, 20);
    exp.Child("Value").Sprite("xuetiao_lv").Size(240, 20).Depth(2).With([](Node& n) { n.Get<eng::ui::Sprite>()->SetType(eng::ui::SpriteType::Filled); });
    exp.Child("Exp").Pos(0, -30).Label("", 18).Size(240, 26).Outline().Depth(4);
    up.Child("LevelFull").Pos(0, 20).Label("Level and quality full", 22).Size(300, 30).Outline();
    Node q = up.Child("UpQ").Pos(0, -20);
    Text(q, "LevelUp", 0, 90, 20, 420);
    Text(q, "Name", -170, 50, 20, 200);
    q.Child("Attr").Pos(-170, -20).Label("", 18).Size(220, 84).Outline();
    q.Child("Grid").Pos(40, -10).Grid(110, 110, 4);
    Button(q, "Up", 0, -200, 180, "Quality up", eng::ui::Callback(w, &PetPanel::UpQuality));
    // These lookups are used without a null test, so the names must match children made above, and
    // the loop has to come after them.
    for (const char* part : {"LevelUp", "EXP", "LevelFull", "UpQ"}) w->eatShow.push_back(up.ref()->FindChild(part)->Self());
    w->upRoot = up.ref();
}

void BuildDown(PetPanel* w, Node right) {
    Node down = right.Child("Down").Pos(0, -110);
    Node rows = down.Child("0");
    // Five rows, as many as RefreshAttr walks; row 4 ends up at y = -200. Each holds a bright and
    // a dim version of star, number and text in nearly the same place, and RefreshAttr shows one
    // of the two.
    for (int i = 0; i < 5; ++i) {
        Node row = rows.Child(std::to_string(i)).Pos(0, -50.0f * static_cast<float>(i));
        row.Child("S1").Pos(-250, 0).Sprite("xingxing").Size(30, 30);
        row.Child("S2").Pos(-250, 0).Sprite("xingxing").Size(30, 30).Color(eng::Color(0.4f, 0.4f, 0.4f, 1));
        row.Child("Num1").Pos(-218, 0).Label(std::to_string(i + 1), 20).Size(24, 26).Outline();
        row.Child("Num2").Pos(-220, 0).Label(std::to_string(i + 1), 18).Size(24, 26).Color(eng::Color(0.6f, 0.6f, 0.6f, 1));
        row.Child("L1").Pos(30, 0).Label("", 16).Size(480, 44).Outline();
        row.Child("L2").Pos(30, 0).Label("", 16).Size(480, 44).Color(eng::Color(0.6f, 0.6f, 0.6f, 1));
    }
    down.Child("1").Child("Grid").Pos(-200, -20).Grid(130, 130, 4);
    w->attrShow.push_back(down.ref());
    w->attrShow.push_back(rows.ref());
    w->eatShow.push_back(down.ref()->FindChild("1")->Self());
    w->downRoot = down.ref();
}

} // namespace

void PetPanel::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 40);
    // The component is added first because the buttons bind to it and the helpers below store
    // their objects in its fields.
    auto* w = r.Add<PetPanel>();
    Button(r, "ButtonClose", 580, 310, 90, "Close", eng::ui::Callback(w, &PetPanel::ButtonClose));
    Button(r, "ButtonHelp", 470, 310, 90, "Help", eng::ui::Callback(w, &PetPanel::ButtonHelp));
    Node res = r.Child("Res").Pos(-420, 320);
    w->goldLabel = Text(res, "Gold", 0, 0, 20, 140);
    w->moneyLabel = Text(res, "Money", 160, 0, 20, 140);
    BuildLeft(w, r);
    Node right = r.Child("Right").Pos(290, 0);
    BuildTop(w, right);
    BuildUp(w, right);
    BuildDown(w, right);
    // Starts hidden, since the attribute tab is the one in view at first.
    w->soulShow.push_back(right.Child("Soul").Active(false).ref());
    Effect(w->eatEffect, right, "EatEffect", 100);
    Effect(w->upEffect, right, "UpEffect", 100);
    r.Active(true);
}

} // namespace Devozaz
