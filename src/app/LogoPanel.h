#pragma once
// LogoPanel: the start screen. A background picture, a progress bar with a marker and three text
// lines that the version check, the resource update and, at login, the table load drive stage by
// stage; it also hosts the application-update box the account SDK asks for. One instance for
// the whole run, made by the start scene.
//
// Template children: "Texture" (background, with a colour tween), "Down" (shown until
// ShowVersion), "Update" (the progress group: "Update/Bar" with the marker "Update/Bar/Effect",
// "Update/Percent"), "About", "Version", and the update box "NeedDown" with "NeedDown/Scroll/Label",
// "NeedDown/Wait", "NeedDown/Go" (GoUpdate) and "NeedDown/Close" (QuitUpdate).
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
    // "12.34": two decimals, as the screen shows numbers.
    static std::string Fixed2(float value);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine DownBackRoutine();
    void SetMarker(float fill);
    eng::GameObject* Child(std::string_view path) const;
};

} // namespace Devozaz
