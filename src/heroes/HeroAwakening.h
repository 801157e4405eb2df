#pragma once
// HeroAwakening ("HeroAwakeningPanel"): raises a hero's wake level. The heroes that can still
// awaken on the left (owned first, the main hero in front), the focused hero before and after its
// next step on the right with the star and level it asks, its item cost, its bonus and awake
// skill; the request 10104 is acknowledged by 30001, on which the step is applied and the result
// popup opens in awakening mode.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroData;
class ItemData;

class HeroAwakening : public StaticWindow<HeroAwakening> {
public:
    static constexpr const char* TemplateName = "HeroAwakeningPanel";
    static constexpr const char* CellTemplate = "AwakeHeroCell";
    static constexpr int16_t CM_HERO_AWKE = 10104;
    static constexpr int16_t SM_ACK = 30001;

    // One wake step of a hero's row: what it asks and gives.
    struct Step {
        int32_t star = 0, level = 0;
        std::vector<std::pair<int32_t, int32_t>> cost; // item template, count
        std::string attribute;                         // "|"-separated attribute and value pairs
    };

    eng::Ref<eng::GameObject> m_HeroGrid;
    eng::Ref<eng::GameObject> m_Root;
    eng::Ref<eng::ui::Label> m_Money, m_Gold;
    eng::Ref<eng::GameObject> m_LeftHeroHead, m_RightHeroHead;
    eng::Ref<eng::GameObject> m_ItemGrid;
    eng::Ref<eng::GameObject> m_SkillGrid;
    eng::Ref<eng::ui::Label> m_LeftAttr, m_RightAttr;
    eng::Ref<eng::ui::Label> m_OtherAttr;
    eng::Ref<eng::GameObject> focus;
    eng::Ref<eng::ui::ScrollBar> m_ScrollBar;
    int32_t m_nowFocusID = 0;
    std::vector<std::pair<std::shared_ptr<ItemData>, int32_t>> saveCostItem;

    static void ButtonOpen();
    static void ButtonOpen(int32_t rid);
    void ButtonClose();
    void Refresh();
    bool RefreshHeroList();
    void RefrehsRight();
    void RefreshRes(const eng::Objs& obj);
    void FocusOne(const std::string& n);
    void OnValueChange();
    static bool CanAwakeing(const HeroData& hd);
    void HelpButton();
    void WakeButton();
    void WakeSuccess(const eng::Objs& obj);
    void WakeSure();
    void ClearData();

    // The step from the hero's current wake level of its row; none without a row.
    static std::optional<Step> StepOf(const HeroData& hd);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Show();
    void RefreshHeroInfo(eng::GameObject* go, const std::shared_ptr<HeroData>& data);
    void RefreshHeroAttr(eng::ui::Label* label, const HeroData& data);
    void RefreshSkill(const HeroData& newhd);
    void PlaceFocus();
};

} // namespace Devozaz
