// Receiving one million small frames: cut from a byte stream in socket-sized chunks and read field by
// field, as frames per second and as a ratio to a bare loop that only reads the same fields. The
// first stage is the floor of every receiving path: the reads copied into a buffer and decoded bare
// there. The last stage runs them as the client does: through the received queue and the connection's
// per-frame dispatch (ten a frame) to a handler of each id that reads its message. Every stage also
// reports the heap allocations it makes per frame, counted by replacing the global allocator, and
// the last the share of its time that the engine frames around the dispatch take.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/net/FrameCutter.h"
#include "src/net/FrameStream.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace {
std::atomic<uint64_t> allocations{0};
} // namespace

// The counting allocator: malloc underneath, so the matching delete frees with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int Frames = 1000000;
constexpr int FirstId = 21000; // clear of the error reply 20000
constexpr int Ids = 100;
constexpr size_t Chunk = Devozaz::FrameStream::BUFFER_SIZE;

// Each frame: int, short, byte and a text, like a typical small reply; every fourth text is 200
// bytes long (beyond any short-string buffer), so no body is over 256 bytes.
const std::vector<uint8_t>& Stream() {
    static const std::vector<uint8_t> stream = [] {
        std::vector<uint8_t> out;
        out.reserve(static_cast<size_t>(Frames) * 70);
        for (int i = 0; i < Frames; ++i) {
            Devozaz::SendPackage p(static_cast<int16_t>(FirstId + i % Ids));
            p.addInt(i);
            p.addShort(static_cast<int16_t>(i));
            p.addByte(static_cast<uint8_t>(i));
            p.addString(i % 4 == 0 ? std::string(200, 'x') : std::string("abcd"));
            auto bytes = p.ToBytes();
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    }();
    return stream;
}

int64_t ReadFields(Devozaz::ReceiveParse& r) {
    int64_t sum = r.getInt();
    sum += r.getShort();
    sum += r.getByte();
    sum += static_cast<int64_t>(r.getStringView().size());
    return sum + r.protocolID;
}

// The same fields read straight from the buffer, as a sound hand-written decoder would: no cutting,
// no copies, but every frame checked to lie within the bytes and every field within its body. Reads
// the whole frames from `at` on, and leaves `at` at the first frame not all there.
int64_t BareFrames(const uint8_t* data, size_t size, size_t& at) {
    int64_t sum = 0;
    while (size - at >= 8) {
        const uint8_t* p = data + at;
        auto length = static_cast<int16_t>((p[0] << 8) | p[1]);
        auto id = static_cast<int16_t>((p[2] << 8) | p[3]);
        if (length < 0 || size - at - 8 < static_cast<size_t>(length))
            break; // a bad header, or a frame not all there
        const uint8_t* b = p + 8;
        if (length >= 9) { // int, short, byte and the text's count
            auto v = static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
            auto sh = static_cast<int16_t>((b[4] << 8) | b[5]);
            uint8_t by = b[6];
            auto n = static_cast<uint16_t>((b[7] << 8) | b[8]);
            if (n <= length - 9) {
                std::string_view text(reinterpret_cast<const char*>(b + 9), n);
                sum += v + sh + by + static_cast<int64_t>(text.size()) + id;
            }
        }
        at += 8 + static_cast<size_t>(length);
    }
    return sum;
}

int64_t BareLoop(const std::vector<uint8_t>& s) {
    size_t at = 0;
    return BareFrames(s.data(), s.size(), at);
}

// The least any receiving path pays: the stream arrives in reads of the client's size, each copied
// into one reused buffer after the part frame the last one left (as a socket read copies into the
// receive buffer), and the bare decoder reads the whole frames there. Its speed_vs_bare is the
// ceiling for the stages that follow, which receive their bytes the same way.
int64_t CopyAndBareRead(const std::vector<uint8_t>& s) {
    constexpr size_t Read = 32768;
    static std::vector<uint8_t> buffer(Read + 8 + 32767); // a read after the longest part frame
    int64_t sum = 0;
    size_t filled = 0;
    for (size_t at = 0; at < s.size(); at += Read) {
        const size_t n = std::min(Read, s.size() - at);
        std::memcpy(buffer.data() + filled, s.data() + at, n);
        filled += n;
        size_t read = 0;
        sum += BareFrames(buffer.data(), filled, read);
        std::memmove(buffer.data(), buffer.data() + read, filled - read);
        filled -= read;
    }
    return sum;
}

int64_t CutAndRead(const std::vector<uint8_t>& s) {
    int64_t sum = 0;
    // Each frame, once read, is handed back to be refilled by the next one, as a consumer does.
    Devozaz::FrameCutter* self = nullptr;
    Devozaz::FrameCutter cutter([&sum, &self](std::shared_ptr<Devozaz::ReceiveParse> f) {
        sum += ReadFields(*f);
        self->GiveSpare(std::move(f));
    });
    self = &cutter;
    for (size_t at = 0; at < s.size(); at += Chunk)
        cutter.Feed(std::span<const uint8_t>(s.data() + at, std::min(Chunk, s.size() - at)));
    return sum;
}

// As the connection runs it: frames go through the locked queue and are taken off its head.
int64_t CutQueueAndRead(const std::vector<uint8_t>& s) {
    int64_t sum = 0;
    Devozaz::ReceiveQueue queue;
    Devozaz::FrameCutter cutter([&queue](std::shared_ptr<Devozaz::ReceiveParse> f) { queue.Push(std::move(f)); });
    for (size_t at = 0; at < s.size(); at += Chunk) {
        cutter.Feed(std::span<const uint8_t>(s.data() + at, std::min(Chunk, s.size() - at)));
        while (auto head = queue.Front()) {
            head->Reset();
            sum += ReadFields(*head);
            queue.PopFront(head);
            cutter.GiveSpare(std::move(head));
        }
    }
    return sum;
}

// The client's world with its connection manager, and a handler on every id of the stream.
struct Client {
    eng::TestDriver driver;
    Devozaz::NetWorkManager* net = nullptr;
    static inline int64_t sum = 0;
    static inline uint64_t steps = 0; // engine frames stepped by the last pass

    static void Read(const eng::Objs&) { sum += ReadFields(*Devozaz::NetWorkManager::existing()->GetReceive()); }

    Client() {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        root->AddComponent<Devozaz::GameControl>()->StopRoutine("StartUp");
        Devozaz::Debuger::EnableLog = false; // as in a build without the test flag
        net = Devozaz::NetWorkManager::instance();
        for (int id = FirstId; id < FirstId + Ids; ++id)
            net->AddEvent(id, eng::Handler(&Client::Read), true);
    }
};

// As the receive thread hands them over: the frames cut from each read written into the free slots
// of the connection's bounded queue and queued together; reads of a size that fits the queue's
// bound.
Client& TheClient() {
    static Client client;
    return client;
}

int64_t CutQueueAndDispatch(const std::vector<uint8_t>& s) {
    Client& client = TheClient();
    Client::sum = 0;
    Client::steps = 0;
    // Made once, as the stream's are for the whole connection: the slots' frames are refilled.
    static Devozaz::FrameWriter writer(*client.net->ReceiveList());
    static Devozaz::FrameCutter cutter(writer);
    constexpr size_t Read = 32768;
    for (size_t at = 0; at < s.size(); at += Read) {
        cutter.Feed(std::span<const uint8_t>(s.data() + at, std::min(Read, s.size() - at)));
        writer.Publish();
        if (writer.Refused())
            std::abort(); // the reads never pass the queue's bound
        while (client.net->Queued() > 0) {
            client.driver.Step();
            ++Client::steps;
        }
    }
    return Client::sum;
}

using Clock = std::chrono::steady_clock;

void Measure(benchmark::State& state, int64_t (*path)(const std::vector<uint8_t>&)) {
    const auto& s = Stream();
    double pathSeconds = 0, bareSeconds = 0;
    // Warm (the queue's ring and its spare frames are made once), and both sides read the same
    // fields: their sums agree.
    if (path(s) != BareLoop(s)) {
        state.SkipWithError("the path and the hand-written decoder read different values");
        return;
    }
    uint64_t allocated = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(path(s));
        allocated += allocations.load(std::memory_order_relaxed) - before;
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareLoop(s));
        auto t2 = Clock::now();
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        pathSeconds += seconds;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * Frames);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()) * Frames / pathSeconds);
    state.counters["ratio_to_bare"] = pathSeconds / bareSeconds;
    // Throughput against the hand-written decoder: 1 is as fast, 0.5 half as fast.
    state.counters["speed_vs_bare"] = bareSeconds / pathSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / (static_cast<double>(state.iterations()) * Frames);
}

