#pragma once
// GameUIEquipMake ("EquipMakePanel"): the equipment workshop, where the player improves one worn
// piece of one owned hero. The left side holds the hero column (the main hero first and apart, the
// line-up's heroes next) and the chosen hero's slots; the right side one of four tabs acting on the
// chosen piece (strengthen, wash, runes, star-up); the title bar the resource counters. The frame
// owns the choice of hero and piece and hands the piece to the shown tab; the tabs send the
// requests (GameUIEquipMakeTabs.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class HeroData;
class ItemData;
class One_EquipMake_Equip;
class One_EquipMake_Head;
class GameUIEquipMake_Strength;
class GameUIEquipMake_Wash;
class GameUIEquipMake_Runes;
class GameUIEquipMake_StarUp;

// The hero column: the main hero's cell apart, then one cell per other owned hero.
class GameUIEquipMake_HeroList : public eng::Component {
public:
    eng::Ref<One_EquipMake_Head> myHero;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<One_EquipMake_Head>> list;

    void Init();
    // The shown cell of hd: the main hero's, else the first shown one of the list; null.
    One_EquipMake_Head* GetFocusHead(const std::shared_ptr<HeroData>& hd) const;
    void Show(bool on);
};

// The chosen hero's slots; each slot's object name is the EquipPart number it shows.
class GameUIEquipMake_Hero : public eng::Component {
public:
    eng::Ref<eng::ui::Label> nameLabel;
    std::vector<eng::Ref<One_EquipMake_Equip>> equipList;
    eng::Ref<One_EquipMake_Equip> focus;
    std::shared_ptr<HeroData> hd;

    // Shows hd's pieces and preselects one through ButtonChoose.
    void Init(std::shared_ptr<HeroData> hd);
    void Refresh();
    void ButtonChoose(One_EquipMake_Equip* one);
};

class GameUIEquipMake : public UIBase<GameUIEquipMake> {
public:
    static constexpr const char* TemplateName = "EquipMakePanel";
    static constexpr const char* HeadCellTemplate = "EquipMakeHeadCell";
    static constexpr const char* AttrRowTemplate = "EquipMakeAttrRow";
    static constexpr const char* DescLineTemplate = "EquipMakeDescLine";

    // The workshop on tab index, the main hero and its first filled slot chosen, with the open
    // sound (ButtonOpen() of the instance: on the strengthen tab).
    static void ButtonOpen(int32_t index);
    // The workshop on tab index for hero hd and part, silent.
    static void ButtonOpen(const std::shared_ptr<HeroData>& hd, EquipPart part, int32_t index);

    std::vector<std::string> loadHalf;
    eng::Ref<GameUIEquipMake_HeroList> rootList;
    eng::Ref<GameUIEquipMake_Hero> rootHero;
    eng::Ref<GameUIEquipMake_Strength> rootStrength;
    eng::Ref<GameUIEquipMake_Wash> rootWash;
    eng::Ref<GameUIEquipMake_Runes> rootRunes;
    eng::Ref<GameUIEquipMake_StarUp> rootStarUp;
    eng::Ref<eng::ui::Label> gold, money, stone, ashy, crystal, runesChip;
    std::shared_ptr<ItemData> item;
    std::shared_ptr<HeroData> targetHeroData;
    EquipPart targetPart = EquipPart::None;
    std::shared_ptr<HeroData> heroData;
    eng::Ref<One_EquipMake_Head> focusOneHead;
    std::array<eng::Ref<eng::ui::Toggle>, 4> RightToggleList;

    void ButtonOpen() override { Open(nullptr, EquipPart::None, 0, true); }
    void ButtonClose() override;
    void ClearData() override {}

    void ButtonChooseHero(One_EquipMake_Head* focusHead);
    void ButtonRightToggle0(bool value) { RightToggle(0, value); }
    void ButtonRightToggle1(bool value) { RightToggle(1, value); }
    void ButtonRightToggle2(bool value) { RightToggle(2, value); }
    void ButtonRightToggle3(bool value) { RightToggle(3, value); }
    void ButtonHelp();
    void OnSetBtn(bool value);

    void RefreshRes(const eng::Objs& objs = {});
    void RefreshRightToggleRed();
    void RefreshRightToggle();
    // The tab index the window shows, -1 before any.
    int32_t ShownTab() const { return shownTab; }

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    // The three openings' common steps.
    void Open(const std::shared_ptr<HeroData>& hd, EquipPart part, int32_t index, bool sound);
    void Init(int32_t index);
    void RefreshLeft();
    void RefreshLeftToggle();
    void InitRightToggle(int32_t index);
    void RightToggle(int32_t n, bool value);
    void InitShownTab();
    // Whether the chosen piece has a star-up tab: system 36 open and its "starId" not "0".
    bool StarUpShown() const;
    void RecordHalf();
    int32_t shownTab = -1;
};

} // namespace Devozaz
