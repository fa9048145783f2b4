/*
 * Picks the parties a city's command window lists, words the message for an empty city and tells
 * whether a party can take orders.
 */
#include "expeditions/commandwindow.h"

#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "world/world.h"

std::vector<int> fillcommandlist(int city)
{
    std::vector<int> numbers;
    for (int n = 1; n <= maxparties; ++n) {
        const auto& p = parties[n];
        if (p && p->inuse && p->city == city && !p->moving)
            numbers.push_back(n);
    }
    return numbers;
}

void saynoparties()
{
    // The catalog keeps line ends as "\n"; the box shows CR LF as it always did.
    std::string text = tx("현재 선택하신 위치에 존재하는 파티가 없습니다.\n\n"
                          "해결 방법: 1) 메인 캐릭터가 그 위치로 이동해서 새로운 파티 조직\n"
                          "               2) 기존의 파티가 이 장소로 이동");
    // After the insert, at is the CR and at + 1 the LF; searching on from at + 1 would find the
    // same LF forever.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    dialogs().message(text);
}

bool ordersenabled(const TParty& p) { return !p.onadven; }
