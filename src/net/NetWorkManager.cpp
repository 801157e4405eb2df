#include "src/net/NetWorkManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/net/NetWait.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Time.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/GameUIFarFight.h"
#include "src/data/DataTools.h"
#include "src/login/GameUILogin.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/ConnectPanel.h"
#include "src/net/IPv6SupportMidleware.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

int32_t DisConnectText(int32_t type) {
    switch (type) {
    case NetWorkManager::DisConnectLost: return NetWorkManager::TextLost;
    case NetWorkManager::DisConnectServerClose: return NetWorkManager::TextServerClose;
    case NetWorkManager::DisConnectTimeGap: return NetWorkManager::TextTimeGap;
    default: return 0;
    }
}

// A message's handlers read the message, not arguments.
const eng::Objs NoArguments;

bool Contains(const EventDispatcher::HandlerList* list, const eng::Handler& h) {
    return list && std::find(list->begin(), list->end(), h) != list->end();
}

} // namespace

NetWorkManager::NetWorkManager()
    : receiveList(std::make_shared<ReceiveQueue>()), viewer(std::make_shared<ReceiveParse>()) {
    // The stream queues records, which need no spare frames; frames pushed by tools are let go.
    receiveList->SetLimits(FrameStream::QueueFrames, FrameStream::QueueBytes, 0);
}

NetWorkManager::~NetWorkManager() { CloseSocket(); }

void NetWorkManager::Init() {
    AddEvent(SM_SERVER_CLOSE, eng::Handler(this, &NetWorkManager::ServerClose), true);
    RegisterConnectPanelTemplate();
}

void NetWorkManager::ClearEvent() {
    EventDispatcher::ClearEvent();
    waiters.Clear();
}

bool NetWorkManager::IsConnected() const { return client && client->Connected(); }

// ---- connecting

bool NetWorkManager::ConnectSocket(const std::string& host, int32_t port) {
    if (client)
        DisConnect(DisConnectSilent);
    eng::Log::Info("host : " + host + " port : " + std::to_string(port));
    if (port < 1 || port > 65535) {
        ConnectFailed("port out of range", host, port);
        return false;
    }
    IPv6SupportMidleware::Result ip = IPv6SupportMidleware::getIPType(host, std::to_string(port));
    std::string error;
    std::vector<eng::net::Address> addresses = eng::net::Resolve(ip.newServerIp, static_cast<uint16_t>(port), &error);
    // A name that does not resolve is a failed connect like any other, not an error for the caller.
    if (addresses.empty()) {
        ConnectFailed(error, host, port);
        return false;
    }
    const eng::net::Address& address = addresses.front();
    eng::Log::Info(std::string("网络环境：") + eng::net::AddressFamilyName(address.family));
    auto socket = std::make_shared<eng::net::TcpSocket>();
    client = socket;
    eng::net::ConnectResult r = socket->Connect(address, connectTimeout);
    if (!r) {
        client.reset();
        ConnectFailed(r.message, host, port);
        return false;
    }
    DoEvent(EVENT_NETCONNECTED);
    if (client != socket)
        return false; // a handler of -10001 ended or replaced the connection
    NetData::Connected = true;
    if (!IsInvoking("HeartSend"))
        InvokeRepeating("HeartSend", [this] { HeartSend(); }, HeartInterval, HeartInterval);
    partialWatched = 0;
    receiveThread = std::make_unique<FrameStream>(client, receiveList);
    return true;
}

void NetWorkManager::ConnectFailed(const std::string& message, const std::string& host, int32_t port) {
    eng::Log::Error(message + " host : " + host + " port : " + std::to_string(port));
    eng::Analytics::ReportError("连接游戏服务器错误!", message);
    client.reset();
    if (ConnectPanel* panel = ConnectPanel::instance())
        panel->TimeOut();
}

// ---- sending

void NetWorkManager::SendSocket(const std::vector<uint8_t>& sp) {
    if (!IsConnected()) {
        eng::Log::Error(client ? "send on a socket that is no longer connected" : "send without a socket");
        DisConnect(DisConnectLost);
        return;
    }
    std::string error;
    if (!client->Send(sp, &error))
        eng::Log::Error("send failed, " + std::to_string(sp.size()) + " bytes dropped: " + error);
}

void NetWorkManager::HeartSend() {
    if (!client) {
        CancelInvoke("HeartSend");
        return;
    }
    SendPackage(CM_HEART).Send();
}