void BM_CopyAndBareRead(benchmark::State& state) { Measure(state, &CopyAndBareRead); }
void BM_CutAndRead(benchmark::State& state) { Measure(state, &CutAndRead); }
void BM_CutQueueAndRead(benchmark::State& state) { Measure(state, &CutQueueAndRead); }
// The dispatch stage also reports what share of its time the engine frames themselves take (the
// world's frame around the connection's update, ten messages a frame), timed as as many frames
// stepped with nothing queued.
void BM_CutQueueAndDispatch(benchmark::State& state) {
    Measure(state, &CutQueueAndDispatch);
    if (state.error_occurred())
        return;
    Client& client = TheClient();
    const uint64_t steps = Client::steps;
    auto t0 = Clock::now();
    for (uint64_t k = 0; k < steps; ++k)
        client.driver.Step();
    const double idle = std::chrono::duration<double>(Clock::now() - t0).count();
    const double perPass = Frames / state.counters["frames_per_second"];
    state.counters["engine_frames"] = static_cast<double>(steps);
    state.counters["engine_frames_share"] = idle / perPass;
}

void BM_BareRead(benchmark::State& state) {
    const auto& s = Stream();
    for (auto _ : state)
        benchmark::DoNotOptimize(BareLoop(s));
    state.SetItemsProcessed(state.iterations() * Frames);
}

} // namespace

BENCHMARK(BM_CopyAndBareRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutQueueAndRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutQueueAndDispatch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);
