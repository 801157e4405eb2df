/*
 * Shows three kinds of notice on one panel: queued reward windows, floating tips and the change of
 * fight power. Awards wait in the static lists awardList and isAdd; OpenAward draws the front
 * entry, and CloseAwardFlow flies the items off before FinishFront stores the award and opens the
 * next. Closing runs as a routine on GameControl, not on the panel, so the award is still stored
 * if the panel disappears. Tips have their own queue, stepped by a timer, and the power display
 * counts from the old value to the new one in a routine.
 */
#include "src/main/rewards/MessageJumpPanel.h"

#include <cmath>
#include <cstdlib>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/app/AudioManager.h"
#include "src/app/GameControl.h"
#include "src/app/InstanceManager.h"
#include "src/app/UIManager.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/GameUIBag.h"
#include "src/main/cells/One_Item.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/world/GameUIHomeland.h"

namespace Devozaz {

namespace {

// The template behind the scrolling grid; Build puts one instance there as the pattern for further
// cells.
constexpr const char* CellTemplate = "AwardCell";
// Added to OpenTime once a close has begun: no further close counts until the next award opens.
constexpr float ClosedGuard = 1000000.0f;

// The strips' children are named by the resource type's member name.
const char* ResName(ResType t) {
    // Indexed by the numeric value of the type, so the order must match ResType. A value past the
    // end gives an empty name.
    static constexpr const char* names[] = {"None",     "Gold",        "Money",     "Physical",   "Energy",
                                            "Prestige", "TeamExp",     "HolyAshy",  "HeroExp",    "Soul",
                                            "MeetGongXiang", "MeetZiJin", "Compose", "Active",    "Star",
                                            "StrengStone", "FarFightGold", "VIPExp", "TopArena",  "Horn",
                                            "Crystal",  "RunesChip",   "PetSoul",   "Stone",      "Wood"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(names) ? names[i] : "";
}

// Accepts null, so callers can pass the result of a child lookup directly.
void SetActive(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// ---- queue

void MessageJumpPanel::ShowAward(const std::shared_ptr<RewardData>& rd, bool add) {
    // Queues an award, or settles it at once when no window can show it. With add the award is
    // saved to the bag; without it, just its save event is raised, if one is set.
    if (!rd) return;
    eng::Log::Info("add award");
    MessageJumpPanel* panel = instance();
    if (!panel || !panel->awardBox) {
        eng::Log::Warning("no award window: the award is stored at once");
        if (add) rd->SaveBag(false);
        else if (rd->Event_SaveBag) rd->Event_SaveBag({});
        return;
    }
    // The two lists run in parallel: isAdd holds the flag for the award at the same position. They
    // must be pushed and erased together.
    awardList.push_back(rd);
    isAdd.push_back(add);
    // If a window is already open, the award waits; FinishFront opens it after those before it.
    if (!panel->awardBox->activeSelf()) panel->OpenAward();
    AutoFindBox::CloseRewardBox();
    // During auto fight an award is shown only for the length of its close flow.
    if (AutoFightMan::isAutoFight)
        if (GameControl* root = GameControl::instance()) root->StartRoutine(CloseAwardFlow(eng::Ref<MessageJumpPanel>(panel)));
}

bool MessageJumpPanel::AwardOpen() const { return awardBox && awardBox->activeSelf(); }

eng::GameObject* MessageJumpPanel::Box(const char* path) const { return awardBox ? awardBox->FindChild(path) : nullptr; }

// Draws the front award but leaves it in the queue; FinishFront removes it once the window has
// closed.
void MessageJumpPanel::OpenAward() {
    if (awardList.empty() || !awardBox) return;
    hasUIBlack(true);
    RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::GetReward);
    SetActive(gameObject()->FindChild("Back"), true);
    for (const char* part : {"Back", "Label", "Up"}) SetActive(Box(part), true);
    awardBox->transform().SetLocalScale(eng::Vec3{0.6f, 0.6f, 0.6f});
    awardBox->SetActive(true);
    eng::Tween::ScaleTo(awardBox.Get(), eng::Vec3::One(), 0.2f).Ease(eng::EaseType::OutBack);
    // CloseAward measures its minimum display time from here; setting it also lifts the guard left
    // by the previous close.
    OpenTime = eng::Time::realtimeSinceStartup();

    const RewardData& rd = *awardList.front();
    // The item count picks the layout: none shows the large resource strip alone, up to FixedCells
    // uses the fixed cells, and more uses the scrolling grid with arrows.
    const int32_t n = rd.itemCount();
    SetActive(Box("Items"), n >= 1 && n <= FixedCells);
    SetActive(Box("ItemsMore"), n > FixedCells);
    SetActive(Box("Left"), n > FixedCells);
    SetActive(Box("Right"), n > FixedCells);
    SetActive(Box("Award"), n >= 1);
    SetActive(Box("AwardBig"), n == 0);
    if (n == 0) {
        SetRes(rd, Box("AwardBig"));
        return;
    }
    std::vector<One_Item*> cells;
    if (n > FixedCells) {
        eng::GameObject* grid = Box("ItemsMore/Grid");
        InstanceManager* pool = InstanceManager::instance();
        // The first grid child is the pattern for the pool, so an empty grid cannot be filled. The
        // loop stops at n cells, as the grid may still hold extra children from a longer award.
        if (grid && grid->ChildCount() > 0 && pool) {
            pool->ShowChild(grid->GetChild(0)->Self(), grid->Self(), n);
            for (int i = 0; i < grid->ChildCount() && static_cast<int32_t>(cells.size()) < n; ++i)
                if (auto* cell = grid->GetChild(i)->GetComponent<One_Item>()) cells.push_back(cell);
            if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
            if (auto* bar = grid->GetComponent<eng::ui::ProgressBar>()) bar->SetValue(0.0f);
        }
    } else {
        for (const eng::Ref<One_Item>& cell : items)
            if (cell) cells.push_back(cell.Get());
    }
    SetRes(rd, Box("Award"));
    // Set through the queue's pointer because rd is a const view of the same object. The strip
    // above already shows the resources, and the flag is in place before the cells are filled.
    awardList.front()->HideRes = true;
    rd.SetRewardItem(true, std::span<One_Item* const>(cells.data(), cells.size()));
    if (eng::GameObject* fixed = Box("Items"))
        if (auto* g = fixed->GetComponent<eng::ui::Grid>()) g->Reposition();
}

void MessageJumpPanel::SetRes(const RewardData& rd, eng::GameObject* strip) {
    if (!strip) return;
    // The strip is reused from award to award, so everything is hidden before the types of this
    // bundle are shown. A type without a child in the strip is skipped, such as Wood, for which
    // Strip makes none.
    for (int i = 0; i < strip->ChildCount(); ++i) strip->GetChild(i)->SetActive(false);
    for (const auto& [type, amount] : rd.resultRes) {
        eng::GameObject* child = strip->FindChild(ResName(type));
        if (!child) continue;
        child->SetActive(true);
        if (eng::GameObject* label = child->FindChild("Label"))
            if (auto* l = label->GetComponent<eng::ui::Label>()) l->SetText(ValueTool::CutNum(amount));
    }
    if (auto* g = strip->GetComponent<eng::ui::Grid>()) g->Reposition();
}

// Ignores taps until more than SHOWDELAY has passed since opening, so a quick tap cannot dismiss
// an unseen award.
void MessageJumpPanel::CloseAward() {
    MessageJumpPanel* panel = instance();
    if (!panel || !panel->AwardOpen()) return;
    if (eng::Time::realtimeSinceStartup() <= panel->OpenTime + SHOWDELAY) return;
    // An award opened at second 50 now reads 1000050, so further taps fail the test above until
    // OpenAward writes a new time.
    panel->OpenTime += ClosedGuard;
    if (GameControl* root = GameControl::instance()) root->StartRoutine(CloseAwardFlow(eng::Ref<MessageJumpPanel>(panel)));
}

// Takes a reference instead of using a member's this, because the panel can vanish during the
// wait; it is tested again afterwards.
eng::Routine MessageJumpPanel::CloseAwardFlow(eng::Ref<MessageJumpPanel> panel) {
    if (!panel) co_return;
    SetActive(panel->gameObject()->FindChild("Back"), false);
    for (const char* part : {"Back", "Label", "Up", "Award"}) SetActive(panel->Box(part), false);
    eng::GameObject* fixed = panel->Box("Items");
    // Just the fixed cells fly. Awards in the scrolling grid or with resources alone go straight
    // to FinishFront without waiting.
    if (fixed && fixed->activeSelf()) {
        eng::GameObject* bag = nullptr;
        if (GameUIMain* main = GameUIMain::instance()) bag = main->gameObject()->FindChild("RootBottomRight/Grid/beibao");
        std::vector<eng::Ref<eng::GameObject>> flying;
        for (const eng::Ref<One_Item>& cell : panel->items) {
            if (!cell || !cell->gameObject()->activeSelf()) continue;
            eng::GameObject* o = cell->gameObject();
            flying.push_back(o->Self());
            if (bag) {
                eng::Vec3 to = bag->transform().position();
                // Keeps the cell's own depth, so it moves across the screen and not towards or
                // away from the camera.
                to.z = o->transform().position().z;
                eng::Tween::MoveTo(o, to, FLYTIME).Ease(eng::EaseType::InCubic);
            }
            eng::Tween::ScaleTo(o, eng::Vec3{0.5f, 0.5f, 0.5f}, FLYTIME).Ease(eng::EaseType::InCubic);
        }
        co_await eng::WaitSeconds(FLYTIME);
        // A cell may be gone after the wait, hence the references. The tween is stopped before the
        // scale is reset so that it cannot overwrite it; positions are restored by the grid when
        // OpenAward lays it out again.
        for (const eng::Ref<eng::GameObject>& o : flying) {
            if (!o) continue;
            eng::Tween::Stop(o.Get());
            o->transform().SetLocalScale(eng::Vec3{0.8f, 0.8f, 0.8f});
        }
    }
    if (panel) panel->FinishFront();
    else if (!awardList.empty()) {
        // The window went away mid-flight: the award is still stored.
        if (isAdd.front()) awardList.front()->SaveBag(false);
        awardList.erase(awardList.begin());
        isAdd.erase(isAdd.begin());
    }
}

// Removes the front award, stores it if its flag says so, then either opens the next or ends the
// sequence.
void MessageJumpPanel::FinishFront() {
    if (awardBox) awardBox->SetActive(false);
    if (awardList.empty()) return;
    std::shared_ptr<RewardData> front = awardList.front();
    const bool add = isAdd.front();
    // Both lists are shortened before OpenAward runs, since that draws whatever is in front.
    awardList.erase(awardList.begin());
    isAdd.erase(isAdd.begin());
    if (add) front->SaveBag(false);
    if (!front->resultRes.empty())
        if (UIManager* ui = UIManager::instance()) ui->DoEvent(UIManager::MessageInfo::UpdateRes);
    // With another award waiting, the dark backdrop stays on. It is released, and the bag and
    // homeland windows are refreshed, after the last one.
    if (!awardList.empty()) {
        OpenAward();
        return;
    }
    hasUIBlack(false);
    UIManager::AutoSetBlocker();
    if (GameUIBag::IsShow()) GameUIBag::RefreshUI({});
    if (GameUIHomeland::IsShow()) GameUIHomeland::SetRes();
}

// ---- floating texts

void MessageJumpPanel::HeadInfo(const eng::Objs& objs) {
    // Expects the text and a bool, in this order; other contents are ignored.
    if (objs.size() < 2) return;
    const std::string* text = std::any_cast<std::string>(&objs[0]);
    const bool* same = std::any_cast<bool>(&objs[1]);
    if (!text || !same) return;
    RootShow(true);
    // When the flag is false, a text already in the queue is dropped. The tip on screen counts
    // too, because it stays at the front until NextHead removes it.
    if (!*same)
        for (const std::string& t : infoList)
            if (t == *text) return;
    infoList.push_back(*text);
    // The first tip starts the timer chain and later ones just join the queue. With "A" and "B"
    // sent together, A shows at once and B after SHOWDELAY; one more delay empties the queue and
    // clears isShowHead.
    if (isShowHead) return;
    isShowHead = true;
    if (headInfo) headInfo->Add(infoList.front(), eng::Color::White(), 0.0f, true);
    Invoke("NextHead", [this] { NextHead(); }, SHOWDELAY);
}

void MessageJumpPanel::NextHead() {
    // The front text has been on show since the last step, so it goes first and the following one
    // is displayed.
    if (!infoList.empty()) infoList.erase(infoList.begin());
    if (infoList.empty()) {
        isShowHead = false;
        return;
    }
    if (headInfo) headInfo->Add(infoList.front(), eng::Color::White(), 0.0f, true);
    Invoke("NextHead", [this] { NextHead(); }, SHOWDELAY);
}

// ---- fight power

void MessageJumpPanel::ShowPowerChange() {
    // Compares the player's power with the last value seen and plays the rise or fall. From 1200
    // to 1500 it plays "Up", writes 300 as the difference and counts from 1200 to 1500.
    MessageJumpPanel* panel = instance();
    PlayerData* player = NetData::playerData.get();
    if (!panel || !player) return;
    panel->RootShow(true);
    const int32_t now = player->allPower;
    const int32_t old = player->allPowerOld;
    // An old value of 0 is treated as no earlier value: the current power is stored without any
    // display.
    if (now == old || old == 0) {
        player->allPowerOld = now;
        return;
    }
    eng::GameObject* display = panel->powerChange.Get();
    if (display) {
        display->SetActive(true);
        const bool up = old < now;
        if (auto* ani = display->GetComponent<eng::Animator>()) ani->Play(up ? "Up" : "Down", 0, 0.0f);
        eng::GameObject* count = display->FindChild(up ? "UpNum" : "DownNum");
        eng::GameObject* size = display->FindChild(up ? "Up/Num" : "Down/Num");
        panel->powerValue = count ? eng::Ref<eng::ui::Label>(count->GetComponent<eng::ui::Label>()) : eng::Ref<eng::ui::Label>();
        // Widened to 64 bits before subtracting, so values far apart cannot overflow.
        if (size)
            if (auto* l = size->GetComponent<eng::ui::Label>()) l->SetText(std::to_string(std::abs(static_cast<int64_t>(old) - now)));
        // An earlier count may still be running; it is stopped so that two routines do not write
        // to the same label.
        panel->StopRoutine(panel->countRoutine);
        panel->countRoutine = panel->StartRoutine(PowerChangeValue(panel->powerValue, old, now));
    }
    // Stored even when there is no display object, so the same change is not reported again.
    player->allPowerOld = now;
    QuestControl::SetQuest(QuestionFinishType::HERO_TEAM_POWER, {});
}

// Counts in a straight line for one second: halfway from 1200 to 1500 the label shows 1350. The
// label is tested in each round because it may disappear between frames.
eng::Routine MessageJumpPanel::PowerChangeValue(eng::Ref<eng::ui::Label> label, int32_t oldPower, int32_t newPower) {
    float t = 0;
    while (true) {
        t += eng::Time::deltaTime();
        if (t >= 1.0f) break;
        const float v = static_cast<float>(oldPower) + (static_cast<float>(newPower) - static_cast<float>(oldPower)) * t;
        if (label) label->SetText("[b]" + std::to_string(static_cast<int64_t>(v)));
        co_await eng::NextFrame();
    }
    // Writes the integer itself, so the last number is exact and free of the rounding of the float
    // steps.
    if (label) label->SetText("[b]" + std::to_string(newPower));
}

// ---- window

void MessageJumpPanel::Awake() { UIBase::Awake(); }

// Subscribes to tip events, then hides the panel until a tip, an award or a power change shows it.
void MessageJumpPanel::Start() {
    if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::HeadInfo, eng::Handler(this, &MessageJumpPanel::HeadInfo));
    RootShow(false);
}

void MessageJumpPanel::ButtonOpen() { RootShow(true); }

void MessageJumpPanel::ButtonClose() {
    RootShow(false);
    if (powerChange) powerChange->SetActive(false);
}

// Shrinks the scrolling grid back to its first cell, which must stay because OpenAward uses it as
// the pattern. It runs backwards since immediate destruction shortens the child list.
void MessageJumpPanel::ClearData() {
    eng::GameObject* grid = Box("ItemsMore/Grid");
    if (!grid) return;
    for (int i = grid->ChildCount() - 1; i >= 1; --i) eng::Object::DestroyImmediate(grid->GetChild(i));
}

// ---- layout

namespace {

// Creates one hidden entry for each listed type, named by ResName so that SetRes can find it. A
// type has to be added here before an award can show it.
void Strip(eng::ui::Node parent, const char* name, float y) {
    eng::ui::Node strip = parent.Child(name);
    strip.Pos(0, y).Grid(180, 40);
    for (ResType t : {ResType::Gold, ResType::Money, ResType::Physical, ResType::Energy, ResType::Prestige, ResType::TeamExp,
                      ResType::HeroExp, ResType::Soul, ResType::Compose, ResType::Active, ResType::Star, ResType::StrengStone,
                      ResType::FarFightGold, ResType::VIPExp, ResType::Crystal, ResType::RunesChip, ResType::PetSoul}) {
        eng::ui::Node child = strip.Child(ResName(t));
        child.Sprite(std::string("res_") + ResName(t)).Size(36, 36).Active(false);
        child.Child("Label").Pos(60, 0).Label("", 20).Outline();
    }
}

} // namespace

// Creates the panel inactive, fills its references and switches it on last. The child names used
// here are the paths that Box and FindChild look up, so renaming one breaks its lookup.
void MessageJumpPanel::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Active(false);
    // Above the game's windows and below the box host.
    r.Panel(80).Widget(1280, 720);
    auto* panel = r.Add<MessageJumpPanel>();
    // The backdrop takes the tap that closes the award.
    r.Child("Back").Sprite("mask_black").Size(1280, 720).Alpha(0.6f).Button(eng::ui::Callback([] { CloseAward(); })).Active(false);
    eng::ui::Node head = r.Child("HeadInfo");
    head.Pos(0, 120);
    panel->headInfo = eng::Ref<eng::ui::FloatingText>(head.Add<eng::ui::FloatingText>());
    // A tip floats over whatever window is open: it rises on a plate of its own, which covers the
    // window's text under it.
    panel->headInfo->backPicture = "tips_back";
    eng::ui::Node power = r.Child("PowerChange");
    power.Pos(0, -200).Active(false);
    power.Add<eng::Animator>();
    power.Child("UpNum").Label("", 28).Outline();
    power.Child("DownNum").Pos(0, -40).Label("", 28).Outline();
    power.Child("Up").Pos(140, 0).Child("Num").Label("", 22).Outline();
    power.Child("Down").Pos(140, -40).Child("Num").Label("", 22).Outline();
    panel->powerChange = power.ref();
    eng::ui::Node box = r.Child("AwardBox");
    box.Active(false);
    box.Child("Back").Sprite("box_back").Size(720, 420);
    box.Child("Label").Pos(0, 170).Label("", 26).Outline();
    box.Child("Up").Pos(0, 210).Sprite("award_title").Size(300, 60);
    eng::ui::Node fixed = box.Child("Items");
    fixed.Pos(0, 30).Grid(120, 120);
    // These cells fill items, the set that OpenAward draws into and CloseAwardFlow sends flying.
    for (int i = 0; i < FixedCells; ++i) {
        eng::ui::Node cell = fixed.Child(std::to_string(i));
        panel->items[static_cast<size_t>(i)] = eng::Ref<One_Item>(cell.Add<One_Item>());
        cell.Active(false);
    }
    eng::ui::Node more = box.Child("ItemsMore");
    more.Pos(0, 30).Widget(600, 130).Active(false);
    eng::ui::Node grid = more.Child("Grid");
    grid.Grid(120, 120).Progress(0.0f);
    if (!eng::Templates::Has(CellTemplate))
        eng::Templates::Register(CellTemplate, [](eng::GameObject& cell) { cell.AddComponent<One_Item>(); });
    // Places the single pattern cell that OpenAward requires and ClearData preserves.
    eng::Templates::Instantiate(CellTemplate, grid.ref());
    box.Child("Left").Pos(-330, 30).Sprite("arrow_left").Size(40, 60).Active(false);
    box.Child("Right").Pos(330, 30).Sprite("arrow_right").Size(40, 60).Active(false);
    // Two strips with the same entries: "Award" sits below the items, "AwardBig" in the middle for
    // awards of resources alone.
    Strip(box, "Award", -110);
    Strip(box, "AwardBig", 0);
    panel->awardBox = box.ref();
    r.Active(true);
}

void MessageJumpPanel::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &MessageJumpPanel::Build);
}

} // namespace Devozaz
