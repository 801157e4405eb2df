#pragma once
// LoginMessageBox: the two boxes the login road shows before the main screen's box host exists:
// a one-button message box (the disconnect box with its reconnect) and a yes/no box (the visitor
// tip). Each callback runs at most once per showing, after its box has closed.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class LoginMessageBox : public UIBase<LoginMessageBox> {
public:
    static constexpr const char* TemplateName = "LoginMessageBox";

    // Shows text with one OK button; callBack runs when it is pressed.
    static void ShowMessageBox(const std::string& text, std::function<void()> callBack);
    // Shows title and text with Yes and No; callBack gets the answer.
    static void ShowYesNoBox(const std::string& title, const std::string& text, std::function<void(bool)> callBack);
    // Closes every open box as if its dismissing button were pressed (OK, No).
    static void CloseAll();

    void ButtonOpen() override { RootShow(true); }
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}

    void ButtonOK();
    void ButtonYes();
    void ButtonNo();

    static void Build(eng::GameObject& root);
    // Registers the template the boxes are made from on demand.
    static void Install();

private:
    static LoginMessageBox* Host();
    void Refresh();
    std::function<void()> okCallBack;
    std::function<void(bool)> yesNoCallBack;
};

} // namespace Devozaz
