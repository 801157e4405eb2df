#pragma once
// Assistant: the guild hall's building overview, a list of the guild's buildings with their
// levels; an entry opens LevelWin, the level-up window of that building, which spends the guild's
// funds to raise it by one level.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng::ui {
class Label;
} // namespace eng::ui

namespace Devozaz {

class SendPackage;

class LevelWin;

struct AssistantItemVO {
    int32_t type = 0; // the building kind
};

class Assistant : public eng::Component {
public:
    eng::Ref<LevelWin> levelWin;
    // One entry per building kind, index kind - 1: main building, shop, task hall, pet building.
    std::vector<eng::Ref<eng::GameObject>> itemList;
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> p_ui;

    void Open();
    void UpdateView();
    // The tapped entry: its name gives the kind.
    void OnClickHandle(eng::GameObject* go);
    void OnHelpClick();
    void OnCloseHandle();
    // The kind of an entry by its name: "Itembuild" 1, "Itemshop" 2, "Itemtask" 3, "Itempet" 4.
    static int32_t KindOf(const eng::GameObject* entry);
};

class LevelWin : public eng::Component {
public:
    eng::Ref<eng::ui::Label> MoneyLabel, title, leftLabel, rightLabel, payLabel, Level, DescLabel;
    eng::Ref<eng::GameObject> Up, topLabel, Effect_ui_gonghui06, p_ui;
    eng::Ref<Assistant> assistant;
    int32_t type = 0;

    void Open(int32_t _type);
    void UpdateView();
    void onLevelUpHandle();
    void onCloseHandle();
    // The acknowledgement of a level-up sent at that level and cost.
    void CallBack_30001(int32_t kind, int32_t sentLevel, int32_t cost);

    static eng::Routine AwaitLevelUp(SendPackage request, eng::Ref<LevelWin> win, int32_t kind, int32_t sentLevel, int32_t cost);
};

} // namespace Devozaz
