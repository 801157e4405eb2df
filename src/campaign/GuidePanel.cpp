/*
 * Plays a tutorial guide as a sequence of steps over the game's interface. AnalysisGuide() parses
 * the step text and resets the state, BeginGuide() waits for other windows to go, and ShowGuide()
 * carries out the codes of the current step. Taps, timers, any-key touches and the skip button all
 * lead to NextGuide(), which tidies up the step and either prepares the next one or ends the
 * guide. A button step may borrow a real control from another window, so each way out of a step
 * has to pass through ReleaseButton() to give it back.
 */
#include "src/campaign/GuidePanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Touches.h"
#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/GuideManager.h"
#include "src/data/PlayerData.h"
#include "src/data/PlayerDataManager.h"
#include "src/main/FunctionPanel.h"
#include "src/main/GameUILevelUp.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

namespace {

using W = GuidePanel::GuideWidget;

// These codes are followed by an argument in the step text: a control path for the buttons,
// seconds for the waits.
bool TakesArgument(int32_t code) {
    return code == static_cast<int32_t>(W::Button) || code == static_cast<int32_t>(W::Wait) ||
           code == static_cast<int32_t>(W::AutoClose) || code == static_cast<int32_t>(W::Button2);
}

double Now() { return eng::Time::realtimeSinceStartupAsDouble(); }

void SetHand(bool on) {
    if (GameUIMain* m = GameUIMain::instance())
        if (eng::GameObject* hand = m->hand.Get()) hand->SetActive(on);
}

} // namespace

