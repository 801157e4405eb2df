#pragma once
// MeetManager: the guild's client state; a stand-in until the guild is built. The guild window
// opens on the island fight or the sea move when its flag is set.
namespace Devozaz {

class MeetManager {
public:
    static inline bool IslandFight = false;
    static inline bool SeaMove = false;
};

} // namespace Devozaz
