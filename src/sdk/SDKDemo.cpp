/*
 * Builds and runs a test screen for the SDK, with a button for each action, input fields for the
 * arguments and a text area that logs the results. BuildScene creates objects under fixed names,
 * and Start finds them by those names and connects each button to its method. The button methods
 * pass the field contents to SdkBridge, QvHttpRequest or QvNotification. Outcomes return through
 * the callback methods, which append to the log or show and hide the Facebook and five-star
 * buttons. OnInit hands this component to the bridge as its callback, and OnDestroy withdraws it.
 */
#include "src/sdk/SDKDemo.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvNotification.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkPlatform.h"

namespace Devozaz {

void DemoDropdown::Select(int index) {
    if (options.empty()) return;
    // Wraps the index at both ends; the size is added because % keeps the sign in C++. With 5
    // options, 5 selects 0 and -1 selects 4.
    value = ((index % static_cast<int>(options.size())) + static_cast<int>(options.size())) % static_cast<int>(options.size());
    if (auto* l = GetComponentInChildren<eng::ui::Label>(true)) l->SetText(options[static_cast<size_t>(value)]);
}

void DemoDropdown::OnMessage(std::string_view name, const std::any&) {
    // Each click moves to the next option, and the last one goes on to the first, through the wrap
    // in Select.
    if (name == "OnClick") Select(value + 1);
}

namespace {

// Used twice: as object names in BuildScene and by position in Start. The order has to match the
// buttons and actions arrays there, or a button would run another one's method.
const char* const kButtons[] = {"LoginBtn",     "LogoutBtn",         "QuitBtn",         "ClearBtn",
                                "InitBtn",      "SetRoleBtn",        "OpenFbBtn",       "ResetUserTimestap",
                                "RechargeBtn",  "TestRequestButton", "BugReportBtn",    "AddNotification",
                                "RemoveAllNotification", "FiveStarBtn"};
// The order has to match the inputs array in Start, which pairs names and fields by index.
const char* const kInputs[] = {"RequestInput",        "ServerIdInput",    "UserIdInput",     "RechargeId",
                               "NotificationTitle",   "NotificationContent", "NotificationTime", "NotificationDay",
                               "NotificationType",    "NotificationId"};

} // namespace

void SDKDemo::BuildScene() {
    eng::Ref<eng::GameObject> rootObject = eng::GameObject::Create("SDKDemo");
    eng::ui::Node root(rootObject.Get());
    root.Panel(10).Widget(1280, 720);
    float y = 320;
    // Stacks the buttons 45 units apart from y = 320 downwards; the fourteenth ends at 320 - 13 *
    // 45 = -265.
    for (const char* b : kButtons) {
        root.Child(b).Pos(-500, y).Sprite("demo_btn").Size(200, 40).Button().Child("Label").Label(b, 18);
        y -= 45;
    }
    y = 320;
    for (const char* i : kInputs) {
        eng::ui::Node n = root.Child(i);
        n.Pos(-200, y).Size(300, 40);
        n.Child("Label").Label("", 18);
        n.Input(i);
        y -= 45;
    }
    root.Child("LanguageDrop").Pos(200, 320).Widget(200, 40).Touchable().Child("Label").Label("", 18);
    root.Get<eng::ui::Widget>();
    rootObject->FindChild("LanguageDrop")->AddComponent<DemoDropdown>();
    root.Child("FbTips").Pos(-400, 60).Sprite("demo_red");
    root.Child("Text").Pos(300, 0).Label("", 16).Size(600, 600);
    // Added last, when the children that Start looks up by name are in place.
    root.Add<SDKDemo>();
}

void RegisterSdkDemoScene() {
    eng::Scenes::Register(SDKDemo::SceneName, [](eng::Scene&) { SDKDemo::BuildScene(); });
}

// Connects the component to the scene. References that are already set are kept, and an object
// that cannot be found leaves its reference empty, which is why the other methods test references
// before using them.
void SDKDemo::Start() {
    eng::GameObject* g = gameObject();
    eng::Ref<eng::ui::Button>* buttons[] = {&loginBtn, &logoutBtn, &quitBtn, &clearBtn, &initBtn, &setRoleBtn,
                                            &openFbBtn, &resetUserTimestap, &rechargeBtn, &testRequestButton,
                                            &bugReportBtn, &addNotification, &removeAllNotification, &fiveStarBtn};
    void (SDKDemo::*actions[])() = {&SDKDemo::OnLogin, &SDKDemo::OnLogout, &SDKDemo::OnQuit, &SDKDemo::OnClear,
                                    &SDKDemo::OnInit, &SDKDemo::OnSetRole, &SDKDemo::OnOpenFb,
                                    &SDKDemo::OnResetUserTimestap, &SDKDemo::OnRecharge, &SDKDemo::OnTestRequest,
                                    &SDKDemo::OnBugReport, &SDKDemo::OnAddNotification,
                                    &SDKDemo::OnRemoveAllNotification, &SDKDemo::OnFiveStar};
    // The loop length comes from kButtons, so both arrays above need an element for each of its
    // names.
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (!*buttons[i]) *buttons[i] = eng::ComponentAt<eng::ui::Button>(g, kButtons[i]);
        if (*buttons[i]) (*buttons[i])->onClick.Add(eng::ui::Callback(this, actions[i]));
    }
    eng::Ref<eng::ui::InputField>* inputs[] = {&requestInput,       &serverIdInput,       &userIdInput,
                                               &rechargeId,         &notificationTitle,   &notificationContent,
                                               &notificationTime,   &notificationDay,     &notificationType,
                                               &notificationId};
    for (size_t i = 0; i < std::size(kInputs); ++i)
        if (!*inputs[i]) *inputs[i] = eng::ComponentAt<eng::ui::InputField>(g, kInputs[i]);
    if (!languageDrop) languageDrop = eng::ComponentAt<DemoDropdown>(g, "LanguageDrop");
    if (eng::GameObject* tips = g->FindChild("FbTips"); tips && !fbTips) fbTips = tips->Self();
    if (!text) text = eng::ComponentAt<eng::ui::Label>(g, "Text");
    if (languageDrop) {
        languageDrop->options.clear();
        // Filled in numeric order from 0 up to and including Max, so an option's index equals its
        // language number. OnInit relies on this when it passes the selected index as the
        // language.
        for (int32_t l = 0; l <= static_cast<int32_t>(SDKLanguageEnum::Max); ++l) languageDrop->options.push_back(SDKLanguageName(l));
        languageDrop->Select(1);
    }
    const eng::Resolution r = eng::Device::CurrentResolution();
    // The shorter side counts as the height whichever way the device is held. The width then
    // follows from a height of 720: a 2400 x 1080 screen gives 2400 * 720 / 1080 = 1600. A height
    // of 0 gives 0 instead of a division by zero.
    screenHeight = std::min(r.width, r.height);
    screenWidth = std::max(r.width, r.height);
    resolutionWidth = screenHeight > 0 ? screenWidth * 720 / screenHeight : 0;
    // Hidden until OnFBShareInfoChangedCallBack receives a reply that asks for it to be shown.
    if (openFbBtn) openFbBtn->gameObject()->SetActive(false);
}

