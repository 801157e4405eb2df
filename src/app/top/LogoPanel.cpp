/*
 * Drives the start screen: a progress bar with percent and status text, a changing background
 * picture, an error box and an update notice. Awake looks up the child widgets and registers the
 * panel with XmlManager as its load screen. Progress comes in through SetPrograss as nowf and
 * maxf, and Update turns them into bar, texts and light marker in the way nowState selects. The
 * background has its own cycle: DownBack fades the picture to black and asks DownloadManager for
 * the next one, then ChangeBack swaps it and fades back. Widgets that were not found stay empty,
 * and the setters skip them.
 */
#include "src/app/LogoPanel.h"

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/ui/Tweener.h"
#include "engine/util/Text.h"
#include "src/app/GameData.h"
#include "src/app/Logo.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/sdk/SDKManager.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"

namespace Devozaz {

// Gives null both for a panel without an object and for a path that leads nowhere, so callers test
// the result before they use it.
eng::GameObject* LogoPanel::Child(std::string_view path) const {
    return gameObject() ? gameObject()->FindChild(path) : nullptr;
}

void LogoPanel::Awake() {
    if (eng::GameObject* t = Child("Texture")) bgTex = t->GetComponent<eng::ui::Texture>();
    if (eng::GameObject* o = Child("About")) about = o->GetComponent<eng::ui::Label>();
    if (eng::GameObject* o = Child("Update/Percent")) label = o->GetComponent<eng::ui::Label>();
    if (eng::GameObject* o = Child("Version")) version = o->GetComponent<eng::ui::Label>();
    if (eng::GameObject* o = Child("Update/Bar")) bar = o->GetComponent<eng::ui::Sprite>();
    if (eng::GameObject* o = Child("Update/Bar/Effect")) effect = o->Self();
    UIBase::Awake();
    XmlManager::SetLoadScreen(this);
    SetLabel("?");
    SetBar(0.0f);
    // The texts need the language table, which may not be loaded yet when the panel awakes;
    // ReadTexts then has to be called once it is.
    if (LanguageLoaded()) ReadTexts();
}

bool LogoPanel::LanguageLoaded() { return XmlManager::GetTable(XmlType::language) != nullptr; }

void LogoPanel::ReadTexts() {
    SetAbout(DevozazTools::GetLanguage(-40762));
    SetVersionLine(GameData::version, "???");
    if (eng::GameObject* o = Child("ErrorBox/Retry/Label"))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(DevozazTools::GetLanguage(RetryText));
    // A stop shown before the language table was loaded has an empty box. stopText kept its id (0
    // means no stop), so the box is filled in here.
    if (stopText != 0) ShowStop(stopText);
}

void LogoPanel::ShowLoadFailure(const std::string& text) {
    // The progress stops where it failed: no stage display stays behind the box.
    nowState = 0;
    SetAbout("");
    SetLabel("");
    ShowErrorBox(text, true);
}

// The id is stored even when the text can already be shown, because ReadTexts repeats the stop
// from it. There is no retry button on a stop.
void LogoPanel::ShowStop(int32_t textId) {
    stopText = textId;
    ShowErrorBox(LanguageLoaded() ? DevozazTools::GetLanguage(textId) : std::string(), false);
}

void LogoPanel::ShowErrorBox(const std::string& text, bool retry) {
    eng::GameObject* box = Child("ErrorBox");
    if (!box) return;
    box->SetActive(true);
    if (eng::GameObject* o = box->FindChild("Label"))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
    if (eng::GameObject* o = box->FindChild("Retry")) o->SetActive(retry);
}

// Hides the box and empties the bar before XmlManager starts over, so that the new attempt does
// not begin with the old failure on screen.
void LogoPanel::RetryLoad() {
    if (eng::GameObject* box = Child("ErrorBox")) box->SetActive(false);
    SetBar(0.0f);
    if (XmlManager* xml = XmlManager::instance()) xml->Init();
}

// Takes back the pointer handed over in Awake; otherwise XmlManager would be left with a destroyed
// panel.
void LogoPanel::OnDestroy() { XmlManager::SetLoadScreen(nullptr); }

void LogoPanel::SetAbout(const std::string& text) {
    if (about) about->SetText(text);
}

void LogoPanel::SetLabel(const std::string& text) {
    if (label) label->SetText(text);
}

void LogoPanel::SetVersion(const std::string& text) {
    if (version) version->SetText(text);
}

void LogoPanel::SetVersionLine(const std::string& installed, const std::string& newest) {
    SetVersion(DevozazTools::GetLanguage(-40763, {installed, newest}));
}

void LogoPanel::SetBar(float fill) {
    if (bar) bar->SetFillAmount(fill);
}

float LogoPanel::BarFill() const { return bar ? bar->fillAmount() : 0.0f; }

void LogoPanel::HideVersion() {
    if (version && version->gameObject()) version->gameObject()->SetActive(false);
}

void LogoPanel::ButtonOpen() {
    // The download can finish after the panel is gone, so the callback holds a Ref and does
    // nothing when it reads null.
    eng::Ref<LogoPanel> self(this);
    if (DownloadManager* loader = DownloadManager::instance())
        loader->AddDown("Icon_l" + std::to_string(tIndex), [self](const std::any& obj) {
            if (LogoPanel* p = self.Get()) p->ChangeBack(obj);
        });
    RootShow(true);
}

// The picture is released and the repeating call cancelled; without the cancel, a closed panel
// would go on asking for backgrounds.
void LogoPanel::ButtonClose() {
    ClearBack();
    CancelInvoke("DownBack");
    RootShow(false);
}

// Swaps the waiting mark for the progress widgets. With b set, the background cycle starts at once
// (delay 0) and repeats every BackInterval seconds.
void LogoPanel::ShowVersion(bool b) {
    if (eng::GameObject* down = Child("Down")) down->SetActive(false);
    if (eng::GameObject* update = Child("Update")) update->SetActive(true);
    if (b) InvokeRepeating("DownBack", [this] { DownBack(); }, 0.0f, BackInterval);
}

// Divides by 1024 to get the megabytes that the texts print: 512 of 2048 becomes 0.5 of 2.0, a
// quarter of the bar. A max of 0 is stored as 1, so that Update never divides by zero.
void LogoPanel::SetPrograss(float now, float max) {
    nowf = now / 1024.0f;
    maxf = max == 0.0f ? 1.0f : max / 1024.0f;
}

void LogoPanel::SetProcessOk() {
    SetAbout("");
    SetBar(1.0f);
    SetLabel(eng::FormatFloat(BarFill() * 100.0f, eng::FloatStyle::Fixed, 2) + "%");
    SetMarker(BarFill());
}

void LogoPanel::OpenUpdateLog(const std::string&, const std::string& tUpdateDesc, bool tIsForceUpdate,
                              const std::string&) {
    eng::GameObject* box = Child("NeedDown");
    if (!box) return;
    box->SetActive(true);
    if (eng::GameObject* text = box->FindChild("Scroll/Label"))
        if (auto* l = text->GetComponent<eng::ui::Label>()) l->SetText(tUpdateDesc);
    if (eng::GameObject* wait = box->FindChild("Wait")) wait->SetActive(false);
    if (eng::GameObject* close = box->FindChild("Close")) close->SetActive(!tIsForceUpdate);
}

void LogoPanel::GoUpdate() {
    if (SDKManager* sdk = SDKManager::instance()) sdk->OpenUpdateUrl();
}

void LogoPanel::QuitUpdate() {
    if (eng::GameObject* box = Child("NeedDown")) box->SetActive(false);
    Logo::isCheckUpdate = true;
}

void LogoPanel::DownBack() { StartRoutine(DownBackRoutine(), "DownBack"); }

eng::Routine LogoPanel::DownBackRoutine() {
    if (bgTex && bgTex->gameObject())
        if (auto* tween = bgTex->gameObject()->GetComponent<eng::ui::TweenColor>()) tween->PlayForward();
    // Waits as long as the fade set up in BuildLogoPanel lasts, so that the next picture is asked
    // for when the old one is black. Change both durations together.
    co_await eng::WaitSeconds(0.8f);
    // Runs through 1, 2, 3 and back to 1: from 3, the sum 4 is above 3 and gives 1.
    tIndex = tIndex + 1 > 3 ? 1 : tIndex + 1;
    eng::Ref<LogoPanel> self(this);
    if (DownloadManager* loader = DownloadManager::instance())
        loader->AddDown("Icon_l" + std::to_string(tIndex), [self](const std::any& obj) {
            if (LogoPanel* p = self.Get()) p->ChangeBack(obj);
        });
}

void LogoPanel::ChangeBack(const std::any& obj) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing. Such a result,
    // or a null texture, leaves the present picture in place.
    const auto* texture = std::any_cast<std::shared_ptr<eng::Texture2D>>(&obj);
    if (!texture || !*texture) return;
    // The old picture must go before the new one is set: ClearBack takes the name from the texture
    // on display, and after the swap it would release the new one.
    ClearBack();
    if (!bgTex) return;
    bgTex->SetMainTexture(*texture);
    if (auto* tween = bgTex->gameObject()->GetComponent<eng::ui::TweenColor>()) tween->PlayReverse();
}

