#pragma once
// PlayerManager: the city's players and pets; a stand-in until the main screen is built.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace Devozaz {

class PetData;

class PlayerManager {
public:
    static void BuildPet(const std::shared_ptr<PetData>& pet, eng::GameObject* owner, bool mine);
    // The city way points from constant row 34 ("x,y,z|x,y,z...").
    static std::vector<eng::Vec3> wayPoint();
};

} // namespace Devozaz
