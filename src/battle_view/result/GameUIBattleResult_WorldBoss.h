#pragma once
// GameUIBattleResult_WorldBoss: the result view of a world-boss battle. On the reward 22023 it
// stores the reward and counts up, from zero, the damage dealt and the gold won; with the world
// boss's auto mode on it goes back to the boss window by itself when the count ends.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class GameUIBattleResult_WorldBoss : public eng::Component {
public:
    eng::Ref<eng::ui::Label> hurtLabel;
    eng::Ref<eng::ui::Label> goldLabel;

    // The reply 22023: its drop joins the battle's reward, which goes to the bag.
    void BossResult_CallBack(const eng::Objs& objs);
    void ButtonOpen();
    void ButtonClose();
    void Refresh();
    eng::Routine UpNum();
    void ButtonExit();
    void OpenBossPanel();
};

} // namespace Devozaz
