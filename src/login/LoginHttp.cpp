#include "src/login/LoginHttp.h"

#include "engine/core/Log.h"
#include "src/net/NetWorkManager.h"

namespace Devozaz {
namespace {

struct Outstanding {
    bool busy = false;
    eng::Handler handler;
};

Outstanding& State() {
    static Outstanding s;
    return s;
}

} // namespace

bool LoginHttp::Post(const std::string& url, const std::map<std::string, std::string>& fields,
                     const eng::Handler& handler) {
    Outstanding& s = State();
    if (s.busy) {
        eng::Log::Warning("a login-server request is still outstanding; " + url + " is not sent");
        return false;
    }
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) {
        eng::Log::Error("no connection manager for " + url);
        return false;
    }
    net->AddEvent(NetWorkManager::EVENT_HTTPRECEIVE, eng::Handler(&LoginHttp::OnReply), true);
    s.busy = true;
    s.handler = handler;
    net->SendHttp(url, fields);
    return true;
}

bool LoginHttp::Busy() { return State().busy; }

void LoginHttp::Reset() { State() = Outstanding{}; }

void LoginHttp::OnReply(const eng::Objs& objs) {
    Outstanding& s = State();
    if (!s.busy) return; // a reply of another caller (the version check)
    eng::Handler run = s.handler;
    s = Outstanding{};
    if (run.IsLive()) run(objs);
}

} // namespace Devozaz
