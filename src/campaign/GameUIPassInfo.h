#pragma once
// GameUIPassInfo: the stage information popup, the door from the campaign map to a campaign
// battle. It shows a stage's name, cost, attempts left, rewards, stars and the drops of the chosen
// difficulty, and enters the battle through the formation window, sweeps once or ten times, and
// buys a reset of the day's attempts. In auto fight it enters by itself after a short wait.
//
// For the developer tools the same window lists the stages of duplicateTemplate as buttons
// ("PassInfoPanel/List/ID"); a button enters its stage through the formation window.
//
// The entry points are static and act on the one window object made with the other windows.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/ChapterData.h"

namespace Devozaz {

class One_Item;

class GameUIPassInfo : public StaticWindow<GameUIPassInfo> {
public:
    using Node = eng::Ref<eng::GameObject>;
    using LabelRef = eng::Ref<eng::ui::Label>;
    static constexpr const char* PanelName = "PassInfoPanel";
    static constexpr int16_t CM_FIGHT_DUPLICATE = 12002;
    static constexpr int16_t CM_VIP_DUPLICATE_RESET = 17000;
    static constexpr int16_t CM_FIGHT_SWEEP = 12004;
    static constexpr int16_t SM_SWEEP = 22420, SM_ACK = 30001;
    // Sprites of a lit and a dark star.
    static constexpr const char* StarLit = "lianyuxingxing_1";
    static constexpr const char* StarDark = "lianyuxingxing_2";

    // The stage shown, and of the last battle entered from here, as a copy that stays readable
    // after the popup closes (the result screen counts its attempt on it).
    static inline std::optional<PassData> data;
    // The difficulty asked for by the opener; -1 for the default choice.
    static inline int32_t difficult = -1;

    static bool IsShow();
    void ClearData() {}

    // Opens the normal view for a stage with a requested difficulty (-1: default); none: ignored.
    static void ButtonOpen(const std::shared_ptr<PassData>& dt, int32_t difficult);
    // Opens the elite view for a stage.
    static void ButtonOpenJY(const std::shared_ptr<PassData>& stage);
    // Opens with the stage and the request already held.
    static void ButtonOpen();
    static void ButtonClose();
    // The developer's list of every stage (made on first use).
    static void OpenStages();

    // Selected difficulty index: the first toggle with its focus on (0 when none); 0 for elite.
    static int32_t GetDifficulty();
    static void Refresh(const eng::Objs& = {});
    static void ButtonToggle0() { Select(0); }
    static void ButtonToggle1() { Select(1); }
    static void ButtonToggle2() { Select(2); }
    static void ButtonEnter();
    static void ButtonQuickFight() { Sweep(1); }
    static void ButtonQuickFightTen() { Sweep(10); }
    static void ButtonAdd();

    static void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    static void Net22001_CallBack(const eng::Objs&);
    static void QuickFightResult(const eng::Objs&);
    // One sweep step, after the sweep window put its reward in the bag.
    static void QuickFightBack(const eng::Objs&);
    static void CallBack_ResetCount(bool yes);
    static void Net30001_CallBack(const eng::Objs&);

    // ---- the window
    LabelRef title, tiLi, inNum, quickPassItem, mainHeroExp, heroExp, finghtLabel;
    Node resetCountButton, saodang, avataPostion, rootPT, rootJY, root, list, quickPass, quickPassTen;
    std::array<eng::Ref<eng::ui::Sprite>, 6> star;
    Node normalLock, hardLock;
    std::vector<eng::Ref<One_Item>> drop, jyDrop;
    eng::Ref<One_Item> dropHero;
    std::array<Node, 3> diffToggleList;

    void CallBack_UpdateRes(const eng::Objs&);
    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Select(int32_t index);
    static void Sweep(int32_t times);
    static void DevEnter(int32_t id);
    void ShowWindow();
    void Hide();
    void RefreshDrops();
    void RefreshSweepItems();
    void RefreshModel();
    void ClearModel();
    void StartAutoWait();
    eng::Routine WaitJumpTime();
    void Close();

    friend void ResetCampaignStatics();
    static inline std::shared_ptr<PassData> stage;
    std::string modelWanted;
};

} // namespace Devozaz
