/*
 * Plays a game server on the loopback address from a scripted scenario. AcceptLoop gives each
 * connection a reader and a writer thread: ReadLoop records whole frames and picks the steps that
 * answer their id, Enqueue queues those steps, and WriteLoop carries them out in order. One mutex
 * guards the replies, the connection list and the queues; `changed` wakes callers waiting on the
 * totals, `wake` a connection's writer. SetFrameLog belongs before Start, and Stop joins a
 * connection's threads before closing its socket.
 */
#include "tools/sandbox/GameServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace sandbox {

// Shared by the connection list and the two threads. The server's mutex guards the changing
// fields; fd is also used without it, which works because Stop closes it only after both threads
// have ended, so its number cannot pass to another socket meanwhile.
struct GameServer::Connection {
    int id = 0;
    int fd = -1;
    // Filled at the back by Enqueue and emptied from the front by WriteLoop, so answers leave in
    // the order their requests were handled.
    std::deque<Step> pending;
    bool dead = false; // closed by a step, by the client or by a failed write
    bool held = false; // a hold step ran: nothing more is written
    std::optional<size_t> own; // the role replies of the role entered on it
    // Counted per connection, unlike the scenario's own turnsPlayed, which all connections share.
    std::map<int16_t, size_t> ownTurnsPlayed;
    // Waited on with the server's mutex. Notify it after adding steps or setting dead, or the
    // writer may sleep on through a delay or an empty queue.
    std::condition_variable wake;
    std::thread reader;
    std::thread writer;
};

namespace {

// TCP may hand over a frame in pieces, so this loops until n bytes are in. It returns false on an
// error or when the peer closes, even halfway, and the caller then drops the partial frame.
bool RecvExact(int fd, uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::recv(fd, out + done, n - done, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += static_cast<size_t>(r);
    }
    return true;
}

bool SendAll(int fd, const uint8_t* data, size_t n) {
    size_t done = 0;
    while (done < n) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the whole process.
        ssize_t w = ::send(fd, data + done, n - done, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Reads four bytes, high byte first; the caller must have checked that at + 4 bytes exist.
// Widening to uint32_t first keeps the top byte's shift out of the sign bit: ff ff ff fe gives -2.
int32_t Int(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
                                uint32_t{b[at + 3]});
}

// A readable line for the battle's reports, which nothing answers: the fight check 12005 (its
// check type and fighter count), the client's text 105, the point log 10012, the co-op room's
// automatic matching 12105 and 12106 and the chat line 15001.
std::string Describe(const ReceivedFrame& f) {
    const std::vector<uint8_t> b = f.Body();
    switch (f.id) {
    case 12005:
        if (b.size() >= 2)
            return "fight check: type " + std::to_string(b[0]) + ", " + std::to_string(b[1]) + " fighters, " +
                   std::to_string(b.size()) + " bytes";
        return "fight check: cut short";
    case 105:
        if (b.size() >= 2) {
            // Text is a two-byte length, high byte first, and then its bytes: 00 03 61 62 63 reads
            // as "abc". The length comes from the client, so it is checked against the body before
            // the slice.
            const size_t n = static_cast<size_t>(b[0]) << 8 | b[1];
            if (b.size() >= 2 + n)
                return "client text: " + std::string(b.begin() + 2, b.begin() + 2 + static_cast<std::ptrdiff_t>(n));
        }
        return "client text: cut short";
    case 12003:
    case 12006:
    case 18304:
        if (!b.empty())
            return "battle result " + std::to_string(f.id) + ": first byte " + std::to_string(b[0]) + ", " +
                   std::to_string(b.size()) + " bytes";
        return "battle result " + std::to_string(f.id) + ": empty";
    case 18403:
    case 18404: return "land city result " + std::to_string(f.id);
    case 14501:
        if (b.size() >= 4)
            return "friend request: player " + std::to_string(Int(b, 0));
        return "friend request: cut short";
    case 15001:
        if (b.size() >= 3) {
            // Here the channel byte comes first, so the length sits at 1 and the text at 3.
            const size_t n = static_cast<size_t>(b[1]) << 8 | b[2];
            if (b.size() >= 3 + n)
                return "chat line on channel " + std::to_string(b[0]) + ": " +
                       std::string(b.begin() + 3, b.begin() + 3 + static_cast<std::ptrdiff_t>(n));
        }
        return "chat line: cut short";
    case 12215:
        if (b.size() >= 4)
            return "record shared: " + std::to_string(Int(b, 0));
        return "record shared: cut short";
    case 10012:
        if (b.size() >= 4)
            return "point log: " + std::to_string(static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 |
                                                                      uint32_t{b[2]} << 8 | uint32_t{b[3]}));
        return "point log: cut short";
    case 12105:
    case 12106:
        if (b.size() >= 4)
            return std::string(f.id == 12105 ? "team auto start: stage " : "team auto stop: stage ") +
                   std::to_string(static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]}));
        return "team auto: cut short";
    case 29070:
        // The client's saved value (a key and an integer), which the server only keeps.
        if (b.size() >= 2) {
            const size_t n = static_cast<size_t>(b[0]) << 8 | b[1];
            // The integer follows the key directly: 00 02 68 70 00 00 00 07 has n = 2, needs 8
            // bytes and reads as "hp = 7".
            if (b.size() >= 2 + n + 4)
                return "client value: " + std::string(b.begin() + 2, b.begin() + 2 + static_cast<std::ptrdiff_t>(n)) + " = " +
                       std::to_string(Int(b, 2 + n));
        }
        return "client value: cut short";
    // An empty result tells ReadLoop to print no extra line.
    default: return {};
    }
}

} // namespace

