/*
 * Turns an adventurer's numeric codes into names and moves the record to and from its line-based
 * text file. The name tables hold untranslated text, and the lookup functions check the code's
 * range and translate the entry on each call. writefile and readfile share one fixed order of
 * lines with no field labels, so a change to one needs the same change in the other.
 */
#include "adventurers/adven.h"

#include "adventurers/makerandom.h"
#include "platform/catalog.h"
#include "platform/textfile.h"

const std::array<const char*, 3> sexnames = {"", N_("남성"), N_("여성")};
const std::array<const char*, 5> racenames = {"", N_("인간"), N_("엘프"), N_("드워프"), N_("하프링")};
const std::array<const char*, 5> jobnames = {"", N_("전사"), N_("마법사"), N_("성직자"), N_("도적")};
const std::array<const char*, 4> alignnames = {"", N_("도덕적"), N_("중도적"), N_("이기적")};
// Unlike the neighbouring tables, entry 0 is a real value here, "None", so codename, which refuses
// code 0, does not suit it.
const std::array<const char*, 5> mtypenames = {"None", N_("위저드"), N_("컨져러"), N_("뉴에이지"), N_("네크로맨서")};
const std::array<const char*, 5> armornames = {"", N_("플레이트 아머"), N_("체인 메일"), N_("레더 아머"), N_("옷")};

namespace {

// Weapon families 1..5 by kinds 1..4; "" marks a cell no weapon uses.
const char* const weapongrid[5][4] = {
    {N_("양손검"), N_("바스타드검"), N_("장검"), N_("단도")},
    {N_("워해머"), N_("해머"), N_("지팡이"), N_("메이스")},
    {N_("배틀액스"), N_("액스"), N_("손도끼"), ""},
    {N_("롱보우"), N_("쇼트보우"), "", ""},
    {N_("바람총"), N_("채찍"), "", ""},
};

const std::array<const char*, 9> itemnames = {
    N_("아이템 없음"),
    N_("이반의 갑주 강화"),
    N_("축복의 성표"),
    N_("이미시르의 공격 마법 가이드북"),
    N_("드래곤의 빛"),
    N_("용의 이빨"),
    N_("드래곤 슬레이어"),
    N_("윈드 아머"),
    N_("윈드 커터"),
};

// Entry `code` of a table whose codes start at 1; "" for any other code.
template <size_t N>
std::string codename(const std::array<const char*, N>& table, int code)
{
    // With N = 5 the codes 1 to 4 pass; 0 and 5 give "".
    if (code < 1 || code >= static_cast<int>(N))
        return "";
    return tx(table[static_cast<size_t>(code)]);
}

// Whole line as an integer, kept in the low 8 bits.
std::uint8_t readbyteline(TextFile& f) { return static_cast<std::uint8_t>(readintline(f)); }

} // namespace

std::string weaponname(int code)
{
    if (code == 0)
        return "None";
    // The hundreds digit is the family and the tens digit the kind; the units digit is ignored.
    // Code 130 gives family 1, kind 3, so weapongrid[0][2], "장검".
    int family = code / 100;
    int kind = (code / 10) % 10;
    if (family < 1 || family > 5 || kind < 1 || kind > 4)
        return "";
    return tx(weapongrid[family - 1][kind - 1]);
}

// Armour codes count in tens, so 20 becomes entry 2, "체인 메일"; a code below 10 gives "".
std::string armorname(int code) { return codename(armornames, code / 10); }
std::string sexname(int code) { return codename(sexnames, code); }
std::string alignname(int code) { return codename(alignnames, code); }
std::string racename(int code) { return codename(racenames, code); }
std::string jobname(int code) { return codename(jobnames, code); }

int lastitemcode() { return static_cast<int>(itemnames.size()) - 1; }

std::string itemname(int code)
{
    // An unknown code reads as the "no item" text of entry 0, not as an empty string.
    if (code < 0 || code >= static_cast<int>(itemnames.size()))
        return tx(itemnames[0]);
    return tx(itemnames[static_cast<size_t>(code)]);
}

void TAdven::writefile(const std::filesystem::path& path) const
{
    TextWriter w(path);
    w.writeline(name);
    w.writeline(fname);
    w.writeint(sex);
    w.writeint(inguild);
    w.writeint(reserved);
    // Any nonzero flag is written as 1, because the reader reacts only to 0 and 1.
    w.writeline(onadven ? "1" : "0");
    w.writeint(align);
    w.writeint(mtype);
    w.writeint(race);
    w.writeint(job);
    w.writeint(wp1);
    w.writeint(wp2);
    w.writeint(armor);
    w.writeint(helmet);
    // Six lines, one per ability, which bring the file to its 23 lines.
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
    // readnumber does not finish the line, so nextline must follow before the city can be read
    // from its own line.
    fixed = readnumber(f) == 1 ? 1 : 0;
    nextline(f);
    city = readnumberline(f);
}

// The :: is needed because the member's name hides the free function, which fills this record in
// place.
void TAdven::makerandom() { ::makerandom(*this); }
