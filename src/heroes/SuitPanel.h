#pragma once
// SuitPanel ("SuitPanel"): the suit window. The suits the server reported, each cell with its
// icon, stars, worn mark and readiness; the chosen suit's hero on a model, its name, stars,
// skills, attributes and per-star texts; combining it from chips (the new-suit display follows),
// raising its star and wearing it. Its fashion button opens the fashion window.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

struct SuitData;
class HeroData;
class One_Star;

// The skill tooltip of the suit window.
class SuitSkillInfoShow : public eng::Component {
public:
    eng::Ref<eng::ui::Label> nameLabel, descLabel;
    eng::Ref<eng::ui::Sprite> skillTypeSprite;
    void Show(const std::string& skillName, const std::string& desc, const std::string& type);
    void Hide();
    bool IsShow() const;
};

// One cell of the suit list.
class SuitItem : public eng::Component {
public:
    eng::Ref<eng::ui::Sprite> iconSprite, qualitySprite;
    eng::Ref<eng::GameObject> equipedObj, redPoint, mask;
    eng::Ref<One_Star> star;
    int32_t suitId = 0;
    eng::Ref<eng::ui::Toggle> toggle;
    void Init(const std::shared_ptr<SuitData>& suitData, int32_t heroId);
    void OnSelectToggle();
};

class SuitPanel : public StaticWindow<SuitPanel> {
public:
    static constexpr const char* TemplateName = "SuitPanel";
    static constexpr const char* CellTemplate = "SuitCell";
    static constexpr const char* LineTemplate = "SuitLine";
    static constexpr const char* BACK = "Icon_b7";

    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> mod;
    eng::Ref<eng::ui::Label> money, goldLabel;
    eng::Ref<eng::ui::Sprite> headSprite;
    eng::Ref<eng::ui::Label> suitNameLabel, suitNameLabel2, suitChipCountLabel;
    eng::Ref<eng::ui::Sprite> qualitySprite;
    eng::Ref<One_Star> star;
    std::array<eng::Ref<eng::ui::Sprite>, 3> suitSkillIcon;
    eng::Ref<eng::GameObject> attrGrid, starDescGrid, table;
    eng::Ref<eng::GameObject> equipBtn, starUpBtn;
    eng::Ref<SuitSkillInfoShow> skillInfoShow;
    std::shared_ptr<SuitData> suitData;
    std::shared_ptr<HeroData> heroData;
    std::map<std::string, eng::Ref<eng::GameObject>> modCacheDic;
    std::string lastClickSkill;
    eng::Ref<eng::GameObject> effect;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void OnSelectSuitPriview(int32_t suitId);
    void OpenWhy();
    void RefrehRes(const eng::Objs& ob);
    void ShowHide(eng::GameObject*, int32_t) {}
    void OnEquipBtn();
    void OnStarUpBtn();
    void OnSelectSkill(eng::GameObject* go);
    // The fashion window, from the suit window's own button.
    void OpenFasion();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    std::shared_ptr<SuitData> FindSuit(int32_t id) const;
    void ReplaceSuit();
    void InitSuitItem();
    void InitSuitInfo();
    void InitChipCounter();
    void InitSuitInfoHead();
    void InitSuitInfoSkill();
    void InitSuitInfoAttrs();
    void InitSuitInfoStarInfo();
    void InitButtons();
    eng::Routine WaitRefreshTable();
    void CreateMod();
    void Downloadhander(const std::string& name);
    void PlaceModel(eng::GameObject* model);
    void SuitCombineBack(const eng::Objs& objs);
    void SuitUpStarBack(const eng::Objs& objs);
    void SuitWearBack(const eng::Objs& objs);
    void Net20103_CallBack(const eng::Objs& objs);
};

} // namespace Devozaz
