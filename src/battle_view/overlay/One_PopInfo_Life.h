#pragma once
// One_PopInfo_Life: a fighter's life bar on the battle overlay. It follows the point over the
// fighter's head and shows its life, for heroes also the power gauge and country, the row of buff
// icons (One_PopInfo_Buff) and the speech bubbles. Bars are pooled by the overlay; a bar listens to
// the death, buff and talk events of its own fighter while it is active.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/battle/Fwd.h"
#include "src/battle_view/overlay/FighterPiece.h"

#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class MyFollow;

class One_PopInfo_Buff : public eng::Component {
public:
    FighterData* fd = nullptr;
    std::shared_ptr<BuffData> data;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> num;
    eng::Ref<eng::ui::Label> turnNum;

    void Refresh();
    // The count and turn texts a buff shows.
    static std::string CountText(const BuffData& bd);
    static std::string TurnText(const BuffData& bd);
};

class One_PopInfo_Life : public FighterPiece {
public:
    static constexpr float Heights[2] = {45, 55}; // the buff row's height; 55 where the name shows
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float HideSeconds = 1;

    eng::Ref<eng::ui::Sprite> life;
    eng::Ref<eng::ui::Sprite> power;
    eng::Ref<MyFollow> follow;
    std::vector<eng::Ref<One_PopInfo_Buff>> buffList;
    std::string one = "BattlePopInfoBuff";
    eng::Ref<eng::ui::Grid> grid;
    eng::Ref<eng::GameObject> sayWidget;
    eng::Ref<eng::ui::TweenAlpha> sayTA;
    eng::Ref<eng::GameObject> leftSay;
    eng::Ref<eng::ui::Label> leftSayLabel;
    eng::Ref<eng::ui::TweenScale> leftTS;
    eng::Ref<eng::GameObject> rightSay;
    eng::Ref<eng::ui::Label> rightSayLabel;
    eng::Ref<eng::ui::TweenScale> rightTS;

    void Init(FighterData* fd);
    void Show(FighterData* fd, int32_t hp, bool mp);
    void Refresh();
    void RefreshBuff();
    void InitSay();
    void OnLifeUpdate(float value);
    void OnPowerUpdate(float value);

    void CallBack_DEAD(const eng::Objs& objs);
    void CallBack_BUFF(const eng::Objs& objs);
    void CallBack_TALK(const eng::Objs& objs);

    // hp / hpMax and power / BattleMaxPower; 0 where the maximum is 0.
    static float LifeFill(const FighterData& fd);
    static float PowerFill(const FighterData& fd);

    static void Build(eng::GameObject& root);
    static void BuildBuff(eng::GameObject& root);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void Move(const char* name, float from, float to);
};

} // namespace Devozaz
