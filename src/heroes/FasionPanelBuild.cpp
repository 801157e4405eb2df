// The fashion window's piece popup and its layout: the set cells on the left, the preview model
// with its three previewed pieces in the middle, the fashion attributes on the right, and the
// popup of one piece over them.
#include "src/heroes/FasionPanel.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/PetPanelParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/AttributeType.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

using eng::ui::Node;
using heroui::Button;
using heroui::RedMark;
using heroui::Text;

// Writes one line per attribute, pairing types and values by index and stopping at the shorter
// list. With next given, the value at the same index follows in green, as in "10[00EE00]→12[-]";
// this relies on both items listing their attributes in the same order, which holds for two levels
// of one piece.
std::string PieceAttrs(const ItemData& piece, const ItemData* next) {
    std::string out;
    for (size_t k = 0; k < piece.attributeBaseList.size() && k < piece.attributeBaseValueList.size(); ++k) {
        const AttributeType type = piece.attributeBaseList[k];
        if (!out.empty()) out += "\n";
        out += DevozazTools::GetAttrName(type) + " + " + DevozazTools::GetAttrValue(type, piece.attributeBaseValueList[k]);
        if (next && k < next->attributeBaseValueList.size())
            out += "[00EE00]→" + DevozazTools::GetAttrValue(type, next->attributeBaseValueList[k]) + "[-]";
    }
    return out;
}

// A tap on a set's piece slot previews it (or opens its popup); on a previewed piece, removes it.
class FasionClick : public eng::Component {
public:
    // False for the slots of a set cell; Build sets it to true on the three previewed cells, where
    // a tap removes the piece.
    bool preview = false;
    void OnMessage(std::string_view name, const std::any&) override {
        if (name != "OnClick") return;
        FasionPanel* w = FasionPanel::instance();
        if (!w) return;
        if (preview) w->RemoveItem(gameObject());
        else w->ChooseItem(gameObject());
    }
};

// Lays out the template of one set cell. BuildSets looks up "Label" and "Grid/0" to "Grid/2" by
// name, and RefreshRed looks up "Black", so those names must stay in step with that code.
void BuildSetCell(eng::GameObject& o) {
    Node cell(&o);
    cell.Widget(420, 160);
    cell.Child("Frame").Sprite("box_back").Size(416, 156);
    cell.Child("Label").Pos(0, 58).Label("", 20).Size(380, 28).Outline().Depth(3);
    Node slots = cell.Child("Grid").Pos(-130, -18);
    // Must match SetSlots, the number of slots BuildSets fills. With the grid at -130, the slots
    // land at -130, 0 and 130 around the cell's centre.
    for (int j = 0; j < 3; ++j) {
        Node slot = slots.Child(std::to_string(j)).Pos(130.0f * static_cast<float>(j), 0).Widget(100, 100).Touchable();
        slot.Add<FasionClick>();
        KitIcon(slot);
        slot.Child("Black").Sprite("mask_black").Size(96, 96).Alpha(0.6f).Depth(40).Active(false);
        RedMark(slot, 44, 44);
    }
}

} // namespace

