// The recharge-events window's frame: opening on a tab, switching tabs, its pictures, closing,
// the tab bar rebuilt from the VIP data, and the shared head of every tab's redraw.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/MallPanel.h"
#include "src/shop/PayPanel.h"
#include "src/shop/PayPanelDraw.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

using namespace paydraw;

namespace {

// The six pictures' bundles, in the order of the widgets tex, back, back2, half, half2, tex6.
constexpr std::array<const char*, 6> Pictures = {"Icon_b27", "Icon_b1", "Icon_b21", "Icon_u1011", "Icon_u211", "Icon_b32"};

// A null button, or one without a Toggle component, is ignored, so callers may pass the result of
// a failed lookup directly.
void ToggleOn(eng::GameObject* button) {
    // Quietly: the toggle's own change switches tabs, which a redraw must not do.
    if (eng::ui::Toggle* t = button ? button->GetComponent<eng::ui::Toggle>() : nullptr) t->Set(true, false);
}

} // namespace

void PayPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void PayPanel::Start() {
    // Saved, so that no reset of the time manager's handlers stops the new day's refresh.
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(&PayPanel::RefreshJudge), true);
    // The tabs are built shown so their cells start with the window; one shows at a time.
    if (eng::GameObject* root = functionRoot.Get())
        for (int i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->SetActive(false);
    RootShow(false);
}

LuckMachine* PayPanel::luck() const { return luckMachine.Get(); }

// Each tab's page is a child of functionRoot named by its mode in decimal, so mode 7 is the child
// "7". Null means there is no root or no such page, and Refresh relies on that to skip modes that
// have nothing to draw.
eng::GameObject* PayPanel::Content(int32_t mode) const { return functionRoot ? functionRoot->FindChild(std::to_string(mode)) : nullptr; }

// The suffix is joined to the mode without a separator, so it must bring its own slash: mode 6
// with "/About" looks up "6/About".
eng::GameObject* PayPanel::Find(int32_t mode, std::string_view suffix) const {
    return functionRoot ? functionRoot->FindChild(std::to_string(mode) + std::string(suffix)) : nullptr;
}

// ---- opening, switching, closing

void PayPanel::ButtonOpen() {
    eng::GameObject* bar = functionButton.Get();
    if (!bar) return;
    // The first active button in child order decides which tab opens, and ShowTabs is what makes
    // buttons active. With no active button no tab is opened here, though the bar is still laid
    // out and scrolled back.
    for (int i = 0; i < bar->ChildCount(); ++i) {
        eng::GameObject* b = bar->GetChild(i);
        if (!b->activeSelf()) continue;
        const int32_t mode = Number(b->name());
        ButtonOpen(mode);
        MarkSeen(mode);
        break;
    }
    Lay(bar);
    if (eng::ui::ScrollView* view = function ? function->GetComponent<eng::ui::ScrollView>() : nullptr) view->ResetPosition();
}

