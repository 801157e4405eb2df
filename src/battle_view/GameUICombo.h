#pragma once
// GameUICombo: the combo cards. When a cast sets off other fighters' follow-up skills, the panel
// shows for a moment one card per triggering fighter: the fighter's half-body picture with the
// name of the skill it triggered. It follows the battle's EVENT_COMBO from the moment its object
// wakes and closes itself after the time the cast waits for the combo.
#include "src/app/UIBase.h"

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Devozaz {

class FighterData;

class GameUICombo : public UIBase<GameUICombo> {
public:
    static constexpr const char* TemplateName = "ComboPanel";
    // Card slots of the layout.
    static constexpr int32_t Slots = 3;

    eng::Ref<eng::GameObject> grid;
    std::vector<std::shared_ptr<FighterData>> heroList;
    std::vector<std::string> skillName;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    // EVENT_COMBO: the triggering fighters and the names of the skills they triggered.
    void Play(const eng::Objs& objs);
    // The pictures have loaded: each card gets its fighter's picture and skill name.
    void CallBack_DownCard(const eng::Objs& obj = {});
    eng::Routine PutCard();

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
};

} // namespace Devozaz
