#include "src/net/ConnectPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "src/net/NetWorkManager.h"

namespace Devozaz {
namespace {

using EventMethod = void (ConnectPanel::*)(const eng::Objs&);

} // namespace

void ConnectPanel::Awake() {
    UIBase::Awake();
    if (NetWorkManager* net = NetWorkManager::instance()) {
        net->AddEvent(NetWorkManager::EVENT_POOL_HAVE, eng::Handler(this, static_cast<EventMethod>(&ConnectPanel::ButtonOpen)), true);
        net->AddEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(this, static_cast<EventMethod>(&ConnectPanel::ButtonClose)), true);
    } else {
        eng::Log::Error("waiting indicator without a connection manager");
    }
    if (!loading)
        if (eng::GameObject* icon = gameObject()->FindChild("Loading"))
            loading = icon->Self();
    RootShow(false);
}

void ConnectPanel::ButtonOpen() {
    RootShow(true);
    CancelInvoke("TimeOut");
    // 30 seconds of real time at the time scale in force now (battles may run faster). A stopped
    // clock would make that no wait at all: the plain 30 seconds then wait for the clock to run.
    float scale = eng::Time::timeScale();
    float delay = scale > 0 ? DelayTime * scale : DelayTime;
    Invoke("TimeOut", [this] { TimeOut(); }, delay);
}

void ConnectPanel::ButtonOpen(const eng::Objs&) { ButtonOpen(); }

void ConnectPanel::ButtonClose() { RootShow(false); }

void ConnectPanel::ButtonClose(const eng::Objs&) { ButtonClose(); }

void ConnectPanel::TimeOut() {
    if (!IsShow())
        return;
    NetWorkManager* net = NetWorkManager::existing();
    if (net)
        for (int16_t id : net->waitPool())
            eng::Log::Error("waiting for reply " + std::to_string(id) + " timed out");
    ButtonClose();
    if (net)
        net->DisConnect(NetWorkManager::DisConnectLost);
}

void ConnectPanel::LateUpdate() {
    if (eng::GameObject* icon = loading.Get()) {
        eng::Vec3 e = icon->transform().localEulerAngles();
        e.z -= 6.0f;
        icon->transform().SetLocalEulerAngles(e);
    }
}

void ConnectPanel::Build(eng::GameObject& root) {
    eng::Ref<eng::GameObject> icon = eng::GameObject::Create("Loading", root.Self());
    // Fields first, then wake: the component wakes when the object is active.
    root.SetActive(false);
    ConnectPanel* panel = root.AddComponent<ConnectPanel>();
    panel->loading = icon;
    root.SetActive(true);
}

void RegisterConnectPanelTemplate() { eng::Templates::Register(ConnectPanel::TemplateName, &ConnectPanel::Build); }

} // namespace Devozaz
