// The small window-layer components: the label link under a tap, the child reset and the icon slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "src/app/SmallPanels.h"
#include "tests/app/UiFixture.h"

namespace Devozaz::test {
namespace {

// With the pivot at the left and the object at x = 0, "see " covers 0 to 40 and "here" 40 to 80.
// The click at 55 therefore hits the link and the click at 15 hits plain text. The comparison with
// a one-element list also shows that the second click opened nothing.
TEST_F(UiAppTest, LabelClickOpensOnlyTheLinkUnderTheTouch) {
    std::vector<std::string> opened;
    UIHook().openUrl = [&](const std::string& l) { opened.push_back(l); };
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Link");
    auto* label = o->AddComponent<eng::ui::Label>();
    label->SetPivot(eng::ui::Pivot::Left);
    label->SetOverflow(eng::ui::Overflow::ResizeFreely);
    label->SetFontSize(20);
    label->SetText("see [url=http://x.example]here[/url]");
    label->SetRaycastTarget(true);
    o->AddComponent<LabelClick>();
    // "see " is 4 × 10 pixels; "here" follows.
    eng::ui::EventSystem::Click(eng::ui::EventSystem::WorldToScreen({55, 0, 0}));
    eng::ui::EventSystem::Click(eng::ui::EventSystem::WorldToScreen({15, 0, 0}));
    EXPECT_EQ(opened, std::vector<std::string>{"http://x.example"});
}

TEST_F(UiAppTest, UIUtilsResetsChildrenOnceAndGoes) {
    eng::Ref<eng::GameObject> p = eng::GameObject::Create("Panel");
    for (int i = 0; i < 3; ++i) {
        auto c = eng::GameObject::Create("c" + std::to_string(i), p);
        c->transform().SetLocalPosition({5, 6, 7});
        c->transform().SetLocalScale({2, 2, 2});
    }
    // Adding the component is enough to run the reset: the children are checked before any frame
    // is stepped.
    p->AddComponent<UIUtils>();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->GetChild(i)->transform().localPosition(), eng::Vec3(0, 0, 0));
        EXPECT_EQ(p->GetChild(i)->transform().localScale(), eng::Vec3(1, 1, 1));
    }
    EXPECT_EQ(p->transform().localPosition(), eng::Vec3(1, 1, 1));
    // One frame later the component has removed itself, while the panel and its children stay.
    driver.Step();
    EXPECT_EQ(p->GetComponent<UIUtils>(), nullptr);
}

TEST_F(UiAppTest, SpecAnimCallsTheLatestCallbackAfterTwoSeconds) {
    driver.SetFrameDelta(0.1f);
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("Spec");
    auto* anim = o->AddComponent<SpecAnim>();
    anim->icon = eng::GameObject::Create("Icon", o);
    int first = 0, second = 0;
    anim->Play([&] { ++first; });
    EXPECT_EQ(anim->icon->transform().localPosition(), eng::Vec3(0, 355, 0));
    driver.Advance(0.6f);
    EXPECT_NEAR(anim->icon->transform().localPosition().y, 0.0f, 1e-3f);
    // The second Play starts while the first is still waiting. The waits end at about 2.0 s and
    // 2.6 s, and 0.6 + 2.5 = 3.1 s covers both. Each runs the callback stored last, so second
    // reaches 2 and first stays 0.
    anim->Play([&] { ++second; });
    driver.Advance(2.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(o->activeSelf());
}

} // namespace
} // namespace Devozaz::test
