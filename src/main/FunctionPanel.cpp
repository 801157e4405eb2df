/*
 * Announces a game function that has just opened and flies a copy of its icon to its button.
 * JudgeFunctionOpen notes the function in fid when a quest or level matches, ButtonOpen shows the
 * window for it, and Close starts the flight, at whose end ButtonClose hides the window and sets
 * fid back to 0, meaning nothing to announce. Separately, ShowHideFunction sets the visibility of
 * the function buttons from the system table.
 */
#include "src/main/FunctionPanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/config/XmlManager.h"
#include "src/main/city/SetPanel.h"
#include "src/main/hud/GameUIMain.h"

namespace Devozaz {

namespace {

// The column lists button paths separated by commas. Refresh treats the first as the button to
// announce; the others are merely shown with it.
std::vector<std::string> MovePaths(const Row& row) {
    std::optional<std::string_view> move = row.Get("move");
    return move ? eng::Split(*move, ',', true) : std::vector<std::string>{};
}

} // namespace

// Paths are relative to the UI camera and are trimmed, so blanks around a comma do no harm. An
// unknown path is logged and gives null, which callers must test.
eng::GameObject* FunctionPanel::FindButton(std::string_view path) {
    eng::Ref<eng::GameObject> camera = eng::GameObject::Find("UI Root/Camera");
    eng::GameObject* found = camera ? camera->FindChild(std::string(eng::Trim(path))) : nullptr;
    if (!found) eng::Log::Error("功能未找到！ " + std::string(path));
    return found;
}

void FunctionPanel::ShowHideFunction() {
    if (const Table* systems = XmlManager::GetTable(XmlType::systemTemplate)) {
        for (const auto& [id, row] : *systems) {
            // A system without an icon has its buttons hidden even when it is open.
            const bool show = DevozazTools::isSystemOpen(id) && row.contains("icon");
            for (const std::string& path : MovePaths(row))
                if (eng::GameObject* button = FindButton(path)) button->SetActive(show);
        }
    }
    // Has to follow the table loop, so that these buttons end up hidden even if a row has just
    // shown one.
    if (GameData::isCheck) {
        if (GameUIMain* main = GameUIMain::instance()) {
            if (main->limitTimeButton) main->limitTimeButton->SetActive(false);
            if (main->someDayButton) main->someDayButton->SetActive(false);
        }
        if (SetPanel* set = SetPanel::instance())
            if (eng::GameObject* active = set->gameObject()->FindChild("Active")) active->SetActive(false);
    }
    GameUIMain::RefreshMenu();
}

// The first row with an icon whose number equals value wins; the match is exact, so 12 does not
// pick a row with 10. Without a match fid keeps what it had, and an earlier find still waits to be
// shown.
void FunctionPanel::JudgeFunctionOpen(JudgeType jt, int32_t value) {
    const Table* systems = XmlManager::GetTable(XmlType::systemTemplate);
    if (!systems) return;
    const char* column = jt == JudgeType::Quest ? "quest" : "level";
    for (const auto& [id, row] : *systems) {
        if (!row.contains("icon")) continue;
        std::optional<std::string_view> v = row.Get(column);
        std::optional<int32_t> n = v ? eng::ParseInt(*v) : std::nullopt;
        if (n && *n == value) {
            fid = id;
            return;
        }
    }
}

bool FunctionPanel::IsShowing() {
    FunctionPanel* w = instance();
    return w && w->IsShow();
}

void FunctionPanel::ButtonOpen() {
    FunctionPanel* w = instance();
    // Outside the main state fid is left alone, so a later call can still announce the function.
    if (fid == 0 || GameData::gameState != GameState::Main || !w) return;
    w->RootShow(true);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    // A false result means there is nothing to announce; closing also clears fid, so the same row
    // is not tried again.
    if (!w->Refresh()) w->ButtonClose();
}

bool FunctionPanel::Refresh() {
    if (icon) {
        while (icon->ChildCount() > 0) eng::Object::DestroyImmediate(icon->GetChild(0)->Self());
        // The last flight left this holder at its landing place, so it is put back before the new
        // copy goes in.
        icon->transform().SetLocalPosition(eng::Vec3{});
    }
    std::optional<Row> row = XmlManager::GetRow(XmlType::systemTemplate, fid, true);
    if (!row) return false;
    std::optional<std::string_view> about = row->Get("about_i18n");
    std::optional<int32_t> aboutId = about ? eng::ParseInt(*about) : std::nullopt;
    if (eng::GameObject* label = gameObject()->FindChild("About"))
        if (auto* l = label->GetComponent<eng::ui::Label>())
            l->SetText((aboutId ? DevozazTools::GetLanguage(*aboutId) : std::string()) + " " + DevozazTools::GetLanguage(-20127));
    const std::vector<std::string> paths = MovePaths(*row);
    eng::GameObject* first = paths.empty() ? nullptr : FindButton(paths.front());
    if (!first) {
        // No button to copy: nothing to announce.
        eng::Log::Error("system " + std::to_string(fid) + " names no button to announce: skipped");
        return false;
    }
    functionIcon = first->Self();
    std::optional<std::string_view> move2 = row->Get("move2");
    // The second column can name a different landing place; without it the copy flies to the
    // announced button itself. If the named place is not found, moveIcon stays empty and Close
    // ends without a flight.
    eng::GameObject* landing = move2 ? FindButton(*move2) : first;
    moveIcon = landing ? landing->Self() : eng::Ref<eng::GameObject>();
    for (size_t i = 1; i < paths.size(); ++i)
        if (eng::GameObject* b = FindButton(paths[i])) b->SetActive(true);
    // Hidden until the copy lands or the window closes, so the button seems to arrive with the
    // flight.
    functionIcon->SetActive(false);
    // The copy: the button's look without its button, so it cannot be clicked.
    if (icon) {
        eng::ui::Node copy(eng::GameObject::Create(functionIcon->name(), icon).Get());
        const auto* sprite = functionIcon->GetComponent<eng::ui::Sprite>();
        // A button without a sprite component gets a copy of 80 by 80.
        copy.Sprite(sprite ? sprite->spriteName() : std::string()).Size(sprite ? sprite->width() : 80, sprite ? sprite->height() : 80);
        copy.go()->transform().SetLocalPosition(eng::Vec3{});
        copy.go()->transform().SetLocalScale(eng::Vec3::One());
    }
    if (GameUIMain* main = GameUIMain::instance()) main->OpenMenu();
    return true;
}

void FunctionPanel::Close() {
    // Taps up to CloseGuard after opening are ignored, so a tap already under way cannot dismiss
    // the window unseen.
    if (eng::Time::realtimeSinceStartup() - openTime <= CloseGuard) return;
    if (moveIcon) {
        if (auto* ani = gameObject()->GetComponent<eng::Animator>()) ani->Play("Close");
        // A further tap during the flight replaces the routine, which starts again from the icon's
        // present position; two flights would otherwise move the icon together.
        StopRoutine("MoveTo");
        StartRoutine(MoveTo(eng::Ref<FunctionPanel>(this)), "MoveTo");
        return;
    }
    if (functionIcon) functionIcon->SetActive(true);
    ButtonClose();
    functionIcon = {};
    moveIcon = {};
}

void FunctionPanel::ButtonClose() {
    RootShow(false);
    fid = 0;
    if (GameUIMain* main = GameUIMain::instance(); main && main->IsShow()) GameUIMain::RefreshMenu();
}

eng::Routine FunctionPanel::MoveTo(eng::Ref<FunctionPanel> self) {
    float t = 0;
    const eng::Vec3 from = self->icon ? self->icon->transform().position() : eng::Vec3{};
    const eng::Vec3 to = self->moveIcon ? self->moveIcon->transform().position() : from;
    // The reference is tested again after each wait, because the window can be destroyed between
    // frames.
    while (self) {
        if (t >= 1) {
            if (self->functionIcon) self->functionIcon->SetActive(true);
            self->ButtonClose();
            co_return;
        }
        // Time drives the flight, so it lasts about one second at any frame rate. With frames of
        // 0.25 seconds t goes 0.25, 0.5, 0.75, 1; the icon is drawn at its goal once, and the next
        // frame shows the button and closes.
        t += eng::Time::deltaTime();
        if (self->icon) self->icon->transform().SetPosition(eng::Vec3::Lerp(from, to, t));
        co_await eng::NextFrame();
    }
}

void FunctionPanel::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

// Build leaves the object active, so the window is hidden here until ButtonOpen.
void FunctionPanel::Start() { RootShow(false); }

void FunctionPanel::OnEnable() { openTime = eng::Time::realtimeSinceStartup(); }

// ---- layout

void FunctionPanel::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    // Kept inactive while it is put together and activated last, when the icon holder and the
    // labels are in place.
    r.Active(false);
    r.Panel(70).Widget(1280, 720);
    auto* w = r.Add<FunctionPanel>();
    r.Add<eng::Animator>();
    // The full-size back takes the tap and goes through Close, with its guard and flight, not
    // straight to ButtonClose.
    r.Child("Back").Sprite("function_back").Size(1280, 720).Touchable().Button(eng::ui::Callback(w, &FunctionPanel::Close));
    r.Child("Title").Pos(0, 160).Label("New function!", 34).Size(500, 50).Outline();
    w->icon = r.Child("Icon").Pos(0, 40).ref();
    r.Child("About").Pos(0, -80).Label("", 24).Size(700, 40).Outline();
    r.Child("Tip").Pos(0, -250).Label("Tap to continue", 20).Size(400, 30).Outline();
    r.Active(true);
}

void FunctionPanel::RegisterTemplate() {
    // The test makes repeated calls harmless: the template registered first stays.
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &FunctionPanel::Build);
}

} // namespace Devozaz
