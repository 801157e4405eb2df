#pragma once
// A client of the sandbox's game server for the tests of the server and the frame stream: it sends
// bytes or a request and reads back the frames that answer it; and the sandbox it talks to.
#include "engine/net/TcpSocket.h"
#include "src/net/FrameStream.h"
#include "src/net/SendPackage.h"
#include "tools/sandbox/Sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sandboxtest {

struct Client {
    static constexpr std::chrono::seconds Wait{15}; // a bound only a stopped server reaches on a loaded machine
    std::shared_ptr<eng::net::TcpSocket> socket = std::make_shared<eng::net::TcpSocket>();
    std::shared_ptr<Devozaz::ReceiveQueue> queue = std::make_shared<Devozaz::ReceiveQueue>();
    std::unique_ptr<Devozaz::FrameStream> stream;
    size_t seen = 0;

    explicit Client(uint16_t port) {
        auto r = socket->Connect("127.0.0.1", port, std::chrono::milliseconds(2000));
        EXPECT_TRUE(r) << r.message;
        stream = std::make_unique<Devozaz::FrameStream>(socket, queue);
    }
    void Send(const std::vector<uint8_t>& bytes) { EXPECT_TRUE(socket->Send(bytes)); }
    void Send(Devozaz::SendPackage p) { Send(p.ToBytes()); }
    // Every frame received so far, and their ids.
    std::vector<std::shared_ptr<Devozaz::ReceiveParse>> Frames() const {
        auto s = queue->Snapshot();
        return {s.begin(), s.end()};
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& f : queue->Snapshot()) ids.push_back(f->protocolID);
        return ids;
    }
    // Sends a request and returns the ids of the n frames that answer it.
    std::vector<int> Ask(Devozaz::SendPackage p, size_t n) {
        Send(std::move(p));
        EXPECT_TRUE(queue->WaitForCount(seen + n, Wait));
        std::vector<int> ids;
        auto frames = queue->Snapshot();
        for (size_t i = seen; i < frames.size(); ++i) ids.push_back(frames[i]->protocolID);
        last.assign(frames.begin(), frames.end());
        seen = frames.size();
        return ids;
    }
    std::vector<std::shared_ptr<Devozaz::ReceiveParse>> last;
};

// A request and the ids of the frames that answer it, with what it asks.
struct Answer {
    const char* what;
    Devozaz::SendPackage request;
    std::vector<int> answer;
};

// Asks each request in turn and expects its answer's ids.
inline void ExpectAnswers(Client& c, const std::vector<Answer>& cases) {
    for (const Answer& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(c.Ask(k.request, k.answer.size()), k.answer);
    }
}

// A sandbox started on this scenario; null (with a failure) when it does not start.
inline std::unique_ptr<sandbox::Sandbox> Started(const nlohmann::json& scenario) {
    sandbox::SandboxOptions o;
    o.scenario = sandbox::Scenario::FromJson(scenario);
    auto box = std::make_unique<sandbox::Sandbox>(std::move(o));
    if (!box->Start()) {
        ADD_FAILURE() << "the sandbox did not start";
        return nullptr;
    }
    return box;
}

} // namespace sandboxtest
