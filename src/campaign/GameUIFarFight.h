#pragma once
// GameUIFarFight: the expedition map. A strip of pages, four stages to a page, with a box beside
// each stage and clouds over the stages not reached. It fetches the run, shows a stage's opponent
// in its popup (GameUIFarFightInfo), opens boxes, sweeps, runs the auto fight through the stages,
// and after every expedition battle carries both sides' health and power into the run.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

struct FarData;
class GameUIFarFightInfo;

class GameUIFarFight : public eng::Component {
public:
    GameUIFarFight();
    ~GameUIFarFight() override;
    using Node = eng::Ref<eng::GameObject>;
    using LabelRef = eng::Ref<eng::ui::Label>;
    static constexpr const char* TemplateName = "FarFightPanel";
    static constexpr int16_t CM_EXPEDITION_INFO = 18300, SM_EXPEDITION_INFO = 28300;
    static constexpr int16_t CM_EXPEDITION_FIGHTER = 18301, SM_EXPEDITION_FIGHTER = 28301;
    static constexpr int16_t CM_EXPEDITION_BOX = 18302;
    static constexpr int16_t CM_EXPEDITION_SWEEP = 18306;
    static constexpr const char* BACK = "Icon_b24";
    static constexpr float PageWidth = 1280.0f;
    // The four stages a page holds.
    static constexpr int32_t PageStages = 4;

    // The window, or null before it was made.
    static GameUIFarFight* instance() { return _instance.Get(); }
    static bool IsShow();

    eng::Ref<GameUIFarFightInfo> info;
    Node autoFightBtn;
    std::string cureentName;
    bool showAutoBtn = false;
    int32_t targetPage = 0;
    bool isAnimator = false;
    std::shared_ptr<FarData> targetData;
    LabelRef goldLabel, moneyLabel, farFightLabel, numLabel;
    Node buttonLeft, buttonRight;
    Node bgTexture;
    Node grid;
    std::vector<Node> pageList, oneList, boxList;
    std::vector<std::string> pageBgName;
    Node texture;
    int32_t reCost = 0;
    bool isPlayCloud = false;

    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}
    void Init();
    void YunInit();
    static int32_t GetCurPage();
    void RefreshRes();
    void RefreshNum();
    void RefreshList();
    void RefreshBg();
    void RefreshArray();
    void ButtonLeft();
    void ButtonRight();
    void AnimatorEnd();
    void ButtonChoose(const std::string& index);
    void ButtonChoose_CallBack(const eng::Objs& objs);
    void CloudAnimtorStart();
    void ButtonSweep();
    void ButtonSweep_CallBack(bool value);
    void AutoFightClick();
    void AutoFight();
    // After an expedition battle: the outcome of BattleManager's battle into the run.
    static void BattleRefresh();
    void ButtonExit();
    void ButtonHelp();
    void ButtonShop();

    void Net28300_CallBack(const eng::Objs&);
    void Net28301_CallBack(const eng::Objs&);
    void Net21003_CallBack(const eng::Objs&);
    void NetSweep_CallBack(const eng::Objs&);
    void CallBack_UpdateRes(const eng::Objs&);
    void DownBackBg(const std::string& name);
    void DownBack(const std::string& name);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Ui;
    void Open();
    void Close();
    Node Page(int32_t p);
    Node Marker(std::vector<Node>& list, int32_t i, const Node& page, const std::string& name);
    eng::Routine WaitJumpTime();
    eng::Routine WaitJumpTimeTwo();
    std::unique_ptr<Ui> ui;
    static inline eng::Ref<GameUIFarFight> _instance;
};

// The expedition's window templates (map and stage popup) and the daily trials'.
void RegisterExpeditionTemplates();

} // namespace Devozaz