GameServer::GameServer(GameScenario scenario_, uint16_t port_, std::string name_)
    : scenario(std::move(scenario_)), hostilePlayed(scenario.hostile.size(), false), requestedPort(port_), name(std::move(name_)) {}

void GameServer::SetFrameLog(const std::string& path) {
    if (path.empty()) {
        frameLog.reset();
        return;
    }
    // Only the path is set here; Start opens the file and counts this server as a user of it.
    frameLog = std::make_shared<FrameLogFile>();
    frameLog->path = path;
}

GameServer::~GameServer() { Stop(); }

// The requests a client sends without awaiting any reply: the server only reads them.
bool GameServer::IsReport(int16_t id) {
    switch (id) {
    case 101:   // the heartbeat
    case 105:   // the client's text
    case 10011: // a window opened
    case 10012: // a point of the road reached
    case 10013: // a guide step shown or ended
    case 12005: // a wave's fighters, for the server's check
    case 12215: // a battle record shared
    case 15001: // a chat line, shown when the server sends it back
    case 29070: // a value the server keeps for the client
        return true;
    default: return false;
    }
}

namespace {
// Whether steps arm the next arrival of request id with steps of their own.
bool Arms(const std::vector<Step>& steps, int16_t id) {
    // Looks into nested steps too: if a step arms 5 and the steps for 5 arm 7, both 5 and 7 count.
    for (const Step& s : steps)
        if (s.kind == Step::Kind::Next && (s.nextId == id || Arms(s.nextSteps, id))) return true;
    return false;
}

// A match on a first-byte key ignores which byte it asks for, so true means that some arrival of
// id can be answered, not that each one will be.
bool Names(const GameScenario& scenario, int16_t id) {
    if (scenario.replies.contains(id) || scenario.turns.contains(id)) return true;
    for (const auto& [key, steps] : scenario.repliesByFirstByte)
        if (key.first == id || Arms(steps, id)) return true;
    for (const auto& [key, steps] : scenario.replies)
        if (Arms(steps, id)) return true;
    for (const auto& [key, turns] : scenario.turns)
        for (const auto& steps : turns)
            if (Arms(steps, id)) return true;
    return false;
}
} // namespace

bool GameServer::Answers(int16_t id) const {
    std::lock_guard lock(mutex);
    if (answeredElsewhere.contains(id) || Names(scenario, id)) return true;
    // Every added role counts here, whether or not a connection has been set to answer from it.
    return std::any_of(roleReplies.begin(), roleReplies.end(), [id](const GameScenario& own) { return Names(own, id); });
}

void GameServer::Say(const std::string& text) const {
    if (verbose)
        std::fprintf(stderr, "[sandbox %s] %s\n", name.c_str(), text.c_str());
}

