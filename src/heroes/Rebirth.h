#pragma once
// Rebirth ("RebirthPanel"): resets a hero or an equipment piece to its starting state while the
// server gives back what was invested. A kind is picked by tab, a candidate chosen in the choice
// panel, the return previewed (12044 or 11007, shown by RebirthLook) and confirmed (12043 or
// 11010); every answer is a 21003. The pet tab shows its cost and sends nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/data/RewardData.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroData;
class ItemData;
class PetData;
class One_Head;
class One_Item;

class RebirthItemPrefab : public eng::Component {
public:
    eng::Ref<One_Head> head;
    eng::Ref<One_Item> item;
    std::shared_ptr<HeroData> heroData;
    std::shared_ptr<ItemData> itemData;
    std::shared_ptr<PetData> petData;
    eng::Ref<eng::ui::Label> smLabel;

    void Init(std::shared_ptr<HeroData> data);
    void Init(std::shared_ptr<ItemData> data);
    void Init(std::shared_ptr<PetData> data);
    void ClickBtn();

    void OnMessage(std::string_view name, const std::any& arg) override;
};

class RebirthLook : public eng::Component {
public:
    static constexpr const char* ItemTemplate = "RebirthLookItem";

    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> itemObjList;
    RewardData rewardData;

    void Init();
    void ShowBack();
    One_Item* GetItem(int32_t index);
    void ClickOk();
    void ClickOkBack(const eng::Objs& objs);
    void ClickClose();
    void ClickQuit();

private:
    void ResetHero(HeroData& hero) const;
    void ResetEquip(ItemData& piece) const;
};

class Rebirth : public StaticWindow<Rebirth> {
public:
    enum class RebirthType : int32_t { Hero = 1, Equip = 2, Pet = 3 };

    static constexpr const char* TemplateName = "RebirthPanel";
    static constexpr const char* CellTemplate = "RebirthCell";
    static constexpr const char* BACK = "Icon_b40";
    static constexpr int16_t SM_ITEM_RESULT = 21003;

    eng::Ref<eng::ui::Texture> back;
    eng::Ref<One_Head> showHero;
    std::shared_ptr<HeroData> showHeroData;
    std::vector<std::shared_ptr<HeroData>> heroList;
    std::shared_ptr<PetData> showPetData;
    eng::Ref<One_Item> showItem;
    std::shared_ptr<ItemData> showItemData;
    std::vector<std::shared_ptr<ItemData>> itemList;
    eng::Ref<eng::ui::Label> costLabel;
    eng::Ref<eng::GameObject> SelectPanel;
    eng::Ref<eng::GameObject> addBtn;
    eng::Ref<RebirthLook> rebirthLook;
    std::array<std::string, 3> costStr;
    eng::Ref<eng::GameObject> selectGrid;
    std::vector<eng::Ref<RebirthItemPrefab>> itemPrefabList;
    RebirthType rebirthType = RebirthType::Hero;

    static void ButtonOpen();
    void SetBack(const std::any& ob);
    void ButtonClose();
    void ClickTypeBtn(eng::GameObject* tab);
    void ShowAdd();
    void ShowSelectPanel();
    void CloseSelectPanel();
    void GetHero();
    void GetEquip();
    void InitShowItem();
    void SetData(std::shared_ptr<HeroData> heroData, std::shared_ptr<ItemData> itemData, std::shared_ptr<PetData> petData);
    void ShowRebirth();
    void ShowRebirthBack(const eng::Objs& objs);
    void OpenWhy();
    std::shared_ptr<HeroData> GetHeroData() const { return showHeroData; }
    std::shared_ptr<ItemData> GetItemData() const { return showItemData; }
    void ClearData();
    // The cost of the current kind, from row 201 (0 when it does not read).
    int32_t Cost() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void ShowCost();
};

} // namespace Devozaz
