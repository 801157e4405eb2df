#pragma once
// SocialWindow<T>: the window base of the social windows that the rest of the client opens by
// class (`GameUIFriend::ButtonOpen(id)`, `MailPanel::ButtonOpen()`). As for the main screen's
// popups, T's open is a static entry, so the window registry reaches T through an adapter. The
// main screen's own base cannot be used here: the main screen's boxes include the chat store, and
// headers of the two folders may not include each other.
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

template <class T>
class SocialWindow : public WindowSteps<T> {
public:
    using WindowSteps<T>::instance;

protected:
    void Awake() override {
        WindowSteps<T>::_instance = eng::Ref<T>(static_cast<T*>(this));
        window::Register(this, &adapter);
    }

private:
    struct Adapter : UIInterface {
        void ButtonOpen() override { T::ButtonOpen(); }
        void ButtonClose() override {
            if (T* t = instance()) t->ButtonClose();
        }
        void ClearData() override {
            if (T* t = instance()) t->ClearData();
        }
    } adapter;
};

} // namespace Devozaz
