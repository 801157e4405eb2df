/*
 * Fills the guild management view and its popups, and passes the player's choices on to
 * GameUIGrp_Meet or the server. Open picks a tab through CheckByType, which shows the tab's
 * controls and then notifies the window; UpdateMembers, UpdateApplicants and UpdateDynamic rebuild
 * the rows when given a list. Rows keep their own record, and later changes find them by player
 * id. The side column is drawn separately by updateLeftView from the player's MeetData, which also
 * decides the tabs offered. The admission dialog keeps its settings in its widgets until AutoSet
 * reads them.
 */
#include "src/guild/MeetManagerUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// An unset label is skipped, so the setters also work where a view lacks one.
void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Slides a hidden panel in.
void SlideIn(eng::GameObject* self, const eng::Ref<eng::GameObject>& panel) {
    // A panel already open is not animated again; callers still refresh its texts, because they
    // set them outside this function.
    if (self->activeSelf()) return;
    self->SetActive(true);
    // With an empty reference the object simply appears, which is how MeetManagerUI::Open uses it.
    if (panel) DevozazToolsUi::PlayAnimator_Position_UpDown(panel.Get());
}

std::string HeadImg(int32_t templateId) {
    return TableRead::TextOr(XmlManager::GetRow(XmlType::heroBaseTemplate, templateId, false), "headImg");
}

// The guild table gives the member limit by the main building's level; 0 stands for no entry.
int32_t MaxMembers(int32_t level) {
    return TableRead::IntOr(XmlManager::GetRow(XmlType::guildTemplate, level, false), "maxNum", 0);
}

PlayerData* Player() { return NetData::playerData.get(); }

} // namespace

// ---- rows

void MeetPlayerItem::setValue(const MeetPlayerItemData& vo) {
    // Kept for later: updateMember and delPlayerByid find the row by this record's player id, and
    // ShowPlayInfo passes it on.
    data = vo;
    if (Head) {
        Head->SetSpriteName(HeadImg(vo.playerTemplateId));
        // Set in both cases, because updateMember refills existing rows and a member who comes
        // online must lose the grey.
        Head->SetColor(vo.online ? eng::Color::White() : eng::Color{0.5f, 0.5f, 0.5f, 1});
    }
    if (Star) Star->Init(vo.starLevel);
    SetText(NameLabel, vo.playerName);
    SetText(LevelLabel, std::to_string(vo.playerLevel));
    SetText(GxLabel, std::to_string(vo.Contribut));
    if (lastOnlineTime) {
        // The label is switched for both states for the same reason; the text is needed only while
        // the member is offline.
        lastOnlineTime->gameObject()->SetActive(!vo.online);
        if (!vo.online)
            if (TimeManager* tm = TimeManager::instance())
                lastOnlineTime->SetText(DevozazTools::GetLanguage(-41136, {tm->DateStringFromNow(vo.lastOnlineTime)}));
    }
    SetText(JobLabel, DevozazTools::GetMeetTypeName(vo.postLevel));
    if (JobIcon) JobIcon->SetSpriteName(DevozazTools::GetCountrySpriteName(vo.country));
    // The bracketed codes colour the text inside the label: green for online, grey for offline,
    // with [-] ending the colour.
    SetText(TimeLabel, vo.online ? "[00ff00]" + DevozazTools::GetLanguage(-40289) + "[-]"
                                 : "[aaaaaa]" + DevozazTools::GetLanguage(-40290) + "[-]");
}

void MeetPlayerItem::onClickSelect() {
    eng::GameObject* grid = gameObject()->parent();
    if (!grid) return;
    // Walks over all rows of the grid and lights only its own, so at most one stays selected. The
    // choice is stored nowhere else and is gone after a rebuild.
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (eng::GameObject* select = grid->GetChild(i)->FindChild("Select")) select->SetActive(grid->GetChild(i) == gameObject());
}

void MeetPlayerItem::ShowPlayInfo() { GameUIGrp_Meet::getPlayerInfo(data); }

void MeetApplyItem::setValue(const MeetPlayerItemData& vo) {
    data = vo;
    if (Head) Head->SetSpriteName(HeadImg(vo.playerTemplateId));
    // Star level 3 shows children 0, 1 and 2 and hides the others; a level above the number of
    // children shows them all.
    if (Star)
        for (int i = 0; i < Star->ChildCount(); ++i) Star->GetChild(i)->SetActive(i < vo.starLevel);
    SetText(NameLabel, vo.playerName);
    SetText(LevelLabel, std::to_string(vo.playerLevel));
    SetText(FightLabel, std::to_string(vo.fightPower));
    if (JobIcon) JobIcon->SetSpriteName(DevozazTools::GetCountrySpriteName(vo.country));
}

