/*
 * Binds a pooled bar to one fighter and keeps its sprites, buff slots and speech bubbles in step
 * with it. Init holds the fighter, aims the follow component and redraws everything; afterwards
 * Show animates the fills towards the fighter's current values, while the callbacks redraw buffs,
 * play talk or react to the death. Refresh, RefreshBuff and the buff and talk callbacks take the
 * fighter from Alive() and do nothing when it returns null. Build makes the object tree whose
 * child names Refresh looks up by path, so the two must change together.
 */
#include "src/battle_view/overlay/One_PopInfo_Life.h"

#include "src/app/DevozazTools.h"
#include "src/app/DragWidgets.h"
#include "src/app/GameData.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/overlay/EventArgs.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <cmath>

namespace Devozaz {
namespace {

// A null root gives null, so lookups can be chained without a test at each step.
eng::GameObject* Find(eng::GameObject* root, const char* path) { return root ? root->FindChild(path) : nullptr; }

eng::ui::Sprite* SpriteAt(eng::GameObject* root, const char* path) {
    eng::GameObject* o = Find(root, path);
    return o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
}

// Accepts null, and calls the engine only when the state really changes, so repeated refreshes do
// not switch an object that is already right.
void SetActive(eng::GameObject* o, bool on) {
    if (o && o->activeSelf() != on)
        o->SetActive(on);
}

// Without battle data the battle counts as not multiplayer, and names stay hidden.
bool Multiplayer() {
    return BattleManager::battleData && BattleManager::battleData->battleType == BattleType::Multiplayer;
}

} // namespace

// ---- one buff icon

std::string One_PopInfo_Buff::CountText(const BuffData& bd) {
    // A mark's layers win over the add count. Layers are shown as they are, so markLayer 3 gives
    // "x3", while add counts from zero: add 0 gives "x1" and add 2 gives "x3". A buff with neither
    // maximum shows no count.
    if (bd.markLayerMax != 0)
        return "x" + std::to_string(bd.markLayer);
    if (bd.addMax != 0)
        return "x" + std::to_string(bd.add + 1);
    return {};
}

// A number appears only while more than one turn is left: cdNow 3 gives "3", but 1 and 0 give an
// empty text.
std::string One_PopInfo_Buff::TurnText(const BuffData& bd) { return bd.cdNow > 1 ? std::to_string(bd.cdNow) : std::string(); }

// Empty texts are written too, so a slot reused for another buff loses the count and turns of the
// one before.
void One_PopInfo_Buff::Refresh() {
    if (!data)
        return;
    if (icon)
        icon->SetSpriteName(data->icon);
    if (num)
        num->SetText(CountText(*data));
    if (turnNum)
        turnNum->SetText(TurnText(*data));
}

// ---- the bar

float One_PopInfo_Life::LifeFill(const FighterData& fd) { return fd.hpMax > 0 ? fd.hp / fd.hpMax : 0.0f; }

// The ratio is not clamped here; power above the maximum gives a value above 1.
float One_PopInfo_Life::PowerFill(const FighterData& fd) {
    return BattleData::BattleMaxPower > 0 ? fd.power / BattleData::BattleMaxPower : 0.0f;
}

// Hold comes first because Refresh and RefreshBuff read the fighter through Alive(). This is also
// the point where a bar from the pool sheds what its previous fighter left: fills, icons, bubbles
// and running tweens.
void One_PopInfo_Life::Init(FighterData* fd) {
    Hold(fd);
    if (MyFollow* f = follow.Get()) {
        // A model without its head point (or not loaded yet) keeps the bar over its site.
        eng::Ref<eng::GameObject> over = fd ? fd->lifePosition : eng::Ref<eng::GameObject>();
        // The target is chosen in three steps: the model's head point, else the "lifePosition"
        // child of the fighter's frame, else the frame itself.
        if (!over && fd && fd->frame) {
            eng::GameObject* anchor = fd->frame->FindChild("lifePosition");
            over = anchor ? anchor->Self() : fd->frame;
        }
        f->target = over;
        if (eng::Camera* c = CameraManager::MainCamera())
            f->gameCamera = eng::Ref<eng::Camera>(c);
        // Placed in the overlay's own space, which fills the screen.
        f->viewHeight = static_cast<float>(eng::ui::EventSystem::manualHeight());
        f->SetEnabled(true);
    }
    Refresh();
    RefreshBuff();
    InitSay();
    // A tween left from earlier use would go on overwriting the fills that Refresh has just set.
    for (const char* name : {"OnLifeUpdate", "OnPowerUpdate"})
        eng::Tween::Stop(gameObject(), name);
}

// Points life and power at the sprites under the root that fits the fighter's type, then sets the
// fills at once, without a tween. Show later animates whichever sprites were chosen here, so
// Refresh has to run before it.
void One_PopInfo_Life::Refresh() {
    eng::GameObject* root = gameObject();
    FighterData* data = Alive();
    if (!data || !root)
        return;
    // For a boss both roots end up switched off.
    SetActive(Find(root, "Root/HeroRoot"), data->type == FighterType::Hero);
    SetActive(Find(root, "Root/MonsterRoot"), data->type == FighterType::Normal);
    if (data->type == FighterType::Boss)
        return; // the boss has its own display
    if (data->type == FighterType::Hero) {
        life = eng::Ref<eng::ui::Sprite>(SpriteAt(root, "Root/HeroRoot/Life"));
        power = eng::Ref<eng::ui::Sprite>(SpriteAt(root, "Root/HeroRoot/Power"));
        if (eng::ui::Sprite* oc = SpriteAt(root, "Root/HeroRoot/Back/OC"))
            oc->SetSpriteName(DevozazTools::GetCountrySpriteName(data->country));
    } else {
        life = eng::Ref<eng::ui::Sprite>(SpriteAt(root, "Root/MonsterRoot/Life"));
    }
    const bool named = Multiplayer();
    // The name is looked up and switched on every refresh, because a pooled bar may have served in
    // a battle of another type.
    if (eng::GameObject* name = Find(root, "Root/HeroRoot/Name")) {
        SetActive(name, named);
        if (auto* label = name->GetComponent<eng::ui::Label>(); label && named)
            label->SetText(data->name);
    }
    if (eng::GameObject* row = Find(root, "Root/BuffRoot"))
        row->transform().SetLocalPosition({0, Heights[named ? 1 : 0], 0});
    if (life)
        life->SetFillAmount(LifeFill(*data));
    // Goes through OnPowerUpdate, so the full-gauge effect is switched together with the fill.
    if (power)
        OnPowerUpdate(PowerFill(*data));
}

// Fills the slots from the front and reuses those already made. Buffs without an icon take no
// slot: with icons A, none and B, A goes to slot 0 and B to slot 1, and a third slot left from
// before is hidden.
void One_PopInfo_Life::RefreshBuff() {
    FighterData* data = Alive();
    if (!data || !grid)
        return;
    size_t shown = 0;
    for (const std::shared_ptr<BuffData>& b : data->buffList) {
        if (!b || b->icon.empty())
            continue;
        // The list grows by one slot at a time, so a new slot's index is exactly shown.
        if (shown == buffList.size()) {
            eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(one, grid->gameObject()->Self());
            One_PopInfo_Buff* slot = made ? made->GetComponent<One_PopInfo_Buff>() : nullptr;
            if (!slot) {
                eng::Log::Error("life bar: no buff icon template " + one);
                // The template would be missing for the remaining buffs as well, so the loop ends;
                // slots already filled stay visible.
                break;
            }
            made->SetName(std::to_string(shown));
            made->transform().SetLocalPosition({});
            made->transform().SetLocalEulerAngles({});
            made->transform().SetLocalScale(eng::Vec3::One());
            buffList.emplace_back(slot);
        }
        One_PopInfo_Buff* slot = buffList[shown].Get();
        // An earlier refresh with fewer buffs may have hidden this slot.
        SetActive(slot->gameObject(), true);
        slot->fd = data;
        // The slot shares ownership of the buff, whereas fd is only a plain pointer.
        slot->data = b;
        slot->Refresh();
        ++shown;
    }
    for (size_t i = shown; i < buffList.size(); ++i)
        if (buffList[i])
            SetActive(buffList[i]->gameObject(), false);
    // Comes after slots have been shown and hidden, so the row is laid out from the final set.
    grid->Reposition();
}

// Returns the speech part to its silent state. The alpha must go back to 1 because a finished fade
// leaves it at 0, which would make the next bubble invisible; the tweens are disabled so that an
// interrupted talk does not go on animating.
void One_PopInfo_Life::InitSay() {
    if (sayWidget)
        if (auto* w = sayWidget->GetComponent<eng::ui::Widget>())
            w->SetAlpha(1);
    if (sayTA)
        sayTA->SetEnabled(false);
    SetActive(leftSay.Get(), false);
    SetActive(rightSay.Get(), false);
    if (leftTS)
        leftTS->SetEnabled(false);
    if (rightTS)
        rightTS->SetEnabled(false);
}

// hp and mp only tell which gauge changed; the size of hp is not used. Each tween runs from the
// fill now on screen to the fighter's current ratio: a bar at 0.8 whose fighter has 300 of 500
// life left moves to 0.6.
void One_PopInfo_Life::Show(FighterData* fd, int32_t hp, bool mp) {
    eng::GameObject* root = gameObject();
    if (!root || !fd)
        return;
    SetActive(root, true);
    if (hp != 0 && life)
        Move("OnLifeUpdate", life->fillAmount(), LifeFill(*fd));
    if (mp && power)
        Move("OnPowerUpdate", power->fillAmount(), PowerFill(*fd));
}

// The name identifies the tween and also selects the gauge: "OnLifeUpdate" moves life, any other
// name power. The running tween of that name is stopped first, so two of them never write the same
// fill, and the new one starts from wherever the old one had got to.
void One_PopInfo_Life::Move(const char* name, float from, float to) {
    eng::Tween::Stop(gameObject(), name);
    // The tween's callback tests a Ref, as it may be called when the bar no longer exists.
    eng::Ref<One_PopInfo_Life> self(this);
    const bool isLife = std::string_view(name) == "OnLifeUpdate";
    eng::Tween::ValueTo(gameObject(), from, to, MoveSeconds, [self, isLife](float v) {
        if (One_PopInfo_Life* bar = self.Get())
            isLife ? bar->OnLifeUpdate(v) : bar->OnPowerUpdate(v);
    }).Name(name);
}

void One_PopInfo_Life::OnLifeUpdate(float value) {
    if (life)
        life->SetFillAmount(value);
}

void One_PopInfo_Life::OnPowerUpdate(float value) {
    if (!power)
        return;
    power->SetFillAmount(value);
    // The test reads the fill back from the sprite. At 0.99 the effect is hidden, at 1 it shows.
    SetActive(Find(power->gameObject(), "Effect"), power->fillAmount() >= 1.0f);
}

// ---- events of its own fighter

void One_PopInfo_Life::CallBack_DEAD(const eng::Objs& objs) {
    // The overlay is told to drop the bar only if HideOnDeath returns a fighter.
    if (FighterData* dead = HideOnDeath(objs, HideSeconds))
        if (GameUIPopInfo* overlay = GameUIPopInfo::instance())
            overlay->RemoveLife(dead);
}

// The event names its fighter in the first argument, and a bar reacts only if that is the one it
// holds.
void One_PopInfo_Life::CallBack_BUFF(const eng::Objs& objs) {
    const auto* fd = EventArg<FighterData*>(objs, 0);
    if (fd && Alive() && *fd == Alive())
        RefreshBuff();
}

// Takes the fighter, the text and an optional delay. An event without text, or for another
// fighter, leaves a bubble already showing untouched.
void One_PopInfo_Life::CallBack_TALK(const eng::Objs& objs) {
    const auto* fd = EventArg<FighterData*>(objs, 0);
    const auto* text = EventArg<std::string>(objs, 1);
    const auto* delay = EventArg<float>(objs, 2);
    FighterData* data = Alive();
    if (!fd || !data || *fd != data || !text)
        return;
    // Must precede the new bubble: it cancels the fade of an earlier talk and makes the shared
    // widget opaque again.
    InitSay();
    // Fighters of our side speak through the left bubble, the others through the right.
    const bool left = data->we;
    eng::GameObject* bubble = left ? leftSay.Get() : rightSay.Get();
    eng::ui::Label* label = left ? leftSayLabel.Get() : rightSayLabel.Get();
    eng::ui::TweenScale* pop = left ? leftTS.Get() : rightTS.Get();
    SetActive(left ? rightSay.Get() : leftSay.Get(), false);
    if (label)
        label->SetText(*text);
    if (bubble) {
        SetActive(bubble, true);
        // Zero is also where the pop tween starts, so the bubble does not flash at full size
        // before the first step.
        bubble->transform().SetLocalScale(eng::Vec3{});
    }
    if (pop) {
        pop->ResetToBeginning();
        pop->PlayForward();
    }
    if (sayTA) {
        // The delay is how long the bubble stays before fading, one second if the event gives
        // none. With 2 it is gone after about 2.3 seconds, as the fade itself takes 0.3.
        sayTA->delay = delay ? *delay : 1.0f;
        sayTA->ResetToBeginning();
        sayTA->PlayForward();
    }
}

// One table serves both directions, so whatever is added on enabling is removed on disabling; a
// new event needs only a row here. The handlers are built anew at each call, so removal relies on
// handlers of the same object and method being equal.
void One_PopInfo_Life::Listen(bool on) {
    BattleManager* bm = on ? BattleManager::instance() : BattleManager::existing();
    if (!bm)
        return;
    const std::pair<int32_t, eng::Handler> handlers[] = {
        {BattleManager::EVENT_DEAD, eng::Handler(this, &One_PopInfo_Life::CallBack_DEAD)},
        {BattleManager::EVENT_BUFF, eng::Handler(this, &One_PopInfo_Life::CallBack_BUFF)},
        {BattleManager::EVENT_TALK, eng::Handler(this, &One_PopInfo_Life::CallBack_TALK)},
    };
    for (const auto& [id, h] : handlers)
        on ? bm->AddEvent(id, h) : bm->RemoveEvent(id, h);
}

void One_PopInfo_Life::OnEnable() { Listen(true); }

void One_PopInfo_Life::OnDisable() {
    Listen(false);
    StopHiding();
}

// ---- layout

void One_PopInfo_Life::BuildBuff(eng::GameObject& root) {
    // The count and the turn text sit in opposite corners of the icon, so both can show at once.
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI).Widget(26, 26);
    auto* b = r.Add<One_PopInfo_Buff>();
    b->icon = eng::Ref<eng::ui::Sprite>(r.Child("Icon").Layer(GameData::LAYER_UI).Sprite("").Size(24, 24).Get<eng::ui::Sprite>());
    b->num = eng::Ref<eng::ui::Label>(
        r.Child("Num").Layer(GameData::LAYER_UI).Pos(12, -10).Label("", 14).Outline().Get<eng::ui::Label>());
    b->turnNum = eng::Ref<eng::ui::Label>(
        r.Child("TurnNum").Layer(GameData::LAYER_UI).Pos(-12, 12).Label("", 14).Outline().Get<eng::ui::Label>());
}

