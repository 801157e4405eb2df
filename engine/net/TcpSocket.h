#pragma once
// A blocking TCP client socket. Connect is bounded by a time-out; Send and Receive block. Close may
// be called from any thread and wakes a Receive blocked on another thread; the descriptor itself is
// released only when the object is destroyed, so a thread still inside Receive or Send never sees a
// reused descriptor. Hold it by std::shared_ptr when a receive thread shares it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace eng::net {

enum class AddressFamily { IPv4, IPv6 };

const char* AddressFamilyName(AddressFamily family); // "InterNetwork" / "InterNetworkV6"

// One resolved address with its family, ready to connect to.
struct Address {
    AddressFamily family = AddressFamily::IPv4;
    std::string text; // numeric form, e.g. "127.0.0.1" or "::1"
    uint16_t port = 0;
    std::vector<uint8_t> sockaddrBytes; // the platform's socket address
};

enum class ConnectError { None, Unresolved, Refused, TimedOut, Closed, Other };

struct ConnectResult {
    ConnectError error = ConnectError::None;
    std::string message; // empty on success
    explicit operator bool() const { return error == ConnectError::None; }
};

// Name resolution in the order the resolver gives. On failure the list is empty and error holds
// the resolver's text.
std::vector<Address> Resolve(const std::string& host, uint16_t port, std::string* error = nullptr);

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Creates a socket of the address's family and connects, giving up after timeout.
    ConnectResult Connect(const Address& address, std::chrono::milliseconds timeout);
    // Resolves host and connects to the first address; a name that does not resolve fails as a
    // connect does (ConnectError::Unresolved), never by throwing. family receives the family used.
    ConnectResult Connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                          AddressFamily* family = nullptr);

    // Writes every byte, blocking until the system has taken them. False on any failure (the socket
    // then no longer reports itself connected); error receives the reason.
    bool Send(std::span<const uint8_t> bytes, std::string* error = nullptr);

    // Reads up to buffer.size() bytes, blocking. Returns the count (> 0), 0 when the peer has closed
    // its side, -1 on error or after Close. After 0 or -1 the socket no longer reports itself
    // connected.
    std::ptrdiff_t Receive(std::span<uint8_t> buffer, std::string* error = nullptr);

    // Ends the connection in both directions; safe from any thread and more than once.
    void Close();

    // True from a successful connect until Close, a peer close seen by Receive, or a failed I/O.
    bool Connected() const { return connected.load(std::memory_order_acquire); }
    // True once Close has been called (by either thread).
    bool Closed() const { return closed.load(std::memory_order_acquire); }

private:
    int fd = -1;
    std::atomic<bool> connected{false};
    std::atomic<bool> closed{false};
    std::mutex closeMutex;
};

} // namespace eng::net
