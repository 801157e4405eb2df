#pragma once
// GameUIIslandFightList ("IslandFightListPanel"): the teams standing on a guild island, ten to a
// page, pages sliding sideways; the player places a team of his heroes on the island through the
// formation window.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/IslandRecords.h"

namespace Devozaz {

class ShowData;

class GameUIIslandFightList : public StaticWindow<GameUIIslandFightList> {
public:
    static constexpr const char* TemplateName = "IslandFightListPanel";
    static constexpr const char* PageTemplate = "IslandFightListPage";
    static constexpr int16_t CM_ISLAND_TEAMS = 14045;
    static constexpr int16_t SM_ISLAND_TEAMS = 24045;
    static constexpr int16_t CM_ISLAND_PLACE = 14041;
    static constexpr int16_t SM_ACK = 30001;
    static constexpr int32_t PageCells = 10;
    // Pages stand this far apart, so that a page beside the one shown lies off the screen.
    static constexpr float CellWidth = 1400;

    std::shared_ptr<IslandData> data;
    bool isMonster = false;
    std::vector<std::shared_ptr<ShowData>> dataList;
    int32_t page = 0;
    eng::Ref<eng::ui::Label> title, num, pageLabel;
    eng::Ref<eng::GameObject> buttonLeft, buttonRight;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    bool isPlay = false;
    std::vector<int32_t> saveList;

    static void ButtonOpen(std::shared_ptr<IslandData> data, bool isMonster);
    // The registry's open: the list of the island shown last.
    static void ButtonOpen();
    static bool IsShow();
    void Init();
    void Net24045_CallBack(const eng::Objs& objs);
    void ButtonLeft();
    void ButtonRight();
    void ButtonFight();
    void ButtonFight_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net30001_14041CallBack(const eng::Objs& objs);
    void ButtonExit() { ButtonClose(); }
    void ButtonClose();
    // Destroys the pages made.
    void ClearData();
    // Pages of the current team list (at least 1).
    int32_t PageCount() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshList();
    void FillPage(eng::GameObject& pageObject, int32_t p);
    void Slide(int32_t step);
};

} // namespace Devozaz
