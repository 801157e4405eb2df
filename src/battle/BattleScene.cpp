// The battle's scenes: the component and contents of the scene "Battle", the level scenes built
// from their bundles' descriptions, and the fighters' models, sites and movement in them.
#include "src/battle/Battle.h"

#include "src/app/AniManager.h"
#include "src/app/BloomToggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/HideManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/ScreenFade.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BuffControl.h"
#include "src/battle/FighterData.h"
#include "src/config/XmlManager.h"
#include "src/data/PetData.h"
#include "src/data/TableRead.h"
#include "src/main/city/CityScene.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Asset.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/util/Json.h"

#include <nlohmann/json.hpp>

#include <any>
#include <array>
#include <cmath>

namespace Devozaz {
namespace {

using Node = eng::Ref<eng::GameObject>;

// Sites stand in two ranks of three lanes a side, the sides facing each other along z.
constexpr float kLaneGap = 2.5f;
// Distances from the middle of the rig along z; BuildSite gives them a minus sign for heroes and a
// plus sign for enemies.
constexpr float kFrontRank = 2.5f;
constexpr float kBackRank = 5.0f;
// A starting size for the tap sphere; CreateMod replaces it with one that fits the fighter.
constexpr float kSiteRadius = 0.5f;
// Heroes run forward this fast between waves, the pet slower.
constexpr float kHeroRun = 5.0f;
constexpr float kPetRun = 2.0f;
// Split over the steps this gives 2 / 8 = 0.25 seconds between two camera positions.
constexpr float kWanderSeconds = 2.0f;
constexpr int kWanderSteps = 8;

// Names the kind for the analytics event and the message sent on entering the scene. Kinds without
// a case, None among them, come out as "None".
std::string_view KindName(BattleType t) {
    switch (t) {
    case BattleType::Normal: return "Normal";
    case BattleType::Arena: return "Arena";
    case BattleType::Boss: return "Boss";
    case BattleType::Trial: return "Trial";
    case BattleType::Multiplayer: return "Multiplayer";
    case BattleType::Tower: return "Tower";
    case BattleType::Treasure: return "Treasure";
    case BattleType::TreasureBoss: return "TreasureBoss";
    case BattleType::GuildBoss: return "GuildBoss";
    case BattleType::FightShip: return "FightShip";
    case BattleType::FightIsland: return "FightIsland";
    case BattleType::FarFight: return "FarFight";
    case BattleType::LandCity: return "LandCity";
    case BattleType::HeroTrial: return "HeroTrial";
    case BattleType::Holy: return "Holy";
    case BattleType::TopArena: return "TopArena";
    case BattleType::GuildArena: return "GuildArena";
    case BattleType::Show: return "Show";
    case BattleType::Record: return "Record";
    case BattleType::City: return "City";
    default: return "None";
    }
}

// Builds one standing place. Sites 1 to 3 form the front rank and 4 to 6 the back; facing is 1 for
// heroes and -1 for enemies.
void BuildSite(const Node& side, int32_t site, float facing) {
    Node s = eng::GameObject::Create(std::to_string(site), side);
    // Site 5 gives (5 - 1) % 3 + 1 = lane 2, so x is 0, and the back rank puts a hero at z -5 and
    // an enemy at z 5. Lanes are not mirrored: site 1 is at x -2.5 on both sides, so equal sites
    // face each other.
    const int32_t lane = (site - 1) % 3 + 1;
    const float rank = site <= 3 ? kFrontRank : kBackRank;
    s->transform().SetLocalPosition({static_cast<float>(lane - 2) * kLaneGap, 0, facing * -rank});
    s->transform().SetLocalEulerAngles({0, facing > 0 ? 0.0f : 180.0f, 0});
    // SiteDeCreate recognises the site's fixed parts by the names Shadow, Focus, Power and
    // lifePosition. A further direct child added here needs its name added there too, or it is
    // sent to the pool as if it were a model.
    eng::GameObject::Create("Shadow", s);
    // The focus marker: "Up" above the life bar and "Clicker", the tap target of a skill's aim.
    Node focus = eng::GameObject::Create("Focus", s);
    eng::GameObject::Create("Up", focus);
    Node clicker = eng::GameObject::Create("Clicker", focus);
    clicker->AddComponent<eng::BoxCollider>();
    clicker->SetLayer(GameData::LAYER_FIGHTER);
    focus->SetActive(false);
    eng::GameObject::Create("Power", s)->SetActive(false);
    eng::GameObject::Create("lifePosition", s)->transform().SetLocalPosition({0, CityScene::LifeHeight, 0});
    s->AddComponent<eng::SphereCollider>()->radius = kSiteRadius;
    // A site stays hidden until StandFighter puts a fighter on it.
    s->SetActive(false);
}

// Three numbers; none for anything else (or nothing).
std::optional<eng::Vec3> Vec(const nlohmann::json* j) {
    if (!j || !j->is_array() || j->size() != 3)
        return std::nullopt;
    for (const auto& v : *j)
        if (!v.is_number())
            return std::nullopt;
    return eng::Vec3{(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
}

// The level scene of a bundle's description: {"ground": [w, d], "markers": {"S1": {"position":
// [x, y, z], "rotation": [x, y, z]}, ...}, "wanderPath": [[x, y, z], ...], "origin": [x, y, z]};
// a level loaded beside another (a stage beside the city) stands at its origin, its ground,
// markers and path with it.
void BuildLevel(const std::string& levelName) {
    Node root = eng::GameObject::Create(levelName);
    nlohmann::json d = nlohmann::json::object();
    DownloadManager* loader = DownloadManager::existing();
    // With no loader or no text asset under this name, d stays an empty object: no error is logged
    // and the level is a bare ground of the default size.
    std::any asset = loader ? loader->GetDownloaded(levelName) : std::any();
    // The pointer form of any_cast yields null on another type, and this parse call returns a
    // discarded value instead of throwing. Broken JSON therefore fails the is_object test below
    // and is logged.
    if (auto* text = std::any_cast<std::shared_ptr<eng::res::TextAsset>>(&asset); text && *text)
        d = nlohmann::json::parse((*text)->text(), nullptr, false);
    if (!d.is_object()) {
        eng::Log::Error("level " + levelName + ": its description is not a JSON object; the level is empty");
        d = nlohmann::json::object();
    }
    eng::Vec2 ground{40, 40};
    if (const auto* g = eng::json::Member(d, "ground");
        g && g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
        ground = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    CityScene::BuildGround(root, {0, 0, 0}, ground);
    if (const auto* m = eng::json::Member(d, "markers"); m && m->is_object())
        for (const auto& [name, marker] : m->items()) {
            // A malformed marker is skipped without affecting the others; one lacking a valid
            // position or rotation is still created and keeps the default for that part.
            if (!marker.is_object())
                continue;
            Node s = eng::GameObject::Create(name, root);
            // World coordinates equal level coordinates here because the root has not been moved
            // yet.
            if (auto p = Vec(eng::json::Member(marker, "position")))
                s->transform().SetPosition(*p);
            if (auto r = Vec(eng::json::Member(marker, "rotation")))
                s->transform().SetEulerAngles(*r);
        }
    if (const auto* w = eng::json::Member(d, "wanderPath"); w && w->is_array()) {
        Node path = eng::GameObject::Create(Battle::WanderPathName, root);
        auto* ani = path->AddComponent<eng::CameraPathAnimator>();
        // Points that are not three numbers are left out and the rest keep their order.
        for (const auto& p : *w)
            if (auto v = Vec(&p))
                ani->points.push_back(*v);
        // Kept inactive until SceneWander switches it on.
        path->SetActive(false);
    }
    // The root moves last so that its children are carried along. A marker at [1, 0, 2] with the
    // origin [100, 0, 0] ends at [101, 0, 2]; moving the root before the SetPosition calls above
    // would leave the markers behind.
    if (auto origin = Vec(eng::json::Member(d, "origin")))
        root->transform().SetPosition(*origin);
}

} // namespace

// ---- the scene component

void Battle::Awake() {
    // BattleRecordInfo reads this state to decide between restarting in place and loading the
    // scene, and the interface is refreshed for it next.
    GameData::gameState = GameState::Battle;
    if (UIManager* ui = UIManager::instance())
        ui->RefreshUI(GameState::Battle);
    // The world boss has a rig of its own; without a battle the normal rig is shown.
    const bool bossRig = BattleManager::battleData && BattleManager::battleData->battleType == BattleType::Boss;
    if (site)
        site->SetActive(!bossRig);
    if (siteBoss)
        siteBoss->SetActive(bossRig);
    // The manager's scene code finds sites, pets and the camera under battleSite, so it must point
    // at the rig that is active.
    BattleManager::battleSite = bossRig ? siteBoss : site;
    if (BattleManager* bm = BattleManager::instance()) {
        // Cleared first, so that a level without a path does not keep the previous level's;
        // SceneWander then returns at once.
        bm->wanderPathAni = {};
        if (Node path = eng::GameObject::Find(WanderPathName))
            bm->wanderPathAni = eng::Ref<eng::CameraPathAnimator>(path->GetComponent<eng::CameraPathAnimator>());
    }
}

void Battle::Start() {
    const BattleType kind = BattleManager::battleData ? BattleManager::battleData->battleType : BattleType::None;
    eng::Analytics::Event("EnterBattle", KindName(kind));
    BattleManager* bm = BattleManager::instance();
    // The scene's objects are handed to the manager before the preparation routine starts. Without
    // effect_Site, for instance, ShowGrid does nothing.
    if (bm) {
        bm->effect_Site = effect_site;
        bm->clip = clip;
        bm->boxPrefab = box;
        bm->skillCamera = skillCamera;
    }
    if (BattleManager::buffControl)
        BattleManager::buffControl->stone = stone;
    if (HideManager* hide = HideManager::instance())
        for (const Node& s : allSite)
            hide->AddCheck(s.Get());
    // When the scene is opened without a battle there is nothing to prepare, and the routine is
    // not started.
    if (bm && BattleManager::battleData)
        bm->StartRoutine(bm->PrepareBattleWait(), "PrepareBattleWait");
    SendPackage::SendMsg("Entry Battle Scene:" + std::string(KindName(kind)));
}

// The time scale is global and would outlast the scene. The value 1 passes SetBattleSpeed
// unchanged, even with the top speed switched on.
void Battle::OnDestroy() {
    if (BattleManager* bm = BattleManager::existing())
        bm->SetBattleSpeed(1);
}

// Switches to the boss rig within a running scene. Fighters standing on the normal rig are not
// moved over; they have to be placed again through battleSite.
void Battle::ChangeSite() {
    if (site)
        site->SetActive(false);
    if (siteBoss)
        siteBoss->SetActive(true);
    BattleManager::battleSite = siteBoss;
}

// The node names are what other code searches for: StandFighter and ClearBattle look up "Hero/3"
// or "Enemy/3", and BuildScene looks up the camera by its path. Renaming a node here breaks those
// lookups, and most of them simply return when nothing is found.
Battle::Node Battle::BuildRig(const Node& parent, const std::string& name) {
    Node rig = eng::GameObject::Create(name, parent);
    Node heroes = eng::GameObject::Create("Hero", rig);
    Node enemies = eng::GameObject::Create("Enemy", rig);
    for (int32_t s = 1; s <= 6; ++s) {
        BuildSite(heroes, s, 1);
        BuildSite(enemies, s, -1);
    }
    // The pets stand level with their side's front rank but outside the lanes: x is -5 for ours
    // and 5 for theirs, while the lanes end at -2.5 and 2.5.
    eng::GameObject::Create("HeroPet", rig)->transform().SetLocalPosition({-2 * kLaneGap, 0, -kFrontRank});
    eng::GameObject::Create("EnemyPet", rig)->transform().SetLocalPosition({2 * kLaneGap, 0, kFrontRank});
    Node control = eng::GameObject::Create("CameraControl", rig);
    // A node between the control and the camera, so the root can be moved and set back to zero
    // while the camera keeps its own offset below it.
    Node cameraRoot = eng::GameObject::Create("Root", control);
    // The camera looks over our side's shoulder at the middle of the field.
    Node camera = eng::GameObject::Create("Main Camera", cameraRoot);
    camera->transform().SetLocalPosition({0, 11, -15});
    camera->transform().SetLocalEulerAngles({35, 0, 0});
    camera->AddComponent<eng::Camera>();
    // Casts blur it, light it up and lay the overlay over it through its switches.
    AddCameraSwitches(*camera, 60, 60);
    return rig;
}

void Battle::BuildScene() {
    Node o = eng::GameObject::Create(SceneName);
    Node normal = BuildRig(o, "Site");
    Node boss = BuildRig(o, "SiteBoss");
    // Only one main camera at a time: the rig that is shown tags its own.
    if (eng::GameObject* c = normal->FindChild("CameraControl/Root/Main Camera"))
        c->SetTag("MainCamera");
    // Both cameras carry the tag from the start; Battle::Awake then leaves one rig active and with
    // it one tagged camera.
    if (eng::GameObject* c = boss->FindChild("CameraControl/Root/Main Camera"))
        c->SetTag("MainCamera");
    // The site marker and the drop box are the pool's templates: the scene keeps one of each for
    // the battle to copy.
    eng::Templates::Register(SiteMarkerName, [](eng::GameObject& marker) {
        eng::GameObject::Create("Effect_Site01", marker.Self());
        eng::GameObject::Create("Effect_Site03", marker.Self())->SetActive(false);
    });
    eng::Templates::Register(DropBoxName, [](eng::GameObject& box) {
        box.AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    });
    Node effects = eng::GameObject::Create(SiteMarkerName, o);
    Node dropBox = eng::GameObject::Create(DropBoxName, o);
    dropBox->SetActive(false);
    // Awake reads site and siteBoss, so the component is added while the object is inactive, its
    // fields are filled, and the object is switched on last.
    o->SetActive(false);
    auto* battle = o->AddComponent<Battle>();
    battle->site = normal;
    battle->siteBoss = boss;
    battle->effect_site = effects;
    battle->box = dropBox;
    battle->allSite = {normal, boss};
    o->SetActive(true);
}

void RegisterLevelScene(const std::string& levelName) {
    if (levelName.empty())
        return;
    // The name is captured by value because the level is built later, when the scene is loaded and
    // the caller's string may be gone.
    eng::Scenes::Register(levelName, [levelName](eng::Scene&) { BuildLevel(levelName); });
}

// ---- the battle manager's part of the scene

void BattleManager::SetBattleSpeed(float v) {
    // Any speed other than 1 is replaced by the top speed when that is switched on and allowed.
    // The top speed is the second part of the table cell: a cell of "2,3" turns a requested 2 into
    // 3. A missing cell, a single part or a part that is not a number leaves v as requested.
    if (v != 1 && battleMaxSpeed && DevozazTools::CanMaxSpeed())
        if (auto cell = XmlManager::GetValue(XmlType::constantTemplate, 219, "value", true)) {
            std::vector<std::string_view> parts = TableRead::Split(*cell, ',');
            if (parts.size() > 1)
                if (std::optional<int32_t> top = TableRead::TryInt(parts[1]))
                    v = static_cast<float>(*top);
        }
    eng::Time::SetTimeScale(v);
}

void BattleManager::PlaceRig() {
    eng::GameObject* rig = battleSite.Get();
    const BattleData& bd = *battleData;
    // battleIndex counts waves from 1, so 0 or a wave beyond the list leaves the rig where it is.
    if (!rig || bd.battleIndex < 1 || static_cast<size_t>(bd.battleIndex) > bd.battleSites.size())
        return;
    // In wave 2 with the sites "1" and "4" the rig goes to the marker "S4". The rig takes over the
    // marker's position and rotation, and all sites, pets and the camera move with it.
    Node marker = eng::GameObject::Find("S" + bd.battleSites[static_cast<size_t>(bd.battleIndex - 1)]);
    if (!marker) {
        eng::Log::Warning("the level has no marker S" + bd.battleSites[static_cast<size_t>(bd.battleIndex - 1)]);
        return;
    }
    rig->transform().SetPosition(marker->transform().position());
    rig->transform().SetRotation(marker->transform().rotation());
}

void BattleManager::StandFighter(FighterData& fd, bool createModel) {
    eng::GameObject* rig = battleSite.Get();
    eng::GameObject* s = rig ? rig->FindChild((fd.we ? "Hero/" : "Enemy/") + std::to_string(fd.site)) : nullptr;
    if (!s)
        return;
    s->SetActive(true);
    // Without createModel the site is shown and the position refreshed, while the fighter's
    // existing model is left alone.
    if (createModel)
        CreateMod(fd, s->Self());
    // This is the fighter's home in world space, which ShowGrid and the end of AllMove use. The
    // rig has to be on its marker by now, or the stored place belongs to the previous wave.
    fd.position = s->transform().position();
}

// Puts a model on the site and fits the shadow, markers and collider to the fighter. When no model
// can be created the fighter still gets its frame, shadow and markers, with mod and ani left
// empty.
void BattleManager::CreateMod(FighterData& fd, const Node& site) {
    if (!site)
        return;
    fd.frame = site;
    InstanceManager* pool = InstanceManager::instance();
    Node mod = pool ? pool->Create(fd.prefab, site->transform().position(), site->transform().eulerAngles()) : Node();
    fd.mod = mod;
    // Cleared before the new model is looked at, so no animator of an earlier model remains if
    // this one has none.
    fd.ani = {};
    if (mod) {
        // The model was created at the site's world pose, which this keeps while parenting it; the
        // scale is then set relative to the site.
        mod->SetParent(site, true);
        mod->transform().SetLocalScale({fd.volume, fd.volume, fd.volume});
        if (auto* a = mod->GetComponentInChildren<eng::Animator>(true)) {
            a->SetFloat("speed", 0);
            fd.ani = eng::Ref<eng::Animator>(a);
        }
    }
    if (eng::GameObject* shadow = site->FindChild("Shadow")) {
        fd.shadow = shadow->Self();
        // A radius of 0.5 at volume 1.2 gives a shadow scale of 0.5 * 2.5 * 1.2 = 1.5.
        const float s = fd.radius * 2.5f * fd.volume;
        shadow->transform().SetLocalScale({s, s, s});
    }
    if (mod)
        fd.InitMod();
    if (eng::GameObject* focus = site->FindChild("Focus")) {
        fd.focusEffect = focus->Self();
        focus->SetActive(false);
    }
    if (eng::GameObject* power = site->FindChild("Power")) {
        fd.powerEffect = power->Self();
        power->SetActive(false);
    }
    if (auto* sphere = site->GetComponent<eng::SphereCollider>()) {
        sphere->radius = fd.volume * fd.radius;
        const float lifeHeight = fd.lifePosition ? fd.lifePosition->transform().position().y : CityScene::LifeHeight;
        // The centre is relative to the site, so the site's height is taken off the life bar's
        // world height and the sphere sits halfway up. A life bar at 3.2 over a site at 0.2 gives
        // 1.5.
        sphere->center = {0, (lifeHeight - site->transform().position().y) * 0.5f, 0};
    }
}

void BattleManager::CreatePet(const std::shared_ptr<PetData>& pet, const std::string& siteName) {
    eng::GameObject* rig = battleSite.Get();
    eng::GameObject* pa = rig ? rig->FindChild(siteName) : nullptr;
    // Pets are placed in the first wave and left alone in later ones.
    if (!pa || battleData->battleIndex != 1)
        return;
    // The previous pet is found by the name given to it below and removed first, so calling this
    // again does not stack pets.
    if (eng::GameObject* old = pa->FindChild("Pet"))
        eng::Object::Destroy(old);
    // A null pet hides its place; the old model is already gone by then.
    pa->SetActive(pet != nullptr);
    InstanceManager* pool = InstanceManager::instance();
    Node mod = pet && pool ? pool->Create(pet->prefab) : Node();
    if (!mod)
        return;
    mod->SetParent(pa->Self(), false);
    mod->transform().SetLocalEulerAngles({0, 0, 0});
    // Prefabs with "_U" in their name stand one unit higher than the others.
    mod->transform().SetLocalPosition(pet->prefab.find("_U") != std::string::npos ? eng::Vec3{0, 1, 0} : eng::Vec3{});
    mod->SetName("Pet");
    pet->mod = mod;
}

// Clears the enemy sites in either case and the hero sites only with all, so heroes can stay in
// place when a wave's enemies are removed. Pets are not touched.
void BattleManager::ClearBattle(bool all) {
    eng::GameObject* rig = battleSite.Get();
    if (!rig)
        return;
    if (all)
        for (int32_t s = 1; s <= 6; ++s)
            SiteDeCreate(rig->FindChild("Hero/" + std::to_string(s)));
    for (int32_t s = 1; s <= 6; ++s)
        SiteDeCreate(rig->FindChild("Enemy/" + std::to_string(s)));
}

void BattleManager::SiteDeCreate(eng::GameObject* node) {
    if (!node)
        return;
    // The site's own parts stay; whatever else it holds (a model) goes back to the pool.
    std::vector<Node> models;
    // Models are collected before any is given back, because handing one to the pool can change
    // the child list that this loop walks by index.
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::GameObject* c = node->GetChild(i);
        const std::string& n = c->name();
        if (n != "Shadow" && n != "Focus" && n != "Power" && n != "lifePosition")
            models.push_back(c->Self());
    }
    InstanceManager* pool = InstanceManager::instance();
    for (const Node& m : models)
        if (pool)
            pool->DeCreate(m, 0);
    node->SetActive(false);
}

void BattleManager::ShowGrid(FighterData* fd, bool b) {
    if (!effect_Site || !fd)
        return;
    InstanceManager* pool = InstanceManager::instance();
    // Hiding returns the marker and empties the reference, so hiding twice gives nothing back a
    // second time.
    if (!b) {
        if (pool && fd->sitePrefab)
            pool->DeCreate(fd->sitePrefab, 0);
        fd->sitePrefab = {};
        return;
    }
    eng::GameObject* model = fd->mod.Get();
    const eng::Vec3 rot = model ? model->transform().eulerAngles() : eng::Vec3{};
    Node marker = pool ? pool->Create(effect_Site, fd->position, rot) : Node();
    fd->sitePrefab = marker;
    if (!marker)
        return;
    // A marker from the pool may still show the state of its last use, so both effects are set
    // explicitly.
    if (eng::GameObject* on = marker->FindChild("Effect_Site01"))
        on->SetActive(true);
    if (eng::GameObject* off = marker->FindChild("Effect_Site03"))
        off->SetActive(false);
    const float scale = fd->we ? 1.1f : 1.3f;
    marker->transform().SetLocalScale({scale, scale, scale});
}

namespace {
// The direction the node faces in world space. Hero sites are not turned within the rig, so heroes
// run the way the rig points.
eng::Vec3 Forward(eng::GameObject& o) { return o.transform().rotation() * eng::Vec3{0, 0, 1}; }
} // namespace

// Moves the heroes' sites and the pet forward every frame of a run (AllMove).
class HeroRun : public eng::Component {
public:
    // References rather than plain pointers: a site or pet destroyed during the run tests false
    // and is skipped.
    std::vector<Node> sites;
    Node pet;

protected:
    void Update() override {
        const float dt = eng::Time::deltaTime();
        // The step is scaled by the frame time, so the distance depends on the duration and not on
        // the frame rate: in 0.5 seconds a hero covers 2.5 units and the pet 1.
        for (const Node& s : sites)
            if (s)
                s->transform().SetPosition(s->transform().position() + Forward(*s) * (kHeroRun * dt));
        if (pet)
            pet->transform().SetPosition(pet->transform().position() + Forward(*pet) * (kPetRun * dt));
    }
};

// Plays the run animation while a temporary HeroRun moves the hero sites, then sets everything
// back. The waves only appear to be apart: no hero keeps the distance run.
eng::Routine BattleManager::AllMove(float st) {
    BattleData& bd = *battleData;
    AniManager* anis = AniManager::instance();
    Node pet = bd.heroPet ? bd.heroPet->mod : Node();
    HeroRun* run = nullptr;
    if (battleSite) {
        run = gameObject()->AddComponent<HeroRun>();
        for (const Fighter& fd : bd.hero) {
            if (anis && fd->ani)
                anis->DoAct(fd->ani.Get(), Act::speed, 1.0f);
            if (fd->frame)
                run->sites.push_back(fd->frame);
        }
        run->pet = pet;
    }
    // The run has a known end, so a battle on a virtual clock passes it in one step.
    co_await eng::WaitSeconds(st);
    // The mover is removed before the sites are set back, so that it does not go on pushing them
    // forward.
    if (run)
        eng::Object::Destroy(run);
    for (const Fighter& fd : bd.hero) {
        if (anis && fd->ani)
            anis->DoAct(fd->ani.Get(), Act::speed, 0.0f);
        // The position is read after the wait, so a fighter placed anew during the run ends up at
        // the new place, not where the run began.
        if (fd->frame)
            fd->frame->transform().SetPosition(fd->position);
    }
    if (pet)
        pet->transform().SetLocalPosition({0, 0, 0});
}

eng::Routine BattleManager::SceneWander() {
    eng::CameraPathAnimator* path = wanderPathAni.Get();
    if (!path)
        co_return;
    eng::GameObject* root = battleSite ? battleSite->FindChild(Battle::CameraRootPath) : nullptr;
    // Without a camera root there is nothing to lead along the path, so the path is disabled and
    // left hidden.
    if (!root) {
        path->SetEnabled(false);
        co_return;
    }
    path->gameObject()->SetActive(true);
    // The path drives the root above the camera, so the camera's own offset and tilt stay as
    // BuildRig set them.
    path->animationObject = root->Self();
    // Nine positions, from 0 / 8 to 8 / 8, with eight waits between them: 2 seconds in all and
    // none after the last position.
    for (int i = 0; i <= kWanderSteps; ++i) {
        // Tested again on each step because the level, and the path with it, can disappear during
        // a wait; the rig is looked up afresh below for the same reason.
        if (wanderPathAni)
            wanderPathAni->Seek(static_cast<float>(i) / kWanderSteps);
        if (i < kWanderSteps)
            co_await eng::WaitSeconds(kWanderSeconds / kWanderSteps);
    }
    // Back to the battle camera's own pose.
    if (eng::GameObject* r = battleSite ? battleSite->FindChild(Battle::CameraRootPath) : nullptr)
        r->transform().SetLocalPosition({0, 0, 0});
}

// The fade is started without being waited for, so it runs alongside the heroes. The routine ends
// with the half-second run, and without a rig it just waits that time.
eng::Routine BattleManager::NextWaveFade() {
    if (battleSite)
        ScreenFade::AddFade(gameObject(), ScreenFade::FadeType::InOut, 0.4f, 0.2f, 0.3f, eng::Color{0, 0, 0, 1});
    co_await AllMove(0.5f);
}

} // namespace Devozaz
