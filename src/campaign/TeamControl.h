#pragma once
// The team controller: a stand-in until the co-op teams are built.
#include <cstdint>

namespace Devozaz {

class TeamControl {
public:
    // Joins the team an invitation named.
    static void Join(int32_t teamID);
};

} // namespace Devozaz