void LogoPanel::ClearBack() {
    if (!bgTex || !bgTex->mainTexture()) return;
    std::string name = bgTex->mainTexture()->name();
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(name, true);
}

// The bar is 1024 wide and centred on 0, so a fill of 0 puts the light at -512, 0.5 at 0 and 1 at
// 512.
void LogoPanel::SetMarker(float fill) {
    if (effect) effect->transform().SetLocalPosition(eng::Vec3{fill * 1024.0f - 512.0f, 0.0f, -500.0f});
}

void LogoPanel::Update() {
    // Works back from the fill to an amount: with maxf 40 and fill 0.25 it gives
    // "10.00MB/40.00MB", or "10.00MB/40.00" without unit.
    auto megabytes = [this](float fill, bool unit) {
        return eng::FormatFloat(maxf * fill, eng::FloatStyle::Fixed, 2) + "MB/" +
               eng::FormatFloat(maxf, eng::FloatStyle::Fixed, 2) + (unit ? "MB" : "");
    };
    switch (nowState) {
    case StateFullDownload: {
        // The bar is set before it is read here, so the texts show this frame's fill. The cases
        // below read the fill first, and their texts show the value from before this frame's step.
        SetBar((nowf + VersionManager::GetSize()) / maxf);
        float fill = BarFill();
        SetLabel(eng::FormatFloat(fill * 100.0f, eng::FloatStyle::Fixed, 2) + "%");
        SetAbout(DevozazTools::GetLanguage(-41106, {megabytes(fill, false)}));
        break;
    }
    case StatePatchDownload: {
        float fill = BarFill();
        SetAbout(DevozazTools::GetLanguage(-41106, {megabytes(fill, false)}));
        SetLabel(eng::FormatFloat(fill * 100.0f, eng::FloatStyle::Fixed, 2) + "%");
        SetBar(nowf / maxf);
        break;
    }
    case StateTableDownload: {
        float fill = BarFill();
        SetAbout(DevozazTools::GetLanguage(-41283, {megabytes(fill, true)}));
        SetLabel(eng::FormatFloat(fill * 100.0f, eng::FloatStyle::Fixed, 2) + "%");
        SetBar(nowf / maxf);
        break;
    }
    case StateTableParse: {
        float fill = BarFill();
        // Parsing has no megabytes to report, so the text gets an empty argument; the percent
        // still follows nowf and maxf.
        SetAbout(DevozazTools::GetLanguage(-41284, {std::string()}));
        SetLabel(eng::FormatFloat(fill * 100.0f, eng::FloatStyle::Fixed, 2) + "%");
        SetBar(nowf / maxf);
        break;
    }
    // In other states, such as the 0 set by ShowLoadFailure, bar, texts and marker keep what was
    // last written to them.
    default: return;
    }
    SetMarker(BarFill());
}

} // namespace Devozaz
