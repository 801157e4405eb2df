#pragma once
// A campaign window against the sandbox's game server on loopback: the message boxes, the sweep
// window and the award popup are up, the windows a test opens are read by path, the server's
// answers are set per test and what the client sent is read back (without the window and log
// reports).
#include "tests/campaign/PushFixture.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/MainScreen.h"

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/UIManager.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_PayMoneyBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/main/rewards/MessageJumpPanel.h"

namespace Devozaz::test {

class CampaignWindowTest : public PushTest {
protected:
    // Builds the shared windows and this window, then connects. The test's tables and player come
    // first, as the windows read them when they are built.
    void OpenWindows(const char* window) {
        GameUIMessageBox::RegisterTemplate();
        windows.push_back(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        RegisterCampaignTemplates();
        RegisterExpeditionTemplates();
        for (const char* name : {window, GameUIQuickFight::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
        if (MessageJumpPanel* award = testsupport::MakeAwardPopup(driver)) windows.push_back(award->gameObject()->Self());
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
        eng::Analytics::Clear();
        MessageJumpPanel::awardList.clear();
        MessageJumpPanel::isAdd.clear();
    }
    void TearDown() override {
        game.Stop();
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        PushTest::TearDown();
    }

    eng::GameObject* Find(const std::string& path) { return eng::GameObject::Find(path).Get(); }
    bool On(const std::string& path) {
        eng::GameObject* o = Find(path);
        return o && o->activeSelf();
    }
    bool Active(const std::string& path) {
        eng::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        eng::GameObject* o = Find(path);
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    float Fill(const std::string& path) {
        eng::GameObject* o = Find(path);
        auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
        return s ? s->fillAmount() : -1.0f;
    }
    std::string SpriteAt(const std::string& path) {
        eng::GameObject* o = Find(path);
        auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
        return s ? s->spriteName() : "<none>";
    }

    // The frames sent since the last call.
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        auto frames = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        std::erase_if(frames, [](const sandbox::ReceivedFrame& f) {
            return f.id == SendPackage::CM_CLIENT_TEXT || f.id == UIManager::CM_PLAYER_OPEN_PANNEL;
        });
        return frames;
    }
    std::vector<int16_t> SentIds() {
        std::vector<int16_t> ids;
        for (const auto& f : Sent()) ids.push_back(f.id);
        return ids;
    }
    // The server answers the request with these frames, in order, from now on.
    void Answer(int16_t request, std::vector<Body> replies) {
        std::vector<sandbox::Step> steps;
        for (auto& r : replies) steps.push_back(Written(std::move(r)));
        game.Server().SetReply(request, std::move(steps));
    }
    void Refuse(int16_t request, int16_t reply) { Answer(request, {Body(SendPackage::SM_PROTOCOL).Short(1).Short(reply)}); }
    // Frames until every reply awaited has been handled.
    void Pump() { ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty(); }, game.Wait)); }

    One_PayMoneyBox* OpenPay() {
        for (const auto& b : GameUIMessageBox::instance()->payMoneylist)
            if (b && b->gameObject()->activeSelf()) return b.Get();
        return nullptr;
    }
    One_YesNoBox* OpenYesNo() {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeSelf()) return b.Get();
        return nullptr;
    }

    // Expected bodies: single bytes, and 32-bit integers high byte first.
    static std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
        std::vector<uint8_t> v;
        for (int x : b) v.push_back(static_cast<uint8_t>(x));
        return v;
    }
    static std::vector<uint8_t> Ints(std::initializer_list<int32_t> v) {
        std::vector<uint8_t> out;
        for (int32_t x : v)
            for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(x) >> s) & 0xff));
        return out;
    }

    std::shared_ptr<PlayerData> player;
    std::vector<eng::Ref<eng::GameObject>> windows;
    ::testsupport::LoopbackGame game;
};

} // namespace Devozaz::test
