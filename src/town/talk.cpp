#include "town/talk.h"

#include <cstdint>

#include "parties/strength.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "world/world.h"

namespace {

// Entries 1..999 of the guild list take recruits; the last one never does.
constexpr int recruitentries = 999;
enum { strength, intelligence, wisdom, dexterity, charisma, health };

// An ability of 5 or more is something to be proud of; each answer is a
// whole sentence of its own.
std::string ability(int value, const char* proud, const char* modest) { return value >= 5 ? tx(proud) : tx(modest); }

} // namespace

std::vector<int> buildtalklist()
{
    std::vector<int> numbers;
    for (int n = 1; n <= maxadvs; ++n) {
        int r = Random(100) + 1;
        const TAdven& a = adv(n);
        if (!a.isempty() && r <= 30 && a.city == curcity && a.onadven == 0 && n != mainchrnum)
            numbers.push_back(n);
    }
    return numbers;
}

std::string talkwith(int number)
{
    const TAdven& a = adv(number);
    // The catalog keeps line ends as "\n"; the box shows CR LF as it always did.
    std::string text = fill(tx("안녕하십니가?\n제 이름은 %1이고 %2가의 사람입니다."), {a.name, a.fname});
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    return text;
}

bool caninvite(int number)
{
    for (int k = 1; k <= maxadvs; ++k)
        if (guildmembers[1][k] == number)
            return false;
    return true;
}

std::string talklistline(int number)
{
    const std::string& name = adv(number).name;
    return caninvite(number) ? name : fill(tx("%1 (길드원)"), {name});
}

std::string jobanswer(int number) { return fill(tx("제 직업은 %1입니다."), {jobname(adv(number).job)}); }

std::string buydrink(int number)
{
    randomize();
    int c = Random(100);
    gold = addcapped(gold, -1);
    dialogs().refreshstatus();
    const TAdven& a = adv(number);
    if (c < 10)
        return tx("이거, 고맙습니다!");
    if (c < 20)
        return tx("우왓, 술이다!");
    if (c < 30)
        return fill(tx("저는 이래봬도 %1에는 자신있습니다."), {weaponname(a.wp1)});
    if (c < 40)
        return tx("술을 사시는 겁니까? 감사합니다.");
    if (c < 45)
        return ability(a.stats[intelligence], N_("저는 지능에는 자신있습니다."), N_("저는 지능은 그저 그런 수준입니다."));
    if (c < 50)
        return ability(a.stats[wisdom], N_("저는 지혜에는 자신있습니다."), N_("저는 지혜는 그저 그런 수준입니다."));
    if (c < 55)
        return ability(a.stats[dexterity], N_("저는 민첩에는 자신있습니다."), N_("저는 민첩은 그저 그런 수준입니다."));
    if (c < 60)
        return ability(a.stats[charisma], N_("저는 지도력에는 자신있습니다."), N_("저는 지도력은 그저 그런 수준입니다."));
    if (c < 65)
        return ability(a.stats[health], N_("저는 건강에는 자신있습니다."), N_("저는 건강은 그저 그런 수준입니다."));
    if (c < 70)
        return ability(a.stats[strength], N_("저는 힘에는 자신있습니다."), N_("저는 힘은 그저 그런 수준입니다."));
    if (c < 80)
        return tx("좋은 술이군요.");
    if (c < 85)
        return tx("감사합니다. 한잔 하시죠.");
    return tx("한턱 내시는 겁니까? 오늘은 운이 좋군!");
}

bool invite(int number, std::string& answer)
{
    // The invitation is not offered to a guild member.
    answer.clear();
    if (!caninvite(number))
        return false;
    TAdven& a = adv(number);
    // In 64 bits: three fames near the top of the range must not wrap below the test.
    std::int64_t needed = std::int64_t{statsum(a)} * 10;
    std::int64_t famesum = std::int64_t{fame[1]} + fame[2] + fame[3];
    if (needed > famesum) {
        answer = tx("미안하지만 사양하겠습니다.");
        // The refusal itself gives no reason; the player is told what the guild lacks.
        dialogs().notice(fill(tx("이 모험가를 데려오려면 세 명성의 합이 %1 이상이어야 합니다. 지금은 %2입니다."),
            {std::to_string(needed), std::to_string(famesum)}));
        return false;
    }
    for (int k = 1; k <= recruitentries; ++k) {
        if (guildmembers[1][k] == 0) {
            guildmembers[1][k] = number;
            a.inguild = 1;
            return true;
        }
    }
    return false;
}