// Passes 1 for accept and 0 for refuse. The row does not remove itself here; DelApplyByPlayerId
// takes it out by player id.
void MeetApplyItem::Decide(bool accept) { GameUIGrp_Meet::ApplyMeet(accept ? 1 : 0, data); }

void MeetMsgItem::setValue(const MeetDynamicItemVO& vo) {
    if (auto* name = gameObject()->FindChild("NameLabel"))
        if (auto* l = name->GetComponent<eng::ui::Label>()) l->SetText(vo.desc);
    if (auto* time = gameObject()->FindChild("TimeLabel"))
        if (auto* l = time->GetComponent<eng::ui::Label>())
            l->SetText(TimeManager::FormatDate(DevozazTools::GetDateTime(static_cast<double>(vo.time)), "yyyy-MM-dd HH:mm:ss"));
}

// ---- popups

void MeetJob::Show(const std::string& job, const std::string& desc) {
    // When the popup is already open this does nothing, and the lines below just replace its
    // texts.
    SlideIn(gameObject(), p_ui);
    SetText(JobLabel, job);
    SetText(DescLabel, desc);
}

void MeetJob::OnCloseHandle() { gameObject()->SetActive(false); }

// Loads the current limits into the ticks and labels, which are the dialog's only store for them.
// Closing without OK therefore drops the edits: the next opening overwrites the widgets.
void AutoJoinPlayer::ButtonOpen(bool level, int32_t levelValue, bool power, int32_t powerValue, ResultHandler handler) {
    callBack = handler;
    Show(levelChoose, level);
    Show(powerChoose, power);
    SetText(levelValueLab, std::to_string(levelValue));
    SetText(powerValueLab, std::to_string(powerValue));
    SlideIn(gameObject(), uiTransfrom);
}

void AutoJoinPlayer::Choose(eng::GameObject* target) {
    if (target) target->SetActive(!target->activeSelf());
}

// Applies one step to a value label, keeping it at 0 or above and the level at 100 or below. A
// level of 95 with step 10 becomes 105 and then 100; 3 with step -10 becomes 0. Text that is no
// number counts as 0.
void AutoJoinPlayer::Change(eng::GameObject* click, eng::ui::Label* label) {
    if (!click || !label) return;
    const int32_t step = eng::ParseInt(click->name()).value_or(0);
    // Added in 64 bits, so a power near the 32-bit limit cannot overflow: 2147483647 plus 1000 is
    // cut back to 2147483647 at the end.
    int64_t value = static_cast<int64_t>(eng::ParseInt(label->text()).value_or(0)) + step;
    value = std::max<int64_t>(value, 0);
    if (label->gameObject()->name() == "level") value = std::min<int64_t>(value, 100);
    label->SetText(std::to_string(std::min<int64_t>(value, INT32_MAX)));
}

void AutoJoinPlayer::ChangeValue(eng::GameObject* click, eng::ui::Label* label) {
    // During a hold Update does the stepping, and a click arriving then must not add another step.
    if (!isPress) Change(click, label);
}

// Starts a hold. The button and label are kept as Refs because Update uses them in later frames;
// Change ignores the call if either is gone.
void AutoJoinPlayer::ChangeValueOnPress(eng::GameObject* click, eng::ui::Label* label) {
    clickTF = click ? click->Self() : eng::Ref<eng::GameObject>();
    changeLab = eng::Ref<eng::ui::Label>(label);
    isPress = true;
    // The first repeat comes one interval after the press, which leaves time for a plain tap to
    // end first.
    nextClick = eng::Time::time() + press_speed;
}

void AutoJoinPlayer::ChangeValueOnRelease() { isPress = false; }

void AutoJoinPlayer::Update() {
    if (!isPress || eng::Time::time() < nextClick) return;
    Change(clickTF.Get(), changeLab.Get());
    // Advances from the planned time instead of the current one, so the rhythm does not drift with
    // the frame length. After a long frame the missed steps follow one per frame.
    nextClick += press_speed;
}

void AutoJoinPlayer::Submit() {
    // The handler gets 1 and the dialog itself, from which it reads the widgets. The close button
    // goes straight to Close and never calls it.
    if (callBack) callBack(1, *this);
    Close();
}

