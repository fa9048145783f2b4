#pragma once
// Journeys between cities: the routes of a city's route file, the travel
// window's choices and its "확인", and the journey step of the turn end.
#include <string>
#include <vector>

#include "world/table.h"

class TParty;

// One route of a route file.
class TWay {
public:
    bool wayused = false;
    std::string wayname;
    int waytime = 0; // turns
    int waycost = 0; // GP per member
    std::string waynote;
    int waydest = 0; // destination city
    int wayextra = 0;
};

constexpr int maxroutes = 100;

// What the travel window works on, from its preparation to "확인": the
// party, the city whose route file is loaded, and the destinations and routes
// read from that file. The window (and the headless player) holds it.
struct RouteChoice {
    int party = 0; // the party that travels
    int from = 0;  // the city whose routes are loaded
    Table<int, maxroutes> destcities;
    Table<TWay, maxroutes> ways;
};

// Where each entry of destcities and ways stands in the route file.
struct RouteLines {
    Table<int, maxroutes> dest;    // the destination line
    Table<int, maxroutes> way;     // the route's "[START]" line
    Table<int, maxroutes> time;    // its time in turns
    Table<int, maxroutes> cost;    // its cost per member
    Table<int, maxroutes> waydest; // the route's destination number
};

// Reads the route file of choice.from into its destinations and routes (and,
// when asked, the line of each entry). More than 100 destination lines or
// route records, or a city number outside 1..citycount, raise EInOutError
// naming the file and line.
void loadroutes(RouteChoice& choice, RouteLines* lines = nullptr);
// The party and the city with the city's routes loaded, as the window is prepared.
RouteChoice preparemove(int party, int city);

// Entries of destcities that hold a city, in order (the destination lines).
std::vector<int> destinationentries(const RouteChoice& choice);
// Entries of ways that lead to the city, in order (the route lines).
std::vector<int> routeentries(const RouteChoice& choice, int destcity);
// "소요 금액(1인): N" and "소요 시간: N" of a route entry.
std::string costtext(const RouteChoice& choice, int wayentry);
std::string timetext(const RouteChoice& choice, int wayentry);
// The fare of the whole party on a route entry: the fare per member times
// the party's members, the sum "확인" takes.
long long journeyfare(const RouteChoice& choice, int wayentry);
// "파티 전체(N명): M GP", shown beside the fare per member.
std::string faretotaltext(const RouteChoice& choice, int wayentry);

// "확인" with the chosen destination entry and route entry (0 for none).
// Returns true when the window closes: the journey started or nothing was
// chosen; false after a refusal (enemy nation, not enough money).
bool confirmmove(const RouteChoice& choice, int destentry, int wayentry);

// The journey step of a travelling party at a turn end.
void movestep(TParty& party);
