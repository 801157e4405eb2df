/*
 * Shows the login road's message box and yes/no box, two panels under one window root that is made
 * from its template on first use. The static Show functions fill a panel, store its callback and
 * open the root; the button handlers hide the panel, let Refresh decide whether the root stays
 * open, and then run the callback. The two panels have separate callbacks and can be up at the
 * same time.
 */
#include "src/login/LoginMessageBox.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Devozaz {
namespace {

void SetLabel(eng::GameObject* root, const char* path, const std::string& text) {
    if (eng::GameObject* o = root->FindChild(path))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

// The UI camera's object: boxes made on demand sit with the other windows.
eng::Ref<eng::GameObject> UiParent() {
    if (eng::Ref<eng::GameObject> camera = eng::GameObject::Find("UI Root/Camera")) return camera;
    return {};
}

} // namespace

// Returns the live box or makes one. The result is null when the template is not registered or
// cannot be instantiated, so callers have to check it.
LoginMessageBox* LoginMessageBox::Host() {
    if (LoginMessageBox* live = instance()) return live;
    if (!eng::Templates::Has(TemplateName)) return nullptr;
    eng::Ref<eng::GameObject> o = eng::Templates::Instantiate(TemplateName, UiParent());
    if (!o) return nullptr;
    o->SetName(TemplateName);
    if (!o->transform().parent()) eng::Object::DontDestroyOnLoad(o.Get());
    return instance();
}

// Keeps the root open while either panel is active. If OK is pressed with the yes/no panel still
// up, Message is inactive but YesNo is not, so the root stays and the question remains visible.
void LoginMessageBox::Refresh() {
    eng::GameObject* root = gameObject();
    eng::GameObject* message = root->FindChild("Message");
    eng::GameObject* yesNo = root->FindChild("YesNo");
    const bool any = (message && message->activeSelf()) || (yesNo && yesNo->activeSelf());
    if (any)
        ButtonOpen();
    else
        ButtonClose();
}

void LoginMessageBox::ShowMessageBox(const std::string& text, std::function<void()> callBack) {
    LoginMessageBox* box = Host();
    if (!box) {
        eng::Log::Warning("no box for \"" + text + "\"");
        return;
    }
    eng::GameObject* root = box->gameObject();
    SetLabel(root, "Message/Text", text);
    // Showing a second message before OK is pressed replaces both text and callback; the earlier
    // callback is dropped without running.
    box->okCallBack = std::move(callBack);
    if (eng::GameObject* m = root->FindChild("Message")) m->SetActive(true);
    box->ButtonOpen();
}

void LoginMessageBox::ShowYesNoBox(const std::string& title, const std::string& text,
                                   std::function<void(bool)> callBack) {
    LoginMessageBox* box = Host();
    if (!box) {
        eng::Log::Warning("no box for \"" + text + "\"");
        // With no box to ask in, the question counts as answered No, and the callback runs before
        // this call returns.
        if (callBack) callBack(false);
        return;
    }
    eng::GameObject* root = box->gameObject();
    SetLabel(root, "YesNo/Title", title);
    SetLabel(root, "YesNo/Text", text);
    box->yesNoCallBack = std::move(callBack);
    if (eng::GameObject* y = root->FindChild("YesNo")) y->SetActive(true);
    box->ButtonOpen();
}

void LoginMessageBox::ButtonOK() {
    if (eng::GameObject* m = gameObject()->FindChild("Message")) m->SetActive(false);
    // The callback is taken out and the member cleared before it runs, because it may itself show
    // a new message. Clearing afterwards would wipe the callback that new message had just stored.
    // The explicit nullptr is needed since a moved-from std::function has no specified content.
    std::function<void()> run = std::move(okCallBack);
    okCallBack = nullptr;
    Refresh();
    if (run) run();
}

void LoginMessageBox::ButtonYes() {
    // The panel must be hidden before Refresh, which judges by the active flags and would
    // otherwise keep the root open.
    if (eng::GameObject* y = gameObject()->FindChild("YesNo")) y->SetActive(false);
    std::function<void(bool)> run = std::move(yesNoCallBack);
    yesNoCallBack = nullptr;
    Refresh();
    if (run) run(true);
}

void LoginMessageBox::ButtonNo() {
    if (eng::GameObject* y = gameObject()->FindChild("YesNo")) y->SetActive(false);
    std::function<void(bool)> run = std::move(yesNoCallBack);
    yesNoCallBack = nullptr;
    Refresh();
    if (run) run(false);
}

void LoginMessageBox::CloseAll() {
    // Asks instance() rather than Host(), so closing does not create a box.
    LoginMessageBox* box = instance();
    if (!box) return;
    eng::GameObject* root = box->gameObject();
    if (eng::GameObject* m = root->FindChild("Message"); m && m->activeSelf()) box->ButtonOK();
    // Looked up after ButtonOK has run its callback, so a yes/no box opened by that callback is
    // closed here too, with the answer No.
    if (eng::GameObject* y = root->FindChild("YesNo"); y && y->activeSelf()) box->ButtonNo();
}

void LoginMessageBox::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Panel(80).Widget(1280, 720);
    eng::ui::Node message = r.Child("Message").Active(false).Sprite("box_back").Size(560, 320);
    message.Child("Text").Pos(0, 40).Label("", 22).Size(500, 180);
    message.Child("ButtonOK").Pos(0, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("OK").Outline();
    eng::ui::Node yesNo = r.Child("YesNo").Active(false).Sprite("box_back").Size(560, 320);
    yesNo.Child("Title").Pos(0, 120).Label("", 24);
    yesNo.Child("Text").Pos(0, 30).Label("", 22).Size(500, 160);
    yesNo.Child("ButtonYes").Pos(-120, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("Yes").Outline();
    yesNo.Child("ButtonNo").Pos(120, -110).Sprite("btn").Size(180, 64).Button().Child("Label").Label("No").Outline();
    auto* box = r.Add<LoginMessageBox>();
    box->hasUIBlack(true);
    // The paths here and in the Show and Button methods must match the child names built above.
    // These lookups are dereferenced unchecked, so renaming a button in one place crashes the
    // build of the template.
    root.FindChild("Message/ButtonOK")->GetComponent<eng::ui::Button>()->onClick.Add(
        eng::ui::Callback(box, &LoginMessageBox::ButtonOK));
    root.FindChild("YesNo/ButtonYes")->GetComponent<eng::ui::Button>()->onClick.Add(
        eng::ui::Callback(box, &LoginMessageBox::ButtonYes));
    root.FindChild("YesNo/ButtonNo")->GetComponent<eng::ui::Button>()->onClick.Add(
        eng::ui::Callback(box, &LoginMessageBox::ButtonNo));
    root.SetActive(false);
}

void LoginMessageBox::Install() {
    eng::Templates::Register(TemplateName, &LoginMessageBox::Build);
}

} // namespace Devozaz