// allMode maps a mode to the id of its running event. The lookup comes before RootShow, so an
// unknown mode leaves the window exactly as it was.
void PayPanel::ButtonOpen(int32_t openMode) {
    auto event = allMode.find(openMode);
    if (event == allMode.end()) {
        eng::Log::Warning("no recharge event of mode " + std::to_string(openMode) + " runs: its tab does not open");
        return;
    }
    RootShow(true);
    if (DownloadManager* loader = DownloadManager::instance()) {
        // The same six names are cleared again by ButtonClose, so each opening has to ask for them
        // anew.
        for (const char* name : Pictures) loader->AddDown(name);
        loader->AddFinishEvent(eng::Handler(this, &PayPanel::RefreshTexture));
    }
    ToggleOn(functionButton ? functionButton->FindChild(std::to_string(openMode)) : nullptr);
    if (eng::GameObject* root = functionRoot.Get())
        for (int i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->SetActive(false);
    Show(Content(openMode), true);
    // Cleared on each opening of the window; switching tabs through FunctionOpen leaves the flag
    // alone.
    if (LuckMachine* m = luck()) m->isRound = false;
    GetOneInfo(event->second);
    if (eng::ui::ScrollView* view = function ? function->GetComponent<eng::ui::ScrollView>() : nullptr) view->ResetPosition();
}

// The argument is the name of the tab's page, the mode in decimal. A page that already shows
// returns at once, so a repeated hit neither counts in the analytics nor asks for the event's data
// again. When the page or the event is missing, the function returns before hiding anything and
// the current tab stays.
void PayPanel::FunctionOpen(const std::string& hit) {
    eng::GameObject* content = functionRoot ? functionRoot->FindChild(hit) : nullptr;
    if (content && content->activeSelf()) return;
    const int32_t mode = Number(hit);
    auto event = allMode.find(mode);
    if (!content || event == allMode.end()) {
        eng::Log::Warning("no recharge event of mode " + hit + " runs: its tab does not open");
        return;
    }
    // functionRoot needs no check here, because content could only be found through it.
    for (int i = 0; i < functionRoot->ChildCount(); ++i) functionRoot->GetChild(i)->SetActive(false);
    content->SetActive(true);
    eng::Analytics::Event("ClickXianshiButton", "xianshihuodong_" + hit);
    GetOneInfo(event->second);
    MarkSeen(mode);
}

void PayPanel::RefreshTexture(const eng::Objs&) {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    // Taken off at once, since ButtonOpen adds the handler again at each opening.
    loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &PayPanel::RefreshTexture));
    // Must keep the order of Pictures, as the loop pairs the two by index: Pictures[3] goes to
    // half, Pictures[5] to tex6.
    const std::array<eng::ui::Texture*, 6> widgets = {tex.Get(), back.Get(), back2.Get(), half.Get(), half2.Get(), tex6.Get()};
    for (size_t i = 0; i < Pictures.size(); ++i) {
        std::any got = loader->GetDownloadedTexture(Pictures[i]);
        // The pointer form of any_cast gives null instead of throwing when the value is empty or
        // of another type, so a picture that is not there leaves its widget as it was.
        if (auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got); t && widgets[i]) widgets[i]->SetMainTexture(*t);
    }
}

void PayPanel::ButtonClose() {
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing())
        for (const char* name : Pictures) loader->Clear(name, true);
}

void PayPanel::OpenVip() {
    ButtonClose();
    VIPPanel::ButtonOpen(false);
    // nowMode is set by Refresh, so the event names the tab last redrawn: after Refresh(4) it is
    // "Activity_4_ToPay".
    eng::Analytics::Event("Activity_" + std::to_string(nowMode) + "_ToPay");
}

void PayPanel::MallOpen(bool open) {
    if (!open) return;
    if (MallPanel* mall = MallPanel::instance()) mall->ButtonOpen();
}

// ---- the tab bar

void PayPanel::ShowTabs(const std::vector<int32_t>& modes) {
    eng::GameObject* bar = functionButton.Get();
    if (!bar) return;
    // All buttons are hidden first, so a mode dropped from the list loses its button. A listed
    // mode without a button is skipped and not drawn. The order of the list does not move buttons,
    // as they keep their child order.
    for (int i = 0; i < bar->ChildCount(); ++i) bar->GetChild(i)->SetActive(false);
    for (int32_t mode : modes) {
        eng::GameObject* button = bar->FindChild(std::to_string(mode));
        if (!button) continue;
        button->SetActive(true);
        // The ranking asks the server as it draws: it is drawn when it is looked at.
        if (mode != 7) Refresh(mode);
    }
    if (eng::ui::Grid* g = bar->GetComponent<eng::ui::Grid>()) g->repositionNow = true;
}

void PayPanel::Dot(int32_t mode, bool on) { Show(functionButton.Get(), std::to_string(mode) + "/Red", on); }

// ---- the shared head of a redraw

std::string PayPanel::TabRows::About(const std::string& time) const {
    // A missing header row or cell gives text id 0 rather than an error. The time is passed as the
    // text's argument.
    const int32_t text = header ? Number(header->Get("info_i18n").value_or("")) : 0;
    return DevozazTools::GetLanguage(text, {time});
}