// The child names are a contract with Refresh and OnPowerUpdate, which find them by path. A
// renamed child raises no error there: the lookup gives null and that part simply stops updating.
void One_PopInfo_Life::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI);
    eng::ui::Node top = r.Child("Root").Layer(GameData::LAYER_UI);
    eng::ui::Node hero = top.Child("HeroRoot").Layer(GameData::LAYER_UI);
    eng::ui::Node back = hero.Child("Back").Layer(GameData::LAYER_UI).Sprite("life_back").Size(104, 20);
    back.Child("OC").Layer(GameData::LAYER_UI).Pos(-62, 0).Sprite("").Size(22, 22);
    // Life and Power are shown by fill amount, so their sprites need the Filled type.
    auto filled = [](eng::ui::Node n) {
        n.Get<eng::ui::Sprite>()->SetType(eng::ui::SpriteType::Filled);
        return n;
    };
    filled(hero.Child("Life").Layer(GameData::LAYER_UI).Pos(0, 3).Sprite("life_hero").Size(100, 10).Depth(1));
    eng::ui::Node power =
        filled(hero.Child("Power").Layer(GameData::LAYER_UI).Pos(0, -5).Sprite("life_power").Size(100, 5).Depth(1));
    power.Child("Effect").Layer(GameData::LAYER_UI).Sprite("life_power_full").Size(110, 10).Active(false);
    hero.Child("Name").Layer(GameData::LAYER_UI).Pos(0, 24).Label("", 16).Outline().Active(false);
    eng::ui::Node monster = top.Child("MonsterRoot").Layer(GameData::LAYER_UI);
    monster.Child("Back").Layer(GameData::LAYER_UI).Sprite("life_back").Size(84, 12);
    filled(monster.Child("Life").Layer(GameData::LAYER_UI).Sprite("life_monster").Size(80, 8).Depth(1));
    eng::ui::Node row = top.Child("BuffRoot").Layer(GameData::LAYER_UI).Pos(0, One_PopInfo_Life::Heights[0]);
    row.Grid(26, 26, 0);
    // One widget lies above both bubbles, so a single alpha and a single fade serve either side.
    eng::ui::Node say = top.Child("Say").Layer(GameData::LAYER_UI).Pos(0, 80).Widget(2, 2);
    auto bubble = [&](const char* name, float x) {
        eng::ui::Node b = say.Child(name).Layer(GameData::LAYER_UI).Pos(x, 0).Sprite("say_back").Size(200, 60).Active(false);
        b.Child("Label").Layer(GameData::LAYER_UI).Label("", 18).Size(180, 50);
        auto* pop = b.Add<eng::ui::TweenScale>();
        pop->from = eng::Vec3{};
        pop->duration = 0.2f;
        // Tweens start disabled; CallBack_TALK plays them.
        pop->SetEnabled(false);
        return b;
    };
    eng::ui::Node left = bubble("LeftSay", -60), right = bubble("RightSay", 60);
    auto* fade = say.Add<eng::ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.3f;
    fade->ignoreTimeScale = false;
    fade->SetEnabled(false);
    auto* follow = r.Add<MyFollow>();
    follow->hideChildren = true;
    auto* bar = r.Add<One_PopInfo_Life>();
    bar->follow = eng::Ref<MyFollow>(follow);
    bar->grid = eng::Ref<eng::ui::Grid>(row.Get<eng::ui::Grid>());
    bar->sayWidget = say.ref();
    bar->sayTA = eng::Ref<eng::ui::TweenAlpha>(fade);
    bar->leftSay = left.ref();
    bar->leftSayLabel = eng::Ref<eng::ui::Label>(left.go()->FindChild("Label")->GetComponent<eng::ui::Label>());
    bar->leftTS = eng::Ref<eng::ui::TweenScale>(left.Get<eng::ui::TweenScale>());
    bar->rightSay = right.ref();
    bar->rightSayLabel = eng::Ref<eng::ui::Label>(right.go()->FindChild("Label")->GetComponent<eng::ui::Label>());
    bar->rightTS = eng::Ref<eng::ui::TweenScale>(right.Get<eng::ui::TweenScale>());
    // A built bar starts hidden, and Show switches it on.
    root.SetActive(false);
}

} // namespace Devozaz
