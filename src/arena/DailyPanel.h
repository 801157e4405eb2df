#pragma once
// DailyPanel ("DailyPanel"): the daily challenge hub. One card per row of duplicateTypeTemplate,
// six to a page, with the mode's title, picture, description, reward icon and the attempts left
// today, grey and locked below the mode's level. A tap checks the mode's days and hours (on the
// server's clock) and opens the mode's own window. At login it fetches the day's counters, which
// the daily trials share.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/arena/ArenaWindow.h"

namespace Devozaz {

class DailyPanel : public ArenaWindow<DailyPanel> {
public:
    DailyPanel();
    ~DailyPanel() override;

    static constexpr const char* TemplateName = "DailyPanel";
    static constexpr const char* BACK = "Icon_b8";
    static constexpr int32_t TIP = -20040;
    static constexpr int32_t CardsPerPage = 6;


    // The pages, each named by its index; each page's first child holds its six cards.
    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::ui::Label> money, power;
    eng::Ref<eng::GameObject> buttonLeft, buttonRight;
    // The page the grid is centred on.
    int32_t centred = 0;

    // Asks for the day's counters (once at login); the reply fills the player's used entries and
    // purchases by challenge id.
    static void GetInfo();
    static void Net22010_CallBack(const eng::Objs& args);
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}
    // Redraw the shown hub: its diamonds, stamina and cards; its cards' entries left.
    static void Refresh();
    static void RefreshDaily();
    // A card was tapped: its name is its challenge id, or the lock text of a locked card.
    void ChooseDaily(eng::GameObject* card);
    // Whether challenge id is open now (weekday and hours on the server's clock); shows its own
    // tip when it is not.
    static bool CanJoin(int32_t id);
    void ButtonLeft();
    void ButtonRight();
    void RefreshLeftRight(eng::GameObject* page);
    void RefeshMoney(const eng::Objs& args);
    void RefreshPower(const eng::Objs& args);

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Shut();
    void DrawCards();
    void Centre(int32_t page);
    eng::GameObject* Page(int32_t index) const;
};

} // namespace Devozaz
