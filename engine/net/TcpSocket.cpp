/*
 * Resolves names and runs one TCP connection over a single descriptor. Connect opens the
 * descriptor non-blocking so that its wait can be bounded, then makes it blocking for Send and
 * Receive. Close may come from another thread at any stage: it sets closed, then shuts the
 * descriptor down, and the other methods check that flag to tell a local close from a failure. The
 * descriptor number stays in fd until the destructor, so an object that has opened one cannot
 * connect a second time.
 */
#include "engine/net/TcpSocket.h"

#include "engine/net/NetWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace eng::net {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

void SetError(std::string* out, std::string text) {
    if (out)
        *out = std::move(text);
}

// Reads the flags first and changes only O_NONBLOCK, so the other flags stay as they were. False
// when either fcntl call fails.
bool SetBlocking(int fd, bool blocking) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

ConnectError ErrorKind(int err) {
    switch (err) {
    case ECONNREFUSED: return ConnectError::Refused;
    case ETIMEDOUT: return ConnectError::TimedOut;
    default: return ConnectError::Other;
    }
}

// Waits for a non-blocking connect to finish; returns 0 or the errno of the failure.
int AwaitConnect(int fd, std::chrono::milliseconds timeout) {
    // A fixed end time, so that signals cannot stretch the wait: with a timeout of 500 ms and an
    // interruption after 200 ms, the next poll gets about 300 ms.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return ETIMEDOUT;
        pollfd p{fd, POLLOUT, 0};
        int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return errno;
        if (r == 0)
            return ETIMEDOUT;
        // Being writable only means that the attempt is over. SO_ERROR holds its outcome: 0 when
        // connected, otherwise an errno such as ECONNREFUSED.
        int soError = 0;
        socklen_t len = sizeof soError;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
            return errno;
        return soError;
    }
}

} // namespace

const char* AddressFamilyName(AddressFamily family) {
    return family == AddressFamily::IPv6 ? "InterNetworkV6" : "InterNetwork";
}

std::vector<Address> Resolve(const std::string& host, uint16_t port, std::string* error) {
    std::vector<Address> out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (rc != 0) {
        SetError(error, std::string("cannot resolve \"") + host + "\": " + gai_strerror(rc));
        return out;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET && ai->ai_family != AF_INET6)
            continue;
        Address a;
        a.family = ai->ai_family == AF_INET6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
        a.port = port;
        auto* bytes = reinterpret_cast<const uint8_t*>(ai->ai_addr);
        // Copied, as freeaddrinfo below releases the list that ai_addr points into.
        a.sockaddrBytes.assign(bytes, bytes + ai->ai_addrlen);
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = a.family == AddressFamily::IPv6
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr)
                              : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr);
        inet_ntop(ai->ai_family, raw, text, sizeof text);
        a.text = text;
        out.push_back(std::move(a));
    }
    freeaddrinfo(list);
    // The lookup can succeed and still leave nothing, when its entries are of neither IP family.
    if (out.empty())
        SetError(error, "no address for \"" + host + "\"");
    return out;
}

TcpSocket::~TcpSocket() {
    Close();
    if (fd >= 0)
        ::close(fd);
}

ConnectResult TcpSocket::Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                 AddressFamily* family) {
    std::string error;
    auto addresses = Resolve(host, port, &error);
    if (addresses.empty())
        return {ConnectError::Unresolved, error};
    // Set before connecting, so the caller learns the family even when the connect fails. Only the
    // first address is tried.
    if (family)
        *family = addresses.front().family;
    return Connect(addresses.front(), timeout);
}

ConnectResult TcpSocket::Connect(const Address& address, std::chrono::milliseconds timeout) {
    // fd is not reset after a failed connect, so another attempt needs a new TcpSocket.
    if (fd >= 0)
        return {ConnectError::Other, "socket already used"};
    if (closed.load())
        return {ConnectError::Closed, "socket closed"};
    if (address.sockaddrBytes.empty())
        return {ConnectError::Other, "empty address"};
    int domain = address.family == AddressFamily::IPv6 ? AF_INET6 : AF_INET;
    // Non-blocking from the start: connect then returns at once with EINPROGRESS, and AwaitConnect
    // does the waiting with a limit.
    int s = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (s < 0)
        return {ConnectError::Other, ErrnoText(errno)};
    {
        // Published under the mutex that Close takes. A Close that comes later finds the
        // descriptor and shuts it down; one that came just before sees -1, and the check of closed
        // after the connect catches it.
        std::lock_guard lock(closeMutex);
        fd = s;
    }
    auto* sa = reinterpret_cast<const sockaddr*>(address.sockaddrBytes.data());
    auto len = static_cast<socklen_t>(address.sockaddrBytes.size());
    int err = 0;
    if (::connect(s, sa, len) != 0) {
        err = errno;
        // An interrupted connect carries on in the background, so it is awaited like one in
        // progress instead of being called again.
        if (err == EINPROGRESS || err == EINTR)
            err = AwaitConnect(s, timeout);
    }
    if (err == 0 && closed.load())
        return {ConnectError::Closed, "socket closed"};
    if (err != 0) {
        std::string text = err == ETIMEDOUT ? "connect timed out" : ErrnoText(err);
        return {ErrorKind(err), text + " (" + address.text + ":" + std::to_string(address.port) + ")"};
    }
    // Send and Receive count on the system to do their waiting; left non-blocking, they would take
    // EAGAIN for a failure.
    SetBlocking(s, true);
    int one = 1;
    // Frames are written whole; waiting to coalesce them only delays replies.
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connected.store(true, std::memory_order_release);
    return {};
}

bool TcpSocket::Send(std::span<const uint8_t> bytes, std::string* error) {
    if (fd < 0 || closed.load(std::memory_order_acquire)) {
        SetError(error, "socket not connected");
        return false;
    }
    NetWait::Sent(); // before the bytes go, so a quick reply cannot come before it
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
        // SIGPIPE, which by default ends the process. The system may take only part: if 600 of
        // 1000 bytes go, the next pass sends the 400 from offset 600.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetError(error, n < 0 ? ErrnoText(errno) : "send wrote nothing");
            connected.store(false, std::memory_order_release);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::ptrdiff_t TcpSocket::Receive(std::span<uint8_t> buffer, std::string* error) {
    if (fd < 0 || closed.load(std::memory_order_acquire)) {
        SetError(error, "socket closed");
        return -1;
    }
    if (buffer.empty())
        return -1;
    for (;;) {
        ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0)
            return n;
        connected.store(false, std::memory_order_release);
        // A local Close shuts the socket down, which also reads as end of stream: tell them apart.
        if (closed.load(std::memory_order_acquire)) {
            SetError(error, "socket closed");
            return -1;
        }
        // The buffer is not empty here, so 0 can only mean that the peer ended its stream.
        if (n == 0) {
            SetError(error, "closed by peer");
            return 0;
        }
        SetError(error, ErrnoText(errno));
        return -1;
    }
}

void TcpSocket::Close() {
    std::lock_guard lock(closeMutex);
    // Only the first call goes on. The flag is set before the shutdown, so a Receive woken by it
    // finds closed set and does not report a close by the peer.
    if (closed.exchange(true))
        return;
    connected.store(false, std::memory_order_release);
    // shutdown, not close: it wakes a recv blocked on another thread while the descriptor stays
    // valid (and unreused) until the destructor.
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

} // namespace eng::net
