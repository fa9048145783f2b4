#pragma once
// The trading post of the current city: its open jobs, and handing one to
// an idle party of the city.
#include <string>
#include <vector>

// The slots of the current city that hold a job, in slot order.
std::vector<int> loadjobs();
// "보수: " and the job's fee.
std::string feetext(int slot);
// The job's danger, difficulty and duration, on two lines, for the label
// beside the fee.
std::string jobdetailtext(int slot);
class TParty;
// The warning for a party that is the main character alone (whose death on
// the road ends the game); empty for any other party.
std::string alonecaution(const TParty& p);
// "맡다": the player picks a party; the job of the slot goes to it and the
// slot is free again. A main character alone is warned first and may
// step back. True when the job was taken.
bool takejob(int slot);
