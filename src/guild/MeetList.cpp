/*
 * Drives the guild list page, its rows and the founding dialog. Pressing a row marks it and passes
 * its entry to UpdateData, which shows the leader and stores the entry as the shared selection
 * that ApplyMeet uses. Requests go through GameUIGrp_Meet; lists are put in by AddToList, which
 * merges, or UpdateAllList, which replaces. The page keeps no row list of its own: Rows reads the
 * grid's children each time. Open subscribes to resource changes and Close unsubscribes, so the
 * two belong together.
 */
#include "src/guild/MeetList.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/MeetItemData.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// A guild id of 0 means no guild, and so does missing player data.
bool HasGuild() {
    const PlayerData* p = NetData::playerData.get();
    return p && p->meetData->meetId != 0;
}

} // namespace

// ---- a row

void MeetListItem::SetValue(std::shared_ptr<MeetItemData> value) {
    data = std::move(value);
    // With no entry the labels keep their former texts.
    if (!data) return;
    SetText(NameLabel, data->name);
    SetText(LevelLabel, "LV." + std::to_string(data->level));
    // A level with no table row gives a maximum of 0.
    const int32_t max = TableRead::IntOr(XmlManager::GetRow(XmlType::guildTemplate, data->level, false), "maxNum", 0);
    const std::string people = std::to_string(data->peopleCount) + "/" + std::to_string(max);
    // The count turns red only when it equals the maximum: 30/30 is red, 29/30 is plain.
    SetText(PeopleLabel, data->peopleCount == max ? "[FF0000]" + people : people);
    // The applied mark is for players without a guild; once the player has joined one, it is
    // hidden even if isJoin is still set.
    SetApply(!HasGuild() && data->isJoin);
}

void MeetListItem::onClickHandle() {
    GameUIGrp_Meet* w = GameUIGrp_Meet::instance();
    if (!w || !w->meetList || !data) return;
    // Rows are compared by guild id, so this one pass marks the pressed row and clears the former
    // one.
    for (MeetListItem* row : w->meetList->Rows()) row->IsSelect(row->data && row->data->id == data->id);
    w->meetList->UpdateData(data);
}

void MeetListItem::onAddClick() {
    // The row is selected first, so the details and the shared selection match the guild being
    // applied to.
    onClickHandle();
    GameUIGrp_Meet::wantToAddMeet(data);
}

void MeetListItem::IsSelect(bool on) {
    // SetActive is called only on a real change of state.
    if (select && select->activeSelf() != on) select->SetActive(on);
}

void MeetListItem::SetApply(bool on) {
    if (gonghui_shengqing && gonghui_shengqing->activeSelf() != on) gonghui_shengqing->SetActive(on);
}

// ---- the page

std::vector<MeetListItem*> MeetList::Rows() const {
    // The grid also holds the template row, which is skipped along with children already
    // destroyed. Returning a separate vector lets callers destroy rows while looping over it.
    std::vector<MeetListItem*> rows;
    if (!grid) return rows;
    for (int i = 0; i < grid->ChildCount(); ++i) {
        eng::GameObject* child = grid->GetChild(i);
        if (child != meetItem.Get() && child->IsAlive())
            if (auto* row = child->GetComponent<MeetListItem>()) rows.push_back(row);
    }
    return rows;
}

void MeetList::Open() {
    // The opening animation plays only if the page was hidden; calling Open on a visible page just
    // resets it.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        DevozazToolsUi::PlayAnimator_Position_UpDown(gameObject());
    }
    Show(XBtn, false);
    const bool outsider = !HasGuild();
    Show(Apply, outsider);
    Show(create, outsider);
    ClearDetail();
    for (MeetListItem* row : Rows()) row->IsSelect(false);
    Reposition(true);
    if (UIManager* m = UIManager::instance())
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &MeetList::ShowMoney));
    // The event reports later changes only, so the present amount is written once by hand.
    ShowMoney();
}

// The selection is dropped with the texts, so ApplyMeet cannot send a guild that is no longer
// shown.
void MeetList::ClearDetail() {
    SetText(NameLabel, "");
    SetText(LevelLabel, "");
    SetText(DescLabel, "");
    if (Input) Input->SetValue("", false);
    if (Head) Head->gameObject()->SetActive(false);
    SetApplyEnabled(false);
    GameUIGrp_Meet::curMeetSelData = nullptr;
}

void MeetList::Close() {
    // The handler must name the same object and method as in Open for the subscription to be
    // found.
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &MeetList::ShowMoney));
    gameObject()->SetActive(false);
    for (MeetListItem* row : Rows()) eng::Object::DestroyImmediate(row->gameObject());
}

// Differs from Close by more than its case: the rows and the resource subscription are kept, and
// GameUIGrp_Meet is told.
void MeetList::close() {
    gameObject()->SetActive(false);
    GameUIGrp_Meet::onExistPlayerList();
}

