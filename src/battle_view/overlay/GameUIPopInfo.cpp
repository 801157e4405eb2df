/*
 * Draws the battle overlay from the battle manager's events: life bars, floating texts, the damage
 * total, the combo count and the skill cut-ins. Opening the window registers the handlers and
 * clears its state; a battle change binds bars to the fighters, and hurt or power events refresh a
 * bar and emit a text. Bars and text emitters come from two pools, each with a map keyed by the
 * fighter's frame. Take treats a node as free when it is inactive and absent from its map, so
 * hiding it is not enough to release it.
 */
#include "src/battle_view/GameUIPopInfo.h"

#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/overlay/EventArgs.h"
#include "src/battle_view/overlay/LiansuoEffectControl.h"
#include "src/battle_view/overlay/One_PopInfo_Life.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"
#include "src/data/HeroData.h"
#include "src/net/HeroEnums.h"
#include "src/update/DownloadManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <cmath>
#include <limits>

namespace Devozaz {
namespace {

template <class T>
eng::Ref<T> Lookup(const GameUIPopInfo::NodeMap<T>& map, const eng::Ref<eng::GameObject>& key) {
    for (const auto& [k, v] : map)
        if (k == key)
            return v;
    return {};
}

template <class T>
void Erase(GameUIPopInfo::NodeMap<T>& map, const eng::Ref<eng::GameObject>& key) {
    std::erase_if(map, [&](const auto& e) { return e.first == key; });
}

template <class T>
bool IsValue(const GameUIPopInfo::NodeMap<T>& map, const eng::GameObject* o) {
    for (const auto& [k, v] : map)
        if (v && v->gameObject() == o)
            return true;
    return false;
}

void SetActive(eng::GameObject* o, bool on) {
    if (o && o->activeSelf() != on)
        o->SetActive(on);
}

void Replay(eng::ui::Tweener* t) {
    if (!t)
        return;
    t->ResetToBeginning();
    t->PlayForward();
}

void Switch(eng::ui::Tweener* t, bool on) {
    if (t)
        t->SetEnabled(on);
}

} // namespace

// ---- texts

int32_t GameUIPopInfo::HitValue(float value) {
    // NaN would pass through the clamp, and converting it to an integer is undefined. Other values
    // are cut toward zero: -12.7 gives -12, and 3e9 gives 2147483520.
    if (std::isnan(value))
        return 0;
    constexpr float top = 2147483520.0f; // the largest float below the int32 limit
    return static_cast<int32_t>(std::clamp(value, -top, top));
}

// A miss or a zero value replaces the whole text with a fixed word; otherwise the marks come in
// the order crit, block, pierce, then the signed number. A critical, piercing -120 gives
// "baojipoji-120", while a critical 0 still gives "-mian".
std::string GameUIPopInfo::HurtText(bool hit, bool crit, bool block, bool pierce, float value) {
    if (!hit)
        return "-shan";
    const int32_t n = HitValue(value);
    if (value == 0)
        return "-mian";
    std::string s;
    if (crit)
        s += "baoji";
    if (block)
        s += "gedang";
    if (pierce)
        s += "poji";
    return s + std::to_string(n);
}

// Damage is summed as a negative number and shown with the sign flipped, so -12345 becomes
// "12,345". The value is widened before negating because -2147483648 has no positive counterpart
// in int32.
std::string GameUIPopInfo::TotalText(int32_t hurt) {
    const int64_t shown = -static_cast<int64_t>(hurt);
    std::string digits = std::to_string(shown < 0 ? -shown : shown);
    if (hurt >= -999 && hurt <= 999)
        return std::to_string(shown);
    // Grouped by three with ",", whatever the machine's locale says.
    std::string out;
    // A comma goes in front of a digit when the digits from there to the end are a multiple of
    // three. In "1234567" that is i = 1 (6 left) and i = 4 (3 left), giving "1,234,567".
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return shown < 0 ? "-" + out : out;
}

// ---- window

void GameUIPopInfo::Awake() {
    UIBase::Awake();
}

void GameUIPopInfo::OnDestroy() { Listen(false); }

void GameUIPopInfo::Listen(bool on) {
    BattleManager* bm = on ? BattleManager::instance() : BattleManager::existing();
    if (!bm)
        return;
    const std::pair<int32_t, eng::Handler> handlers[] = {
        {BattleManager::EVENT_HURT, eng::Handler(this, &GameUIPopInfo::CallBack_HURT)},
        {BattleManager::EVENT_BATTLECHANGE, eng::Handler(this, &GameUIPopInfo::CallBack_BATTLECHANGE)},
        {BattleManager::EVENT_HPUIHIDE, eng::Handler(this, &GameUIPopInfo::CallBack_HPUIHIDE)},
        {BattleManager::EVENT_COMBONUM, eng::Handler(this, &GameUIPopInfo::CallBack_COMBONUM)},
        {BattleManager::EVENT_BIGSKILL, eng::Handler(this, &GameUIPopInfo::ShowSkill)},
        {BattleManager::EVENT_POWERCHANGE, eng::Handler(this, &GameUIPopInfo::CallBack_POWERCHANGE)},
        {BattleManager::EVENT_CHAINSKILL, eng::Handler(this, &GameUIPopInfo::ShowChainSkill)},
    };
    for (const auto& [id, h] : handlers)
        on ? bm->AddEvent(id, h, false) : bm->RemoveEvent(id, h);
}

void GameUIPopInfo::ButtonOpen() {
    RootShow(true);
    SetActive(BigEffect.Get(), false);
    SetActive(CutEffect.Get(), false);
    if (ChainEffect)
        SetActive(ChainEffect->gameObject(), false);
    Listen(true);
    Clear();
}

void GameUIPopInfo::ButtonClose() {
    RootShow(false);
    Listen(false);
    Clear();
}

// Destroys the emitter nodes instead of hiding them, so the map that refers to them is emptied
// too. The life bar pool is kept.
void GameUIPopInfo::ClearData() {
    for (const Node& n : popInfoList)
        if (n)
            eng::Object::Destroy(n.Get());
    popInfoList.clear();
    list.clear();
}

// Empties the maps and hides the nodes; Take needs both before it can hand a node to another
// fighter.
void GameUIPopInfo::Clear() {
    list.clear();
    tempDisableList.clear();
    lifeList.clear();
    for (const Node& n : lifePoolList)
        SetActive(n.Get(), false);
    for (const Node& n : popInfoList)
        SetActive(n.Get(), false);
}

// ---- pools

eng::GameObject* GameUIPopInfo::Take(std::vector<Node>& pool, const std::string& templateName, const Node& parent,
                                     const Node& key, bool& made) const {
    // Looks first for the node the key already owns, then for a free one in the pool, and last
    // copies the template into the pool, the one case where made is true. Entering the node in the
    // map is left to the caller.
    made = false;
    // The pool's address selects the map, so callers pass the member itself; any vector other than
    // lifePoolList is treated as text emitters.
    const bool bars = &pool == &lifePoolList;
    if (bars) {
        if (eng::Ref<One_PopInfo_Life> bar = Lookup(lifeList, key))
            return bar->gameObject();
    } else if (eng::Ref<One_PopInfo_LifeNum> emitter = Lookup(list, key)) {
        return emitter->gameObject();
    }
    // Being inactive does not make a node free: a hide event switches off bars that still belong
    // to fighters in lifeList, and reusing one would give two fighters the same bar.
    for (const Node& n : pool)
        if (n && !n->activeSelf() && !(bars ? IsValue(lifeList, n.Get()) : IsValue(list, n.Get())))
            return n.Get();
    Node copy = eng::Templates::Instantiate(templateName, parent);
    if (!copy) {
        eng::Log::Error("battle overlay: no template " + templateName);
        return nullptr;
    }
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalScale(eng::Vec3::One());
    pool.push_back(copy);
    made = true;
    return copy.Get();
}

One_PopInfo_Life* GameUIPopInfo::LifeOf(const FighterData* fd) const {
    return fd ? Lookup(lifeList, fd->frame).Get() : nullptr;
}

One_PopInfo_LifeNum* GameUIPopInfo::InfoOf(const FighterData* fd) const {
    return fd ? Lookup(list, fd->frame).Get() : nullptr;
}

void GameUIPopInfo::InitLife() {
    const std::shared_ptr<BattleData> bd = BattleManager::battleData;
    if (!bd)
        return;
    for (const auto* side : {&bd->hero, &bd->enemy})
        for (const std::shared_ptr<FighterData>& fd : *side) {
            if (!fd || !fd->frame) {
                eng::Log::Error("battle overlay: fighter " + std::to_string(fd ? fd->fid : 0) + " has no site node");
                continue;
            }
            bool made = false;
            eng::GameObject* o = Take(lifePoolList, one_LifePool, rootLifePool, fd->frame, made);
            auto* bar = o ? o->GetComponent<One_PopInfo_Life>() : nullptr;
            if (!bar)
                continue;
            if (!Lookup(lifeList, fd->frame))
                lifeList.emplace_back(fd->frame, eng::Ref<One_PopInfo_Life>(bar));
            bar->Init(fd.get());
            SetActive(o, true);
        }
}

// Sends a text to the fighter's emitter, binding and initialising a pooled one first if the
// fighter has none. Later texts reuse it for as long as the map entry lasts.
void GameUIPopInfo::ShowInfo(FighterData* data, const std::string& str) {
    if (!data || !data->frame) {
        eng::Log::Error("battle overlay: a text for a fighter without site node: " + str);
        return;
    }
    bool made = false;
    const bool known = static_cast<bool>(Lookup(list, data->frame));
    eng::GameObject* o = Take(popInfoList, one_PopInfoPanel, rootPopInfo, data->frame, made);
    auto* emitter = o ? o->GetComponent<One_PopInfo_LifeNum>() : nullptr;
    if (!emitter)
        return;
    if (!known) {
        list.emplace_back(data->frame, eng::Ref<One_PopInfo_LifeNum>(emitter));
        emitter->Init(data);
    }
    SetActive(o, true);
    emitter->Show(str);
}

// The bar leaves the map but stays visible. tempDisableList keeps it until a hide event switches
// it off, and a later show event does not bring it back, since that walks lifeList only.
void GameUIPopInfo::RemoveLife(FighterData* data) {
    if (!data)
        return;
    if (eng::Ref<One_PopInfo_Life> bar = Lookup(lifeList, data->frame)) {
        Erase(lifeList, data->frame);
        tempDisableList.push_back(bar);
    }
}

// Only the map entry goes. The node can still show its texts and becomes free for Take once it is
// inactive.
void GameUIPopInfo::RemoveInfo(FighterData* data) {
    if (data)
        Erase(list, data->frame);
}

// Passes a change to the fighter's bar: hp is the signed hit value, and mp is true for a power
// change, which comes with hp 0. Bosses are skipped.
void GameUIPopInfo::RefreshShow(FighterData* fd, int32_t hp, bool mp) {
    if (!fd || !fd->frame) {
        eng::Log::Error("RefreshShow: lifeList:" + std::to_string(lifeList.size()) + "  fd:" +
                        (fd ? std::to_string(fd->fid) : std::string("none")) + "  fd.frame:none");
        return;
    }
    if (fd->type == FighterType::Boss)
        return;
    if (eng::Ref<One_PopInfo_Life> bar = Lookup(lifeList, fd->frame))
        bar->Show(fd, hp, mp);
}

// ---- events

void GameUIPopInfo::CallBack_HURT(const eng::Objs& objs) {
    // The event has two layouts. With fewer than three arguments, an int 0 after the fighter shows
    // "-dong" and anything else is ignored; the long one carries four flags and a float, each of
    // exactly that type.
    FighterData* const* fd = EventArg<FighterData*>(objs, 0);
    if (!fd || !*fd)
        return;
    if (objs.size() < 3) {
        const auto* n = EventArg<int>(objs, 1);
        if (n && *n == 0)
            ShowInfo(*fd, "-dong");
        return;
    }
    const bool* hit = EventArg<bool>(objs, 1);
    const bool* crit = EventArg<bool>(objs, 2);
    const bool* block = EventArg<bool>(objs, 3);
    const bool* pierce = EventArg<bool>(objs, 4);
    const float* value = EventArg<float>(objs, 5);
    if (!hit || !crit || !block || !pierce || !value) {
        eng::Log::Error("battle overlay: a hurt event with arguments of the wrong kind");
        return;
    }
    if (!*hit) {
        ShowInfo(*fd, "-shan");
        return;
    }
    const int32_t n = HitValue(*value);
    RefreshShow(*fd, n, false);
    ShowInfo(*fd, HurtText(true, *crit, *block, *pierce, *value));
    // Only negative values, the damage, enter the total. The sum is made in 64 bits and held at
    // the int32 minimum: -2147483000 plus -1000 gives -2147483648 instead of overflowing.
    if (*value < 0) {
        const int64_t sum = static_cast<int64_t>(allHurt) + n;
        allHurt = static_cast<int32_t>(std::max<int64_t>(sum, std::numeric_limits<int32_t>::min()));
        RefreshAllHurtNum();
    }
}

void GameUIPopInfo::RefreshAllHurtNum() {
    // The fades are stopped before alpha goes back to 1; one still running from an earlier hit
    // could lower it again.
    Switch(hurtTA.Get(), false);
    Switch(spriteTA.Get(), false);
    if (hurtLabel) {
        hurtLabel->SetAlpha(1);
        hurtLabel->SetText(TotalText(allHurt));
    }
    Replay(hurtTS.Get());
    if (sprite)
        sprite->SetAlpha(1);
    // Every hit restarts the one-second wait, so the total stays up during a quick series and
    // fades a second after the last hit.
    CancelInvoke("HurtAlpha");
    Invoke("HurtAlpha", [this] { HurtAlpha(); }, 1.0f);
}

void GameUIPopInfo::HurtAlpha() {
    Replay(hurtTA.Get());
    Replay(spriteTA.Get());
}

void GameUIPopInfo::CallBack_POWERCHANGE(const eng::Objs& objs) {
    FighterData* const* fd = EventArg<FighterData*>(objs, 0);
    if (!fd || !*fd)
        return;
    // A zero or missing amount gives no text, but the bar is refreshed either way. The number
    // brings its own sign: 25 gives "Power25", -10 gives "Power-10".
    if (const auto* n = EventArg<int32_t>(objs, 1); n && *n != 0)
        ShowInfo(*fd, "Power" + std::to_string(*n));
    RefreshShow(*fd, 0, true);
}

void GameUIPopInfo::CallBack_HPUIHIDE(const eng::Objs& objs) {
    const bool* hide = EventArg<bool>(objs, 0);
    if (!hide)
        return;
    if (!*hide) {
        for (const auto& [k, bar] : lifeList)
            if (bar)
                SetActive(bar->gameObject(), true);
        return;
    }
    for (const auto& [k, bar] : lifeList)
        if (bar)
            SetActive(bar->gameObject(), false);
    for (const eng::Ref<One_PopInfo_Life>& bar : tempDisableList)
        if (bar)
            SetActive(bar->gameObject(), false);
    tempDisableList.clear();
    // Dropping these entries frees the hidden panels, so a fighter's next text binds one anew.
    // lifeList is kept, and the same bars can return on a show event.
    list.clear();
    for (const Node& n : popInfoList)
        SetActive(n.Get(), false);
}

void GameUIPopInfo::CallBack_BATTLECHANGE(const eng::Objs&) {
    // Clear comes first so that the bars of the previous fighters are free before InitLife hands
    // them out.
    Clear();
    SetActive(BigEffect.Get(), false);
    InitLife();
}

void GameUIPopInfo::CallBack_COMBONUM(const eng::Objs& objs) {
    if (const auto* n = EventArg<int32_t>(objs, 0))
        ShowComboNum(*n);
}

void GameUIPopInfo::ShowComboNum(int32_t num) {
    if (comboLabel) {
        comboLabel->SetText(std::to_string(num));
        comboLabel->SetAlpha(1);
    }
    Switch(comboTA.Get(), false);
    Switch(comboTS.Get(), false);
    Replay(comboTS.Get());
    if (comboSprite)
        comboSprite->SetAlpha(1);
    Switch(comboSpriteTA.Get(), false);
    Switch(comboSpriteTS.Get(), false);
    Replay(comboSpriteTS.Get());
    CancelInvoke("HideComboNum");
    Invoke("HideComboNum", [this] { HideComboNum(); }, 1.0f);
}

void GameUIPopInfo::HideComboNum() {
    Replay(comboTA.Get());
    Replay(comboSpriteTA.Get());
}

void GameUIPopInfo::ShowSkill(const eng::Objs& objs) {
    const bool* we = EventArg<bool>(objs, 0);
    const auto* name = EventArg<std::string>(objs, 1);
    const auto* model = EventArg<std::string>(objs, 2);
    const auto* oc = EventArg<OCType>(objs, 3);
    const float* scale = EventArg<float>(objs, 4);
    if (!we || !name || !model || !oc || !scale) {
        eng::Log::Error("battle overlay: a big-skill event with arguments of the wrong kind");
        return;
    }
    // The banner is hidden while the portrait loads; downHandler shows it once the portrait is in
    // place.
    SetActive(BigEffect.Get(), false);
    volume = *scale;
    CreatAvatar(*model);
    struct Tint {
        eng::Color one, three;
    };
    static const Tint tints[] = {
        {eng::Color::FromBytes(58, 0, 0, 255), eng::Color::FromBytes(255, 0, 0, 94)},
        {eng::Color::FromBytes(0, 79, 114, 255), eng::Color::FromBytes(133, 133, 133, 94)},
        {eng::Color::FromBytes(161, 63, 0, 255), eng::Color::FromBytes(133, 133, 133, 94)},
        {eng::Color::FromBytes(58, 0, 0, 255), eng::Color::FromBytes(255, 0, 0, 94)},
        {eng::Color::FromBytes(0, 81, 0, 255), eng::Color::FromBytes(190, 199, 35, 94)},
    };
    eng::GameObject* banner = BigEffect.Get();
    // The enum value counts from 1 here, so 3 uses tints[2]. Outside 1 to 5 the materials keep the
    // colours they have.
    const int32_t k = static_cast<int32_t>(*oc);
    if (banner && k >= 1 && k <= 5) {
        const Tint& t = tints[k - 1];
        for (const auto& [path, c] : {std::pair{"Effect_ui_chuzhao/Effect_skill01/Effect_skill001", t.one},
                                      std::pair{"Effect_ui_chuzhao/Effect_skill01/Effect_skill003", t.three}})
            if (eng::GameObject* mesh = banner->FindChild(path))
                if (auto* r = mesh->GetComponent<eng::Renderer>(); r && r->material())
                    r->material()->SetColor("_TintColor", c);
    }
    eng::GameObject* labelNode = banner ? banner->FindChild("Effect_ui_chuzhao/Effect_skill03/Label") : nullptr;
    if (auto* label = labelNode ? labelNode->GetComponent<eng::ui::Label>() : nullptr)
        label->SetText(*name);
    // When we is false the banner is mirrored on x. The label sits below it and is mirrored again:
    // -1 times -1 is 1, so the name still reads the right way round.
    const float s = *we ? 1.0f : -1.0f;
    if (banner)
        banner->transform().SetLocalScale({s, 1, 1});
    if (labelNode)
        labelNode->transform().SetLocalScale({s, 1, 1});
}

// avatarName_ changes even when the new name is empty, so a load still under way for an earlier
// skill is turned down by downHandler.
void GameUIPopInfo::CreatAvatar(const std::string& model) {
    DeletMod();
    avatarName_ = model;
    DownloadManager* loader = DownloadManager::existing();
    if (model.empty() || !loader)
        return;
    // The load may finish after the window is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    eng::Ref<GameUIPopInfo> self(this);
    loader->AddDown(model, [self, model](const std::any& obj) {
        if (GameUIPopInfo* w = self.Get())
            w->downHandler(model, obj);
    });
}

// A loaded object gives its own name, or an empty string if it is null. Any other payload falls
// back to the requested name, provided a template is registered under it.
std::string GameUIPopInfo::ModelNameOf(const std::string& name, const std::any& loaded) {
    if (const auto* model = std::any_cast<eng::Ref<eng::GameObject>>(&loaded))
        return *model ? (*model)->name() : std::string();
    // Templates are built in code too: a registered builder serves when the bundle brought none.
    return eng::Templates::Has(name) ? name : std::string();
}

void GameUIPopInfo::downHandler(const std::string& name, const std::any& ob) {
    const std::string model = ModelNameOf(name, ob);
    // The name is checked against the latest request: if B was asked for while A was loading, A's
    // arrival is dropped.
    if (name != avatarName_ || model.empty() || !avatarParent)
        return; // a portrait that never loads leaves the banner hidden
    PlacePortrait(mod, avatarParent, model, {40, -180, -500}, volume, model, 8010);
    if (mod)
        SetActive(BigEffect.Get(), true);
}

// Replaces the object in mod with a fresh copy of model under mount, which must not be null. If
// the copy fails, mod ends up empty, and downHandler tests that before showing the banner.
void GameUIPopInfo::PlacePortrait(eng::Ref<eng::GameObject>& mod, const eng::Ref<eng::GameObject>& mount, const std::string& model,
                                  eng::Vec3 at, float volume, const std::string& name, int32_t renderQueue) {
    if (mod)
        eng::Object::Destroy(mod.Get());
    mount->transform().SetLocalEulerAngles({});
    mod = eng::Templates::Instantiate(model, mount);
    if (!mod)
        return;
    mod->transform().SetLocalEulerAngles({0, 180, 0});
    mod->transform().SetLocalPosition(at);
    const float s = 240 * volume;
    mod->transform().SetLocalScale({s, s, s});
    mod->SetName(name);
    DevozazToolsUi::ModCheck(model, mod.Get());
    DevozazToolsUi::SetLayer(mod.Get(), 5);
    DevozazToolsUi::SetRenderQ(mod.Get(), renderQueue);
}

void GameUIPopInfo::DeletMod() {
    GameUIPopInfo* w = instance();
    if (!w || !w->mod)
        return;
    eng::Object::Destroy(w->mod.Get());
    w->mod = {};
    SetActive(BigEffect.Get(), false);
}

void GameUIPopInfo::ShowChainSkill(const eng::Objs& objs) {
    const auto* hero = EventArg<std::shared_ptr<HeroData>>(objs, 0);
    const auto* name = EventArg<std::string>(objs, 1);
    const auto* callback = EventArg<eng::Handler>(objs, 2);
    if (!name || !callback) {
        eng::Log::Error("battle overlay: a chain event with arguments of the wrong kind");
        return;
    }
    if (ChainEffect)
        ChainEffect->Show(hero ? *hero : nullptr, *name, *callback);
    else
        (*callback)({}); // without the cut-in the chain still goes on
}

// The main camera turns pos into viewport coordinates and the UI camera turns those into a point
// in its own view, so the middle of one view maps to the middle of the other. If either camera is
// missing, the effect appears where it last was.
void GameUIPopInfo::ShowCutEffect(bool b, eng::Vec3 pos) {
    eng::GameObject* effect = CutEffect.Get();
    if (!effect)
        return;
    SetActive(effect, b);
    if (!b)
        return;
    eng::Camera* world = CameraManager::MainCamera();
    eng::Camera* ui = eng::Camera::FindCameraForLayer(GameData::LAYER_UI);
    if (world && ui)
        effect->transform().SetPosition(ui->ViewportToWorldPoint(world->WorldToViewportPoint(pos)));
}

} // namespace Devozaz