bool GameServer::Start(std::string* error) {
    // The message is built before close, which could overwrite errno. Setting listenFd back to -1
    // lets Start be tried again after a failure.
    auto fail = [&](const std::string& what) {
        if (error)
            *error = "game server: " + what + ": " + std::strerror(errno);
        if (listenFd >= 0)
            ::close(listenFd);
        listenFd = -1;
        return false;
    };
    // A second Start on a listening server succeeds and changes nothing.
    if (listenFd >= 0)
        return true;
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return fail("socket");
    int one = 1;
    setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(requestedPort);
    if (::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return fail("bind 127.0.0.1:" + std::to_string(requestedPort));
    if (::listen(listenFd, 16) != 0)
        return fail("listen");
    socklen_t len = sizeof addr;
    // With requestedPort 0 the system picks a free port, and only getsockname tells which; Address
    // depends on it.
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    if (frameLog) {
        std::lock_guard logLock(frameLog->mutex);
        // Servers may share one log file. The first to start opens and empties it, and later ones
        // find it open and add to it, so their lines are kept.
        if (!frameLog->out.is_open()) frameLog->out.open(frameLog->path, std::ios::out | std::ios::trunc);
        if (!frameLog->out) {
            // A failed stream open need not leave a useful errno, and fail puts strerror(errno)
            // into its message.
            errno = EIO;
            return fail("open frame log " + frameLog->path);
        }
        ++frameLog->users;
        onFrameLog = true;
    }
    {
        std::lock_guard lock(mutex);
        // Must be cleared before the accept thread starts, or after an earlier Stop the first
        // client would be turned away.
        stopping = false;
    }
    acceptThread = std::thread([this] { AcceptLoop(); });
    Say("listening on " + Address());
    return true;
}

std::string GameServer::Address() const { return "127.0.0.1:" + std::to_string(port); }

void GameServer::Stop() {
    std::vector<std::shared_ptr<Connection>> all;
    {
        std::lock_guard lock(mutex);
        // Makes a repeated call harmless, as when the destructor runs after an explicit Stop.
        if (stopping && listenFd < 0)
            return;
        stopping = true;
        all = connections;
        // Shutting the sockets down wakes threads blocked in recv or send, and the notify wakes
        // writers that wait for steps or sit out a delay.
        for (auto& c : all) {
            c->dead = true;
            if (c->fd >= 0)
                ::shutdown(c->fd, SHUT_RDWR);
            c->wake.notify_all();
        }
    }
    if (listenFd >= 0)
        ::shutdown(listenFd, SHUT_RDWR); // wakes the blocked accept
    if (acceptThread.joinable())
        acceptThread.join();
    // Closed only after the join, so that accept4 cannot run on a number the system has given to
    // something else.
    if (listenFd >= 0)
        ::close(listenFd);
    listenFd = -1;
    {
        // Connections accepted while the first pass ran.
        std::lock_guard lock(mutex);
        all = connections;
        for (auto& c : all) {
            c->dead = true;
            ::shutdown(c->fd, SHUT_RDWR);
            c->wake.notify_all();
        }
    }
    // The joins run without the mutex, because both loops need it to finish. The accept thread is
    // gone by now, so the copied list is complete.
    for (auto& c : all) {
        if (c->reader.joinable())
            c->reader.join();
        if (c->writer.joinable())
            c->writer.join();
        ::close(c->fd);
        c->fd = -1;
    }
    {
        std::lock_guard lock(mutex);
        // Only the connections are dropped. The received frames and the accepted and ended totals
        // stay readable, and a later Start goes on counting from them.
        connections.clear();
    }
    if (frameLog) {
        std::lock_guard logLock(frameLog->mutex);
        // The last user closes the shared file. onFrameLog keeps a server that was not counted in
        // Start from lowering the count.
        if (onFrameLog && --frameLog->users == 0 && frameLog->out.is_open()) frameLog->out.close();
        onFrameLog = false;
    }
    changed.notify_all();
}

void GameServer::AcceptLoop() {
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // shut down by Stop
        }
        int one = 1;
        // Without this the system may hold back small writes and join them, which would blur the
        // separate pieces WriteLoop makes from a step's cuts.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        {
            // Held from the stopping check until both threads are stored. Stop therefore finds
            // either no trace of this connection or one whose threads it can join.
            std::lock_guard lock(mutex);
            if (stopping) {
                ::close(fd);
                return;
            }
            c->id = ++accepted;
            connections.push_back(c);
            // Queued before the reader exists, so the greeting steps come ahead of any answer.
            Enqueue(*c, scenario.onConnect);
            c->reader = std::thread([this, c] { ReadLoop(c); });
            c->writer = std::thread([this, c] { WriteLoop(c); });
        }
        changed.notify_all();
        Say("connection " + std::to_string(c->id) + " accepted");
    }
}

