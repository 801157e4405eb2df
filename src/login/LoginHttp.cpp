#include "src/login/LoginHttp.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "src/net/NetWorkManager.h"

namespace Devozaz {
namespace {

struct Outstanding {
    bool busy = false;
    eng::Handler handler;
    // The manager the post went out on: its reply can only come from there.
    eng::Ref<NetWorkManager> owner;
};

Outstanding& State() {
    static Outstanding s;
    return s;
}

// A post whose connection manager is gone (or replaced) will never be answered.
void ForgetOrphan() {
    Outstanding& s = State();
    if (s.busy && (!s.owner || s.owner.Get() != NetWorkManager::existing())) s = Outstanding{};
}

} // namespace

bool LoginHttp::Post(const std::string& url, const eng::net::HttpForm& fields, const eng::Handler& handler) {
    ForgetOrphan();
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
    s.owner = eng::Ref<NetWorkManager>(net);
    net->SendHttp(url, fields);
    return true;
}

bool LoginHttp::Busy() {
    ForgetOrphan();
    return State().busy;
}

void LoginHttp::Reset() { State() = Outstanding{}; }

void LoginHttp::OnReply(const eng::Objs& objs) {
    Outstanding& s = State();
    if (!s.busy) return; // a reply of another caller (the version check)
    eng::Handler run = s.handler;
    s = Outstanding{};
    if (run.IsLive()) run(objs);
}

} // namespace Devozaz