// Redraws the popup for buyId and, just as important, stores buyData, partData, partNum and
// partNeed, which Buy, Up, Equip and TakeOff act on. It therefore has to run again after each
// change to the piece or its fragments, or the buttons would work with old values.
void FasionPanel::RefreshBuy() {
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* popup = buyRoot.Get();
    if (!player || !popup) return;
    const std::shared_ptr<ItemData> owned = player->GetItemByRid(buyId);
    // A piece not owned is shown through a temporary item built from the template id, which
    // supplies its name and attributes without touching the player's items.
    const std::shared_ptr<ItemData> piece = owned ? owned : std::make_shared<ItemData>(0, buyId, 1);
    if (eng::GameObject* item = popup->FindChild("Item"))
        if (auto* c = item->GetComponent<One_Item>()) c->InitFromItemData(piece);
    const HeroData* hero = player->heroData.get();
    const bool worn = hero && (hero->weaponID == buyId || hero->bodyID == buyId || hero->wingID == buyId);
    pets::Show(popup, "TakeOff", worn);
    pets::Show(popup, "Equip", !worn);
    // An unowned piece still shows the button, but disabled.
    pets::Enable(popup, "Equip", owned != nullptr);
    const std::optional<int32_t> fragment = TableRead::TryInt("2" + std::to_string(buyId));
    // Stays null when the player has no fragments; Buy then does nothing and partNum is 0.
    partData = fragment ? player->GetItemByRid(*fragment) : nullptr;
    partNum = partData ? partData->num : 0;
    if (owned) {
        const std::string levels(XmlManager::GetValue(XmlType::equipmentStrengTemplate, buyId, "level", false).value_or(""));
        const std::string costs(XmlManager::GetValue(XmlType::equipmentStrengTemplate, buyId, "strengGold", false).value_or(""));
        const auto L = static_cast<int32_t>(TableRead::Count(levels, '@'));
        const int32_t k = owned->strengthLv();
        buyData = owned;
        // The cost is read at the current level k: with "5@10@20" and k = 2 it is 20. Past the end
        // it is 0, which disables the button below and makes the Part label say "Max".
        partNeed = TableRead::TryInt(TableRead::Element(costs, '@', static_cast<size_t>(k)).value_or("")).value_or(0);
        pets::Show(popup, "Up", true);
        pets::Enable(popup, "Up", partNeed != 0 && partNum >= partNeed);
        pets::Show(popup, "Buy", false);
        // With L = 5, a piece at level 4 is shown as "Max" and gets no next values.
        if (L == k + 1) {
            pets::SetText(popup, "Name", piece->name + "Max");
            pets::SetText(popup, "Attr", PieceAttrs(*piece, nullptr));
        } else {
            // A temporary item raised one level, made just to read the attributes the next step
            // would give; the owned piece is not changed.
            ItemData next(0, buyId, 1);
            next.SetStrengthLv(k + 1);
            pets::SetText(popup, "Name", piece->name + " + " + std::to_string(k) + "[00EE00]→" + std::to_string(k + 1) + "[-]");
            pets::SetText(popup, "Attr", PieceAttrs(*piece, &next));
        }
    } else {
        // Clearing this stops Up, Equip and TakeOff from acting on a piece shown earlier, since
        // they return when it is null.
        buyData.reset();
        const std::string arg(fragment ? XmlManager::GetValue(XmlType::itemTemplate, *fragment, "effectArg", false).value_or("") : "");
        // Takes the making cost from the same first comma field that MakeCount reads, so the
        // button and the red mark agree; keep the two in step.
        partNeed = TableRead::TryInt(TableRead::Element(arg, ',', 0).value_or("")).value_or(0);
        pets::Show(popup, "Up", false);
        pets::Show(popup, "Buy", true);
        pets::Enable(popup, "Buy", partNeed != 0 && partNum >= partNeed);
        pets::SetText(popup, "Name", piece->name);
        pets::SetText(popup, "Attr", PieceAttrs(*piece, nullptr));
    }
    const std::string colour = partNum < partNeed ? "[FF0000]" : "[00FF00]";
    // 3 fragments of 10 give a red "3" followed by "/10". A need of 0 is green, as no count is
    // below it, and shows "Max" in place of a number.
    pets::SetText(popup, "Part", colour + std::to_string(partNum) + "[-]/" + (partNeed != 0 ? std::to_string(partNeed) : "Max"));
    const std::optional<Row> set = XmlManager::GetRow(XmlType::equipmentSetTemplate, buyTid, false);
    std::vector<int32_t> pieces;
    // Kept in a named string because Split returns views into it, and they must stay valid for the
    // whole loop.
    const std::string equipments = TableRead::TextOr(set, "equipments");
    for (std::string_view t : TableRead::Split(equipments, ','))
        if (auto id = TableRead::TryInt(t); id && pieces.size() < SetSlots) pieces.push_back(*id);
    size_t have = 0;
    for (size_t j = 0; j < buyShow.size(); ++j) {
        One_Item* cell = buyShow[j].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(j < pieces.size());
        // A set with fewer than three pieces leaves the remaining cells hidden.
        if (j >= pieces.size()) continue;
        cell->InitFromItemTempID(pieces[j], 1);
        // Owning a piece is enough to count here; it need not be worn.
        const bool got = player->GetItemByRid(pieces[j]) != nullptr;
        have += got ? 1 : 0;
        pets::Show(cell->gameObject(), "Black", !got);
    }
    pets::SetText(buyTLabel.Get(), have == pieces.size() ? "[00FF00]" + DevozazTools::GetLanguage(-40578) : "[FF0000]" + DevozazTools::GetLanguage(-40579));
    const std::string bonus = TableRead::TextOr(set, "attribute");
    // The set bonus is a single "type|value" pair; a missing part is read as 0.
    const auto type = static_cast<AttributeType>(TableRead::TryInt(TableRead::Element(bonus, '|', 0).value_or("")).value_or(0));
    const float value = TableRead::TryFloat(TableRead::Element(bonus, '|', 1).value_or("")).value_or(0);
    // Ends up as the set's name with the count, such as "(2/3)", and the bonus on the line below.
    pets::SetText(popup, "TAttr", DevozazTools::GetLanguage(TableRead::IntOr(set, "name_i18n", 0)) + "(" + std::to_string(have) + "/" +
                                      std::to_string(pieces.size()) + ")\n" + DevozazTools::GetAttrName(type) + "+" +
                                      DevozazTools::GetAttrValue(type, value));
}