void GameServer::ReadLoop(std::shared_ptr<Connection> c) {
    for (;;) {
        std::vector<uint8_t> frame(8);
        if (!RecvExact(c->fd, frame.data(), 8))
            break;
        // The header is eight bytes, high byte first: body length, id, account. The length leaves
        // the header out, so 01 2c means a body of 300 and a frame of 308. From 80 00 upwards the
        // int16_t turns negative and the connection is ended below.
        auto bodyLength = static_cast<int16_t>((frame[0] << 8) | frame[1]);
        ReceivedFrame f;
        f.connection = c->id;
        f.id = static_cast<int16_t>((frame[2] << 8) | frame[3]);
        f.account = static_cast<int32_t>((uint32_t{frame[4]} << 24) | (uint32_t{frame[5]} << 16) |
                                         (uint32_t{frame[6]} << 8) | uint32_t{frame[7]});
        if (bodyLength < 0) {
            Say("connection " + std::to_string(c->id) + ": negative body length, closing");
            break;
        }
        frame.resize(8 + static_cast<size_t>(bodyLength));
        if (bodyLength > 0 && !RecvExact(c->fd, frame.data() + 8, static_cast<size_t>(bodyLength)))
            break;
        f.bytes = std::move(frame);
        int16_t id = f.id;
        Say("connection " + std::to_string(c->id) + " received " + std::to_string(id) + " " + ToHex(f.bytes));
        if (std::string what = Describe(f); !what.empty())
            Say("connection " + std::to_string(c->id) + " " + what);
        // Copied now because f is moved away on the next line while the answer still needs the
        // body.
        const std::vector<uint8_t> body = f.Body();
        // Recording comes before answering, so whoever sees a reply can already find its request
        // in Received. It also has to stay ahead of the lock below, since Record takes the same
        // mutex.
        Record(std::move(f));
        std::lock_guard lock(mutex);
        // An armed reply first, then the entered role's own, then the scenario's.
        const std::vector<Step>* steps = nullptr;
        if (auto next = armed.find(id); next != armed.end()) {
            // Taken out and erased before Enqueue, since these steps may arm the same id again;
            // erasing afterwards would lose the new entry. An armed reply thus serves one request,
            // from whichever connection sends it first.
            std::vector<Step> armedSteps = std::move(next->second);
            armed.erase(next);
            Say("connection " + std::to_string(c->id) + ": " + std::to_string(id) + " answered as an earlier reply set");
            Enqueue(*c, armedSteps, body);
        } else if ((c->own && (steps = Answer(roleReplies[*c->own], c->ownTurnsPlayed, id, body))) ||
                   (steps = Answer(scenario, turnsPlayed, id, body))) {
            Enqueue(*c, *steps, body);
        } else if (!answeredElsewhere.contains(id) && !IsReport(id)) {
            // Always said, verbose or not: a request left unanswered holds up the client's road.
            std::fprintf(stderr, "[sandbox game] no answer for %d\n", id);
        }
        // Hostile steps come on top of the normal answer and are queued behind it. Each entry
        // plays once, at the first arrival of its id on its connection, where connection 2 is the
        // second one accepted. hostilePlayed runs parallel to scenario.hostile by index.
        for (size_t k = 0; k < scenario.hostile.size(); ++k) {
            const HostileStep& h = scenario.hostile[k];
            if (h.at != id || h.connection != c->id || hostilePlayed[k])
                continue;
            hostilePlayed[k] = true;
            Say("connection " + std::to_string(c->id) + ": hostile steps at " + std::to_string(id));
            Enqueue(*c, h.steps);
        }
    }
    {
        std::lock_guard lock(mutex);
        // The socket is shut down but not closed, since the writer may still be using it. Each
        // connection adds one to ended, here, however it came to its end.
        c->dead = true;
        ::shutdown(c->fd, SHUT_RDWR);
        ++ended;
        c->wake.notify_all();
    }
    changed.notify_all();
    Say("connection " + std::to_string(c->id) + " ended");
}

