#include "platform/textfile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/errors.h"

std::function<void(const std::filesystem::path&)> beforefilewrite;

namespace {
constexpr char ctrlz = 26;
}

TextFile::TextFile(const std::filesystem::path& path) : name_(path.string())
{
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    if (!in || std::filesystem::is_directory(path, ec))
        throwinout("File not found or cannot be opened", name_);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        throwinout("Read error", name_);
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
    size_t start = pos_;
    size_t end = data_.find_first_of("\r\n", pos_);
    if (end == std::string::npos)
        end = data_.size();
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

TextWriter::TextWriter(const std::filesystem::path& path)
    : path_(path), temp_(path.string() + ".tmp")
{
    std::ofstream probe(temp_, std::ios::binary | std::ios::trunc);
    if (!probe)
        throwinout("File cannot be created", path_.string());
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
    if (beforefilewrite)
        beforefilewrite(path_);
    {
        std::ofstream out(temp_, std::ios::binary | std::ios::trunc);
        out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        out.close();
        if (!out)
            throwinout("Write error", path_.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp_, path_, ec);
    if (ec)
        throwinout("File cannot be replaced", path_.string());
    closed_ = true;
}
