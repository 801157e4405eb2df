#include "src/arena/HolyPanel.h"

#include "engine/core/GameObject.h"
#include "src/app/NotBuilt.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void HolyPanel::SetRed(bool show) {
    // The record button's own dot is the window's, which is not built.
    NotBuilt("HolyPanel.SetRed");
    if (GameUIMain* m = GameUIMain::instance(); m && m->gameObject()) {
        for (const char* path :
             {"RootBottomRight/Grid/peiyang/peiyang/Red", "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red"})
            if (eng::GameObject* dot = m->gameObject()->FindChild(path)) dot->SetActive(show);
    }
    GameUIMain::RefreshPeyYangRed();
}

void HolyPanel::GetInfo() {
    NotBuilt("HolyPanel.GetInfo");
    SendAwaitingUnread<22300>(12300);
}

void HolyPanel::ButtonOpen() { NotBuilt("HolyPanel.ButtonOpen"); }

} // namespace Devozaz
