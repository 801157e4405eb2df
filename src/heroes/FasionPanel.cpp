/*
 * Runs the fashion window on two sets of ids: the pieces worn, held by the main hero, and the
 * pieces previewed, held in weaponID, bodyID and wingID. Taps change just the preview; a second
 * tap on a previewed piece opens the popup, whose buttons send requests. The reply handlers then
 * redraw through Refresh, RefreshMod and RefreshBuy, most of them after updating the local data.
 * ButtonOpen sets up the model copy and the resource event, and ButtonClose has to release both.
 */
#include "src/heroes/FasionPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/PetPanelParts.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/ItemEnums.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// A piece's fragment is the item "2" followed by the piece's id.
std::optional<int32_t> FragmentOf(int32_t piece) { return TableRead::TryInt("2" + std::to_string(piece)); }

// The count is the first comma field of the fragment's effectArg, so "10,501" gives 10. A missing
// fragment, row or number gives nullopt, which the caller turns into 0.
std::optional<int32_t> MakeCount(std::optional<int32_t> fragment) {
    if (!fragment) return std::nullopt;
    auto arg = XmlManager::GetValue(XmlType::itemTemplate, *fragment, "effectArg", false);
    if (!arg) return std::nullopt;
    return TableRead::TryInt(TableRead::Element(*arg, ',', 0).value_or(""));
}

// The fragments needed for the piece's next step: the level-up cost at an owned piece's level,
// else the count that makes it; 0 when the table asks nothing (or nothing more).
int32_t FragmentsNeeded(const std::shared_ptr<ItemData>& owned, int32_t piece, std::optional<int32_t> fragment) {
    // A piece not owned yet has no level, so its next step is being made.
    if (!owned) return MakeCount(fragment).value_or(0);
    auto costs = XmlManager::GetValue(XmlType::equipmentStrengTemplate, piece, "strengGold", false);
    if (!costs) return 0;
    // The costs are indexed by the current level: with "5@10@20" a piece at level 1 needs 10, and
    // at level 3 there is no entry left, which gives 0.
    return TableRead::TryInt(TableRead::Element(*costs, '@', static_cast<size_t>(owned->strengthLv())).value_or("")).value_or(0);
}

// Counts the stack the player holds; no fragment id or no stack counts as 0.
int32_t FragmentsOwned(const PlayerData& player, std::optional<int32_t> fragment) {
    const std::shared_ptr<ItemData> stack = fragment ? player.GetItemByRid(*fragment) : nullptr;
    return stack ? stack->num : 0;
}

bool PieceReady(const PlayerData& player, int32_t piece) {
    const std::optional<int32_t> fragment = FragmentOf(piece);
    const int32_t need = FragmentsNeeded(player.GetItemByRid(piece), piece, fragment);
    // Need 0 means there is no next step. Without that test a piece at its top level would be
    // marked as ready, since 0 owned covers 0 needed.
    return need != 0 && FragmentsOwned(player, fragment) >= need;
}

// The pieces of a set, in slot order, at most three.
std::vector<int32_t> SetPieces(const Row& row) {
    std::vector<int32_t> out;
    for (std::string_view text : TableRead::Split(row.Get("equipments").value_or(""), ',')) {
        if (out.size() == FasionPanel::SetSlots) break;
        // Text that is no number is skipped without using up a slot, so later pieces move forward.
        if (const std::optional<int32_t> piece = TableRead::TryInt(text)) out.push_back(*piece);
    }
    return out;
}

// Null until both the player data and its hero exist; callers test the result before using it.
HeroData* MainHero() {
    PlayerData* player = NetData::playerData.get();
    return player ? player->heroData.get() : nullptr;
}

void PlaySound(UIAudioType type) {
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(type);
}

} // namespace

void FasionPanel::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
    // The tables may still be loading, so the cells are built from Init when this event arrives.
    // ButtonOpen calls BuildSets as well, in case that has not happened by then.
    if (XmlManager* tables = XmlManager::instance()) tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &FasionPanel::Init), false);
}

void FasionPanel::Start() { RootShow(false); }

void FasionPanel::Init(const eng::Objs&) {
    // The event is needed once, so the handler takes itself off before building.
    if (XmlManager* tables = XmlManager::existing()) tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &FasionPanel::Init));
    BuildSets();
}