void SDKDemo::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) SdkBridge::Exit();
}

// The bridge was given a pointer to this component in Init, so it has to drop it before the
// component is gone.
void SDKDemo::OnDestroy() { SdkBridge::Forget(static_cast<IQvSDKCallBack*>(this)); }

void SDKDemo::SetResolution() {
    const eng::Resolution r = eng::Device::CurrentResolution();
    // Only lowers the resolution: a screen whose shorter side is 720 or less keeps its own.
    if (std::min(r.width, r.height) <= 720) return;
    eng::Device::SetResolution(resolutionWidth, resolutionHeight, true);
    eng::Log::Info("resolution " + std::to_string(resolutionWidth) + " x " + std::to_string(resolutionHeight));
}

void SDKDemo::Append(const std::string& line) {
    if (text) text->SetText(text->text() + line);
}

std::string SDKDemo::Field(const eng::Ref<eng::ui::InputField>& f) const { return f ? f->value() : std::string(); }

// Without a dropdown, language 1 is used, the same one that Start preselects.
void SDKDemo::OnInit() { SdkBridge::Init(this, true, languageDrop ? languageDrop->value : 1, nullptr); }
void SDKDemo::OnLogin() {
    Append("\n点击登录按钮");
    SdkBridge::Login();
}
void SDKDemo::OnLogout() {
    Append("\n点击登出按钮");
    SdkBridge::Logout();
}
void SDKDemo::OnQuit() {
    Append("\n点击退出按钮");
    SdkBridge::Exit();
}
void SDKDemo::OnFiveStar() {
    Append("\n点击五星评价！");
    SdkBridge::OpenFiveStar();
}
void SDKDemo::OnClear() {
    if (text) text->SetText("");
}
void SDKDemo::OnSetRole() {
    SdkBridge::SetRoleData(Field(userIdInput), "QvSDKTest", "1", "1", Field(serverIdInput), "QvSDK1", "");
}
void SDKDemo::OnRecharge() {
    // The id is converted to a number for the first argument, while the joined text below uses the
    // field as typed. Server 1, user 42 and recharge id 3 give "1t42t3", so the same three fields
    // always give the same text.
    const int32_t item = SdkJson::ParseDecimal(Field(rechargeId), "recharge id");
    SdkBridge::Pay(item, 6, Field(userIdInput), "QvSDKDemo", Field(serverIdInput), "10",
                   Field(serverIdInput) + "t" + Field(userIdInput) + "t" + Field(rechargeId), "");
}
void SDKDemo::OnBugReport() { SdkBridge::QvSDKBugReport(Field(userIdInput), Field(serverIdInput), "QvSDKDemo"); }
void SDKDemo::OnOpenFb() { SdkBridge::ShowFB(); }

