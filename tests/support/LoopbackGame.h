#pragma once
// The sandbox's game server on loopback and the client's game connection to it, for a test that
// checks what the client sent. SentFrames ends the test's traffic with a marker frame and returns
// everything the server got before it, so an empty list means nothing was sent, not "not yet".
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "tools/sandbox/GameServer.h"

namespace testsupport {

class LoopbackGame {
public:
    static constexpr std::chrono::milliseconds Wait{15000}; // bound of every wait on the server (a loaded machine is slow)
    static constexpr int16_t MarkerId = 32100;             // an id the client never sends

    LoopbackGame() = default;
    LoopbackGame(const LoopbackGame&) = delete;
    LoopbackGame& operator=(const LoopbackGame&) = delete;
    ~LoopbackGame() { Stop(); }

    // Starts the server (once) and connects the client's connection manager to it.
    bool Connect(std::string* error) {
        if (!started && !(started = server.Start(error))) return false;
        Devozaz::NetWorkManager* net = Devozaz::NetWorkManager::instance();
        if (!net) {
            *error = "no connection manager: the root object is not up";
            return false;
        }
        int before = server.Accepted();
        if (!net->ConnectSocket("127.0.0.1", server.Port()) || !server.WaitForAccepted(before + 1, Wait)) {
            *error = "the client did not connect to the game server";
            return false;
        }
        return true;
    }

    // The frames the server received since the last call, up to the marker that this sends and
    // waits for; the connection must be up. Empty, with the failure in error, when the marker
    // never came.
    std::vector<sandbox::ReceivedFrame> SentFrames(std::string* error) {
        Devozaz::SendPackage(MarkerId).Send();
        auto deadline = std::chrono::steady_clock::now() + Wait;
        for (;;) {
            std::vector<sandbox::ReceivedFrame> got = server.Received();
            std::vector<sandbox::ReceivedFrame> out;
            size_t seen = 0;
            for (sandbox::ReceivedFrame& f : got) {
                if (f.id == MarkerId) {
                    if (++seen > markers) break;
                } else if (seen == markers) {
                    out.push_back(std::move(f));
                }
            }
            if (seen > markers) {
                ++markers;
                return out;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !server.WaitForReceived(got.size() + 1, left)) {
                *error = "the marker frame did not reach the game server";
                return {};
            }
        }
    }

    sandbox::GameServer& Server() { return server; }

    // A frame the server writes: its id and body.
    using Frame = std::pair<int16_t, std::vector<uint8_t>>;
    // The server answers request with these frames, in order, from now on.
    void Answer(int16_t request, const std::vector<Frame>& frames) {
        std::vector<sandbox::Step> steps;
        for (const auto& [id, body] : frames) steps.push_back(WriteStep(id, body));
        server.SetReply(request, std::move(steps));
    }
    // The bare acknowledgement, and the refusal of a request whose reply is `of`.
    static Frame Ack();
    static Frame Refusal(int16_t of) {
        std::vector<uint8_t> b;
        sandbox::FrameBytes::Short(b, 1);
        sandbox::FrameBytes::Short(b, of);
        return {Devozaz::SendPackage::SM_PROTOCOL, b};
    }

    // The server's step that writes a frame of id with body.
    static sandbox::Step WriteStep(int16_t id, const std::vector<uint8_t>& body = {}) {
        return sandbox::Step{sandbox::Step::Kind::Write, 0, sandbox::FrameBytes::Frame(id, body), {}};
    }
    // The body of a frame the server received (after its 8-byte header), in hex.
    static std::string BodyHex(const sandbox::ReceivedFrame& f) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (size_t i = 8; i < f.bytes.size(); ++i) {
            out += digits[f.bytes[i] >> 4];
            out += digits[f.bytes[i] & 15];
        }
        return out;
    }

    // Drops the client's connection (without its disconnect box) and stops the server.
    void Stop() {
        if (Devozaz::NetWorkManager* net = Devozaz::NetWorkManager::existing())
            net->DisConnect(Devozaz::NetWorkManager::DisConnectSilent);
        server.Stop();
    }

private:
    sandbox::GameServer server;
    bool started = false;
    size_t markers = 0; // markers already answered
};

} // namespace testsupport
