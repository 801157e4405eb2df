#pragma once
// GameUIReward: the window "RewardPanel" that lists a reward bundle before the player takes it
// (items, hero fragments, heroes, then resources, one cell each) and hands the bundle back to its
// caller once when taken; leaving by the exit button calls nothing. It stores nothing itself.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class RewardData;

class GameUIReward : public UIBase<GameUIReward> {
public:
    static constexpr const char* TemplateName = "RewardPanel";
    static constexpr const char* CellTemplate = "RewardCell";

    // Called once with the bundle when the player takes it.
    using CallBack = std::function<void(const std::shared_ptr<RewardData>& data)>;

    CallBack callBack;
    bool isConst = false;
    std::shared_ptr<RewardData> data;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    eng::Ref<eng::GameObject> buttonExit;
    eng::Ref<eng::ui::Label> getLabel;
    eng::Ref<eng::ui::Button> buttonSubmit;

    // Shows data; the take button is enabled when submit is true; with isConst the player cannot
    // leave without taking.
    static void ButtonOpen(std::shared_ptr<RewardData> data, CallBack callBack, bool isConst, bool submit);
    // Shows the window and fills the list from data.
    void ButtonOpen() override;
    void ButtonGet();
    void ButtonClose() override;
    void ClearData() override {}

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    // The cell number index, made from the template when the list runs out.
    eng::GameObject* Cell(size_t index);
};

} // namespace Devozaz