void GameServer::WriteLoop(std::shared_ptr<Connection> c) {
    std::unique_lock lock(mutex);
    for (;;) {
        c->wake.wait(lock, [&] { return c->dead || !c->pending.empty(); });
        if (c->dead)
            return;
        Step step = std::move(c->pending.front());
        c->pending.pop_front();
        // The delay starts when the step is taken from the queue, not when it was queued, so steps
        // of 100 and 50 ms finish waiting after 150. The mutex is free meanwhile, and a dying
        // connection cuts the wait short.
        if (step.delayMs > 0 &&
            c->wake.wait_for(lock, std::chrono::milliseconds(step.delayMs), [&] { return c->dead; }))
            return;
        if (step.kind == Step::Kind::Pause)
            continue;
        // Steps still queued behind a close are dropped. The shutdown also ends the reader's recv,
        // and the reader then counts the connection as ended.
        if (step.kind == Step::Kind::Close) {
            c->dead = true;
            ::shutdown(c->fd, SHUT_RDWR);
            return;
        }
        // The connection stays open and its requests are still recorded, but Enqueue now refuses
        // new steps, so the writer sleeps until the connection dies.
        if (step.kind == Step::Kind::Hold) {
            c->held = true;
            c->pending.clear();
            continue;
        }
        if (step.kind == Step::Kind::Flood) {
            if (!Flood(*c, step, lock))
                return;
            continue;
        }
        // Write without the lock: a slow reader on the other side must not stall the log.
        int fd = c->fd;
        lock.unlock();
        bool ok = true;
        size_t from = 0;
        // Each cut is an offset where one write ends and the next begins: 12 bytes with cuts 3 and
        // 8 go out as 0-3, 3-8 and 8-12. Cuts must rise and stay within the bytes, or to - from
        // would wrap. With no cuts the loop runs once.
        for (size_t i = 0; ok && i <= step.cuts.size(); ++i) {
            size_t to = i < step.cuts.size() ? step.cuts[i] : step.bytes.size();
            ok = SendAll(fd, step.bytes.data() + from, to - from);
            from = to;
        }
        lock.lock();
        if (!ok) {
            c->dead = true;
            return;
        }
    }
}

// Called with the lock held and returns with it held, releasing it for each write and wait. False
// means the connection is dead and the writer must end.
bool GameServer::Flood(Connection& c, const Step& step, std::unique_lock<std::mutex>& lock) {
    // Frames go out in batches: at a rate, one batch every 10 ms; else batches as large as fit.
    const int64_t perBatch = step.rate > 0 ? std::max<int64_t>(1, step.rate / 100) : 1024;
    std::vector<uint8_t> batch;
    for (int64_t k = 0; k < perBatch; ++k)
        batch.insert(batch.end(), step.bytes.begin(), step.bytes.end());
    const auto started = std::chrono::steady_clock::now();
    int64_t sent = 0;
    while (sent < step.count) {
        // The last batch may be short: a count of 2500 without a rate goes out as 1024, 1024 and
        // 452.
        const int64_t n = std::min(perBatch, step.count - sent);
        int fd = c.fd;
        lock.unlock();
        bool ok = SendAll(fd, batch.data(), static_cast<size_t>(n) * step.bytes.size());
        lock.lock();
        if (!ok || c.dead) {
            c.dead = true;
            return false;
        }
        sent += n;
        if (step.rate > 0 && sent < step.count) {
            // Due times are reckoned from the start of the flood, so a slow write does not push
            // back all later ones. At rate 500, the batch after the first 5 frames is due at 10
            // ms, the next at 20.
            auto due = started + std::chrono::microseconds(sent * 1000000 / step.rate);
            if (c.wake.wait_until(lock, due, [&] { return c.dead; }))
                return false;
        }
    }
    Say("connection " + std::to_string(c.id) + ": flood of " + std::to_string(sent) + " frames written");
    return true;
}