// Creates one cell per set and records the slot of each piece in allFasions, which RefreshRed and
// ShowHide use to find it.
void FasionPanel::BuildSets() {
    const Table* sets = XmlManager::GetTable(XmlType::equipmentSetTemplate);
    // Leaves built false when the table or grid is not there yet, so that a later call can try
    // again.
    if (built || !sets || !grid) return;
    built = true;
    ShowCells(grid.Get(), SetCellTemplate, static_cast<int32_t>(sets->size()));
    int32_t i = 0;
    for (const auto& [setId, row] : *sets) {
        if (i >= grid->ChildCount()) break;
        eng::GameObject* cell = grid->GetChild(i++);
        cell->SetName(std::to_string(setId));
        pets::SetText(cell, "Label", DevozazTools::GetLanguage(TableRead::TryInt(row.Get("name_i18n").value_or("")).value_or(0)));
        const std::vector<int32_t> pieces = SetPieces(row);
        for (size_t j = 0; j < SetSlots; ++j) {
            eng::GameObject* slot = cell->FindChild("Grid/" + std::to_string(j));
            if (!slot) continue;
            slot->SetActive(j < pieces.size());
            if (j >= pieces.size()) continue;
            // A piece that belongs to two sets keeps the slot of the later one, so marks and
            // frames go there.
            allFasions[pieces[j]] = slot->Self();
            // ChooseItem reads both ids back from this name, for example "3@7001" for piece 7001
            // of set 3. The rename also means that the lookup by "Grid/" and index works once per
            // cell, which is one more reason for the built flag.
            slot->SetName(std::to_string(setId) + "@" + std::to_string(pieces[j]));
        }
    }
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void FasionPanel::RefreshRed() {
    pieceRed.clear();
    const PlayerData* player = NetData::playerData.get();
    const Table* sets = XmlManager::GetTable(XmlType::equipmentSetTemplate);
    if (!player || !sets) return;
    // The window may not exist. The marks are still worked out and passed to the hero screen, and
    // just the drawing on slots is skipped.
    FasionPanel* w = instance();
    bool any = false;
    for (const auto& [setId, row] : *sets)
        for (int32_t piece : SetPieces(row)) {
            const bool red = PieceReady(*player, piece);
            pieceRed[piece] = red;
            any = any || red;
            // The default iterator merely fills the variable when there is no window; the next
            // line tests w first, so it is not compared.
            auto at = w ? w->allFasions.find(piece) : decltype(w->allFasions)::iterator{};
            if (!w || at == w->allFasions.end() || !at->second) continue;
            eng::GameObject* slot = at->second.Get();
            const std::shared_ptr<ItemData> owned = player->GetItemByRid(piece);
            if (auto* cell = slot->GetComponent<One_Item>()) {
                // An owned piece is drawn from its own data; otherwise the icon comes from the
                // template with a count of 1.
                if (owned) cell->InitFromItemData(owned);
                else cell->InitFromItemTempID(piece, 1);
            }
            pets::Show(slot, "Black", !owned);
            pets::Show(slot, "Red", red);
        }
    GameUIHero::RefreshFasionRed(any);
}

// Opens the window on what the hero wears now. BuildSets comes first because the marks and frames
// need allFasions, and CreateMod comes before RefreshMod, which dresses the copy.
void FasionPanel::ButtonOpen() {
    FasionPanel* w = instance();
    HeroData* hero = MainHero();
    if (!w || !hero) {
        eng::Log::Warning("no fashion window to open");
        return;
    }
    w->BuildSets();
    w->RootShow(true);
    w->CameraToggle(false);
    heroui::ShowBack(w->gameObject(), BACK);
    // The preview starts as a copy of the worn ids, so trying pieces on leaves the hero's own ids
    // alone.
    w->weaponID = hero->weaponID;
    w->bodyID = hero->bodyID;
    w->wingID = hero->wingID;
    w->CreateMod();
    w->Refresh();
    w->RefreshMod();
    w->CloseItem();
    // Called once by hand so that the money is right at once; the event below covers later
    // changes.
    w->RefrehRes({});
    if (UIManager* m = UIManager::instance()) m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &FasionPanel::RefrehRes));
}

void FasionPanel::CreateMod() {
    // Drops a copy left from an earlier opening, so that two models do not stand in the same
    // place. The reference is then cleared, and an early return below leaves mod empty, which
    // RefreshMod checks.
    if (mod) eng::Object::DestroyImmediate(mod.Get());
    mod = {};
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* avatar = gameObject()->FindChild("Avatar");
    // The copy is of the city model: in the battle state there is none, and no preview.
    if (!player || !player->mod || !avatar || !eng::Templates::Has(player->prefab)) return;
    mod = eng::Templates::Instantiate(player->prefab, avatar->Self());
    if (!mod) return;
    // The copy is put at the origin of the Avatar node, without turn or scaling, so the layout
    // alone decides where it stands.
    mod->transform().SetLocalPosition({});
    mod->transform().SetLocalScale(eng::Vec3::One());
    mod->transform().SetLocalEulerAngles({});
    const auto* panel = gameObject()->GetComponent<eng::ui::Panel>();
    // The copy takes the window panel's render queue so that it is drawn together with the panel;
    // 3000 is used if there is no panel.
    DevozazToolsUi::SetRenderQ(mod.Get(), panel ? panel->startingRenderQueue() : 3000);
    DevozazToolsUi::SetLayer(mod.Get(), 5);
}

