// The result of a won stage painted at the render size: its three stars, its gold and its
// experience lie under the two shades the window lays over its halves, and show through them. With
// DEVOZAZ_SCREENS set to a folder, the picture is also written there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/top/ClientFaces.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

namespace paint = eng::sdl::test;

// The captions' warm white and white text, seen through a thin shade.
bool CaptionLit(eng::Rgba p) { return p.r > 190 && p.g > 170 && p.b > 110; }
bool TextLit(eng::Rgba p) { return p.r > 180 && p.g > 180 && p.b > 180; }

TEST(ResultScreenTest, AWonStagesStarsGoldAndExperienceShowThroughItsShades) {
    testsupport::ResetClient();
    eng::Device::SetResolution(1280, 720, true);
    LoadSpriteFaces();
    eng::UiDriver driver;
    eng::Ref<eng::GameObject> holder = eng::GameObject::Create("Battle");
    GameUIBattleResult::Ensure(*holder);
    driver.Step(2); // the window wakes and hides itself, as in the battle scene
    eng::GameObject* window = holder->FindChild("GameUIBattleResult");
    ASSERT_NE(window, nullptr);
    // The won layout of the normal view, as its opening leaves it: all three stars of the hardest
    // difficulty, the gold and the experience gained.
    for (const char* part : {"", "Normal", "Normal/RootWin"}) {
        eng::GameObject* o = *part ? window->FindChild(part) : window;
        ASSERT_NE(o, nullptr) << part;
        o->SetActive(true);
        o->transform().SetLocalScale(eng::Vec3::One());
    }
    window->FindChild("Normal/RootFail")->SetActive(false);
    window->FindChild("Normal/Simply")->SetActive(false);
    eng::GameObject* win = window->FindChild("Normal/RootWin");
    for (const char* s : {"Star0", "Star1", "Star2"}) win->FindChild(s)->SetActive(true);
    win->FindChild("GoldLabel")->GetComponent<eng::ui::Label>()->SetText("+100");
    win->FindChild("ExpLabel")->GetComponent<eng::ui::Label>()->SetText("+40");
    driver.Step(3);
    const eng::Canvas frame = eng::sdl::CaptureFrame();
    SaveScreen(frame, "result-won.png");
    for (const char* s : {"Star0", "Star1", "Star2"})
        EXPECT_GT(paint::CountWhere(frame, paint::BoxOf(win->FindChild(s)), CaptionLit), 10) << s << " does not show";
    for (const char* s : {"GoldLabel", "ExpLabel"})
        EXPECT_GT(paint::CountWhere(frame, paint::Grow(paint::BoxOf(win->FindChild(s)), 40), TextLit), 20) << s << " does not show";
    eng::Object::DestroyImmediate(holder.Get());
    eng::World::Reset();
    eng::SpriteFaces::Clear();
    testsupport::ResetClient();
}

} // namespace
} // namespace Devozaz::test
