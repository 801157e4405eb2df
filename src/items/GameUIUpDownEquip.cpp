/*
 * Lets the player change the equipment in one slot of a hero: it lists the unworn pieces for that
 * slot beside the one worn now, and asks the server to put one on or take it off. A cell shows one
 * piece, compares it with the worn one and hands its choice to the window through focus. The
 * window sends the request, remembers in state which of the two it was, and applies the change to
 * the hero only when the reply arrives. Hero and slot must be set before the list is built, since
 * the candidates, the layout and the count all depend on them.
 */
#include "src/items/GameUIUpDownEquip.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/ItemTipsPanel.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

void One_UpDownEquip::Init(std::shared_ptr<HeroData> hero, std::shared_ptr<ItemData> piece) {
    data = std::move(hero);
    item = std::move(piece);
    // Has to come before Refresh, which prints gs and compares it with that of the worn piece.
    if (item) ValueToolAttr::GetEquipPower(*item);
    Refresh();
}

void One_UpDownEquip::Refresh() {
    if (!item) return;
    // Without a hero or with an empty slot there is nothing to compare with, so the number stays
    // white and the arrow hidden.
    const std::shared_ptr<ItemData> worn = data ? data->GetPartEquip(item->equipPart) : nullptr;
    std::string colour = "[FFFFFF]";
    bool arrow = false;
    // Against a worn piece of 100, a piece of 120 is green and one of 80 red. An equal value,
    // which includes the worn piece compared with itself, stays white.
    if (worn && item->gs != worn->gs) {
        colour = item->gs > worn->gs ? "[00FF00]" : "[FF0000]";
        arrow = true;
    }
    cells::SetText(gs, colour + std::to_string(item->gs) + "[-]");
    cells::SetShown(gsArr, arrow);
    cells::SetSprite(gsArr, "");
    if (oneItem) oneItem->InitFromItemData(item);
    std::string name = item->name;
    if (item->strengthLv() > 0) name += " " + std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv()) + "[-]";
    cells::SetText(nameLabel, name);
    item->SetBaseAttrString(rootBase, baseList.Get());
    item->SetWashString(rootAdd, addList.Get());
    item->SetRuneString(rootRunes, addRunesList.Get());
    const bool mine = data && item->heroTempID == data->rid;
    // The caption depends on the wearer: this hero, another hero, or nobody (heroTempID 0).
    cells::SetText(buttonName, DevozazTools::GetLanguage(mine ? -40550 : item->heroTempID != 0 ? -40551 : -41276));
    cells::SetShown(curEquipInfo, mine);
    // The attribute texts above can change the height of the sections, so the table is laid out
    // after them and the scroll view is reset last. Cells are reused, and would otherwise keep the
    // scroll position of the previous piece.
    if (eng::GameObject* t = gameObject()->FindChild("Scroll/Scroll/Table"))
        if (auto* table = t->GetComponent<eng::ui::Table>()) table->Reposition();
    if (eng::GameObject* s = gameObject()->FindChild("Scroll/Scroll"))
        if (auto* view = s->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

void One_UpDownEquip::ButtonChoose() {
    GameUIUpDownEquip* w = GameUIUpDownEquip::instance();
    if (!w || !item) return;
    // The window's ButtonChoose works on focus alone, so it must be set before the call.
    w->focus = item;
    SaveManager::AnalyticsDayEvent("changeEquip");
    w->ButtonChoose();
    if (GameUIEquipSmall* small = GameUIEquipSmall::instance()) small->ButtonClose();
}

void One_UpDownEquip::ButtonTip() {
    if (item) ItemTipsPanel::ShowItem(item);
}

void GameUIUpDownEquip::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void GameUIUpDownEquip::Start() { RootShow(false); }

void GameUIUpDownEquip::ButtonOpen(const std::shared_ptr<HeroData>& hero, EquipPart p) {
    GameUIUpDownEquip* w = instance();
    if (!w || !hero) {
        eng::Log::Warning("no equipment change list to open");
        return;
    }
    // Both fields are stored before the member ButtonOpen, whose Init builds the list from them.
    w->data = hero;
    w->part = p;
    w->ButtonOpen();
}

void GameUIUpDownEquip::ButtonOpen() {
    // The list is built before the window is shown because it yields equipCount. With nothing to
    // offer, the player gets a message and the window stays hidden.
    Init();
    if (equipCount == 0) {
        DevozazTools::ShowHead(-40552, false);
        return;
    }
    RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
}

void GameUIUpDownEquip::ButtonClose() { RootShow(false); }

// Objects and list entries go together: RefreshList reuses cells by index and would touch
// destroyed ones if the vectors were not emptied.
void GameUIUpDownEquip::ClearData() {
    for (auto* l : {&list, &list2}) {
        for (const auto& cell : *l)
            if (cell) eng::Object::Destroy(cell->gameObject());
        l->clear();
    }
}

void GameUIUpDownEquip::Init() {
    // Drops the choice from an earlier opening, so that it can't be sent for another hero or slot.
    focus.reset();
    RefreshList();
    for (const auto& s : {scroll, haveScroll})
        if (s) s->SetDragAmount(0, 0);
}

// Lists only pieces nobody wears, so equipment on other heroes is never offered here. Ids that no
// longer lead to an item are skipped.
std::vector<std::shared_ptr<ItemData>> GameUIUpDownEquip::Candidates(EquipPart p) {
    std::vector<std::shared_ptr<ItemData>> out;
    const PlayerData* player = NetData::playerData.get();
    if (!player) return out;
    for (int32_t id : player->itemList) {
        std::shared_ptr<ItemData> item = player->GetItemByFid(id);
        if (item && item->type == ItemType::Equip && item->equipPart == p && item->heroTempID == 0) out.push_back(item);
    }
    // Quality outranks power: quality 5 with 100 comes before quality 4 with 900. Remaining ties
    // go by the lower rid, and pieces equal in all three keep the order of the player's list.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return a->quality > b->quality;
        if (a->gs != b->gs) return a->gs > b->gs;
        return a->rid < b->rid;
    });
    return out;
}

