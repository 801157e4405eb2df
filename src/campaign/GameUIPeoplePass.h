#pragma once
// GameUIPeoplePass ("PeoplePassPanel"): the co-op team stages. It lists the rows of
// teamDuplicateTemplate, shows the focused stage's boss and drops, and creates a team for it or
// asks the server to match the player into one (several stages may match at once). Matching
// marks live in the entries and are cleared on every opening and when a team is formed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class One_Item;
class GameUIPeoplePass;

// One stage of the list.
class One_PeoplePass : public eng::Component {
public:
    eng::Ref<eng::ui::Label> passLabel, enterLabel;
    eng::Ref<eng::GameObject> focus;
    eng::Ref<eng::ui::Sprite> icon;
    int32_t passID = 0;
    int32_t lv = 0;
    float oldTime = 0; // real time since start-up at which matching began
    bool isAuto = false;

    void Init(int32_t passID);
    void Refresh();
    void Click();
};

class GameUIPeoplePass : public UIBase<GameUIPeoplePass> {
public:
    static constexpr const char* TemplateName = "PeoplePassPanel";
    static constexpr const char* EntryTemplate = "One_PeoplePass";
    static constexpr const char* BACK = "Icon_b3";
    static constexpr int16_t CM_QUICK = 12105;
    static constexpr int16_t CM_STOP = 12106;
    static constexpr int32_t DropCells = 5;

    eng::Ref<One_PeoplePass> focusPass;
    eng::Ref<eng::ui::Label> haveLabel;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<One_PeoplePass>> list;
    std::array<eng::Ref<One_Item>, DropCells> itemList;
    eng::Ref<eng::ui::Label> avataNamel;
    eng::Ref<eng::GameObject> avata;
    eng::Ref<eng::ui::Label> timeLabel, pipeizhong;
    int32_t dian = 0;
    eng::Ref<eng::GameObject> buttonQuick, buttonStop, buttonCreat;

    // Opens the window (the battle result's exit opens it inside the battle scene).
    static void Open();
    void ButtonOpen() override;
    void ButtonClose() override;
    // Destroys every entry.
    void ClearData() override;
    void ButtonExit();
    void ButtonChoose(One_PeoplePass* pass);
    void ButtonCreat();
    void ButtonQuick();
    void ButtonStop();
    void ButtonAddCount();
    // Clears every shown entry's matching mark, telling the server nothing.
    void CloseAllAuto();
    // Redraws drops, boss and buttons of the focused entry.
    void Refresh();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    void RefreshButtons();
    void Net30001_Quick(const eng::Objs& objs);
    void Net30001_Stop(const eng::Objs& objs);
    void SetDots();
    static eng::Routine Matching(eng::Ref<GameUIPeoplePass> self);
    eng::Ref<One_PeoplePass> asked; // the entry whose quick match or stop awaits its reply
};

} // namespace Devozaz