// Rewrites the list of total fashion attributes, or a fixed text if there are none, and then the
// slots through RefreshRed. Call it after anything that changes owned pieces or their levels.
void FasionPanel::Refresh() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    std::string lines;
    for (const auto& [type, value] : player->fasionAttr) {
        if (!lines.empty()) lines += "\n";
        lines += DevozazTools::GetAttrName(type) + " + " + DevozazTools::GetAttrValue(type, value);
    }
    pets::SetText(allAttr.Get(), player->fasionAttr.size() == 0 ? DevozazTools::GetLanguage(-40583) : lines);
    RefreshRed();
}

// Moves a frame or label over the slot of piece id, and hides it when id is 0 or the piece has no
// slot. World position is used because the marker and the slot have different parents.
void FasionPanel::ShowHide(const eng::Ref<eng::GameObject>& tf, int32_t id) {
    if (!tf) return;
    const auto at = allFasions.find(id);
    tf->SetActive(id != 0 && at != allFasions.end() && at->second);
    if (id != 0 && at != allFasions.end() && at->second) tf->transform().SetPosition(at->second->transform().position());
}

void FasionPanel::RefreshMod() {
    // Weapon, body, wing is the order shared by preview, worn, nowShow, nowFocus and nowEquip;
    // changing it in one place would put marks on the wrong piece.
    const int32_t preview[3] = {weaponID, bodyID, wingID};
    HeroData* hero = MainHero();
    const int32_t worn[3] = {hero ? hero->weaponID : 0, hero ? hero->bodyID : 0, hero ? hero->wingID : 0};
    for (size_t k = 0; k < 3; ++k) {
        if (One_Item* cell = nowShow[k].Get()) {
            cell->gameObject()->SetActive(preview[k] != 0);
            if (preview[k] != 0) cell->InitFromItemTempID(preview[k], 1);
        }
        ShowHide(nowFocus[k], preview[k]);
        ShowHide(nowEquip[k], worn[k]);
    }
    if (mod)
        if (InstanceManager* im = InstanceManager::instance()) im->Avatar(mod, weaponID, bodyID, wingID);
    if (auto* layout = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

// The first tap on a slot previews its piece, and a tap on a piece already previewed opens its
// popup. With weaponID 0, tapping "3@7001" of kind 7 sets weaponID to 7001, and the second tap
// calls OpenItem(7001, 3).
void FasionPanel::ChooseItem(eng::GameObject* slot) {
    if (!slot) return;
    const std::string name = slot->name();
    const size_t at = name.find('@');
    if (at == std::string::npos) return;
    const int32_t set = pets::ParseId(std::string_view(name).substr(0, at)).value_or(0);
    const int32_t piece = pets::ParseId(std::string_view(name).substr(at + 1)).value_or(0);
    const int32_t kind = TableRead::TryInt(XmlManager::GetValue(XmlType::equipmentBaseTemplate, piece, "equip_eType", false).value_or("")).value_or(0);
    // The pointer selects the preview field for the piece's kind. For other kinds it stays null,
    // and the tap changes no preview.
    int32_t* preview = kind == 7 ? &weaponID : kind == 8 ? &bodyID : kind == 9 ? &wingID : nullptr;
    if (preview && *preview == piece) {
        OpenItem(piece, set);
        return;
    }
    if (preview) *preview = piece;
    RefreshMod();
}

// Clears the piece from the preview alone; nothing is sent, and a worn piece stays worn.
void FasionPanel::RemoveItem(eng::GameObject* cell) {
    const One_Item* item = cell ? cell->GetComponent<One_Item>() : nullptr;
    if (!item || !item->item) return;
    const int32_t piece = item->item->rid;
    for (int32_t* preview : {&weaponID, &bodyID, &wingID})
        if (*preview == piece) *preview = 0;
    RefreshMod();
}

void FasionPanel::CloseItem() {
    if (buyRoot) buyRoot->SetActive(false);
}

void FasionPanel::OpenItem(int32_t id, int32_t tid) {
    // Both ids must be set before RefreshBuy, which reads the piece from buyId and the set from
    // buyTid.
    buyId = id;
    buyTid = tid;
    if (buyRoot) buyRoot->SetActive(true);
    if (upEffect) upEffect->SetActive(false);
    RefreshBuy();
}

void FasionPanel::Buy() {
    if (!partData) return;
    // Making a piece means using partNeed items of the fragment stack. Both values are those
    // RefreshBuy stored last, so the popup must have been refreshed for this piece.
    ItemControl::UseItem(partData->id, 0, static_cast<int16_t>(partNeed), eng::Handler(this, &FasionPanel::BuyOK));
}

void FasionPanel::BuyOK(const eng::Objs&) {
    Refresh();
    RefreshBuy();
}

void FasionPanel::Up() {
    if (!buyData) return;
    SendPackage p(CM_FASHION_LEVEL);
    // The request carries the id of the owned item, not its template id rid.
    p.addInt(buyData->id);
    p.Send(SM_ACK, eng::Handler(this, &FasionPanel::UpOK), true);
}

void FasionPanel::UpOK(const eng::Objs&) {
    // Up, Equip and TakeOff wait for the same SM_ACK, so each handler removes itself first; if it
    // stayed, the answer to another request would run it again.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &FasionPanel::UpOK));
    if (upEffect) {
        // Switched off first so that the effect is activated afresh even if it is still showing
        // from the last level.
        upEffect->SetActive(false);
        upEffect->SetActive(true);
    }
    if (!buyData) return;
    buyData->SetStrengthLv(buyData->strengthLv() + 1);
    // partNeed still holds the cost of the old level here. RefreshBuy replaces it with the next
    // level's cost, so the fragments must be taken off before that call.
    DevozazTools::DeleteItemNumByItemBase(partData, partNeed);
    if (PlayerData* player = NetData::playerData.get()) {
        // Has to come before Refresh, which prints the player's fasionAttr.
        player->RefreshFasion();
        player->RefreshPower();
    }
    Refresh();
    RefreshBuy();
}

void FasionPanel::Equip() {
    HeroData* hero = MainHero();
    if (!buyData || !hero) return;
    SendPackage p(CM_EQUIP);
    p.addInt(hero->rid);
    p.addInt(buyData->id);
    // The last byte tells the two uses of CM_EQUIP apart: 1 wears the piece, 0 takes it off.
    p.addByte(1);
    p.Send(SM_ACK, eng::Handler(this, &FasionPanel::EquipOK), true);
}

void FasionPanel::EquipOK(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &FasionPanel::EquipOK));
    PlaySound(UIAudioType::Equip);
    // The worn id is changed before RefreshMod, which places the worn labels by it. The preview
    // needs no change, since ChooseItem opens the popup for a piece that is already previewed.
    if (HeroData* hero = MainHero(); hero && buyData) hero->Equip(buyData->equipPart, buyData->rid);
    CloseItem();
    RefreshMod();
}

