// The smelting window's layout: the background picture, the counters of the smelting currency,
// gold and holy ash, the level bar, the five slots round the furnace with their glows, the buttons,
// the effect objects, and the three sub-panels (settings, shop, bag chooser) with their cells.
#include "src/items/GameUICompose.h"
#include "src/items/GameUIComposePanels.h"

#include <any>
#include <string>
#include <string_view>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {

using Node = eng::ui::Node;
using itemui::Button;
using itemui::Text;

// Captions by row index, from 0 for White to 5 for Red. BuildSettings reads one per quality, so if
// Qualities grew past six the added entries would be null pointers.
const char* const QualityNames[GameUICompose_Set::Qualities] = {"White", "Green", "Blue", "Purple", "Orange", "Red"};

// The tap handlers look the panel up through the window at each tap instead of holding a pointer,
// so a missing window or an unset rootShop gives null and the tap does nothing. Chooser and
// Settings work the same way.
GameUICompose_Shop* Shop() {
    GameUICompose* w = GameUICompose::instance();
    return w ? w->rootShop.Get() : nullptr;
}

GameUICompose_Bag* Chooser() {
    GameUICompose* w = GameUICompose::instance();
    return w ? w->rootBag.Get() : nullptr;
}

// A tap on a shop entry chooses it; on a chooser cell, marks or unmarks its item.
class ShopCellTap : public eng::Component {
public:
    // Messages other than OnClick are ignored. The cell passes its own object, from which the shop
    // has to tell which entry was tapped.
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        if (GameUICompose_Shop* s = Shop()) s->ButtonChoose(gameObject());
    }
};

class ChooserCellTap : public eng::Component {
public:
    void OnMessage(std::string_view name, const std::any&) override {
        GameUICompose_Bag* b = Chooser();
        const PlayerData* p = NetData::playerData.get();
        if (name != "OnClick" || !b || !p) return;
        // The cell's object name must be the item's id as a number, the kind GetItemByFid takes. A
        // name that is no number gives a null item, and ButtonChoose is still called with it.
        const std::optional<int32_t> id = TableRead::TryInt(gameObject()->name());
        b->ButtonChoose(id ? p->GetItemByFid(*id) : nullptr, gameObject()->FindChild("Focus"));
    }
};

GameUICompose_Set* Settings() {
    GameUICompose* w = GameUICompose::instance();
    return w ? w->rootSet.Get() : nullptr;
}

// A tab row of count toggles in group, each calling on(index) on its change.
std::vector<eng::Ref<eng::ui::Toggle>> Tabs(Node parent, int count, int group, const char* const* texts, void (*on)(int32_t)) {
    // Index i is both the tab's object name and the argument of its callback. Tabs are 140 wide at
    // steps of 150, which leaves gaps of 10; the shop's four run from -225 to 225 and the
    // chooser's three from -150 to 150, so both rows are centred.
    std::vector<eng::Ref<eng::ui::Toggle>> out;
    for (int32_t i = 0; i < count; ++i) {
        Node t = parent.Child(std::to_string(i));
        t.Pos(150.0f * static_cast<float>(i), 0).Sprite("tab").Size(140, 50).Toggle(group, false);
        t.Child("Label").Label(texts[i], 20).Outline();
        auto* toggle = t.Get<eng::ui::Toggle>();
        // on is a plain function pointer, so callers can pass only lambdas without captures, and
        // those find their panel through Shop or Chooser. Both values are captured by copy because
        // the loop index is gone by the time a tab changes.
        toggle->onChange.Add(eng::ui::Callback([on, i] { on(i); }));
        out.emplace_back(toggle);
    }
    return out;
}

// A check box: the mark shows while it is on.
eng::Ref<eng::ui::Toggle> Check(Node parent, const std::string& name, float x, float y) {
    Node t = parent.Child(name);
    t.Pos(x, y).Sprite("tab").Size(44, 44).Toggle(0, false);
    Node mark = t.Child("Check");
    mark.Sprite("cell_focus").Size(40, 40);
    auto* toggle = t.Get<eng::ui::Toggle>();
    toggle->activeSprite = eng::Ref<eng::ui::Widget>(mark.Get<eng::ui::Widget>());
    return eng::Ref<eng::ui::Toggle>(toggle);
}

