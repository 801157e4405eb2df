/*
 * Answers native calls from the configured options, picking a handler by class and then by method.
 * An empty string means the call was accepted, while nullopt means it failed. Methods with a later
 * result also hand a named answer to bridge.PostAnswer before returning. Login state, scheduled
 * notifications and opened addresses are the only things that change between calls.
 */
#include "engine/platform/DesktopNative.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/util/Text.h"

namespace eng {

namespace {

// A missing argument reads as empty text, so handlers need not check the count. The static string
// gives the returned reference something lasting to point to.
const std::string& Arg(const NativeCall& call, size_t i) {
    static const std::string none;
    return i < call.args.size() ? call.args[i] : none;
}

// Missing and unparsable numbers both become 0.
int32_t IntArg(const NativeCall& call, size_t i) { return ParseInt(Arg(call, i)).value_or(0); }

} // namespace

DesktopNative::DesktopNative(DesktopNativeOptions options) : opts(std::move(options)) {}

std::optional<std::string> DesktopNative::Answer(const NativeCall& call, NativeBridge& bridge) {
    // Tested before any handler runs, so a method told to fail has no side effects: a failing
    // Login posts nothing and leaves loggedIn as it was.
    if (opts.failingMethods.contains(call.method)) {
        Log::Warning("desktop: " + call.className + "." + call.method + " is told to fail");
        return std::nullopt;
    }
    if (call.className == ActivityClass) return Activity(call, bridge);
    if (call.className == FacebookClass) return Facebook(call, bridge);
    if (call.className == NotificationClass) return Notification(call);
    if (call.className == ApplicationClass && call.method == "OpenURL") {
        openedUrls.push_back(Arg(call, 0));
        // Without its query: a page's query may carry keys.
        const std::string url = Arg(call, 0);
        // Without a '?' find gives npos and substr keeps the whole address; "page?key=1" is logged
        // as "page".
        Log::Info("desktop: no system browser; address kept: " + url.substr(0, url.find('?')));
        return std::string();
    }
    return std::nullopt;
}

std::optional<std::string> DesktopNative::Activity(const NativeCall& call, NativeBridge& bridge) {
    const std::string& m = call.method;
    // Static and instance calls have separate sets of names: a static "Init" fails, and so does
    // "GetVersionName" called on an instance.
    if (call.isStatic) {
        if (m == "GetVersionName") return opts.versionName;
        if (m == "GetVersionCode") return std::to_string(opts.versionCode);
        if (m == "GetPackageName") return opts.packageName;
        return std::nullopt;
    }
    if (m == "Init") {
        bridge.PostAnswer({AnswerObject, "OnInitCallBack", "success"});
        return std::string();
    }
    if (m == "Login") {
        nlohmann::json result = {{"loginstate", opts.loginState}, {"userId", opts.userId},
                                 {"platformId", opts.platformId}};
        if (opts.loginState == 2) result["session"] = "";
        // Assigned, not just set, so a login answered with a state other than 0 also ends an
        // earlier one. It is updated before the answer is posted, so IsLogin already agrees when
        // the answer is handled.
        loggedIn = opts.loginState == 0;
        bridge.PostAnswer({AnswerObject, "OnLoginCallBack", result.dump()});
        return std::string();
    }
    if (m == "Logout") {
        loggedIn = false;
        bridge.PostAnswer({AnswerObject, "OnLogoutCallBack", "logout"});
        return std::string();
    }
    if (m == "Exit") {
        // Only the text is posted; ending the application is left to whoever receives it.
        bridge.PostAnswer({AnswerObject, "OnExitCallBack", opts.exitAnswer});
        return std::string();
    }
    if (m == "ShowWebView") {
        // No web view here: it is closed as soon as it is asked for.
        bridge.PostAnswer({AnswerObject, "OnWebViewClosed", "closed"});
        return std::string();
    }
    if (m == "getMetaData") {
        // An unknown name gives empty text, not a failure. Using find avoids adding the name to
        // the options.
        auto it = opts.metaData.find(Arg(call, 0));
        return it == opts.metaData.end() ? std::string() : it->second;
    }
    if (m == "IsLogin") return std::string(loggedIn ? "true" : "false");
    // Comes straight from the options, whether or not anyone is logged in.
    if (m == "GetUserId") return opts.userId;
    // Accepted without effect: the call succeeds, but no answer is posted and no state changes.
    if (m == "Pay" || m == "SetRoleData" || m == "CreateRole" || m == "UserLvUp" || m == "SetExtraData" ||
        m == "ShowUserCenter" || m == "CloseWebView" || m == "ShowFbShare" || m == "ShowFbInvite" ||
        m == "CheckCrash" || m == "TrackEvent")
        return std::string();
    return std::nullopt;
}

std::optional<std::string> DesktopNative::Facebook(const NativeCall& call, NativeBridge& bridge) {
    const std::string& m = call.method;
    // The empty string only signals that getInstance succeeded. The optional type is spelled out
    // because a string and nullopt have no common type for the conditional.
    if (call.isStatic) return m == "getInstance" ? std::optional<std::string>(std::string()) : std::nullopt;
    if (m == "FBLogin") {
        // Leaves loggedIn alone; that flag follows the activity's Login and Logout only.
        bridge.PostAnswer({AnswerObject, "FBLoginSuccessCallBack", opts.facebookIdentity});
        return std::string();
    }
    if (m == "FBShare") {
        bridge.PostAnswer({AnswerObject, "FBShareSuccessCallBack", "success"});
        return std::string();
    }
    if (m == "FBGameRequest") {
        bridge.PostAnswer({AnswerObject, "FBGameRequestCallBack", opts.invitedFriends});
        return std::string();
    }
    if (m == "FBInit" || m == "FBLogout" || m == "FBLogPurchases" || m == "FBLogLogin" || m == "FBLogLevelUp" ||
        m == "FBLogger")
        return std::string();
    return std::nullopt;
}

std::optional<std::string> DesktopNative::Notification(const NativeCall& call) {
    if (!call.isStatic) return std::nullopt;
    const std::string& m = call.method;
    if (m == "addLocalNotification") {
        // The values fill DesktopNotification by position, so its field order must match the
        // argument order; swapping two of its text fields would still compile. Scheduling the same
        // id twice keeps both entries.
        scheduled.push_back({IntArg(call, 0), Arg(call, 1), Arg(call, 2), Arg(call, 3), IntArg(call, 4),
                             IntArg(call, 5)});
        return std::string();
    }
    if (m == "removeLocalNotifications") {
        // Removes everything scheduled, whatever arguments were passed.
        scheduled.clear();
        return std::string();
    }
    if (m == "clearLocalNotification") return std::string();
    return std::nullopt;
}

} // namespace eng
