#pragma once
// PlayerManager: the main city's crowd of other players (one per city scene). It asks the server
// for the players to show (13000 -> 23000) at most once every RefreshTime seconds of real time,
// keeps the city's way points, makes one walker per listed player under "Players" and a pet
// follower for every owner (the other players' pets under "Pets", the player's own under its own
// parent). Nothing of the walking is shared with the server: each client walks its crowd at random.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class ReceiveParse;

class PlayerManager : public eng::Component {
public:
    static constexpr float RefreshTime = 600;
    static constexpr int16_t CM_VIEW_PLATER = 13000;
    static constexpr int16_t SM_VIEW_PLATER = 23000;
    static constexpr int32_t WayPointRow = 34;
    static constexpr int32_t SpeedRow = 32;
    // Templates the city scene registers for a walker and a pet follower.
    static constexpr const char* PlayerTemplate = "CityPlayer";
    static constexpr const char* PetTemplate = "CityPet";

    static PlayerManager* instance() { return _instance.Get(); }

    std::string playerPrefab = PlayerTemplate;
    std::string petPrefab = PetTemplate;
    eng::Ref<eng::GameObject> players;
    eng::Ref<eng::GameObject> pets;
    eng::Ref<eng::GameObject> myPets;
    // Owner -> the pet shown for it; an owner has at most one.
    std::vector<std::pair<eng::Ref<eng::GameObject>, eng::Ref<eng::GameObject>>> showPet;

    // The city way points from constant row 34 ("x,y,z|x,y,z..."), read once per run when the
    // row is there; also the touch controller's map points.
    static const std::vector<eng::Vec3>& wayPoint();
    // Forgets the way points (a new client in the same process reads them again).
    static void ResetWayPoint();

    static std::shared_ptr<ShowData> GetPlayerInfo(int32_t id);
    // A way point at random, moved by up to 2 on x and z and lifted 0.01; without way points the
    // city's origin, moved the same way.
    eng::Vec3 GetRandowWay() const;
    void BuildPet(const std::shared_ptr<PetData>& pd, eng::GameObject* tf, bool my);
    void ClearPet(eng::GameObject* tf);

    // The players of one 23000 body, read from the frame's read position. Every count and string
    // is checked against the body: a body that runs short gives nothing (and says why in error).
    static std::optional<std::vector<std::shared_ptr<ShowData>>> ReadPlayers(ReceiveParse& rp, std::string& error);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine StartCrowd();
    void AskPlayers();
    void Net23000_CallBack(const eng::Objs& objs);
    void BuildPlayers();

    static inline eng::Ref<PlayerManager> _instance;
};

} // namespace Devozaz
