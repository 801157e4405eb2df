/*
 * Shows one piece worn by a hero and passes its buttons on to other windows or to the server. The
 * static ButtonOpen stores the piece and the hero in the single instance, then calls the member
 * ButtonOpen, which shows the root and fills it through Refresh. The workshop and change buttons
 * pass on the stored hero and the piece's equipPart. Taking off changes nothing locally until the
 * acknowledgement arrives, and the reply handler then updates hero, player and hero screen in that
 * order. Build creates the nodes and binds the fields that these methods use.
 */
#include "src/items/GameUIEquipSmall.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIUpDownEquip.h"
#include "src/items/WindowParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

void GameUIEquipSmall::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Build leaves the tree active, so the popup is hidden here until an opening call shows it.
void GameUIEquipSmall::Start() { RootShow(false); }

// Stores item and hd before the member ButtonOpen runs, because its Refresh reads item. A null
// piece or a missing instance is logged and leaves the popup as it was.
void GameUIEquipSmall::ButtonOpen(const std::shared_ptr<HeroData>& hero, const std::shared_ptr<ItemData>& piece) {
    GameUIEquipSmall* w = instance();
    if (!w || !piece) {
        eng::Log::Warning("no equipment popup to open");
        return;
    }
    w->item = piece;
    w->hd = hero;
    // Star-up needs both system 36 open and a starId in the piece's base row. An empty starId or
    // "0" disables the button even when the system is open.
    const std::string starId = TableRead::TextOr(XmlManager::GetRow(XmlType::equipmentBaseTemplate, piece->rid, true), "starId");
    const bool starUp = DevozazTools::isSystemOpen(36) && !starId.empty() && starId != "0";
    if (w->starUpBtn) {
        if (auto* b = w->starUpBtn->GetComponent<eng::ui::Button>()) b->SetIsEnabled(starUp);
        if (eng::GameObject* red = w->starUpBtn->FindChild("Red")) red->SetActive(piece->IsShowRed());
    }
    w->ButtonOpen();
}

void GameUIEquipSmall::ButtonOpen() {
    RootShow(true);
    Refresh();
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUIEquipSmall::Refresh() {
    if (!item) return;
    if (oneItem) oneItem->InitFromItemData(item);
    std::string name = item->name;
    // The level is wrapped in a colour code closed by "[-]": level 7 adds a space, the code, "+7"
    // and "[-]", while level 0 leaves the bare name.
    if (item->strengthLv() > 0) name += " " + std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv()) + "[-]";
    if (nameLabel) nameLabel->SetText(name);
    if (fight) fight->SetText(std::to_string(item->gs));
    // The four blocks get their texts before the table is laid out and the scroll view is reset,
    // so both work on the new contents.
    item->SetBaseAttrString(baseRoot, baseLabel.Get());
    item->SetWashString(washRoot, washLabel.Get());
    item->SetRuneString(runeRoot, runeLabel.Get());
    item->SetStarUpString(starUpRoot, starUpLabel.Get());
    eng::GameObject* root = gameObject();
    if (eng::GameObject* table = root ? root->FindChild("Root/RootInfo/Table") : nullptr)
        if (auto* layout = table->GetComponent<eng::ui::Table>()) layout->Reposition();
    if (eng::GameObject* view = root ? root->FindChild("Root/RootInfo") : nullptr)
        if (auto* sv = view->GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
}

// Brings up the hero screen's equipment panel first, when that screen exists, and then the
// workshop. The final 0 here and the 3 in ButtonStarUp tell the workshop which of the two actions
// was asked for.
void GameUIEquipSmall::ButtonStrength() {
    if (!item) return;
    if (GameUIHero* screen = GameUIHero::instance()) screen->OpenEquipPanel(true);
    GameUIEquipMake::ButtonOpen(hd, item->equipPart, 0);
}

void GameUIEquipSmall::ButtonStarUp() {
    if (item) GameUIEquipMake::ButtonOpen(hd, item->equipPart, 3);
}

void GameUIEquipSmall::ButtonChange() {
    if (item) GameUIUpDownEquip::ButtonOpen(hd, item->equipPart);
}

// The hero is sent by rid but the piece by its own id, in the order hero, piece, byte 0. The popup
// stays open and the piece stays worn until the acknowledgement is handled.
void GameUIEquipSmall::ButtonDrop() {
    if (!item || !hd) return;
    SendPackage p(CM_USE_EQUIPMENT);
    p.addInt(hd->rid);
    p.addInt(item->id);
    p.addByte(0);
    p.Send(SM_ACK, eng::Handler(this, &GameUIEquipSmall::Net30001_CallBack), true);
}

// ReplyTo gets the same message number and handler that ButtonDrop gave to Send, so the two must
// be changed together.
void GameUIEquipSmall::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &GameUIEquipSmall::Net30001_CallBack));
    if (!item || !hd) return;
    // Piece id 0 empties the slot. This comes first because the refreshes below work from what the
    // hero wears.
    hd->Equip(item->equipPart, 0);
    ButtonClose();
    // The bonds count the worn pieces: their levels come before the attributes that add them.
    hd->RefreshCombination();
    hd->RefreshAttr();
    // The player's power is refreshed after the hero's attributes, and the hero screen last, so
    // that it draws the finished values.
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
    if (GameUIHero* screen = GameUIHero::instance()) {
        screen->Refresh();
        screen->ButtonToggle();
    }
}

