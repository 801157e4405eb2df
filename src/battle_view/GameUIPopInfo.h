#pragma once
// GameUIPopInfo: the battle overlay ("BattlePopInfoPanel"). It draws what the battle announces: a
// life bar over every fighter (pooled, One_PopInfo_Life), a floating text for every hit, miss,
// heal, immunity, stun and power gain through one number emitter per fighter (pooled,
// One_PopInfo_LifeNum), the running total of the flow's damage, the slash game's combo count, the
// banner of a combined big skill with the caster's portrait, the chain-skill cut-in
// (LiansuoEffectControl) and the slash hint. It decides nothing about the battle.
#include "src/app/UIBase.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Devozaz {

class FighterData;
class LiansuoEffectControl;
class One_PopInfo_Life;
class One_PopInfo_LifeNum;

class GameUIPopInfo : public UIBase<GameUIPopInfo> {
public:
    using Node = eng::Ref<eng::GameObject>;
    template <class T>
    using NodeMap = std::vector<std::pair<Node, eng::Ref<T>>>; // keyed by the fighter's site node

    static constexpr const char* TemplateName = "BattlePopInfoPanel";
    static constexpr const char* LifeTemplate = "BattlePopInfoLife";
    static constexpr const char* NumTemplate = "BattlePopInfoNum";

    // The big-skill banner, hidden before every big-skill cast; none until the overlay exists.
    static inline eng::Ref<eng::GameObject> BigEffect;
    // The running total of the damage shown since the battle screen last reset it (0 or less).
    static inline int32_t allHurt = 0;
    // Destroys the portrait, if one is shown, and hides the banner.
    static void DeletMod();

    Node CutEffect;
    eng::Ref<LiansuoEffectControl> ChainEffect;
    NodeMap<One_PopInfo_LifeNum> list;
    Node rootPopInfo;
    std::string one_PopInfoPanel = NumTemplate;
    std::vector<Node> popInfoList;
    NodeMap<One_PopInfo_Life> lifeList;
    Node rootLifePool;
    std::string one_LifePool = LifeTemplate;
    std::vector<Node> lifePoolList;
    std::vector<eng::Ref<One_PopInfo_Life>> tempDisableList;
    eng::Ref<eng::ui::Label> hurtLabel;
    eng::Ref<eng::ui::TweenScale> hurtTS;
    eng::Ref<eng::ui::TweenAlpha> hurtTA;
    eng::Ref<eng::ui::Sprite> sprite;
    eng::Ref<eng::ui::TweenAlpha> spriteTA;
    eng::Ref<eng::ui::Label> comboLabel;
    eng::Ref<eng::ui::TweenAlpha> comboTA;
    eng::Ref<eng::ui::TweenScale> comboTS;
    eng::Ref<eng::ui::Sprite> comboSprite;
    eng::Ref<eng::ui::TweenAlpha> comboSpriteTA;
    eng::Ref<eng::ui::TweenScale> comboSpriteTS;
    float volume = 1;
    Node avatarParent;
    Node mod;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;

    void ShowCutEffect(bool b, eng::Vec3 pos = {});
    void RemoveLife(FighterData* data);
    void RemoveInfo(FighterData* data);
    void RefreshShow(FighterData* fd, int32_t hp, bool mp);
    void InitLife();
    void ShowInfo(FighterData* data, const std::string& str);
    void ShowComboNum(int32_t num);
    // The bar or emitter now bound to a fighter's site node; null when none.
    One_PopInfo_Life* LifeOf(const FighterData* fd) const;
    One_PopInfo_LifeNum* InfoOf(const FighterData* fd) const;

    // The text a hit shows: "-shan" for a miss, "-mian" for 0, else the marks and the value
    // truncated toward zero (clamped into the int range; NaN is 0).
    static std::string HurtText(bool hit, bool crit, bool block, bool pierce, float value);
    static int32_t HitValue(float value);
    // What the total shows for allHurt: plain digits within 999, else grouped by three with ",".
    static std::string TotalText(int32_t hurt);
    // The template to show for a portrait the loader answered for under name: the loaded model's,
    // else the template registered under name (a bundle's, or one built in code); empty when
    // there is neither.
    static std::string ModelNameOf(const std::string& name, const std::any& loaded);
    // A banner's portrait in place of the one mod holds: the mount unturned, the model facing out
    // at position at, 240 times volume, named, with its fixes, in the layer and render queue that
    // show it between widgets; mod null when the model cannot be made.
    static void PlacePortrait(eng::Ref<eng::GameObject>& mod, const eng::Ref<eng::GameObject>& mount, const std::string& model,
                              eng::Vec3 at, float volume, const std::string& name, int32_t renderQueue);

    void CallBack_HURT(const eng::Objs& objs);
    void CallBack_BATTLECHANGE(const eng::Objs& objs);
    void CallBack_HPUIHIDE(const eng::Objs& objs);
    void CallBack_COMBONUM(const eng::Objs& objs);
    void ShowSkill(const eng::Objs& objs);
    void CallBack_POWERCHANGE(const eng::Objs& objs);
    void ShowChainSkill(const eng::Objs& objs);
    void HurtAlpha();
    void HideComboNum();

    static void Build(eng::GameObject& root);
    static void RegisterTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Clear();
    void Listen(bool on);
    void RefreshAllHurtNum();
    void CreatAvatar(const std::string& model);
    void downHandler(const std::string& name, const std::any& ob);
    eng::GameObject* Take(std::vector<Node>& pool, const std::string& templateName, const Node& parent,
                          const Node& key, bool& made) const;
    std::string avatarName_;
};

} // namespace Devozaz
