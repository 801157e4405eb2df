// The campaign window's star chests and the lock overlay of a locked chapter with its unlock.
#include "src/campaign/GameUIChoosePass.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/map/ChoosePassParts.h"
#include "src/campaign/map/One_Chapter.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

using namespace choosepass;

// ---- the lock overlay

void GameUIChoosePass::InitLock() {
    // Each Init passes through here, so a redraw that interrupts the unlock animation also takes
    // the click blocker away.
    Show(dontClick, false);
    // A redraw from elsewhere, such as a change of view, cancels a running animation. StartLock
    // sets unlockRunning around its own Init call, so it doesn't stop itself there.
    if (!unlockRunning) StopRoutine("StartLock");
    PlayerData* player = Player();
    std::shared_ptr<ChapterData> c = player ? ChapterAt(player->chapterList, targetChapterID) : nullptr;
    // The elite view, a missing chapter and an open chapter have no overlay. SetJYButton(false)
    // brings back the chests and the Elite button that an earlier locked chapter hid. It is
    // skipped in the elite view, because it would switch the window to the normal one.
    if (isJYPass() || !c || c->isOpen) {
        Show(lockEffect, false);
        Show(autoFightBtnParent, true);
        if (!isJYPass()) SetJYButton(false);
        return;
    }
    // A locked chapter offers no chests, auto fight, collecting or change of view. rootButtonPT is
    // left out of the list because it is already hidden in the normal view.
    for (const Node& n : {rootButtonJY, buttonAutoGetAll, rootPT, autoFightBtnParent}) Show(n, false);
    ShowChild(lockEffect, "01", false);
    ShowChild(lockEffect, "02", false);
    ShowChild(lockEffect, "ButtonOpenLock", true);
    // S is what the player has and N what the chapter needs. With S = 24 and N = 30, the star
    // label shows 30 and the sentence below it is given the missing 6.
    const int32_t S = GetAllStarNum(), N = c->openNum;
    eng::GameObject* button = ChildOf(lockEffect, "ButtonOpenLock");
    auto* collider = button ? button->GetComponent<eng::BoxCollider>() : nullptr;
    if (S < N) {
        if (auto* l = ChildOf(lockEffect, "Title/StarLabel") ? ChildOf(lockEffect, "Title/StarLabel")->GetComponent<eng::ui::Label>() : nullptr)
            l->SetText(std::to_string(N));
        if (auto* l = ChildOf(lockEffect, "Title/Label") ? ChildOf(lockEffect, "Title/Label")->GetComponent<eng::ui::Label>() : nullptr)
            l->SetText(DevozazTools::GetLanguage(-41012, {N - S}));
        // With too few stars the button rests at the overlay's centre, and the tween is stopped
        // first so that it can't move the button away again.
        if (button) {
            eng::Tween::Stop(button);
            button->transform().SetLocalPosition({0, 0, 0});
        }
        // The button stays visible with too few stars, but its collider is off.
        if (collider) collider->SetEnabled(false);
        ShowChild(lockEffect, "DownLabel", false);
        ShowChild(lockEffect, "Title", true);
    } else {
        if (collider) collider->SetEnabled(true);
        ShowChild(lockEffect, "DownLabel", true);
        ShowChild(lockEffect, "Title", false);
    }
    // StartLock leaves the texture enlarged to 1.5, so the next locked chapter has to start from
    // the normal size.
    if (eng::GameObject* tex = ChildOf(lockEffect, "Texture")) tex->transform().SetLocalScale({1, 1, 1});
    if (lockEffect && c) {
        // Pages are stored from index 0, so chapter 3 is chapterList[2]. The index can't fall
        // below 0 here, because ChapterAt returned a chapter and so the id is at least 1.
        if (One_Chapter* page = static_cast<size_t>(targetChapterID) <= chapterList.size() ? chapterList[static_cast<size_t>(targetChapterID - 1)].Get() : nullptr)
            lockEffect->SetParent(page->gameObject()->Self(), false);
        // The overlay travels from page to page, so its offset and scale are set anew under each
        // parent.
        lockEffect->transform().SetLocalPosition({0, 0, 0});
        lockEffect->transform().SetLocalScale({1, 1, 1});
        lockEffect->SetActive(true);
    }
}

void GameUIChoosePass::ButtonOpenLock() {
    PlayerData* player = Player();
    std::shared_ptr<ChapterData> c = player ? ChapterAt(player->chapterList, targetChapterID) : nullptr;
    if (!c || c->isOpen) return;
    // The chapter itself is remembered, not its id, so the reply opens the one asked for even if
    // the player has paged on meanwhile.
    unlocking = c;
    SendPackage p(CM_UNLOCK);
    // This message carries the chapter counted from 0, so chapter 3 is sent as 2. The chest claim
    // sends the id unchanged.
    p.addInt(targetChapterID - 1);
    p.Send(SM_ACK, eng::Handler(&GameUIChoosePass::Net30001_CallBack), eng::Handler(&GameUIChoosePass::Unlock_Refused), true);
}

void GameUIChoosePass::Unlock_Refused(const eng::Objs&) {
    // With the pending chapter dropped, Net30001_CallBack does nothing until the next request.
    if (GameUIChoosePass* w = instance()) w->unlocking = nullptr;
}

