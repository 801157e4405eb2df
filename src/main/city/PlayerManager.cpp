/*
 * Fills the city with the other players and their pets. Once the game state is Main, StartCrowd
 * either asks the server for a new list or rebuilds the crowd from the one kept in PlayerData. The
 * reply goes through ReadPlayers, which yields a whole list or nothing, and then BuildPlayers
 * makes a named walker per entry and BuildPet its follower. Way points are read once from the
 * constant table and shared with PlayerAI, and showPet links owners to pets so that an old pet can
 * be removed.
 */
#include "src/main/city/PlayerManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Navigation.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/config/XmlManager.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/city/PetAI.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

namespace {

// The optional tells "not read yet" from "read, but empty": an empty list is kept and not parsed
// again.
std::optional<std::vector<eng::Vec3>>& WayPoints() {
    static std::optional<std::vector<eng::Vec3>> points;
    return points;
}

// The smallest entry of a 23000 body: id, an empty name, level, vip, title, rid, k and petRid.
constexpr int32_t PlayerEntryBytes = 4 + 2 + 1 + 1 + 4 + 4 + 1 + 4;

} // namespace

const std::vector<eng::Vec3>& PlayerManager::wayPoint() {
    std::optional<std::vector<eng::Vec3>>& points = WayPoints();
    if (points) return *points;
    auto value = XmlManager::GetValue(XmlType::constantTemplate, WayPointRow, "value", true);
    // Without the row (tables not loaded yet) nothing is kept, so a later call reads it.
    if (!value) {
        // The function returns a reference, so the empty result needs storage that outlives the
        // call.
        static const std::vector<eng::Vec3> none;
        return none;
    }
    points.emplace();
    for (const std::string& group : eng::Split(*value, '|', true)) {
        std::vector<std::string> n = eng::Split(group, ',');
        std::optional<float> x, y, z;
        // A group must have exactly three readable numbers: "1,2" or "1,x,3" is logged and
        // skipped, and the other groups still count.
        if (n.size() == 3) x = eng::ParseFloat(eng::Trim(n[0])), y = eng::ParseFloat(eng::Trim(n[1])), z = eng::ParseFloat(eng::Trim(n[2]));
        if (x && y && z)
            points->push_back({*x, *y, *z});
        else
            eng::Log::Error("city way point \"" + group + "\" is not x,y,z");
    }
    if (points->empty()) eng::Log::Warning("the city has no way points: the crowd walks only to its characters");
    return *points;
}

// Destroys the cached vector, so a reference taken from wayPoint() earlier must not be used after
// this.
void PlayerManager::ResetWayPoint() { WayPoints().reset(); }

std::shared_ptr<ShowData> PlayerManager::GetPlayerInfo(int32_t id) {
    PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ShowData>* entry = player ? player->showPlayer.Find(id) : nullptr;
    return entry ? *entry : nullptr;
}

eng::Vec3 PlayerManager::GetRandowWay() const {
    const std::vector<eng::Vec3>& points = wayPoint();
    eng::Vec3 p{};
    // The point (10, 0, 5) yields x from 8 to 12, y = 0.01 and z from 3 to 7, which spreads
    // walkers sharing a point. With no way points the spread is around the origin.
    if (!points.empty()) p = points[static_cast<size_t>(eng::Random::Range(0, static_cast<int32_t>(points.size())))];
    const float x = eng::Random::Range(-2.0f, 2.0f);
    const float z = eng::Random::Range(-2.0f, 2.0f);
    return p + eng::Vec3{x, 0.01f, z};
}

// ---- lifecycle

void PlayerManager::Awake() {
    _instance = eng::Ref<PlayerManager>(this);
    if (!players || !pets) {
        if (eng::Ref<eng::GameObject> others = eng::GameObject::Find("Others")) {
            if (!players)
                if (eng::GameObject* o = others->FindChild("Players")) players = o->Self();
            if (!pets)
                if (eng::GameObject* o = others->FindChild("Pets")) pets = o->Self();
        }
    }
}

void PlayerManager::OnDestroy() {
    // Clears the reference only if it still points here, so a manager that has woken since keeps
    // its place.
    if (_instance.Get() == this) _instance = {};
}

void PlayerManager::Start() { StartRoutine(StartCrowd(), "StartCrowd"); }

// The city map is in before the scene that makes the state Main: the crowd starts once both are.
eng::Routine PlayerManager::StartCrowd() {
    while (GameData::gameState != GameState::Main) co_await eng::NextFrame();
    wayPoint();
    PlayerData* player = NetData::playerData.get();
    if (!player) co_return;
    // The kept list is reused until the refresh time has passed; an empty list is asked for again
    // regardless of the time.
    if (player->showPlayer.empty() || eng::Time::realtimeSinceStartup() > player->lastRefreshPlayerTime)
        AskPlayers();
    else
        BuildPlayers();
}

void PlayerManager::AskPlayers() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    player->showPlayer.clear();
    // The time counts from the request and not from the reply.
    player->lastRefreshPlayerTime = eng::Time::realtimeSinceStartup() + RefreshTime;
    SendPackage(CM_VIEW_PLATER).Send(SM_VIEW_PLATER, eng::Handler(this, &PlayerManager::Net23000_CallBack), false);
}

// ---- the list

