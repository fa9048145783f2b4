#include "platform/textfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

#include "platform/durable.h"
#include "platform/errors.h"

std::function<void(const std::filesystem::path&)> beforefilewrite;

namespace {
constexpr char ctrlz = 26;

// The files read while a ReadCache lives, by name.
struct Cache {
    int scopes = 0;
    std::unordered_map<std::string, std::string> files;
};
Cache& cache()
{
    static Cache c;
    return c;
}

// A file descriptor closed on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The whole file into bytes, with one open, one status and reads sized to
// the file: a saved game is two thousand small files, and a stream per file
// (its buffer, its locale, a second look at the path) cost more than the
// reading itself. Only a regular file is read: the open does not wait (a
// named pipe would wait for a writer for ever), and a folder, a pipe or a
// device is refused before anything is read.
void readwhole(const std::filesystem::path& path, std::string& bytes)
{
    const std::string name = path.string();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        throwsystem("File not found or cannot be opened", name, errno);
    struct stat status;
    if (::fstat(file.fd(), &status) != 0)
        throwsystem("File cannot be read", name, errno);
    if (!S_ISREG(status.st_mode))
        throwinout(S_ISDIR(status.st_mode) ? "A folder, not a file" : "Not a regular file (a pipe or a device)", name);
    // One byte more than the file's size, so that the read that finds the
    // end needs no room of its own; a file that grows meanwhile still reads whole.
    bytes.resize(static_cast<size_t>(status.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throwsystem("Read error", name, errno);
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
}
} // namespace

ReadCache::ReadCache() { ++cache().scopes; }

ReadCache::~ReadCache()
{
    if (--cache().scopes == 0)
        cache().files.clear();
}

TextFile::TextFile(const std::filesystem::path& path) : name_(path.string())
{
    Cache& c = cache();
    auto cached = c.scopes > 0 ? c.files.find(name_) : c.files.end();
    if (cached != c.files.end()) {
        data_ = cached->second;
    } else {
        readwhole(path, data_);
        if (c.scopes > 0)
            c.files.emplace(name_, data_);
    }
    size_t eof = data_.find(ctrlz);
    if (eof != std::string::npos)
        data_.resize(eof);
}

void TextFile::advance()
{
    if (data_[pos_] == '\n')
        ++line_;
    ++pos_;
}

std::string TextFile::readline()
{
    // A plain scan: find_first_of looks each byte up in the set of two, and
    // scripts are read through line by line at every turn end.
    size_t start = pos_;
    size_t end = pos_;
    while (end < data_.size() && data_[end] != '\r' && data_[end] != '\n')
        ++end;
    std::string text = data_.substr(start, end - start);
    pos_ = end;
    nextline();
    return text;
}

void TextFile::nextline()
{
    while (!endoffile()) {
        bool lf = data_[pos_] == '\n';
        advance();
        if (lf)
            break;
    }
}

int TextFile::readnumber()
{
    while (!endoffile() && peek() <= ' ')
        advance();
    if (endoffile())
        return 0;
    int tokenline = line_;
    size_t start = pos_;
    while (!endoffile() && peek() > ' ')
        ++pos_;
    std::string token = data_.substr(start, pos_ - start);
    int value = 0;
    if (!parseint(token, value))
        throwinout("Invalid numeric input '" + token + "'", name_, tokenline);
    return value;
}

std::string readline(TextFile& f) { return f.readline(); }
int readnumber(TextFile& f) { return f.readnumber(); }
void nextline(TextFile& f) { f.nextline(); }
bool endoffile(TextFile& f) { return f.endoffile(); }

std::string readtoline(const std::string& marker, TextFile& f)
{
    std::string last;
    while (!f.endoffile() && last != marker)
        last = f.readline();
    return last;
}

int readnumberline(TextFile& f)
{
    int value = f.readnumber();
    f.nextline();
    return value;
}

int readintline(TextFile& f)
{
    int line = f.line();
    return strtoint(f.readline(), f.name(), line);
}

int countlines(const TextFile& f)
{
    TextFile rest = f;
    int lines = 0;
    while (!rest.endoffile()) {
        rest.nextline();
        ++lines;
    }
    return lines;
}

namespace {
int inplacescopes = 0;
}

WriteInPlace::WriteInPlace() { ++inplacescopes; }
WriteInPlace::~WriteInPlace() { --inplacescopes; }

TextWriter::TextWriter(const std::filesystem::path& path)
    : path_(path)
    , temp_(inplacescopes > 0 ? path : std::filesystem::path(path.string() + ".tmp"))
    // The file is created at once, so a folder that cannot take it fails
    // before any text is gathered, and stays open until close(). Its errors
    // name the target, not the temporary file.
    , out_(temp_, path.string())
{
}

TextWriter::~TextWriter()
{
    if (!closed_) {
        std::error_code ec;
        std::filesystem::remove(temp_, ec);
    }
}

void TextWriter::writeline(const std::string& text)
{
    buffer_ += text;
    buffer_ += "\r\n";
}

void TextWriter::writeint(long long value) { writeline(std::to_string(value)); }

void TextWriter::close()
{
    if (closed_)
        return;
    cache().files.clear();
    if (beforefilewrite)
        beforefilewrite(path_);
    out_.write(buffer_);
    out_.close();
    if (temp_ != path_) {
        if (std::error_code ec = renamepath(temp_, path_))
            throwsystem("File cannot be replaced", path_.string(), ec.value());
    }
    closed_ = true;
}
