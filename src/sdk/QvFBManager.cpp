#include "src/sdk/QvFBManager.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "engine/util/Text.h"
#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {

// ---- one invite row -----------------------------------------------------------------------------

void QvFBReguestElem::Wire() {
    if (wired) return;
    wired = true;
    titleText = eng::ComponentAt<eng::ui::Label>(gameObject(), "TitleText");
    descText = eng::ComponentAt<eng::ui::Label>(gameObject(), "DescText");
    btnText = eng::ComponentAt<eng::ui::Label>(gameObject(), "Require/BtnText");
    require = eng::ComponentAt<eng::ui::Button>(gameObject(), "Require");
}

void QvFBReguestElem::Awake() {
    Wire();
    if (require) require->onClick.Add(eng::ui::Callback(this, &QvFBReguestElem::RequireClick));
}

void QvFBReguestElem::Init(const FBInviteData& inviteData) {
    Wire();
    if (titleText) titleText->SetText(inviteData.tTitle);
    if (descText) descText->SetText(inviteData.tDesc);
    const bool collected = inviteData.isGetReward == 1;
    if (btnText) btnText->SetText(QvMutiLanguage::GetLang(collected ? "Qv_FBRequestBtnGeted" : "Qv_FBRequestBtnRequest"));
    if (require) require->SetIsEnabled(!collected);
}

void QvFBReguestElem::RequireClick() {
    const std::shared_ptr<QvFBData>& data = QvSDKData::Instance().mQvFBData;
    FBSdkBridge::Instance()->FBGameRequest(data ? data->tInviteMsg : std::string());
}

// ---- the panel ----------------------------------------------------------------------------------

void QvFBManager::Wire() {
    if (wired) return;
    wired = true;
    const eng::GameObject* g = gameObject();
    shareToggle = eng::ComponentAt<eng::ui::Toggle>(g, "ShareToggle");
    requestToggle = eng::ComponentAt<eng::ui::Toggle>(g, "RequestToggle");
    shareObjs = eng::ChildAt(g, "ShareObjs");
    requestObjs = eng::ChildAt(g, "RequestObjs");
    shareTips = eng::ChildAt(g, "ShareTips");
    requestTips = eng::ChildAt(g, "RequestTips");
    shareBackImage = eng::ComponentAt<eng::ui::Texture>(g, "ShareObjs/ShareBackImage");
    shareBtn = eng::ComponentAt<eng::ui::Button>(g, "ShareObjs/ShareBtn");
    shareBtnText = eng::ComponentAt<eng::ui::Label>(g, "ShareObjs/ShareBtn/Label");
    scrollViewTrans = eng::ComponentAt<eng::ui::Widget>(g, "RequestObjs/ScrollView/Content");
    requestCountText = eng::ComponentAt<eng::ui::Label>(g, "RequestObjs/RequestCountText");
    requestSlider = eng::ChildAt(g, "RequestObjs/RequestSlider");
}

void QvFBManager::OnShareToggle() { ShareToggleSelect(shareToggle->value()); }

void QvFBManager::OnRequestToggle() { RequestToggleSelect(requestToggle->value()); }

void QvFBManager::Awake() {
    Wire();
    if (shareToggle)
        shareToggle->onChange.Add(eng::ui::Callback(this, &QvFBManager::OnShareToggle));
    if (requestToggle)
        requestToggle->onChange.Add(eng::ui::Callback(this, &QvFBManager::OnRequestToggle));
    if (shareBtn) shareBtn->onClick.Add(eng::ui::Callback(this, &QvFBManager::OnShareBtnClick));
    if (eng::GameObject* close = gameObject()->FindChild("CloseBtn"))
        if (auto* b = close->GetComponent<eng::ui::Button>()) b->onClick.Add(eng::ui::Callback(this, &QvFBManager::Hide));
}

const QvFBData& QvFBManager::Data() const {
    static const QvFBData none;
    const std::shared_ptr<QvFBData>& data = QvSDKData::Instance().mQvFBData;
    return data ? *data : none;
}

void QvFBManager::Show() {
    Wire();
    QvAccountManager::Instance()->ShowMask();
    StopDownload();
    gameObject()->SetActive(true);
    InitShare();
    InitRequest();
    if (shareToggle) shareToggle->Set(true, false);
    if (shareObjs) shareObjs->SetActive(true);
    if (requestObjs) requestObjs->SetActive(false);
}

void QvFBManager::Hide() {
    gameObject()->SetActive(false);
    StopDownload();
    QvAccountManager::Instance()->HideMask();
}

void QvFBManager::Close() {
    gameObject()->SetActive(false);
    StopDownload();
    if (shareBackImage) shareBackImage->SetMainTexture(nullptr);
}

void QvFBManager::Refresh() {
    InitRequest();
    InitShare();
}

void QvFBManager::InitShare() {
    Wire();
    const QvFBData& data = Data();
    if (shareTips) shareTips->SetActive(data.CanShareRewardNum() > 0);
    StopDownload();
    if (!data.fbShowData.tPictureUrl.empty() && gameObject()->activeInHierarchy())
        StartRoutine(DownloadPicture(data.fbShowData.tPictureUrl), "DownloadPicture");
    if (shareBtnText)
        shareBtnText->SetText(QvMutiLanguage::GetLang(data.fbShowData.tIsGetReward != 0 ? "Qv_FBGetedRewardBtn" : "Qv_FBShareBtn"));
}

