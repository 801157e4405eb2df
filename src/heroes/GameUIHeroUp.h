#pragma once
// GameUIHeroUp ("HeroUpPanel"): the result popup of a star advance or an awakening. It compares
// the hero before and after (head, stars and a value row of fight power, hit points, attack and
// both defences), shows a copy of the hero's model that plays its show action, and announces a
// skill the new star (or the awakening) unlocks. The first release of the pointer closes it.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class HeroData;
class One_Head;
class One_Star;

class GameUIHeroUp : public UIBase<GameUIHeroUp> {
public:
    static constexpr const char* TemplateName = "HeroUpPanel";
    static constexpr int32_t ModelQueue = 8450;
    using ValueRowType = std::array<int32_t, 5>;

    std::shared_ptr<HeroData> hero;
    ValueRowType oldValue{}, newValue{};
    eng::Ref<eng::GameObject> avataPostion;
    eng::Ref<One_Head> leftHead, rightHead;
    eng::Ref<One_Star> leftStar, rightStar;
    std::array<eng::Ref<eng::ui::Label>, 5> leftLabels, rightLabels; // fight, life, att, def, mdef
    eng::Ref<eng::GameObject> rootArray, rootRight;

    // Fight power, hit points, attack, physical and magic defence, truncated to integers.
    static ValueRowType ValueRow(const HeroData& hd);
    static void ButtonOpen(const std::shared_ptr<HeroData>& hero, const ValueRowType& oldValue);
    static void ButtonOpen(const std::shared_ptr<HeroData>& hero, const ValueRowType& oldValue, const ValueRowType& newValue);

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Init();
    void ShowModel();
    void StarMode();
    void AwakeMode();
    void AnnounceSkill(int32_t skillId);
    void ShowRow(const std::array<eng::Ref<eng::ui::Label>, 5>& labels, const ValueRowType& row);
    void PlayAvata();
    void ClearModel();
    bool pointerWasDown = false;
};

} // namespace Devozaz
