/*
 * Keeps a pool of name plates and hands them out in answer to the ShowName window event. The
 * payload is read by position (anchor, name, kind, icon), and the last two may be absent.
 * Listening is tied to the open window: ButtonOpen subscribes, ButtonClose unsubscribes, and Start
 * puts the window in the closed state. New plates come from the template registered at the end,
 * whose MyFollow holds the anchor; a hidden plate in nameList counts as free.
 */
#include "src/main/city/GameUIName.h"
#include "src/main/city/InputControl.h"

#include <any>
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DragWidgets.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"

namespace Devozaz {

namespace {

// Maps channels of 0 to 255 onto 0 to 1 and makes the colour opaque: Rgb(0, 191, 255) gives about
// (0, 0.749, 1, 1).
eng::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// An anchor may arrive as a Ref or as a raw pointer; another type gives null, which leaves the
// plate without a target.
eng::GameObject* AnchorOf(const std::any& a) {
    if (auto* r = std::any_cast<eng::Ref<eng::GameObject>>(&a)) return r->Get();
    if (auto* p = std::any_cast<eng::GameObject*>(&a)) return *p;
    return nullptr;
}

} // namespace

std::optional<eng::Color> GameUIName::KindColour(int32_t kind) {
    switch (kind) {
    case 0: return Rgb(0, 191, 255);
    case 1: return Rgb(124, 252, 0);
    case 2: return Rgb(250, 250, 210);
    case 3: return Rgb(220, 20, 60);
    default: return std::nullopt;
    }
}

void GameUIName::Start() { ButtonClose(); }

void GameUIName::ButtonOpen() {
    RootShow(true);
    if (UIManager* ui = UIManager::instance())
        ui->AddEvent(UIManager::MessageInfo::ShowName, eng::Handler(this, &GameUIName::CallBack_ShowName));
    // The avatar asks for its plate while the city is built, before the main state opens this
    // window: it asks again now that a plate can be given.
    if (InputControl::instance) InputControl::instance->ShowName();
}

void GameUIName::ButtonClose() {
    RootShow(false);
    if (UIManager* ui = UIManager::existing())
        ui->RemoveEvent(UIManager::MessageInfo::ShowName, eng::Handler(this, &GameUIName::CallBack_ShowName));
}

void GameUIName::CallBack_ShowName(const eng::Objs& objs) {
    if (objs.size() < 2) return;
    // any_cast matches the exact type, so a name sent as a string literal instead of a std::string
    // ends here without a plate.
    const auto* name = std::any_cast<std::string>(&objs[1]);
    if (!name) return;
    eng::GameObject* anchor = AnchorOf(objs[0]);
    // A plate following this anchor already is taken before a free one, so an anchor never gets a
    // second plate while its first stays shown.
    eng::GameObject* plate = nullptr;
    eng::GameObject* free = nullptr;
    for (const eng::Ref<eng::GameObject>& p : nameList) {
        if (!p) continue;
        auto* follow = p->GetComponent<MyFollow>();
        if (p->activeSelf() && follow && anchor && follow->target.Get() == anchor) {
            plate = p.Get();
            break;
        }
        // The search goes on after a free plate turns up, because the anchor's own may stand
        // later: with a hidden plate at 0 and this anchor's at 1, plate 1 is taken.
        if (!free && !p->activeSelf()) free = p.Get();
    }
    if (!plate) plate = free;
    if (!plate) {
        eng::Ref<eng::GameObject> made = eng::Templates::Instantiate(oneName, gameObject()->Self());
        if (!made) return;
        made->transform().SetLocalPosition({});
        made->transform().SetLocalEulerAngles({});
        made->transform().SetLocalScale(eng::Vec3::One());
        nameList.push_back(made);
        plate = made.Get();
    }
    // A reused plate gets its new target before it is shown, so it does not come up still bound to
    // its former anchor.
    if (auto* follow = plate->GetComponent<MyFollow>())
        follow->target = anchor ? anchor->Self() : eng::Ref<eng::GameObject>();
    plate->SetActive(true);
    if (eng::GameObject* l = plate->FindChild("Label"))
        if (auto* label = l->GetComponent<eng::ui::Label>()) {
            label->SetText(*name);
            if (objs.size() > 2)
                if (const auto* kind = std::any_cast<int32_t>(&objs[2]))
                    if (std::optional<eng::Color> c = KindColour(*kind)) label->SetGradientBottom(*c);
        }
    if (eng::GameObject* i = plate->FindChild("Icon"))
        if (auto* icon = i->GetComponent<eng::ui::Sprite>()) {
            const auto* iconName = objs.size() > 3 ? std::any_cast<std::string>(&objs[3]) : nullptr;
            if (iconName && !iconName->empty()) {
                icon->SetEnabled(true);
                icon->SetSpriteName(*iconName);
                icon->MakePixelPerfect();
                // The scale is set outright, not multiplied in, so a plate used again stays at 0.8
                // instead of shrinking to 0.64.
                i->transform().SetLocalScale(eng::Vec3::One() * IconScale);
            } else {
                // A reused plate would otherwise still show its former owner's icon.
                icon->SetEnabled(false);
            }
        }
}

void GameUIName::Build(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI).Panel(0);
    root.SetActive(false);
    r.Add<GameUIName>();
    root.SetActive(true);
}

// CallBack_ShowName finds the parts by the child names "Label" and "Icon"; a part under another
// name would be skipped silently.
void GameUIName::BuildPlate(eng::GameObject& root) {
    eng::ui::Node r(&root);
    r.Layer(GameData::LAYER_UI);
    r.Child("Label").Layer(GameData::LAYER_UI).Label("", 20).Outline();
    // The colour of a kind reaches the text as the bottom of a gradient, so the gradient has to be
    // switched on here.
    if (auto* label = root.FindChild("Label")->GetComponent<eng::ui::Label>()) label->SetApplyGradient(true);
    r.Child("Icon").Layer(GameData::LAYER_UI).Sprite("").Pos(0, 28);
    // The title stands on the name, whatever the size of its picture.
    if (auto* icon = root.FindChild("Icon")->GetComponent<eng::ui::Sprite>()) icon->SetPivot(eng::ui::Pivot::Bottom);
    auto* follow = r.Add<MyFollow>();
    follow->hideChildren = true;
}

void GameUIName::RegisterTemplates() {
    eng::Templates::Register(TemplateName, &GameUIName::Build);
    eng::Templates::Register(PlateTemplate, &GameUIName::BuildPlate);
}

} // namespace Devozaz
