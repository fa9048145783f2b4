#pragma once
// For tests that put a named pipe where a file should be: the part of the
// test that reads runs on a thread of its own, and an open that waits for
// a writer is freed by opening the pipe's other end, again until the part
// ends, so a reader that would wait for ever fails its test instead of
// hanging the test program.
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future> // (not <chrono>: its unit names do not convert to CP949)
#include <unistd.h>

// False when the part was still running after `patience` and the pipe had
// to be opened for it. What the part throws is thrown on.
inline bool endswithoutwriter(const std::filesystem::path& pipe, const std::function<void()>& part,
    std::chrono::milliseconds patience = std::chrono::seconds(5))
{
    auto done = std::async(std::launch::async, part);
    bool waited = done.wait_for(patience) != std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    done.get();
    return !waited;
}
