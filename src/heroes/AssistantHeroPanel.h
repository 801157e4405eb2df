#pragma once
// AssistantHeroPanel ("AssistantHeroPanel"): the heroes that may own assistants on the left, the
// chosen owner's model and two assistant slots (AssistantHeroItem) below, the heroes that may serve
// on the right. A right-hand hero fills the first free slot (29060); a slot's popup removes its
// assistant (29061). Both are answered by their own id with a body nobody reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroData;
class One_Head;

class AssistantHeroItem : public eng::Component {
public:
    eng::Ref<eng::GameObject> havePart;
    eng::Ref<eng::GameObject> noHavePart;
    eng::Ref<One_Head> oneHead;
    eng::Ref<eng::ui::Sprite> skillSprite;
    eng::Ref<eng::ui::Label> label1;
    int32_t index = 0;
    int32_t starLimit = 0;
    eng::Ref<eng::ui::Label> noHaveLabel;
    bool iCanAdd = false;
    std::shared_ptr<HeroData> heroData;

    void Refresh();
    void InitHero(std::shared_ptr<HeroData> hd);
    void RemoveHero();
    const std::shared_ptr<HeroData>& GetHeroData() const { return heroData; }

    // A tap on the slot opens its popup.
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class AssistantHeroPanel : public StaticWindow<AssistantHeroPanel> {
public:
    static constexpr const char* TemplateName = "AssistantHeroPanel";
    static constexpr const char* LeftCell = "AssistantLeftCell";
    static constexpr const char* RightCell = "AssistantRightCell";
    static constexpr const char* BACK = "Icon_b7";
    static constexpr int32_t ModelQueue = 8210;

    eng::Ref<AssistantHeroItem> itemOne, itemTwo;
    eng::Ref<AssistantHeroItem> downItem;
    eng::Ref<eng::GameObject> gridLeft;
    std::vector<eng::Ref<One_Head>> oneHeadLeftList;
    int32_t starLimitLeft = 0;
    eng::Ref<eng::GameObject> gridRight;
    std::vector<eng::Ref<One_Head>> oneHeadRightList;
    int32_t starLimitRight = 0;
    eng::Ref<eng::ui::Label> heroNameLabel;
    eng::Ref<eng::GameObject> avatarParent;
    eng::Ref<eng::GameObject> mod;
    std::shared_ptr<HeroData> nowHero;
    eng::Ref<eng::GameObject> bling;
    eng::Ref<eng::GameObject> itemInfoObj;
    eng::Ref<One_Head> downHead;
    eng::Ref<eng::ui::Sprite> downSkillSprite;
    eng::Ref<eng::ui::Label> downSkillLabel, downSkillNameLabel;
    std::shared_ptr<HeroData> selectRightHero;
    eng::Ref<AssistantHeroItem> nowItem;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void ClickLeftHero(One_Head* cell);
    void ClickRightHero(One_Head* cell);
    void ShowItemInfo(AssistantHeroItem* slot);
    void DownHero();
    void HideItemInfo();
    void OpenWhy();

    // Value k (from 0) of constant row 223, 0 when it does not read.
    static int32_t Limit(size_t k);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void RefreshLeft();
    void RefreshRight();
    void RefreshDown();
    void CreatAvatar(const std::string& name);
    void downHandler(const std::string& name);
    void DeletMod();
    void BackClickRightHero(const eng::Objs& objs);
    void DownHeroBack(const eng::Objs& objs);
    // The owner's assistant ids from the two slots, its attributes and the fight power, then the
    // three areas again.
    void AfterChange();
};

} // namespace Devozaz
