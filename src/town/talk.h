#pragma once
// Talking with the adventurers in the pub: who sits there, what they say,
// and who joins the guild.
#include <string>
#include <vector>

// The list of adventurers present, built anew at every paint of the list:
// one draw per adventurer slot, empty slots included. The numbers of the
// listed adventurers, in list order (never more than the 1000 slots).
std::vector<int> buildtalklist();

// "대화": starts talking with the adventurer and returns the greeting. The
// conversation window keeps the adventurer and hands it to its buttons' rules.
std::string talkwith(int adv);
// The invitation is offered to adventurers who are not yet guild members.
bool caninvite(int adv);
// The adventurer's line in the list of those present: the name, marked when
// the adventurer is already a guild member.
std::string talklistline(int adv);
// "어떤 종류의 모험가이십니까?".
std::string jobanswer(int adv);
// "술을 산다": 1 GP, and the adventurer talks about something.
std::string buydrink(int adv);
// "저희 길드에 들어오시겠습니까?": true when the adventurer joined; a refusal
// is said in answer, and a notice tells the fame the guild would need. A
// guild member, to whom the window does not offer it, is not asked: nothing
// changes and nothing is said.
bool invite(int adv, std::string& answer);
