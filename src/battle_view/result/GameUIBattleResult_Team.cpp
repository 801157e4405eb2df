/*
 * Runs the team result from its opening to the last opened box. Init fills the member slots and,
 * on a win, starts the countdown, spends one of the player's reward counts and reads the rewards
 * that follow the battle record. rewardPlayerIds and rewardItems are parallel lists of the rewards
 * not yet shown, and poistionList holds the 1-based boxes meant for them. ButtonChooseBox and
 * StopTime both take rewards out of these lists, so the timer deals out only what a pick has left.
 * SetBoxItem draws one reward in one box for either of them.
 */
#include "src/battle_view/result/GameUIBattleResult_Team.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/campaign/GameUIPeoplePass.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/RoleIconPrefab.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <algorithm>

namespace Devozaz {
namespace {

// Paths below one box. BuildTeam creates the same names, and since each lookup is null-checked, a
// renamed node would stop animating without any error.
constexpr const char* kAnimator = "Effect_baoxiang02/Root2";
constexpr const char* kSparkle = "Effect_baoxiang02/Root2/Effect_baoxiang/Particle System";
// The least a rewarded member takes: its id and an empty drop block.
constexpr int32_t kMemberBytes = 4 + 3;

// Null when there is no battle data or it has no record. The pointer is borrowed from battleData,
// so fetch it again in each method instead of keeping it.
const BattleRecord* Record() {
    return BattleManager::battleData ? BattleManager::battleData->record.get() : nullptr;
}

// Switches the button on the box's "Item" child, the object that takes the press; the box itself
// has no button.
void SetCollider(eng::GameObject* box, bool on) {
    eng::GameObject* item = box ? box->FindChild("Item") : nullptr;
    if (auto* b = item ? item->GetComponent<eng::ui::Button>() : nullptr)
        b->SetIsEnabled(on);
}

} // namespace

void GameUIBattleResult_Team::ButtonOpen() {
    result::OpenView(gameObject());
    Init();
}

void GameUIBattleResult_Team::ButtonClose() {
    // Stops the countdown with the view, so that it cannot reach StopTime after the player has
    // closed the result.
    CancelInvoke("RefreshTime");
    result::CloseView(gameObject());
}

void GameUIBattleResult_Team::Init() {
    // Comes before the win check because both layouts list the members; RefreshTeam picks the
    // layout's slots from the record by itself.
    RefreshTeam();
    const BattleRecord* r = Record();
    AudioManager* audio = AudioManager::existing();
    if (!r || !r->win) {
        if (audio)
            audio->PlayAudio(UIAudioType::Fail);
        result::Show(rootWin, false);
        result::Show(rootFail, true);
        return;
    }
    if (audio)
        audio->PlayAudio(UIAudioType::Win);
    result::Show(rootWin, true);
    result::Show(rootFail, false);
    result::Show(rootExitWin, false);
    curTime = eng::Time::realtimeSinceStartup();
    if (timeLabel)
        timeLabel->gameObject()->SetActive(true);
    // Shows the full time at once, as the first repeated call comes half a second later.
    RefreshTime();
    // The half-second start puts the calls in the middle of each second, away from the edge where
    // the truncated elapsed time changes: 0.5 s shows 7, 1.5 s shows 6, 6.5 s shows 1, and the
    // call at 7.5 s ends the countdown.
    InvokeRepeating("RefreshTime", [this] { RefreshTime(); }, 0.5f, 1.0f);
    InitBox();
    OpenBoxCollider();
    PlayerData* p = NetData::playerData.get();
    // Decided once per win. Without a count left the boxes still open when the time is up, but a
    // pick is refused and the player's own reward is not stored.
    receiveReward = p && p->teamRewardCount >= 1;
    if (receiveReward)
        p->teamRewardCount -= 1;
    ReadRewards();
}

void GameUIBattleResult_Team::ReadRewards() {
    // The three lists are cleared together, before the early return, so a result without a saved
    // reply shows no rewards of an earlier battle.
    rewardItems.clear();
    rewardPlayerIds.clear();
    poistionList.clear();
    ReceiveParse* rp = BattleManager::battleData ? BattleManager::battleData->saveReceive.get() : nullptr;
    if (!rp)
        return;
    try {
        const uint8_t n = rp->getByte();
        // Rejects a count the body cannot hold before any entry is read: 4 members need at least 4
        // x 7 = 28 bytes. The throw lands in the catch below with all three lists empty.
        if (static_cast<int32_t>(n) * kMemberBytes > rp->BodyRemaining())
            throw FrameReadError("team rewards: " + std::to_string(n) + " members do not fit in " +
                                 std::to_string(rp->BodyRemaining()) + " bytes");
        for (int32_t i = 1; i <= n; ++i) {
            // Positions start at 1, so the box at position 1 is boxList[0].
            poistionList.push_back(i);
            const int32_t id = rp->getInt();
            auto reward = std::make_shared<RewardData>();
            reward->AnalysisNewDrop(*rp);
            // Id and reward are stored only after the whole entry has been read, which keeps the
            // two lists the same length when a read throws halfway.
            rewardPlayerIds.push_back(id);
            rewardItems.push_back(std::move(reward));
        }
    } catch (const FrameReadError& e) {
        // What was read stands; the boxes of the rest stay closed.
        eng::Log::Error(std::string("the team battle's rewards cannot be read: ") + e.what());
        // The position is pushed before its entry is read, so a failed entry leaves one too many.
        // If the second of three members fails, the positions are {1, 2} with one reward, and the
        // list is cut to {1}.
        poistionList.resize(rewardItems.size());
    }
}

void GameUIBattleResult_Team::RefreshTeam() {
    const BattleRecord* r = Record();
    PlayerData* p = NetData::playerData.get();
    std::vector<const ShowData*> members;
    if (r)
        for (const auto& m : r->multiplayer)
            if (m && (!p || m->id != p->id))
                members.push_back(m.get());
    // Without a record the fail slots are used, and as there are no members then, each of them is
    // hidden.
    const std::vector<Node>& slots = r && r->win ? teamListWin : teamListFail;
    for (size_t i = 0; i < slots.size(); ++i) {
        eng::GameObject* slot = slots[i].Get();
        if (!slot)
            continue;
        // With two members and four slots, slots 0 and 1 are filled and 2 and 3 hidden. Members
        // beyond the last slot are not shown.
        if (i >= members.size()) {
            slot->SetActive(false);
            continue;
        }
        const ShowData& m = *members[i];
        slot->SetActive(true);
        std::string name = m.name;
        const bool sameServer = !p || m.serverID == p->serverID;
        if (!sameServer)
            name += "(" + DevozazTools::GetLanguage(TextOtherServer, {std::to_string(m.serverID)}) + ")";
        // The list alternates keys and values; the keys are the names of the child parts
        // BuildMembers puts under the icon.
        if (eng::GameObject* icon = slot->FindChild("RoleIconPrefab"))
            if (auto* role = icon->GetComponent<RoleIconPrefab>())
                role->Refresh({"lv", std::to_string(m.level), "icon", m.icon, "oc",
                               DevozazTools::GetCountrySpriteName(m.country), "quality",
                               DevozazTools::GetQualitySpriteName(m.quality, m.wake), "star", std::to_string(m.star),
                               "name", name});
        // Only a member of the player's own server who is not a friend yet can be befriended.
        result::Show(slot->FindChild("AddFriend"), sameServer && !(p && p->IsMyFriend(m.id)));
        // The slot's name carries the member's id to ButtonAddFriend, which parses it back.
        slot->SetName(std::to_string(m.id));
    }
}

// Works from the start time instead of counting calls, so a late call still shows the right
// second.
void GameUIBattleResult_Team::RefreshTime() {
    const auto elapsed = static_cast<int32_t>(eng::Time::realtimeSinceStartup() - curTime);
    if (elapsed >= maxTime)
        StopTime();
    result::SetText(timeLabel, std::to_string(maxTime - elapsed));
}

// Ends the choosing: hides the countdown, drops the team data, shows the exit control, locks the
// boxes and deals the remaining rewards to the remaining positions.
void GameUIBattleResult_Team::StopTime() {
    if (timeLabel)
        timeLabel->gameObject()->SetActive(false);
    PlayerData* p = NetData::playerData.get();
    if (p)
        p->teamData.reset();
    CancelInvoke("RefreshTime");
    if (rootExitWin) {
        result::InitTweenScale(rootExitWin.Get());
        rootExitWin->SetActive(true);
    }
    CloseBoxCollider();
    const BattleRecord* r = Record();
    for (int32_t position : std::vector<int32_t>(poistionList)) {
        // There can be more positions than rewards. With three members and a pick of box 5,
        // positions 1, 2 and 3 all remain for two rewards, so the third box stays closed.
        if (rewardItems.empty())
            break;
        // Drawing a random entry and removing it from both lists at the same index gives each
        // reward to one box at most and keeps ids and rewards paired.
        const auto index = static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(rewardItems.size())));
        const int32_t id = rewardPlayerIds[index];
        std::shared_ptr<RewardData> reward = rewardItems[index];
        rewardPlayerIds.erase(rewardPlayerIds.begin() + static_cast<std::ptrdiff_t>(index));
        rewardItems.erase(rewardItems.begin() + static_cast<std::ptrdiff_t>(index));
        // Id 0 stands for no member: its reward is shown without a name and without looking for an
        // owner.
        if (id == 0) {
            SetBoxItem(*reward, position, id, "");
            continue;
        }
        const ShowData* owner = nullptr;
        if (r)
            for (const auto& m : r->multiplayer)
                if (m && m->id == id)
                    owner = m.get();
        if (!owner)
            continue; // a reward of nobody in the team leaves its box closed
        // The player's own reward placed by the timer: stored now, as a pick would have.
        if (p && id == p->id && receiveReward)
            reward->SaveBag(false);
        SetBoxItem(*reward, position, id, owner->name);
    }
}

