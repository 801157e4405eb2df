// The workshop's star-up tab: the piece's star and the next, the attributes the star adds now and
// after the step, one line per star, the cost item and the star material against the bag, the
// strengthen level the step asks; 11009 and its acknowledgement 21008. Also the wash and rune tabs,
// which show themselves only.
#include "src/items/GameUIEquipMakeTabs.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/HeroCells.h"
#include "src/items/GameUIEquipMake.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The three rows are read differently: CostRow and LevelRow are indexed by the current star, while
// MaterialRow holds the material's template id in entry 0 and its counts from entry 1 on.
constexpr int32_t CostRow = 198, MaterialRow = 199, LevelRow = 200;

// Reads an entry or gives 0, so a negative index or a table row shorter than the star range yields
// a zero cost instead of an out-of-range access.
int32_t At(const std::vector<int32_t>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}

void SetLabel(eng::GameObject* parent, const char* path, const std::string& text) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr)
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

void Reposition(const eng::Ref<eng::GameObject>& o) {
    if (!o) return;
    if (auto* table = o->GetComponent<eng::ui::Table>()) table->Reposition();
    else if (auto* grid = o->GetComponent<eng::ui::Grid>()) grid->Reposition();
}

} // namespace

// A missing player or stack counts as 0 held. Holding 3 of 5 gives "[FF0000]3[-]/5"; a need of 0,
// as at the top star, is always shown in the second colour.
std::string GameUIEquipMake_StarUp::CountText(int32_t rid, int32_t need) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> owned = player ? player->GetItemByRid(rid) : nullptr;
    const int32_t have = owned ? owned->num : 0;
    return std::string(have < need ? "[FF0000]" : "[00FF00]") + std::to_string(have) + "[-]/" + std::to_string(need);
}

// A null piece is ignored before anything changes, so the tab keeps its earlier piece and
// visibility.
void GameUIEquipMake_StarUp::Init(std::shared_ptr<ItemData> piece) {
    if (!piece) return;
    gameObject()->SetActive(true);
    item = std::move(piece);
    cells::SetShown(effect, false);
    Refresh();
}

// Reaches the star row in two steps: the piece's rid finds its base row, whose starId is the key
// of the star row. It also stores the cost ids and counts that the reply handler later takes from
// the bag.
void GameUIEquipMake_StarUp::Refresh() {
    if (!item) return;
    const std::optional<Row> base = XmlManager::GetRow(XmlType::equipmentBaseTemplate, item->rid, true);
    const int32_t key = TableRead::IntOr(base, "starId", 0);
    starCostId = TableRead::IntOr(base, "starCostId", 0);
    if (oneItem) oneItem->InitFromItemData(item);
    const std::optional<Row> row = XmlManager::GetRow(XmlType::equipstarBaseTemplate, key, true);
    // Without a star row only the piece cell and starCostId have been updated; the labels below
    // keep their text.
    if (!row) return;
    const int32_t star = item->star;
    // Stars count from 0, so the highest star is one less than the count: a count of 6 gives star
    // 5 as the top.
    const int32_t max = static_cast<int32_t>(TableRead::Count(TableRead::TextOr(row, "starLv"), '@')) - 1;
    const bool top = star >= max;
    // At the top the next star equals the current one, so both level labels and both attribute
    // columns are filled from the same star.
    const int32_t next = top ? star : star + 1;
    if (starUpBtn)
        if (auto* b = starUpBtn->GetComponent<eng::ui::Button>()) b->SetIsEnabled(!top);
    if (costItemSprite) costItemSprite->InitFromItemData(std::make_shared<ItemData>(0, starCostId, 0));
    // The step from star 2 to 3 costs entry 2 of this row; at the top it is forced to 0, whatever
    // the table holds there.
    starCostNeedCount = top ? 0 : At(TableRead::ConstantList(CostRow), star);
    cells::SetText(cheepCountLabel, CountText(starCostId, starCostNeedCount));
    const std::vector<int32_t> material = TableRead::ConstantList(MaterialRow);
    starCailiaoItemId = At(material, 0);
    // The offset of one skips the template id in entry 0, so star 2 reads entry 3.
    starCailiaoNeedCount = top ? 0 : At(material, star + 1);
    if (costCailSprite) costCailSprite->InitFromItemData(std::make_shared<ItemData>(0, starCailiaoItemId, 0));
    cells::SetText(cailiaoCountLabel, CountText(starCailiaoItemId, starCailiaoNeedCount));
    cells::SetText(curLvLabel, std::to_string(star));
    cells::SetText(nextLvLabel, std::to_string(next));
    FillAttributes(key, star, next);
    FillDescriptions(TableRead::TextOr(row, "desc_i18n"), star);
    if (top) {
        cells::SetText(needLvLabel, DevozazTools::GetLanguage(-41422));
    } else {
        // The level asked belongs to the step that leaves the current star. The comparison only
        // picks the colour of the text.
        const int32_t needed = At(TableRead::ConstantList(LevelRow), star);
        cells::SetText(needLvLabel, std::string(item->strengthLv() < needed ? "[ff0000]" : "[00ff00]") +
                                        DevozazTools::GetLanguage(-41423, {needed}));
    }
    Reposition(starDescTabel);
    Reposition(starUpTable);
    // Stopping the earlier run first keeps one waiting layout pass when Refresh is called twice
    // within its two frames.
    StopRoutine("WaitRefreshTable");
    StartRoutine(WaitRefreshTable(), "WaitRefreshTable");
}