void QvFBManager::InitRequest() {
    Wire();
    const QvFBData& data = Data();
    const size_t n = data.fbInviteDataList.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= cachedRequestList.size()) {
            eng::Ref<eng::GameObject> row =
                eng::Templates::Instantiate(requestPrefab, scrollViewTrans ? scrollViewTrans->gameObject()->Self()
                                                                           : gameObject()->Self());
            QvFBReguestElem* elem = row ? row->GetComponent<QvFBReguestElem>() : nullptr;
            if (!elem) {
                eng::Log::Error("QvFBManager: the invite row template is missing");
                break;
            }
            row->transform().SetLocalScale({1, 1, 1});
            row->transform().SetLocalPosition({0, -static_cast<float>(i * (RowHeight + RowGap)), 0});
            cachedRequestList.emplace_back(elem);
        }
        if (QvFBReguestElem* elem = cachedRequestList[i].Get()) {
            elem->gameObject()->SetActive(true);
            elem->Init(data.fbInviteDataList[i]);
        }
    }
    for (size_t i = n; i < cachedRequestList.size(); ++i)
        if (QvFBReguestElem* elem = cachedRequestList[i].Get()) elem->gameObject()->SetActive(false);
    if (requestTips) requestTips->SetActive(data.RequestCanGetRewardNum() > 0);
    if (scrollViewTrans) {
        const int rows = static_cast<int>(n);
        scrollViewTrans->SetHeight(RowHeight * rows + RowGap * rows - RowGap);
    }
    if (requestCountText)
        requestCountText->SetText(
            eng::Format(QvMutiLanguage::GetLang("Qv_FBRequestFriendCountTips"),
                        std::vector<eng::FormatArg>{std::to_string(data.inviteNum), std::to_string(data.tMaxInvateNum)}));
}

void QvFBManager::OnShareBtnClick() {
    FBSdkBridge::Instance()->FBShare(Data().fbShowData.tShareUrl + "?lang=" + std::to_string(SdkBridge::GetLanguage()), "");
}

namespace {
void Tint(eng::ui::Toggle* toggle, bool on) {
    if (!toggle) return;
    auto* w = toggle->GetComponent<eng::ui::Widget>();
    if (!w) return;
    // Highlighted when on, normal when off.
    w->SetColor(on ? eng::Color{1.0f, 0.85f, 0.4f, 1.0f} : eng::Color::White());
}
} // namespace

void QvFBManager::ShareToggleSelect(bool value) {
    if (shareObjs) shareObjs->SetActive(value);
    Tint(shareToggle.Get(), value);
}

void QvFBManager::RequestToggleSelect(bool value) {
    if (requestObjs) requestObjs->SetActive(value);
    Tint(requestToggle.Get(), value);
}

void QvFBManager::OnDisable() { StopDownload(); }

void QvFBManager::StopDownload() {
    StopRoutine("DownloadPicture");
    if (picture && http) http->Cancel(picture);
    picture.reset();
}

eng::Routine QvFBManager::DownloadPicture(std::string url) {
    if (!http) http = std::make_unique<eng::net::HttpSession>();
    eng::net::HttpOptions options;
    options.maxBodyBytes = size_t{16} << 20; // a share picture, not a download
    picture = http->Get(url, options);
    eng::net::HttpRequest* r = picture.get();
    co_await eng::WaitUntil([r] { return r->IsDone(); });
    if (shareBackImage) {
        std::shared_ptr<eng::Texture2D> texture = DecodeSharePicture(picture->Text(), url);
        shareBackImage->SetMainTexture(texture);
        shareBackImage->SetPivot(eng::ui::Pivot::BottomLeft);
        shareBackImage->SetSize(texture->width(), texture->height());
    }
    picture.reset();
}

std::shared_ptr<eng::Texture2D> DecodeSharePicture(const std::string& bytes, const std::string& name) {
    // "P6 <w> <h> <max>\n" then w*h*3 bytes.
    if (bytes.size() > 2 && bytes[0] == 'P' && bytes[1] == '6') {
        size_t pos = 2;
        int values[3] = {0, 0, 0};
        bool ok = true;
        for (int& v : values) {
            while (pos < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
            size_t start = pos;
            while (pos < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[pos])) && pos - start < 6) ++pos;
            std::optional<int32_t> n = eng::ParseInt(std::string_view(bytes).substr(start, pos - start));
            if (!n) ok = false;
            v = n.value_or(0);
        }
        ++pos; // the single white space after the header
        const int w = values[0], h = values[1];
        if (ok && w > 0 && h > 0 && w <= 8192 && h <= 8192 && values[2] == 255 && pos <= bytes.size() &&
            bytes.size() - pos >= static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {
            auto t = std::make_shared<eng::Texture2D>(w, h, name);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    size_t at = pos + (static_cast<size_t>(y) * w + x) * 3;
                    t->SetPixel(x, h - 1 - y,
                                {static_cast<unsigned char>(bytes[at]) / 255.0f,
                                 static_cast<unsigned char>(bytes[at + 1]) / 255.0f,
                                 static_cast<unsigned char>(bytes[at + 2]) / 255.0f, 1.0f});
                }
            t->Apply();
            return t;
        }
    }
    auto t = std::make_shared<eng::Texture2D>(4, 4, name);
    t->Apply();
    return t;
}

} // namespace Devozaz
