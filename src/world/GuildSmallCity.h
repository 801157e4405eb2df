#pragma once
// GuildSmallCity: the city war's window; a stand-in until the city war is built.
namespace Devozaz {

class GuildSmallCity {
public:
    // The city war is under way; no war times are known while it is not built.
    static inline bool iFighting = false;
    static void IfStartFight();
};

} // namespace Devozaz