// The caller must hold the mutex. On a dead or held connection the whole list is ignored,
// including steps that would arm a reply.
void GameServer::Enqueue(Connection& c, const std::vector<Step>& steps, const std::vector<uint8_t>& request) {
    if (c.dead || c.held)
        return;
    for (const auto& s : steps) {
        if (s.kind == Step::Kind::Next)
            armed[s.nextId] = s.nextSteps;
        else
            c.pending.push_back(s.requestInts.empty() ? s : s.ForRequest(request));
    }
    c.wake.notify_all();
}

void GameServer::Record(ReceivedFrame frame) {
    {
        std::lock_guard lock(mutex);
        if (frameLog) {
            nlohmann::json line = {{"listener", name}, {"connection", frame.connection}, {"id", frame.id},
                                   {"account", frame.account}, {"hex", ToHex(frame.bytes)}};
            // Taken inside the server's mutex; keep that order wherever both are needed. Holding
            // both also keeps this server's log lines in the order of `received`.
            std::lock_guard logLock(frameLog->mutex);
            if (frameLog->out.is_open()) {
                frameLog->out << line.dump() << '\n';
                frameLog->out.flush();
            }
        }
        received.push_back(std::move(frame));
    }
    changed.notify_all();
}

// A first-byte match wins over turns, and turns over plain replies; a first-byte match does not
// advance the turn. The pointer leads into `from`, so it may be used only while the mutex is held,
// as SetReply can replace the steps.
const std::vector<Step>* GameServer::Answer(const GameScenario& from, std::map<int16_t, size_t>& turnsPlayed, int16_t id,
                                           const std::vector<uint8_t>& body) {
    if (!body.empty())
        if (auto chosen = from.repliesByFirstByte.find({id, body[0]}); chosen != from.repliesByFirstByte.end())
            return &chosen->second;
    if (auto turn = from.turns.find(id); turn != from.turns.end()) {
        const size_t n = turnsPlayed[id]++;
        // The last turn repeats: with three turns, requests get 0, 1, 2, 2 and so on. The list
        // must not be empty, since size() - 1 would wrap.
        return &turn->second[std::min(n, turn->second.size() - 1)];
    }
    if (auto it = from.replies.find(id); it != from.replies.end()) return &it->second;
    return nullptr;
}

size_t GameServer::AddRoleReplies(GameScenario replies) {
    std::lock_guard lock(mutex);
    roleReplies.push_back(std::move(replies));
    // The index is the handle for AnswerFrom and stays valid because entries are only appended.
    return roleReplies.size() - 1;
}

void GameServer::AnswerFrom(int connection, std::optional<size_t> own) {
    std::lock_guard lock(mutex);
    // Passing no index returns the connection to the scenario's replies alone. An index out of
    // range or an unknown connection changes nothing.
    for (auto& c : connections)
        if (c->id == connection && (!own || *own < roleReplies.size())) c->own = own;
}

void GameServer::SetReply(int16_t id, std::vector<Step> steps) {
    std::lock_guard lock(mutex);
    // Replaces only the plain reply, so an armed, role, first-byte or turn answer for the same id
    // still goes first.
    scenario.replies[id] = std::move(steps);
}

void GameServer::Push(const std::vector<Step>& steps) {
    std::lock_guard lock(mutex);
    // Reaches the connections open now; one accepted later does not get these steps.
    for (auto& c : connections)
        Enqueue(*c, steps);
}

std::vector<ReceivedFrame> GameServer::Received() const {
    std::lock_guard lock(mutex);
    // Returns a copy, so the caller can go through it while frames keep arriving.
    return received;
}

bool GameServer::WaitForReceived(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // The count is a total since construction, not new arrivals, so a total already reached
    // returns true at once. False means the timeout passed first.
    return changed.wait_for(lock, timeout, [&] { return received.size() >= count; });
}

int GameServer::Accepted() const {
    std::lock_guard lock(mutex);
    return accepted;
}

bool GameServer::WaitForAccepted(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [&] { return accepted >= count; });
}

int GameServer::Ended() const {
    std::lock_guard lock(mutex);
    return ended;
}

bool GameServer::WaitForEnded(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // An ended connection's reader has left its loop, so no further frame from it will be
    // recorded.
    return changed.wait_for(lock, timeout, [&] { return ended >= count; });
}

} // namespace sandbox
