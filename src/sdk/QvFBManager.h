#pragma once
// QvFBManager: the SDK's own panel for the Facebook features, a child of the account screens: a share
// page (picture, share button, a marker while the share reward waits) and an invite page (the
// invitation reward tiers, each with a button that opens the Facebook invite dialog, the invited
// friends' count and a marker while a reward waits). Its data is QvSDKData's Facebook data; the
// panel sends no SDK request itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpPump.h"
#include "engine/time/Routine.h"
#include "src/sdk/QvSDKData.h"

namespace eng {
class Texture2D;
}
namespace eng::ui {
class Button;
class Label;
class Texture;
class Toggle;
class Widget;
} // namespace eng::ui

namespace Devozaz {

class QvFBReguestElem : public eng::Component {
public:
    eng::Ref<eng::ui::Label> titleText, descText, btnText;
    eng::Ref<eng::ui::Button> require;

    void Init(const FBInviteData& inviteData);
    void RequireClick();
    void Wire();

protected:
    void Awake() override;

private:
    bool wired = false;
};

class QvFBManager : public eng::Component {
public:
    static constexpr int RowHeight = 141;
    static constexpr int RowGap = 2;
    static constexpr const char* RowTemplate = "QvFBRequestElem";
    // The toggle group of the two tabs (toggle groups are shared by every screen).
    static constexpr int TabGroup = 9110;

    eng::Ref<eng::ui::Toggle> shareToggle, requestToggle;
    eng::Ref<eng::GameObject> shareObjs, requestObjs, shareTips, requestTips;
    eng::Ref<eng::ui::Texture> shareBackImage;
    eng::Ref<eng::ui::Button> shareBtn;
    eng::Ref<eng::ui::Label> shareBtnText, requestCountText;
    eng::Ref<eng::ui::Widget> scrollViewTrans;
    std::string requestPrefab = RowTemplate;
    eng::Ref<eng::GameObject> requestSlider;
    std::vector<eng::Ref<QvFBReguestElem>> cachedRequestList;

    void Show();
    void Hide();
    void Close();
    void InitShare();
    void InitRequest();
    void Refresh();
    void ShareToggleSelect(bool value);
    void RequestToggleSelect(bool value);
    // The toggles' change callbacks, passing on the toggle's new value.
    void OnShareToggle();
    void OnRequestToggle();
    void OnShareBtnClick();
    void Wire();

    // The picture download in flight (tests).
    bool IsDownloading() const { return picture != nullptr; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The panel's data; an empty record until the first Facebook information reply.
    const QvFBData& Data() const;
    void StopDownload();
    eng::Routine DownloadPicture(std::string url);

    bool wired = false;
    std::unique_ptr<eng::net::HttpSession> http;
    std::shared_ptr<eng::net::HttpRequest> picture;
};

// The share picture from downloaded bytes: a binary PPM (P6) of at most 8192 on each side is decoded;
// anything else leaves a 4 x 4 texture.
std::shared_ptr<eng::Texture2D> DecodeSharePicture(const std::string& bytes, const std::string& name);

} // namespace Devozaz