void GameUIUpDownEquip::RefreshList() {
    const std::shared_ptr<ItemData> worn = data ? data->GetPartEquip(part) : nullptr;
    const std::vector<std::shared_ptr<ItemData>> candidates = Candidates(part);
    cells::SetShown(rootHave, worn != nullptr);
    cells::SetShown(rootNoHave, worn == nullptr);
    if (worn && haveMy) haveMy->Init(data, worn);
    // A worn piece selects the two-sided layout, an empty slot the plain one. Each has its own
    // grid and its own cells, which are kept apart in list2 and list.
    const eng::Ref<One_UpDownEquip>& cellTemplate = worn ? two : one;
    const eng::Ref<eng::ui::Grid>& into = worn ? haveGrid : grid;
    std::vector<eng::Ref<One_UpDownEquip>>& cells = worn ? list2 : list;
    // The worn piece counts too, so the window still opens to take it off when there is no
    // replacement.
    equipCount = static_cast<int32_t>(candidates.size()) + (worn ? 1 : 0);
    if (!cellTemplate || !into) return;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Cells are created only when the pool is too small. With 3 cells and 5 candidates, cells
        // 0 to 2 are refilled and 3 and 4 are made.
        if (i >= cells.size()) {
            eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(CellTemplate, into->gameObject()->Self());
            if (!copy) return;
            copy->SetName(std::to_string(i));
            copy->transform().SetLocalPosition({0, 0, 0});
            copy->transform().SetLocalScale({1, 1, 1});
            cells.emplace_back(copy->GetComponent<One_UpDownEquip>());
        }
        cells[i]->gameObject()->SetActive(true);
        cells[i]->Init(data, candidates[i]);
    }
    // Surplus cells are hidden rather than destroyed, ready for a longer list. Reposition follows
    // once the visible set is final.
    for (size_t i = candidates.size(); i < cells.size(); ++i)
        if (cells[i]) cells[i]->gameObject()->SetActive(false);
    into->Reposition();
}

void GameUIUpDownEquip::ButtonChoose() {
    if (!focus || !data) return;
    // A free piece is put on, and one worn by this very hero is taken off. A piece on another hero
    // is refused without a request.
    const bool free = focus->heroTempID == 0;
    if (!free && focus->heroTempID != data->rid) return;
    // Net30001_CallBack ignores the arguments of the reply, so the kind of request is kept here.
    // The byte sent below carries the same choice, 1 to put on and 0 to take off.
    state = free ? 1 : 2;
    SendPackage p(CM_USE_EQUIPMENT);
    p.addInt(data->rid);
    p.addInt(focus->id);
    p.addByte(free ? 1 : 0);
    p.Send(SM_SUCCESS, eng::Handler(this, &GameUIUpDownEquip::Net30001_CallBack), true);
}

void GameUIUpDownEquip::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_SUCCESS, eng::Handler(this, &GameUIUpDownEquip::Net30001_CallBack));
    if (!focus || !data) return;
    if (state == 1) {
        // Equip with the piece's id fills the slot, while id 0 below empties it. The quests
        // advance only when something is put on.
        data->Equip(focus->equipPart, focus->id);
        QuestControl::SetQuest(QuestionFinishType::EquipNum);
        QuestControl::SetQuest(QuestionFinishType::HeroEquip);
        ButtonClose();
    } else if (state == 2) {
        data->Equip(focus->equipPart, 0);
        ButtonClose();
    }
    // The hero's values are brought up to date first, then the player's total power, and the hero
    // screen last, so that it draws the new figures.
    data->RefreshCombination();
    data->RefreshAttr();
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
    if (GameUIHero* screen = GameUIHero::instance()) {
        screen->Refresh();
        screen->ButtonToggle();
    }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::Equip);
}

} // namespace Devozaz
