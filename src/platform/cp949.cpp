/*
 * Converts text between CP949 and UTF-8 through iconv. Both directions use the same Converter
 * loop, which reports the offset where it had to stop. On the way to UTF-8 the bytes at that
 * offset become a replacement character and the loop resumes behind them; on the way to CP949 the
 * offset ends the conversion and names the character. Each direction keeps one descriptor from its
 * first use on, so run resets it before every text.
 */
#include "platform/cp949.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; stops at the first bad sequence and
    // returns its offset in the input, or npos when all went through.
    size_t run(const std::string& in, std::string& out)
    {
        // The call with null pointers puts the descriptor back in its initial state, so nothing of
        // a text that stopped halfway reaches this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char* src = const_cast<char*>(in.data());
        size_t srcleft = in.size();
        char buffer[1024];
        while (srcleft > 0) {
            char* dst = buffer;
            size_t dstleft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcleft, &dst, &dstleft);
            out.append(buffer, dst - buffer);
            // E2BIG only means that the buffer is full, and the next round goes on with an empty
            // one. After any other error src stands at the start of the offending sequence, and
            // what came before it is already in out.
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return static_cast<size_t>(src - in.data());
        }
        return std::string::npos;
    }

private:
    iconv_t cd_;
};

size_t utf8length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 6)
        return 2;
    if ((lead >> 4) == 14)
        return 3;
    if ((lead >> 3) == 30)
        return 4;
    return 1;
}
} // namespace

std::string cp949toutf8(const std::string& cp949)
{
    static Converter conv("UTF-8", "CP949");
    std::string result;
    std::string rest = cp949;
    for (;;) {
        std::string part;
        size_t bad = conv.run(rest, part);
        result += part;
        if (bad == std::string::npos)
            return result;
        result += "\xEF\xBF\xBD";
        unsigned char lead = static_cast<unsigned char>(rest[bad]);
        // A lead byte takes the byte after it along, if there is one; a lead byte at the very end
        // goes alone. So bad + skip never passes the end of rest, and substr cannot throw.
        size_t skip = (lead >= 0x81 && lead <= 0xFE && bad + 1 < rest.size()) ? 2 : 1;
        rest = rest.substr(bad + skip);
    }
}

bool utf8tocp949(const std::string& utf8, std::string& cp949, std::string* bad)
{
    static Converter conv("CP949", "UTF-8");
    size_t at = conv.run(utf8, cp949);
    if (at == std::string::npos)
        return true;
    // On failure cp949 keeps the part converted before this character.
    if (bad)
        *bad = utf8.substr(at, utf8length(static_cast<unsigned char>(utf8[at])));
    return false;
}
