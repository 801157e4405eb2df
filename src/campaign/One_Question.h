#pragma once
// The list cells of a quest: One_Question, the row of the quest list window (name, description
// or the wanted heroes, items and pets, progress, rewards, and the buttons that fit its type and
// state), and One_GetQuestion, a compact entry (name, count, reward icons, finish marker) that a
// layout may use.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"

namespace Devozaz {

class One_Head;
class One_Item;
class QuestionData;

class One_Question : public eng::Component {
public:
    eng::Ref<eng::GameObject> rootNormal;
    eng::Ref<eng::ui::Sprite> normalIcon;
    eng::Ref<eng::ui::Label> normalName;
    eng::Ref<eng::ui::Label> normalInfo;
    eng::Ref<eng::ui::Sprite> normalSlider;
    eng::Ref<eng::ui::Label> normalSliderValue;
    eng::Ref<eng::GameObject> rootGet;
    eng::Ref<eng::ui::Label> getName;
    std::vector<eng::Ref<One_Head>> getList;
    eng::Ref<eng::ui::Sprite> getSlider;
    eng::Ref<eng::ui::Label> getSliderValue;
    std::vector<eng::Ref<One_Item>> rewardList;
    eng::Ref<eng::GameObject> buttonDoing;
    eng::Ref<eng::GameObject> buttonToDo;
    eng::Ref<eng::GameObject> buttonGet;
    eng::Ref<eng::GameObject> buttonFinished;
    std::shared_ptr<QuestionData> qb;

    void Init(std::shared_ptr<QuestionData> data);
    void Refresh();
    // The row's go-to and claim controls.
    void ButtonGo();
    void ButtonFinish();

    // The row layout: four reward cells and five wanted-thing cells.
    static void Build(eng::GameObject& root);
};

class One_GetQuestion : public eng::Component {
public:
    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::ui::Label> numLabel;
    eng::Ref<eng::GameObject> buttonFinish;
    eng::Ref<eng::GameObject> buttonDoing;
    eng::Ref<eng::GameObject> table;
    eng::Ref<eng::GameObject> one_sprite;
    eng::Ref<eng::GameObject> one_label;
    std::vector<eng::Ref<eng::GameObject>> getList;
    std::vector<eng::Ref<eng::GameObject>> spriteList;
    std::vector<eng::Ref<eng::GameObject>> labelList;
    std::shared_ptr<QuestionData> qb;

    void Init(std::shared_ptr<QuestionData> data);
    void Refresh();

private:
    // Cell k of list, made from the template when the list is shorter.
    eng::GameObject* Cell(std::vector<eng::Ref<eng::GameObject>>& list, eng::GameObject* templ, size_t k, bool unitScale);
};

} // namespace Devozaz
