#pragma once
// LogoPanel: the start screen. A background picture, a progress bar with a marker and three text
// lines that the version check, the resource update and, at login, the table load drive stage by
// stage; it also hosts the application-update box the account SDK asks for. One instance for
// the whole run, made by the start scene.
//
// Template children: "Texture" (background, with a colour tween), "Down" (shown until
// ShowVersion), "Update" (the progress group: "Update/Bar" with the marker "Update/Bar/Effect",
// "Update/Percent"), "About", "Version", and the update box "NeedDown" with "NeedDown/Scroll/Label",
// "NeedDown/Wait", "NeedDown/Go" (GoUpdate) and "NeedDown/Close" (QuitUpdate), and the box
// "ErrorBox" ("ErrorBox/Label", "ErrorBox/Retry") that says why the start cannot go on.
// Until the language table is in, the screen shows only the texts its template ships, never a
// text id; ReadTexts takes the language's texts once it is loaded.
// Declared here for every caller; the bodies are in src/app/top/LogoPanel.cpp, since the screen
// is driven by the resource update and the account SDK.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "src/app/UIBase.h"
#include "src/config/XmlLoadScreen.h"

namespace Devozaz {

class LogoPanel : public UIBase<LogoPanel>, public XmlLoadScreen {
public:
    // Display stages (nowState).
    static constexpr int32_t StateFullList = 1;
    static constexpr int32_t StateFullDownload = 2;
    static constexpr int32_t StatePatchLists = 3;
    static constexpr int32_t StatePatchDownload = 4;
    static constexpr int32_t StateTableDownload = 5;
    static constexpr int32_t StateTableParse = 6;
    static constexpr int32_t StateDone = 100;
    // Seconds between two background pictures while the update view shows.
    static constexpr float BackInterval = 30.0f;

    eng::Ref<eng::ui::Label> about;
    eng::Ref<eng::ui::Label> label;
    eng::Ref<eng::ui::Label> version;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<eng::ui::Texture> bgTex;
    eng::Ref<eng::ui::Sprite> bar;
    int32_t nowState = 0;
    int32_t tIndex = 1;
    float nowf = 0.0f;
    float maxf = 1.0f;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    void ShowVersion(bool b);
    // Kilobytes (or counts while parsing tables); kept in megabytes. A total of 0 keeps 1.
    void SetPrograss(float now, float max) override;
    void SetProcessOk();
    void OpenUpdateLog(const std::string& tUpdateUrl, const std::string& tUpdateDesc, bool tIsForceUpdate,
                       const std::string& tUpdateTitle);
    void GoUpdate();
    void QuitUpdate();
    void DownBack();
    void ChangeBack(const std::any& obj);
    void ClearBack();

    // The screen's own texts from the language table (at creation when the table is already in,
    // else once the start-up has loaded it).
    void ReadTexts();
    static bool LanguageLoaded();
    // Shown in place of the status line when the package's own language table cannot be read.
    static constexpr std::string_view DamagedPackageText = "The game files are damaged. Please reinstall the game.";
    static constexpr int32_t RetryText = -40874;

    // The table load's failure box: the progress stops, the box says why and its button loads
    // the tables again.
    void ShowLoadFailure(const std::string& text) override;
    void RetryLoad();
    // The same box without a way on: something only a new package mends. The text is a language
    // id: when the table is not in yet, the box waits for it (ReadTexts) instead of showing the id.
    void ShowStop(int32_t textId);
    static constexpr int32_t SdkOfflineText = -40879;

    // Line writers for the parts that drive the screen.
    void SetAbout(const std::string& text) override;
    void SetLabel(const std::string& text) override;
    void SetVersion(const std::string& text);
    // The version line, -40763 with the installed and the newest version.
    void SetVersionLine(const std::string& installed, const std::string& newest);

    // The table load's view of the screen.
    void SetState(int32_t state) override { nowState = state; }
    void SetBar(float fill) override;
    void HideVersion() override;

    float BarFill() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine DownBackRoutine();
    void SetMarker(float fill);
    void ShowErrorBox(const std::string& text, bool retry);
    int32_t stopText = 0;
    eng::GameObject* Child(std::string_view path) const;
};

} // namespace Devozaz
