#include "adventurers/adven.h"

#include "adventurers/makerandom.h"
#include "platform/textfile.h"

const std::array<const char*, 3> sexnames = {"", "남성", "여성"};
const std::array<const char*, 5> racenames = {"", "인간", "엘프", "드워프", "하프링"};
const std::array<const char*, 5> jobnames = {"", "전사", "마법사", "성직자", "도적"};
const std::array<const char*, 4> alignnames = {"", "도덕적", "중도적", "이기적"};
const std::array<const char*, 5> mtypenames = {"None", "위저드", "컨져러", "뉴에이지", "네크로맨서"};
const std::array<const char*, 5> armornames = {"", "플레이트 아머", "체인 메일", "레더 아머", "옷"};

namespace {

// Weapon families 1..5 by kinds 1..4; "" marks a cell no weapon uses.
const char* const weapongrid[5][4] = {
    {"양손검", "바스타드검", "장검", "단도"},
    {"워해머", "해머", "지팡이", "메이스"},
    {"배틀액스", "액스", "손도끼", ""},
    {"롱보우", "쇼트보우", "", ""},
    {"바람총", "채찍", "", ""},
};

const std::array<const char*, 9> itemnames = {
    "아이템 없음",
    "이반의 갑주 강화",
    "축복의 성표",
    "이미시르의 공격 마법 가이드북",
    "드래곤의 빛",
    "용의 이빨",
    "드래곤 슬레이어",
    "윈드 아머",
    "윈드 커터",
};

// Entry `code` of a table whose codes start at 1; "" for any other code.
template <size_t N>
std::string codename(const std::array<const char*, N>& table, int code)
{
    if (code < 1 || code >= static_cast<int>(N))
        return "";
    return table[static_cast<size_t>(code)];
}

// Whole line as an integer, kept in the low 8 bits.
std::uint8_t readbyteline(TextFile& f) { return static_cast<std::uint8_t>(readintline(f)); }

} // namespace

std::string weaponname(int code)
{
    if (code == 0)
        return "None";
    int family = code / 100;
    int kind = (code / 10) % 10;
    if (family < 1 || family > 5 || kind < 1 || kind > 4)
        return "";
    return weapongrid[family - 1][kind - 1];
}

std::string armorname(int code) { return codename(armornames, code / 10); }
std::string sexname(int code) { return codename(sexnames, code); }
std::string alignname(int code) { return codename(alignnames, code); }
std::string racename(int code) { return codename(racenames, code); }
std::string jobname(int code) { return codename(jobnames, code); }

int lastitemcode() { return static_cast<int>(itemnames.size()) - 1; }

std::string itemname(int code)
{
    if (code < 0 || code >= static_cast<int>(itemnames.size()))
        return itemnames[0];
    return itemnames[static_cast<size_t>(code)];
}

void TAdven::writefile(const std::filesystem::path& path) const
{
    TextWriter w(path);
    w.writeline(name);
    w.writeline(fname);
    w.writeint(sex);
    w.writeint(inguild);
    w.writeint(reserved);
    w.writeline(onadven ? "1" : "0");
    w.writeint(align);
    w.writeint(mtype);
    w.writeint(race);
    w.writeint(job);
    w.writeint(wp1);
    w.writeint(wp2);
    w.writeint(armor);
    w.writeint(helmet);
    for (std::uint8_t s : stats)
        w.writeint(s);
    w.writeint(age);
    w.writeline(fixed == 1 ? "1" : "0");
    w.writeint(city);
    w.close();
}

void TAdven::readfile(const std::filesystem::path& path)
{
    TextFile f(path);
    readfile(f);
}

void TAdven::readfile(TextFile& f)
{
    f.readline(name);
    f.readline(fname);
    sex = readbyteline(f);
    inguild = readintline(f);
    reserved = readintline(f);
    // Only 0 and 1 mean anything here; other numbers leave the flag alone.
    int away = readintline(f);
    if (away == 0)
        onadven = 0;
    else if (away == 1)
        onadven = 1;
    align = readbyteline(f);
    mtype = readbyteline(f);
    race = readintline(f);
    job = readbyteline(f);
    wp1 = readintline(f);
    wp2 = readintline(f);
    armor = readintline(f);
    helmet = readintline(f);
    for (std::uint8_t& s : stats)
        s = readbyteline(f);
    age = readintline(f);
    fixed = readnumber(f) == 1 ? 1 : 0;
    nextline(f);
    city = readnumberline(f);
}

void TAdven::makerandom() { ::makerandom(*this); }