void MeetList::ShowMoney(const eng::Objs&) {
    SetText(moneyLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

void MeetList::UpdateData(std::shared_ptr<MeetItemData> data) {
    // The selection is set even when data is null, which clears it; the details then stay as they
    // were.
    GameUIGrp_Meet::curMeetSelData = data;
    if (!data) return;
    SetText(DescLabel, data->XuanYan);
    SetText(NameLabel, data->playerName);
    SetText(LevelLabel, std::string(ChatManger::color_strength) + "Lv." + std::to_string(data->playerLevel) + "[-]");
    if (Head) {
        Head->gameObject()->SetActive(true);
        Head->InitHero(data->playerTemplateId, data->playerLevel, data->awakeCount);
    }
    if (Star) Star->Init(data->playerStar);
    // A guild already applied to cannot be applied to again from here.
    SetApplyEnabled(!data->isJoin);
}

// data must not be null: its id is read for the row's name before the entry is moved into the row.
MeetListItem* MeetList::AddRow(std::shared_ptr<MeetItemData> data) {
    if (!meetItem || !grid) return nullptr;
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(RowTemplate, grid);
    if (!copy) return nullptr;
    copy->SetName("MeetListItem" + std::to_string(data->id));
    copy->SetActive(true);
    MeetListItem* row = copy->GetComponent<MeetListItem>();
    if (row) {
        row->IsSelect(false);
        row->SetValue(std::move(data));
    }
    return row;
}

void MeetList::AddToList(const GameUIGrp_Meet::GuildMap& list) {
    // Taken before anything is added. With rows 1 and 2 and a list of 2 and 3, row 2 is refreshed
    // in place and only 3 gets a new row.
    const std::vector<MeetListItem*> before = Rows();
    bool added = false;
    for (const std::shared_ptr<MeetItemData>& guild : list) {
        auto same = std::find_if(before.begin(), before.end(), [&](MeetListItem* r) { return r->data && r->data->id == guild->id; });
        if (same != before.end()) {
            (*same)->SetValue(guild);
        } else {
            AddRow(guild);
            added = true;
        }
    }
    if (added) Reposition(false);
    SelectDefault();
    // Only a first fill scrolls to the top; a further page leaves the player where they were.
    if (before.empty() && scrollView) scrollView->ResetPosition();
}

void MeetList::UpdateAllList(const GameUIGrp_Meet::GuildMap& list) {
    // The old rows are destroyed at once, so they take no place when the grid is laid out below.
    for (MeetListItem* row : Rows()) eng::Object::DestroyImmediate(row->gameObject());
    for (const std::shared_ptr<MeetItemData>& guild : list) AddRow(guild);
    Reposition(true);
}

void MeetList::SelectDefault() {
    const std::vector<MeetListItem*> rows = Rows();
    if (rows.empty()) ClearDetail();
    else rows.front()->ClickItem();
}

void MeetList::UpdateMeetItem(const MeetItemData& itemData) {
    // itemData supplies only the id. The row is redrawn from its own entry, so that shared entry
    // must be updated before this call.
    for (MeetListItem* row : Rows())
        if (row->data && row->data->id == itemData.id) row->SetValue(row->data);
}

void MeetList::SetApplyEnabled(bool on) {
    if (!Apply) return;
    if (auto* b = Apply->GetComponent<eng::ui::Button>()) b->SetIsEnabled(on);
}

void MeetList::Reposition(bool reset) {
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    if (reset && scrollView) scrollView->ResetPosition();
}

void MeetList::OnFind() {
    GameUIGrp_Meet::curMeetSelData = nullptr;
    SetApplyEnabled(false);
    const std::string text = Input ? Input->value() : std::string();
    // An empty search means the plain list from its first page.
    if (text.empty()) {
        GameUIGrp_Meet::CurIndex = 1;
        GameUIGrp_Meet::OpenMeetList();
        return;
    }
    GameUIGrp_Meet::SeachMeet(text, eng::Handler(this, &MeetList::OnSearch));
}

void MeetList::OnSearch(const eng::Objs& objs) {
    // An empty reply, a wrong type or an empty result shows the message and leaves the present
    // rows alone.
    const auto* found = objs.empty() ? nullptr : std::any_cast<GameUIGrp_Meet::GuildMap>(&objs[0]);
    if (!found || found->empty()) {
        DevozazTools::ShowHead(-20075, false);
        return;
    }
    UpdateAllList(*found);
    // The button that leaves the search appears only when there are results to leave.
    Show(XBtn, true);
}

void MeetList::OnCreate() { GameUIGrp_Meet::RequestCreateMeet(); }

void MeetList::OnXBtn() {
    Show(XBtn, false);
    GameUIGrp_Meet::CurIndex = 1;
    GameUIGrp_Meet::OpenMeetList();
}

void MeetList::ApplyMeet() {
    SaveManager::AnalyticsDayEvent("addGuid");
    // The selection may be null after ClearDetail or OnFind; nothing is sent then.
    if (GameUIGrp_Meet::curMeetSelData) GameUIGrp_Meet::wantToAddMeet(GameUIGrp_Meet::curMeetSelData);
}

void MeetList::OnDragFinished() {
    // A bar value of 1 is the end of the list, where the next page is requested.
    if (scrollBar && scrollBar->value() >= 1.0f) GameUIGrp_Meet::OpenNextList();
}

// ---- the founding dialog

void CreateMeet::Show(int32_t moneyValue) {
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        if (p_ui) DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
    }
    // The price is kept so that the amount shown is the amount handed on with the name.
    curMoney = moneyValue;
    if (money) money->SetText("x " + std::to_string(moneyValue));
}

void CreateMeet::onEditCreateHandle(bool ok) {
    const std::string name = input ? input->value() : std::string();
    // Confirming passes 1 and cancelling 0, both through the same callback. The name is read
    // before onCloseHandle, which empties the input.
    GameUIGrp_Meet::onCreateCallBack(ok ? 1 : 0, name, curMoney);
    onCloseHandle();
}

void CreateMeet::onCloseHandle() {
    gameObject()->SetActive(false);
    if (input) input->SetValue("", false);
}

} // namespace Devozaz