// A sub-panel over the window: its own panel at depth, a mask that takes the taps behind it, a
// back of w x h and its title at titleY.
Node SubPanel(Node root, const char* name, int depth, int w, int h, const char* title, float titleY) {
    Node n = root.Child(name);
    // Depths rise from the window's own 25: settings 26, shop 27 with its list at 28, chooser 29
    // with its list at 30. A new sub-panel needs values that keep its list above its back.
    itemui::Masked(n, depth, w, h);
    n.Child("Title").Pos(0, titleY).Label(title, 26).Outline().Size(400, 34);
    return n;
}

// The sub-panel's scrolled list at y, clipped to w x h on a panel of its own.
Node ScrolledList(Node n, int depth, float y, int w, int h) {
    Node scroll = n.Child("Scroll");
    scroll.Pos(0, y).Panel(depth).Clip({0, 0}, {static_cast<float>(w), static_cast<float>(h)}).Widget(w, h);
    scroll.Add<eng::ui::ScrollView>();
    return scroll;
}

void BuildSettings(Node root, GameUICompose& w) {
    Node n = SubPanel(root, "RootSet", 26, 620, 560, "Auto pick", 240);
    auto* set = n.Add<GameUICompose_Set>();
    // A column button hands over its whole toggle list; a row button hands over the row's object,
    // whose name is the quality index.
    Button(n, "ButtonEquipAll", -60, 180, 150, "Equipment", eng::ui::Callback([] {
               if (GameUICompose_Set* s = Settings()) s->ButtonLeft(s->equipToggleList);
           }));
    Button(n, "ButtonMaterialAll", 130, 180, 150, "Materials", eng::ui::Callback([] {
               if (GameUICompose_Set* s = Settings()) s->ButtonLeft(s->materialToggleList);
           }));
    Node rows = n.Child("Rows");
    for (int32_t q = 0; q < GameUICompose_Set::Qualities; ++q) {
        const float y = 120.0f - 56.0f * static_cast<float>(q);
        Node row = rows.Child(std::to_string(q));
        row.Pos(-200, y).Sprite("btn").Size(150, 48);
        row.Button(eng::ui::Callback([go = row.ref()] {
            if (GameUICompose_Set* s = Settings()) s->ButtonTop(go.Get());
        }));
        row.Child("Label").Label(QualityNames[q], 20).Outline();
        // Both lists grow by one in each pass, so index q means the same quality in both and
        // matches the row's name.
        set->equipToggleList.push_back(Check(n, "Equip" + std::to_string(q), -60, y));
        set->materialToggleList.push_back(Check(n, "Material" + std::to_string(q), 130, y));
    }
    Button(n, "ButtonOk", 0, -240, 180, "OK", eng::ui::Callback(set, &GameUICompose_Set::ButtonExit));
    Button(n, "ButtonClose", 280, 250, 64, "X", eng::ui::Callback(set, &GameUICompose_Set::ButtonClose));
    // The sub-panels are built hidden and come up through their own ButtonOpen; Init closes them
    // again whenever the window is opened.
    n.Active(false);
    w.rootSet = eng::Ref<GameUICompose_Set>(set);
}

void BuildShop(Node root, GameUICompose& w) {
    Node n = SubPanel(root, "RootShop", 27, 860, 600, "Shop", 265);
    auto* shop = n.Add<GameUICompose_Shop>();
    const char* texts[4] = {"Equipment", "Items", "Fragments", "Materials"};
    // Group 31 here and 32 in the chooser keep the two tab rows apart; a shared number would put
    // them in one group.
    shop->toggleList = Tabs(n.Child("Toggles").Pos(-225, 200), 4, 31, texts, [](int32_t i) {
        if (GameUICompose_Shop* s = Shop()) s->OnToggle(i);
    });
    Node scroll = ScrolledList(n, 28, -40, 780, 420);
    shop->scroll = scroll.ref();
    // The grid steps by 800 for pages of 780, which leaves 20 between one page and the next; 780 x
    // 420 is also the clip size, so one page fills the view.
    shop->grid = scroll.Child("Grid").Grid(800, 420, 0, eng::ui::Arrangement::Horizontal).ref();
    Button(n, "ButtonClose", 400, 265, 64, "X", eng::ui::Callback(shop, &GameUICompose_Shop::ButtonClose));
    n.Active(false);
    w.rootShop = eng::Ref<GameUICompose_Shop>(shop);
}

