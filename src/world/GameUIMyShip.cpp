/*
 * Shows the player's ships under way and keeps their countdowns running. Ask sends the request,
 * and its callback replaces the static dataList, then redraws this window and the dock if they are
 * shown. A row draws its whole record in Refresh; after that a clock event each second rewrites
 * the time left. The window must be shown before Init, because RefreshList does nothing while it
 * is hidden.
 */
#include "src/world/GameUIMyShip.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/ShipData.h"
#include "src/data/TableRead.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIShipHome.h"
#include "src/world/GameUIShipRecode.h"
#include "src/world/WorldUi.h"

namespace Devozaz {
namespace {

constexpr int32_t MaxRobbedRow = 123;

// Only the first number of the row counts. An empty row gives 0, and Refresh then takes its capped
// branch for a getNum of 0 or more.
int32_t MaxRobbed() {
    const std::vector<int32_t> v = TableRead::ConstantList(MaxRobbedRow);
    return v.empty() ? 0 : v[0];
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (eng::ui::Label* label = l.Get()) label->SetText(t);
}

} // namespace

// ---- one row

void One_MyShip::Init(std::shared_ptr<ShipData> ship) {
    data = std::move(ship);
    Refresh();
}

void One_MyShip::Refresh() {
    if (!data) return;
    const std::optional<Row> grade = XmlManager::GetRow(XmlType::islandTransportTemplate, data->rid, false);
    if (eng::ui::Sprite* s = ship.Get()) {
        s->SetSpriteName(TableRead::TextOr(grade, "icon"));
        s->MakePixelPerfect();
    }
    SetText(shipName, DevozazTools::GetLanguage(TableRead::IntOr(grade, "name_i18n", 0)));
    // The cap is tested first. With a cap of 3, a getNum of 3 shows the fixed capped text, 0 the
    // uncoloured one, and 2 the red text with 2 filled in.
    const int32_t max = MaxRobbed();
    if (data->getNum >= max) SetText(getInfo, "[FF0000]" + DevozazTools::GetLanguage(-40740) + "[-]");
    else if (data->getNum < 1) SetText(getInfo, DevozazTools::GetLanguage(-40742));
    else SetText(getInfo, "[FF0000]" + DevozazTools::GetLanguage(-40741, {data->getNum}) + "[-]");
    worldui::FillCargo(data->resList, resTypeSprite, resValueLabel);
    const int64_t left = SecondsFromNow(data->endTime);
    SetText(haveTime, ValueTool::GetFormatTimeBig(static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX))));
}

void One_MyShip::EVENT_TIMEFLOW_CallBack(const eng::Objs&) {
    if (!data) return;
    int64_t left = SecondsFromNow(data->endTime);
    // The arrival text replaces the robbery text that Refresh wrote. The row itself stays until a
    // new answer drops the ship.
    if (left < 1) {
        SetText(getInfo, "[00FF00]" + DevozazTools::GetLanguage(-40743) + "[-]");
        left = 0;
    }
    SetText(haveTime, ValueTool::GetFormatTimeBig(static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX))));
}

// The event and handler must match those in OnDisable, which removes the subscription by naming
// the same pair.
void One_MyShip::OnEnable() {
    if (TimeManager* clock = TimeManager::existing())
        clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &One_MyShip::EVENT_TIMEFLOW_CallBack), false);
}

void One_MyShip::OnDisable() {
    if (TimeManager* clock = TimeManager::existing())
        clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, eng::Handler(this, &One_MyShip::EVENT_TIMEFLOW_CallBack));
}

// ---- the window

void GameUIMyShip::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIMyShip::Start() { RootShow(false); }

void GameUIMyShip::ButtonOpen() {
    GameUIMyShip* w = instance();
    if (!w) {
        eng::Log::Warning("no ship list to open");
        return;
    }
    w->RootShow(true);
    // Emptied and redrawn before asking, so ships from an earlier answer are not shown while the
    // request is under way.
    dataList.clear();
    w->Init();
    Ask();
}

void GameUIMyShip::ButtonClose() {
    if (GameUIMyShip* w = instance()) w->RootShow(false);
}

void GameUIMyShip::Ask() { SendPackage(CM_MY_SHIP).Send(SM_SHIP_LIST, eng::Handler(&GameUIMyShip::Net24070_CallBack), true); }

void GameUIMyShip::Net24070_CallBack(const eng::Objs&) {
    // The reply is looked up with the same message number and handler that Ask passed. The list is
    // cleared before the reply is tested, so a failed one leaves it empty, not stale.
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SHIP_LIST, eng::Handler(&GameUIMyShip::Net24070_CallBack));
    dataList.clear();
    if (rp) dataList = ReadShipList(*rp, "my ships");
    if (GameUIMyShip* w = instance()) w->Init();
    if (GameUIShipHome* dock = GameUIShipHome::instance(); dock && dock->IsShow()) dock->Refresh();
}

void GameUIMyShip::Init() {
    RefreshList();
    if (eng::ui::ScrollView* view = scroll.Get()) view->SetDragAmount(0, 0);
}

void GameUIMyShip::RefreshList() {
    if (!IsShow()) return;
    // The helper takes Node elements, so list is copied into rows and written back below; without
    // that, rows added for a longer list would not be found again on the next refresh.
    std::vector<DevozazToolsUi::Node> rows(list.begin(), list.end());
    eng::GameObject* father = grid ? grid->gameObject() : nullptr;
    size_t i = 0;
    for (; i < dataList.size(); ++i) {
        eng::GameObject* row = DevozazToolsUi::GetGameObjectFromList(static_cast<int32_t>(i), one.Get(), father, rows).Get();
        if (!row) continue;
        row->SetActive(true);
        if (auto* cell = row->GetComponent<One_MyShip>()) cell->Init(dataList[i]);
    }
    for (; i < rows.size(); ++i)
        if (rows[i]) rows[i]->SetActive(false);
    list.assign(rows.begin(), rows.end());
    if (grid) grid->Reposition();
}

void GameUIMyShip::ButtonFightList() { GameUIShipRecode::ButtonOpen(); }

} // namespace Devozaz
