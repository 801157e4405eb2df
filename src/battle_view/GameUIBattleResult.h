#pragma once
// GameUIBattleResult: the battle's result window; a stand-in until the result screens are built.
// It takes the battle's result event and leaves the battle for where the game came from.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"

#include <cstdint>

namespace Devozaz {

class GameUIBattleResult : public eng::Component {
public:
    static constexpr const char* ObjectName = "GameUIBattleResult";
    static constexpr int16_t CM_FIGHT_DUPLICATE = 12002; // fight a campaign stage
    // EVENT_BATTLERESULT: no result screen yet, so straight back (BattleManager::BattleEnd).
    void Init(const eng::Objs& args);
    // Puts the stand-in beside the battle scene's object.
    static void Ensure(eng::GameObject& battle);

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Devozaz
