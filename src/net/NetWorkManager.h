#pragma once
// NetWorkManager: the client's single TCP connection to the game server and everything that turns
// its bytes into handler calls. It connects (bounded in time), runs the receive thread that cuts
// frames into the received queue, and each frame dispatches at most ten queued messages to the
// handlers of their ids. Around that: the awaited-reply pool behind the waiting indicator, the error
// reply 20000, the server's close push 30003, the heartbeat, four kinds of disconnect, and the HTTP
// form posts to the login and version servers.
//
// Its dispatcher carries the server's message ids (positive) and the connection's client events
// (negative). Two kinds of handler take server messages:
//   - listeners, added with AddEvent (with the save flag for those that live the whole run): they
//     run on every message of their id, in the order they were added;
//   - the handler a request names (SendPackage::Send(id, handler, show)): it answers one reply of
//     that id, the one that answers its own request. Requests of one id are answered in the order
//     they were sent, so the first reply goes to the oldest waiting request. It runs after the id's
//     listeners. A handler that does not remove itself when it runs (RemoveEvent, or ReplyTo,
//     which also reads the message) stays on as a listener until the next disconnect.
// Every handler reads the message with GetReceive. A routine may await its request instead
// (SendPackage::Request): it resumes where the request's handler would run. A message is read where
// the receive thread put it, through one reused frame object; a handler or routine that keeps the
// handle past the message's handlers keeps a frame that has copied its bytes by then.
//
// The error reply 20000 is a refusal: it names the reply id of the refused request and ends the
// oldest waiting request of that id, which takes its refusal (the refusal handler given with the
// request, or its awaiting routine) and leaves the line; the pool entry leaves through the failure
// path and the server's text shows as a tip. Nothing listens on 20000 itself.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpPump.h"
#include "engine/net/TcpSocket.h"
#include "src/app/ManagerBase.h"
#include "src/net/FrameStream.h"
#include "src/net/ReceiveParse.h"
#include "src/net/ReplyWaiters.h"

#ifndef DEVOZAZ_FRAME_BODY_SECONDS
#define DEVOZAZ_FRAME_BODY_SECONDS 5.0f
#endif

namespace Devozaz {

class NetWorkManager : public ManagerBase<NetWorkManager> {
public:
    static constexpr size_t BUFFER_SIZE = FrameStream::BUFFER_SIZE;
    static constexpr size_t BUFFER_SIZE_MAX = FrameCutter::BUFFER_SIZE_MAX;
    static constexpr int16_t CM_HEART = 101;
    static constexpr float HeartInterval = 30.0f;
    // Messages dispatched per frame at most: a burst of replies spreads over several frames.
    static constexpr int MaxDispatchPerFrame = 10;

    static constexpr int32_t EVENT_NETCONNECTED = -10001;
    static constexpr int32_t EVENT_HTTPRECEIVE = -10004;
    static constexpr int32_t EVENT_POOL_HAVE = -10005;
    static constexpr int32_t EVENT_POOL_NONE = -10006;
    static constexpr int32_t EVENT_POOL_WRONG = -10007;
    static constexpr int16_t SM_SERVER_CLOSE = 30003;
    static constexpr int16_t SM_PROTOCOL = 20000;

    // Disconnect kinds: asked for by the client (silent), connection lost (reconnect offered),
    // closed by the server, time ticks stalled (both back to login).
    static constexpr int32_t DisConnectSilent = 0;
    static constexpr int32_t DisConnectLost = 1;
    static constexpr int32_t DisConnectServerClose = 2;
    static constexpr int32_t DisConnectTimeGap = 3;

    // Language texts of the disconnect boxes.
    static constexpr int32_t TextLost = -20144;
    static constexpr int32_t TextServerClose = -20161;
    static constexpr int32_t TextTimeGap = -20162;

    // A connect gives up after this long, so that a black-holed address ends in the lost-connection
    // road instead of holding the client. Tests shorten it.
    static inline std::chrono::milliseconds connectTimeout{10000};
    // A frame whose bytes have started to arrive but that is still unfinished this many seconds of
    // real time later ends the connection as lost: a server that announces a body and never sends
    // it cannot hold the client. A setting of the build.
    static constexpr float FrameBodyTimeout = DEVOZAZ_FRAME_BODY_SECONDS;

    NetWorkManager();
    ~NetWorkManager() override;

    // Registers ServerClose for 30003 with the save flag and points the shell's send and
    // connection hooks at this manager. Called once at start-up.
    void Init() override;
    // Back to the saved handlers; every waiting request handler is dropped.
    void ClearEvent() override;

    // True when a socket exists and reports itself connected.
    bool IsConnected() const;
    // Opens the connection (closing an open one silently first). Blocks the main thread for at most
    // connectTimeout. False when it failed: logged, reported, and turned into the lost-connection
    // road by the waiting indicator's time-out when the indicator is showing.
    bool ConnectSocket(const std::string& host, int32_t port);
    // Writes one finished frame; without a connected socket, disconnects with kind 1.
    void SendSocket(const std::vector<uint8_t>& sp);
    // The message at the head of the received queue, read position at the body's start; null when
    // the queue is empty. The handle stays valid until the next call or the next frame's dispatch.
    // Inline while a message is dispatched, as every handler asks for it.
    const std::shared_ptr<ReceiveParse>& GetReceive() {
        if (dispatching) {
            (*dispatching)->Reset();
            return *dispatching;
        }
        return PeekReceive();
    }

    // What the handler of one reply does first: it takes itself off the reply's id (so a later
    // message of that id, another feature's acknowledgement say, does not run it again) and reads
    // the message. Empty without a connection.
    static std::shared_ptr<ReceiveParse> ReplyTo(int32_t id, const eventHandler& self);