void GameUIChoosePass::Net30001_CallBack(const eng::Objs&) {
    // The listener serves one reply, and it is removed first so that this also happens when the
    // window is gone or no unlock is pending.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(&GameUIChoosePass::Net30001_CallBack));
    GameUIChoosePass* w = instance();
    if (!w || !w->unlocking) return;
    // The flag is set before RefreshChapterList, so the refresh already finds the chapter open.
    w->unlocking->isOpen = true;
    w->unlocking = nullptr;
    if (PlayerData* player = Player()) player->RefreshChapterList();
    // A second unlock replaces an animation that is still playing, so two of them never work on
    // the one overlay.
    if (!w->unlockRunning) w->StopRoutine("StartLock");
    w->StartRoutine(w->StartLock(), "StartLock");
}

// Plays the unlock for about 5.5 seconds, 5.2 for the effects and 0.3 for the growing texture, and
// then redraws the window with the chapter open. Clicks are blocked from the start until just
// before the redraw.
eng::Routine GameUIChoosePass::StartLock() {
    for (const char* n : {"Title", "DownLabel", "ButtonOpenLock"}) ShowChild(lockEffect, n, false);
    Show(dontClick, true);
    ShowChild(lockEffect, "01", true);
    ShowChild(lockEffect, "02", true);
    co_await eng::WaitSeconds(5.2f);
    if (eng::GameObject* tex = ChildOf(lockEffect, "Texture")) {
        tex->transform().SetLocalScale({1, 1, 1});
        eng::Tween::ScaleTo(tex, {1.5f, 1.5f, 1}, 0.3f);
    }
    // The wait equals the length of the scale tween, so the overlay disappears just as the texture
    // reaches its full size.
    co_await eng::WaitSeconds(0.3f);
    focusPassData = isJYPass() ? GetLastHeroPassData() : GetLastPassData();
    // The overlay must be hidden before Init, because RefreshAutoGetAll returns early while it is
    // showing and runs before InitLock.
    Show(lockEffect, false);
    Show(dontClick, false);
    unlockRunning = true; // Init stops the routine by name: not this one while it ends
    Init();
    unlockRunning = false;
}

// ---- chests

void GameUIChoosePass::ButtonChest(int32_t chest) {
    // CallBack_GetJYT reads the chest from state once the reward window answers. Init sets it back
    // to -1, which means that no chest is chosen.
    state = chest;
    PlayerData* player = Player();
    std::shared_ptr<ChapterData> c = player ? ChapterAt(player->chapterList, targetChapterID) : nullptr;
    if (!c || Taken(*c, chest)) return;
    // The server counts chests from 1, so chest 0 is sent as 1 and chest 2 as 3.
    nowDif = static_cast<uint8_t>(chest + 1);
    auto reward = std::make_shared<RewardData>();
    reward->AnalysisDrop(chest == 0 ? c->tongDropId : chest == 1 ? c->yinDropId : c->jinDropId);
    // The reward can be looked at before it is earned; this flag tells the reward window whether
    // the claim is allowed.
    const bool allowed = c->allStarNum() >= ClaimAt(chest, c->MaxStarNum());
    // The reward window may outlive this one, so the callback holds a reference that it checks and
    // not a bare pointer.
    eng::Ref<GameUIChoosePass> self(this);
    GameUIReward::ButtonOpen(reward, [self](const std::shared_ptr<RewardData>& data) {
        if (GameUIChoosePass* w = self.Get()) w->CallBack_GetJYT(data);
    }, false, allowed);
}

void GameUIChoosePass::CallBack_GetJYT(const std::shared_ptr<RewardData>&) {
    PlayerData* player = Player();
    std::shared_ptr<ChapterData> c = player ? ChapterAt(player->chapterList, targetChapterID) : nullptr;
    if (!c || state < 0) return;
    // Claims wait in the order in which they were sent, each with its chapter and chest. The entry
    // is added before sending, so a reply or a refusal finds it at the front.
    claims.emplace_back(c, state);
    SendPackage p(CM_CHEST);
    p.addInt(targetChapterID);
    p.addByte(nowDif);
    p.Send(SM_CHEST, eng::Handler(&GameUIChoosePass::Net22001_CallBack), eng::Handler(&GameUIChoosePass::Chest_Refused), true);
}

// A refused claim leaves the line, so the next reply lands on the claim it answers.
void GameUIChoosePass::Chest_Refused(const eng::Objs&) {
    GameUIChoosePass* w = instance();
    if (!w || w->claims.empty()) return;
    w->claims.pop_front();
    w->state = -1;
}

void GameUIChoosePass::Net22001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_CHEST, eng::Handler(&GameUIChoosePass::Net22001_CallBack));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    GameUIChoosePass* w = instance();
    // A reply with no waiting claim is dropped, as there is no chapter to mark.
    if (!w || w->claims.empty() || !rp) return;
    // The claim answered is the one asked for, whatever the window shows now.
    auto [chapter, chest] = w->claims.front();
    w->claims.pop_front();
    auto reward = std::make_shared<RewardData>();
    // The award shown is read from the reply, not from the drop that was previewed when the chest
    // was clicked.
    reward->AnalysisNewDrop(*rp);
    // The flag is set in the player's own chapter data, so the chest stays taken even if the
    // window is closed by now; the next opening draws it from there.
    SetTaken(*chapter, chest);
    w->state = -1;
    MessageJumpPanel::ShowAward(reward, true);
    if (IsShow()) {
        // Chests belong to the normal view, so the window turns to it. This comes before Init,
        // which draws whichever view is set.
        w->SetJYButton(false);
        w->Init();
    }
}

} // namespace Devozaz
