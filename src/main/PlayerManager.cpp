/*
 * Reads the city way points from the text of a constant row; the pet builder only reports itself
 * as not built.
 */
#include "src/main/PlayerManager.h"

#include "engine/util/Text.h"
#include "src/app/NotBuilt.h"
#include "src/config/XmlManager.h"

namespace Devozaz {

namespace {
constexpr int32_t WayPointRow = 34;
}

void PlayerManager::BuildPet(const std::shared_ptr<PetData>&, eng::GameObject*, bool) {
    NotBuilt("PlayerManager.BuildPet");
}

std::vector<eng::Vec3> PlayerManager::wayPoint() {
    std::vector<eng::Vec3> points;
    auto value = XmlManager::GetValue(XmlType::constantTemplate, WayPointRow, "value", true);
    if (!value) return points;
    // For example "1,0,2|5,6" gives the single point (1, 0, 2): a group without exactly three
    // parts, or with a part that is no number, is dropped.
    for (const std::string& group : eng::Split(*value, '|', true)) {
        std::vector<std::string> n = eng::Split(group, ',');
        if (n.size() != 3) continue;
        auto x = eng::ParseFloat(n[0]), y = eng::ParseFloat(n[1]), z = eng::ParseFloat(n[2]);
        if (x && y && z) points.push_back({*x, *y, *z});
    }
    return points;
}

} // namespace Devozaz
