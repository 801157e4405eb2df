#pragma once
// GameUIHero ("HeroPanel"): the hero screen, where the player looks after one owned hero at a
// time: the owned heroes on the left (line-up members first, the main hero's head apart above
// them), the shown hero's name, stars, model and bound pet's model, its six equipment slots, the
// gold and diamond counters, four pages (attributes and level, skills, star-up, bonds), the pet
// picker with its binding, and the buttons to titles, suits, awakening, the formation and the
// hero collection. The same class asks for the hero list at entering the world, applies the
// reply to the player record and decides the hero red dots.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/net/ItemEnums.h"

namespace Devozaz {

class HeroData;
class ItemData;
class PetData;
class ReceiveParse;
class One_HeroHead;
class One_HeroItem;
class One_Star;
class One_HeroAttr;
class One_HeroSkill;
class One_HeroUp;

class GameUIHero : public UIBase<GameUIHero> {
public:
    static constexpr const char* TemplateName = "HeroPanel";
    static constexpr const char* HeadCellTemplate = "HeroHeadCell";
    static constexpr const char* PetCellTemplate = "HeroPetCell";
    static constexpr const char* PetSkillLineTemplate = "HeroPetSkillLine";
    static constexpr const char* BondRowTemplate = "HeroBondRow";
    static constexpr const char* StarDescTemplate = "HeroStarDescRow";
    static constexpr int16_t CM_HERO_LIST = 10006;
    static constexpr int16_t SM_HERO_LIST = 20003;
    static constexpr int16_t CM_HERO_PET = 10201;
    static constexpr int16_t SM_ACK = 30001;
    static constexpr int16_t CM_USE_EQUIPMENT = 11003;  // [i32 hero][i32 piece][u8 1 put on]
    static constexpr int16_t CM_AUTO_STRENGTH = 11006;  // [i32 hero]
    static constexpr int16_t SM_EQUIP_STRENGTH = 21004;
    static constexpr int32_t ModelQueue = 8099;
    static constexpr int32_t ModelLayer = 5;

    // Asks for the hero list, with the waiting indicator.
    static void GetInfo();
    // The hero list: marks the listed heroes owned and fills their progress.
    static void Net20003_CallBack(const eng::Objs& objs);
    // Recomputes every owned hero's UpRed and EquipRed and the main screen's hero button dot: on
    // while some owned hero can rise a star or wear a free item, a worn item can rise an
    // equipment star, some suit can be combined or raised, or some hero not owned can be recruited.
    static void CheckUpHero();
    // Whether the hero can rise a star now: fragments and the common material for its star.
    static bool HeroCanUp(const HeroData& hero);
    // Whether some empty equipment part of the hero has a free bag item of that part.
    static bool HeroCanEquip(const HeroData& hero);
    // Whether an item the hero wears can rise an equipment star now.
    static bool HeroEquipRed(const HeroData* hero);
    // Whether the player holds the fragments to recruit hero template rid.
    static bool HeroCanHave(int32_t rid);
    // Shows or hides the title button's effect; kept for a window made later.
    static void RefreshTitleRed(bool b);
    static inline bool titleRed = false;
    // Shows or hides the fashion button's mark; kept for a window made later.
    static void RefreshFasionRed(bool b);
    static inline bool fasionRed = false;
    // Opens the window on that hero (null or template 0: the main hero) and page.
    static void ButtonOpen(const std::shared_ptr<HeroData>& data, int32_t page);
    // Re-applies the red marks of the open screen.
    static void RefreshRed();
    // The awakening button's dot: shown while some owned hero can take its next wake step.
    static void CheckAwakeHero();

    eng::Ref<eng::GameObject> titleEffect;
    bool iOpen = false;
    eng::Ref<eng::ui::Label> money, gold;
    eng::Ref<eng::GameObject> red_up, red_autoEquip;
    std::shared_ptr<HeroData> data;
    eng::Ref<One_HeroHead> focusOne;
    int32_t page = 0;
    eng::Ref<One_HeroAttr> rootAttr;
    eng::Ref<One_HeroSkill> rootSkill;
    eng::Ref<One_HeroUp> rootUp;
    eng::Ref<eng::GameObject> rootTeam;
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<One_Star> star;
    eng::Ref<eng::GameObject> buttonPet, buttonStrength, buttonTitle, buttonFasion;
    eng::Ref<eng::GameObject> avata, avataPet;
    eng::Ref<One_HeroHead> hero;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<eng::Ref<One_HeroItem>> equipList;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    int32_t index = 0;
    std::shared_ptr<PetData> savePet;
    std::array<eng::Ref<eng::GameObject>, 4> pageRoots;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;
    void Refresh();
    void ButtonToggle();
    void RefreshMe();
    void RefreshList();
    void RefreshLeft();
    void RefreshEquip();
    void RefreshCombination();
    void RefreshRes();
    void InitToggle();
    void OpenEquipPanel(bool open);
    void ButtonToggle0(bool value) { PageHandler(0, value); }
    void ButtonToggle1(bool value) { PageHandler(1, value); }
    void ButtonToggle2(bool value) { PageHandler(2, value); }
    void ButtonToggle3(bool value) { PageHandler(3, value); }
    void OpenPetChoose();
    void EquipPet(eng::GameObject* cell);
    void ClosePetChoose();
    void ButtonHeroAwakeing();
    void OpenTitle();
    void OpenFasion();
    void ButtonOpenChange();
    void ButtonAll();
    void ClickAvata();
    // One-key equip: part by part, the best free piece that beats the worn one, one request per
    // acknowledgement (GameUIHeroEquip.cpp).
    void ButtonAutoEquip();
    bool checkIsAutoEquip();
    void Net30001_CallBack(const eng::Objs& objs);
    // One-key strengthen: the preview of what the resources at hand pay, then on yes 11006.
    void ButtonAutoStreng();
    void ButtonAutoStreng_CallBack(bool value);
    void Net21004_CallBack(const eng::Objs& objs);
    // The best candidate per part of the current pass, by EquipPart value.
    std::array<std::shared_ptr<ItemData>, 7> saveList;
    EquipPart savePart = EquipPart::None;
    bool isAutoStrength = false;
    // The pets the picker offers the shown hero: its own first, then the free ones, then the
    // other heroes' pets.
    std::vector<std::shared_ptr<PetData>> PetChoices() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PageHandler(int32_t n, bool value);
    void LoadModels();
    void HeroModelLoaded(const std::string& name);
    void PetModelLoaded(const std::string& name);
    void ReleaseModels();
    void EquipPetEnd(const eng::Objs& objs);
    void CallBack_UpdateRes(const eng::Objs& objs);
    void FillPetCell(eng::GameObject* cell, const std::shared_ptr<PetData>& pet);
    // Applies a hero list body to the logged-in player's record. A body that is cut short or
    // announces more than it holds changes nothing (logged); an entry naming a hero the player
    // does not have is read and skipped (logged).
    static void ReadHeroList(ReceiveParse& rp);
};

} // namespace Devozaz
