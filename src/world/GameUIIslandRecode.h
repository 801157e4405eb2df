#pragma once
// GameUIIslandRecode ("IslandRecodePanel"): the island battle log, newest first, each battle
// shown from the player's side, replayed from the server's record or shared to the guild chat.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"
#include "src/data/IslandRecords.h"

namespace Devozaz {

class ScrollAutoHide;

class GameUIIslandRecode : public StaticWindow<GameUIIslandRecode> {
public:
    static constexpr const char* TemplateName = "IslandRecodePanel";
    static constexpr const char* RowTemplate = "IslandRecodeRow";
    static constexpr int16_t CM_ISLAND_RECODE = 14055;
    static constexpr int16_t SM_ISLAND_RECODE = 22102;
    static constexpr int16_t CM_CHAT = 15001;
    static constexpr int16_t CM_SHARE = 12215;

    std::vector<IslandRecodeData> dataList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<ScrollAutoHide> autoHide;
    eng::Ref<eng::ui::ScrollBar> scrollBar;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::ui::Grid> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    int32_t touchIndex = 0;

    static void ButtonOpen();
    static bool IsShow();
    void Init();
    void Net22102_CallBack(const eng::Objs& objs);
    // row: a row object, named by its record's index.
    void ButtonRecode(eng::GameObject* row);
    void ButtonShare(eng::GameObject* row);
    void ButtonShare_CallBack(bool yes, const std::string& text);
    void ButtonExit() { ButtonClose(); }
    void ButtonClose();
    void ClearData() {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void RefreshList();
    bool Touch(eng::GameObject* row);
};

} // namespace Devozaz
