/*
 * Shows the guild's building levels and lets the player raise one. A click on an entry opens the
 * level window for the kind that KindOf reads from the object's name; the window tests the
 * conditions locally, sends the request and waits in AwaitLevelUp. An answer leads to
 * CallBack_30001, which changes the level and the funds on the client and redraws both windows.
 * Both read their levels through MeetManager, so a change has to be stored before UpdateView is
 * called.
 */
#include "src/guild/Assistant.h"

#include <string>
#include <utility>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetManager.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// Null while there is no player or guild data. Fetch it anew after a wait instead of keeping the
// pointer, as the data may have been replaced.
MeetData* Meet() {
    PlayerData* p = NetData::playerData.get();
    return p && p->meetData ? p->meetData.get() : nullptr;
}

// Points at the field itself so that the callback can write to it; null marks a kind that has no
// level.
int32_t* LevelField(MeetData& meet, int32_t kind) {
    switch (kind) {
    case MeetManager::MEET_TYPE_BUILDING: return &meet.meetBuildLevel;
    case MeetManager::MEET_TYPE_SHOP: return &meet.shopBuildLevel;
    case MeetManager::MEET_TYPE_TASK: return &meet.taskBuildLevel;
    case MeetManager::MEET_TYPE_PET: return &meet.petBuildLevel;
    default: return nullptr;
    }
}

// Every kind not named gets the pet maximum, so the caller must check the range first, as
// LevelWin::UpdateView does.
int32_t MaxField(const MeetData& meet, int32_t kind) {
    switch (kind) {
    case MeetManager::MEET_TYPE_BUILDING: return meet.BuildingMaxLevel;
    case MeetManager::MEET_TYPE_SHOP: return meet.ShopMaxLevel;
    case MeetManager::MEET_TYPE_TASK: return meet.TaskMaxLevel;
    default: return meet.PetMaxLevel;
    }
}

// The level-up tips by kind.
constexpr int32_t Tips[] = {-20071, -20072, -20073, -20074};

// Accepts an empty reference, so a window may lack one of these objects.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// ---- the overview

void Assistant::Open() {
    // The animation plays only when the window was hidden; opening it again just refreshes the
    // levels.
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        if (p_ui) DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
    }
    UpdateView();
}

void Assistant::UpdateView() {
    // Everything is hidden first and only the three kinds below are shown again, so a pet entry in
    // the grid stays hidden.
    if (grid)
        for (int i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(false);
    for (int32_t kind : {MeetManager::MEET_TYPE_SHOP, MeetManager::MEET_TYPE_BUILDING, MeetManager::MEET_TYPE_TASK}) {
        // Kinds count from 1, the list from 0. The cast turns a negative index into a huge one, so
        // a single comparison covers both ends.
        if (static_cast<size_t>(kind - 1) >= itemList.size() || !itemList[kind - 1]) continue;
        eng::GameObject* entry = itemList[kind - 1].Get();
        if (eng::GameObject* l = entry->FindChild("Level"))
            if (auto* label = l->GetComponent<eng::ui::Label>()) label->SetText("Lv." + std::to_string(MeetManager::BuildingLevel(kind)));
        entry->SetActive(true);
    }
    // Comes last, so the grid is laid out with the final active states.
    if (grid)
        if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

// An unknown name gives 0, which is no kind: the level window then shows no levels and sends no
// request.
int32_t Assistant::KindOf(const eng::GameObject* entry) {
    if (!entry) return 0;
    const std::string& n = entry->name();
    if (n == "Itembuild") return MeetManager::MEET_TYPE_BUILDING;
    if (n == "Itemshop") return MeetManager::MEET_TYPE_SHOP;
    if (n == "Itemtask") return MeetManager::MEET_TYPE_TASK;
    if (n == "Itempet") return MeetManager::MEET_TYPE_PET;
    return 0;
}

void Assistant::OnClickHandle(eng::GameObject* go) {
    if (!levelWin) return;
    // Set before opening, so the window can refresh this overview after a level-up.
    levelWin->assistant = eng::Ref<Assistant>(this);
    levelWin->Open(KindOf(go));
}

void Assistant::OnHelpClick() { GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40943), DevozazTools::GetLanguage(-40002), {}); }

void Assistant::OnCloseHandle() {
    gameObject()->SetActive(false);
    RootMeetMain::Back();
}

// ---- the level-up window

void LevelWin::Open(int32_t _type) {
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        if (p_ui) DevozazToolsUi::PlayAnimator_Position_UpDown(p_ui.Get());
    }
    // Hides an effect left on by an earlier level-up.
    Show(Effect_ui_gonghui06, false);
    type = _type;
    UpdateView();
}