void BuildChooser(Node root, GameUICompose& w) {
    Node n = SubPanel(root, "RootBag", 29, 760, 580, "Choose from the bag", 255);
    auto* bag = n.Add<GameUICompose_Bag>();
    const char* texts[3] = {"All", "Equipment", "Materials"};
    bag->toggleList = Tabs(n.Child("Toggles").Pos(-150, 195), 3, 32, texts, [](int32_t i) {
        if (GameUICompose_Bag* b = Chooser()) b->OnToggle(i);
    });
    Node scroll = ScrolledList(n, 30, -20, 700, 360);
    bag->scroll = scroll.ref();
    // Six columns at steps of 116 from -290 end at 290, centred in the 700 wide list; the 104 wide
    // cells leave gaps of 12.
    bag->grid = scroll.Child("Grid").Pos(-290, 130).Grid(116, 116, 6, eng::ui::Arrangement::Horizontal).ref();
    Button(n, "ButtonSave", 0, -240, 180, "OK", eng::ui::Callback(bag, &GameUICompose_Bag::ButtonSave));
    Button(n, "ButtonClose", 350, 255, 64, "X", eng::ui::Callback(bag, &GameUICompose_Bag::ButtonClose));
    n.Active(false);
    w.rootBag = eng::Ref<GameUICompose_Bag>(bag);
}

void BuildSlots(Node root, GameUICompose& w) {
    // Round the furnace: two above, one in front, two below.
    const float xs[GameUICompose::Slots] = {-260, 260, 0, -260, 260};
    // Glow i, slot i and the item at equipList[i] share one index. If Slots grew, the missing
    // coordinates would be 0 and the new slots would lie on the middle one.
    const float ys[GameUICompose::Slots] = {120, 120, 0, -120, -120};
    Node slots = root.Child("Equip");
    Node glows = root.Child("ItemEffect");
    for (size_t i = 0; i < GameUICompose::Slots; ++i) {
        Node glow = glows.Child(std::to_string(i));
        glow.Pos(xs[i], ys[i]).Sprite("cell_focus").Size(116, 116).Active(false);
        w.rootItemEffect.push_back(glow.ref());
        Node slot = slots.Child(std::to_string(i));
        slot.Pos(xs[i], ys[i]);
        auto* cell = slot.Add<One_Item>();
        // Start finds this child by the name Add, and StrengthOf finds the next by the name
        // Strength; under other names the marker would stay visible on a filled slot and the level
        // would not be shown.
        slot.Child("Add").Sprite("icon_add").Size(60, 60);
        slot.Child("Strength").Pos(24, -34).Label("", 18).Outline();
        w.equip.emplace_back(cell);
    }
}

} // namespace

