// The big-skill row of the battle HUD: an icon per hero of ours at full power, pressed by a tap
// or by the auto battle, and the focus mode in which the player taps the fighter a big skill aims
// at.
#include "src/battle_view/GameUIBattle.h"

#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle/SkillTarget.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/campaign/GuideManager.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <algorithm>
#include <charconv>

namespace Devozaz {
namespace {

using Node = GameUIBattle::Node;
using Fighter = GameUIBattle::Fighter;

// Goes from the raw pointer an event carries to shared ownership. The object must still be alive,
// as weak_from_this reads it; the result is null if no shared_ptr owns it.
Fighter Shared(FighterData* fd) { return fd ? fd->weak_from_this().lock() : nullptr; }

// A fighter still standing in the battle (on its side's list).
bool InBattle(const FighterData* fd) {
    const std::shared_ptr<BattleData>& bd = BattleManager::battleData;
    if (!bd || !fd)
        return false;
    const auto& side = fd->we ? bd->hero : bd->enemy;
    return std::any_of(side.begin(), side.end(), [fd](const Fighter& f) { return f.get() == fd; });
}

// Without a battle manager the answer is no, so presses are refused and the "Out" mark stays
// hidden.
bool CanAct(FighterData* fd) {
    BattleManager* bm = BattleManager::instance();
    return bm && !bm->ControlMe(FlowType::Big, fd);
}

// Walks the whole subtree, because a model is made of nested objects and each one carries its own
// layer.
void SetLayerDeep(eng::GameObject* o, int32_t layer) {
    if (!o)
        return;
    o->SetLayer(layer);
    for (int i = 0; i < o->transform().childCount(); ++i)
        SetLayerDeep(o->transform().GetChild(i)->gameObject(), layer);
}

// The loaded model if there is one, otherwise the frame. Both may be empty, so the result can be
// null.
eng::GameObject* Model(const FighterData& fd) { return fd.mod ? fd.mod.Get() : fd.frame.Get(); }

void SetOverlay(bool on) {
    if (eng::Camera* c = CameraManager::MainCamera())
        c->gameObject()->SendMessage("SetOverlay", on);
}

void SetSkillCamera(bool on) {
    if (BattleManager* bm = BattleManager::instance())
        if (eng::Camera* c = bm->skillCamera.Get())
            c->SetEnabled(on);
}

// The skill record the caster owns at that address.
std::shared_ptr<SkillData> OwnSkill(const FighterData& fd, const SkillData* sd) {
    // Compares addresses only and never reads through sd, so a pointer to a record that is no
    // longer held here ends in null instead of a bad read. FocusOpen needs the owning pointer
    // because the skill has to last until the player taps.
    if (!sd)
        return nullptr;
    // The running skill is matched first, without looking at whether it is in the caster's own
    // lists.
    if (BattleManager* bm = BattleManager::instance(); bm && bm->nowSkill.get() == sd)
        return bm->nowSkill;
    for (const std::shared_ptr<SkillData>& s : {fd.bigSkillData, fd.attackData, fd.assistSkillData, fd.nextSkillData})
        if (s.get() == sd)
            return s;
    for (const std::shared_ptr<SkillData>& s : fd.skillData)
        if (s.get() == sd)
            return s;
    return nullptr;
}

} // namespace

// Searches the row as it stands now. An empty node means the fighter has no icon, and SureBig
// relies on that to refuse a press.
Node GameUIBattle::IconOf(const FighterData* fd) const {
    for (const auto& [f, icon] : bigSkillIcon)
        if (f.get() == fd)
            return icon;
    return {};
}

// ---- icons shown and removed

void GameUIBattle::CallBack_POWERCHANGE(const eng::Objs& objs) {
    // The cast matches only an exact FighterData*; an empty list or another type gives null and
    // the event is dropped.
    const auto* p = objs.empty() ? nullptr : std::any_cast<FighterData*>(&objs[0]);
    Fighter f = p ? Shared(*p) : nullptr;
    if (!f || !f->we)
        return;
    const bool hasIcon = static_cast<bool>(IconOf(f.get()));
    // Full power adds an icon only if there is none yet, so repeated events at full power do not
    // add a second one.
    if (f->power >= BattleData::BattleMaxPower) {
        if (!hasIcon && f->type == FighterType::Hero)
            StartRoutine(AddHeroBig(f));
    } else if (hasIcon) {
        // Power fell while the icon was up, so it is taken away with no fade or wait.
        StartRoutine(DeleteHeroBig(f, true));
    } else {
        // A fighter below full power without an icon has nothing to change in the row, but the
        // auto battle uses the moment to try all our heroes again.
        CheckAuto(nullptr);
    }
}

void GameUIBattle::InitSkill() {
    // The list is emptied first, because AddHeroBig places each icon by the number already in it.
    bigSkillIcon.clear();
    for (const Node& icon : skillIcon)
        if (icon)
            icon->SetActive(false);
    // Sets the width directly, not through the half-second tween, so the backing of an earlier row
    // is gone at once.
    BackWidthChange(0);
    if (skillInfo)
        skillInfo->SetActive(false);
    if (!BattleManager::battleData)
        return;
    for (const Fighter& fd : BattleManager::battleData->hero)
        if (fd && fd->power >= BattleData::BattleMaxPower && !IconOf(fd.get()) && fd->we &&
            fd->type == FighterType::Hero)
            StartRoutine(AddHeroBig(fd));
}

// Takes the fighter by value: the coroutine goes on after a wait, when a reference to the caller's
// pointer could be dead. DeleteHeroBig does so for the same reason.
eng::Routine GameUIBattle::AddHeroBig(Fighter fd) {
    // The icon node belongs to the hero's site and is used again. A fade still running for this
    // hero would switch the node off at its end, so it is stopped before the node is shown anew.
    if (auto it = nowDelete.find(fd.get()); it != nowDelete.end()) {
        StopRoutine(it->second);
        nowDelete.erase(it);
    }
    // Sites 1 to 6 map to skillIcon 0 to 5. A hero on another site, or one whose node is missing,
    // gets no icon.
    if (fd->site < 1 || fd->site > 6 || !skillIcon[static_cast<size_t>(fd->site - 1)])
        co_return;
    Node icon = skillIcon[static_cast<size_t>(fd->site - 1)];
    if (auto* c = icon->GetComponent<eng::Collider>())
        c->SetEnabled(true);
    if (auto* b = icon->GetComponent<eng::ui::Button>())
        b->normalSprite = fd->icon;
    if (auto* s = icon->GetComponent<eng::ui::Sprite>()) {
        s->SetSpriteName(fd->icon);
        s->SetAlpha(1);
    }
    // White stands in when the hero has no big skill record. The same colour goes to "Out" in full
    // and to "ps" at a tenth of the alpha.
    const eng::Vec3 c = fd->bigSkillData ? fd->bigSkillData->effectColor : eng::Vec3{1, 1, 1};
    if (eng::GameObject* out = icon->FindChild("Out")) {
        out->SetActive(CanAct(fd.get()));
        if (auto* s = out->GetComponent<eng::ui::Sprite>())
            s->SetColor({c.x, c.y, c.z, 1});
        if (eng::GameObject* ps = out->FindChild("ps"))
            if (auto* s = ps->GetComponent<eng::ui::Sprite>())
                s->SetColor({c.x, c.y, c.z, 0.1f});
    }
    if (eng::GameObject* click = icon->FindChild("click"))
        click->SetActive(false);
    // DeleteHeroBig leaves this tween enabled; left on, it could go on driving the alpha that was
    // just set back to 1.
    if (auto* fade = icon->GetComponent<eng::ui::TweenAlpha>())
        fade->SetEnabled(false);
    // The size is read before this icon is added, so it equals the icon's own index: with two
    // icons in the row the new one lands at -2 * IconStep. SkillIconMove uses the same formula.
    icon->transform().SetLocalPosition({-IconStep * static_cast<float>(bigSkillIcon.size()), 0, 0});
    icon->transform().SetLocalScale({0, 0, 0});
    // ButtonBigSkill reads the fighter's id back from this name, so it must stay a plain number.
    icon->SetName(std::to_string(fd->fid));
    icon->SetActive(true);
    // Has to come before SkillBackScale and CheckHand, which both work from the number of entries.
    bigSkillIcon.emplace_back(fd, icon);
    SkillIconScale(icon);
    SkillBackScale();
    CheckHand();
    // The auto battle presses only after the half-second pop has ended. Power and the right to act
    // are tested again then, since either may have changed.
    co_await eng::WaitSeconds(1);
    CheckAuto(fd);
}

// With dead set the icon goes at once; otherwise it plays the press effect and fades for half a
// second. Either way the remaining icons then close the gap.
eng::Routine GameUIBattle::DeleteHeroBig(Fighter fd, bool dead) {
    auto it = std::find_if(bigSkillIcon.begin(), bigSkillIcon.end(), [&](const auto& e) { return e.first == fd; });
    if (it == bigSkillIcon.end()) {
        nowDelete.erase(fd.get());
        co_return;
    }
    Node icon = it->second;
    // Removed before the wait, so during the fade IconOf finds nothing and SureBig refuses a
    // second press of the same hero.
    bigSkillIcon.erase(it);
    auto* fade = icon ? icon->GetComponent<eng::ui::TweenAlpha>() : nullptr;
    if (fade)
        fade->SetEnabled(true);
    if (!dead) {
        if (fade) {
            fade->from = 1;
            fade->to = 0;
            fade->duration = 0.5f;
            fade->ResetToBeginning();
            fade->PlayForward();
        }
        if (eng::GameObject* click = icon ? icon->FindChild("click") : nullptr) {
            // Switched off and on again so that the effect starts from its beginning even if it
            // was still active.
            click->SetActive(false);
            click->SetActive(true);
        }
        co_await eng::WaitSeconds(0.5f);
        // The rest runs without another wait, so from here there is no fade left for AddHeroBig to
        // stop.
        nowDelete.erase(fd.get());
    }
    if (icon)
        icon->SetActive(false);
    // Each icon slides to its new index. If the first of three is removed, the others go from -1
    // and -2 steps to 0 and -1.
    for (size_t i = 0; i < bigSkillIcon.size(); ++i)
        SkillIconMove(bigSkillIcon[i].second, static_cast<int32_t>(i));
    SkillBackScale();
    CheckHand();
}

// ---- presses

void GameUIBattle::ButtonBigSkill() {
    // The touch may land on a child of an icon, so the loop climbs until the parent is skillBar.
    // Outside the bar it ends at the topmost object, whose name is then tested like an icon's.
    eng::GameObject* hit = eng::ui::EventSystem::lastTouchedObject();
    while (hit && hit->transform().parent() && hit->transform().parent()->gameObject() != skillBar.Get())
        hit = hit->transform().parent()->gameObject();
    if (!hit || !BattleManager::battleData)
        return;
    int32_t fid = 0;
    const std::string& name = hit->name();
    // A name that does not begin with a number gives an error here and the press is dropped.
    if (std::from_chars(name.data(), name.data() + name.size(), fid).ec != std::errc())
        return;
    const Fighter* fd = BattleManager::battleData->allFighters.Find(fid);
    // An icon of a fighter who has left the battle presses nothing.
    if (fd && *fd && InBattle(fd->get()))
        ClickBig(*fd);
}

// Taps and the auto battle both come through here, so the conditions for a press are kept in one
// place.
void GameUIBattle::ClickBig(const Fighter& fd) {
    if (!fd || !BattleManager::battleData)
        return;
    // In a Show battle a press works only while the guide runs, and then without a test of power
    // or of the right to act.
    if (BattleManager::battleData->battleType == BattleType::Show) {
        if (GuideManager::isGuide)
            SureBig({fd.get()});
        return;
    }
    if (fd->power >= BattleData::BattleMaxPower && CanAct(fd.get()) && !BattleManager::isOnline())
        SureBig({fd.get()});
}

// The first object may be a raw or a shared fighter pointer; anything else leaves fd null and
// nothing happens.
void GameUIBattle::SureBig(const eng::Objs& ob) {
    Fighter fd;
    if (!ob.empty()) {
        if (const auto* p = std::any_cast<FighterData*>(&ob[0]))
            fd = Shared(*p);
        else if (const auto* s = std::any_cast<Fighter>(&ob[0]))
            fd = *s;
    }
    // A battle without a scene (the headless program) has no models to ask for.
    const bool modelShown = !BattleManager::battleSite || (fd && fd->mod);
    // Tested before the sound, the fade and AddBig, so a refused press leaves no trace. The icon
    // test also limits each icon to one press.
    if (!fd || !InBattle(fd.get()) || !modelShown || !IconOf(fd.get()))
        return;
    if (AudioManager* audio = AudioManager::existing())
        audio->PlayAudio(UIAudioType::Click);
    // The routine is kept by fighter so that AddHeroBig can stop it if the hero is at full power
    // again before the fade ends.
    nowDelete[fd.get()] = StartRoutine(DeleteHeroBig(fd, false));
    if (BattleManager* bm = BattleManager::instance())
        bm->AddBig(fd);
}

// A given fighter is tried alone; null tries the whole hero list. Those not ready are sorted out
// by ClickBig.
void GameUIBattle::CheckAuto(const Fighter& fd) {
    if (!BattleManager::battleAuto)
        return;
    if (fd) {
        ClickBig(fd);
        return;
    }
    if (!BattleManager::battleData)
        return;
    const std::vector<Fighter> heroes = BattleManager::battleData->hero; // a press may change the list
    for (const Fighter& f : heroes)
        ClickBig(f);
}

void GameUIBattle::FlowEnd(const eng::Objs&) {
    GameUIPopInfo::allHurt = 0;
    // Who may act can differ once a flow has ended, so every icon's "Out" mark is worked out
    // again. The loop walks a copy of the row.
    for (const auto& [fd, icon] : std::vector(bigSkillIcon))
        if (eng::GameObject* out = icon ? icon->FindChild("Out") : nullptr)
            out->SetActive(CanAct(fd.get()));
}

// ---- the row's layout

void GameUIBattle::CheckHand() {
    // The hand is for players up to level 4 in a Normal battle. In other cases it is left as it
    // was, not hidden.
    PlayerData* p = NetData::playerData.get();
    if (!skillHand || !p || p->level > 4 || !BattleManager::battleData ||
        BattleManager::battleData->battleType != BattleType::Normal)
        return;
    if (bigSkillIcon.empty()) {
        skillHand->SetActive(false);
        return;
    }
    skillHand->SetActive(true);
    // One step beyond the last icon: two icons stand at 0 and -1 step, so the hand goes to -2.
    skillHand->transform().SetLocalPosition({-IconStep * static_cast<float>(bigSkillIcon.size()), 0, 0});
}

void GameUIBattle::SkillBackScale() {
    if (!skillBack)
        return;
    const float from = static_cast<float>(skillBack->width());
    // Two icons give 185 * 2 + 300 = 670; an empty row shrinks to 0.
    const float to = bigSkillIcon.empty() ? 0.0f : 185.0f * static_cast<float>(bigSkillIcon.size()) + 300.0f;
    eng::GameObject* back = skillBack->gameObject();
    // An earlier tween would write its own widths against the new one. As the new one starts from
    // the present width, the backing does not jump.
    eng::Tween::Stop(back);
    // The tween may outlast the HUD, so it holds a Ref that reads as null once the HUD is gone,
    // not a bare this.
    eng::Ref<GameUIBattle> self(this);
    eng::Tween::ValueTo(back, from, to, 0.5f, [self](float w) {
        if (GameUIBattle* hud = self.Get())
            hud->BackWidthChange(w);
    }).Ease(eng::EaseType::OutCirc);
}

void GameUIBattle::BackWidthChange(float width) {
    if (!skillBack)
        return;
    skillBack->SetWidth(static_cast<int>(width));
    // A widget keeps a least width; an empty row shows no backing at all.
    skillBack->SetAlpha(width >= 2 ? 1.0f : 0.0f);
}

void GameUIBattle::SkillIconMove(const Node& icon, int32_t index) {
    if (icon)
        eng::Tween::MoveTo(icon.Get(), {-IconStep * static_cast<float>(index), 0, 0}, 0.5f)
            .Local()
            .Ease(eng::EaseType::OutCirc);
}

// Grows the icon from the zero scale set by AddHeroBig to full size.
void GameUIBattle::SkillIconScale(const Node& icon) {
    if (icon)
        eng::Tween::ScaleTo(icon.Get(), eng::Vec3::One(), 0.5f).Ease(eng::EaseType::InOutBack);
}

// ---- focus mode

void GameUIBattle::FocusOpen(const eng::Objs& ob) {
    // Expects the caster and then the skill, both as raw pointers. If either is missing or cannot
    // be matched to an owner, nothing changes. Otherwise the caster's skillTarget is filled here
    // at once, or later by EndFocus after a tap.
    const auto* caster = !ob.empty() ? std::any_cast<FighterData*>(&ob[0]) : nullptr;
    const auto* skill = ob.size() > 1 ? std::any_cast<SkillData*>(&ob[1]) : nullptr;
    Fighter fd = caster ? Shared(*caster) : nullptr;
    std::shared_ptr<SkillData> sd = fd && skill ? OwnSkill(*fd, *skill) : nullptr;
    if (!fd || !sd || !BattleManager::battleData)
        return;
    trigger = fd;
    tSkillData = sd;
    focusFight.clear();
    const BattleData& bd = *BattleManager::battleData;
    std::vector<Fighter> candidates;
    // "All" passes both tests and collects both sides. Any other target type leaves the list
    // empty, which counts below as nobody to tap.
    if (sd->targetType == SkillTargetType::Enemy || sd->targetType == SkillTargetType::All)
        candidates.insert(candidates.end(), bd.enemy.begin(), bd.enemy.end());
    if (sd->targetType == SkillTargetType::Team || sd->targetType == SkillTargetType::All)
        candidates.insert(candidates.end(), bd.hero.begin(), bd.hero.end());
    // Nobody to tap would hold the battle for ever: the skill picks its own targets.
    if (std::none_of(candidates.begin(), candidates.end(), [](const Fighter& f) { return f && f->hp > 0; })) {
        fd->skillTarget = SkillTarget(fd, sd, nullptr).GetTargetList();
        // Focus mode was not entered, so the caster and skill stored above are let go again.
        trigger.reset();
        tSkillData.reset();
        return;
    }
    SetSkillCamera(true);
    // The caster is moved to the focus layer too, though it may not be among the candidates;
    // EndFocus therefore resets it separately.
    SetLayerDeep(Model(*fd), GameData::LAYER_FOCUS);
    for (const Fighter& f : candidates) {
        if (!f)
            continue;
        SetLayerDeep(Model(*f), GameData::LAYER_FOCUS);
        focusFight.push_back(f);
    }
    // Needs focusFight filled. It also comes after the layer changes, so the "Clicker" keeps its
    // own layer even where the marker hangs under the model.
    ShowFocus(true);
    if (skillInfo) {
        skillInfo->SetActive(true);
        if (eng::GameObject* about = skillInfo->FindChild("about"))
            if (auto* l = about->GetComponent<eng::ui::Label>())
                l->SetText(DevozazTools::ChangeSkillAbout(sd->id, sd->level, fd->name));
        if (eng::GameObject* icon = skillInfo->FindChild("icon"))
            if (auto* s = icon->GetComponent<eng::ui::Sprite>())
                s->SetSpriteName(sd->icon);
    }
    // With the bar hidden no other big skill can be tapped while this one waits for its target.
    if (skillBar)
        skillBar->SetActive(false);
    // From now on Update passes the pointer to GetFocus.
    isFocusMode = true;
    SetOverlay(true);
}

void GameUIBattle::ShowFocus(bool b) {
    eng::Camera* cam = CameraManager::MainCamera();
    const float yaw = cam ? cam->gameObject()->transform().eulerAngles().y : 0;
    for (const Fighter& f : focusFight) {
        eng::GameObject* marker = f ? f->focusEffect.Get() : nullptr;
        if (!marker)
            continue;
        marker->SetActive(b);
        if (!b)
            continue;
        // lifePosition gives the height of the fighter; without it the marker's own height is
        // used.
        const float anchor = f->lifePosition ? f->lifePosition->transform().position().y
                                             : marker->transform().position().y;
        if (eng::GameObject* up = marker->FindChild("Up")) {
            eng::Vec3 at = up->transform().position();
            up->transform().SetPosition({at.x, anchor + 0.25f, at.z});
        }
        if (eng::GameObject* clicker = marker->FindChild("Clicker")) {
            const eng::GameObject* root = Model(*f);
            // The tap area reaches from the model's root to 0.2 below the anchor. With the anchor
            // at 2.2 and the root at 0, h is 2, so the area is centred at 1 and scaled to 2.
            const float h = anchor - (root ? root->transform().position().y : 0) - 0.2f;
            clicker->transform().SetEulerAngles({0, yaw, 0});
            clicker->transform().SetLocalPosition({0, h * 0.5f, 0});
            clicker->transform().SetLocalScale({0.7f, h, 1});
            // PickFocus casts its ray against this layer alone, so on another layer the area could
            // not be tapped.
            clicker->SetLayer(GameData::LAYER_FIGHTER);
        }
    }
}

void GameUIBattle::Update() {
    const bool down = eng::Input::GetMouseButton(0);
    // Runs before pointerWasDown_ is updated, because GetFocus tells a press from a hold or a
    // release by comparing with the last frame.
    if (isFocusMode)
        GetFocus();
    if (!down && pointerWasDown_ && camIcon)
        camIcon->SetAlpha(0.4f);
    pointerWasDown_ = down;
}

void GameUIBattle::GetFocus() {
    const bool down = eng::Input::GetMouseButton(0);
    const eng::Vec2 pointer = eng::Input::mousePosition();
    if (down && !pointerWasDown_) {
        // Asked only in the frame of the press, since the call can also close a window; the answer
        // is kept in inUI for the release.
        inUI = IsPointerOverUIObject();
        if (!inUI)
            savePosition = {pointer.x, pointer.y, 0};
    } else if (down) {
        // A drag can turn the camera, so the tap areas are turned with it to keep facing the view.
        eng::Camera* cam = CameraManager::MainCamera();
        const float yaw = cam ? cam->gameObject()->transform().eulerAngles().y : 0;
        for (const Fighter& f : focusFight)
            if (eng::GameObject* clicker = f && f->focusEffect ? f->focusEffect->FindChild("Clicker") : nullptr)
                clicker->transform().SetEulerAngles({0, yaw, 0});
    } else if (pointerWasDown_ && !inUI &&
               eng::Vec2::Distance(pointer, {savePosition.x, savePosition.y}) < 10) {
        // Only a release less than 10 from the press counts as a tap. Press at (100, 100): release
        // at (103, 104) is 5 away and picks, while (106, 108) is exactly 10 and counts as a drag.
        PickFocus(pointer);
    }
}

void GameUIBattle::PickFocus(eng::Vec2 pointer) {
    eng::Camera* cam = CameraManager::MainCamera();
    if (!cam || !trigger || !BattleManager::battleData)
        return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(eng::ScreenPointToRay(*cam, pointer), hit, 100000, 1 << GameData::LAYER_FIGHTER))
        return;
    // The point hit decides, not the object hit, so where areas overlap the fighter standing
    // nearest wins. With nobody near enough, focus mode stays open for another tap.
    Fighter pick = FocusAt(hit.point);
    if (!pick)
        return;
    EndFocus(SkillTarget(trigger, tSkillData, pick).GetTargetList());
}

