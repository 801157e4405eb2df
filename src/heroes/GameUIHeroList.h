#pragma once
// GameUIHeroList ("HeroListPanel"): the hero collection. Every hero the player can own, filtered
// by country, the owned ones above a separator and the others below it; an unowned hero shows its
// fragments against the need and, once enough are held, a recruit button (10102, acknowledged by
// 30001). Choosing a hero opens it in the hero screen when owned, in the look panel otherwise.
#include <any>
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
#include "src/app/StaticWindow.h"

namespace Devozaz {

class HeroData;
class One_Head;
class One_Star;

class One_HeroList : public eng::Component {
public:
    eng::Ref<One_Head> head;
    eng::Ref<One_Star> star;
    eng::Ref<eng::ui::Sprite> oc;
    eng::Ref<eng::GameObject> rootInfo;
    eng::Ref<eng::ui::Label> info;
    eng::Ref<eng::GameObject> buttonGet;
    eng::Ref<eng::GameObject> black;
    eng::Ref<eng::GameObject> rootFight;
    eng::Ref<eng::ui::Label> fightNum;
    eng::Ref<eng::ui::Sprite> bar;
    std::shared_ptr<HeroData> data;
    int32_t havePart = 0;

    void Init(std::shared_ptr<HeroData> hd);
    void Refresh();
    void ButtonGet();
    void Net30001_CallBack(const eng::Objs& objs);

    // A tap on the cell chooses its hero.
    void OnMessage(std::string_view name, const std::any& arg) override;
};

class GameUIHeroList : public StaticWindow<GameUIHeroList> {
public:
    static constexpr const char* TemplateName = "HeroListPanel";
    static constexpr const char* CellTemplate = "HeroListCell";
    static constexpr int16_t CM_HERO_STAR = 10102;
    static constexpr int16_t SM_ACK = 30001;

    eng::Ref<One_HeroList> focus;
    int32_t state = 0;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::ui::Table> table;
    eng::Ref<eng::GameObject> line;
    eng::Ref<eng::GameObject> haveGrid, noHaveGrid;
    std::vector<eng::Ref<eng::GameObject>> haveList, noHaveList;
    eng::Ref<eng::GameObject> check;
    std::vector<eng::Ref<eng::ui::Toggle>> checkList;

    static void ButtonOpen();
    static void ButtonOpen(int32_t state);
    void ButtonClose();
    void ClearData();
    void ButtonToggle(bool value, eng::GameObject* toggle);
    void ButtonSelect(const std::shared_ptr<HeroData>& data);
    void RefreshList(int32_t country);
    void RefreshCurToggle();
    std::string GetFocusToggle() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void InitToggle();
    void FillGrid(const std::vector<int32_t>& ids, eng::GameObject* grid, std::vector<eng::Ref<eng::GameObject>>& cells);
};

} // namespace Devozaz