// Hides the root and keeps item and hd, which lets the reply handler go on using hd after it has
// closed the popup.
void GameUIEquipSmall::ButtonClose() { RootShow(false); }

// ---- layout

namespace {

using eng::ui::Node;

// Returns the button's node so that the caller can add to it, as Build does with the red mark on
// the star-up button.
Node Button(Node parent, const std::string& name, float x, float y, const std::string& caption, eng::ui::Callback cb) {
    Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(130, 56).Button(std::move(cb));
    b.Child("Label").Label(caption, 20).Size(122, 28).Outline();
    return b;
}

// One attribute block of the info table: a heading and the lines under it.
eng::Ref<eng::ui::Label> Block(Node table, const char* name, const char* heading, eng::Ref<eng::GameObject>& root) {
    // One call binds two fields: the block's object goes out through the root reference and its
    // text label is the return value.
    Node block = table.Child(name).Widget(420, 120);
    block.Child("Title").Pos(0, 44).Label(heading, 20).Size(420, 28).Color(eng::Color{1, 0.85f, 0.4f, 1});
    root = block.ref();
    return eng::Ref<eng::ui::Label>(block.Child("Label").Pos(0, -10).Label("", 18).Size(420, 80).Get<eng::ui::Label>());
}

} // namespace

void GameUIEquipSmall::Build(eng::GameObject& o) {
    Node r = itemui::PopupRoot(o, 45);
    auto* w = r.Add<GameUIEquipSmall>();
    // The names Root, RootInfo and Table form the path that Refresh looks up, so renaming one here
    // stops the layout or the scroll reset.
    Node root = r.Child("Root");
    root.Child("Back").Sprite("box_back").Size(500, 600).Touchable();
    Node cell = root.Child("Item").Pos(-170, 220).Widget(100, 100);
    w->oneItem = eng::Ref<One_Item>(cell.Add<One_Item>());
    w->nameLabel = eng::Ref<eng::ui::Label>(root.Child("Name").Pos(60, 240).Label("", 22).Outline().Size(300, 30).Get<eng::ui::Label>());
    root.Child("FightTitle").Pos(0, 200).Label("Power", 20).Size(90, 28).Outline();
    w->fight = eng::Ref<eng::ui::Label>(root.Child("Fight").Pos(110, 200).Label("", 20).Outline().Size(140, 28).Get<eng::ui::Label>());
    Node info = root.Child("RootInfo").Pos(0, -10);
    info.Panel(46).Clip({0, 0}, {440, 300});
    info.Add<eng::ui::ScrollView>()->movement = eng::ui::Movement::Vertical;
    // The blocks are as wide as the view: the table lines up their left edges at its own.
    Node table = info.Child("Table").Pos(-210, 140).Table(1);
    w->baseLabel = Block(table, "Base", "Base", w->baseRoot);
    w->washLabel = Block(table, "Wash", "Washed", w->washRoot);
    w->runeLabel = Block(table, "Rune", "Runes", w->runeRoot);
    w->starUpLabel = Block(table, "StarUp", "Star", w->starUpRoot);
    Node buttons = root.Child("Buttons").Pos(0, -200);
    Button(buttons, "ButtonStrength", -110, 0, "Strengthen", eng::ui::Callback(w, &GameUIEquipSmall::ButtonStrength));
    Node star = Button(buttons, "ButtonStarUp", 110, 0, "Star-up", eng::ui::Callback(w, &GameUIEquipSmall::ButtonStarUp));
    // ButtonOpen finds this mark by the name "Red". It starts hidden and is switched for each
    // piece.
    star.Child("Red").Pos(58, 22).Sprite("red_dot").Size(22, 22).Color(eng::Color::Red()).Active(false);
    w->starUpBtn = star.ref();
    Button(buttons, "ButtonChange", -110, -66, "Change", eng::ui::Callback(w, &GameUIEquipSmall::ButtonChange));
    Button(buttons, "ButtonDrop", 110, -66, "Take off", eng::ui::Callback(w, &GameUIEquipSmall::ButtonDrop));
    Node close = root.Child("ButtonClose").Pos(225, 275);
    close.Sprite("btn").Size(56, 56).Button(eng::ui::Callback(w, &GameUIEquipSmall::ButtonClose));
    close.Child("Label").Label("X", 20).Size(40, 28).Outline();
    r.Active(true);
}

void GameUIEquipSmall::RegisterTemplate() {
    // A name that is already registered is left alone, so repeated calls change nothing.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUIEquipSmall::Build);
}

} // namespace Devozaz
