#pragma once
// GameUIBattleResult: the window that closes every battle. On the battle's result event it sends
// the battle kind's result request, awaits its reply and opens one of its four views (normal,
// player-versus-player, team, world boss); record kinds open their view at once. It lives in the
// battle scene, hidden between battles.
#include "src/app/UIBase.h"
#include "src/battle/BattleEnums.h"
#include "src/net/SendPackage.h"

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Devozaz {

class GameUIBattleResult_Normal;
class GameUIBattleResult_PvP;
class GameUIBattleResult_Team;
class GameUIBattleResult_WorldBoss;

class GameUIBattleResult : public UIBase<GameUIBattleResult> {
public:
    using Node = eng::Ref<eng::GameObject>;
    static constexpr const char* ObjectName = "GameUIBattleResult";

    static constexpr int16_t CM_FIGHT_DUPLICATE = 12002; // fight a campaign stage
    static constexpr int16_t CM_FIGHT_RESULT = 12003;
    static constexpr int16_t CM_BOSS_FIGHT_RESULT = 12006;
    static constexpr int16_t CM_EXPEDITION_FIGHT_END = 18304;
    static constexpr int16_t CM_LAND_CITY_LOST = 18403;
    static constexpr int16_t CM_LAND_CITY_WON = 18404;
    static constexpr int16_t SM_DUPLICATE_REWARD = 22001;
    static constexpr int16_t SM_BOSS_REWARD = 22023;
    static constexpr int16_t SM_FIND_BOX_REWARD = 22500;
    static constexpr int16_t SM_LAND_CITY_REWARD = 28402;

    eng::Ref<GameUIBattleResult_Normal> normalResult;
    eng::Ref<GameUIBattleResult_PvP> areaResult;
    eng::Ref<GameUIBattleResult_Team> teamResult;
    eng::Ref<GameUIBattleResult_WorldBoss> worldBossResult;
    std::vector<Node> buttonAgain;
    Node buttonNext;
    std::vector<Node> buttonOk;
    std::shared_ptr<SendPackage> sp; // the result request built last

    // EVENT_BATTLERESULT: the result dispatch.
    void CallBack_BATTLERESULT(const eng::Objs& objs);
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    // Each builds one result request into sp and sends it awaiting its reply.
    void ResultNormal();
    void ResultFindBox();
    void ResultFar();
    void ResultBoss();
    void ResultLandCity();
    void ResultHeroTrial();
    // The treasure hunt's reply: its reward for the treasure window and the boss that appeared.
    void Net22500_CallBack(const eng::Objs& objs);
    // A refused result request: after the error's tip the battle is left, as no view can open.
    void ResultRefused(const eng::Objs& objs);

    // The fight-again controls show for a trial with at least two uses left today.
    static bool TrialHasTwoUses(int32_t levelID);
    // The analytics level report of a campaign, trial, tower or land-city battle.
    static void ReportLevel();

    // Builds the window and its views under the battle scene's object (once).
    static void Ensure(eng::GameObject& battle);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Sends sp awaiting reply with the waiting indicator; a refusal leaves the battle.
    void SendResult(int16_t reply, const eng::Handler& right);
};

} // namespace Devozaz
