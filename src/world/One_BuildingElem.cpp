/*
 * Draws one homeland building point from its record and turns taps on it into map actions or
 * server requests. Init binds the element to a point id, and Refresh then looks the record up by
 * that id on every redraw, passing it to SetOutPut to decide about the output bubble. Server
 * replies do not change the element directly: they lead to a map refresh. The routines hold a Ref
 * to the element and test it again after each wait, because it may be gone by then. The placing
 * cell at the end only shows a picture and hands its key to the map.
 */
#include "src/world/One_BuildingElem.h"

#include <algorithm>
#include <string>

#include "engine/time/Routine.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/world/GameUIHomeland.h"
#include "src/world/HomelandTables.h"

namespace Devozaz {
namespace {

BuildDataManager& Data() { return *UserDataManager::Instance().mBuildDataManager; }

// Accepts null, so callers need not check for parts that are not bound.
void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Show(const eng::Ref<eng::GameObject>& o, bool on) { Show(o.Get(), on); }

// Gives an empty text when there is no TimeManager yet, and does not create one.
std::string TimeLeft(int32_t end) {
    TimeManager* t = TimeManager::existing();
    return t ? t->GetTimeHHMMSS(end) : std::string();
}

} // namespace

void One_BuildingElem::Start() { HideEffect(); }

// The bubble has no field of its own: it is the parent of the drop icon, as nested in Build.
// Moving the icon to another parent would make this show and hide the wrong object.
eng::GameObject* One_BuildingElem::Bubble() const { return dropSprite ? dropSprite->gameObject()->parent() : nullptr; }

// An index outside the list leaves the element as it was. The index is used only for this lookup;
// the point id is what later redraws rely on. The hero is cleared so that an element bound to a
// new point does not keep the previous head.
void One_BuildingElem::Init(int32_t index) {
    const auto& list = Data().mBuildPointList;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    const BuildPoint& bp = list[static_cast<size_t>(index)];
    hd.reset();
    if (headSprite) Show(headSprite->gameObject()->parent(), false);
    pointId = bp.pointId;
    buildId = bp.buildId;
    Refresh();
}

// Works on a copy of the record. If the point is no longer known, the last drawing stays.
void One_BuildingElem::Refresh() {
    std::optional<BuildPoint> found = Data().FindPoint(pointId);
    if (!found) return;
    const BuildPoint& bp = *found;
    if (bp.makeCd != 0) {
        Show(time, true);
        // Stops the output timer and the finishing effect as well as an old countdown, so at most
        // one countdown runs per element. SetOutPut further down starts the output timer again if
        // it is needed.
        StopAllRoutines();
        if (timeLabel) timeLabel->SetText(TimeLeft(bp.makeCd));
        StartRoutine(TimeCountDown(eng::Ref<One_BuildingElem>(this)), "TimeCountDown");
    } else {
        Show(time, false);
        StopRoutine("TimeCountDown");
    }
    // Cleared first, so an empty point, or a building whose "tab" is "0", ends up without a name.
    if (buildNameLabel) buildNameLabel->SetText("");
    if (bp.buildId != 0) {
        if (buildSprite) buildSprite->gameObject()->SetActive(true);
        // From here on buildId is the key used for the homeland tables, not the record's own id.
        // SetOutPut reads it, so this line has to come before that call.
        buildId = homeland::ElementRow(bp.buildId);
        // Levels count from 1 and the table steps from 0: level 1 reads step 0, the picture the
        // placing cell also shows.
        if (buildSprite) buildSprite->SetSpriteName(homeland::ExpImage(buildId, bp.lv - 1));
        SetOutPut(bp);
        if (homeland::BuildText(buildId, "tab") != "0" && buildNameLabel)
            buildNameLabel->SetText(DevozazTools::GetLanguage(-41622, {homeland::BuildName(buildId), std::to_string(bp.lv)}));
    } else {
        if (buildSprite) buildSprite->gameObject()->SetActive(false);
        Show(Bubble(), false);
    }
    GameUIHomeland* map = GameUIHomeland::instance();
    // Has to stay last, as it overrides a bubble that SetOutPut has just shown.
    if (map && map->isEquitState) Show(Bubble(), false);
}

// Chooses between a ready bubble and a timer for the rest of the cycle. A point under construction
// gets neither.
void One_BuildingElem::SetOutPut(const BuildPoint& bp) {
    if (bp.status == BuildPointEnum::statusBuildIng) {
        Show(Bubble(), false);
        return;
    }
    const int32_t kind = homeland::ExpInt(buildId, "type_mine", bp.lv - 1);
    int32_t cycle = 0;
    // The factor 60 brings the table value to the seconds of the server clock, so an obtainTime of
    // 10 is a cycle of 600. Kind 0 keeps a cycle of 0.
    if (kind != 0) cycle = homeland::ExpInt(buildId, "obtainTime", bp.lv - 1) * 60;
    const int32_t now = TimeManager::GetEpochSyn();
    GameUIHomeland* map = GameUIHomeland::instance();
    // Strictly greater: with gainCd 1000 and a cycle of 600, the output is ready at 1601 but not
    // yet at 1600. At 1600 the timer below gets 0 seconds, which TimeRefresh raises to 1.
    if (now - bp.gainCd > cycle) {
        static constexpr const char* Sprites[] = {"", "mutou", "shitou", "baoxiang5"};
        // The range check also guards the index into Sprites, whose entry 0 is only a filler.
        if (kind >= 1 && kind <= 3) {
            Show(Bubble(), true);
            if (dropSprite) dropSprite->SetSpriteName(Sprites[kind]);
            // The flag belongs to the map and is shared by its elements. One ready point is enough
            // to set it, and nothing in this element clears it.
            if (map) map->showAutoBtn = true;
        } else {
            Show(Bubble(), false);
        }
        if (map) Show(map->autoGetBtn, map->showAutoBtn);
        return;
    }
    Show(Bubble(), false);
    StopRoutine("TimeRefresh");
    // Waits for what is left of the cycle: with gainCd 1000, a cycle of 600 and now at 1400, that
    // is 200 seconds. The old timer is stopped first so that timers do not pile up over repeated
    // refreshes.
    StartRoutine(TimeRefresh(eng::Ref<One_BuildingElem>(this), cycle + bp.gainCd - now), "TimeRefresh");
}

// Init hides the head frame and drops the hero, so a hero has to be set after Init.
void One_BuildingElem::SetHeroData(const std::shared_ptr<HeroData>& tHd) {
    hd = tHd;
    if (!headSprite || !hd) return;
    headSprite->SetSpriteName(hd->icon);
    Show(headSprite->gameObject()->parent(), true);
}

void One_BuildingElem::HideEffect() {
    Show(effect01, false);
    Show(effect02, false);
    Show(effect03, false);
}

void One_BuildingElem::ShowEffect03() { StartRoutine(ShowEffect3(eng::Ref<One_BuildingElem>(this)), "ShowEffect3"); }

// Also ends the countdown and the output timer. They start again only through a later Refresh.
void One_BuildingElem::ClosePanel() {
    HideEffect();
    StopAllRoutines();
}

void One_BuildingElem::OnClickBuild() {
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->OnClickBuild(gameObject(), pointId);
}

void One_BuildingElem::OnCollectOutput() {
    SendPackage p(BuildDataManager::CM_BUILD_GET_REWARD);
    p.addInt(pointId);
    // The map's own 21003 listener shows the reward first; this one only redraws.
    p.Send(21003, eng::Handler(this, &One_BuildingElem::OnGetReward), false);
}

// The reply's content is not read here. The whole map is refreshed, not just this element.
void One_BuildingElem::OnGetReward(const eng::Objs&) {
    NetWorkManager::ReplyTo(21003, eng::Handler(this, &One_BuildingElem::OnGetReward));
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->Refresh();
}

// The record is copied once, so status and end time stay fixed for the whole run. A changed record
// takes effect through Refresh, which restarts the countdown. If the end has already passed, the
// loop is skipped, no finishing effect plays and only the request at the bottom remains.
eng::Routine One_BuildingElem::TimeCountDown(eng::Ref<One_BuildingElem> self) {
    if (!self) co_return;
    const int32_t id = self->pointId;
    std::optional<BuildPoint> bp = Data().FindPoint(id);
    if (!bp) co_return;
    bool working = false;
    while (TimeManager::GetEpochSyn() < bp->makeCd) {
        if (bp->status == BuildPointEnum::statusBuildIng || bp->status == BuildPointEnum::statusLvUp) {
            // Remembers that this was building or levelling up, since a removal ends without the
            // finishing effect.
            working = true;
            if (self->effect02 && !self->effect02->activeSelf()) self->effect02->SetActive(true);
        } else if (bp->status == BuildPointEnum::statusRemove) {
            if (self->effect01 && !self->effect01->activeSelf()) self->effect01->SetActive(true);
        }
        co_await eng::WaitSeconds(1.0f);
        if (!self) co_return;
        if (self->timeLabel) self->timeLabel->SetText(TimeLeft(bp->makeCd));
    }
    // HideEffect also switches off effect03, so it must run before ShowEffect03.
    self->HideEffect();
    if (working) self->ShowEffect03();
    // Once per point and end: the server answers with the new list, and a list bringing the same
    // past end back would otherwise ask again after every round trip.
    if (self->askedMakeCd == bp->makeCd) co_return;
    // Noted before sending. If 5000 was asked about, a list with 5000 again stops above, while a
    // new end of 5600 asks once more when it passes.
    self->askedMakeCd = bp->makeCd;
    SendPackage(BuildDataManager::CM_BUILD_MAP_REFRESH).Send();
}

eng::Routine One_BuildingElem::TimeRefresh(eng::Ref<One_BuildingElem> self, int32_t seconds) {
    // The server clock counts whole seconds: a cycle ending now is looked at again a second later,
    // not at once in a loop.
    co_await eng::WaitSeconds(static_cast<float>(std::max(seconds, 1)));
    // Runs once per start. Refresh leads back to SetOutPut, which shows the bubble or starts
    // another wait.
    if (self) self->Refresh();
}

eng::Routine One_BuildingElem::ShowEffect3(eng::Ref<One_BuildingElem> self) {
    if (!self) co_return;
    Show(self->effect03, true);
    co_await eng::WaitSeconds(2.0f);
    if (self) Show(self->effect03, false);
}

// The component comes first because the callbacks need its pointer. The parts that depend on state
// start inactive and wait for Refresh, SetHeroData or the effect methods.
void One_BuildingElem::Build(eng::GameObject& root) {
    using Node = eng::ui::Node;
    Node r(&root);
    r.Widget(160, 160);
    auto* e = r.Add<One_BuildingElem>();
    // The click area stays when the picture hides (an empty point is tapped to build on it).
    Node clickNode = r.Child("Click");
    clickNode.Widget(150, 150).Button(eng::ui::Callback(e, &One_BuildingElem::OnClickBuild));
    e->click = clickNode.ref();
    Node picture = clickNode.Child("Sprite");
    picture.Sprite("").Size(150, 150);
    e->buildSprite = eng::Ref<eng::ui::Sprite>(picture.Get<eng::ui::Sprite>());
    Node name = r.Child("Name");
    name.Pos(0, 95).Label("", 20).Outline();
    e->buildNameLabel = eng::Ref<eng::ui::Label>(name.Get<eng::ui::Label>());
    Node t = r.Child("Time");
    t.Pos(0, -90).Sprite("bar_back").Size(140, 30).Active(false);
    e->time = t.ref();
    Node tl = t.Child("Label");
    tl.Label("", 18).Outline();
    e->timeLabel = eng::Ref<eng::ui::Label>(tl.Get<eng::ui::Label>());
    Node bubble = r.Child("Drop");
    bubble.Pos(50, 70).Sprite("bubble").Size(70, 70).Button(eng::ui::Callback(e, &One_BuildingElem::OnCollectOutput)).Active(false);
    // The icon must remain a direct child of the bubble, because Bubble() takes its parent. The
    // head icon below follows the same rule for its frame.
    Node drop = bubble.Child("Sprite");
    drop.Sprite("").Size(50, 50);
    e->dropSprite = eng::Ref<eng::ui::Sprite>(drop.Get<eng::ui::Sprite>());
    Node head = r.Child("Head");
    head.Pos(-55, 60).Sprite("head_back").Size(60, 60).Active(false);
    Node headIcon = head.Child("Icon");
    headIcon.Sprite("").Size(54, 54);
    e->headSprite = eng::Ref<eng::ui::Sprite>(headIcon.Get<eng::ui::Sprite>());
    e->effect01 = r.Child("Effect01").Sprite("fx_remove").Size(150, 150).Active(false).ref();
    e->effect02 = r.Child("Effect02").Sprite("fx_work").Size(150, 150).Active(false).ref();
    e->effect03 = r.Child("Effect03").Sprite("fx_done").Size(150, 150).Active(false).ref();
    // No method of this element switches the arrow, so whoever shows it through the public field
    // must also hide it.
    e->jiantou = r.Child("Jiantou").Pos(0, 110).Sprite("arrow_down").Size(40, 40).Active(false).ref();
}

// ---- the placing cell

void One_BuildStoreElem::Init(int32_t key) {
    // Step 0 is the first level's picture. The key is used as given, without the ElementRow lookup
    // that the map element needs.
    if (sprite) sprite->SetSpriteName(homeland::ExpImage(key, 0));
    buildId = key;
}

void One_BuildStoreElem::OnClick() {
    if (GameUIHomeland* map = GameUIHomeland::instance()) map->PutBuilding(buildId);
}

} // namespace Devozaz