void GameUIEquipMake_StarUp::FillAttributes(int32_t key, int32_t star, int32_t next) {
    eng::GameObject* grid = attrGrid.Get();
    const std::optional<Row> row = XmlManager::GetRow(XmlType::equipstarBaseTemplate, key, true);
    if (!grid || !row) return;
    std::vector<StarUpDataBase> rows;
    // Both reads sit inside the try, so a failure in either leaves rows empty and the cell fill
    // below shows zero lines instead of those of an earlier piece.
    try {
        const AttrDic now = ValueToolAttr::GetAttributeFromDic(*row, star);
        const AttrDic then = ValueToolAttr::GetAttributeFromDic(*row, next);
        rows = DevozazTools::GetStarUpInfo(now, &then);
    } catch (const TableDataError& e) {
        // A row that does not read shows no attribute rows; the rest of the tab still fills.
        eng::Log::Error(std::string("equipment star row ") + std::to_string(key) + ": " + e.what());
    }
    ShowCells(grid, GameUIEquipMake::AttrRowTemplate, static_cast<int32_t>(rows.size()));
    // Bounded by the children as well as the rows, since the grid may hold fewer cells than were
    // asked for.
    for (size_t i = 0; i < rows.size() && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        eng::GameObject* line = grid->GetChild(static_cast<int32_t>(i));
        SetLabel(line, "attrNameLabel", rows[i].name);
        SetLabel(line, "lvLeft", rows[i].curValue);
        SetLabel(line, "lvRight", rows[i].nextValue);
    }
    Reposition(attrGrid);
}

void GameUIEquipMake_StarUp::FillDescriptions(const std::string& desc, int32_t star) {
    eng::GameObject* table = starDescTabel.Get();
    if (!table) return;
    // The pieces are views into desc, so desc must outlive the loop; the caller's argument lasts
    // until this call returns.
    const std::vector<std::string_view> ids = desc.empty() ? std::vector<std::string_view>{} : TableRead::Split(desc, '@');
    ShowCells(table, GameUIEquipMake::DescLineTemplate, static_cast<int32_t>(ids.size()));
    for (size_t i = 0; i < ids.size() && static_cast<int32_t>(i) < table->ChildCount(); ++i)
        SetLabel(table->GetChild(static_cast<int32_t>(i)), "Label",
                 std::string(static_cast<int32_t>(i) <= star ? "[A3EE46]" : "[E7BF54]") +
                     DevozazTools::GetLanguage(TableRead::TryInt(ids[i]).value_or(0)));
}

eng::Routine GameUIEquipMake_StarUp::WaitRefreshTable() {
    // The rows made by the fill have their sizes two frames later.
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    Reposition(starUpTable);
}

// Sends the piece's id alone. Nothing is changed or deducted here; that waits for the
// acknowledgement.
void GameUIEquipMake_StarUp::OnClickStarUp() {
    if (!item) return;
    SendPackage p(EquipDataManager::CM_EQUIP_STAR_UP);
    p.addInt(item->id);
    p.Send(EquipDataManager::SM_EQUIP_STAR_UP, eng::Handler(this, &GameUIEquipMake_StarUp::OnEquipStarUpCallBack), true);
}

void GameUIEquipMake_StarUp::OnEquipStarUpCallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(EquipDataManager::SM_EQUIP_STAR_UP, eng::Handler(this, &GameUIEquipMake_StarUp::OnEquipStarUpCallBack));
    PlayerData* player = NetData::playerData.get();
    if (!item || !player) return;
    // The new star is not read from the reply but counted up locally, and the power is recomputed
    // from it afterwards.
    ++item->star;
    player->RefreshCombination();
    ValueToolAttr::GetEquipPower(*item);
    // A heroTempID of 0 skips the hero lookup. The player's total power is refreshed here only
    // when a wearer is found, after that hero's attributes.
    if (item->heroTempID != 0)
        if (const std::shared_ptr<HeroData> wearer = player->GetHero(item->heroTempID)) {
            // The hero's attributes through its own recomputation, which logs a row that does not read.
            wearer->RefreshAttr();
            player->RefreshPower();
        }
    // Switched off and on again so that an effect still shown from the previous step starts anew.
    cells::SetShown(effect, false);
    cells::SetShown(effect, true);
    // Both deductions must come before Refresh, which overwrites the ids and counts with those of
    // the following step. After going from star 1 to 2, the fields still hold the price of leaving
    // star 1 here.
    DevozazTools::DeleteItemNumByTempID(starCostId, starCostNeedCount);
    DevozazTools::DeleteItemNumByTempID(starCailiaoItemId, starCailiaoNeedCount);
    if (GameUIEquipMake* w = GameUIEquipMake::instance(); w && w->rootHero) {
        if (w->rootHero->hd) w->rootHero->hd->RefreshAttr();
        w->rootHero->Refresh();
    }
    // Runs after the star and the bag have changed, so the labels show the new star and the
    // reduced counts.
    Refresh();
    if (GameUIEquipMake* w = GameUIEquipMake::instance()) w->RefreshRightToggleRed();
}

} // namespace Devozaz
