#pragma once
// HeroTrialPanel ("HeroTrialPanel"): every hero of the trial table with its four trial levels.
// The focused hero's model, the star each level needs and the bonus it grants, one chest per
// cleared level (12042, answered by the item result 21003) and a fight for the next level through
// the formation window (12041, acknowledged by 30001, then the HeroTrial battle).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroTrialPanel : public StaticWindow<HeroTrialPanel> {
public:
    static constexpr const char* TemplateName = "HeroTrialPanel";
    static constexpr const char* CellTemplate = "HeroTrialCell";
    static constexpr int32_t MAX = 4;
    static constexpr int16_t CM_HERO_TRIAL_FIGHT = 12041;
    static constexpr int16_t CM_HERO_TRIAL_REWARD = 12042;
    static constexpr int16_t SM_ACK = 30001;
    static constexpr int16_t SM_ITEM_RESULT = 21003;
    static constexpr const char* BACK = "Icon_b7";
    static constexpr int32_t ModelQueue = 8010;

    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> focus;
    std::string focusNow;
    std::optional<std::string> halfName;
    eng::Ref<eng::ui::Label> uiName;
    std::array<eng::Ref<eng::GameObject>, MAX> boxList;
    int32_t nowHid = 0;
    eng::Ref<eng::GameObject> avatarParent;
    eng::Ref<eng::GameObject> mod;
    uint8_t openIndex = 0;
    // The line-up the formation window returned, kept until 12041 is acknowledged.
    std::vector<int32_t> pendingList;

    static void ButtonOpen();
    void Init();
    void RefreshLeft();
    void FocusOne(const std::string& n);
    void RefreshUI();
    void RefreshRight(int32_t hid);
    void OpenWhy();
    void GetHero();
    // A closed chest was clicked; its box's name is the chest's index.
    void OpenBag(eng::GameObject* clicked);
    void AddBag(const eng::Objs& obj);
    void GoFight();
    void BattleCallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void BeginBattle(const eng::Objs& obj);
    void ButtonExit();
    void ButtonClose();
    void ClearData();

    // The number a star count shows and its sprite: 1 to 6 "xingxing", 7 to 12 "yueliang" 1 to 6.
    static int32_t StarShown(int32_t n) { return n < 1 ? n : (n - 1) % 6 + 1; }
    static const char* StarSprite(int32_t n) { return n < 7 ? "xingxing" : "yueliang"; }
    // Entry k of the hero's trial row in column, as text.
    static std::string Entry(int32_t hid, const char* column, size_t k);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void CreatAvatar(const std::string& name);
    void downHandler(const std::string& name);
    void DeletMod();
    void FillCell(eng::GameObject* cell, int32_t rid);
    void RefreshDown(int32_t hid);
};

} // namespace Devozaz
