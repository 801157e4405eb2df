/*
 * Repeats a walk-and-dig round for one kind of item until the player has none left or stops it.
 * StartFind sends the avatar to the point for the item's rid, and a FindWayOver event without
 * arguments opens the find box. ClickWakuan and CloseRewardBox press on through that box and the
 * reward after a delay, and the latter looks the item up again to start the next round. iAuto
 * marks a running search and gates these steps, while itemData holds the current item.
 */
#include "src/campaign/AutoFindBox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/GameUIBag.h"
#include "src/main/cells/One_Item.h"
#include "src/main/city/InputControl.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"

namespace Devozaz {

namespace {
constexpr int32_t SearchText = -41549;
}

void AutoFindBox::Awake() {
    UIBase::Awake();
}

void AutoFindBox::Start() {
    // A search that was opened before Start ran has already set iAuto, so the box then stays
    // visible.
    if (!iAuto) ButtonClose();
}

// The item is stored first because StartFind reads it. When a search is already running, the box
// is not opened again; just the item changes and the walk restarts.
void AutoFindBox::ButtonOpen(std::shared_ptr<ItemData> map) {
    itemData = std::move(map);
    if (!iAuto) ButtonOpen();
    StartFind();
}

void AutoFindBox::ButtonOpen() {
    iAuto = true;
    if (UIManager* ui = UIManager::instance()) {
        // Registered at most once.
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(this, &AutoFindBox::CallBack_FindWayOver));
        ui->AddEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(this, &AutoFindBox::CallBack_FindWayOver));
    }
    RootShow(true);
    labelDian = 0;
    if (mLabel) mLabel->SetText(DevozazTools::GetLanguage(SearchText, {std::string()}));
    // Stops an earlier ticker first, so that reopening does not leave two of them adding dots.
    StopRoutine("LabelAnimat");
    StartRoutine(LabelAnimat(eng::Ref<AutoFindBox>(this)), "LabelAnimat");
}

void AutoFindBox::ButtonClose() {
    StopRoutine("LabelAnimat");
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::FindWayOver, eng::Handler(this, &AutoFindBox::CallBack_FindWayOver));
    StopAllRoutines();
    RootShow(false);
}

void AutoFindBox::SetLabel() {
    // Builds as many dots as the counter says, so 2 gives "..". The counter must not be negative,
    // since it is cast to an unsigned size.
    if (mLabel) mLabel->SetText(DevozazTools::GetLanguage(SearchText, {std::string(static_cast<size_t>(labelDian), '.')}));
}

// Each run makes one tick and then starts its successor under the same name, which lets
// StopRoutine end the chain. The count goes from 0 to MaxDots and back to 0.
eng::Routine AutoFindBox::LabelAnimat(eng::Ref<AutoFindBox> self) {
    co_await eng::WaitSeconds(Wait);
    if (!self) co_return;
    if (++self->labelDian > MaxDots) self->labelDian = 0;
    self->SetLabel();
    self->StartRoutine(LabelAnimat(self), "LabelAnimat");
}

void AutoFindBox::Refresh() {
    if (!one_item) return;
    if (itemData) one_item->InitFromItemData(itemData);
    else one_item->Clear();
}

void AutoFindBox::StartFind() {
    // Runs before the check, so the cell is also cleared when there is no item left to walk for.
    Refresh();
    if (!itemData || itemData->num <= 0) return;
    GameUIBag::ButtonClose();
    SaveManager::AnalyticsDayEvent("useMap");
    if (InputControl* walker = InputControl::instance) walker->FindMapPoint(itemData->rid);
    else eng::Log::Warning("no avatar to walk to the dig point");
}

void AutoFindBox::CallBack_FindWayOver(const eng::Objs& objs) {
    // Arrivals at characters carry the character; a dig point carries nothing.
    if (!objs.empty()) return;
    GameUIFindBox::ButtonOpen(0, itemData, 0);
}

void AutoFindBox::StopAutoFind() {
    if (!iAuto) return;
    // Cleared before closing, so the delayed steps that test iAuto see the search as over.
    iAuto = false;
    ButtonClose();
}

void AutoFindBox::ClickUse() {
    if (iAuto) StartFind();
}

void AutoFindBox::ClickWakuan() {
    AutoFindBox* self = instance();
    if (!iAuto || !self) return;
    self->StartRoutine(AutoWakuan(eng::Ref<AutoFindBox>(self)), "AutoWakuan");
}

eng::Routine AutoFindBox::AutoWakuan(eng::Ref<AutoFindBox>) {
    co_await eng::WaitSeconds(Wait);
    if (GameUIFindBox* box = GameUIFindBox::instance()) box->ButtonFindBox();
}

void AutoFindBox::CloseRewardBox() {
    AutoFindBox* self = instance();
    if (!iAuto || !self) return;
    self->StartRoutine(AutoCloseReward(eng::Ref<AutoFindBox>(self)), "AutoCloseReward");
}

eng::Routine AutoFindBox::AutoCloseReward(eng::Ref<AutoFindBox> self) {
    // Gives the reward time to show before closing it. The box may be destroyed during either
    // wait, hence the test of self after both.
    co_await eng::WaitSeconds(Wait);
    if (!self) co_return;
    MessageJumpPanel::CloseAward();
    const int32_t rid = self->itemData ? self->itemData->rid : 0;
    PlayerData* p = NetData::playerData.get();
    // The item is fetched again by rid, so the next round sees the player's current stock. No
    // player data, no rid or no such item gives null, which ends the search below.
    self->itemData = p && rid != 0 ? p->GetItemByRid(rid) : nullptr;
    co_await eng::WaitSeconds(Wait);
    if (!self) co_return;
    if (self->itemData) {
        self->StartFind();
    } else if (iAuto) {
        iAuto = false;
        self->ButtonClose();
    }
}

void AutoFindBox::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Panel(25).Widget(420, 160);
    // Added before its children exist, so the cell and label references are filled in as those are
    // built; the root is activated last.
    auto* w = r.Add<AutoFindBox>();
    r.Pos(420, 200);
    r.Child("Back").Sprite("box_back").Size(420, 160);
    Node cell = r.Child("Item");
    cell.Pos(-140, 10);
    w->one_item = eng::Ref<One_Item>(cell.Add<One_Item>());
    Node label = r.Child("Label");
    label.Pos(40, 30).Label("", 22).Outline();
    w->mLabel = eng::Ref<eng::ui::Label>(label.Get<eng::ui::Label>());
    Node use = r.Child("ButtonUse");
    use.Pos(-10, -40).Sprite("btn").Size(130, 56).Button(eng::ui::Callback(w, &AutoFindBox::ClickUse));
    use.Child("Label").Label("Go", 20).Outline();
    Node stop = r.Child("ButtonStop");
    stop.Pos(130, -40).Sprite("btn").Size(130, 56).Button(eng::ui::Callback(w, &AutoFindBox::StopAutoFind));
    stop.Child("Label").Label("Stop", 20).Outline();
    root.SetActive(true);
}

void AutoFindBox::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &AutoFindBox::Build);
}

} // namespace Devozaz
