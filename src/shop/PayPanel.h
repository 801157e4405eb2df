#pragma once
// PayPanel: the recharge-events window, and the owner for the whole run of the recharge-event
// state: which events are active (mode, the event id / 1000, to event id), each mode's progress
// and the player's VIP fields, which all arrive in the VIP data reply. The window exists from
// start-up whether shown or not; it re-asks the state on every new server day. One tab per active
// event, named by its mode, under functionButton; their contents under functionRoot.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/config/Table.h"

namespace Devozaz {

class ReceiveParse;
class LuckMachine;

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

    static constexpr int16_t CM_CLAIM = 17300;
    static constexpr int16_t CM_RANK = 18110;
    static constexpr int16_t SM_RANK = 28110;
    static constexpr int16_t CM_GROUP_STATE = 17212;
    static constexpr int16_t SM_GROUP_STATE = 27212;
    static constexpr int16_t CM_GROUP_BUY = 17211;

    // Opens on the first tab shown in the tab bar; nothing opens when there is none.
    void ButtonOpen() override;
    // Opens on the tab of openMode, without marking it seen.
    void ButtonOpen(int32_t openMode);
    void ButtonClose() override;
    void ClearData() override {}
    // A tab button: switches to the tab named hit.
    void FunctionOpen(const std::string& hit);
    // Redraws the tab of mode from the state.
    void Refresh(int32_t mode);
    void RefreshTexture(const eng::Objs& objs);
    void OpenVip();
    void MallOpen(bool open);

    // Claims of the tier tabs, and their replies.
    void GetCZHK();
    void GetMRDC();
    void GetLJCZ();
    void GetLJXF();
    void LXCZGet();
    static void GetReward(const eng::Objs& objs);
    void GetLXCZReward(const eng::Objs& objs);

    // The wheel and the slot machine of this window.
    void LuckAbout();
    void OneLuck();
    void TenLuck();
    void LBAbout();
    void LBPlay();
    // A spin has ended: the slot tab is drawn again.
    void SpinOver(const eng::Objs& objs);
    LuckMachine* luck() const;

    // The ranking, the group buy and the exchange.
    void RefreshRank(const eng::Objs& objs);
    void RefreshAllBuy(const eng::Objs& objs);
    void TGBuy();
    void GetTGBuyReward(const eng::Objs& objs);
    void TGGet();
    void GetTGReward(const eng::Objs& objs);
    void TGAbout();
    void GetDH();
    void DHResult(const eng::Objs& objs);

    // The tab content of mode under functionRoot, and an object under it by suffix ("/Panel/Grid").
    eng::GameObject* Content(int32_t mode) const;
    eng::GameObject* Find(int32_t mode, std::string_view suffix) const;

    eng::Ref<eng::GameObject> functionButton, functionRoot, function;
    eng::Ref<eng::ui::Texture> tex, back, back2, half, half2, tex6;
    eng::Ref<eng::GameObject> colliderMask;
    eng::Ref<LuckMachine> luckMachine;
    uint8_t lxczIndex = 0;
    uint8_t getDHIndex = 0;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

    // What one redraw of a tab reads: its event, its two table rows, whether it is new today.
    struct TabRows {
        int32_t mode = 0, event = 0;
        bool newToday = false;
        std::optional<Row> row, header;
        // The description: the header row's text with the event's remaining time.
        std::string About(const std::string& time) const;
    };

    // The active recharge events, mode to event id, as the last VIP data gave them.
    static inline std::map<int32_t, int32_t> allMode;
    // The mode of the first event the last VIP data listed.
    static inline int32_t nowMode = 0;
    static inline Progress progress;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowTabs(const std::vector<int32_t>& modes);
    void Claim(int32_t mode, const char* event, const eng::Handler& reply, uint8_t* keep = nullptr);
    void DrawCZHK(const TabRows& t);
    void DrawMRDC(const TabRows& t);
    void DrawLJ(const TabRows& t, int32_t mode);
    void DrawCZSB(const TabRows& t);
    void DrawLXCZ(const TabRows& t);
    void DrawRank(const TabRows& t);
    void DrawGroup(const TabRows& t);
    void DrawExchange(const TabRows& t);
    void DrawEmpty(int32_t mode);
    void Dot(int32_t mode, bool on);
    // The group buy's figures of its last reply, kept for the redraw of its rows.
    int32_t groupTotal = 0;
};

} // namespace Devozaz
