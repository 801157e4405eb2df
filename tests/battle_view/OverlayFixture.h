#pragma once
// The battle overlay over hand-made fighters: the rules fixture with a main camera looking at the
// field, the overlay made from its template and opened as the battle state opens it, and the
// packaged number fonts. Fighters stand on site nodes with their "lifePosition" child and a
// head point, as the battle's models give them.
#include "tests/battle/BattleRulesFixture.h"
#include "tests/support/PackagedFiles.h"
#include "tests/support/TestFolders.h"

#include "src/battle_view/GameUIPopInfo.h"
#include "src/battle_view/overlay/One_PopInfo_Life.h"
#include "src/battle_view/overlay/One_PopInfo_LifeNum.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Devozaz::test {

class OverlayTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        eng::Time::SetTimeScale(1);
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_overlay_", folder));
        for (const char* font : {"AddNumFont", "DeleteNumFont", "DoubleNumFont", "PowerNumFont", "PowerNumFontD"})
            testsupport::PackageFont(std::string("Atlas/") + font);
        eng::Ref<eng::GameObject> cam = eng::GameObject::Create("Main Camera", root);
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 5, -20});
        cam->AddComponent<eng::Camera>();
        GameUIPopInfo::RegisterTemplates();
        eng::Templates::Instantiate(GameUIPopInfo::TemplateName, root);
        overlay = GameUIPopInfo::instance();
        ASSERT_NE(overlay, nullptr);
        overlay->ButtonOpen();
    }
    void TearDown() override {
        BattleRulesTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A fighter on a site node in view, with its head point 2 units up.
    Fighter OnSite(int32_t fid, FighterType type = FighterType::Normal, float hp = 1000) {
        Fighter f = Add(fid, {}, hp);
        f->type = type;
        const float x = static_cast<float>((fid % 100) * 2 - 6) * (fid < 100 ? -1.0f : 1.0f);
        f->frame = eng::GameObject::Create("S" + std::to_string(fid), root);
        f->frame->transform().SetPosition({x, 0, 0});
        eng::GameObject::Create("lifePosition", f->frame);
        f->lifePosition = eng::GameObject::Create("life", f->frame);
        f->lifePosition->transform().SetLocalPosition({0, 2, 0});
        return f;
    }
    // The wave begins: the bars are built for both sides.
    void Wave() { manager->DoEvent(BattleManager::EVENT_BATTLECHANGE); }
    void Hurt(const Fighter& f, float v, bool hit = true, bool crit = false, bool block = false, bool pierce = false) {
        manager->DoEvent(BattleManager::EVENT_HURT, {f.get(), hit, crit, block, pierce, v});
    }

    One_PopInfo_Life* Bar(const Fighter& f) const { return overlay->LifeOf(f.get()); }
    eng::GameObject* BarPart(const Fighter& f, const char* path) const {
        One_PopInfo_Life* bar = Bar(f);
        return bar ? bar->gameObject()->FindChild(path) : nullptr;
    }
    float Fill(const Fighter& f, const char* path) const {
        eng::GameObject* o = BarPart(f, path);
        auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
        return s ? s->fillAmount() : -1;
    }
    // The texts a fighter's emitter shows, as "text font back".
    std::vector<std::string> Texts(const Fighter& f) const {
        std::vector<std::string> out;
        One_PopInfo_LifeNum* e = overlay->InfoOf(f.get());
        if (!e || !e->hudText)
            return out;
        for (const eng::ui::FloatingText::Shown& s : e->hudText->Entries())
            out.push_back(s.text + " " + s.font + (s.back ? " back" : ""));
        return out;
    }
    std::string Total() const { return overlay->hurtLabel ? overlay->hurtLabel->text() : "(none)"; }
    float TotalAlpha() const { return overlay->hurtLabel ? overlay->hurtLabel->color().a : -1; }

    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            eng::World::Current().Tick(dt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    GameUIPopInfo* overlay = nullptr;
    std::filesystem::path folder;
};

} // namespace Devozaz::test
