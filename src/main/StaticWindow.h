#pragma once
// StaticWindow<T>: the window base of the popups that the rest of the client opens by class, not
// by instance (`GameUILevelUp::ButtonOpen()`, `FunctionPanel::ButtonOpen()`): T's open is a static
// entry, which a UIBase window cannot declare beside its virtual open, so the window registry
// reaches T through an adapter instead. T provides static ButtonOpen() and members ButtonClose()
// and ClearData(); the rest is UIBase's, through the same window steps.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

template <class T>
class StaticWindow : public eng::Component {
public:
    static T* instance() { return _instance.Get(); }
    bool IsShow() const { return gameObject() && gameObject()->activeSelf(); }
    void hasUIBlack(bool b) { window::HasUIBlack(gameObject(), b); }
    void RootShow(bool value) {
        eng::GameObject* object = gameObject();
        if (!object) return;
        window::RootShowObject(object, value);
        if (!value) {
            if (T* self = instance()) self->ClearData();
            return;
        }
        window::ReportOpened(object);
    }
    void CameraToggle(bool b) { window::CameraToggle(gameObject(), b); }

protected:
    void Awake() override {
        _instance = eng::Ref<T>(static_cast<T*>(this));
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
    static inline eng::Ref<T> _instance;
};

} // namespace Devozaz