void FasionPanel::TakeOff() {
    HeroData* hero = MainHero();
    if (!buyData || !hero) return;
    SendPackage p(CM_EQUIP);
    p.addInt(hero->rid);
    p.addInt(buyData->id);
    p.addByte(0);
    p.Send(SM_ACK, eng::Handler(this, &FasionPanel::TakeOffOK), true);
}

void FasionPanel::TakeOffOK(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &FasionPanel::TakeOffOK));
    PlaySound(UIAudioType::Equip);
    if (!buyData) return;
    if (HeroData* hero = MainHero()) hero->Equip(buyData->equipPart, 0);
    // Unlike EquipOK, this also clears the preview of that part, so the model copy loses the piece
    // as well.
    if (buyData->equipPart == EquipPart::FasionBody) bodyID = 0;
    if (buyData->equipPart == EquipPart::FasionWeapon) weaponID = 0;
    if (buyData->equipPart == EquipPart::FasionWing) wingID = 0;
    CloseItem();
    RefreshMod();
}

void FasionPanel::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40560), DevozazTools::GetLanguage(-40582), nullptr);
}

void FasionPanel::RefrehRes(const eng::Objs&) { pets::SetText(money.Get(), ValueTool::CutNum(DevozazTools::GetRes(ResType::Money))); }

// Undoes what ButtonOpen set up: the camera, the model copy, the back picture and the resource
// event. Pieces previewed but not worn are forgotten, because the next ButtonOpen copies the
// hero's ids again.
void FasionPanel::ButtonClose() {
    RootShow(false);
    CameraToggle(true);
    if (mod) eng::Object::DestroyImmediate(mod.Get());
    mod = {};
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    if (UIManager* m = UIManager::existing()) m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &FasionPanel::RefrehRes));
    if (PlayerData* player = NetData::playerData.get()) player->Avatar();
}

} // namespace Devozaz