void SDKDemo::OnTestRequest() {
    SdkJson::Value list = SdkJson::Value::array();
    // The parts stay strings even when they look like numbers: 12,34 is sent as ["12","34"].
    for (const std::string& part : eng::Split(Field(requestInput), ',')) list.push_back(part);
    const std::string json = SdkJson::Dump(list);
    eng::Log::Info(json);
    QvHttpRequest::Instance()->QvFBInvite(json, [](const std::string& reply) { eng::Log::Info(reply); });
}

void SDKDemo::OnResetUserTimestap() {
    QvSDKData& d = QvSDKData::Instance();
    if (d.mRecentAccountInfoList.empty()) return;
    std::shared_ptr<AccountInfo> newest = d.mRecentAccountInfoList.front();
    // Sets the newest entry's date to yesterday, counted from the current time in seconds, so
    // pressing the button again does not move it back further.
    newest->time = SdkPlatform::ShortDate(SdkPlatform::ToLocal(eng::WallClock::NowMs() / 1000 - 86400));
    // The entry is already in the list; WriteHistory replaces it under the same account id and
    // saves the new date.
    d.WriteHistory(newest);
}

void SDKDemo::OnAddNotification() {
    auto number = [this](const eng::Ref<eng::ui::InputField>& f, const char* what) {
        return SdkJson::ParseDecimal(Field(f), what);
    };
    QvNotification::Instance()->AddLocalNotification(
        number(notificationId, "id"), Field(notificationTitle), Field(notificationContent), Field(notificationTime),
        static_cast<NotificationRepeatType>(number(notificationType, "type")), number(notificationDay, "day"));
}

void SDKDemo::OnRemoveAllNotification() { QvNotification::Instance()->RemoveLocalNotifications(); }

void SDKDemo::OnInitCallBack(const std::string& info) { Append("\n 初始化成功" + info); }
void SDKDemo::OnLoginCallBack(const std::string& info) { Append("\n 登录成功" + info); }
void SDKDemo::OnLogoutCallBack(const std::string& info) { Append("\n 登出" + info); }
// The application closes here and not in OnQuit or Update, which only ask the bridge to exit.
void SDKDemo::OnExitCallBack(const std::string&) {
    Append("\n退出回调");
    SdkPlatform::Quit();
}
void SDKDemo::OnInitErrorCallBack(const std::string& info) {
    Append("\n初始化失败 ：" + info);
    // Tries again with the system's default language in place of the one chosen in the dropdown.
    SdkBridge::Init(this, true, static_cast<int32_t>(SDKLanguageEnum::SystemDefault), nullptr);
}
void SDKDemo::OnLoginErrorCallBack(const std::string& info) { Append("\n 登录失败" + info); }

void SDKDemo::OnFBShareInfoChangedCallBack(const std::string& info) {
    SdkJson::Value v = SdkJson::Parse(info);
    const bool show = SdkJson::Text(v, "isNeedShow") == "1";
    if (openFbBtn) openFbBtn->gameObject()->SetActive(show);
    // tipsNum is read only when the button is shown, so a reply that hides it need not carry the
    // number.
    if (show && fbTips) fbTips->SetActive(SdkJson::Int(v, "tipsNum") > 0);
}

void SDKDemo::OnFiveStarInfoChangedCallBack(const std::string& info) {
    SdkJson::Value v = SdkJson::Parse(info);
    // Only "1" shows the button; any other value hides it.
    if (fiveStarBtn) fiveStarBtn->gameObject()->SetActive(SdkJson::Text(v, "isNeedShow") == "1");
}

} // namespace Devozaz
