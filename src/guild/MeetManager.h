#pragma once
// MeetManager: the guild's client state; a stand-in until the guild is built. The guild hall opens
// the pet panel, the island fight or the sea move when its flag is set.
namespace Devozaz {

class MeetManager {
public:
    static inline bool PetFight = false;
    static inline bool IslandFight = false;
    static inline bool SeaMove = false;
    // Applications wait for a member whose post may decide them.
    static inline bool RedPoint = false;
};

} // namespace Devozaz
