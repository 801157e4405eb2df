#pragma once
// GuildSmallCity: the city war's panel. Until the panel is built only its fight flag is, which
// the main screen and the city-war views read.
namespace Devozaz {

class GuildSmallCity {
public:
    // The city war is under way, as IfStartFight last found it.
    static inline bool iFighting = false;
    // On from the war's start time until its end time (exclusive), by the server's clock.
    static void IfStartFight();
};

} // namespace Devozaz