void GameUIBattleResult_Team::InitBox() {
    for (const Node& box : boxList) {
        if (!box)
            continue;
        if (eng::GameObject* a = box->FindChild(kAnimator))
            if (auto* ani = a->GetComponent<eng::Animator>())
                ani->Play("Root2_Close");
        // Hidden before the scale tween starts; EffectEnable shows it again when the tween
        // finishes.
        result::Show(box->FindChild(kSparkle), false);
        result::InitTweenScale(box.Get());
        for (const char* part : {"Item/Icon", "Item/Sprite", "Item/Label", "Item/Sui", "Item/Num"})
            result::Show(box->FindChild(part), false);
    }
}

void GameUIBattleResult_Team::OpenBoxCollider() {
    for (const Node& box : boxList)
        SetCollider(box.Get(), true);
}

void GameUIBattleResult_Team::CloseBoxCollider() {
    for (const Node& box : boxList)
        SetCollider(box.Get(), false);
}

// Opens the box at the 1-based index and draws the reward in it. An index without a box is
// ignored, so a position of 0 from an unreadable box name does nothing.
void GameUIBattleResult_Team::SetBoxItem(const RewardData& reward, int32_t index, int32_t id, const std::string& name) {
    if (index < 1 || index > static_cast<int32_t>(boxList.size()))
        return;
    eng::GameObject* box = boxList[static_cast<size_t>(index - 1)].Get();
    if (!box)
        return;
    if (eng::GameObject* a = box->FindChild(kAnimator))
        if (auto* ani = a->GetComponent<eng::Animator>())
            ani->Play("Root2_Open");
    SetCollider(box, false);
    eng::GameObject* item = box->FindChild("Item");
    if (!item)
        return;
    // Cleared first because the count is written only from 2 up; a single item would otherwise
    // show the text of an earlier result.
    if (eng::ui::Label* num = result::LabelAt(item, "Num"))
        num->SetText("");
    for (const char* part : {"Icon", "Sprite", "Label", "Num"})
        result::Show(item->FindChild(part), true);
    PlayerData* p = NetData::playerData.get();
    if (eng::ui::Label* label = result::LabelAt(item, "Label")) {
        label->SetText(name);
        label->SetColor(p && id == p->id ? eng::Color::Green() : eng::Color::White());
    }
    auto sprite = [&](const char* part, const std::string& s) {
        if (eng::GameObject* o = item->FindChild(part))
            if (auto* sp = o->GetComponent<eng::ui::Sprite>())
                sp->SetSpriteName(s);
    };
    // Heroes and items write to the same icon, so the last entry drawn is the one seen, and an
    // item covers a hero.
    for (int32_t hero : reward.resultHero) {
        if (std::shared_ptr<HeroData> hd = p ? p->GetHero(hero) : nullptr) {
            sprite("Icon", hd->icon);
            sprite("Sprite", DevozazTools::GetQualitySpriteName(hd->quality, hd->wakeLv));
        }
        result::Show(item->FindChild("Sui"), false);
    }
    for (const auto& it : reward.resultItem) {
        if (!it)
            continue;
        sprite("Icon", it->icon);
        sprite("Sprite", DevozazTools::GetQualitySpriteName(it->quality, 0));
        result::Show(item->FindChild("Sui"), it->type == ItemType::Item && it->smallType == 1);
        if (it->num >= 2)
            if (eng::ui::Label* num = result::LabelAt(item, "Num"))
                num->SetText("x" + std::to_string(it->num));
    }
    result::InitTweenScale(item);
}

