#pragma once
// GameUIBattleResult_Normal: the result view of the battles the client simulates. It takes the
// server's answer to the result request, books the result on the client (bag, stage attempts,
// stamina, tower line, trial level, quests) and shows the win layout (star mark, reward cells,
// gold and experience counted up, the masks wiping open), the fail layout (fight power against
// the recommended one) or the short "Simply" layout. Its controls fight again, go on to the next
// stage, go back to the feature or home, and chain battles while auto-fight is on.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Devozaz {

class One_Item;
struct PassData;

class GameUIBattleResult_Normal : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;

    Node rootWin;
    Node rootFail;
    Node buttonHome;
    eng::Ref<eng::ui::Label> winGoldLabel;
    eng::Ref<eng::ui::Label> winExpLabel;
    eng::Ref<eng::ui::Grid> winGridButton;
    std::array<Node, 3> winStar;
    float delayTime = 1.5f;
    eng::Ref<eng::ui::Sprite> zhezhao1, zhezhao2;
    Node guan;
    bool opensz = false;
    float amout = 1;
    eng::Ref<One_Item> winOne;
    eng::Ref<eng::ui::Grid> winGrid;
    std::vector<eng::Ref<One_Item>> winList;
    eng::Ref<eng::ui::Label> curFightNum;
    eng::Ref<eng::ui::Label> commendFightNum;
    eng::Ref<eng::ui::Grid> gridButton;

    // Language texts of the refusals.
    static constexpr int32_t TextNoCount = -10062;
    static constexpr int32_t TextNoPhysical = -10011;
    static constexpr int32_t TextNotOpen = -10003;

    // The acknowledgement of 12003, 12006, 18304 or 18403, and the tail of 22500.
    void NormalResult_CallBack(const eng::Objs& objs);
    // The land city's win reply.
    void Net28402_CallBack(const eng::Objs& objs);
    void SimplyOpen();
    void ButtonOpen();
    void ButtonClose();
    void RefreshWin();
    void RefreshFail();
    void RefreshWinItemList();
    eng::Routine UpNum();
    eng::Routine showEffectwin2();
    eng::Routine OpenShangzi();

    // ---- controls
    void ButtonContinue();
    void ButtonNext();
    void ButtonOk();
    void ButtonHome();
    void ButtonTrialClick();
    void ButtonHero();
    void ButtonPet();
    void ButtonStone();
    // The formation window's answer to a repeat: the line-up for 12002.
    void ButtonContinue_Normal_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net22001_CallBack(const eng::Objs& objs);

    // ---- auto-fight chaining
    eng::Routine WaitJumpTime();
    eng::Routine WaitJumpTimeNormal();
    eng::Routine TreasureReturn();
    void AutoFightNext();

    // The stage after levelID in the chapters the stage chooser shows (it may lie in a later
    // chapter), or none after the last one.
    static std::shared_ptr<PassData> NextPass(int32_t levelID);
    // The stage waits for the main quest: never cleared, and the main quest not past its own.
    static bool LockedByQuest(const PassData& pass);

    // When the object has a scale tween: scale zero, tween reset and played forward.
    static void InitTweenScale(eng::GameObject* o);

protected:
    void Update() override;

private:
    // The stage being played; the player's own record of it where there is one.
    static std::shared_ptr<PassData> PlayedPass();
    void BookNormalWin();
    void BookTowerWin();
};

} // namespace Devozaz
