/*
 * Forces written data to the disk and removes folders in the background. The two flush functions
 * open the folder just for the call and turn a failure into EInOutError. Removals share one
 * Remover with a single thread slot: starting a new one first joins the last, and the program's
 * exit joins whatever still runs.
 */
#include "platform/durable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/errors.h"

void (*beforeremoval)(const std::filesystem::path& folder) = nullptr;

namespace {

// A folder opened for reading, closed on every path.
class FolderHandle {
public:
    explicit FolderHandle(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0)
            throwinout(std::string("Folder cannot be opened: ") + std::strerror(errno), folder.string());
    }
    // Runs only for a folder that did open: when the constructor throws, there is no object to
    // destroy.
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
        // The lock is held during the join as well, so a second caller waits here. Assigning to a
        // thread that is still joinable would terminate the program.
        std::lock_guard lock(lock_);
        if (thread_.joinable())
            thread_.join();
        // The folder is captured by value because the caller's path may be gone before the thread
        // reads it.
        thread_ = std::thread([folder] {
            if (beforeremoval)
                beforeremoval(folder);
            // A failed removal ends up in ec and is dropped; an exception leaving the thread would
            // end the program.
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
    }

    void finish()
    {
        std::lock_guard lock(lock_);
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::mutex lock_;
    std::thread thread_;
};

Remover& remover()
{
    static Remover instance;
    return instance;
}

} // namespace

void flushfilesystem(const std::filesystem::path& path)
{
    FolderHandle folder(path);
    // syncfs covers the whole file system, so the folder only serves to name it.
    if (::syncfs(folder.fd()) != 0)
        throwinout(std::string("Files cannot be written to the disk: ") + std::strerror(errno), path.string());
}

void flushfolder(const std::filesystem::path& folder)
{
    FolderHandle handle(folder);
    // EINVAL comes from file systems that cannot sync a folder, EROFS from read-only ones.
    if (::fsync(handle.fd()) != 0 && errno != EINVAL && errno != EROFS)
        throwinout(std::string("Folder cannot be written to the disk: ") + std::strerror(errno), folder.string());
}

void removelater(const std::filesystem::path& folder) { remover().start(folder); }

void finishremovals() { remover().finish(); }