    // The awaited-reply pool: one entry per awaited reply id, duplicates allowed.
    void AddPool(const eventHandler& right, const eventHandler& wrong, const std::vector<int16_t>& requirIDs);
    void ClearPool(int16_t id, bool right);
    // Empties the pool and raises -10006; then runs the stored success handler, or when none is
    // stored the failure handler. With runRight false only the failure handler may run (the caller
    // knows the wait failed).
    void ClearAllPool(bool runRight = true);
    const std::vector<int16_t>& waitPool() const { return pool; }

    void DisConnect(int32_t type);
    // Handler of 30003.
    void ServerClose(const eng::Objs& obj);
    void HeartSend();
    // Action of the lost-connection box.
    void AutoConnect();
    // Action of the closed and stalled boxes.
    void FocusQuit();

    // One HTTP form post; its reply arrives as -10004 with the reply text as the one argument, or
    // with no argument when it failed.
    void SendHttp(const std::string& url, const std::map<std::string, std::string>& parameters);
    void SendHttp(const std::string& url, const eng::net::HttpForm& parameters);

    // A request awaits one reply of id, answered by right (which may be empty). Called by
    // SendPackage::Send before the bytes leave.
    void AwaitReply(int16_t id, const eventHandler& right);
    void AwaitReply(int16_t id, WaitingRequest request);
    // As the dispatcher's, and also withdraws the handler from the requests of id that still wait
    // for their reply (their replies are then used up unhandled). A handler that removes itself
    // while it answers a reply withdraws nothing else.
    void RemoveEvent(int32_t id, const eventHandler& eh);
    void RemoveEvent(int32_t id);

    // True while a disconnect box is on screen and not yet answered; further disconnects then show
    // no box.
    bool isShowConnectPanel = false;

    // Inspection (tests, tools).
    const std::vector<int32_t>& DisConnectLog() const { return disConnectLog; }
    size_t WaitingReplies(int16_t id) const { return waiters.Count(id); }
    size_t WaitingReplies(int16_t id, const eventHandler& h) const { return waiters.Count(id, h); }
    // Received messages not yet dispatched, the one being dispatched included.
    size_t Queued() const { return inHand - inHandAt + receiveList->Size(); }
    // The received queue itself, for tools that feed frames without a socket (benchmarks).
    const std::shared_ptr<ReceiveQueue>& ReceiveList() const { return receiveList; }
    // Blocks until count messages are queued or timeout passes (loopback tests and tools).
    bool WaitForQueued(size_t count, std::chrono::milliseconds timeout) const;
    // Blocks until the receive thread has ended or timeout passes.
    bool WaitForReceiveEnd(std::chrono::milliseconds timeout) const;
    bool HasSocket() const { return client != nullptr; }
    // True while some but not all bytes of a frame have arrived.
    bool ReceivingFrame() const { return receiveThread && receiveThread->PartialFrame() != 0; }

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Dispatch();
    // GetReceive outside a dispatch: the head of the queue, held until the next frame.
    const std::shared_ptr<ReceiveParse>& PeekReceive();
    // Ends the connection as lost when the receive side can no longer go on: the server closed it,
    // the stream broke or the received queue overflowed, or a frame stays unfinished too long.
    void WatchStream();
    // The viewer's frame was kept past its dispatch: it copies its bytes and a new viewer is made.
    [[gnu::noinline]] void KeepViewed();
    // Inline in Dispatch's loop, with the listener call: they run once a message.
    [[gnu::always_inline]] inline void DispatchOne(const std::shared_ptr<ReceiveParse>& head);
    // DispatchOne for a refusal, a reply while requests wait or inside an answer, or with the
    // receive log on: the rest take the short way, listeners only.
    [[gnu::noinline]] void DispatchAnswer(const std::shared_ptr<ReceiveParse>& head);
    // The handlers of id on the message being dispatched; an engine error ends them, logged.
    [[gnu::always_inline]] inline void RunListeners(int16_t id);
    void ErrorReply(ReceiveParse& head);
    void Refuse(int16_t id, WaitingRequest& request, int16_t errcode);
    void RunPoolHandler(const eventHandler& h);
    void ConnectFailed(const std::string& message, const std::string& host, int32_t port);
    void CloseSocket();
    void PollHttp();

    std::shared_ptr<eng::net::TcpSocket> client;
    std::unique_ptr<FrameStream> receiveThread;
    std::shared_ptr<ReceiveQueue> receiveList;
    // This frame's share of the queue, held in place, and the one being dispatched.
    size_t inHand = 0;
    size_t inHandAt = 0;
    // Reads each held record in turn (what GetReceive hands out); replaced once a handler kept it.
    std::shared_ptr<ReceiveParse> viewer;
    // The message being dispatched (the viewer, or a frame pushed whole in its slot), and the head
    // GetReceive last looked at outside a dispatch.
    const std::shared_ptr<ReceiveParse>* dispatching = nullptr;
    std::shared_ptr<ReceiveParse> peeked;
    // The unfinished frame being watched and the real time it was first seen.
    uint64_t partialWatched = 0;
    double partialSince = 0;
    std::vector<int16_t> pool;
    eventHandler waitRight;
    eventHandler waitWrong;
    ReplyWaiters waiters;

    // The request handler answering the message being dispatched, while it is being dispatched.
    struct Answering {
        bool active = false;
        int32_t id = 0;
        eventHandler handler;
    } answering;
    // Changes with every disconnect: a dispatch pass stops when a handler ended the connection.
    uint64_t generation = 0;

    struct HttpPending {
        std::shared_ptr<eng::net::HttpRequest> request;
        std::string url;
    };
    std::unique_ptr<eng::net::HttpSession> http;
    std::vector<HttpPending> httpPending;

    std::vector<int32_t> disConnectLog;
};

} // namespace Devozaz
