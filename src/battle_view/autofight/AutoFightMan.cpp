/*
 * Picks a chapter's next stage and enters it without the player's input. InitFight asks
 * GetFocusPass for a stage, keeps it in the static currentPassData and starts Wait on the window;
 * after JumpTime seconds Wait hands the stage to the campaign map through ChooseDataFight.
 * chapterData has to be set first, or the run ends at once. isAutoFight is read again after the
 * delay, so clearing it, as ReturnClose does, cancels the pending step.
 */
#include "src/battle_view/autofight/AutoFightMan.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/app/Debuger.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/GameUIChoosePass.h"

namespace Devozaz {

namespace {

// The first entry of the chapter that is a stage (an entry of id 0 is none).
std::optional<PassData> FirstStage(const ChapterData& chapter) {
    // Entries may be null. The stage is returned as a copy, so it does not follow later changes to
    // the chapter's record.
    for (const auto& p : chapter.passList)
        if (p && p->id != 0) return *p;
    return std::nullopt;
}

} // namespace

void AutoFightMan::Awake() {
    UIBase::Awake();
    isAutoFight = false;
    JumpTime = 0.8f;
}

void AutoFightMan::Start() { ButtonClose(); }

void AutoFightMan::ButtonOpen() {
    JumpTime = 0.8f;
    RootShow(true);
}

void AutoFightMan::ButtonClose() { RootShow(false); }

void AutoFightMan::ShowPanel() {
    if (AutoFightMan* w = instance()) w->RootShow(true);
}

void AutoFightMan::ReturnClose() {
    isAutoFight = false;
    if (AutoFightMan* w = instance()) w->ButtonClose();
}

void AutoFightMan::CloseBtn() { ReturnClose(); }

bool AutoFightMan::PanelShown() {
    AutoFightMan* w = instance();
    return w && w->IsShow();
}

void AutoFightMan::InitFight() {
    isAutoFight = true;
    currentPassData = GetFocusPass();
    // GetFocusPass also gives none after the chapter's last stage, when it has asked the map to
    // move on; the run then falls back to the first stage of whatever chapterData holds at this
    // point.
    if (!currentPassData && chapterData) currentPassData = FirstStage(*chapterData);
    if (!currentPassData) {
        eng::Log::Warning("auto fight has no stage to fight in its chapter: it ends");
        ReturnClose();
        return;
    }
    if (AutoFightMan* w = instance())
        w->StartRoutine(Wait(), "Wait");
    else
        eng::Log::Error("no auto-fight window: the auto fight waits for nothing");
}

eng::Routine AutoFightMan::Wait() {
    co_await eng::WaitSeconds(JumpTime);
    if (isAutoFight && currentPassData) {
        ChooseDataFight(*currentPassData);
        co_return;
    }
    isAutoFight = false;
    if (AutoFightMan* w = instance()) w->ButtonClose();
}

std::optional<PassData> AutoFightMan::GetFocusPass() {
    if (!chapterData || chapterData->passList.empty()) {
        eng::Log::Warning("auto fight has no chapter or an empty one: no next stage");
        return std::nullopt;
    }
    const auto& list = chapterData->passList;
    std::optional<PassData> candidate;
    if (const BattleData* battle = BattleManager::battleData.get()) {
        // With ids 11, 12, 13 and a last battle at 12, i stops at 1 and the search below starts at
        // 2, giving 13. After 13, or when the battle's level is not in this list, nothing is left,
        // so the map moves on and the caller gets none.
        size_t i = 0;
        while (i < list.size() && !(list[i] && list[i]->id == battle->levelID)) ++i;
        for (++i; i < list.size(); ++i)
            if (list[i] && list[i]->id != 0) {
                candidate = *list[i];
                break;
            }
        if (!candidate) {
            MapRight();
            return std::nullopt;
        }
    } else {
        candidate = FirstStage(*chapterData);
        if (!candidate) return std::nullopt;
    }
    // The comparison is strict and the candidate changes as the loop goes, so the open stage of
    // lowest difficulty wins, the earliest one on a tie: against a candidate of 3, open stages of
    // 2, 1 and 1 give the first 1.
    for (const auto& p : list)
        if (p && p->isOpen && p->id != 0 && p->difficulty < candidate->difficulty) candidate = *p;
    return candidate;
}

void AutoFightMan::ChooseDataFight(const PassData& data) {
    Debuger::Log("data:" + std::to_string(data.chapterID) + "-" + std::to_string(data.id));
    // The map opens the player's own record of the stage, so that what the popup and the fight
    // change is seen by the chapter on the next choice.
    std::shared_ptr<PassData> record;
    if (chapterData)
        for (const auto& p : chapterData->passList)
            if (p && p->id == data.id) {
                record = p;
                break;
            }
    // A stage that the chapter does not hold is opened from a fresh copy.
    GameUIChoosePass::ButtonGoPass(record ? record : std::make_shared<PassData>(data));
}

void AutoFightMan::BackFight() {
    if (!chapterData || !currentPassData) return;
    const auto& list = chapterData->passList;
    if (!list.empty() && list.back() && list.back()->id == currentPassData->id) {
        MapRight();
        return;
    }
    ChooseDataFight(*currentPassData);
}

void AutoFightMan::MapRight() {
    if (GameUIChoosePass* map = GameUIChoosePass::instance())
        map->ButtonRight();
    else
        eng::Log::Warning("auto fight: no campaign map to move to the next chapter");
}

// ---- layout

void AutoFightMan::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Active(false);
    r.Panel(35).Widget(1280, 720);
    auto* w = r.Add<AutoFightMan>();
    Node mask = r.Child("CloseMask");
    // A tap on the mask, which is as large as the window, stops the run just as the Stop button
    // does.
    mask.Widget(1280, 720).Touchable().Button(eng::ui::Callback(w, &AutoFightMan::CloseBtn));
    w->closeMask = mask.ref();
    Node bar = r.Child("Bar");
    bar.Pos(0, -250).Sprite("box_back").Size(520, 90);
    bar.Child("Label").Pos(-60, 0).Label("Auto fight", 26).Size(240, 40).Outline();
    Node close = bar.Child("CloseBtn");
    close.Pos(180, 0).Sprite("btn").Size(140, 60).Button(eng::ui::Callback(w, &AutoFightMan::CloseBtn));
    close.Child("Label").Label("Stop", 22).Outline();
    w->closeBtn = close.ref();
    r.Active(true);
}

void AutoFightMan::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &AutoFightMan::Build);
}

} // namespace Devozaz