// ---- receiving and dispatch

const std::shared_ptr<ReceiveParse>& NetWorkManager::PeekReceive() {
    peeked = receiveList->Front();
    if (peeked)
        peeked->Reset();
    return peeked;
}

void NetWorkManager::Update() {
    // A loop not paced by the clock waits for the replies instead of counting their time-outs.
    // Without a connection, a transfer or anything queued (a battle, a loading screen) a frame has
    // nothing else to do here: one look and out.
    if (!receiveThread && httpPending.empty() && !peeked && waiters.Empty() && receiveList->Idle()) {
        eng::net::NetWait::SetRepliesAwaited(false);
        return;
    }
    PollHttp();
    Dispatch();
    WatchStream();
    // Every waiting request's line holds at least its own entry.
    eng::net::NetWait::SetRepliesAwaited(!waiters.Empty());
}

void NetWorkManager::WatchStream() {
    if (!receiveThread)
        return;
    std::string reason;
    const FrameStream::Broken broken = receiveThread->broken();
    const eng::net::ReceiveThread::End end = receiveThread->Ended();
    if (broken == FrameStream::Broken::QueueFull) {
        // What is queued would take many frames to handle and the stream behind it is lost anyway.
        reason = "the received queue passed its bound of " + std::to_string(FrameStream::QueueFrames) + " frames or " +
                 std::to_string(FrameStream::QueueBytes) + " bytes";
    } else if (end != eng::net::ReceiveThread::End::Running) {
        // What arrived before the end is handled first (a close push followed by the close).
        if (Queued() > 0)
            return;
        if (broken == FrameStream::Broken::BadHeader)
            reason = "the game server's stream broke";
        else if (end == eng::net::ReceiveThread::End::ClosedByPeer)
            reason = "the game server closed the connection";
        else
            reason = "the connection to the game server failed";
    } else if (uint64_t partial = receiveThread->PartialFrame(); partial == 0) {
        partialWatched = 0;
    } else if (partial != partialWatched) {
        partialWatched = partial;
        partialSince = eng::Time::realtimeSinceStartupAsDouble();
    } else if (eng::Time::realtimeSinceStartupAsDouble() - partialSince > FrameBodyTimeout) {
        reason = "a frame from the game server stayed unfinished for " +
                 std::to_string(static_cast<int>(FrameBodyTimeout)) + " seconds";
    }
    if (reason.empty())
        return;
    eng::Log::Error(reason + "; disconnecting");
    DisConnect(DisConnectLost);
}

void NetWorkManager::RunListeners(int16_t id) {
    try {
        DoEventInline(id, NoArguments);
    } catch (const std::exception& e) {
        // An engine error stops this message's handlers; the reply still counts as arrived.
        eng::Log::Error("handlers of message " + std::to_string(id) + " stopped: " + e.what());
    }
}

void NetWorkManager::DispatchOne(const std::shared_ptr<ReceiveParse>& head) {
    head->Reset();
    const int16_t id = head->protocolID;
    if (id == SM_PROTOCOL || Debuger::EnableLog || answering.active || !waiters.Empty()) {
        DispatchAnswer(head);
        return;
    }
    // A push nobody asked for, outside any answer: only the listeners run. Most messages are
    // these, so no request is looked for while none waits at all.
    const uint64_t before = generation;
    RunListeners(id);
    if (generation == before && !pool.empty())
        ClearPool(id, true);
}

void NetWorkManager::Dispatch() {
    // One lock a frame: the frames handled last frame are given back (their blocks may then be
    // read into again), and this frame's share is held where it lies in the queue. Messages
    // arriving while handlers run wait for a later frame.
    peeked.reset();
    if (receiveList->Idle())
        return;
    inHand = receiveList->Hold(MaxDispatchPerFrame, [](const auto&) { return false; });
    for (inHandAt = 0; inHandAt < inHand; ++inHandAt) {
        // A record is read through the viewer; a frame pushed whole (or looked at before) as it
        // is. Either stays valid while a handler disconnects (and empties the queue): the held
        // batch keeps its slots and its blocks until the next take.
        const ReceiveQueue::Slot& slot = receiveList->HeldSlot(inHandAt);
        const std::shared_ptr<ReceiveParse>* head = &slot.item;
        if (!slot.item) [[likely]] {
            viewer->View(slot.bytes, slot.size, slot.block);
            head = &viewer;
        }
        dispatching = head;
        const uint64_t before = generation;
        try {
            DispatchOne(*head);
        } catch (const std::exception& e) {
            // Engine errors stop the handlers of this message, never the queue behind it.
            eng::Log::Error("message " + std::to_string((*head)->protocolID) + " stopped: " + e.what());
        }
        dispatching = nullptr;
        if (head == &viewer && viewer.use_count() != 1) [[unlikely]]
            KeepViewed();
        if (generation != before)
            return; // a handler disconnected: the queue was emptied
    }
    inHand = 0;
    inHandAt = 0;
}

