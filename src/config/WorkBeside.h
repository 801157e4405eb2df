#pragma once
// Work on what the table archive's download brought (its write, inflate, a large table's parse),
// run on a thread of its own while the frames go on; a routine takes its result once Ready. It
// counts as work beside the frames (NetWait) until its result can be taken, so that a frame loop
// not paced by the clock waits for it instead of running frames that would not find it yet.
// Going away waits for the work to end.
#include "engine/net/NetWait.h"

#include <chrono>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace Devozaz {

template <class R>
class WorkBeside {
public:
    WorkBeside() = default;
    // Runs work here when no thread is to be had.
    template <class F>
    explicit WorkBeside(F work) {
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        result = task->get_future();
        eng::net::NetWait::WorkBegan();
        // The result is there before the work stops counting.
        auto run = [task] {
            (*task)();
            eng::net::NetWait::WorkEnded();
        };
        try {
            thread = std::thread(run);
        } catch (const std::system_error&) {
            run();
        }
    }
    ~WorkBeside() { Join(); }
    WorkBeside(WorkBeside&& other) noexcept = default;
    WorkBeside& operator=(WorkBeside&& other) noexcept {
        Join();
        result = std::move(other.result);
        thread = std::move(other.thread);
        return *this;
    }
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    // A result is to be taken (none once taken or when no work was given).
    bool Valid() const { return result.valid(); }
    bool Ready() const { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Waits for the result if it is not there yet.
    R Get() { return result.get(); }
    void Wait() const { result.wait(); }

private:
    void Join() {
        if (thread.joinable()) {
            thread.join();
        }
    }

    std::future<R> result;
    std::thread thread;
};

} // namespace Devozaz
