/*
 * Shows the prayers configured in one table row and plays out the result of the one chosen. The
 * panel parses the row once, and each opening refills the grid from the parsed list, which brings
 * the buttons in line with whether the player has prayed. A row hands its own data to the hall,
 * which makes the request and calls the row back with the reward. Closing the panel must go
 * through the hall, because the hall hid its characters and corners when the panel opened.
 */
#include "src/guild/Pray.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/config/XmlManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

// Switched off first, so that an effect still active from an earlier prayer is enabled afresh.
void Restart(const eng::Ref<eng::GameObject>& effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

} // namespace

void PrayDragItem::Fill(const std::any& obj) {
    // The cast gives null unless the any holds exactly a DragItemVO. The cell is then shown but
    // keeps its old contents.
    const auto* drag = std::any_cast<DragItemVO>(&obj);
    gameObject()->SetActive(true);
    if (!drag) return;
    if (!oneItem) oneItem = eng::Ref<One_Item>(gameObject()->GetComponent<One_Item>());
    if (!oneItem) return;
    if (drag->isItem)
        oneItem->InitFromItemData(drag->itemBase);
    else
        oneItem->InitFromRes(static_cast<ResType>(drag->type), drag->value);
}

// ---- a prayer row

void PrayItem::Fill(const std::any& obj) {
    const auto* data = std::any_cast<PrayItemVO>(&obj);
    gameObject()->SetActive(true);
    // The effects are put out at each fill, so a row refilled after a prayer does not come up with
    // the old one active.
    for (const auto& e : {Effect_ui_gonghui03, Effect_ui_gonghui04, Effect_ui_gonghui05})
        if (e) e->SetActive(false);
    if (!data) return;
    const PlayerData* p = NetData::playerData.get();
    // One prayer of any kind disables the button of every row. Without player or guild data it
    // stays enabled.
    if (btn)
        if (auto* b = btn->GetComponent<eng::ui::Button>()) b->SetIsEnabled(!(p && p->meetData && p->meetData->isPray));
    // A copy, because the click and the reply read it long after this call's argument is gone.
    _data = *data;
    if (MoneyLabel) MoneyLabel->SetText(std::to_string(_data.value));
    const bool gold = _data.prayType == MeetIni::PrayType::Gold;
    if (MoneyIcon) MoneyIcon->SetSpriteName(DevozazTools::GetResString(gold ? ResType::Gold : ResType::Money));
    if (Icon)
        Icon->SetSpriteName(_data.prayType == MeetIni::PrayType::SuperMoney ? "gonghui_qidao_03"
                            : gold                                        ? "gonghui_qidao_01"
                                                                          : "gonghui_qidao_02");
    // Each entry is wrapped as a DragItemVO, the type PrayDragItem::Fill casts to.
    std::vector<std::any> rewards(_data.dragList.begin(), _data.dragList.end());
    DevozazToolsUi::FillGrid(grid.Get(), &rewards, prayDragItem.Get(), 0);
}

void PrayItem::OnClickHandle() {
    // The reply can come after the row is gone, so the callback keeps a reference and tests it
    // instead of holding a bare pointer.
    eng::Ref<PrayItem> self(this);
    RootMeetMain::OnPrapGet(_data, [self](std::shared_ptr<RewardData> reward) {
        if (PrayItem* row = self.Get()) row->CallBack_playEffect(std::move(reward));
    });
}

void PrayItem::CallBack_playEffect(std::shared_ptr<RewardData> reward) {
    // Uses the kind stored by Fill. The effect and the day's event are chosen here even if the
    // reward is null, and only the reward display is then left out.
    switch (_data.prayType) {
    case MeetIni::PrayType::SuperMoney:
        Restart(Effect_ui_gonghui05);
        SaveManager::AnalyticsDayEvent("praySparS");
        break;
    case MeetIni::PrayType::Money:
        Restart(Effect_ui_gonghui04);
        SaveManager::AnalyticsDayEvent("praySparD");
        break;
    case MeetIni::PrayType::Gold:
        Restart(Effect_ui_gonghui03);
        SaveManager::AnalyticsDayEvent("praySparG");
        break;
    }
    if (reward) MessageJumpPanel::ShowAward(reward, true);
}

// ---- the panel

std::vector<PrayItemVO> Pray::Parse(std::string_view value) {
    const std::vector<std::string_view> numbers = TableRead::Split(value, ',');
    std::vector<PrayItemVO> out;
    // Stops at the last whole triple: with 7 numbers, i = 0 and i = 1 pass (2 and 5 are below 7)
    // and i = 2 fails (8 is not), so two prayers come out and the seventh number is ignored.
    for (size_t i = 0; 3 * i + 2 < numbers.size(); ++i) {
        PrayItemVO vo;
        // The kind is the triple's position, not a number in the text, so the order of the triples
        // must follow the order of PrayType.
        vo.prayType = static_cast<MeetIni::PrayType>(i);
        // Text that is not a number counts as 0 and does not shift the other fields.
        vo.type = TableRead::TryInt(numbers[3 * i]).value_or(0);
        vo.value = TableRead::TryInt(numbers[3 * i + 1]).value_or(0);
        vo.dragBagId = TableRead::TryInt(numbers[3 * i + 2]).value_or(0);
        vo.dragList = DevozazTools::DragBagIdParse(vo.dragBagId);
        out.push_back(std::move(vo));
    }
    return out;
}

void Pray::Open() {
    gameObject()->SetActive(true);
    // Parsed at the first opening only, whereas the view below is refilled each time because the
    // prayed state may have changed.
    if (!_prayList)
        _prayList = std::make_unique<std::vector<PrayItemVO>>(
            Parse(TableRead::TextOr(XmlManager::GetRow(XmlType::constantTemplate, ConfigRow, true), "value")));
    UpdateView();
}

void Pray::UpdateView() {
    if (!_prayList) return;
    std::vector<std::any> rows(_prayList->begin(), _prayList->end());
    DevozazToolsUi::FillGrid(Grid.Get(), &rows, prayItem.Get(), 0);
}

void Pray::OnCloseHandle() {
    gameObject()->SetActive(false);
    // Brings back the hall's characters, names and corners and refreshes its red points, among
    // them the prayer's.
    RootMeetMain::Back();
}

} // namespace Devozaz