void AutoJoinPlayer::Close() {
    // Without this, a step button held while the dialog closes would go on counting when it is
    // opened again.
    isPress = false;
    gameObject()->SetActive(false);
}

// Opens the confirmation with the texts for 1, disband, or 0, leave. Other values are refused
// before anything is shown.
void ExitMeet::Exit(int32_t statType) {
    if (statType != 0 && statType != 1) return;
    SlideIn(gameObject(), p_ui);
    if (statType == 1) {
        SetText(titleLabel, DevozazTools::GetLanguage(-40272));
        SetText(destLabel, DevozazTools::GetLanguage(-40307));
    } else {
        SetText(titleLabel, DevozazTools::GetLanguage(-40291));
        // The leaving text takes a number from the constants table, at the row
        // GameUIGrp_Meet::ExitRow.
        SetText(destLabel, DevozazTools::GetLanguage(-40292, {TableRead::ConstantInt(GameUIGrp_Meet::ExitRow)}));
    }
}

void ExitMeet::onButtonClick(bool ok) {
    // The same request serves disbanding and leaving; nothing is added to it here to tell them
    // apart. The dialog closes at once, without waiting for the answer.
    if (ok) GameUIGrp_Meet::SendAwaitingAck(SendPackage(MeetIni::SM_SEND_14005_PROTOCOL), 0, -1, 0);
    close();
}

void ExitMeet::close() { gameObject()->SetActive(false); }

// ---- the view

template <class Row>
std::vector<Row*> MeetManagerUI::Rows(const eng::Ref<eng::GameObject>& grid) const {
    // Collects the live rows into a list of their own, so a caller may destroy a row while going
    // through it. Pointers to destroyed rows must not be used afterwards.
    std::vector<Row*> rows;
    if (!grid) return rows;
    for (int i = 0; i < grid->ChildCount(); ++i)
        if (eng::GameObject* child = grid->GetChild(i); child->IsAlive())
            if (Row* row = child->GetComponent<Row>()) rows.push_back(row);
    return rows;
}
// The template's body is in this source file, so other sources can link only to the instances
// named here. A new row type needs its own line.
template std::vector<MeetPlayerItem*> MeetManagerUI::Rows<MeetPlayerItem>(const eng::Ref<eng::GameObject>&) const;
template std::vector<MeetApplyItem*> MeetManagerUI::Rows<MeetApplyItem>(const eng::Ref<eng::GameObject>&) const;
template std::vector<MeetMsgItem*> MeetManagerUI::Rows<MeetMsgItem>(const eng::Ref<eng::GameObject>&) const;

void MeetManagerUI::Open() {
    SlideIn(gameObject(), {});
    // Hiding the view leaves the popup's own active flag alone, so a popup left open would
    // reappear with the view.
    if (meetJob) meetJob->OnCloseHandle();
    curTab = 0;
    CheckByType(getCheckIndex());
    updateLeftView();
}

// Hides the view and also destroys its rows, unlike close, which keeps them.
void MeetManagerUI::Close() {
    close();
    // The loop ends only because DestroyImmediate takes the child out of the grid at once; with a
    // deferred destroy the count would never fall.
    for (const auto* grid : {&ChengYuangGrid, &ShengQingGrid, &DongTaiGrid})
        if (*grid)
            while ((*grid)->ChildCount() > 0) eng::Object::DestroyImmediate((*grid)->GetChild(0));
}

void MeetManagerUI::close() { gameObject()->SetActive(false); }

void MeetManagerUI::onCloseHandle() {
    close();
    GameUIGrp_Meet::onExistMeetManager();
}

// Switches to tab 0 members, 1 applicants or 2 log, and ignores other numbers. The window is told
// last, when curTab and the visible panel already agree.
void MeetManagerUI::CheckByType(int32_t type) {
    if (type < 0 || type > 2) return;
    curTab = type;
    Show(Exit, type == 0);
    Show(ChengYuang, type == 0);
    Show(OK, type == 1);
    Show(NO, type == 1);
    Show(ShengQing, type == 1);
    Show(DongTai, type == 2);
    GameUIGrp_Meet::updateByMeetType(type);
}

