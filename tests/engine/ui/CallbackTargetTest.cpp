// A widget callback bound to an object's method lives only as long as that object: once the object
// is destroyed (and its memory freed) the widget skips the callback instead of calling into it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/UiDriver.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace eng::ui {
namespace {

// Counts its calls in a member, so a call on a destroyed target reads freed memory.
class Target : public Component {
public:
    int calls = 0;
    int* seen = nullptr;
    void OnCall() { *seen = ++calls; }
    void OnNode(GameObject*) { OnCall(); }
};

struct WidgetCase {
    const char* name;
    // Binds target's method to a widget on widget and returns how to set the widget off.
    std::function<std::function<void()>(GameObject* widget, Target* target, UiDriver& driver)> wire;
};

const WidgetCase kWidgets[] = {
    {"button click",
     [](GameObject* w, Target* t, UiDriver& d) {
         w->GetComponent<Button>()->onClick.Add(Callback(t, &Target::OnCall));
         return std::function<void()>([&d] { d.Click("Panel/Widget"); });
     }},
    {"toggle change",
     [](GameObject* w, Target* t, UiDriver&) {
         auto* toggle = w->AddComponent<Toggle>();
         toggle->onChange.Add(Callback(t, &Target::OnCall));
         return std::function<void()>([toggle] { toggle->Set(!toggle->value()); });
     }},
    {"input submit",
     [](GameObject* w, Target* t, UiDriver&) {
         auto* field = w->AddComponent<InputField>();
         field->onSubmit.Add(Callback(t, &Target::OnCall));
         return std::function<void()>([field] { field->Submit(); });
     }},
    {"listener click",
     [](GameObject* w, Target* t, UiDriver& d) {
         EventListener::Get(w)->onClick = {t, &Target::OnNode};
         return std::function<void()>([&d] { d.Click("Panel/Widget"); });
     }},
};

TEST(CallbackTarget, ADestroyedTargetIsNotCalled) {
    for (const WidgetCase& c : kWidgets) {
        SCOPED_TRACE(c.name);
        UiDriver driver;
        Node panel(GameObject::Create("Panel").Get());
        panel.Panel(1);
        GameObject* widget = panel.Child("Widget").Widget(100, 100).Button().go();
        Ref<GameObject> owner = GameObject::Create("Owner");
        auto* target = owner->AddComponent<Target>();
        int seen = 0;
        target->seen = &seen;
        std::function<void()> fire = c.wire(widget, target, driver);

        fire();
        EXPECT_EQ(seen, 1);
        Object::Destroy(owner);
        driver.Step(2); // destroyed and freed
        ASSERT_FALSE(owner);
        fire();
        EXPECT_EQ(seen, 1);
    }
}

} // namespace
} // namespace eng::ui
