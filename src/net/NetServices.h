#pragma once
// Calls from the connection and the shared message handlers into features that own the screens
// they notify: the box host, the mail, hero and relic red dots, the scrolling banner and the
// stamina purchase counters. Each owner sets its entry when it starts; an unset entry falls back to
// what is written beside it, so the connection runs on its own (headless start, tests).
//
// The disconnect box itself and the reconnect are the shell's entries (Services().showDisconnectBox,
// Services().reconnect, Services().closeConnectingViews).
#include <cstdint>
#include <functional>
#include <memory>

namespace Devozaz {

struct ChatData;

struct NetServices {
    // Closes every open box of the box host (GameUIMessageBox.CloseAll). Unset: nothing.
    std::function<void()> closeAllBoxes;
    // New mail arrived (MailPanel.NewMail). Unset: logged.
    std::function<void()> newMail;
    // The hero window's title marker (GameUIHero.RefreshTitleRed). Unset: logged.
    std::function<void(bool show)> refreshTitleRed;
    // The relic red dots (HolyPanel.SetRed). Unset: logged.
    std::function<void(bool show)> holySetRed;
    // A broadcast for the scrolling banner (RunMessage.AddNotice). Unset: logged.
    std::function<void(std::shared_ptr<ChatData> notice)> addNotice;
    // Purchases of stamina and of energy made so far, as 20008 reports them (PhyManager.PhyTime,
    // PhyManager.EnergyTime). Unset: kept in lastPhyTime / lastEnergyTime below.
    std::function<void(int32_t count)> setPhyTime;
    std::function<void(int32_t count)> setEnergyTime;

    int32_t lastPhyTime = 0;
    int32_t lastEnergyTime = 0;
};

NetServices& NetHooks();

// Points the shell's and the data model's hooks at the connection: window reports and other sends
// go out on the game socket, handlers read the current message, and the client text 105 and the
// pool reset reach NetWorkManager. Registers the waiting indicator's template. Safe to call more
// than once.
void InstallNetServices();

} // namespace Devozaz