void MeetManagerUI::updateLeftView() {
    const PlayerData* p = Player();
    // Without a guild the method leaves the column as it was.
    if (!p || p->meetData->meetId == 0) return;
    const MeetData& meet = *p->meetData;
    SetText(NameLabel, meet.name.value_or(""));
    if (const MeetPlayerItemData* boss = meet.getBoss()) SetText(BossLabel, boss->playerName);
    SetText(LevelLabel, std::to_string(meet.meetBuildLevel));
    const size_t count = meet.playerlist ? meet.playerlist->size() : 0;
    SetText(PeoLabel, std::to_string(count) + "/" + std::to_string(MaxMembers(meet.meetBuildLevel)));
    if (const MeetPlayerItemData* self = meet.seachByPlayerId(p->id)) {
        SetText(PlayerLable, self->playerName);
        SetText(JobLabel, DevozazTools::GetMeetTypeName(self->postLevel));
        SetText(GxLabel, std::to_string(self->Contribut));
        SetText(ZongGxLabel, std::to_string(self->CumulativeContribut));
        // The tabs offered depend on the player's post, so a change of post takes effect at the
        // next call.
        UpdateBtns(GameUIGrp_Meet::createTabList(self->postLevel));
        const bool leader = self->postLevel == 4;
        if (Exit) {
            // A leader's Exit moves from x 226 to 91, and the admission button appears beside it.
            Exit->transform().SetLocalPosition(leader ? eng::Vec3{91, -270, 0} : eng::Vec3{226, -270, 0});
            if (eng::GameObject* parent = Exit->parent())
                if (eng::GameObject* setJoin = parent->FindChild("SetJoin")) setJoin->SetActive(leader);
        }
    }
    // Has to come before the caption below, which reads the curExistTpye set by this call.
    MeetManager::UpdateExitBtnType();
    if (Exit)
        if (eng::GameObject* label = Exit->FindChild("Label"))
            if (auto* l = label->GetComponent<eng::ui::Label>())
                l->SetText(DevozazTools::GetLanguage(GameUIGrp_Meet::curExistTpye == MeetIni::ExistType::KillMeet ? -40272 : -40271));
    UpdateMeetMoney();
}

// Shows the tabs in btnList and parks the rest under the view itself. With {0, 2}, tab 1 is hidden
// and taken out of the grid, and tabs 0 and 2 stand side by side.
void MeetManagerUI::UpdateBtns(const std::vector<int32_t>& btnList) {
    for (int32_t i = 0; i < 3; ++i) {
        const eng::Ref<eng::GameObject>& tab = checkList[static_cast<size_t>(i)];
        if (!tab) continue;
        const bool offered = std::find(btnList.begin(), btnList.end(), i) != btnList.end();
        tab->SetActive(offered);
        // A tab not offered leaves the grid, so the others close up.
        tab->SetParent(offered ? tabs : gameObject()->Self(), false);
        // Tabs that return are appended to the grid; going through them in rising order with this
        // index restores their sequence.
        if (offered) tab->SetSiblingIndex(i);
    }
    if (tabs)
        if (auto* g = tabs->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void MeetManagerUI::UpdateMeetMoney() { SetText(MeetMoneyLabel, std::to_string(DevozazTools::GetRes(ResType::MeetZiJin))); }

// Lays out the rows first and then resets the scroll view, which has to start from their new
// places. An empty view reference keeps the scroll position.
void MeetManagerUI::Reposition(const eng::Ref<eng::GameObject>& grid, const eng::Ref<eng::ui::ScrollView>& view) {
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
    if (view) view->ResetPosition();
}

namespace {

template <class Row, class Vo>
void Rebuild(const eng::Ref<eng::GameObject>& grid, const char* rowTemplate, const std::vector<Vo>& list) {
    // Replaces all rows of a grid: the old ones are destroyed at once, so new rows never mix with
    // them, and one row is made per entry in list order.
    if (!grid) return;
    while (grid->ChildCount() > 0) eng::Object::DestroyImmediate(grid->GetChild(0));
    for (size_t i = 0; i < list.size(); ++i) {
        eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(rowTemplate, grid);
        // If the template cannot be instantiated, filling stops here.
        if (!row) return;
        row->SetName(std::string(rowTemplate) + std::to_string(i));
        if (Row* r = row->GetComponent<Row>()) r->setValue(list[i]);
    }
}

} // namespace

void MeetManagerUI::UpdateMembers(const std::vector<MeetPlayerItemData>& list) {
    Rebuild<MeetPlayerItem>(ChengYuangGrid, MemberRow, list);
    const PlayerData* p = Player();
    // Counts the list passed in, while updateLeftView counts the playerlist of MeetData.
    SetText(PeoLabel, std::to_string(list.size()) + "/" + std::to_string(MaxMembers(p ? p->meetData->meetBuildLevel : 0)));
    Reposition(ChengYuangGrid, ChengYuangScrollView);
}

void MeetManagerUI::UpdateApplicants(const std::vector<MeetPlayerItemData>& list) {
    Rebuild<MeetApplyItem>(ShengQingGrid, ApplyRow, list);
    Reposition(ShengQingGrid, ShengQingScrollView);
}

void MeetManagerUI::UpdateDynamic(const std::vector<MeetDynamicItemVO>& list) {
    Rebuild<MeetMsgItem>(DongTaiGrid, MsgRow, list);
    Reposition(DongTaiGrid, DongTaiScrollView);
}

// Refills the matching row in place, so the scroll position and the selection highlight survive.
// An unknown player changes nothing.
void MeetManagerUI::updateMember(const MeetPlayerItemData* md) {
    if (!md) return;
    for (MeetPlayerItem* row : Rows<MeetPlayerItem>(ChengYuangGrid))
        if (row->data.playerId == md->playerId) row->setValue(*md);
}

void MeetManagerUI::delPlayerByid(int32_t playerId) {
    for (MeetPlayerItem* row : Rows<MeetPlayerItem>(ChengYuangGrid))
        if (row->data.playerId == playerId) {
            eng::Object::DestroyImmediate(row->gameObject());
            // No view is passed, so the list closes the gap without jumping back to its start. The
            // member count in the side column is not touched here.
            Reposition(ChengYuangGrid, {});
            return;
        }
}

void MeetManagerUI::DelApplyByPlayerId(int32_t playerId) {
    for (MeetApplyItem* row : Rows<MeetApplyItem>(ShengQingGrid))
        if (row->data.playerId == playerId) {
            eng::Object::DestroyImmediate(row->gameObject());
            break;
        }
    // Runs even when no row matched, and unlike the removal of a member it also resets the scroll
    // position.
    Reposition(ShengQingGrid, ShengQingScrollView);
}

void MeetManagerUI::DeleteApplyAll() {
    if (ShengQingGrid)
        while (ShengQingGrid->ChildCount() > 0) eng::Object::DestroyImmediate(ShengQingGrid->GetChild(0));
    Reposition(ShengQingGrid, ShengQingScrollView);
}

void MeetManagerUI::OnMeetMoneyHandle() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40320), DevozazTools::GetLanguage(-40001), nullptr);
}

