/*
 * Two text panels that build their own controls and hide through the shared box helpers.
 * One_HelpBox is filled by Show, which stores the caller's callback. ButtonOK hands that callback
 * back once, clears the text and hides the box. MainRead has no Show and no callback: its labels
 * are public, and closing it just hides it.
 */
#include "src/main/boxes/One_HelpBox.h"

#include "engine/ui/ScrollView.h"
#include "src/app/DevozazToolsUi.h"
#include "src/main/boxes/BoxParts.h"

namespace Devozaz {

void One_HelpBox::Show(const std::string& title, const std::string& str, CallBack cb) {
    gameObject()->SetActive(true);
    callBack = std::move(cb);
    // The order matters: downPanel's depth is worked out from panel's, so panel must have its new
    // depth first.
    boxes::TakeDepth(panel.Get());
    boxes::TakeDepthAbove(downPanel.Get(), panel.Get());
    boxes::SetText(titleLabel, title);
    boxes::SetText(label, str);
    // The reset comes after the new text is set, so a long text opens at its start and not where
    // the last one was left.
    if (scrollView) scrollView->ResetPosition();
    DevozazToolsUi::PlayAnimator_Scale(gameObject());
}

void One_HelpBox::ButtonOK() {
    if (callBack) {
        // The callback is moved out and the member cleared before the call, so each Show is
        // answered at most once. A moved-from std::function has no specified content, hence the
        // explicit nullptr.
        CallBack run = std::move(callBack);
        callBack = nullptr;
        run();
    }
    boxes::SetText(label, "");
    if (scrollView) scrollView->ResetPosition();
    boxes::Hide(*this);
}

One_HelpBox* One_HelpBox::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "One_HelpBox", 640, 480);
    auto* c = box.Add<One_HelpBox>();
    c->panel = eng::Ref<eng::ui::Panel>(box.Get<eng::ui::Panel>());
    c->titleLabel = boxes::AddLabel(box, "Title", 0, 200, 24);
    // The text scrolls in a clipped panel of its own, drawn above the box.
    eng::ui::Node scroll = box.Child("Scroll");
    scroll.Pos(0, 10).Panel(1).Clip({0, 0}, {580, 320});
    c->downPanel = eng::Ref<eng::ui::Panel>(scroll.Get<eng::ui::Panel>());
    c->scrollView = eng::Ref<eng::ui::ScrollView>(scroll.Add<eng::ui::ScrollView>());
    // The label hangs under the scroll node, not the box, so that it moves with the scroll view
    // and is cut by its clip.
    c->label = boxes::AddLabel(scroll, "Text", 0, 0, 20, 560, 300);
    boxes::AddButton(box, "ButtonOK", "OK", 0, -200, eng::ui::Callback(c, &One_HelpBox::ButtonOK));
    return c;
}

void MainRead::OnCloseHandle() { boxes::Hide(*this); }

MainRead* MainRead::Build(eng::ui::Node parent) {
    eng::ui::Node box = boxes::BoxRoot(parent, "MainRead", 640, 480);
    auto* c = box.Add<MainRead>();
    c->title = boxes::AddLabel(box, "Title", 0, 200, 24);
    c->descLabel = boxes::AddLabel(box, "Desc", 0, 0, 20, 580, 320);
    boxes::AddButton(box, "ButtonClose", "X", 290, 210, eng::ui::Callback(c, &MainRead::OnCloseHandle), 64);
    return c;
}

} // namespace Devozaz