// Redraws one tab whether or not it is the one on show; ShowTabs calls it for hidden tabs too.
// That is why the toggle is set from the page that is active and not from the mode passed in.
void PayPanel::Refresh(int32_t mode) {
    nowMode = mode;
    if (eng::GameObject* root = functionRoot.Get())
        for (int i = 0; i < root->ChildCount(); ++i)
            if (eng::GameObject* c = root->GetChild(i); c->activeSelf()) {
                ToggleOn(functionButton ? functionButton->FindChild(c->name()) : nullptr);
                break;
            }
    if (!Content(mode)) return; // 11, 12 and any mode without a tab draw nothing
    TabRows t;
    t.mode = mode;
    t.newToday = NewDay(mode);
    auto event = allMode.find(mode);
    // Two rows of the same table are used: the running event's own row, and a header row at mode *
    // 1000, so mode 3 reads row 3000. A mode without a running event looks up row 0. If either row
    // is missing the tab is emptied, so the drawers below can count on both.
    t.event = event == allMode.end() ? 0 : event->second;
    t.row = XmlManager::GetRow(XmlType::rechargeTemplate, t.event, false);
    t.header = XmlManager::GetRow(XmlType::rechargeTemplate, mode * 1000, false);
    if (!t.row || !t.header) {
        eng::Log::Warning("recharge table lacks row " + std::to_string(t.row ? mode * 1000 : t.event) + ": tab " +
                          std::to_string(mode) + " is drawn empty");
        DrawEmpty(mode);
        return;
    }
    switch (mode) {
    case 1: DrawCZHK(t); break;
    case 2: DrawMRDC(t); break;
    case 3:
    case 10: DrawLJ(t, mode); break;
    case 4: DrawCZSB(t); break;
    case 5:
        // The wheel is drawn by the luck machine, but the dot is set even when there is none.
        if (LuckMachine* m = luck()) m->DrawWheel(t.row);
        Dot(5, t.newToday);
        break;
    case 6:
        // This text id comes from the event's own row, unlike TabRows::About, which reads the
        // header row.
        SetText(Find(6, "/About"), DevozazTools::GetLanguage(Number(t.row->Get("info_i18n").value_or("")), {progress.HDSB_time}));
        Dot(6, t.newToday);
        break;
    case 7: DrawRank(t); break;
    case 8: DrawGroup(t); break;
    case 9: DrawExchange(t); break;
    case 13: DrawLXCZ(t); break;
    case 14: {
        LuckMachine* m = luck();
        // DrawSlot's result also lights the dot, so it can stay on after the new day's mark is
        // gone. Without a machine only the new day counts.
        const bool ready = m && m->DrawSlot(t.row, t.About(progress.LB_time));
        Dot(14, t.newToday || ready);
        break;
    }
    default: break;
    }
}

void PayPanel::DrawEmpty(int32_t mode) {
    eng::GameObject* content = Content(mode);
    if (!content) return;
    SetText(content->FindChild("About"), "");
    // Tabs keep their rows under different paths, so all known ones are tried and those this page
    // lacks are skipped. Rows are hidden, not destroyed, and can be shown again by a later draw.
    for (const char* list : {"Panel/Grid", "Panel1/Grid", "Panel2/Grid", "Back", "Item"})
        if (eng::GameObject* l = content->FindChild(list))
            for (int i = 0; i < l->ChildCount(); ++i) l->GetChild(i)->SetActive(false);
}

// ---- the wheel and the slot machine of this window

void PayPanel::LuckAbout() {
    // These button handlers only pass the call on; without a luck machine a press does nothing.
    if (LuckMachine* m = luck()) m->LuckAbout();
}

void PayPanel::OneLuck() {
    if (LuckMachine* m = luck()) m->OneLuck();
}

void PayPanel::TenLuck() {
    if (LuckMachine* m = luck()) m->TenLuck();
}

void PayPanel::LBAbout() {
    if (LuckMachine* m = luck()) m->LBAbout();
}

void PayPanel::LBPlay() {
    if (LuckMachine* m = luck()) m->LBPlay();
}

// Redraws the whole slot machine tab, which also sets its dot again and makes 14 the current mode.
void PayPanel::SpinOver(const eng::Objs&) { Refresh(14); }

} // namespace Devozaz