// Steps are separated by '|' and their items by ','. In each step type and value stay the same
// length, so one index serves both. A single item that should be a code but is not a number
// rejects the whole guide.
std::optional<std::vector<GuidePanel::GuideStep>> GuidePanel::ParseSteps(const std::string& temp) {
    std::vector<GuideStep> steps;
    for (const std::string& text : eng::Split(temp, '|')) {
        GuideStep step;
        const std::vector<std::string> items = eng::Split(text, ',');
        for (size_t i = 0; i < items.size(); ++i) {
            std::optional<int32_t> code = eng::ParseInt(items[i]);
            if (!code) return std::nullopt;
            step.type.push_back(*code);
            // The argument is consumed here and so is not parsed as a code. A button code, a path
            // and a save code give two entries, with values {path, none}. An argument code at the
            // end of a step gets no value.
            if (TakesArgument(*code) && i + 1 < items.size())
                step.value.emplace_back(items[++i]);
            else
                step.value.emplace_back(std::nullopt);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void GuidePanel::Awake() {
    UIBase::Awake();
}

void GuidePanel::AnalysisGuide(const std::string& temp, const std::optional<std::string>& language) {
    started.push_back({temp, language});
    // A guide started during a button step gives the held control back first.
    ReleaseButton(false);
    // Parsed into a local first, so bad text leaves the steps held so far unchanged.
    std::optional<std::vector<GuideStep>> steps = ParseSteps(temp);
    if (!steps) {
        eng::Log::Error("guide " + std::to_string(GuideManager::instance() ? GuideManager::instance()->nowGuideID : 0) +
                        ": step text \"" + temp + "\" is not a list of codes; not started");
        return;
    }
    nowGuideStep = std::move(*steps);
    if (language) {
        // The language cell holds a text id. The text found under it is split at '|', one part for
        // each talk bubble.
        const std::optional<int32_t> id = eng::ParseInt(*language);
        nowLanguageStep = eng::Split(id ? DevozazTools::GetLanguage(*id) : std::string(), '|');
    }
    nowIndex = 0;
    nowIndexLanguage = 0;
    saveTalk = 0;
    anyKeyNext = false;
    if (edit) edit->SetActive(false);
    if (show) show->SetActive(true);
    if (jump) jump->SetActive(false);
    showJumpTime = Now() + StartJumpDelay;
    HideShowChildren();
    ButtonOpen();
    if (nowGuideStep.empty()) return;
    // Stops waits left over from an earlier guide, which would otherwise call NextGuide() on the
    // new one.
    StopAllRoutines();
    StartRoutine(BeginGuide(), "BeginGuide");
}

// Holds back while the function panel or the level-up window is showing. The guide counts as
// running, through isGuide, from the moment that wait is over.
eng::Routine GuidePanel::BeginGuide() {
    SetHand(false);
    while (FunctionPanel::IsShowing() || GameUILevelUp::IsShowing()) co_await eng::NextFrame();
    GuideManager::isGuide = true;
    ShowGuide();
}

// Starts from a blank overlay and applies the step's codes in order, so one step can combine, say,
// a bubble, a mask and a button. A step with no timer or control stays until the player taps the
// bubble or skips.
void GuidePanel::ShowGuide() {
    if (nowIndex < 0 || nowIndex >= static_cast<int32_t>(nowGuideStep.size())) return;
    SendLog(0);
    showJumpTime = Now() + JumpDelay;
    HideShowChildren();
    const GuideStep& step = nowGuideStep[static_cast<size_t>(nowIndex)];
    // The talk side is gathered locally and stored in saveTalk at the end, because BuildLanguage()
    // must compare with the previous step's side and not with this one's.
    int32_t talk = 0;
    for (size_t i = 0; i < step.type.size(); ++i) {
        const int32_t code = step.type[i];
        const std::optional<std::string>& value = step.value[i];
        switch (static_cast<W>(code)) {
        case W::LeftTalk:
        case W::RightTalk: {
            // A talk widget beyond the last line stops building this step.
            if (nowIndexLanguage >= static_cast<int32_t>(nowLanguageStep.size())) {
                eng::Log::Error("guide step " + std::to_string(nowIndex + 1) + " has no talk line left");
                saveTalk = talk;
                return;
            }
            const int32_t side = code == static_cast<int32_t>(W::LeftTalk) ? 1 : 2;
            BuildLanguage(show ? show->FindChild(side == 1 ? "TalkL" : "TalkR") : nullptr, side);
            talk = side;
            break;
        }
        case W::Black: ShowPart("Black", true); break;
        case W::Triggle: ShowPart("Triggle", true); break;
        case W::Button:
        case W::Button2:
            // On false the guide has already ended and the overlay is closed, so the remaining
            // codes must not run.
            if (!BuildButton(value.value_or(""), code)) return;
            break;
        case W::Menu:
            ShowPart("Mask", true);
            if (GameUIMain* m = GameUIMain::instance()) m->OpenMenu();
            StartRoutine(WaitTimeNext(1.0f), "WaitTimeNext");
            break;
        case W::Wait:
        case W::AutoClose: {
            const std::optional<float> seconds = value ? eng::ParseFloat(*value) : std::nullopt;
            if (!seconds) {
                eng::Log::Error("guide step " + std::to_string(nowIndex + 1) + ": \"" + value.value_or("") + "\" is not seconds");
                saveTalk = talk;
                return;
            }
            // Both codes advance by themselves after the given seconds; Wait also shows the mask
            // meanwhile.
            if (code == static_cast<int32_t>(W::Wait)) ShowPart("Mask", true);
            StartRoutine(WaitTimeNext(*seconds), "WaitTimeNext");
            break;
        }
        // Marks the guide finished as soon as this step shows, even if more steps follow. A guide
        // left before its save step will start again on a later report.
        case W::Save:
            if (GuideManager* guides = GuideManager::instance()) guides->SaveGuide();
            break;
        // Arms Update(), which advances when a touch ends.
        case W::AnyKey: anyKeyNext = true; break;
        default: break;
        }
    }
    saveTalk = talk;
}

// The caller has checked that a line is left. Lines are counted per bubble, not per step, so a
// step with two bubbles uses two. A missing box uses up none.
void GuidePanel::BuildLanguage(eng::GameObject* box, int32_t talk) {
    if (!box) return;
    if (eng::GameObject* back = box->FindChild("Back")) {
        back->transform().SetLocalScale(eng::Vec3{0, 0, 0});
        if (auto* scale = back->GetComponent<eng::ui::TweenScale>()) {
            scale->ResetToBeginning();
            scale->PlayForward();
        }
    }
    // The speaker's picture fades and slides in when the side changes: left after left leaves it
    // still, left after right animates it. saveTalk is 0 at the start of a guide, so the first
    // speaker animates.
    if (talk != saveTalk)
        if (eng::GameObject* picture = box->FindChild("Texture")) {
            if (auto* alpha = picture->GetComponent<eng::ui::TweenAlpha>()) {
                alpha->ResetToBeginning();
                alpha->PlayForward();
            }
            if (auto* slide = picture->GetComponent<eng::ui::TweenPosition>()) {
                slide->ResetToBeginning();
                slide->PlayForward();
            }
        }
    box->SetActive(true);
    if (eng::GameObject* label = box->FindChild("Back/Label"))
        if (auto* l = label->GetComponent<eng::ui::Label>())
            l->SetText(nowLanguageStep[static_cast<size_t>(nowIndexLanguage)]);
    ++nowIndexLanguage;
}

// Puts the control to be tapped inside the overlay and points at it. An ordinary control is moved
// there itself; one with a Toggle or a Panel stays in place and a look-alike button is shown.
// False means that no usable control was found and the guide was ended, so the player is not left
// on a step that cannot be completed.
bool GuidePanel::BuildButton(const std::string& path, int32_t widget) {
    ReleaseButton(false);
    eng::GameObject* node = show ? show->FindChild("Button") : nullptr;
    if (node) node->SetActive(true);
    // Paths start below the interface camera, where the overlay itself lies.
    eng::GameObject* camera = gameObject()->parent();
    eng::GameObject* control = camera && !path.empty() ? camera->FindChild(path) : nullptr;
    if (!control || !control->activeSelf() || !node) {
        eng::Log::Warning("guide step " + std::to_string(nowIndex + 1) + ": no shown control at \"" + path + "\"");
        GuideEnd();
        return false;
    }
    auto* realToggle = control->GetComponent<eng::ui::Toggle>();
    const bool copy = realToggle || control->GetComponent<eng::ui::Panel>();
    // Read before the control changes parent, then used to put both the control and the marker
    // back at the same spot.
    const eng::Vec3 at = control->transform().position();
    eng::Ref<eng::GameObject> lifted;
    if (!copy) {
        // saveParent is set for a moved control and not for a copy. ReleaseButton() uses this to
        // tell which one to return and which to destroy.
        saveParent = eng::Ref<eng::GameObject>(control->parent());
        lifted = control->Self();
    } else {
        // The engine has no object copy: the copy is a plain button of the control's look that
        // runs the control's own click handlers.
        lifted = eng::GameObject::Create(control->name());
        lifted->SetLayer(control->layer());
        if (auto* w = control->GetComponent<eng::ui::Widget>()) {
            auto* s = lifted->AddComponent<eng::ui::Sprite>();
            if (auto* rs = dynamic_cast<eng::ui::Sprite*>(w)) s->SetSpriteName(rs->spriteName());
            s->SetSize(w->width(), w->height());
            s->SetRaycastTarget(true);
        }
        if (eng::GameObject* caption = control->FindChild("Label"))
            if (auto* l = caption->GetComponent<eng::ui::Label>()) {
                eng::Ref<eng::GameObject> c = eng::GameObject::Create("Label", lifted);
                c->AddComponent<eng::ui::Label>()->SetText(l->text());
            }
        auto* b = lifted->AddComponent<eng::ui::Button>();
        // A toggle's click handlers are not copied. Its effect comes from ReleaseButton(true),
        // which switches the real toggle on when the step is passed.
        if (auto* rb = control->GetComponent<eng::ui::Button>(); rb && !realToggle)
            for (const eng::ui::Callback& c : rb->onClick.Items()) b->onClick.Add(c);
        if (realToggle) saveToggleScript = eng::Ref<eng::ui::Toggle>(realToggle);
    }
    lifted->SetParent(node->Self(), true);
    if (copy) lifted->transform().SetLocalScale(eng::Vec3::One());
    auto* button = lifted->GetComponent<eng::ui::Button>();
    if (!button) button = lifted->AddComponent<eng::ui::Button>();
    // Added after the control's own handlers, so the tap keeps its normal effect and also advances
    // the guide. A control without a Button is given one here.
    button->onClick.Add(eng::ui::Callback(this, &GuidePanel::NextGuide));
    saveButton = lifted;
    lifted->SetActive(false);
    lifted->SetActive(true);
    lifted->transform().SetPosition(at);
    eng::GameObject* back = node->FindChild("Back");
    if (back) back->transform().SetPosition(at);
    const eng::Vec3 local = lifted->transform().localPosition();
    auto* widgetOf = control->GetComponent<eng::ui::Widget>();
    const float width = widgetOf ? static_cast<float>(widgetOf->width()) : 0.0f;
    const float height = widgetOf ? static_cast<float>(widgetOf->height()) : 0.0f;
    // Chooses the angle by quadrant so that the pointer sits on the side towards the middle of the
    // overlay. The starting values serve the lower right, and also a control lying exactly on an
    // axis.
    float angle = -30.0f;
    eng::Vec3 flip{-1, -1, 1};
    if (local.x < 0 && local.y > 0) angle = 150.0f, flip = {1, -1, 1};
    else if (local.x > 0 && local.y > 0) angle = 30.0f, flip = {-1, -1, 1};
    else if (local.x < 0 && local.y < 0) angle = -150.0f, flip = {1, -1, 1};
    if (eng::GameObject* rotate = back ? back->FindChild("Rotate") : nullptr) {
        rotate->transform().SetLocalEulerAngles({0, 0, angle});
        if (eng::GameObject* point = rotate->FindChild("Point")) {
            point->transform().SetLocalScale(flip);
            // Example: a control 100 wide in the upper left gets angle 150, and the offset of -130
            // turns to about (113, -65), to the right of it and below.
            point->transform().SetLocalPosition({-1.3f * width, 0, 0});
        }
    }
    eng::GameObject* kuan = back ? back->FindChild("Kuan") : nullptr;
    eng::GameObject* yuan = back ? back->FindChild("Yuan") : nullptr;
    // Button2 gets the Kuan frame, which shrinks onto the control with 25 units to spare on each
    // side; Button gets Yuan at its fixed size.
    const bool framed = widget == static_cast<int32_t>(W::Button2);
    if (yuan) yuan->SetActive(!framed);
    if (kuan) kuan->SetActive(framed);
    if (framed && kuan)
        if (auto* frame = kuan->GetComponent<eng::ui::Sprite>())
            StartRoutine(Zoom(eng::Ref<eng::ui::Sprite>(frame), static_cast<int32_t>(width) + 50,
                              static_cast<int32_t>(height) + 50),
                         "Zoom");
    return true;
}

// The size is the target divided by t squared. At t = 0.5 it is four times the target, so 150
// starts at 600, and t grows by 0.7 a second, reaching 1 after about 0.7 seconds. The exact size
// is then set, so no rounding remains. The loop also ends if the sprite goes away.
eng::Routine GuidePanel::Zoom(eng::Ref<eng::ui::Sprite> frame, int32_t w, int32_t h) {
    float t = 0.5f;
    while (frame) {
        if (t >= 1.0f) {
            frame->SetSize(w, h);
            co_return;
        }
        frame->SetSize(static_cast<int>(static_cast<float>(w) / (t * t)), static_cast<int>(static_cast<float>(h) / (t * t)));
        co_await eng::NextFrame();
        t += 0.7f * eng::Time::deltaTime();
    }
}

// NextGuide() stops all routines, this one included, so nothing may follow the call.
eng::Routine GuidePanel::WaitTimeNext(float time) {
    co_await eng::WaitSeconds(time);
    NextGuide();
}

// Undoes BuildButton(). switchToggle is true when the step was passed and false when it is merely
// dropped, so closing the overlay does not switch a tab. The references are cleared at the end,
// which makes a repeated call harmless.
void GuidePanel::ReleaseButton(bool switchToggle) {
    if (eng::ui::Toggle* t = saveToggleScript.Get(); t && switchToggle) t->Set(true);
    saveToggleScript = {};
    eng::GameObject* held = saveButton.Get();
    if (eng::GameObject* parent = saveParent.Get(); held && parent) {
        // Without this the control would go on advancing guides whenever it is tapped in its own
        // window.
        if (auto* b = held->GetComponent<eng::ui::Button>()) b->onClick.Remove(eng::ui::Callback(this, &GuidePanel::NextGuide));
        held->SetParent(parent->Self(), true);
        held->SetActive(false);
        held->SetActive(true);
    } else if (held) {
        // No parent was recorded, so this is the copy and has no place to return to.
        eng::Object::DestroyImmediate(held);
    }
    saveParent = {};
    saveButton = {};
}

// The control goes home first, so that the next step's path can find it there. Stopping the
// routines keeps a timer still pending from advancing a second time when the player was quicker
// than the wait.
void GuidePanel::NextGuide() {
    anyKeyNext = false;
    ReleaseButton(true);
    StopAllRoutines();
    ++nowIndex;
    const int32_t guideId = GuideManager::instance() ? GuideManager::instance()->nowGuideID : 0;
    // Reported up to level 10. The index has already moved on, so passing the first step of guide
    // 5 sends "5-1".
    if (NetData::playerData && NetData::playerData->level <= 10)
        eng::Analytics::CustomEvent("Guide", {{"Guide", std::to_string(guideId) + "-" + std::to_string(nowIndex)}});
    if (nowIndex >= static_cast<int32_t>(nowGuideStep.size())) {
        GuideEnd();
        return;
    }
    StartRoutine(ShowGuidePreper(), "ShowGuidePreper");
}

// Leaves a short pause between steps, then waits while the connection panel is shown or a download
// is running, so that the next control is looked up after those are over.
eng::Routine GuidePanel::ShowGuidePreper() {
    showJumpTime = Now() + JumpDelay;
    ShowPart("Mask", true);
    co_await eng::WaitSeconds(0.1f);
    while ((ConnectPanel::instance() && ConnectPanel::instance()->IsShow()) ||
           (DownloadManager::existing() && DownloadManager::existing()->isDownloading()))
        co_await eng::NextFrame();
    ShowPart("Mask", false);
    ShowGuide();
}

// Moves to the last step and passes it: with five steps the index goes to 4, NextGuide() makes it
// 5 and the guide ends. The codes of skipped steps, including a save, are not run.
void GuidePanel::GuideJump() {
    nowIndex = static_cast<int32_t>(nowGuideStep.size()) - 1;
    NextGuide();
}

// isGuide is cleared before the finish event, so listeners already see that no guide is running.
void GuidePanel::GuideEnd() {
    SendLog(1);
    SetHand(true);
    const int32_t guideId = GuideManager::instance() ? GuideManager::instance()->nowGuideID : 0;
    eng::Analytics::CustomEvent("guideEnd", {{"guideEnd", std::to_string(guideId)}});
    GuideManager::isGuide = false;
    if (GuideManager* guides = GuideManager::instance()) guides->DoEvent(GuideManager::EVENT_FINISH);
    ButtonClose();
}

// Sends the guide id, the step counted from 1 and a flag: 0 when a step shows, 1 when the guide
// ends. After five completed steps the end is sent as step 6.
void GuidePanel::SendLog(int32_t flag) const {
    SendPackage p(PlayerDataManager::CM_GUIDE_POINT_LOG);
    p.addInt(GuideManager::instance() ? GuideManager::instance()->nowGuideID : 0);
    p.addInt(nowIndex + 1);
    p.addInt(flag);
    p.Send();
}

// Swaps the playing part for the edit field; AnalysisGuide() swaps them back.
void GuidePanel::OpenEditor(const std::string& temp) {
    ButtonOpen();
    if (show) show->SetActive(false);
    if (edit) edit->SetActive(true);
    if (eng::GameObject* input = inputLabel.Get())
        if (auto* field = input->GetComponent<eng::ui::InputField>()) field->SetValue(temp);
}

void GuidePanel::Update() {
    if (anyKeyNext)
        for (const eng::Touch& t : eng::Touches::All())
            if (t.phase == eng::TouchPhase::Ended) {
                // The break limits this to one step per frame, even when two fingers are lifted
                // together.
                NextGuide();
                break;
            }
    if (eng::GameObject* j = jump.Get()) {
        // ShowGuide() and ShowGuidePreper() push the time forward, so the skip button disappears
        // at each new step and returns if the player lingers.
        const bool due = Now() > showJumpTime;
        if (j->activeSelf() != due) j->SetActive(due);
    }
}

void GuidePanel::ButtonOpen() { RootShow(true); }

// Also stops the timers, so a wait cannot advance a guide that is no longer shown.
void GuidePanel::ButtonClose() {
    // Closed during a button step (a battle's window refresh): the real control goes home.
    ReleaseButton(false);
    StopAllRoutines();
    anyKeyNext = false;
    RootShow(false);
}

void GuidePanel::HideShowChildren() {
    if (eng::GameObject* s = show.Get())
        for (int i = 0; i < s->ChildCount(); ++i) s->GetChild(i)->SetActive(false);
}

void GuidePanel::ShowPart(const char* name, bool on) {
    if (eng::GameObject* part = show ? show->FindChild(name) : nullptr) part->SetActive(on);
}

// The child names set here are the ones that ShowPart(), ShowGuide() and BuildButton() search for,
// so a rename must be made in both places. The root stays inactive until the panel's references
// are filled in.
void GuidePanel::Build(eng::GameObject& root) {
    using eng::ui::Node;
    Node r(&root);
    r.Active(false);
    r.Panel(85).Widget(1280, 720);
    auto* panel = r.Add<GuidePanel>();
    Node play = r.Child("Show");
    panel->show = play.ref();
    // The masks dim what lies under them but take no touches: the guide points the way and the
    // city stays usable around it (a player may ignore a guide, and its skip waits ten seconds).
    play.Child("Black").Sprite("guide_black").Size(1280, 720).Color(eng::Color{0, 0, 0, 0.55f});
    // At alpha 0.01 these two sprites are practically invisible, unlike the dark one above.
    play.Child("Triggle").Sprite("guide_triggle").Size(1280, 720).Alpha(0.01f);
    play.Child("Mask").Sprite("guide_mask").Size(1280, 720).Alpha(0.01f);
    for (const auto& [name, x, speaker] : {std::tuple{"TalkL", -250.0f, -470.0f}, std::tuple{"TalkR", 250.0f, 470.0f}}) {
        Node talk = play.Child(name).Pos(0, -230);
        Node picture = talk.Child("Texture").Pos(speaker, 30).Sprite("guide_speaker").Size(200, 260);
        auto* alpha = picture.Add<eng::ui::TweenAlpha>();
        alpha->from = 0.0f;
        alpha->to = 1.0f;
        alpha->duration = 0.3f;
        auto* slide = picture.Add<eng::ui::TweenPosition>();
        // The picture starts 1.4 times as far out as it ends: the left speaker slides from -658 to
        // -470, the right one from 658 to 470.
        slide->from = {speaker * 1.4f, 30, 0};
        slide->to = {speaker, 30, 0};
        slide->duration = 0.3f;
        // Tapping the bubble reads on: a talk step without a control waits for it.
        Node back = talk.Child("Back").Pos(x, 0).Sprite("guide_talk").Size(620, 150).Button(eng::ui::Callback(panel, &GuidePanel::NextGuide));
        auto* scale = back.Add<eng::ui::TweenScale>();
        scale->from = {0, 0, 1};
        scale->to = eng::Vec3::One();
        scale->duration = 0.2f;
        back.Child("Label").Label("", 24).Outline().Size(580, 120);
    }
    // A control under guidance becomes a sibling of the marker "Back" below this node, so hiding
    // the node hides both.
    Node button = play.Child("Button");
    Node marker = button.Child("Back");
    marker.Child("Rotate").Child("Point").Sprite("guide_point").Size(80, 50);
    marker.Child("Kuan").Sprite("guide_kuan").Size(120, 120);
    marker.Child("Yuan").Sprite("guide_yuan").Size(120, 120);
    Node editor = r.Child("Edit").Active(false);
    panel->edit = editor.ref();
    panel->inputLabel = editor.Child("Input").Pos(0, 300).Sprite("input").Size(800, 50).Input("", 0).ref();
    Node skip = r.Child("Jump").Pos(560, 320).Sprite("btn").Size(120, 56).Button(eng::ui::Callback(panel, &GuidePanel::GuideJump)).Active(false);
    skip.Child("Label").Label("Skip", 20).Outline();
    panel->jump = skip.ref();
    // Wakes to take its instance, then waits hidden for a guide.
    r.Active(true);
    root.SetActive(false);
}

void GuidePanel::RegisterTemplate() {
    if (!eng::Templates::Has(std::string(TemplateName))) eng::Templates::Register(std::string(TemplateName), &GuidePanel::Build);
}

} // namespace Devozaz