void GameUIBattleResult_Team::ButtonChooseBox(eng::GameObject* box) {
    if (!receiveReward) {
        DevozazTools::ShowHead(TextNoReward, false);
        return;
    }
    // Locks the whole row at the first pick, before anything else can return, so one result takes
    // one pick.
    CloseBoxCollider();
    if (!box)
        return;
    // BuildTeam names the boxes from "0", so box "2" gives position 3. A name that is no number
    // gives -1 + 1 = 0, which matches no box.
    const int32_t position = TableRead::TryInt(box->name()).value_or(-1) + 1;
    // Takes the picked box away from StopTime, which would otherwise put another member's reward
    // in it.
    std::erase(poistionList, position);
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return;
    auto at = std::find(rewardPlayerIds.begin(), rewardPlayerIds.end(), p->id);
    if (at == rewardPlayerIds.end())
        return;
    // The index is taken before the erase below, which invalidates the iterator; it addresses the
    // same entry in rewardItems.
    const auto index = at - rewardPlayerIds.begin();
    std::shared_ptr<RewardData> reward = rewardItems[static_cast<size_t>(index)];
    reward->SaveBag(false);
    SetBoxItem(*reward, position, p->id, p->name);
    rewardPlayerIds.erase(at);
    rewardItems.erase(rewardItems.begin() + index);
}

void GameUIBattleResult_Team::ButtonAddFriend(eng::GameObject* slot) {
    if (!slot)
        return;
    SendPackage sp(CM_FRIEND_ADD_REQUEST);
    // The name is the member id RefreshTeam wrote there; an unreadable one is sent as 0.
    sp.addInt(TableRead::TryInt(slot->name()).value_or(0));
    sp.Send();
    // Hidden right after sending, without waiting for a reply, so the request is not sent twice
    // from one slot.
    result::Show(slot->FindChild("AddFriend"), false);
}

void GameUIBattleResult_Team::ButtonExit() { GameUIPeoplePass::Open(); }

// Runs when the win layout has finished popping up, so the boxes make their own entrance after it.
void GameUIBattleResult_Team::RefreshWin() {
    InitBox();
    OpenBoxCollider();
}

void GameUIBattleResult_Team::EffectEnable() {
    // One callback serves the whole row, since the tween now finishing tells which box it belongs
    // to.
    const eng::ui::Tweener* finished = eng::ui::Tweener::current();
    eng::GameObject* box = finished ? finished->gameObject() : nullptr;
    result::Show(box ? box->FindChild(kSparkle) : nullptr, true);
}

} // namespace Devozaz
