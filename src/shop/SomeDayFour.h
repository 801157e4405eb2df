#pragma once
// SomeDayFour: a ranking event's tab: the top three players on the podium with their heroes'
// models, and one SomeDayOne row per entry of the tab.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Devozaz {

struct OAData;

class SomeDayFour : public eng::Component {
public:
    eng::Ref<eng::GameObject> partOne, partTwo;
    eng::Ref<eng::GameObject> funcGridOne;
    eng::Ref<eng::GameObject> rankBtn;
    std::vector<eng::Ref<eng::GameObject>> avatarList; // podium holders of ranks 1, 2 and 3
    std::vector<std::shared_ptr<OAData>> mOaDataList;
    std::vector<eng::Ref<eng::GameObject>> oneItemList;
    std::vector<std::string> waitCreatAvatorNameList;

    void Init(std::vector<std::shared_ptr<OAData>> entries);
    void RefreshPanelOne();
    // A model that arrived for the holder at place; a model asked for before the last Init or
    // Hide is released, never placed.
    void downHandler(int32_t place, uint64_t request, const std::string& name, const std::any& model);
    void deleteModel();
    void ClickPart1Btn();
    void ClickPart2Btn();
    void Hide();
    void ClickPaihang();

    // The tab under its window's content (hidden).
    static SomeDayFour* Build(eng::GameObject& parent);

private:
    uint64_t requests = 0; // raised by every Init and Hide: earlier model requests are stale
};

} // namespace Devozaz
