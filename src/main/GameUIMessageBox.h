#pragma once
// GameUIMessageBox: the box host, the persistent window "MessageBox" whose boxes (yes/no and
// message boxes, One_YesNoBox.h) any part of the game opens. The host is open while one of its
// boxes is shown and wants the click blocker under it, so nothing below a box takes a touch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"
#include "src/main/One_YesNoBox.h"
#include "src/net/Enums.h"

namespace Devozaz {

class ItemData;

class GameUIMessageBox : public UIBase<GameUIMessageBox> {
public:
    static constexpr const char* TemplateName = "MessageBox";

    // Shows a yes/no box with title and text; the box's object, or none while the host does not
    // exist (then the callback is not called).
    static eng::Ref<eng::GameObject> ShowYesNoBox(const std::string& title, const std::string& str,
                                                  One_YesNoBox::CallBack callBack);
    // Shows a message box with text and one OK button; the box's object, or none.
    static eng::Ref<eng::GameObject> ShowMessageBox(const std::string& str, One_MessageBox::CallBack callBack);
    // Closes every open box as its dismissing button does: OK of message boxes, No of yes/no boxes.
    static void CloseAll();
    // The item tips box and the resource panel: stand-ins until those boxes are built.
    static void ShowTipsBox(std::shared_ptr<ItemData> item, ResType resType, int32_t resValue, bool isShowButton,
                            std::function<void()> callBack);
    static void ShowResBox(ResType resType);

    void ButtonOpen() override { RootShow(true); }
    void ButtonClose() override { RootShow(false); }
    void ClearData() override {}

    // A box has closed: the host closes once none of its boxes is shown.
    void BoxClosed();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    // The host, or null with a warning naming the box's text.
    static GameUIMessageBox* Host(const std::string& str);
    // Shows a filled box and the host; the box's object.
    eng::Ref<eng::GameObject> Show(eng::Component& box);
    // A hidden box of kind T to reuse, else a new one.
    template <class T>
    T* TakeBox();
};

} // namespace Devozaz
