/*
 * Lists the jobs of the current city and hands one to a party. A slot whose name is "None" is
 * free, and that name alone decides whether a slot is listed or can be taken. takejob changes
 * nothing until a party is picked and any caution is accepted; then it starts the trade and frees
 * the slot.
 */
#include "town/tradingpost.h"

#include "expeditions/expedition.h"
#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "world/world.h"

std::vector<int> loadjobs()
{
    std::vector<int> slots;
    for (int s = 1; s <= maxjobs; ++s)
        if (carrynames[curcity][s] != "None")
            slots.push_back(s);
    return slots;
}

std::string feetext(int slot) { return fill(tx("보수: %1"), {std::to_string(carryjobs[curcity][slot].fee)}); }

std::string jobdetailtext(int slot)
{
    const carryjob& job = carryjobs[curcity][slot];
    return fill(tx("위험도 %1, 난이도 %2\n기간 %3턴"),
        {std::to_string(job.danger), std::to_string(job.difficulty), std::to_string(job.duration)});
}

std::string alonecaution(const TParty& p)
{
    if (p.membercount() != 1 || !p.ismember(mainchrnum))
        return "";
    return tx("주인공 혼자서 의뢰를 맡으려 합니다. 길에서 습격을 받아 쓰러지면 게임이 끝납니다. 그래도 맡기겠습니까?");
}

bool takejob(int slot)
{
    // Only a slot that holds a job is listed.
    if (!Table<int, maxjobs>::inrange(slot) || carrynames[curcity][slot] == "None")
        return false;
    int picked = pickparty(curcity);
    if (picked <= 0)
        return false;
    const carryjob& job = carryjobs[curcity][slot];
    TParty& p = party(picked);
    std::string caution = alonecaution(p);
    if (!caution.empty() && !dialogs().caution(caution))
        return false;
    // Put together while the slot still has its name; after the slot is freed below, the notice
    // would speak of a job called "None".
    std::string told = fill(tx("%1: '%2' 의뢰, %3턴"), {p.name, carrynames[curcity][slot], std::to_string(job.duration)});
    starttrade(p, carrynames[curcity][slot], job.fee, job.danger, job.difficulty, job.duration);
    carrynames[curcity][slot] = "None";
    dialogs().message(tx("조심해서 다녀오게"));
    dialogs().notice(told);
    return true;
}
