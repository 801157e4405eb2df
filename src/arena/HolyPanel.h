#pragma once
// HolyPanel ("HolyPanel"): the holy relics. Badges and contracts of the equipment table are
// combined from up to six fragments, which the relic information 22300 counts; the window shows
// every relic, the fragments of the one in focus, combines it, sells a protection against plunder
// and counts it down, and lists rivals to plunder a missing fragment from (the "Fight" view) and
// the plunders that concern the player (the "FightRecord" view). The relic red dots (the
// training menu's two and the record button's) are lit while some relic can be combined and by
// the notice of a new record.
//
// The entry points are static and act on the one window object made with the other windows; the
// information and the red dots are kept while the window is closed.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class ItemData;
class One_Item;
class ReceiveParse;

class HolyPanel : public StaticWindow<HolyPanel> {
public:
    static constexpr const char* TemplateName = "HolyPanel";
    static constexpr const char* BACK = "Icon_b9";
    static constexpr int16_t CM_SACRED_INFO = 12300, CM_SACRED_GET = 12301, CM_SACRED_PROTECT = 12302,
                             CM_SACRED_BATTLE_LIST = 12303, CM_SACRED_SNATCH_PLAYER_LIST = 12310, CM_FIGHT_SACRED = 12311;
    static constexpr int16_t SM_SACRED_INFO = 22300, SM_SACRED_BATTLE_LIST = 22303, SM_SACRED_PLAYER_LIST = 22310,
                             SM_SACRED_REWARD = 22311;
    static constexpr int32_t ProtectRow = 150, FirstRelic = 500001, PlunderEnergy = 2;
    static constexpr float CombineSeconds = 2;

    // Fragment item template id -> count owned.
    static inline std::map<int32_t, int32_t> allPartData;
    // Some relic has all its fragments owned.
    static inline bool isRed = false;
    // End of the protection in whole seconds of the real-time clock since start; 0 for none.
    static inline int32_t saveLastTime = 0;

    eng::Ref<eng::ui::Label> energyLabel, moneyLabel, protectLabel, about, cost, holyName, holyAttr;
    eng::Ref<eng::GameObject> costTF, timeTF, gridHZ, gridQY, nowFocus, focus, combinButton, fightButton, combinEffect,
        recordGrid, fighterGrid;
    std::vector<eng::Ref<One_Item>> allPart;
    std::shared_ptr<ItemData> nowHoly;
    int32_t lastTime = 0, protectPay = 0, protectTime = 0;
    bool isInit = false, isAuto = false, isFail = false, isPlay = false;
    int32_t targetID = 0;

    static void ButtonOpen();
    void ButtonClose();
    // The close control: inside the battle scene it leaves the battle.
    void ButtonExit();
    void ClearData();
    // Asks for the relic information, awaited with the waiting indicator.
    static void GetInfo();
    // The relic information reply; a reply that does not read whole changes nothing.
    static void GetInfoRefresh(const eng::Objs& args);
    // Shows or hides the relic red dots, then recomputes the training menu's dot.
    static void SetRed(bool show);
    // With the window hidden: whether some relic can be combined, shown on the red dots.
    static void CheckRed();
    void RefreshRed();
    static void FullShow(int32_t id, eng::GameObject* child);
    // The relic ids of a kind ("5" badges, "6" contracts), in table order; the fragment ids of one.
    static std::vector<int32_t> Relics(std::string_view kind);
    static std::vector<int32_t> Fragments(int32_t relic);

    void RefreshRes(const eng::Objs& args);
    void RefreshTime(const eng::Objs& args);
    void RefreshProject();
    void RefreshCombin();
    void ShowEffect(bool b);
    void Init();
    void ClickOne();
    void Combin();
    void Protect();
    void OpenEquip();
    void OpenCompose();
    void BuyOpen(bool b);
    void ProtectResult(bool value);
    void AddProtect(const eng::Objs& args);
    void CombinSuccess(const eng::Objs& args);
    void CombinFail(const eng::Objs& args);

    // ---- plunder and records
    void OpenFight();
    void RefreshFight(const eng::Objs& args);
    void Fight();
    void AutoFight();
    void FightCallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void FightBegin(const eng::Objs& args);
    void FightStep(const eng::Objs& args);
    void FightEnd(const eng::Objs& args);
    void OpenRecord();
    void RefreshRecord(const eng::Objs& args);
    void CloseFight();
    void CloseRecord();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void StartFight(bool automatic);
    static eng::Routine CombinRoutine(eng::Ref<HolyPanel> self);
};

} // namespace Devozaz
