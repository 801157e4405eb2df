#pragma once
// TitlePanel ("TitlePanel"): the title window. Every title of the table, the ones the player
// holds first (the server lists them each time the window opens), the focused title's icon, text
// and trigger skill, and wearing the focused title or taking the worn one off.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class TitlePanel : public StaticWindow<TitlePanel> {
public:
    static constexpr const char* TemplateName = "TitlePanel";
    static constexpr const char* CellTemplate = "TitleCell";
    static constexpr int16_t CM_TITLE_LIST = 18500;
    static constexpr int16_t CM_TITLE_SELECT = 18501;
    static constexpr int16_t SM_TITLE_LIST = 28500;
    static constexpr int16_t SM_ACK = 30001;

    eng::Ref<eng::GameObject> grid;
    int32_t nowFocus = 0;
    eng::Ref<eng::GameObject> focus, use;
    int32_t nowUse = 0;

    // Asks for the held titles; the window shows on the reply.
    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    void FocusIt(eng::GameObject* cell);
    void EquipTitle();
    void CanelTitle();
    // The held titles: replaces the player's, shows and fills the window. A list that does not
    // read whole changes nothing.
    void InitData(const eng::Objs& obj);
    void SetTitle(const eng::Objs& obj);
    void Refresh();
    void RefreshInfo();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
};

} // namespace Devozaz
