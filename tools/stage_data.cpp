// Stages the game's content: every file below the source folder (UTF-8 text
// with LF line ends) is written below the data folder as CP949 with CR LF,
// and the ten save slot folders are made. A character that CP949 cannot hold
// stops the build with the file and line that hold it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/cp949.h"

namespace fs = std::filesystem;

namespace {
bool stagefile(const fs::path& from, const fs::path& to)
{
    std::ifstream in(from, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::string out;
    int lineno = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        bool lastline = end == std::string::npos;
        std::string line = text.substr(start, lastline ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string converted;
        std::string bad;
        if (!utf8tocp949(line, converted, &bad)) {
            std::cerr << from.string() << ":" << lineno << ": the character '" << bad
                      << "' cannot be stored in CP949\n";
            return false;
        }
        out += converted;
        out += "\r\n";
        if (lastline)
            break;
        start = end + 1;
        ++lineno;
    }
    fs::create_directories(to.parent_path());
    std::ofstream file(to, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << to.string() << ": cannot be written\n";
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: stage_data SOURCE-FOLDER DATA-FOLDER\n";
        return 2;
    }
    fs::path source = argv[1];
    fs::path data = argv[2];
    bool ok = true;
    fs::create_directories(data);
    if (fs::is_directory(source)) {
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
                continue;
            ok = stagefile(entry.path(), data / fs::relative(entry.path(), source)) && ok;
        }
    }
    for (int slot = 1; slot <= 10; ++slot)
        fs::create_directories(data / "save" / ("save" + std::to_string(slot)));
    return ok ? 0 : 1;
}
