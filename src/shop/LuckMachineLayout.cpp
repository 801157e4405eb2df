// The wheel's and the slot machine's pages: the ring of prize slots with its markers, and the four
// reels behind their window. Whatever window shows them builds them on its own page objects.
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"
#include "src/main/cells/One_Item.h"
#include "src/shop/LuckMachine.h"
#include "src/shop/PayPanelDraw.h"

namespace Devozaz {

namespace {

using eng::ui::Node;
using paydraw::ButtonAt;
using paydraw::LabelAt;

constexpr float RingRadius = 230;
constexpr float RingX = -150, RingY = -20;
// A marker's laps take a little under the 1 / 0.24 seconds of its routine, so it rests on its slot.
constexpr float MarkerSeconds = 4.0f;
constexpr float ReelSeconds = 2.0f, ReelStagger = 0.4f;
constexpr float DigitStep = 100;

void Slot(Node ring, LuckMachine* m, int i) {
    const float angle = static_cast<float>(std::numbers::pi) / 2 - 2 * static_cast<float>(std::numbers::pi) * static_cast<float>(i) / 14;
    Node slot = ring.Child(std::to_string(i));
    slot.Pos(RingX + RingRadius * std::cos(angle), RingY + RingRadius * std::sin(angle)).Sprite("slot_back").Size(92, 92).Depth(3);
    if (i == 0) {
        slot.Child("Icon").Sprite("baoxiang").Size(70, 70).Depth(4);
        LabelAt(slot, "Label", 0, -30, 90, 18);
    } else {
        slot.Child("Sprite").Scale(0.8f).Widget(100, 100, 4).Add<One_Item>();
    }
    Node num = LabelAt(slot, "Num", 26, 34, 60, 18);
    num.Active(false);
    m->pool.push_back(slot.ref());
}

void Marker(Node holder, LuckMachine* m, int i) {
    Node f = holder.Child("Focus" + std::to_string(i));
    f.Sprite("cell_focus").Size(100, 100).Depth(9).Active(false);
    f.Child("Back").Sprite("glow").Size(110, 110).Depth(8);
    auto* scale = f.Add<eng::ui::TweenScale>();
    scale->from = eng::Vec3(1, 1, 0);
    scale->to = eng::Vec3(1, 1, 1);
    scale->duration = MarkerSeconds;
    scale->ease = eng::EaseType::OutCubic;
    scale->ignoreTimeScale = false;
    scale->SetEnabled(false);
    m->focus.push_back(f.ref());
}

} // namespace

void LuckMachine::BuildWheel(Node page, LuckMachine* m) {
    Node ring = page.Child("Pool");
    for (int i = 0; i < CountSlots; ++i) Slot(ring, m, i);
    Node markers = page.Child("Focus");
    for (int i = 0; i < 10; ++i) Marker(markers, m, i);
    Node all = page.Child("ColliderAll");
    all.Widget(960, 600).Touchable();
    m->ColliderAll = eng::Ref<eng::ui::Widget>(all.Get<eng::ui::Widget>());
    m->ColliderAll->SetEnabled(false);
    // The pool and the draws in the ring's middle.
    page.Child("PoolBack").Pos(RingX, RingY + 70).Sprite("name_back").Size(240, 70).Depth(4);
    LabelAt(page, "Label", RingX, RingY + 70, 220, 26);
    Node item = page.Child("Item");
    item.Pos(RingX - 40, RingY - 10);
    item.Child("Icon").Sprite("icon").Size(56, 56).Depth(5);
    LabelAt(item, "Num", 80, 0, 100, 22);
    ButtonAt(page, "One", RingX - 70, RingY - 90, "x1", eng::ui::Callback(m, &LuckMachine::OneLuck), 120);
    ButtonAt(page, "Ten", RingX + 70, RingY - 90, "x10", eng::ui::Callback(m, &LuckMachine::TenLuck), 120);
    Node help = page.Child("Help");
    help.Pos(330, 240).Sprite("btn_info").Size(56, 56).Depth(6).Button(eng::ui::Callback(m, &LuckMachine::LuckAbout));
}

void LuckMachine::BuildSlot(Node page, LuckMachine* m) {
    LabelAt(page, "About", 0, 250, 860, 20, 2);
    Node window = page.Child("Reels");
    window.Pos(-120, 130).Panel(45).Clip({0, 0}, {440, DigitStep});
    window.Child("Back").Sprite("slot_back").Size(440, static_cast<int>(DigitStep)).Depth(1);
    for (int i = 0; i < Reels; ++i) {
        const float x = 150 - 100.0f * static_cast<float>(i); // the units reel on the right
        Node reel = window.Child("Round" + std::to_string(i));
        reel.Pos(x, 0);
        // Digits 100 apart, and a second 0 above the 9 so the strip wraps without a gap.
        for (int d = 0; d <= 10; ++d) {
            Node digit = reel.Child(std::to_string(d));
            digit.Pos(0, DigitStep * static_cast<float>(d)).Label(std::to_string(d % 10), 56).Size(90, 90).Outline().Depth(3).Active(d == 0);
        }
        auto* scale = reel.Add<eng::ui::TweenScale>();
        scale->from = eng::Vec3(1, 1, 0);
        scale->to = eng::Vec3(1, 1, 20000);
        scale->duration = ReelSeconds + ReelStagger * static_cast<float>(i);
        scale->ease = eng::EaseType::OutCubic;
        scale->ignoreTimeScale = false;
        scale->SetEnabled(false);
        // The last reel to stop ends the spin.
        if (i == Reels - 1) scale->onFinished.Add(eng::ui::Callback(m, &LuckMachine::GetLBRewardOver));
        m->LBRound.push_back(reel.ref());
        Node effect = window.Child("Effect" + std::to_string(i));
        effect.Pos(x, 0).Sprite("glow").Size(96, 96).Depth(5).Active(false);
        m->LBRoundEffect.push_back(effect.ref());
    }
    LabelAt(page, "About1", -120, 50, 440, 20);
    LabelAt(page, "About2", -120, 5, 440, 18, 2);
    LabelAt(page, "About3", -120, -45, 440, 20);
    ButtonAt(page, "Play", -120, -105, "GO", eng::ui::Callback(m, &LuckMachine::LBPlay));
    Node help = page.Child("Help");
    help.Pos(40, -105).Sprite("btn_info").Size(56, 56).Depth(6).Button(eng::ui::Callback(m, &LuckMachine::LBAbout));
    Node winners = page.Child("Panel2");
    winners.Pos(320, -40).Panel(46).Clip({0, 0}, {300, 500});
    winners.Child("Back").Sprite("list_back").Size(300, 500).Depth(1);
    Node list = LabelAt(winners, "About4", 0, 0, 280, 12, 20);
    // The copy that trails the list when it scrolls; at rest the list shows alone.
    LabelAt(list, "About5", 0, -480, 280, 12, 20).Active(false);
}

void LuckMachine::BuildMask(Node window, LuckMachine* m) {
    Node mask = window.Child("colliderMask");
    mask.Widget(1280, 720, 60).Touchable().Active(false);
    m->colliderMask = mask.ref();
}

} // namespace Devozaz
