#include "town/talk.h"

#include <cstdint>

#include "parties/strength.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "world/world.h"

namespace {

// Entries 1..999 of the guild list take recruits; the last one never does.
constexpr int recruitentries = 999;
enum { strength, intelligence, wisdom, dexterity, charisma, health };

// An ability of 5 or more is something to be proud of. The topic particle
// follows the name: "지혜는", the others "은".
std::string ability(int value, const std::string& name, const char* particle = "은")
{
    return value >= 5 ? "저는 " + name + "에는 자신있습니다." : "저는 " + name + particle + " 그저 그런 수준입니다.";
}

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
    return "안녕하십니가?\r\n제 이름은 " + a.name + "이고 " + a.fname + "가의 사람입니다.";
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
    return caninvite(number) ? name : name + " (길드원)";
}

std::string jobanswer(int number) { return "제 직업은 " + jobname(adv(number).job) + "입니다."; }

std::string buydrink(int number)
{
    randomize();
    int c = Random(100);
    gold = addcapped(gold, -1);
    dialogs().refreshstatus();
    const TAdven& a = adv(number);
    if (c < 10)
        return "이거, 고맙습니다!";
    if (c < 20)
        return "우왓, 술이다!";
    if (c < 30)
        return "저는 이래봬도 " + weaponname(a.wp1) + "에는 자신있습니다.";
    if (c < 40)
        return "술을 사시는 겁니까? 감사합니다.";
    if (c < 45)
        return ability(a.stats[intelligence], "지능");
    if (c < 50)
        return ability(a.stats[wisdom], "지혜", "는");
    if (c < 55)
        return ability(a.stats[dexterity], "민첩");
    if (c < 60)
        return ability(a.stats[charisma], "지도력");
    if (c < 65)
        return ability(a.stats[health], "건강");
    if (c < 70)
        return ability(a.stats[strength], "힘");
    if (c < 80)
        return "좋은 술이군요.";
    if (c < 85)
        return "감사합니다. 한잔 하시죠.";
    return "한턱 내시는 겁니까? 오늘은 운이 좋군!";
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
        answer = "미안하지만 사양하겠습니다.";
        // The refusal itself gives no reason; the player is told what the guild lacks.
        dialogs().notice("이 모험가를 데려오려면 세 명성의 합이 " + std::to_string(needed)
            + " 이상이어야 합니다. 지금은 " + std::to_string(famesum) + "입니다.");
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