void NetWorkManager::KeepViewed() {
    // A handler or an awaiting routine kept the frame: it takes its own copy now, while its block
    // still holds it, and the next records are read through a new viewer.
    viewer->Unqueued(true);
    viewer = std::make_shared<ReceiveParse>();
}

void NetWorkManager::DispatchAnswer(const std::shared_ptr<ReceiveParse>& head) {
    const int16_t id = head->protocolID;
    if (id == SM_PROTOCOL) {
        ErrorReply(*head);
        return;
    }
    if (Debuger::EnableLog)
        Debuger::Log("Receive id :" + std::to_string(id));
    const uint64_t before = generation;
    auto listenersOnly = [&] {
        RunListeners(id);
        if (generation == before && !pool.empty())
            ClearPool(id, true);
    };
    if (!answering.active && waiters.Empty()) {
        listenersOnly();
        return;
    }
    // The oldest request of this id takes the reply: it runs once, after the id's listeners.
    std::optional<WaitingRequest> answer = waiters.Pop(id);
    if (!answer && !answering.active) {
        listenersOnly();
        return;
    }
    Answering saved = answering;
    if (answer && answer->right.IsLive()) {
        if (!Contains(Handlers(id), answer->right))
            EventDispatcher::AddEvent(id, answer->right);
        answering = {true, id, answer->right};
    } else {
        answering = {};
    }
    RunListeners(id);
    answering = saved;
    if (answer && answer->awaited) {
        // A disconnect by a listener ended the request before it could take its reply.
        if (generation == before) {
            head->Reset();
            answer->awaited->Resolve(RequestResult::Answer(head));
        } else {
            answer->awaited->ResolveLater(RequestResult::Drop());
        }
    }
    if (generation == before && !pool.empty())
        ClearPool(id, true);
}

void NetWorkManager::ErrorReply(ReceiveParse& head) {
    int16_t errcode = head.getShort();
    int16_t id = head.getShort();
    std::string text = DataTools::GetLanguage(errcode);
    Debuger::LogError("receive err code errcode:" + std::to_string(errcode) + " sm:" + std::to_string(id) +
                      " msg:" + text);
    // The refused request takes its refusal and leaves the line; the id's listeners (saved or not)
    // stay.
    if (std::optional<WaitingRequest> refused = waiters.Pop(id))
        Refuse(id, *refused, errcode);
    ClearPool(id, false);
    DataTools::ShowHead(text, false);
}

void NetWorkManager::Refuse(int16_t id, WaitingRequest& request, int16_t errcode) {
    // Whatever the refusal's own handler does, the pool and the tip still follow.
    try {
        if (request.refused.IsLive())
            Guarded(id, request.refused, {errcode});
        if (request.awaited)
            request.awaited->Resolve(RequestResult::Refusal(errcode));
    } catch (const std::exception& e) {
        eng::Log::Error("refusal of message " + std::to_string(id) + " stopped: " + e.what());
    }
}

void NetWorkManager::AwaitReply(int16_t id, const eventHandler& right) { waiters.Push(id, right); }

void NetWorkManager::AwaitReply(int16_t id, WaitingRequest request) { waiters.Push(id, std::move(request)); }

std::shared_ptr<ReceiveParse> NetWorkManager::ReplyTo(int32_t id, const eventHandler& self) {
    NetWorkManager* net = existing();
    if (!net) return nullptr;
    net->RemoveEvent(id, self);
    return net->GetReceive();
}

void NetWorkManager::RemoveEvent(int32_t id, const eventHandler& eh) {
    EventDispatcher::RemoveEvent(id, eh);
    const bool answeringNow = answering.active && answering.id == id && answering.handler == eh;
    if (!answeringNow)
        waiters.Cancel(id, eh);
}