void GameUICompose::Build(eng::GameObject& root) {
    Node r(&root);
    r.Panel(25).Widget(1280, 720);
    r.Child("Mask").Sprite("mask_black").Size(1280, 720).Touchable();
    auto* w = r.Add<GameUICompose>();
    Node tex = r.Child("Texture");
    tex.Texture(1280, 720);
    auto* fade = tex.Add<eng::ui::TweenAlpha>();
    fade->duration = 0.5f;
    w->texture = eng::Ref<eng::ui::Texture>(tex.Get<eng::ui::Texture>());
    r.Child("Title").Pos(0, 310).Label("Smelting", 28).Outline().Size(400, 36);
    Node res = r.Child("Res");
    res.Pos(-360, 255);
    const char* captions[3] = {"Smelting", "Gold", "Holy ash"};
    // Captions stand at -70, 160 and 390, each 110 to the left of its number at 40, 270 and 500,
    // so the step of 230 and the numbers' positions must change together.
    for (int32_t i = 0; i < 3; ++i)
        res.Child(std::string("Caption") + std::to_string(i)).Pos(-70.0f + 230.0f * static_cast<float>(i), 0).Label(captions[i], 18).Outline().Size(110, 26);
    w->materialLabel = Text(res, "Material", 40, 0, 20, 100);
    w->goldLabel = Text(res, "Gold", 270, 0, 20, 100);
    w->moneyLabel = Text(res, "Money", 500, 0, 20, 100);
    Node level = r.Child("Level");
    level.Pos(0, 205);
    level.Child("LvCaption").Pos(-320, 0).Label("Lv.", 22).Outline().Size(50, 30);
    w->lv = Text(level, "Lv", -260, 0, 24, 60);
    Node bar = level.Child("Slider");
    bar.Sprite("bar_fill").Size(400, 24);
    w->sliderSprite = eng::Ref<eng::ui::Sprite>(bar.Get<eng::ui::Sprite>());
    w->sliderLabel = Text(level, "SliderLabel", 0, 0, 18, 200);
    // Both effect objects start hidden; Play turns them on and off, and Init hides them when an
    // effect was cut short.
    w->rootEffect = r.Child("Effect").Sprite("glow").Size(300, 300).Active(false).ref();
    w->rootItemParther = r.Child("Parther").Sprite("skill_glow").Size(400, 400).Active(false).ref();
    BuildSlots(r, *w);
    Button(r, "ButtonAuto", -360, -260, 160, "Auto", eng::ui::Callback(w, &GameUICompose::ButtonAuto));
    Button(r, "ButtonChoose", -180, -260, 160, "Choose", eng::ui::Callback(w, &GameUICompose::ButtonChoose));
    Button(r, "ButtonGet", 0, -260, 160, "Smelt", eng::ui::Callback(w, &GameUICompose::ButtonGet));
    Button(r, "ButtonSet", 180, -260, 160, "Settings", eng::ui::Callback(w, &GameUICompose::ButtonSet));
    Button(r, "ButtonShop", 360, -260, 160, "Shop", eng::ui::Callback(w, &GameUICompose::ButtonShop));
    Button(r, "ButtonHelp", -580, 310, 64, "?", eng::ui::Callback(w, &GameUICompose::ButtonHelp));
    Button(r, "ButtonClose", 580, 310, 64, "X", eng::ui::Callback(w, &GameUICompose::ButtonClose));
    BuildSettings(r, *w);
    BuildShop(r, *w);
    BuildChooser(r, *w);
    // The root is left active after building; Start collects the Add markers and then hides the
    // window with RootShow(false).
    root.SetActive(true);
}

void GameUICompose::RegisterTemplate() {
    // The Has tests let this method be called again without registering a name twice.
    if (!eng::Templates::Has(GameUICompose_Shop::PageTemplate))
        eng::Templates::Register(GameUICompose_Shop::PageTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(780, 420);
            // Four columns at steps of 190 from -285 end at 285, and the page height of 420 has
            // room for two rows of 200; cells of 180 x 190 leave gaps of 10.
            r.Child("Grid").Pos(-285, 100).Grid(190, 200, 4, eng::ui::Arrangement::Horizontal);
        });
    if (!eng::Templates::Has(GameUICompose_Shop::CellTemplate))
        eng::Templates::Register(GameUICompose_Shop::CellTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(180, 190).Touchable();
            r.Add<ShopCellTap>();
            Node item = r.Child("Item");
            item.Pos(0, 30).Add<One_Item>();
            // The level text at depth 41 is drawn over the lock at 40, and as a child of the lock
            // it shows and hides with it.
            Node lock = item.Child("Lock");
            lock.Sprite("lock").Size(60, 60).Depth(40).Active(false);
            lock.Child("Lv").Pos(0, -20).Label("", 18).Outline().Depth(41).Size(150, 26);
            r.Child("Num").Pos(0, -72).Label("", 20).Outline().Size(160, 28);
            r.Child("Empty").Label("Sold out", 22).Outline().Color(eng::Color{1, 0.3f, 0.3f, 1}).Active(false);
        });
    if (!eng::Templates::Has(GameUICompose_Bag::CellTemplate))
        eng::Templates::Register(GameUICompose_Bag::CellTemplate, [](eng::GameObject& o) {
            Node r(&o);
            r.Widget(104, 104).Touchable();
            r.Add<One_Item>();
            // ChooserCellTap looks this child up by the name Focus and passes it on with the item;
            // it starts hidden, as for an item not yet marked.
            r.Child("Focus").Sprite("cell_focus").Size(108, 108).Active(false);
            r.Child("Strength").Pos(24, -34).Label("", 18).Outline();
            r.Add<ChooserCellTap>();
        });
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUICompose::Build);
}

} // namespace Devozaz
