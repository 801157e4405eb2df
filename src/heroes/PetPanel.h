#pragma once
// PetPanel ("PetPanel"): the pet screen. The list of every pet of the table, owned or not, the
// chosen pet's model, head, guard block and bound hero, and three tabs: attributes (stars and
// passive skills, with the unlock and star-up buttons), feeding (food items, held to repeat, and
// the quality-up materials at the level cap) and soul. The same class asks for the pet list at
// every entry to the world and decides the main screen's pet red dot.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class PetData;

class PetPanel : public StaticWindow<PetPanel> {
public:
    static constexpr const char* TemplateName = "PetPanel";
    static constexpr const char* PetCellTemplate = "PetListCell";
    static constexpr const char* FoodCellTemplate = "PetFoodCell";
    static constexpr const char* MaterialCellTemplate = "PetMaterialCell";
    static constexpr int16_t CM_PET_LIST = 10300;
    static constexpr int16_t SM_PET_LIST = 20300;
    static constexpr int16_t CM_PET_LEVELUP = 10301;
    static constexpr int16_t CM_PET_STAR_LEVELUP = 10302;
    static constexpr int16_t CM_PET_QUALITY_LEVELUP = 10303;
    static constexpr int16_t SM_ACK = 30001;
    static constexpr int32_t ModelQueue = 9003;
    // Real seconds between two manual feeds, and before holding starts repeating.
    static constexpr float EatGuard = 0.3f;

    static void GetInfo();
    // The pet list reply: each entry marks its pet owned and sets its star, quality, level,
    // experience and soul list, and binds it to its hero when it names one.
    static void Net20300_CallBack(const eng::Objs& objs);
    // The main screen's pet red dot: on while some pet has the fragments for its next step; the
    // training group's dot follows.
    static void CheckRed();
    static void ButtonOpen();
    // Closes the pet window; the formation window, when shown, redraws its pet.
    void ButtonClose();
    void ClearData();

    void ClickOnePet(const std::string& n);
    void ChangeToggle(eng::ui::Toggle* toggle);
    void ButtonHelp();
    void RefreshPet();
    void RefreshAttr();
    void RefreshEat();
    void RefreshSoul();
    void RefreshHead();
    void RefrehGuard();
    void UpPet();
    void EatPress(eng::GameObject* cell);
    void EatRelease();
    void UpQuality();

    bool isInit = false;
    std::shared_ptr<PetData> choosePet;
    eng::Ref<eng::ui::Toggle> lastToggle;
    std::map<int32_t, int32_t> eatUpItems;
    bool isAuto = false, isWait = false;
    float clickTime = -1000.0f;
    int32_t count = 10;
    int32_t eatItem = 0;

    eng::Ref<eng::GameObject> petGrid, petAvatar;
    eng::Ref<eng::ui::Label> goldLabel, moneyLabel, soulLabel;
    std::vector<eng::Ref<eng::GameObject>> attrShow, eatShow, soulShow;
    eng::Ref<eng::GameObject> headRoot, upRoot, downRoot, guardRoot;
    eng::Ref<eng::GameObject> eatEffect, upEffect;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
    void Update() override;

private:
    void Init();
    void RefreshRes();
    void LoadModel();
    void CreatePet(const std::string& name);
    void DeletePet();
    static void showRoot(const std::vector<eng::Ref<eng::GameObject>>& objects, bool b);
    void RefreshLevelArea();
    void RefreshQualityArea();
    void EatClick(eng::GameObject* cell);
    void Eat();
    void PlayUpEffect(const char* sprite);
    void UpPetSuccess(const eng::Objs& objs);
    void EatSuccess(const eng::Objs& objs);
    void UpQualitySuccess(const eng::Objs& objs);
};

} // namespace Devozaz