GameUIBattle::Fighter GameUIBattle::FocusAt(eng::Vec3 p) const {
    // Starting from the limit means a fighter at FOCUSDISTANCE or farther is never picked.
    float best = FOCUSDISTANCE;
    Fighter pick;
    if (!BattleManager::battleData)
        return pick;
    const BattleData& bd = *BattleManager::battleData;
    // Walks the sides as they are now, not focusFight alone, so a fighter who has left the battle
    // since the focus opened is passed over.
    for (const auto* side : {&bd.enemy, &bd.hero})
        for (const Fighter& f : *side) {
            if (!f || f->hp <= 0 || std::find(focusFight.begin(), focusFight.end(), f) == focusFight.end())
                continue;
            const eng::GameObject* m = Model(*f);
            const eng::Vec3 at = m ? m->transform().position() : f->position;
            // Taking p's own height leaves only the distance on the ground: for p (1, 1.5, 0) and
            // a fighter at (1, 0, 0.5) it is 0.5. On a tie the one found first stays, enemies
            // before heroes.
            const float d = eng::Vec3::Distance(p, {at.x, p.y, at.z});
            if (d < best) {
                best = d;
                pick = f;
            }
        }
    return pick;
}

// Undoes what FocusOpen set up, then hands the targets to the caster.
void GameUIBattle::EndFocus(std::vector<Fighter> targets) {
    isFocusMode = false;
    Fighter caster = trigger;
    SetSkillCamera(false);
    if (skillInfo)
        skillInfo->SetActive(false);
    if (skillBar)
        skillBar->SetActive(true);
    for (const Fighter& f : focusFight)
        if (f)
            SetLayerDeep(Model(*f), 0);
    ShowFocus(false);
    SetOverlay(false);
    if (caster) {
        SetLayerDeep(Model(*caster), 0);
        caster->skillTarget = std::move(targets);
    }
}

// More than a question: when no UI is under the pointer it also calls ButtonSecondClose, so each
// extra call has an effect.
bool GameUIBattle::IsPointerOverUIObject() {
    if (eng::ui::EventSystem::Raycast(eng::Input::mousePosition()))
        return true;
    GameUIMain::ButtonSecondClose();
    return false;
}

} // namespace Devozaz
