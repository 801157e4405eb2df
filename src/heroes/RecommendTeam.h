#pragma once
// RecommendTeam ("RecommendTeamPanel"): suggested five-hero line-ups from the recommendTeam
// table, one tab per country; read-only. Every opening shows the first tab two frames after the
// window is shown.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class RecommendTeam : public StaticWindow<RecommendTeam> {
public:
    static constexpr const char* TemplateName = "RecommendTeamPanel";
    static constexpr const char* RowTemplate = "RecommendTeamRow";

    int32_t dex = 0;
    // Ids of the selected tab's rows, in table order (the rows are looked up again when drawn);
    // none while closed.
    std::optional<std::vector<int32_t>> nowDic;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> list;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData();
    void ButtonToggle0();
    void ButtonToggle1();
    void ButtonToggle2();
    void ButtonToggle3();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Init();
    void RefreshList();
    static void SetData(eng::GameObject* obj, int32_t row);
    static eng::Routine WaitMo(eng::Ref<RecommendTeam> self);
};

} // namespace Devozaz
