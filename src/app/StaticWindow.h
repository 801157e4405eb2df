#pragma once
// StaticWindow<T>: the window base of the popups that the rest of the client opens by class, not
// by instance (`GameUILevelUp::ButtonOpen()`, `FunctionPanel::ButtonOpen()`): T's open is a static
// entry, which a UIBase window cannot declare beside its virtual open, so the window registry
// reaches T through an adapter instead. T provides static ButtonOpen() and members ButtonClose()
// and ClearData(); the rest is the window steps UIBase shares (WindowSteps). It lives with UIBase
// so that windows of any folder (the main screen's popups, the social and guild windows) share it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

template <class T>
class StaticWindow : public WindowSteps<T> {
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
