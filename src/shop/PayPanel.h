#pragma once
// PayPanel: the recharge-events window, and the owner for the whole run of the recharge-event
// state: which events are active (mode, the event id / 1000, to event id), each mode's progress
// and the player's VIP fields, which all arrive in the VIP data reply. The window exists from
// start-up whether shown or not; it re-asks the state on every new server day. Its tabs are not
// built yet; the state and its queries are.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class ReceiveParse;

// Each mode's progress, as its block last read it; a mode's fields keep their values while the
// mode is not active. The time texts are made once, when the block is read.
struct PayProgress {
    int32_t CZHK_sumMoney = 0, CZHK_num = 0;
    std::string CZHK_time;
    std::vector<bool> MRDC_canGet;
    std::vector<int32_t> MRDC_getNum;
    std::string MRDC_time;
    std::vector<uint8_t> LJCZ_canGet;
    std::string LJCZ_time;
    int32_t LJCZ_all = 0;
    std::vector<bool> CZSB_canGet;
    std::string CZSB_time;
    int32_t XYZP_pool = 0;
    std::string HDSB_time, XFPH_time, TG_time, DH_time;
    std::vector<int32_t> DH_count;
    std::vector<uint8_t> LJXF_canGet;
    std::string LJXF_time;
    int32_t LJXF_all = 0;
    std::string LXCZ_time;
    std::vector<int32_t> LXCZ_state;
    std::string LB_time;
    uint8_t LB_play = 0;
    int32_t LB_pay = 0;
    std::vector<std::string> LB_name;
    std::vector<int32_t> LB_get;
};

class PayPanel : public UIBase<PayPanel> {
public:
    static constexpr const char* TemplateName = "PayPanel";
    static constexpr int16_t CM_VIP_INFO = 17200;
    static constexpr int16_t SM_VIP_INFO = 27200;
    static constexpr int16_t CM_ONE_INFO = 17400;
    static constexpr int16_t SM_ONE_INFO = 27400;

    using Progress = PayProgress;

    // Asks for fresh VIP data (17200); its reply is applied by RefreshVipData.
    static void GetVipInfo();
    // The same request, whose reply goes to reply instead: a follow-up that must run after the
    // state is applied applies it itself (ApplyVipData) and then does its own part.
    static void GetVipInfo(const eng::Handler& reply);
    static void RefreshVipData(const eng::Objs& objs);
    // Reads the VIP data reply being dispatched whole and then applies it; false (logged) when
    // there is none or it is cut short, and then nothing changes.
    static bool ApplyVipData();
    // Asks for one event's progress (17400).
    static void GetOneInfo(int32_t aid);
    static void RefreshOneData(const eng::Objs& objs);
    // Reads the progress block of mode at rp's read position into the state; answers the mode.
    static int32_t OneParse(int32_t mode, ReceiveParse& rp);
    // The same into into, so a reply can be read whole before it is kept.
    static int32_t OneParse(int32_t mode, ReceiveParse& rp, Progress& into);

    // Whether an event of mode m is active.
    static bool haveMode(int32_t m);
    // Whether the event with id m is active.
    static bool haveActive(int32_t m);

    // The day tick: asks the state again while a player is logged in.
    static void RefreshJudge(const eng::Objs& objs);

    // The seen-today key of a tab: "<player id>_xshd_<mode>".
    static std::string SeenKey(int32_t mode);
    // Whether the tab of mode was not opened yet on today's server day of the month.
    static bool NewDay(int32_t mode);
    // Stores today's server day of the month as the day the tab of mode was opened.
    static void MarkSeen(int32_t mode);

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

    // The active recharge events, mode to event id, as the last VIP data gave them.
    static inline std::map<int32_t, int32_t> allMode;
    // The mode of the first event the last VIP data listed.
    static inline int32_t nowMode = 0;
    static inline Progress progress;

protected:
    void Start() override;
};

} // namespace Devozaz