std::optional<std::vector<std::shared_ptr<ShowData>>> PlayerManager::ReadPlayers(ReceiveParse& rp, std::string& error) {
    std::vector<std::shared_ptr<ShowData>> out;
    try {
        // The smallest entry is 4 + 2 + 1 + 1 + 4 + 4 + 1 + 4 = 21 bytes, so 10 players need at
        // least 210. The reserve and the loop use the checked count, not the raw byte.
        const int32_t n = rp.CheckCount(rp.getByte(), PlayerEntryBytes);
        out.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const int32_t id = rp.getInt();
            std::string name = rp.getString();
            const uint8_t level = rp.getByte();
            const uint8_t vip = rp.getByte();
            const int32_t title = rp.getInt();
            const int32_t rid = rp.getInt();
            const int32_t k = rp.CheckCount(rp.getByte(), 4);
            std::vector<int32_t> looks;
            looks.reserve(static_cast<size_t>(k));
            for (int32_t j = 0; j < k; ++j) looks.push_back(rp.getInt());
            const int32_t petRid = rp.getInt();
            std::optional<uint8_t> petStar;
            // The star byte exists only behind a non-zero petRid. Reading it without that test
            // would shift every later field by one byte.
            if (petRid != 0) petStar = rp.getByte();
            // A field read from the zero tail behind the body means the entry was cut short.
            if (rp.ReadPastBody()) {
                error = "player " + std::to_string(i + 1) + " of " + std::to_string(n) + " runs past the body";
                return std::nullopt;
            }
            // Fewer than the three looks (weapon, body, wing) dress nothing.
            if (k > 0 && k < 3) eng::Log::Warning("player " + std::to_string(id) + " has " + std::to_string(k) + " looks of 3: none is worn");
            auto entry = std::make_shared<ShowData>(id, rid, level, vip, std::move(name), uint8_t{0}, uint8_t{0},
                                                    k >= 3 ? &looks : nullptr);
            entry->title = title;
            if (petStar) entry->pet = std::make_shared<PetData>(petRid, 1, *petStar, QualityType::White);
            out.push_back(std::move(entry));
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // Needed besides the check in the loop: with a count of 0 the loop body does not run at all.
    if (rp.ReadPastBody()) {
        error = "the list runs past the body";
        return std::nullopt;
    }
    return out;
}

void PlayerManager::Net23000_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_VIEW_PLATER, eng::Handler(this, &PlayerManager::Net23000_CallBack));
    NetWorkManager* net = NetWorkManager::existing();
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    std::string error;
    std::optional<std::vector<std::shared_ptr<ShowData>>> list = ReadPlayers(*rp, error);
    if (!list) {
        // Nothing of a short list is kept: the emptied list lets the next city start ask again.
        eng::Log::Error("message 23000 dropped: " + error);
        return;
    }
    for (std::shared_ptr<ShowData>& entry : *list) {
        // Copied first, because the entry is moved from in the next call.
        const int32_t id = entry->id;
        player->showPlayer.Set(id, std::move(entry));
    }
    BuildPlayers();
}

// ---- the crowd

void PlayerManager::BuildPlayers() {
    PlayerData* player = NetData::playerData.get();
    // The reply can arrive after the player has left the city; the list is then kept, but no
    // walkers are made.
    if (!player || GameData::gameState != GameState::Main) return;
    for (auto& [id, info] : player->showPlayer) {
        if (!info) continue;
        eng::Ref<eng::GameObject> frame = eng::Templates::Instantiate(playerPrefab);
        if (!frame) {
            eng::Log::Error("no walker template " + playerPrefab);
            // All walkers share this template, so the remaining entries would fail the same way.
            return;
        }
        frame->transform().SetEulerAngles({0, static_cast<float>(eng::Random::Range(0, 360)), 0});
        if (auto* agent = frame->GetComponent<eng::NavAgent>()) info->agent = eng::Ref<eng::NavAgent>(agent);
        frame->transform().SetPosition(GetRandowWay());
        // PlayerAI::Start parses this name to find its player, so it must be the bare id and be
        // set before Start runs.
        frame->SetName(std::to_string(id));
        if (players) frame->SetParent(players, true);
        info->frame = frame;
        BuildPet(info->pet, frame.Get(), false);
    }
}

void PlayerManager::BuildPet(const std::shared_ptr<PetData>& pd, eng::GameObject* tf, bool my) {
    if (!tf) return;
    // The old pet goes first, even when there is no new one: passing an empty pd is how an owner
    // loses its pet.
    ClearPet(tf);
    if (!pd) return;
    eng::Ref<eng::GameObject> pet = eng::Templates::Instantiate(petPrefab);
    if (!pet) {
        eng::Log::Error("no pet template " + petPrefab);
        return;
    }
    pet->SetName(std::string(tf->name()) + "_" + pd->name);
    const eng::Ref<eng::GameObject>& parent = my ? myPets : pets;
    if (parent) pet->SetParent(parent, true);
    if (auto* ai = pet->GetComponent<PetAI>()) ai->Init(tf->Self(), pd->prefab);
    // ClearPet finds the pet by this owner reference; without the pair a second BuildPet would
    // leave two pets behind one owner.
    showPet.emplace_back(tf->Self(), pet);
}

void PlayerManager::ClearPet(eng::GameObject* tf) {
    // Pairs whose owner or pet has been destroyed are dropped first, so the pet found below still
    // exists.
    std::erase_if(showPet, [](const auto& e) { return !e.first || !e.second; });
    auto it = std::find_if(showPet.begin(), showPet.end(), [tf](const auto& e) { return e.first.Get() == tf; });
    if (it == showPet.end()) return;
    // Held in a copy, because erase invalidates the iterator and the pair with it.
    eng::Ref<eng::GameObject> pet = it->second;
    showPet.erase(it);
    if (auto* ai = pet->GetComponent<PetAI>()) ai->Clear();
}

} // namespace Devozaz
