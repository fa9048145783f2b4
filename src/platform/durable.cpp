/*
 * Creates, writes, renames, removes and flushes files and folders through POSIX calls and the
 * standard file system library. Changes ask fault() for a test error first; failure() or change()
 * then settles on one error number, which is thrown through throwsystem or handed back as an
 * error_code. An OutputFile owns its descriptor from creation to close. Background removals pass
 * through one shared Remover, whose queue, thread and running flag are guarded by a single lock.
 */
#include "platform/durable.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/errors.h"

void (*beforeremoval)(const std::filesystem::path& folder) = nullptr;
std::function<int(const char* call, const std::filesystem::path& path)> diskfault;

namespace {

// The error number the test seam gives the call, or 0.
int fault(const char* call, const std::filesystem::path& path) { return diskfault ? diskfault(call, path) : 0; }

// The seam's error, or else the system's from a call that returned failed.
int failure(int faulted, bool failed) { return faulted ? faulted : failed ? errno : 0; }

// A folder opened for reading, closed on every path.
class FolderHandle {
public:
    explicit FolderHandle(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A constructor that throws runs no destructor, so close is not called with -1.
        if (fd_ < 0)
            throwsystem("Folder cannot be opened", folder.string(), errno);
    }
    ~FolderHandle() { ::close(fd_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The thread of the removal in progress. The program's end waits for it, so
// an orderly exit never leaves half a folder behind.
class Remover {
public:
    ~Remover() { finish(); }

    void start(const std::filesystem::path& folder)
    {
        // Joining the old thread under this lock cannot hang: work() clears running_ under the
        // same lock and does not take it again afterwards.
        std::lock_guard lock(lock_);
        queue_.push_back(folder);
        if (running_)
            return; // the thread takes it after the folders before it
        // The thread before, if any, has emptied the queue and is ending.
        if (thread_.joinable())
            thread_.join();
        running_ = true;
        thread_ = std::thread([this] { work(); });
    }

    void finish()
    {
        // The join happens outside the lock because work() needs the lock to take its next folder.
        // A start() that comes meanwhile and finds running_ still true only queues, and the thread
        // being joined removes that folder too.
        std::thread ending;
        {
            std::lock_guard lock(lock_);
            ending = std::move(thread_);
        }
        if (ending.joinable())
            ending.join();
    }

private:
    void work()
    {
        for (;;) {
            std::filesystem::path folder;
            {
                std::lock_guard lock(lock_);
                // The empty test and the flag change share one lock, so a new folder is either
                // seen here or finds running_ false and gets a new thread.
                if (queue_.empty()) {
                    running_ = false;
                    return;
                }
                folder = std::move(queue_.front());
                queue_.pop_front();
            }
            if (beforeremoval)
                beforeremoval(folder);
            // The error is dropped here; an exception leaving the thread would end the program.
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }

    std::mutex lock_;
    std::thread thread_;
    std::deque<std::filesystem::path> queue_;
    bool running_ = false;
};

Remover& remover()
{
    // Made at first use and destroyed at program exit, where its destructor waits for the queue to
    // empty.
    static Remover instance;
    return instance;
}

} // namespace

OutputFile::OutputFile(const std::filesystem::path& path, const std::string& name)
    : path_(path)
    , name_(name.empty() ? path.string() : name)
{
    int faulted = fault("create", path);
    if (!faulted)
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (int error = failure(faulted, fd_ < 0))
        throwsystem("File cannot be created", name_, error);
}

OutputFile::~OutputFile()
{
    // Still open only when close() was not called; an error here goes unreported.
    if (fd_ >= 0)
        ::close(fd_);
}

void OutputFile::write(const std::string& bytes)
{
    size_t done = 0;
    // The system may take fewer bytes than asked: if 6 of 10 go out, the next round offers the
    // last 4. An empty string makes no call.
    while (done < bytes.size()) {
        int faulted = fault("write", path_);
        ssize_t n = faulted ? -1 : ::write(fd_, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte was written, so the same bytes are offered
        // again.
        if (n < 0 && !faulted && errno == EINTR)
            continue;
        if (int error = failure(faulted, n < 0))
            throwsystem("Write error", name_, error);
        done += static_cast<size_t>(n);
    }
}

void OutputFile::close()
{
    if (fd_ < 0)
        return;
    int faulted = fault("close", path_);
    // The descriptor is gone after close, whatever it answered.
    int fd = fd_;
    // Cleared before the throw below, so the destructor cannot close a number that another open
    // may have been given since.
    fd_ = -1;
    int closed = ::close(fd);
    if (int error = failure(faulted, closed != 0))
        throwsystem("Write error", name_, error);
}

namespace {

// A change through the file system library: the seam's error, or else the
// change's own.
template <class Change>
std::error_code change(const char* call, const std::filesystem::path& path, Change apply)
{
    std::error_code ec;
    // With a test error the change itself is not run.
    if (int faulted = fault(call, path))
        ec.assign(faulted, std::system_category());
    else
        apply(ec);
    return ec;
}

} // namespace

void makefolders(const std::filesystem::path& folder)
{
    std::error_code ec
        = change("mkdir", folder, [&](std::error_code& e) { std::filesystem::create_directories(folder, e); });
    if (ec)
        throwsystem("Folder cannot be created", folder.string(), ec.value());
}

std::error_code renamepath(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return change("rename", from, [&](std::error_code& e) { std::filesystem::rename(from, to, e); });
}

std::error_code removetree(const std::filesystem::path& folder)
{
    return change("remove", folder, [&](std::error_code& e) { std::filesystem::remove_all(folder, e); });
}

void flushfilesystem(const std::filesystem::path& path)
{
    FolderHandle folder(path);
    int faulted = fault("syncfs", path);
    if (int error = failure(faulted, !faulted && ::syncfs(folder.fd()) != 0))
        throwsystem("Files cannot be written to the disk", path.string(), error);
}

void flushfolder(const std::filesystem::path& folder)
{
    FolderHandle handle(folder);
    int faulted = fault("fsync", folder);
    int error = failure(faulted, !faulted && ::fsync(handle.fd()) != 0);
    // EINVAL and EROFS mean that this file system cannot sync a folder or is read-only, so they
    // pass; EIO, for one, throws.
    if (error && error != EINVAL && error != EROFS)
        throwsystem("Folder cannot be written to the disk", folder.string(), error);
}

void removelater(const std::filesystem::path& folder) { remover().start(folder); }

void finishremovals() { remover().finish(); }