void MeetManagerUI::OnMyJobHandle() {
    const PlayerData* p = Player();
    const MeetPlayerItemData* self = p ? p->meetData->seachByPlayerId(p->id) : nullptr;
    // A player who is not in the member list has no post to explain, so no popup opens.
    if (self && meetJob) meetJob->Show(DevozazTools::GetMeetTypeName(self->postLevel), MeetManager::GetJobDesc(self->postLevel));
}

void MeetManagerUI::OpenSetJoinPanel() {
    const PlayerData* p = Player();
    if (!p || !autoJoinPanel) return;
    const MeetData& m = *p->meetData;
    // Hands over the limits now in force; AutoSet is called back only if the player confirms.
    autoJoinPanel->ButtonOpen(m.levelLimit, m.levlLimitValue, m.powerLimit, m.powerLimitValue, &MeetManagerUI::AutoSet);
}

// Takes the confirmed settings out of the dialog, stores them in MeetData and sends them. The
// store is updated before the request goes out, so reopening the dialog shows the new values
// without waiting for an answer.
void MeetManagerUI::AutoSet(int32_t set, AutoJoinPlayer& autoJoin) {
    PlayerData* p = Player();
    if (set != 1 || !p) return;
    MeetData& m = *p->meetData;
    m.levelLimit = autoJoin.levelChoose && autoJoin.levelChoose->activeSelf();
    m.levlLimitValue = autoJoin.levelValueLab ? eng::ParseInt(autoJoin.levelValueLab->text()).value_or(0) : 0;
    m.powerLimit = autoJoin.powerChoose && autoJoin.powerChoose->activeSelf();
    m.powerLimitValue = autoJoin.powerValueLab ? eng::ParseInt(autoJoin.powerValueLab->text()).value_or(0) : 0;
    SendPackage pk(MeetIni::SM_SEND_14034_PROTOCOL);
    // The order is fixed: level switch, level, power switch, power. Values are sent even when
    // their switch is off: level on at 30 and power off at 5000 go out as 1, 30, 0, 5000.
    pk.addByte(m.levelLimit ? 1 : 0);
    pk.addInt(m.levlLimitValue);
    pk.addByte(m.powerLimit ? 1 : 0);
    pk.addInt(m.powerLimitValue);
    pk.Send();
}

} // namespace Devozaz
