#pragma once
// GameUIQuestion: the quest list window. It fetches the player's quests (13200, reply 23200) into
// the player's quest list, shows one category per tab in recycled rows (One_Question), leads the
// player to what fulfils a quest (go-to) and claims a finished quest's reward through the quest
// engine. It also names the icon of each quest for the rows, the main screen and the liveness
// window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class QuestionData;

class GameUIQuestion : public UIBase<GameUIQuestion> {
public:
    static constexpr std::string_view TemplateName = "QuestPanel";
    static constexpr int16_t CM_QUEST_LIST = 13200;

    // The last list request emptied the quest list first.
    static inline bool needClear = false;

    eng::Ref<eng::ui::WrapContent> wrapContent;
    std::vector<std::shared_ptr<QuestionData>> curData;
    std::shared_ptr<QuestionData> focus;
    std::vector<eng::Ref<eng::ui::Toggle>> toggleList;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<eng::GameObject> one;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<eng::Ref<eng::GameObject>> redObjs;

    // Asks for the player's quests (13200); with needClear the quest list is emptied first.
    static void GetInfo(bool needClear);
    // The list reply: a record per entry, added unless one of that id is held.
    static void Net23200_CallBack(const eng::Objs& objs);

    // The shown list follows the quests; nothing while the window does not exist.
    static void RefreshList();
    static void Refresh();
    // Refresh while the window is shown.
    static void RefreshQuestionScreen();
    // Leads the player to the quest's goal.
    static void ButtonGoQuestion(const QuestionData& qb);
    // Claims a finished quest: at its character when it names one, else from the server.
    static void ButtonFinishQuestion(const QuestionData& qb);
    // The sprite name of the quest's icon, empty when none.
    static std::string GetQuestionIcon(const QuestionData& qb);

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override;
    // A tab changed; the list follows the tab that came on.
    void ButtonToggle(bool value);
    // The first tab whose toggle is on, 0 when none is.
    int32_t GetToggle() const;
    void OnWrapContentUpdate(eng::GameObject* row, int32_t wrapIndex, int32_t realIndex);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildList();
    // Closes the window when it is shown (a go-to from the main screen finds it hidden).
    static void CloseShown();
};

} // namespace Devozaz
