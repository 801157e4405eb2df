// The battle HUD: opening and closing with the battle state, the set-up for a battle by its kind,
// turn counter, waves and boss bar, flying drops, the auto, speed, skip and pause buttons.
#include "src/battle_view/GameUIBattle.h"

#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/FighterData.h"
#include "src/battle/ShowRandom.h"
#include "src/battle/ShowFrame.h"
#include "src/battle_view/GameUICombo.h"
#include "src/battle_view/GameUIPause.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/autofight/AutoFightMan.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "engine/util/Text.h"

#include <cmath>

namespace Devozaz {
namespace {

using Node = GameUIBattle::Node;

// Takes null, so optional nodes and failed child lookups can be passed straight in.
void SetActive(eng::GameObject* o, bool on) {
    if (o)
        o->SetActive(on);
}
void SetActive(const Node& o, bool on) { SetActive(o.Get(), on); }

// Gives null for an empty parent as well as for a path that is not found. SetActive, SetText and
// Punch accept that null, so callers can chain the lookup without a check.
eng::GameObject* Child(const Node& o, std::string_view path) { return o ? o->FindChild(path) : nullptr; }

void SetText(eng::GameObject* o, const std::string& text) {
    if (auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr)
        l->SetText(text);
}

// A button that takes presses or not (its collider and its button).
void SetPressable(const Node& o, bool on) {
    if (!o)
        return;
    // Collider and button are each optional; whichever the node has is switched.
    if (auto* c = o->GetComponent<eng::Collider>())
        c->SetEnabled(on);
    if (auto* b = o->GetComponent<eng::ui::Button>())
        b->SetEnabled(on);
}

// The comma fields of a constant row's "value" (none when the row is missing).
std::vector<std::string> Fields(int32_t row) {
    // The pieces from Split are views, so each is copied into a string of its own and the list
    // does not depend on the cell after the return.
    std::vector<std::string> out;
    if (auto cell = XmlManager::GetValue(XmlType::constantTemplate, row, "value", true))
        for (std::string_view v : TableRead::Split(*cell, ','))
            out.emplace_back(v);
    return out;
}
// A field that is missing or does not parse counts as 0. A quest threshold of 0 then turns away no
// quest with an id of 0 or more.
int32_t FieldInt(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? TableRead::TryInt(f[i]).value_or(0) : 0;
}
std::string Field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// The player's current main quest id, when there is one.
std::optional<int32_t> MainQuest() {
    // Without a player or a main quest the result is empty, and the gates in ChangeAuto and
    // ChangeSpeed treat that as open.
    PlayerData* p = NetData::playerData.get();
    std::shared_ptr<QuestionData> q = p ? p->GetMainQuestion() : nullptr;
    return q ? std::optional<int32_t>(q->id) : std::nullopt;
}

bool Showing() {
    return BattleManager::battleData && BattleManager::battleData->battleType == BattleType::Show;
}

// Resets rotation and scale of the icon and label, stops their tweens, then the punch.
void Punch(eng::GameObject* icon, eng::GameObject* label, std::optional<eng::Vec3> rotate) {
    for (eng::GameObject* o : {icon, label}) {
        if (!o)
            continue;
        // Stopping comes before the reset, or a running tween could overwrite the scale again.
        // Resetting matters because quick repeats cut a punch short, and the next one would
        // otherwise start from a half-grown size.
        eng::Tween::Stop(o);
        o->transform().SetLocalScale(eng::Vec3::One());
    }
    if (icon) {
        // Only the icon is turned by the tweens below, so only its angle needs putting back.
        icon->transform().SetLocalEulerAngles({0, 0, 0});
        // With an angle the icon wobbles, as the drop box does with 30 degrees; without one it
        // makes a full turn, as the turn counter does.
        if (rotate)
            eng::Tween::PunchRotation(icon, *rotate, 0.8f);
        else
            eng::Tween::RotateBy(icon, {0, 0, 360}, 0.8f);
        eng::Tween::PunchScale(icon, {0.5f, 0.5f, 0.5f}, 0.8f);
    }
    if (label)
        eng::Tween::PunchScale(label, {0.5f, 0.5f, 0.5f}, 0.8f);
}

} // namespace

void GameUIBattle::Awake() { UIBase::Awake(); }

// Appends the player's id so that settings are kept per player: "speed_" for player 42 becomes
// "speed_42", and with no player loaded it is "speed_0".
std::string GameUIBattle::Key(const char* name) {
    PlayerData* p = NetData::playerData.get();
    return std::string(name) + std::to_string(p ? p->id : 0);
}

// Registers or removes the window's battle handlers. Removal goes through existing() and leaves
// quietly when there is no manager.
void GameUIBattle::AddEvents(bool add) {
    BattleManager* bm = add ? BattleManager::instance() : BattleManager::existing();
    if (!bm)
        return;
    using H = void (GameUIBattle::*)(const eng::Objs&);
    // One table serves both directions, so a handler added here is also removed on close. A new
    // event belongs in this list and not in a separate call.
    const std::pair<int32_t, H> events[] = {
        {BattleManager::EVENT_POWERCHANGE, &GameUIBattle::CallBack_POWERCHANGE},
        {BattleManager::EVENT_TURNCHANGE, &GameUIBattle::CallBack_TURNCHANGE},
        {BattleManager::EVENT_BATTLECHANGE, &GameUIBattle::CallBack_BATTLECHANGE},
        {BattleManager::EVENT_BATTLERESULT, &GameUIBattle::CallBack_BATTLERESULT},
        {BattleManager::EVENT_UIHIDE, &GameUIBattle::CallBack_UIHIDE},
        {BattleManager::EVENT_BOSSINFO, &GameUIBattle::RefreshBoss},
        {BattleManager::EVENT_FLOWEND, &GameUIBattle::FlowEnd},
        {BattleManager::EVENT_ICONFLY, &GameUIBattle::AddIcon},
        {BattleManager::EVENT_SKILLFOCUS, &GameUIBattle::FocusOpen},
    };
    for (const auto& [id, h] : events) {
        if (add)
            bm->AddEvent(id, eng::Handler(this, h), false);
        else
            bm->RemoveEvent(id, eng::Handler(this, h));
    }
}

void GameUIBattle::ButtonOpen() {
    if (!AutoFightMan::isAutoFight)
        AutoFightMan::ReturnClose();
    else if (!AutoFightMan::PanelShown())
        AutoFightMan::ShowPanel();
    RootShow(true);
    // Drops may have been in flight when the window last closed. Hiding the icons also returns
    // them to the pool, since AddIcon takes an inactive icon as free.
    for (const Node& icon : iconPool)
        SetActive(icon, false);
    AddEvents(false); // an open window listens once
    AddEvents(true);
    BackWidthChange(0);
}

// Stops the window's routines, the boss bar's among them, and drops the battle events until
// ButtonOpen adds them again.
void GameUIBattle::ButtonClose() {
    RootShow(false);
    StopAllRoutines();
    AddEvents(false);
}

void GameUIBattle::Init() {
    if (GameUIBattle* w = instance())
        w->InitHud();
}

// Sets the HUD up for the current battle: first what is common to the battle kinds, then the
// speed, then one set-up by kind. It needs battleData and does nothing without it.
void GameUIBattle::InitHud() {
    if (!BattleManager::battleData)
        return;
    BattleManager* bm = BattleManager::instance();
    const BattleType type = BattleManager::battleData->battleType;
    SetFlow();
    InitSkill();
    SetActive(boss, false);
    SetActive(arena, BattleManager::isOnlinePVP());
    SetActive(autoButton, type != BattleType::Show);
    // InitArena and InitMultiplayer lock this button, so it is unlocked here first; otherwise the
    // lock would carry over into the next normal battle.
    SetPressable(autoButton, true);
    SetActive(box, false);
    // Skipping is offered in the two cases BattleEnd handles, show battles and online PVP.
    SetActive(pass, type == BattleType::Show || BattleManager::isOnlinePVP());
    SetActive(skillHand, false);
    // Online battles run at a fixed speed of 2 with no speed or pause button. The player's saved
    // speed is neither read nor changed, so it is still there for the next offline battle.
    if (BattleManager::isOnline()) {
        SetActive(speed, false);
        SetActive(pause, false);
        if (bm)
            bm->SetBattleSpeed(2);
    } else {
        SetActive(pause, true);
        SetActive(speed, true);
        // A player with no saved speed starts at 1.5, the step that SetSpeed labels "x1", and that
        // value is stored at once.
        if (SaveManager::ContainFloat(Key("speed_"))) {
            BattleManager::battleSpeed = SaveManager::LoadFloat(Key("speed_"));
        } else {
            BattleManager::battleSpeed = 1.5f;
            SaveManager::Save(Key("speed_"), 1.5f);
        }
        // The flag is stored as an integer, 1 for on and 0 for off. It is kept apart from the
        // speed because the top step leaves battleSpeed at 3.
        if (SaveManager::ContainInt(Key("maxspeed_"))) {
            BattleManager::battleMaxSpeed = SaveManager::LoadInt(Key("maxspeed_")) == 1;
        } else {
            BattleManager::battleMaxSpeed = false;
            SaveManager::Save(Key("maxspeed_"), 0);
        }
        if (bm)
            bm->SetBattleSpeed(BattleManager::battleSpeed);
        // Runs after both values are loaded, since the label depends on the speed and on the max
        // flag.
        SetSpeed();
    }
    // Online PVP is tested before the battle type, so it gets the arena layout whatever its type
    // is.
    if (BattleManager::isOnlinePVP())
        InitArena();
    else if (type == BattleType::Multiplayer)
        InitMultiplayer();
    else if (type == BattleType::Show)
        InitShow();
    else
        InitNormal();
}

// Shows the turn counter, restores the saved auto choice and decides whether the drop box is used.
// InitMultiplayer ends with this method too, which is why Multiplayer appears among the cases
// below.
void GameUIBattle::InitNormal() {
    SetActive(turn, true);
    // A player who has never saved a choice starts with auto off.
    BattleManager::battleAuto = SaveManager::ContainInt(Key("auto_")) && SaveManager::LoadInt(Key("auto_")) == 1;
    SetAuto();
    switch (BattleManager::battleData->battleType) {
    case BattleType::FarFight:
    case BattleType::Treasure:
    case BattleType::TreasureBoss:
    case BattleType::HeroTrial:
    case BattleType::Multiplayer: SetActive(box, false); break;
    default:
        SetActive(box, true);
        // Starts the count at 0, so drops of the previous battle are not carried over.
        ChangeBox(0);
        break;
    }
}

// The arena panel has a turn counter of its own, so the common one is hidden. The auto button is
// locked and auto is switched on through ChangeAuto, which also saves the choice and redraws the
// button.
void GameUIBattle::InitArena() {
    SetActive(turn, false);
    SetPressable(autoButton, false);
    if (!BattleManager::battleAuto)
        ChangeAuto();
    const std::shared_ptr<BattleRecord>& record = BattleManager::battleData->record;
    // The two strings serve twice: as the names of the child nodes under the arena panel and as
    // the choice of side in the record. They must match the names used in Build.
    for (const char* side : {"hero", "enemy"}) {
        const std::shared_ptr<ShowData> who =
            record ? (std::string_view(side) == "hero" ? record->hero : record->enemy) : nullptr;
        eng::GameObject* root = Child(arena, side);
        // A side without data, or a battle without a record, leaves its panel as it was.
        if (!who || !root)
            continue;
        // The portrait comes from the hero table by rid. If the row is missing, the sprite keeps
        // its present image.
        if (auto head = XmlManager::GetValue(XmlType::heroBaseTemplate, who->rid(), "headImg", true))
            if (auto* s = root->FindChild("Head") ? root->FindChild("Head")->GetComponent<eng::ui::Sprite>() : nullptr)
                s->SetSpriteName(std::string(*head));
        SetText(root->FindChild("Lv"), std::to_string(who->level));
        // The quality colour is a text prefix, so it has to stand in front of the name.
        SetText(root->FindChild("Name"), DevozazTools::GetQualityColor(who->quality) + who->name);
        SetText(root->FindChild("Power"), std::to_string(who->allPower));
    }
}

// Auto is switched on before InitNormal because InitNormal reads the flag back from the save,
// where ChangeAuto has just written it.
void GameUIBattle::InitMultiplayer() {
    SetActive(turn, true);
    SetPressable(autoButton, false);
    if (!BattleManager::battleAuto)
        ChangeAuto();
    InitNormal();
}

// Show battles run without auto. The flag is cleared in memory only, so the player's saved choice
// survives and InitNormal loads it again later.
void GameUIBattle::InitShow() {
    SetActive(turn, false);
    BattleManager::battleAuto = false;
}

// ---- show and hide

void GameUIBattle::Show(bool b) {
    // True plays the Close clip and false the Open clip. The battle result passes true.
    if (eng::Animator* a = animator.Get())
        a->Play(b ? "Battle_Position_Close" : "Battle_Position_Open");
}

void GameUIBattle::CallBack_BATTLERESULT(const eng::Objs&) { Show(true); }

void GameUIBattle::CallBack_UIHIDE(const eng::Objs& objs) {
    // The pointer form of any_cast gives null for a payload of another type, so an empty or
    // unexpected event counts as false and plays the Open clip.
    const auto* b = objs.empty() ? nullptr : std::any_cast<bool>(&objs[0]);
    Show(b && *b);
}

// ---- turns and waves

void GameUIBattle::CallBack_TURNCHANGE(const eng::Objs&) { ChangeTurn(); }

void GameUIBattle::ChangeTurn() {
    if (!BattleManager::battleData)
        return;
    // The arena keeps its counter under a "Turn" child, while the common counter is the turn node
    // itself; the prefix evens out the two paths.
    const Node& root = BattleManager::isOnlinePVP() ? arena : turn;
    const std::string prefix = BattleManager::isOnlinePVP() ? "Turn/" : "";
    eng::GameObject* label = Child(root, prefix + "Label");
    eng::GameObject* icon = Child(root, prefix + "Icon");
    SetText(label, std::to_string(BattleManager::battleData->nowTurn) + "/" + std::to_string(BattleData::BattleMaxTurn));
    Punch(icon, label, std::nullopt);
}

void GameUIBattle::CallBack_BATTLECHANGE(const eng::Objs&) {
    // ShowBoss comes first because it switches the flow bar on or off, and SetFlow leaves early
    // when the bar is inactive. In the other order, a bar just shown again after a boss would keep
    // its old wave.
    ShowBoss();
    SetFlow();
}

// Draws progress through a battle of two or three waves. Other wave counts hide both groups.
void GameUIBattle::SetFlow() {
    if (!flow || !flow->activeSelf() || !BattleManager::battleData)
        return;
    const BattleData& bd = *BattleManager::battleData;
    for (int32_t group : {2, 3}) {
        eng::GameObject* g = flow->FindChild(std::to_string(group));
        SetActive(g, group == bd.battleIndexMax);
        if (!g || group != bd.battleIndexMax)
            continue;
        // In wave 2 of 3, Over_1 marks the wave behind, Site_2 the current one and Mon_3 the one
        // to come. The two-wave group has no third markers, and SetActive ignores the null
        // lookups.
        for (int32_t i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            SetActive(g->FindChild("Site_" + n), i == bd.battleIndex);
            SetActive(g->FindChild("Mon_" + n), bd.battleIndex < i);
            SetActive(g->FindChild("Over_" + n), i < bd.battleIndex);
        }
        auto* value = g->FindChild("Value") ? g->FindChild("Value")->GetComponent<eng::ui::Sprite>() : nullptr;
        // The fill is picked by wave and not computed: wave 1 gives 0.11, wave 2 gives 0.54 and
        // wave 3 the full bar. An index outside 1 to 3 leaves the fill unchanged.
        if (value && bd.battleIndex >= 1 && bd.battleIndex <= 3)
            value->SetFillAmount(bd.battleIndex == 1 ? 0.11f : bd.battleIndex == 2 ? 0.54f : 1.0f);
    }
}

// ---- the boss bar

void GameUIBattle::ShowBoss() {
    // Boss bar and wave bar exclude each other: one is shown exactly when the other is hidden.
    const bool hasBoss = BattleManager::boss != nullptr;
    SetActive(boss, hasBoss);
    SetActive(flow, !hasBoss);
    if (!hasBoss)
        return;
    // Setting the drawn value to the real one first makes the routine start and end at the same
    // number, so a new boss's bar appears at once and does not slide from the last boss's life.
    bossHP = BattleManager::boss->hp;
    // The life is split over five stacked bars, each worth a fifth of the maximum.
    bossHPOne = BattleManager::boss->hpMax * 0.2f;
    if (bossProcess)
        StopRoutine(bossProcess);
    bossProcess = StartRoutine(BossHp(), "BossHp");
}

// Slides the bar to the boss's new life. Nothing happens when the drawn value already matches.
void GameUIBattle::RefreshBoss(const eng::Objs&) {
    if (!BattleManager::boss || BattleManager::boss->hp == bossHP)
        return;
    // Two routines would both write bossHP and the bars, so the old one is stopped. The new one
    // continues from the value reached so far, which keeps the bar from jumping.
    if (bossProcess)
        StopRoutine(bossProcess);
    bossProcess = StartRoutine(BossHp(), "BossHp");
}

// Moves bossHP from its present value to the boss's life over half a second and redraws the five
// bars each step. The target is read once at the start, so a later hit needs RefreshBoss to start
// the routine anew.
eng::Routine GameUIBattle::BossHp() {
    const float s = bossHP;
    const float e = BattleManager::boss ? BattleManager::boss->hp : bossHP;
    float t = 0;
    while (t < 1) {
        // The factor 2 makes t reach 1 after half a second of engine time; at 60 frames a second
        // that is about 30 steps.
        t += 2 * eng::Time::deltaTime();
        bossHP = eng::Mathf::Lerp(s, e, t);
        // Counts the full bars below the one being drained. With a maximum of 1000 a bar holds
        // 200: at 500 life n is 2, bar 2 is full, bar 3 is at 0.5 and the label reads "x3". The
        // small subtraction settles the borders: at 400 n is 1, so bar 2 is drawn full and no
        // empty bar 3 appears.
        const int32_t n = bossHPOne > 0 ? static_cast<int32_t>((bossHP - 0.01f) / bossHPOne) : 0;
        for (int32_t i = 1; i <= 5; ++i) {
            eng::GameObject* bar = Child(boss, "Hp/" + std::to_string(i));
            if (!bar)
                continue;
            auto* sprite = bar->GetComponent<eng::ui::Sprite>();
            if (i == n) {
                bar->SetActive(true);
                if (sprite)
                    sprite->SetFillAmount(1);
            } else if (i == n + 1) {
                bar->SetActive(true);
                if (sprite && bossHPOne > 0)
                    sprite->SetFillAmount((bossHP - bossHPOne * static_cast<float>(n)) / bossHPOne);
            } else {
                // Bars further down are hidden as well, since the full bar n covers their place.
                bar->SetActive(false);
            }
        }
        // On the last bar n is 0 and the multiplier is left out.
        SetText(Child(boss, "HpLabel"), n != 0 ? "x" + std::to_string(n + 1) : std::string());
        co_await ShowFrame();
    }
}

// ---- flying drops

void GameUIBattle::AddIcon(const eng::Objs& objs) {
    // The event must carry the list of world positions and the fighter, in that order. With fewer
    // arguments, other types, a null fighter or no box, it is ignored.
    const auto* positions = objs.size() > 1 ? std::any_cast<std::vector<eng::Vec3>>(&objs[0]) : nullptr;
    const auto* who = objs.size() > 1 ? std::any_cast<FighterData*>(&objs[1]) : nullptr;
    if (!positions || !who || !*who || !box)
        return;
    eng::GameObject* target = box->FindChild("Icon");
    eng::Camera* world = eng::Camera::main();
    for (size_t i = 0; i < positions->size(); ++i) {
        Node icon;
        // An inactive icon counts as free. AddBox hides an icon when it lands, which is what makes
        // it available again, so the pool grows only when its icons are all in use.
        for (const Node& pooled : iconPool)
            if (pooled && !pooled->activeSelf()) {
                icon = pooled;
                break;
            }
        if (!icon) {
            icon = eng::GameObject::Create("DropItem", box);
            icon->AddComponent<One_Item>();
            iconPool.push_back(icon);
        }
        icon->SetActive(true);
        icon->SetParent(box, false);
        icon->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        const eng::Vec3 at = (*positions)[i] + eng::Vec3{0, 0.5f, 0};
        // The drop point lies in the battle world and the icon in the UI. The position therefore
        // goes from world to viewport, is scaled up to the virtual screen size and is then turned
        // into a UI position.
        if (world) {
            const eng::Vec3 vp = world->WorldToViewportPoint(at);
            const eng::Vec2 size = eng::ui::EventSystem::VirtualScreenSize();
            icon->transform().SetPosition(eng::ui::EventSystem::ScreenToWorld({vp.x * size.x, vp.y * size.y}));
        }
        eng::Vec3 local = icon->transform().localPosition();
        // Keeps x and y but fixes the depth, since the conversion above may leave some other z.
        icon->transform().SetLocalPosition({local.x, local.y, 1});
        if (i < (*who)->itemList.size())
            if (auto* cell = icon->GetComponent<One_Item>())
                cell->InitFromItemData((*who)->itemList[i]);
        // The same random number is used for delay and flight time. At 1.0 the icon waits as long
        // as it flies; the spread from 0.8 to 1.2 keeps drops of one fighter from landing
        // together.
        const float r = ShowRandom::Range(0.8f, 1.2f);
        eng::Tween::Stop(icon.Get());
        if (!target)
            continue;
        // The tween may outlast the window, so the callback holds a reference it can test and not
        // a bare pointer.
        eng::Ref<GameUIBattle> self(this);
        eng::Tween::MoveTo(icon.Get(), target->transform().position(), r)
            .Delay(r)
            .Ease(eng::EaseType::InCubic)
            .OnComplete([self, icon] {
                if (GameUIBattle* w = self.Get())
                    w->AddBox(icon);
            });
    }
}

// Counts an icon on landing, not on launch, so the number in the box rises as each one arrives.
void GameUIBattle::AddBox(Node icon) {
    SetActive(icon, false);
    ChangeBox(boxCount + 1);
}

// Sets the count outright and redraws it. InitNormal passes 0 to start over, AddBox the present
// count plus one.
void GameUIBattle::ChangeBox(int32_t n) {
    boxCount = n;
    eng::GameObject* label = Child(box, "Label");
    SetText(label, std::to_string(n));
    Punch(Child(box, "Icon"), label, eng::Vec3{0, 0, 30});
}

// ---- auto, speed, skip and pause

void GameUIBattle::ChangeAuto() {
    // Constant row 147 holds the quest gates: field 4 is the quest id needed for auto and field 5
    // the text for the refusal. ChangeSpeed reads fields 0 to 3 of the same row.
    const std::vector<std::string> gates = Fields(147);
    // Only a main quest below the threshold refuses; a player without a main quest passes.
    if (std::optional<int32_t> quest = MainQuest(); quest && *quest < FieldInt(gates, 4)) {
        DevozazTools::ShowHead(-40544, false, {Field(gates, 5)});
        return;
    }
    BattleManager::battleAuto = !BattleManager::battleAuto;
    // Saved at once, because InitNormal takes the flag from the save at the next battle.
    SaveManager::Save(Key("auto_"), BattleManager::battleAuto ? 1 : 0);
    SetAuto();
}

// Brings the button's overlay and label in line with battleAuto without changing the flag.
void GameUIBattle::SetAuto() {
    SetActive(Child(autoButton, "Open"), BattleManager::battleAuto);
    SetText(Child(autoButton, "Label"), DevozazTools::GetLanguage(BattleManager::battleAuto ? -40441 : -40629));
    CheckAuto(nullptr);
}

// Steps the speed on by one click: 1.5, 2, 3, the max step, then back to 1.5. Steps the player's
// quest does not allow yet show a message, and without the max step 3 goes straight back to 1.5.
void GameUIBattle::ChangeSpeed() {
    BattleManager* bm = BattleManager::instance();
    const std::vector<std::string> gates = Fields(147);
    const std::optional<int32_t> quest = MainQuest();
    // Reports a locked step, with the text field of row 147 naming what is needed and the speed
    // that was refused.
    auto refuse = [&](size_t textField, int32_t refused) {
        DevozazTools::ShowHead(-40435, false,
                               {"[00E0E0]" + Field(gates, textField) + "[-]", "[00E000]" + std::to_string(refused) + "[-]"});
    };
    // Stays empty when battleSpeed is to be left alone: on a refused step to 2 and on entering the
    // max step.
    std::optional<float> chosen;
    float& v = BattleManager::battleSpeed;
    // Tested before the plain speeds because battleSpeed is still 3 in the max step; the branch
    // for 3 would otherwise take the click.
    if (BattleManager::battleMaxSpeed && DevozazTools::CanMaxSpeed()) {
        BattleManager::battleMaxSpeed = false;
        SaveManager::Save(Key("maxspeed_"), 0);
        chosen = 1.5f;
    } else if (v == 1.5f) {
        // The equality tests work because 1.5, 2 and 3 are exact in a float, also after saving and
        // loading.
        if (quest && *quest < FieldInt(gates, 0))
            refuse(1, 2);
        else
            chosen = 2.0f;
    } else if (v == 2.0f) {
        // A refusal here still falls back to 1.5; staying at 2 would leave the player unable to
        // get back to the slow speed.
        if (quest && *quest < FieldInt(gates, 2)) {
            refuse(3, 3);
            chosen = 1.5f;
        } else {
            chosen = 3.0f;
        }
    } else if (v == 3.0f) {
        // Only the flag changes here, while battleSpeed remains 3. The next click then finds the
        // flag set and leaves through the first branch.
        if (DevozazTools::CanMaxSpeed()) {
            BattleManager::battleMaxSpeed = true;
            SaveManager::Save(Key("maxspeed_"), 1);
        } else {
            chosen = 1.5f;
        }
    } else {
        // A stored speed that is none of the steps is brought back into the cycle.
        chosen = 1.5f;
    }
    if (chosen) {
        v = *chosen;
        SaveManager::Save(Key("speed_"), v);
    }
    if (bm)
        bm->SetBattleSpeed(v);
    SetSpeed();
}

// Labels show the step and not the real factor: 1.5 reads "x1". Any other unknown speed leaves the
// label as it is.
void GameUIBattle::SetSpeed() {
    SetActive(speed, !BattleManager::isOnline());
    eng::GameObject* label = Child(speed, "Label");
    const float v = BattleManager::battleSpeed;
    // Comes first because the max step also has battleSpeed at 3 and would otherwise read "x3".
    // Its number is taken from field 1 of constant row 219.
    if (BattleManager::battleMaxSpeed && BattleManager::battleData && BattleManager::battleData->iCanMaxSpeed)
        SetText(label, eng::Format("x{0}", FieldInt(Fields(219), 1)));
    else if (v == 1.5f)
        SetText(label, "x1");
    else if (v == 2.0f)
        SetText(label, "x2");
    else if (v == 3.0f)
        SetText(label, "x3");
}

// Handles the skip button. Online PVP checks the player's level and the turn before forcing the
// end, a show battle ends directly, and other battles ignore the call.
void GameUIBattle::BattleEnd() {
    if (BattleManager::isOnlinePVP()) {
        const std::vector<std::string> row = Fields(74);
        PlayerData* p = NetData::playerData.get();
        const int32_t level = p ? p->level : 0, vip = p ? p->vip : 0;
        // Either condition is enough: the skip is refused only when the level is below field 1 and
        // the vip is below field 0 as well. With 30 and 2 in those fields, a level 10 player with
        // vip 2 may skip.
        if (level < FieldInt(row, 1) && vip < FieldInt(row, 0)) {
            DevozazTools::ShowHead(-20137, false, {FieldInt(row, 1), FieldInt(row, 0)});
            return;
        }
        // Before the first turn the press is ignored, and the button stays for a later try.
        if (!BattleManager::battleData || BattleManager::battleData->nowTurn < 1)
            return;
        if (BattleManager* bm = BattleManager::instance())
            bm->ForceEndBattle();
        SetActive(pass, false);
        return;
    }
    if (Showing()) {
        BattleManager::BattleEnd();
        SetActive(pass, false);
    }
}

void GameUIBattle::ButtonPause() {
    if (GameUIPause* p = GameUIPause::instance())
        p->ButtonOpen();
}

// ---- layout

void GameUIBattle::Build(eng::GameObject& root) {
    // Lays out the HUD's nodes, then adds the component and hands it the references. The child
    // names are a contract with the lookups above, so renaming one here makes the matching lookup
    // fail silently.
    eng::ui::Node r(&root);
    r.Panel(8).Widget(1280, 720);
    root.AddComponent<eng::Animator>();
    eng::ui::Node bossNode = r.Child("Boss").Pos(0, 300);
    // Filled bars, so that what is left of the boss's life is what is drawn.
    for (int32_t i = 1; i <= 5; ++i)
        bossNode.Child("Hp").Child(std::to_string(i)).Sprite("boss_hp" + std::to_string(i)).Size(600, 24).With([](eng::ui::Node& bar) {
            auto* s = bar.Get<eng::ui::Sprite>();
            s->SetType(eng::ui::SpriteType::Filled);
            s->SetFillDirection(eng::ui::FillDirection::Horizontal);
        });
    bossNode.Child("HpLabel").Pos(330, 0).Label("", 24).Outline();
    eng::ui::Node flowNode = r.Child("Flow").Pos(0, 320);
    for (int32_t g : {2, 3}) {
        eng::ui::Node group = flowNode.Child(std::to_string(g));
        group.Child("Value").Sprite("flow_value").Size(300, 12);
        for (int32_t i = 1; i <= g; ++i) {
            // Spreads the markers over the 300 wide bar, centred on 0: two waves stand at -150 and
            // 150, three at -150, 0 and 150.
            const float x = static_cast<float>(i - 1) * 300.0f / static_cast<float>(g - 1) - 150.0f;
            for (const char* part : {"Site_", "Mon_", "Over_"})
                group.Child(part + std::to_string(i)).Pos(x, 0).Sprite(std::string("flow_") + part).Size(36, 36);
        }
    }
    eng::ui::Node arenaNode = r.Child("Arena").Pos(0, 300);
    arenaNode.Child("Turn").With([](eng::ui::Node& t) {
        t.Child("Icon").Pos(-40, 0).Sprite("turn_icon").Size(40, 40);
        t.Child("Label").Label("", 26).Outline();
    });
    for (const char* side : {"hero", "enemy"}) {
        const float x = std::string_view(side) == "hero" ? -400.0f : 400.0f;
        eng::ui::Node s = arenaNode.Child(side).Pos(x, 0);
        s.Child("Head").Sprite("head").Size(80, 80);
        s.Child("Lv").Pos(0, -50).Label("", 18).Outline();
        s.Child("Name").Pos(100, 20).Label("", 20).Outline();
        s.Child("Power").Pos(100, -20).Label("", 18).Outline();
    }
    eng::ui::Node turnNode = r.Child("Turn").Pos(-540, 320);
    turnNode.Child("Icon").Pos(-50, 0).Sprite("turn_icon").Size(44, 44);
    turnNode.Child("Label").Pos(20, 0).Label("", 28).Outline();
    eng::ui::Node boxNode = r.Child("Box").Pos(-540, 260);
    boxNode.Child("Icon").Pos(-50, 0).Sprite("box_icon").Size(44, 44);
    boxNode.Child("Label").Pos(20, 0).Label("0", 26).Outline();
    eng::ui::Node autoNode = r.Child("Auto").Pos(560, -300).Sprite("btn_auto").Size(110, 56).Button();
    // SetPressable switches this collider together with the button.
    autoNode.go()->AddComponent<eng::BoxCollider>();
    autoNode.Child("Open").Sprite("auto_on").Size(110, 56).Active(false);
    autoNode.Child("Label").Label("", 22).Outline();
    eng::ui::Node pauseNode = r.Child("Pause").Pos(600, 320).Sprite("btn_pause").Size(60, 60).Button();
    pauseNode.Child("Label").Label("II", 24).Outline();
    // The skip button keeps to the top-right corner on any screen.
    eng::ui::Node passNode = r.Child("Pass").Anchor({1, 1}, {-80, -110}).Sprite("btn_skip").Size(110, 56).Button();
    passNode.Child("Label").Label(">>", 24).Outline();
    eng::ui::Node speedNode = r.Child("Speed").Pos(440, -300).Sprite("btn_speed").Size(110, 56).Button();
    speedNode.Child("Label").Label("x1", 24).Outline();
    eng::ui::Node addItemNode = r.Child("AddItem").Active(false);
    // The big-skill row grows leftward from the right end of the screen's bottom.
    eng::ui::Node bar = r.Child("SkillBar").Pos(260, -290);
    eng::ui::Node back = bar.Child("SkillBack").Sprite("skill_back").Size(2, 120);
    // With the pivot on the right edge, a change of width moves only the left edge.
    back.Pivot(eng::ui::Pivot::Right);
    eng::ui::Node icons = bar.Child("Icons");
    eng::ui::Node hand = bar.Child("Hand").Sprite("guide_hand").Size(60, 60).Active(false);
    eng::ui::Node info = r.Child("SkillInfo").Pos(0, -280).Active(false);
    info.Child("icon").Pos(-300, 0).Sprite("").Size(80, 80);
    info.Child("about").Pos(60, 0).Label("", 22).Size(560, 90).Outline();
    eng::ui::Node cam = r.Child("CamIcon").Pos(0, -200).Sprite("camera_drag").Size(60, 60).Alpha(0.4f);
    // Added only now, after the nodes it refers to; the skill icons and the click callbacks below
    // need its pointer.
    auto* w = r.Add<GameUIBattle>();
    w->animator = eng::Ref<eng::Animator>(root.GetComponent<eng::Animator>());
    w->boss = bossNode.ref();
    w->flow = flowNode.ref();
    w->arena = arenaNode.ref();
    w->turn = turnNode.ref();
    w->box = boxNode.ref();
    w->autoButton = autoNode.ref();
    w->addItem = addItemNode.ref();
    w->pause = pauseNode.ref();
    w->pass = passNode.ref();
    w->speed = speedNode.ref();
    w->skillBack = eng::Ref<eng::ui::Sprite>(back.go()->GetComponent<eng::ui::Sprite>());
    w->skillBar = icons.ref();
    w->skillHand = hand.ref();
    w->skillInfo = info.ref();
    w->camIcon = eng::Ref<eng::ui::Sprite>(cam.go()->GetComponent<eng::ui::Sprite>());
    // Node names count from 1 and the array from 0, so Icon1 is skillIcon[0]. The icons start
    // hidden.
    for (int32_t i = 0; i < 6; ++i) {
        eng::ui::Node icon = icons.Child("Icon" + std::to_string(i + 1)).Sprite("").Size(110, 110).Button(
            eng::ui::Callback(w, &GameUIBattle::ButtonBigSkill));
        icon.go()->AddComponent<eng::BoxCollider>();
        icon.go()->AddComponent<eng::ui::TweenAlpha>();
        icon.Child("Out").Sprite("skill_glow").Size(130, 130).Child("ps").Sprite("skill_glow_ps").Size(140, 140);
        icon.Child("click").Sprite("skill_click").Size(130, 130).Active(false);
        icon.go()->SetActive(false);
        w->skillIcon[static_cast<size_t>(i)] = icon.ref();
    }
    // These four buttons were created without a callback because the component did not exist yet,
    // so their clicks are connected here.
    autoNode.go()->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIBattle::ChangeAuto));
    pauseNode.go()->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIBattle::ButtonPause));
    passNode.go()->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIBattle::BattleEnd));
    speedNode.go()->GetComponent<eng::ui::Button>()->onClick.Add(eng::ui::Callback(w, &GameUIBattle::ChangeSpeed));
    // Awake registers the window; it stays hidden until the battle state opens it.
    root.SetActive(true);
    root.SetActive(false);
}

// Ties the template names of the battle windows to the functions that build them.
void RegisterBattleHudTemplates() {
    eng::Templates::Register(GameUIBattle::TemplateName, &GameUIBattle::Build);
    eng::Templates::Register(GameUIPause::TemplateName, &GameUIPause::Build);
    eng::Templates::Register(GameUICombo::TemplateName, &GameUICombo::Build);
    GameUIPopInfo::RegisterTemplates();
}

} // namespace Devozaz
