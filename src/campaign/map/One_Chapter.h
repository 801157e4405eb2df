#pragma once
// One_Chapter: a page of the campaign window, one chapter's background, its cloud layer and a
// cell per entry of the chapter's map. Cells are made once from the tables and bound to the
// player's chapter whenever the page is one of the three around the window's target.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class ChapterData;
class One_Pass;

class One_Chapter : public eng::Component {
public:
    static constexpr const char* Clouds = "Icon_b15";
    static constexpr const char* TemplateName = "ChoosePassPage";
    eng::Ref<eng::ui::Texture> map, yun;
    std::shared_ptr<ChapterData> data;
    int32_t chapterId = 0;
    int32_t index = 0;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<One_Pass>> list;

    // Makes the cells of a chapter built from the tables; cells that exist are kept.
    void InitData(const ChapterData& built);
    void Init(std::shared_ptr<ChapterData> d, int32_t i, int32_t target, bool isClose);
    void InitList(bool isClose);
    void RefreshField();
    void OnClose();

    // The page template.
    static void Build(eng::GameObject& root);

private:
    void CallBack_DownMap();
    void DownBack();
};

} // namespace Devozaz
