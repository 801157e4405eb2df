#pragma once
// GameUIBattle: the window that stays on screen during every battle: the turn counter, the wave
// progress or the boss's layered life bar, the replay header, the drop-box counter, the buttons
// for pause, skip, auto and speed, and the row of big-skill icons with the tap-to-target focus
// mode. It follows the battle manager's events and acts on the fight only through the manager:
// the auto flag and the speed (kept per player in the settings store), skipping a replay, and
// queuing a big skill. The HUD lives in hud/GameUIBattle.cpp, the icons and focus mode in
// hud/GameUIBattleSkill.cpp.
#include "src/app/UIBase.h"
#include "src/battle/Fwd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Animator;
}
namespace Devozaz {

class GameUIBattle : public UIBase<GameUIBattle> {
public:
    using Node = eng::Ref<eng::GameObject>;
    using Fighter = std::shared_ptr<FighterData>;

    static constexpr const char* TemplateName = "BattlePanel";
    static constexpr float FOCUSDISTANCE = 2.0f;
    // Spacing of the big-skill icons along the row.
    static constexpr float IconStep = 125;

    eng::Ref<eng::Animator> animator;
    Node boss, flow, arena, turn, box, autoButton, addItem, pause, pass, speed;
    std::vector<Node> iconPool;
    int32_t boxCount = 0;
    float bossHP = 0;
    eng::RoutineHandle bossProcess;
    float bossHPOne = 0;

    // ---- big-skill icons and focus mode
    // Icons on screen, in the order they were added (fighters by pointer; an entry whose fighter
    // has left the battle is dropped when it is next looked at).
    std::vector<std::pair<Fighter, Node>> bigSkillIcon;
    std::array<Node, 6> skillIcon;
    eng::Ref<eng::ui::Sprite> skillBack;
    Node skillBar;
    Node skillHand;
    std::map<FighterData*, eng::RoutineHandle> nowDelete;
    bool isFocusMode = false;
    Fighter trigger;
    std::shared_ptr<SkillData> tSkillData;
    std::vector<Fighter> focusFight;
    Node skillInfo;
    eng::Ref<eng::ui::Sprite> camIcon;
    eng::Vec3 savePosition{};
    bool inUI = false;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    // Sets the HUD up for the battle in BattleManager::battleData (the battle's set-up calls it;
    // a stand-alone window may not exist yet, then nothing happens).
    static void Init();
    void InitHud();

    // ---- buttons
    void ButtonPause();
    void ChangeAuto();
    void ChangeSpeed();
    void BattleEnd();
    void ButtonBigSkill();

    // ---- the HUD's parts
    void Show(bool b);
    void SetAuto();
    void SetSpeed();
    void SetFlow();
    void ShowBoss();
    void ChangeTurn();
    void ChangeBox(int32_t n);
    void AddBox(Node icon);
    void InitNormal();
    void InitArena();
    void InitMultiplayer();
    void InitShow();

    // ---- battle events
    void CallBack_POWERCHANGE(const eng::Objs& objs);
    void CallBack_TURNCHANGE(const eng::Objs& objs);
    void CallBack_BATTLECHANGE(const eng::Objs& objs);
    void CallBack_BATTLERESULT(const eng::Objs& objs);
    void CallBack_UIHIDE(const eng::Objs& objs);
    void RefreshBoss(const eng::Objs& objs);
    void FlowEnd(const eng::Objs& objs);
    void AddIcon(const eng::Objs& objs);
    void FocusOpen(const eng::Objs& objs);

    // ---- big skills (hud/GameUIBattleSkill.cpp)
    void InitSkill();
    eng::Routine AddHeroBig(Fighter fd);
    eng::Routine DeleteHeroBig(Fighter fd, bool dead);
    void ClickBig(const Fighter& fd);
    void SureBig(const eng::Objs& ob);
    void CheckAuto(const Fighter& fd);
    void CheckHand();
    void SkillBackScale();
    void BackWidthChange(float width);
    void SkillIconMove(const Node& icon, int32_t index);
    void SkillIconScale(const Node& icon);
    void ShowFocus(bool b);
    void GetFocus();
    bool IsPointerOverUIObject();
    // The candidate a tap landing at p picks: the nearest living one within FOCUSDISTANCE on the
    // ground plane, enemies before heroes on a tie; null when none is in reach.
    Fighter FocusAt(eng::Vec3 p) const;
    // The icon of the fighter, or null.
    Node IconOf(const FighterData* fd) const;

    // The window's layout.
    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::Routine BossHp();
    void AddEvents(bool add);
    // The player's id, which the settings keys end with.
    static std::string Key(const char* name);
    // The focus tap, once the pointer is released over the scene.
    void PickFocus(eng::Vec2 pointer);
    void EndFocus(std::vector<Fighter> targets);

    bool pointerWasDown_ = false;
    eng::Vec2 pressAt_{};
};

// Registers the window's template.
void RegisterBattleHudTemplates();

} // namespace Devozaz
