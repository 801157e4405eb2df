// What opens a wave: the opening show battle's film, the boss's entrance with the hit points of the
// boss battle kinds, and the first wave's glass over the camera with the pets' guard markers.
#include "src/battle/BattleManager.h"

#include "src/app/AniManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/Movie.h"
#include "src/app/ScreenFade.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/CameraManager.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/data/PetData.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Touches.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <string>

namespace Devozaz {
namespace {

constexpr const char* kMovie = "movie.mp4";
// Seconds of the opening film the build ships (none headless, like the intro's).
constexpr float kMovieSeconds = DEVOZAZ_INTRO_SECONDS;
// The longest the film may hold the battle beyond its length.
constexpr double kMovieMaxWait = Movie::MaxWait;

bool Touched() { return !eng::Touches::All().empty() || eng::Input::GetMouseButton(0); }

} // namespace

// Runs until the player stops, a touch ends it, or the time limit passes. In each case the node
// made here is destroyed if it still exists, so the film leaves nothing behind.
eng::Routine BattleManager::PlayMovie() {
    Node film = eng::GameObject::Create(kMovie);
    // The node stays inactive until the player has its length, because the activation below must
    // not find a player whose length is still unset.
    film->SetActive(false);
    auto* player = film->AddComponent<VideoPlayer>();
    player->length = kMovieSeconds;
    // The platform's player draws the film over black; the stand-in only times it.
    film->SetActive(true);
    const double started = eng::Time::realtimeSinceStartupAsDouble();
    eng::Ref<VideoPlayer> playing(player);
    // The body comes before the test so that one frame passes after activation before isPlaying is
    // asked. The player is checked again after each wait, since its node can be destroyed while
    // this routine is suspended.
    do {
        co_await eng::NextFrame();
        if (playing && Touched())
            playing->ReachEnd();
        if (eng::Time::realtimeSinceStartupAsDouble() - started > kMovieSeconds + kMovieMaxWait) {
            eng::Log::Warning("the opening film did not report its end; going on");
            break;
        }
    } while (playing && playing->isPlaying());
    if (film)
        eng::Object::Destroy(film.Get());
}

// Looks for a boss in the current enemies, plays its entrance and then fills in its hit points.
// The waits add up to 4.2 seconds with a boss; without one the routine only sends the two
// show-again events and ends.
eng::Routine BattleManager::CheckBossShow() {
    BattleData& bd = *battleData;
    boss.reset();
    for (const Fighter& fd : bd.enemy)
        if (fd->type == FighterType::Boss) {
            boss = fd;
            break;
        }
    if (boss) {
        DoEvent(EVENT_UIHIDE, {true});
        DoEvent(EVENT_HPUIHIDE, {true});
        BossEntrance(*boss);
        co_await eng::WaitSeconds(3.2f);
        if (battleSite)
            ScreenFade::AddFade(gameObject(), ScreenFade::FadeType::InOut, 0.2f, 0.2f, 0.2f, eng::Color{0, 0, 0, 1});
        co_await eng::WaitSeconds(1);
        // Boss battles carry both values in the battle data. The treasure and guild kinds take the
        // current value from difficulty and the maximum from their table row: difficulty 5000 with
        // maxHP 20000 gives 5000 of 20000. A missing or unreadable maxHP gives a maximum of 0, and
        // any other kind keeps the fighter's own values.
        if (bd.battleType == BattleType::Boss) {
            boss->hp = static_cast<float>(bd.bossHp);
            boss->hpMax = static_cast<float>(bd.bossHpMax);
        } else if (bd.battleType == BattleType::TreasureBoss) {
            boss->hp = static_cast<float>(bd.difficulty);
            auto max = XmlManager::GetValue(XmlType::treasureBossTemplate, bd.levelID, "maxHP");
            boss->hpMax = static_cast<float>(max ? TableRead::TryInt(*max).value_or(0) : 0);
        } else if (bd.battleType == BattleType::GuildBoss) {
            boss->hp = static_cast<float>(bd.difficulty);
            auto max = XmlManager::GetValue(XmlType::guildBossTemplate, bd.levelID, "maxHP");
            boss->hpMax = max ? TableRead::TryFloat(*max).value_or(0) : 0;
        }
    }
    // Sent outside the boss branch, so the interface is switched back on whether or not an
    // entrance hid it.
    DoEvent(EVENT_UIHIDE, {false});
    DoEvent(EVENT_HPUIHIDE, {false});
}

void BattleManager::BossEntrance(FighterData& fd) {
    if (!battleSite)
        return;
    eng::GameObject* model = fd.mod.Get();
    // The model's place in the scene is preferred; the fighter's stored position serves when no
    // model exists.
    const eng::Vec3 at = model ? model->transform().position() : fd.position;
    // The camera move is started as a routine of its own and not awaited, so this method returns
    // at once and the caller's 3.2-second wait is what leaves time for it.
    if (CameraManager* cm = CameraManager::instance())
        cm->StartRoutine(cm->Begin("Boss", 0, 0, 0, at, {}), "Begin");
    if (fd.ani)
        if (AniManager* anis = AniManager::instance())
            anis->DoAct(fd.ani.Get(), Act::show);
}

eng::Routine BattleManager::BattleBeginShow() {
    BattleData& bd = *battleData;
    if (bd.battleIndex != 1)
        co_return;
    co_await eng::WaitSeconds(0.2f);
    InstanceManager* pool = battleSite ? InstanceManager::instance() : nullptr;
    eng::Camera* cam = CameraManager::MainCamera();
    // A glass exists only if both the pool and the camera do, so the single test below also covers
    // every later use of pool and cam.
    Node glass = pool && cam ? pool->Create(std::string(useEffect[5])) : Node();
    if (!glass)
        co_return;
    eng::Transform& eye = cam->gameObject()->transform();
    glass->SetParent(cam->gameObject()->Self(), true);
    // Set after the parenting and in world space: an unrotated eye at (0, 10, 0) puts the glass at
    // (0, 10, 4), and from then on it follows the camera.
    glass->transform().SetPosition(eye.position() + eye.rotation() * eng::Vec3::Forward() * 4.0f);
    glass->transform().SetLocalRotation(eng::Quat::Identity());
    pool->DeCreate(glass, 2);
    if (!bd.heroPet && !bd.enemyPet)
        co_return;
    struct Side {
        // A reference into the battle data, not a share of the pet. It holds because the loop over
        // the sides never suspends.
        const std::shared_ptr<PetData>& pet;
        const char* sites;
        float scale;
    };
    for (const Side& side : {Side{bd.heroPet, "Hero/", 1.1f}, Side{bd.enemyPet, "Enemy/", 1.3f}}) {
        if (!side.pet)
            continue;
        for (int32_t n : side.pet->guardRange) {
            // Sites are found by path, so guard range 3 on our side looks up "Hero/3". A number
            // without such a child is skipped and the others still get their markers.
            eng::GameObject* site = battleSite ? battleSite->FindChild(side.sites + std::to_string(n)) : nullptr;
            if (!site)
                continue;
            Node marker = effect_Site ? pool->Create(effect_Site, site->transform().position(),
                                                     site->transform().eulerAngles())
                                      : Node();
            // Leaves the whole routine, not just this site: the remaining markers and the closing
            // half second are dropped too.
            if (!marker)
                co_return;
            if (eng::GameObject* on = marker->FindChild("Effect_Site01"))
                on->SetActive(false);
            if (eng::GameObject* guard = marker->FindChild("Effect_Site03"))
                guard->SetActive(true);
            marker->transform().SetLocalScale({side.scale, side.scale, side.scale});
            pool->DeCreate(marker, 2);
        }
    }
    co_await eng::WaitSeconds(0.5f);
}

} // namespace Devozaz