void LevelWin::UpdateView() {
    const MeetData* meet = Meet();
    if (!meet) return;
    if (title) title->SetText(MeetManager::GetStringByType(type));
    if (type >= MeetManager::MEET_TYPE_BUILDING && type <= MeetManager::MEET_TYPE_PET) {
        const int32_t level = MeetManager::BuildingLevel(type);
        if (Level) Level->SetText("Lv." + std::to_string(level));
        // At level 3 of 5 the window shows "Lv.3" beside "Lv.4"; at 5 of 5 the upgrade part gives
        // way to topLabel.
        const bool below = level < MaxField(*meet, type);
        Show(Up, below);
        Show(topLabel, !below);
        if (below) {
            if (leftLabel) leftLabel->SetText("Lv." + std::to_string(level));
            if (rightLabel) rightLabel->SetText("Lv." + std::to_string(level + 1));
        }
    }
    const int32_t cost = MeetManager::LevelUpPay(type);
    const int32_t funds = DevozazTools::GetRes(ResType::MeetZiJin);
    // Uses the same comparison as onLevelUpHandle: funds of 500 for a cost of 500 are green and
    // enough, 499 are red.
    if (payLabel) payLabel->SetText((funds < cost ? "[FF0000]" : "[00FF00]") + std::to_string(cost) + "[-]");
    if (DescLabel) DescLabel->SetText(MeetManager::meetLevelInfo(type));
    if (MoneyLabel) MoneyLabel->SetText(std::to_string(funds));
}

void LevelWin::onLevelUpHandle() {
    const MeetData* meet = Meet();
    if (!meet) return;
    // The tests run in a fixed order and the first that fails shows the only tip: first the right
    // to upgrade, then the main building's level, then the funds.
    if (!GameUIGrp_Meet::GetCanLevelUpBuilding()) {
        DevozazTools::ShowHead(-20062, false);
        return;
    }
    if (type >= MeetManager::MEET_TYPE_SHOP && type <= MeetManager::MEET_TYPE_PET) {
        // No other building may overtake the main one: with the main building at 3, a shop at 2
        // can rise to 3, but a shop at 3 cannot rise.
        if (MeetManager::BuildingLevel(type) >= meet->meetBuildLevel) {
            DevozazTools::ShowHead(-10126, false);
            return;
        }
    } else if (type != MeetManager::MEET_TYPE_BUILDING) {
        return;
    }
    const int32_t cost = MeetManager::LevelUpPay(type);
    if (DevozazTools::GetRes(ResType::MeetZiJin) < cost) {
        DevozazTools::ShowHead(-10127, false);
        return;
    }
    SendPackage request(MeetIni::SM_SEND_14011_PROTOCOL);
    request.addByte(static_cast<uint8_t>(type));
    // Level and cost are captured at sending, because both may change before the answer. The
    // network manager runs the routine; without one nothing is sent.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->StartRoutine(AwaitLevelUp(std::move(request), eng::Ref<LevelWin>(this), type, MeetManager::BuildingLevel(type), cost));
}

// Parameters are taken by value so that they live in the coroutine's frame across the wait;
// references could dangle. Without an answer nothing changes, and if the window has gone by then,
// the callback is skipped.
eng::Routine LevelWin::AwaitLevelUp(SendPackage request, eng::Ref<LevelWin> win, int32_t kind, int32_t sentLevel, int32_t cost) {
    RequestResult r = co_await request.Request(MeetIni::SM_REC_30001_PROTOCOL, true);
    if (!r.answered()) co_return;
    if (LevelWin* w = win.Get()) w->CallBack_30001(kind, sentLevel, cost);
}

// The level the request was sent at, plus one, and that level's cost: a guild push or guild info
// that raised it in between does not raise it twice.
void LevelWin::CallBack_30001(int32_t kind, int32_t sentLevel, int32_t cost) {
    MeetData* meet = Meet();
    // A null level covers both missing guild data and an unknown kind, so no funds are taken for
    // either.
    int32_t* level = meet ? LevelField(*meet, kind) : nullptr;
    if (!level) return;
    DevozazTools::ChangeRes(ResType::MeetZiJin, -cost, false);
    *level = sentLevel + 1;
    if (kind == MeetManager::MEET_TYPE_BUILDING) {
        if (RootMeetMain* hall = RootMeetMain::instance()) hall->UpdateLevel();
        DevozazTools::ShowHead(Tips[0], false, {*level});
        // Switched off first, because switching on an effect that is still on would not start it
        // again.
        Show(Effect_ui_gonghui06, false);
        Show(Effect_ui_gonghui06, true);
    } else {
        // LevelField has let only the four kinds through, so kind - 1 stays within Tips.
        DevozazTools::ShowHead(Tips[kind - 1], false, {*level});
    }
    // Draws the kind now open, which may differ from the one requested if the player switched
    // during the wait; the tip above belongs to the request.
    UpdateView();
    if (assistant) assistant->UpdateView();
}

// Only hides the window: a request still under way keeps its reference and applies its answer, and
// the overview stays open.
void LevelWin::onCloseHandle() { gameObject()->SetActive(false); }

} // namespace Devozaz
