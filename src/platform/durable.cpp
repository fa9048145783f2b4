#include "platform/durable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"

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
    ~FolderHandle() { ::close(fd_); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

void flushfilesystem(const std::filesystem::path& path)
{
    FolderHandle folder(path);
    if (::syncfs(folder.fd()) != 0)
        throwinout(std::string("Files cannot be written to the disk: ") + std::strerror(errno), path.string());
}

void flushfolder(const std::filesystem::path& folder)
{
    FolderHandle handle(folder);
    if (::fsync(handle.fd()) != 0 && errno != EINVAL && errno != EROFS)
        throwinout(std::string("Folder cannot be written to the disk: ") + std::strerror(errno), folder.string());
}