void NetWorkManager::RemoveEvent(int32_t id) {
    EventDispatcher::RemoveEvent(id);
    waiters.CancelAll(id);
}

bool NetWorkManager::WaitForQueued(size_t count, std::chrono::milliseconds timeout) const {
    return receiveList->WaitForCount(count, timeout);
}

bool NetWorkManager::WaitForReceiveEnd(std::chrono::milliseconds timeout) const {
    return !receiveThread || receiveThread->WaitEnded(timeout);
}

// ---- the awaited-reply pool

void NetWorkManager::AddPool(const eventHandler& right, const eventHandler& wrong,
                             const std::vector<int16_t>& requirIDs) {
    pool.insert(pool.end(), requirIDs.begin(), requirIDs.end());
    waitRight = right;
    waitWrong = wrong;
    DoEvent(EVENT_POOL_HAVE);
}

void NetWorkManager::ClearPool(int16_t id, bool right) {
    auto it = std::find(pool.begin(), pool.end(), id);
    if (it == pool.end())
        return;
    pool.erase(it);
    if (!pool.empty())
        return;
    DoEvent(EVENT_POOL_NONE);
    eventHandler& stored = right ? waitRight : waitWrong;
    eventHandler run = stored;
    stored = {};
    RunPoolHandler(run);
}

void NetWorkManager::ClearAllPool(bool runRight) {
    pool.clear();
    DoEvent(EVENT_POOL_NONE);
    eventHandler run;
    if (runRight && waitRight.IsLive()) {
        run = waitRight;
        waitRight = {};
    } else if (waitWrong.IsLive()) {
        run = waitWrong;
        waitWrong = {};
    }
    RunPoolHandler(run);
}

void NetWorkManager::RunPoolHandler(const eventHandler& h) {
    if (!h.IsLive())
        return;
    try {
        h({});
    } catch (const std::exception& e) {
        eng::Analytics::ReportError("pool", HandlerFailureReport(std::current_exception(), h));
        Debuger::LogError(e.what());
        if (dynamic_cast<const eng::EngineError*>(&e))
            throw;
    }
}

// ---- disconnecting

void NetWorkManager::CloseSocket() {
    if (client)
        client->Close();
    receiveThread.reset(); // the close woke its blocked read; this joins it
    client.reset();
}

void NetWorkManager::DisConnect(int32_t type) {
    disConnectLog.push_back(type);
    Debuger::Log("DisConnect " + std::to_string(type));
    ++generation;
    pool.clear();
    CloseSocket();
    receiveList->Clear();
    inHand = 0;
    inHandAt = 0;
    dispatching = nullptr;
    peeked.reset();
    partialWatched = 0;
    ClearEvent();
    NetData::Connected = false;
    if (ConnectPanel* panel = ConnectPanel::instance(); panel && panel->IsShow())
        panel->ButtonClose();
    if (GameUIFarFight* farFight = GameUIFarFight::instance())
        farFight->showAutoBtn = false;

    if (isShowConnectPanel)
        return;
    const int32_t text = DisConnectText(type);
    if (text != 0)
        isShowConnectPanel = true;
    GameUIMessageBox::CloseAll();
    if (text == 0)
        return;
    eng::Ref<NetWorkManager> self(this);
    auto action = [self, type] {
        NetWorkManager* net = self.Get();
        if (!net)
            return;
        if (type == DisConnectLost)
            net->AutoConnect();
        else
            net->FocusQuit();
    };
    GameUIMessageBox::ShowMessageBox(DevozazTools::GetLanguage(text), action);
}

void NetWorkManager::ServerClose(const eng::Objs&) { DisConnect(DisConnectServerClose); }

void NetWorkManager::AutoConnect() {
    isShowConnectPanel = false;
    if (GameData::gameState == GameState::Login) {
        if (GameControl* gc = GameControl::instance())
            gc->LoadScene(GameState::Login);
        return;
    }
    if (GameUILogin* login = GameUILogin::instance())
        login->ReConnect();
    else
        eng::Log::Error("no login window to reconnect with");
}

void NetWorkManager::FocusQuit() {
    isShowConnectPanel = false;
    if (GameControl* gc = GameControl::instance())
        gc->LoadScene(GameState::Login);
}

void NetWorkManager::OnApplicationQuit() { DisConnect(DisConnectSilent); }

void NetWorkManager::OnDestroy() { CloseSocket(); }

} // namespace Devozaz
