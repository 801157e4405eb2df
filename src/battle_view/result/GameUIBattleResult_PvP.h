#pragma once
// GameUIBattleResult_PvP: the result view of every battle replayed from a server record. Both
// sides face each other with a victory and a defeat mark, each player's name, portrait, level and
// fight power and the heroes each fielded; the player may replay the record, share it as a link
// in the world or guild chat, and leave to the window of the mode that started the battle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Devozaz {

class RoleIconPrefab;

class GameUIBattleResult_PvP : public eng::Component {
public:
    // One side's six parts.
    struct Side {
        eng::Ref<eng::ui::TweenPosition> panel;
        eng::Ref<eng::ui::Sprite> win;
        eng::Ref<eng::ui::Label> name;
        eng::Ref<eng::ui::Sprite> icon;
        eng::Ref<eng::ui::Label> lv;
        eng::Ref<eng::ui::Label> fightNum;
        std::vector<eng::Ref<RoleIconPrefab>> heroList;
    };
    Side left, right;

    static constexpr int16_t CM_CHAT = 15001;
    static constexpr int16_t CM_RECORD_SHARED = 12215;
    static constexpr int32_t TextNoCityReplay = -41466;
    static constexpr int32_t TextNoCityShare = -41467;
    static constexpr int32_t TextNoGuild = -20038;
    static constexpr int32_t TextSharePrompt = -20148;
    static constexpr int32_t TextShared = -20150;

    void ButtonOpen();
    void ButtonClose();
    void RefreshPvP();
    void ButtonPvPExit();
    void ButtonPvPReplay();
    void ButtonPvPShareWorld();
    void ButtonPvPShareGuild();
    void ButtonPvPShareWorld_CallBack(int32_t value, const std::string& inputStr);
    void ButtonPvPShareGuild_CallBack(int32_t value, const std::string& inputStr);

private:
    // Sends the prepared link on the channel (1 world, 2 guild).
    void Share(uint8_t channel, const std::string& inputStr);
};

} // namespace Devozaz