// Creates the window's nodes and hands the references to the FasionPanel component. Several
// children are found later by name instead: CreateMod asks for "Avatar", and RefreshBuy for the
// popup's "Item", "Name", "Attr", "Part", "TAttr" and its buttons, so a rename here has to be made
// there too.
void FasionPanel::Build(eng::GameObject& root) {
    Node r(&root);
    heroui::FullScreen(r, 46);
    auto* w = r.Add<FasionPanel>();
    heroui::FadingBack(r);
    w->grid = r.Child("Sets").Pos(-390, 200).Child("Grid").Grid(430, 170, 1).ref();
    r.Child("Avatar").Pos(80, -200);
    Node now = r.Child("Now").Pos(80, -280);
    // Index 0 is the weapon, 1 the body and 2 the wing, as in RefreshMod.
    for (size_t k = 0; k < 3; ++k) {
        Node cell = now.Child(std::to_string(k)).Pos(-120.0f + 120.0f * static_cast<float>(k), 0).Widget(100, 100).Touchable();
        cell.With([](Node& n) { n.Add<FasionClick>()->preview = true; });
        w->nowShow[k] = eng::Ref<One_Item>(KitIcon(cell));
        // The frames and "Worn" labels hang on the root, not on a slot, so that ShowHide can move
        // one marker over whichever slot holds the piece. Their depths of 45 and 46 are above the
        // 40 of a slot's dark cover.
        w->nowFocus[k] = r.Child("Focus" + std::to_string(k)).Sprite("cell_focus").Size(108, 108).Depth(45).Active(false).ref();
        w->nowEquip[k] = r.Child("Equip" + std::to_string(k)).Label("Worn", 16).Size(50, 22).Outline().Depth(46).Active(false).ref();
    }
    w->allAttr = eng::Ref<eng::ui::Label>(r.Child("AllAttr").Pos(460, 100).Label("", 20).Size(300, 200).Outline().Get<eng::ui::Label>());
    w->money = Text(r, "Money", 0, 320, 20, 160);
    Button(r, "ButtonClose", 580, 310, 90, "Close", eng::ui::Callback(w, &FasionPanel::ButtonClose));
    Button(r, "ButtonHelp", 470, 310, 90, "Help", eng::ui::Callback(w, &FasionPanel::OpenWhy));
    // The popup is a panel of its own, drawn over the window's cells.
    Node pop = r.Child("Buy").Panel(47).Widget(1280, 720).Active(false);
    // Covers the whole window and takes touches, so that a tap beside the popup does not reach the
    // cells under it.
    pop.Child("Mask").Sprite("mask_black").Size(1280, 720).Alpha(0.5f).Touchable();
    pop.Child("Back").Sprite("panel_back").Size(620, 520).Touchable();
    KitIcon(pop.Child("Item").Pos(-200, 170).Widget(100, 100));
    pop.Child("Name").Pos(60, 190).Label("", 22).Size(360, 30).Outline();
    pop.Child("Attr").Pos(60, 125).Label("", 20).Size(360, 80);
    pop.Child("Part").Pos(-200, 95).Label("", 20).Size(160, 28).Outline();
    w->buyTLabel = eng::Ref<eng::ui::Label>(pop.Child("TLabel").Pos(0, 45).Label("", 20).Size(400, 28).Outline().Get<eng::ui::Label>());
    for (size_t j = 0; j < 3; ++j) {
        Node cell = pop.Child("Show" + std::to_string(j)).Pos(-130.0f + 130.0f * static_cast<float>(j), -40).Widget(100, 100);
        w->buyShow[j] = eng::Ref<One_Item>(KitIcon(cell));
        // RefreshBuy shows this cover by name on the pieces of the set that the player lacks.
        cell.Child("Black").Sprite("mask_black").Size(96, 96).Alpha(0.6f).Depth(40).Active(false);
    }
    pop.Child("TAttr").Pos(0, -135).Label("", 18).Size(420, 56).Outline();
    // "Buy" and "Up" share one place, as do "Equip" and "TakeOff"; RefreshBuy shows one of each
    // pair, depending on whether the piece is owned and whether it is worn.
    Button(pop, "Buy", -110, -215, 150, "Make", eng::ui::Callback(w, &FasionPanel::Buy));
    Button(pop, "Up", -110, -215, 150, "Level up", eng::ui::Callback(w, &FasionPanel::Up));
    Button(pop, "Equip", 90, -215, 150, "Wear", eng::ui::Callback(w, &FasionPanel::Equip));
    Button(pop, "TakeOff", 90, -215, 150, "Take off", eng::ui::Callback(w, &FasionPanel::TakeOff));
    Button(pop, "Close", 260, 215, 70, "X", eng::ui::Callback(w, &FasionPanel::CloseItem));
    // The popup is created inactive; OpenItem switches it on through this reference and CloseItem
    // switches it off.
    w->buyRoot = pop.ref();
    // Stays hidden until UpOK plays it, over the same spot as the piece's icon.
    w->upEffect = pop.Child("UpEffect").Pos(-200, 170).Sprite("shengjichenggong").Size(200, 60).Depth(70).Active(false).ref();
    r.Active(true);
}

// The checks let this be called more than once without registering a name twice. The set cell
// needs its own entry because BuildSets creates cells by that template name.
void FasionPanel::RegisterTemplate() {
    if (!eng::Templates::Has(SetCellTemplate)) eng::Templates::Register(SetCellTemplate, &BuildSetCell);
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &FasionPanel::Build);
}

} // namespace Devozaz
