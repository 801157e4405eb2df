/*
 * Opens, reuses and closes dialog boxes that live as children of one host window. A request finds
 * the host, takes a hidden box of the wanted kind or builds one, fills in its texts and callback,
 * then shows the box and the host. When a button is pressed, the box hides itself and calls
 * BoxClosed, which closes the host after the last one. A box's active flag is the only record of
 * whether it is in use.
 */
#include "src/main/GameUIMessageBox.h"

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/NotBuilt.h"

namespace Devozaz {
namespace {

// A missing path or label is skipped silently, leaving the box's other texts unaffected.
void SetLabel(eng::GameObject* box, const char* path, const std::string& text) {
    if (eng::GameObject* o = box->FindChild(path))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

// Each component of kind T on the host's boxes.
template <class T, class F>
void EachBox(eng::GameObject* host, F&& f) {
    for (int i = 0; i < host->ChildCount(); ++i)
        if (auto* box = host->GetChild(i)->GetComponent<T>()) f(*box);
}

} // namespace

void GameUIMessageBox::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

template <class T>
T* GameUIMessageBox::TakeBox() {
    // An inactive box counts as free, and taking it does not mark it. The caller must show it
    // before the next request, or the same box would be handed out twice.
    T* found = nullptr;
    EachBox<T>(gameObject(), [&found](T& box) {
        if (!found && !box.gameObject()->activeSelf()) found = &box;
    });
    return found ? found : T::Build(eng::ui::Node(gameObject()));
}

GameUIMessageBox* GameUIMessageBox::Host(const std::string& str) {
    GameUIMessageBox* host = instance();
    if (!host) eng::Log::Warning("no box host for \"" + str + "\"");
    return host;
}

eng::Ref<eng::GameObject> GameUIMessageBox::Show(eng::Component& box) {
    box.gameObject()->SetActive(true);
    ButtonOpen();
    return box.gameObject()->Self();
}

eng::Ref<eng::GameObject> GameUIMessageBox::ShowYesNoBox(const std::string& title, const std::string& str,
                                                         One_YesNoBox::CallBack callBack) {
    GameUIMessageBox* host = Host(str);
    if (!host) return {};
    One_YesNoBox* box = host->TakeBox<One_YesNoBox>();
    SetLabel(box->gameObject(), "Title", title);
    SetLabel(box->gameObject(), "Text", str);
    // Replaces whatever callback the reused box held, and does so before the box is shown, so no
    // press can meet the old one.
    box->callBack = std::move(callBack);
    return host->Show(*box);
}

eng::Ref<eng::GameObject> GameUIMessageBox::ShowMessageBox(const std::string& str, One_MessageBox::CallBack callBack) {
    GameUIMessageBox* host = Host(str);
    if (!host) return {};
    One_MessageBox* box = host->TakeBox<One_MessageBox>();
    SetLabel(box->gameObject(), "Text", str);
    box->callBack = std::move(callBack);
    return host->Show(*box);
}

void GameUIMessageBox::CloseAll() {
    GameUIMessageBox* host = instance();
    if (!host) return;
    // Handles first: a callback may open a new box, which must stay open.
    std::vector<eng::Ref<eng::GameObject>> open;
    for (int i = 0; i < host->gameObject()->ChildCount(); ++i)
        if (eng::GameObject* o = host->gameObject()->GetChild(i); o->activeSelf()) open.push_back(o->Self());
    for (const eng::Ref<eng::GameObject>& o : open) {
        // A callback run earlier in this loop may have destroyed or closed a later box, so each
        // handle is checked again before its button is pressed.
        if (!o || !o->activeSelf()) continue;
        if (auto* m = o->GetComponent<One_MessageBox>()) m->ButtonOK();
        else if (auto* y = o->GetComponent<One_YesNoBox>()) y->ButtonNo();
    }
}

void GameUIMessageBox::ShowTipsBox(std::shared_ptr<ItemData>, ResType, int32_t, bool, std::function<void()>) {
    NotBuilt("GameUIMessageBox.ShowTipsBox");
}

void GameUIMessageBox::ShowResBox(ResType) { NotBuilt("GameUIMessageBox.ShowResBox"); }

void GameUIMessageBox::BoxClosed() {
    // Looks at each box's own flag, so the closing box must already be inactive when this is
    // called; otherwise it would keep the host open.
    for (int i = 0; i < gameObject()->ChildCount(); ++i)
        if (gameObject()->GetChild(i)->activeSelf()) return;
    ButtonClose();
}

void GameUIMessageBox::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    // Above every game window, below the account SDK's mask and screens.
    r.Panel(90).Widget(1280, 720);
    r.Add<GameUIMessageBox>();
    root.SetActive(false);
}

void GameUIMessageBox::RegisterTemplate() { eng::Templates::Register(TemplateName, &GameUIMessageBox::Build); }

} // namespace Devozaz
