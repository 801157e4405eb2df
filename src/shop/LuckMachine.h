#pragma once
// LuckMachine: the lucky wheel and the slot machine of a window, on the window's own two pages and
// its own copy of the wheel's and the slot's progress. The wheel spends tickets, one or ten at a
// time: for each result a marker runs laps round the ring of prize slots and stops on the slot the
// server chose. The slot machine offers a fixed sequence of spins, each with its own VIP, recharge
// and diamond conditions; the reels stop on the digits of the diamonds won. The server decides
// every result; this only reveals it. A window puts one on its object, points it at its pages and
// its progress, and names what redraws its slot page when a spin ends.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class RewardData;
class Row;
struct PayProgress;

class LuckMachine : public eng::Component {
public:
    static constexpr int16_t CM_LUCK = 17210;
    static constexpr int16_t SM_LUCK = 27210;
    static constexpr int32_t MAXTURN = 5;
    // The slots the count table keeps, 0 to 13.
    static constexpr int32_t CountSlots = 14;
    static constexpr int32_t Reels = 4;

    // The wheel's page and the slot machine's page; the paths below are under them.
    eng::Ref<eng::GameObject> wheelPage, slotPage;
    // This window's copy of the wheel's and the slot's progress.
    PayProgress* state = nullptr;
    // The event ids of the wheel and of the slot machine.
    int32_t wheelEvent = 0, slotEvent = 0;
    // Runs when a spin has ended and its award is queued: the owner redraws its slot page.
    eng::Handler spinOver;

    // ---- the wheel
    std::vector<eng::Ref<eng::GameObject>> pool;  // prize slots in ring order, 0 the jackpot
    std::vector<eng::Ref<eng::GameObject>> focus; // one marker per result of a draw
    eng::Ref<eng::GameObject> colliderMask;
    eng::Ref<eng::ui::Widget> ColliderAll;
    std::shared_ptr<RewardData> getReward;
    std::map<int32_t, int32_t> saveCount;
    int32_t turnRoundNum = 0;

    // ---- the slot machine
    uint8_t LB_sum = 0, LB_last = 0;
    int32_t LB_vip = 0, LB_need = 0, LB_cost = 0;
    std::shared_ptr<RewardData> LBReward;
    bool isRound = false;
    std::vector<eng::Ref<eng::GameObject>> LBRound, LBRoundEffect;

    // Draws the wheel page from the progress and the event's row (its prize drop).
    void DrawWheel(const std::optional<Row>& eventRow);
    // Draws the slot page; about is the page's description. Answers whether the next spin is ready.
    bool DrawSlot(const std::optional<Row>& eventRow, const std::string& about);

    void LuckAbout();
    void OneLuck();
    void TenLuck();
    bool LuckCheck(int32_t num);
    void GetRewardLuck(const eng::Objs& objs);
    eng::Routine TurnRound(eng::Ref<eng::GameObject> tf, int32_t index, float delay);
    void TurnRoundOver();

    void LBAbout();
    void LBPlay();
    void GetLBReward(const eng::Objs& objs);
    void RoundCheck();
    void GetLBRewardOver();

    // The ticket item's template id (constant row 142) and the bag's count of it.
    static int32_t TicketId();
    static int32_t Tickets();
    // The jackpot's share of the pool (constant row 143), in single precision.
    static float JackpotRate();
    // The jackpot slot's figure: the truncated share of the pool.
    static int32_t JackpotShare(float rate, int32_t pool);
    // Reel i's scale target for a prize of v diamonds: its digit counted from the units, × 100 + 20000.
    static float ReelTarget(int32_t v, int32_t reel);

    // The two pages' layouts, built by the window that shows them.
    static void BuildWheel(eng::ui::Node page, LuckMachine* m);
    static void BuildSlot(eng::ui::Node page, LuckMachine* m);
    // The input blocker over the whole window.
    static void BuildMask(eng::ui::Node window, LuckMachine* m);

protected:
    void Update() override { RoundCheck(); }

private:
    void Draw(uint8_t kind);
    void SetTicketNum(int32_t n);
};

} // namespace Devozaz
