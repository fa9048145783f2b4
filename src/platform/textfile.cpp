#include "platform/textfile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

#include "platform/durable.h"
#include "platform/errors.h"
#include "platform/readlog.h"

std::function<void(const std::filesystem::path&)> beforefilewrite;

namespace {
constexpr char ctrlz = 26;

// The files read while a ReadCache lives, by name.
struct Cache {
    int scopes = 0;
    struct Bytes {
        std::shared_ptr<const char[]> data;
        size_t size;
    };
    std::unordered_map<std::string, Bytes> files;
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
// The folder that a ReadFolder holds open: its path with a separator at the
// end, and its descriptor.
struct OpenFolder {
    std::string prefix;
    int fd = -1;
};
OpenFolder& openfolder()
{
    static OpenFolder f;
    return f;
}

// Opens the file for reading; directly in the open folder, by its name there.
int openforreading(const std::string& name)
{
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const OpenFolder& folder = openfolder();
    if (folder.fd >= 0 && name.size() > folder.prefix.size() && name.compare(0, folder.prefix.size(), folder.prefix) == 0
        && name.find('/', folder.prefix.size()) == std::string::npos)
        return ::openat(folder.fd, name.c_str() + folder.prefix.size(), flags);
    return ::open(name.c_str(), flags);
}

// The bytes, not set to zero first: they are read over at once.
std::shared_ptr<char[]> buffer(size_t size) { return std::make_shared_for_overwrite<char[]>(size); }

void readwhole(const std::string& name, std::shared_ptr<const char[]>& bytes, size_t& size)
{
    Descriptor file(openforreading(name));
    if (file.fd() < 0)
        throwsystem("File not found or cannot be opened", name, errno);
    struct stat status;
    if (::fstat(file.fd(), &status) != 0)
        throwsystem("File cannot be read", name, errno);
    if (!S_ISREG(status.st_mode))
        throwinout(S_ISDIR(status.st_mode) ? "A folder, not a file" : "Not a regular file (a pipe or a device)", name);
    // One byte more than the file's size: a read that fills it shows that the
    // file grew meanwhile, and it is then read on to its end.
    size_t room = static_cast<size_t>(status.st_size) + 1;
    std::shared_ptr<char[]> data = buffer(room);
    size_t got = 0;
    for (;;) {
        if (got == room) {
            std::shared_ptr<char[]> more = buffer(room * 2);
            std::memcpy(more.get(), data.get(), got);
            data = std::move(more);
            room *= 2;
        }
        ssize_t n = ::read(file.fd(), data.get() + got, room - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throwsystem("Read error", name, errno);
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
        // A short read that brought the size the status gave is the end: a
        // second read only to be told so would cost each file a call more.
        if (got < room && got == static_cast<size_t>(status.st_size))
            break;
    }
    bytes = std::move(data);
    size = got;
}
} // namespace

ReadFolder::ReadFolder(const std::filesystem::path& folder)
{
    OpenFolder& open = openfolder();
    if (open.fd >= 0)
        return; // the outer one stays
    open.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (open.fd < 0)
        return; // every file is then opened by its whole path, and fails there
    open.prefix = (folder / "").string();
    owner_ = true;
}

ReadFolder::~ReadFolder()
{
    if (!owner_)
        return;
    OpenFolder& open = openfolder();
    ::close(open.fd);
    open.fd = -1;
    open.prefix.clear();
}

ReadCache::ReadCache() { ++cache().scopes; }

ReadCache::~ReadCache()
{
    if (--cache().scopes == 0)
        cache().files.clear();
}

TextFile::TextFile(const std::filesystem::path& path) : TextFile(path.string()) {}

TextFile::TextFile(std::string name) : name_(std::move(name))
{
    notefileread(name_);
    Cache& c = cache();
    size_t size = 0;
    if (c.scopes > 0) {
        auto cached = c.files.find(name_);
        if (cached != c.files.end()) {
            bytes_ = cached->second.data;
            size = cached->second.size;
        }
    }
    if (!bytes_) {
        readwhole(name_, bytes_, size);
        if (c.scopes > 0)
            c.files.emplace(name_, Cache::Bytes{bytes_, size});
    }
    data_ = bytes_.get();
    const void* eof = std::memchr(data_, ctrlz, size);
    end_ = eof ? static_cast<size_t>(static_cast<const char*>(eof) - data_) : size;
}

size_t TextFile::lineend() const
{
    // Eight bytes at a time while none of them is below 14 (a CR is 13, an
    // LF 10; a byte of a Korean character is above 127), then byte by byte:
    // a saved game holds a hundred thousand lines, and scripts are read
    // through line by line at every turn end.
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    size_t p = pos_;
    while (p + 8 <= end_) {
        std::uint64_t x;
        std::memcpy(&x, data_ + p, 8);
        if ((x - ones * 14) & ~x & (ones * 0x80))
            break;
        p += 8;
    }
    while (p < end_ && data_[p] != '\r' && data_[p] != '\n')
        ++p;
    return p;
}

std::string TextFile::readline()
{
    std::string text;
    readline(text);
    return text;
}

void TextFile::readline(std::string& text)
{
    size_t end = lineend();
    // Not assign(): a saved game's lines are short and go into strings that
    // have the room, and append() skips assign()'s care for overlaps.
    text.clear();
    text.append(data_ + pos_, end - pos_);
    pos_ = end;
    nextline();
}

std::string_view TextFile::readlineview()
{
    size_t start = pos_, end = lineend();
    pos_ = end;
    nextline();
    return std::string_view(data_ + start, end - start);
}

bool TextFile::readlineis(std::string_view word)
{
    // The line's text is its bytes up to its CR or LF: it is word when it
    // begins with word and ends right after it (a word that holds a CR or
    // an LF is no line's text). Then the file moves past the line's LF,
    // which is all a script's search for its marker does with most lines.
    const size_t left = end_ - pos_, size = word.size();
    bool is = left >= size && std::memcmp(data_ + pos_, word.data(), size) == 0
        && (left == size || data_[pos_ + size] == '\r' || data_[pos_ + size] == '\n')
        && word.find_first_of("\r\n") == std::string_view::npos;
    if (const void* lf = left ? std::memchr(data_ + pos_, '\n', left) : nullptr) {
        pos_ = static_cast<size_t>(static_cast<const char*>(lf) - data_) + 1;
        ++line_;
    } else {
        pos_ = end_;
    }
    return is;
}

void TextFile::nextline()
{
    // A plain scan too: what is left of a line is most often its LF alone.
    while (pos_ < end_) {
        if (data_[pos_++] == '\n') {
            ++line_;
            return;
        }
    }
}

void TextFile::notanumber(std::string_view token) const
{
    throwinout("Invalid numeric input '" + std::string(token) + "'", name_, line_);
}

[[gnu::always_inline]] inline int TextFile::numberfrom(size_t& pos, int& line)
{
    // Kept in locals, not in the fields, while the bytes are scanned, and
    // built into both readers: a saved game holds a hundred thousand
    // numbers, and a call for each costs a twentieth of a load.
    const auto* bytes = reinterpret_cast<const unsigned char*>(data_);
    const size_t end = end_;
    while (pos < end && bytes[pos] <= ' ') {
        line += bytes[pos] == '\n';
        ++pos;
    }
    if (pos >= end)
        return 0;
    const char* start = data_ + pos;
    int value = 0;
    bool ok = false;
    const char* stop = scanint(start, data_ + end, value, ok);
    pos = static_cast<size_t>(stop - data_);
    if (!ok) [[unlikely]] {
        pos_ = pos;
        line_ = line;
        notanumber(std::string_view(start, static_cast<size_t>(stop - start)));
    }
    return value;
}

int TextFile::readnumber()
{
    size_t pos = pos_;
    int line = line_;
    int value = numberfrom(pos, line);
    pos_ = pos;
    line_ = line;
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
        f.readline(last);
    return last;
}

int readnumberline(TextFile& f) { return f.readnumberline(); }

int TextFile::readnumberline()
{
    // readnumber, then nextline, in one pass: most lines of a saved game
    // are a number.
    size_t pos = pos_;
    int line = line_;
    int value = numberfrom(pos, line);
    while (pos < end_) {
        if (data_[pos++] == '\n') {
            ++line;
            break;
        }
    }
    pos_ = pos;
    line_ = line;
    return value;
}

int readintline(TextFile& f)
{
    int line = f.line();
    return strtoint(f.readlineview(), f.name(), line);
}

int countlines(const TextFile& f) { return f.linesleft(); }

int TextFile::linesleft() const
{
    // Every LF ends a line, and bytes after the last LF are a line too. The
    // LFs are counted eight bytes at a time: a byte of y is zero exactly
    // where the byte of the file is an LF, and each such byte sets one bit.
    constexpr std::uint64_t ones = 0x0101010101010101ULL, low7 = ones * 0x7f;
    const char* const begin = data_ + pos_;
    const char* const end = data_ + end_;
    const char* p = begin;
    int lines = 0;
    for (; p + 8 <= end; p += 8) {
        std::uint64_t y;
        std::memcpy(&y, p, 8);
        y ^= ones * '\n';
        std::uint64_t zero = ~(((y & low7) + low7) | y | low7);
        lines += __builtin_popcountll(zero);
    }
    for (; p < end; ++p)
        lines += *p == '\n';
    if (begin < end && end[-1] != '\n')
        ++lines;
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
