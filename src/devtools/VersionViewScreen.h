#pragma once
// VersionViewScreen: the screen of the developer version tool, scene "VersionView". It owns a
// VersionView and binds the widgets to it: a button per platform shows that platform's history,
// "Scan" looks for new and changed files, "Add/Save" (shown only while a scan's findings wait to
// be saved) writes the history and the full list, and "Back" returns to the login scene. The
// scene is registered only in a test build; no window of the game leads to it.
//
// Objects under the root "VersionView": the labels "Info", "nowText" and "newText", the input
// "SearchPath", the buttons "Android", "IOS", "PC", "Scan" and "Back", and "Add" with its button
// "Add/Save".
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/devtools/VersionView.h"

// Host and share path of the development share's platform folders (no leading slashes, ending with
// a separator); a setting of the build, and the text the screen's field starts with.
#ifndef DEVOZAZ_VERSION_SEARCH_PATH
#define DEVOZAZ_VERSION_SEARCH_PATH "devshare\\versions\\"
#endif

namespace Devozaz {

class VersionViewScreen : public eng::Component {
public:
    static constexpr const char* SceneName = "VersionView";

    // What a new screen starts with; the build's settings unless changed before the scene loads.
    static inline std::string defaultSearchPath = DEVOZAZ_VERSION_SEARCH_PATH;
    static inline std::string defaultCRCPath = DEVOZAZ_CRC_PATH;

    VersionViewScreen();

    VersionView view;
    eng::Ref<eng::ui::Label> Info, nowText, newText;
    eng::Ref<eng::ui::InputField> SearchPath;
    eng::Ref<eng::GameObject> Add;

    // The controls' actions.
    void OnAndroid();
    void OnIOS();
    void OnPC();
    void OnScan();
    void OnSave();
    void OnBack();

    // Builds the scene's widgets and the screen under a new root object.
    static void BuildScene();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowPlatform(DownloadData::PlatformType platform);
    void OnSearchPathChanged();
    // Puts the tool's texts and save offer on the widgets.
    void Refresh();

    bool enabled_ = false;
};

// Registers the scene "VersionView" in a test build and returns true; in any other build makes
// sure no such scene exists and returns false.
bool RegisterVersionViewScene();

} // namespace Devozaz
