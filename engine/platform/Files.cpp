/*
 * Reads whole files under a size limit, replaces files by way of a temp file and a rename, and
 * flushes batches of paths to disk on several threads. Both readers share one template, and both
 * kinds of replacing write share Replace, which differs only in whether it waits for the disk.
 * Sync shares out the paths of a batch between the calling thread and a process-wide pool of
 * helpers. The batch lives on the caller's stack, so the pool lets the caller go only once no
 * helper is using it.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The result is false on every path, so a caller can report and return in one statement. The error
// number is a parameter because cleanup calls made before reporting may overwrite errno.
bool Fail(std::string* error, const fs::path& file, std::string_view what, int code) {
    if (error)
        *error = std::string(what) + " " + file.string() + ": " + std::strerror(code);
    return false;
}

// Closes a descriptor on every path.
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same number twice, and by then another thread may have been given
    // that number for a file of its own.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }
    // Hands the descriptor over and leaves -1 behind, so the destructor does not close it again.
    int release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// Buffer needs one-byte elements, since its size is used directly as a byte count.
template <class Buffer>
std::optional<Buffer> ReadInto(const fs::path& file, std::string* error, uint64_t maxBytes) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        Fail(error, file, "cannot open", errno);
        return std::nullopt;
    }
    // Asking the open descriptor rather than the path ensures that the file checked is the file
    // read.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = "not a regular file: " + file.string();
        return std::nullopt;
    }
    // Refuses a file already known to be too large before memory is set aside for it.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        if (error)
            *error = "file too large: " + file.string();
        return std::nullopt;
    }
    Buffer out;
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (true) {
        // A full buffer does not prove the end of the file; only a read of 0 bytes does. A
        // 100-byte file fills its buffer, which then grows to 65636 bytes, and the next read
        // returns 0. Growing first also keeps an empty file from asking for 0 bytes.
        if (done == out.size()) {
            // The file may have grown since fstat; read on in pieces up to the limit.
            if (out.size() >= maxBytes + 1)
                break;
            // The one byte beyond the limit tells a file of exactly maxBytes from a longer one.
            // With a limit of 10 the buffer stops at 11, and an 11th byte read means too large.
            out.resize(out.size() + 64 * 1024 > maxBytes + 1 ? maxBytes + 1 : out.size() + 64 * 1024);
        }
        ssize_t n = ::read(fd.get(), reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Fail(error, file, "cannot read", errno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes) {
        if (error)
            *error = "file too large: " + file.string();
        return std::nullopt;
    }
    // Cuts off the unused room from the last growth, or the missing tail if the file shrank after
    // fstat.
    out.resize(done);
    return out;
}

// A write may take only part of the data, so the loop goes on from where it stopped. Size 0
// succeeds without a write, which lets an empty file be stored.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, which syncing the file itself does not cover. A bare file name has
// an empty parent path, hence ".".
void SyncFolder(const fs::path& dir) {
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

} // namespace

std::optional<std::vector<uint8_t>> Files::ReadAll(const fs::path& file, std::string* error, uint64_t maxBytes) {
    return ReadInto<std::vector<uint8_t>>(file, error, maxBytes);
}

std::optional<std::string> Files::ReadText(const fs::path& file, std::string* error, uint64_t maxBytes) {
    return ReadInto<std::string>(file, error, maxBytes);
}

namespace {

bool Replace(const fs::path& file, std::span<const uint8_t> bytes, std::string* error, bool sync) {
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    // Process id and counter keep writers in different processes and threads apart, as in
    // "a.txt.tmp.4242.0". Staying in the target's folder keeps the rename within one file system.
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return Fail(error, temp, "cannot create", errno);
    // The data has to be on disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || (sync && ::fsync(fd.get()) != 0)) {
        // Saved first, because unlink may change errno.
        int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, temp, "cannot write", code);
    }
    // Unsynced, the data starts for the disk now, so a later sync of the file finds it written.
    if (!sync)
        ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    // Closed by hand because close can still report a write error; the destructor would ignore it.
    if (::close(fd.release()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, temp, "cannot write", code);
    }
    // Until this step readers see the old file, and from it on the new one.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, file, "cannot replace", code);
    }
    if (sync)
        SyncFolder(file.parent_path());
    return true;
}

} // namespace

bool Files::WriteAtomic(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
    return Replace(file, bytes, error, true);
}

bool Files::WriteReplacing(const fs::path& file, std::span<const uint8_t> bytes, std::string* error) {
    return Replace(file, bytes, error, false);
}

namespace {

// One call's paths, taken one at a time by the caller and by whichever helpers join it.
struct SyncBatch {
    explicit SyncBatch(const std::vector<fs::path>& paths) : paths(paths) {}
    const std::vector<fs::path>& paths;
    // Each fetch_add hands an index to exactly one thread. The value runs past the end as each
    // worker finds nothing left.
    std::atomic<size_t> next{0};
    size_t helpers = 0; // helpers working on it (under the pool's lock)
    std::mutex failedMutex;
    std::string failed;

    // A failure does not stop the batch: the other paths are still synced, and only the first
    // failure recorded is kept.
    void Work() {
        for (size_t k; (k = next.fetch_add(1)) < paths.size();) {
            const fs::path& path = paths[k];
            Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            const bool opened = fd.get() >= 0;
            if (opened && ::fsync(fd.get()) == 0)
                continue;
            const int code = errno;
            std::string why;
            Fail(&why, path, opened ? "cannot sync" : "cannot open", code);
            std::lock_guard lock(failedMutex);
            if (failed.empty())
                failed = std::move(why);
        }
    }
    // True once every path is taken, though some may still be syncing.
    bool Exhausted() const { return next.load() >= paths.size(); }
};

// Helpers kept alive between syncs, so a sync does not start and end threads of its own each
// time. The caller works on its batch too, so it never depends on a helper being free.
class SyncPool {
public:
    static constexpr size_t kHelpers = 15;

    // Never destroyed: a sync may still run on another thread while the process exits.
    static SyncPool& Get() {
        static SyncPool* pool = new SyncPool;
        return *pool;
    }

    void Run(SyncBatch& batch) {
        // The caller counts as one worker, so 4 paths want 3 helpers and 40 want the full 15. The
        // batch must not be empty, or the subtraction wraps round.
        const size_t wanted = std::min(kHelpers, batch.paths.size() - 1);
        {
            std::lock_guard lock(mutex);
            while (threads.size() < wanted) {
                try {
                    threads.emplace_back([this] { Help(); });
                } catch (const std::system_error&) {
                    break; // the rest on fewer threads
                }
            }
            batches.push_back(&batch);
        }
        wake.notify_all();
        batch.Work();
        std::unique_lock lock(mutex);
        // Taking the batch off the queue first stops further helpers from joining; then the wait
        // covers those already counted. A helper may have removed it before, and then nothing is
        // erased.
        std::erase(batches, &batch);
        done.wait(lock, [&] { return batch.helpers == 0; });
    }

private:
    void Help() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return !batches.empty(); });
            // The batch stays at the front while it has paths left, so several helpers can join
            // it.
            SyncBatch* batch = batches.front();
            if (batch->Exhausted()) {
                // Every path is taken; its caller waits only for the helpers already on it.
                batches.pop_front();
                continue;
            }
            // Counted before the lock is released, so Run cannot see zero while this helper is
            // about to work.
            ++batch->helpers;
            lock.unlock();
            batch->Work();
            lock.lock();
            --batch->helpers;
            // Callers of different batches wait on the same condition, so all are woken to check
            // their own count. After the lock is next released the batch may be gone.
            done.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<SyncBatch*> batches;
    std::vector<std::thread> threads;
};

} // namespace

bool Files::Sync(const std::vector<fs::path>& paths, std::string* error) {
    // Several syncs at once: the file system commits its journal once for all that wait together,
    // where one after another each waits for a commit of its own.
    SyncBatch batch{paths};
    // One path needs no helper, and an empty list succeeds at once.
    if (paths.size() > 1)
        SyncPool::Get().Run(batch);
    else
        batch.Work();
    // Read without failedMutex, as every worker has finished by now.
    if (batch.failed.empty())
        return true;
    if (error)
        *error = std::move(batch.failed);
    return false;
}

bool Files::WriteAtomic(const fs::path& file, std::string_view text, std::string* error) {
    return WriteAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The final check decides, so a folder that was already there counts as success.
bool Files::MakeDirs(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

// Looks at a link itself, not its target: a link to a folder can be removed, and a dangling link
// still counts as present. A file that was missing from the start gives true.
bool Files::Remove(const fs::path& file) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(file, ec)))
        return false;
    fs::remove(file, ec);
    return !fs::exists(fs::symlink_status(file, ec));
}

std::vector<std::string> Files::List(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the loop, and the names gathered so far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace eng
